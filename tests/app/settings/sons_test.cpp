/*
 * Tests sound playback in the main frame. SetUp opens the frame, installs the commands and
 * connects a recording player, so lecteur.joues lists every sound number asked for, in order. One
 * test fires each trigger with sounds off and then on. The others check that nothing plays while
 * sounds are off, and that the mnuSon entry plays 20 only when switching sounds on, relabels
 * itself and saves the setting.
 */
#include "app/installer_commandes.h"
#include "frame/fixture_frame.h"
#include "frame/palette_outils.h"
#include "settings/core/fichier_reglages.h"
#include "settings/sons.h"
#include "support/lecteur_sons_enregistreur.h"

#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace velorne {
namespace {

class Sons : public test::FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        ouvrir();
        InstallerCommandes(ctx);
        BrancherLecteurSons(ctx, lecteur);
    }

    LecteurSonsEnregistreur lecteur;
};

class SonsDeclencheurs : public Sons {
public:
    // Answers Non in advance to the question that quitting asks, then quits from the toolbar icon
    // when comment is "icone", or from the menu for any other string.
    void quitter(const char* comment) {
        dialogues.repondre(Reponse::Non);
        if (std::string_view(comment) == "icone") {
            frame->ImgIcone_Click(static_cast<int>(IconeBarre::Quitter));
        } else {
            entree("mnuExit").trigger();
        }
    }
    void cliquer(const char* nom) {
        // Finds the control by its object name. An ASSERT failure here only returns from this
        // helper, not from the test.
        auto* controle = frame->findChild<QWidget*>(QString::fromUtf8(nom));
        ASSERT_NE(controle, nullptr);
        QTest::mouseClick(controle, Qt::LeftButton);
    }
    void ouvrirDialogue() {
        // Rejects the dialog at once, so the open command ends without loading anything.
        dialogues.agir([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        entree("mnuOpen").trigger();
    }
};

TEST_F(SonsDeclencheurs, EachTriggerPlaysItsSoundOnlyWhileSoundsAreOn) {
    struct Cas {
        const char* nom;
        std::vector<int> sons;
        std::function<void()> agir;
    };
    const std::vector<Cas> cas{
        {"zoom icon", {17}, [this] { frame->ImgIcone_Click(static_cast<int>(IconeBarre::Zoom)); }},
        // Both the press and the click pick the pitch.
        {"grid pitch", {18, 18}, [this] { cliquer("PctGrille_1"); }},
        {"open dialog", {16}, [this] { ouvrirDialogue(); }},
        {"quit menu", {21}, [this] { quitter("menu"); }},
        {"quit icon", {21}, [this] { quitter("icone"); }},
    };
    for (const Cas& c : cas) {
        // Runs with sounds off first, clearing the record before each run, so a sound played while
        // off shows up as a mismatch.
        for (const bool actif : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (actif ? " on" : " off"));
            ctx.reglages.SonActif = actif;
            lecteur.joues.clear();

            c.agir();

            // The whole list must match, including the count and the order, so one trigger must
            // not play its sound twice unless the case expects it.
            EXPECT_EQ(lecteur.joues, actif ? c.sons : std::vector<int>{});
        }
    }
}

// Whoever asks, the player hears nothing while the sounds are off.
TEST_F(Sons, TheContextPlaysNothingWhileSoundsAreOff) {
    ctx.reglages.SonActif = false;
    // Asks for every known sound number both through the context and through the frame.
    for (const int numero : velorne::Sons::Numeros) {
        ctx.JouerSon(numero);
        frame->jouerSon(numero);
    }
    EXPECT_TRUE(lecteur.joues.empty());
}

TEST_F(Sons, SwitchingOnPlaysTwentyAtOnceAndSwitchingOffPlaysNothing) {
    ASSERT_FALSE(ctx.reglages.SonActif);
    EXPECT_EQ(entree("mnuSon").text(), QStringLiteral("Activer le son"));

    entree("mnuSon").trigger();

    EXPECT_EQ(lecteur.joues, std::vector<int>{20});
    EXPECT_TRUE(ctx.reglages.SonActif);
    EXPECT_EQ(entree("mnuSon").text(), QStringLiteral("Désactiver le son"));
    Reglages attendus = ctx.reglages;
    // Reads the settings back from the program folder and compares the whole Reglages, so the
    // change must be saved at once.
    EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme), attendus);

    entree("mnuSon").trigger();

    // The record is not cleared between the two triggers, so still holding only 20 shows that
    // switching off played nothing.
    EXPECT_EQ(lecteur.joues, std::vector<int>{20});
    EXPECT_FALSE(ctx.reglages.SonActif);
    EXPECT_EQ(entree("mnuSon").text(), QStringLiteral("Activer le son"));
    EXPECT_FALSE(LireReglages(ctx.doc.DossierProgramme).SonActif);
}

} // namespace
} // namespace velorne
