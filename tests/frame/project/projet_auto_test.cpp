/*
 * Tests the automatic save: the mnuRegisterAuto toggle, the interval typed into an input box, and
 * the minute ticks that lead up to a save. ValeurEnTete is tested on its own for how the typed
 * text becomes a number. The fixture queues answers for the explanation box, the input and the
 * confirmation, triggers the entry, and then calls Timer_Timer directly once for each elapsed
 * minute instead of waiting. Tests read the typon file back to see whether a save happened, and
 * check the timer, the menu check mark and the minute counter.
 */
#include "frame/project/projet_fixture.h"

#include <QAction>
#include <QTimer>

namespace velorne::test {
namespace {

using ProjetAuto = FixtureProjet;

const QString InviteAuto =
    QStringLiteral("Choisissez un nombre entier entre 1 et 15\n"
                   "correspondant au nombre de minutes entre chaque enregistrement.\n"
                   "Inscrire '0' (zéro) pour abandonner cette option.");

// Leading blanks are skipped, the number ends at the first character that cannot continue it, sign
// and decimal point are kept, and text with no leading number gives 0.
TEST(ValeurEnTete, ReadsTheLeadingNumberOfTheTypedText) {
    const struct {
        const char* texte;
        double valeur;
    } cas[] = {{"20", 20}, {" 7", 7},    {"3 min", 3},  {"abc", 0}, {"", 0},
               {"-4", -4}, {"2.5", 2.5}, {"15abc", 15}, {"0", 0}};
    for (const auto& c : cas) {
        EXPECT_EQ(EnregistrementAuto::ValeurEnTete(c.texte), c.valeur) << c.texte;
    }
}

class ProjetAutoActif : public FixtureProjet {
protected:
    // The automatic save switched on with that answer.
    void activer(std::optional<QString> reponse) {
        // Answers are used in call order: OK on the explanation, the typed interval (nullopt
        // cancels the box), then OK on the confirmation.
        dialogues.repondre(Reponse::OK);
        dialogues.saisir(std::move(reponse));
        dialogues.repondre(Reponse::OK);
        entree("mnuRegisterAuto").trigger();
    }
    void tics(int n) {
        for (int i = 0; i < n; ++i) {
            commandes->Timer_Timer();
        }
    }
};

TEST_F(ProjetAutoActif, TwentyMinutesSavesAtEveryTwentiethTickAndSwitchesOff) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    // The messages from opening the file are dropped, so the indices below start at the
    // activation.
    dialogues = DialoguesScriptes();
    activer(QStringLiteral("20"));

    ASSERT_EQ(dialogues.messages().size(), 2u);
    EXPECT_EQ(dialogues.messages()[0].texte,
              "Si vous activez cette commande, \nl'enregistrement du fichier se fera "
              "régulièrement\navec l'intervalle de temps choisi.");
    EXPECT_EQ(dialogues.messages()[0].icone, Icone::Information);
    ASSERT_EQ(dialogues.saisies().size(), 1u);
    EXPECT_EQ(dialogues.saisies()[0].invite, InviteAuto);
    EXPECT_EQ(dialogues.saisies()[0].titre, "Intervalle entre chaque enregistrement...");
    EXPECT_EQ(dialogues.saisies()[0].defaut, "0");
    EXPECT_EQ(dialogues.messages()[1].texte, "Enregistrement automatique toutes les 20 minute(s)");
    EXPECT_TRUE(entree("mnuRegisterAuto").isChecked());
    EXPECT_TRUE(commandes->Timer().isActive());
    // The timer fires every 60000 ms, so it counts minutes, not whole intervals.
    EXPECT_EQ(commandes->Timer().interval(), 60000);
    EXPECT_EQ(commandes->Timer().objectName(), "Timer");

    dessiner(400);
    // After 19 ticks the counter is at 19 and the file is unchanged; the 20th tick saves the
    // drawing and resets the counter.
    tics(19);
    EXPECT_EQ(lire(chemin("b.tpn")), TyponDeuxPastilles);
    EXPECT_EQ(commandes->automatique().CompteurMinutes(), 19);
    tics(1);
    EXPECT_NE(lire(chemin("b.tpn")).find("400,100"), std::string::npos);
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_EQ(commandes->automatique().CompteurMinutes(), 0);

    // A marker written over the file shows that the next save comes only after another 20 ticks.
    ecrire(chemin("b.tpn"), "marque");
    tics(19);
    EXPECT_EQ(lire(chemin("b.tpn")), "marque");
    tics(1);
    EXPECT_NE(lire(chemin("b.tpn")).find("400,100"), std::string::npos);

