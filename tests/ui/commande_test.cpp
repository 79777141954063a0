/*
 * Tests RegistreCommandes: entries are bound with poser, then handlers, enabled states and checked
 * states are attached through enregistrer or declarer, each set tied to an owner QObject.
 * actualiser refreshes the states, either all of them or only the listed entries. The fixture's
 * flags charge, montre and appels are what the declared lambdas read and change, so each test
 * drives the entries only through those flags.
 */
#include "ui/commande.h"

#include <QAction>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace velorne::test {
namespace {

// Two entries under one owner, given to a registry as the window gives its own.
struct Registre : ::testing::Test {
    void SetUp() override {
        registre.poser(CommandeTypon::mnuFondCaler, &caler);
        registre.poser(CommandeTypon::mnuFondAfficher, &afficher);
        // Only afficher is checkable, so it is the one whose checked state can be shown.
        afficher.setCheckable(true);
    }

    QAction caler;
    QAction afficher;
    RegistreCommandes registre;
    // charge feeds enabled states, montre feeds checked states, and appels counts handler runs.
    bool charge = false;
    bool montre = false;
    int appels = 0;
};

TEST_F(Registre, HandleGivesTheEntryItWasGivenAndNothingElse) {
    EXPECT_EQ(registre.action(CommandeTypon::mnuFondCaler), &caler);
    EXPECT_EQ(registre.action(CommandeTypon::mnuFondAfficher), &afficher);
    // An entry never given with poser yields nullptr.
    EXPECT_EQ(registre.action(CommandeTypon::mnuOpen), nullptr);
    EXPECT_STREQ(NomCommande(CommandeTypon::mnuFondCaler), "mnuFondCaler");
    EXPECT_STREQ(NomCommande(CommandeTypon::mnuGgras), "mnuGgras");
}

TEST_F(Registre, StatesFollowWhatTheyShowAtOnceAndAfterEachCommand) {
    QObject proprietaire;
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuFondCaler, [this] { ++appels; }, [this] { return charge; }},
        {CommandeTypon::mnuFondAfficher,
         [this] {
             // The command changes the state; the marks follow without being told.
             charge = true;
             montre = true;
         },
         {},
         [this] { return montre; }},
    };
    // States are applied at registration: caler is disabled because charge is still false.
    registre.enregistrer(declarations, &proprietaire);
    EXPECT_FALSE(caler.isEnabled());
    EXPECT_TRUE(afficher.isEnabled());
    EXPECT_FALSE(afficher.isChecked());

    // Running a handler refreshes the states afterwards, so caler becomes enabled and afficher
    // checked without any call to actualiser.
    afficher.trigger();
    EXPECT_TRUE(caler.isEnabled());
    EXPECT_TRUE(afficher.isChecked());
    caler.trigger();
    EXPECT_EQ(appels, 1);

    // Changed elsewhere: shown at the next refresh, of those entries alone or of all.
    charge = false;
    montre = false;
    // Refreshing only mnuFondCaler leaves afficher checked, although montre is now false.
    registre.actualiser({CommandeTypon::mnuFondCaler});
    EXPECT_FALSE(caler.isEnabled());
    EXPECT_TRUE(afficher.isChecked());
    registre.actualiser();
    EXPECT_FALSE(afficher.isChecked());
}

TEST_F(Registre, UndeclaredStatesAreLeftAsSetAndHandlersDieWithTheirOwner) {
    caler.setEnabled(false);
    auto proprietaire = std::make_unique<QObject>();
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuFondCaler, [this] { ++appels; }},
    };
    registre.enregistrer(declarations, proprietaire.get());
    // With no enabled state declared, the disabled state set beforehand is kept.
    EXPECT_FALSE(caler.isEnabled());
    caler.setEnabled(true);
    caler.trigger();
    EXPECT_EQ(appels, 1);
    // Destroying the owner disconnects the handler, so the next trigger no longer counts.
    proprietaire.reset();
    caler.trigger();
    EXPECT_EQ(appels, 1);
}

TEST_F(Registre, StatesDieWithTheirOwnerAndALaterDeclarationReplacesThem) {
    auto proprietaire = std::make_unique<QObject>();
    auto etat = std::make_unique<bool>(true);
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuFondAfficher, {}, {}, [e = etat.get()] { return *e; }},
    };
    registre.enregistrer(declarations, proprietaire.get());
    EXPECT_TRUE(afficher.isChecked());
    // What the state read goes with its owner: never read again.
    proprietaire.reset();
    etat.reset();
    // The refresh must not call the lambda, which would read the freed bool, so the check mark
    // stays as it was.
    registre.actualiser();
    EXPECT_TRUE(afficher.isChecked());

    QObject autre;
    const DeclarationCommande suivantes[] = {
        {CommandeTypon::mnuFondAfficher, {}, [] { return false; }},
    };
    // The new enabled state replaces the old one; having no checked state, it leaves the mark as
    // last shown.
    registre.enregistrer(suivantes, &autre);
    EXPECT_FALSE(afficher.isEnabled());
    EXPECT_TRUE(afficher.isChecked());
}

TEST_F(Registre, StatesDeclaredApartFromHandlersHoldWithoutAnyHandler) {
    QObject fenetre;
    const EtatCommande etats[] = {
        {CommandeTypon::mnuFondCaler, [this] { return charge; }},
        {CommandeTypon::mnuFondAfficher, [this] { return charge; }, [this] { return montre; }},
    };
    // States only, with no handlers, owned by the window object.
    registre.declarer(etats, &fenetre);
    EXPECT_FALSE(caler.isEnabled());
    EXPECT_FALSE(afficher.isEnabled());

    // A module declaring one state of an entry keeps the other the window declared.
    QObject module;
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuFondAfficher, [this] { ++appels; }, {}, [] { return true; }},
    };
    registre.enregistrer(declarations, &module);
    // The module's declaration adds a handler and a checked state, while the window's enabled
    // state still disables the entry.
    EXPECT_FALSE(afficher.isEnabled());
    EXPECT_TRUE(afficher.isChecked());

    // Changed with no command at all: the next refresh shows it.
    charge = true;
    registre.actualiser();
    EXPECT_TRUE(caler.isEnabled());
    EXPECT_TRUE(afficher.isEnabled());
    // Now enabled, the entry runs the module's handler.
    afficher.trigger();
    EXPECT_EQ(appels, 1);
    charge = false;
    registre.actualiser();
    EXPECT_FALSE(caler.isEnabled());
    EXPECT_FALSE(afficher.isEnabled());
}

TEST_F(Registre, AnEntryNotBuiltYetIsSkipped) {
    QObject proprietaire;
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuOpen, [this] { ++appels; }, [] { return false; }},
    };
    // mnuOpen was never bound, so its declaration is skipped without running anything.
    registre.enregistrer(declarations, &proprietaire);
    registre.actualiser();
    EXPECT_EQ(appels, 0);
}

} // namespace
} // namespace velorne::test