    // Triggering the checked entry again switches the save off with a message and resets the
    // counter.
    dialogues.repondre(Reponse::OK);
    entree("mnuRegisterAuto").trigger();
    EXPECT_EQ(dernierMessage().texte, "Enregistrement automatique terminé !");
    EXPECT_FALSE(entree("mnuRegisterAuto").isChecked());
    EXPECT_FALSE(commandes->Timer().isActive());
    EXPECT_EQ(commandes->automatique().CompteurMinutes(), 0);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// abc reads as 0, yet the entry is checked and the timer runs, and 200 ticks never produce a save.
TEST_F(ProjetAutoActif, AnAnswerWithoutANumberIsOnButNeverSaves) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    activer(QStringLiteral("abc"));
    EXPECT_EQ(dernierMessage().texte, "Enregistrement automatique toutes les abc minute(s)");
    EXPECT_TRUE(entree("mnuRegisterAuto").isChecked());
    EXPECT_TRUE(commandes->Timer().isActive());

    dessiner(400);
    tics(200);
    EXPECT_EQ(lire(chemin("b.tpn")), TyponDeuxPastilles);
    EXPECT_FALSE(ctx.doc.Enregistre);
}

// A typed 0, an empty answer and a cancelled box each leave the save off; only the explanation is
// recorded each time, three messages in all.
TEST_F(ProjetAutoActif, ZeroOrNoAnswerLeavesItOff) {
    for (const std::optional<QString>& reponse :
         {std::optional<QString>(QStringLiteral("0")), std::optional<QString>(QString()),
          std::optional<QString>()}) {
        dialogues.repondre(Reponse::OK);
        dialogues.saisir(reponse);
        entree("mnuRegisterAuto").trigger();
        EXPECT_FALSE(entree("mnuRegisterAuto").isChecked());
        EXPECT_FALSE(commandes->Timer().isActive());
        EXPECT_FALSE(commandes->automatique().actif());
    }
    EXPECT_EQ(dialogues.messages().size(), 3u);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// Closing the typon also stops the automatic save and shows the end message.
TEST_F(ProjetAutoActif, CloseSwitchesItOffWithItsMessage) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    activer(QStringLiteral("5"));
    dialogues.repondre(Reponse::OK);

    entree("mnuClose").trigger();

    EXPECT_EQ(dernierMessage().texte, "Enregistrement automatique terminé !");
    EXPECT_FALSE(entree("mnuRegisterAuto").isChecked());
    EXPECT_FALSE(commandes->Timer().isActive());
    verifierEtatNomme(false);
}

// With no file name, the save that falls due opens the Save dialog, then asks for the author and
// confirms, all answered here.
TEST_F(ProjetAutoActif, UnnamedDocumentIsOfferedTheSaveDialogWhenDue) {
    activer(QStringLiteral("1"));
    dessiner(100);
    repondreEnregistrer("auto.tpn");
    dialogues.saisir(QStringLiteral("Paul"));
    dialogues.repondre(Reponse::OK);

    tics(1);

    EXPECT_EQ(label(), "auto.tpn");
    EXPECT_NE(lire(chemin("auto.tpn")).find("100,100"), std::string::npos);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// While another application-modal window is active, the due save is skipped; the first tick after
// it closes saves.
TEST_F(ProjetAutoActif, ASaveDueWhileAModalWindowIsOpenWaitsForTheNextMinute) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    activer(QStringLiteral("1"));
    dessiner(400);
    QDialog autre;
    autre.setWindowModality(Qt::ApplicationModal);
    autre.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &autre);

    tics(1);
    EXPECT_EQ(lire(chemin("b.tpn")), TyponDeuxPastilles);

    autre.close();
    tics(1);
    EXPECT_NE(lire(chemin("b.tpn")).find("400,100"), std::string::npos);
}

// The non-numeric field leaves loading incomplete, and automatic saves must then leave the file as
// it was read.
TEST_F(ProjetAutoActif, NeverOverwritesAFileWhoseLinesCouldNotAllBeRead) {
    const std::string abime = "\"Cerc\",\"N\",8,100,100,0,0,1\r\n"
                              "\"Cerc\",\"N\",huit,200,100,0,0,1\r\n"
                              "\"Car\",\"N\",6,300,100,0,0,7\r\n"
                              "\"Taille\",\"N\",0,4320,5760,0,0,0\r\n";
    ouvrirFichier("abime.tpn", abime);
    ASSERT_EQ(label(), "abime.tpn");
    EXPECT_FALSE(commandes->chargementComplet());
    activer(QStringLiteral("1"));

    tics(3);
    EXPECT_EQ(lire(chemin("abime.tpn")), abime);

    // The user's own save is obeyed.
    dessiner(400);
    // An explicit save writes the file anyway and marks the loading complete afterwards.
    entree("mnuRegister").trigger();
    EXPECT_NE(lire(chemin("abime.tpn")).find("400,100"), std::string::npos);
    EXPECT_TRUE(commandes->chargementComplet());
}

} // namespace
} // namespace velorne::test
