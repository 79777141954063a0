/*
 * Checks the quit sequence through the menu and through closing the window. For a named typon,
 * each answer to the quit question sets how many times the program ends (fins), whether sound 21
 * plays and whether the file is rewritten. An unnamed drawing answered Oui goes through the save
 * dialog, and cancelling that dialog keeps the program open. Closing the frame runs the same
 * sequence, and close() itself never returns true.
 */
#include "frame/project/projet_fixture.h"

#include <QCloseEvent>

namespace velorne::test {
namespace {

const QString QuestionQuitter = QStringLiteral("Désirez-vous enregistrer votre projet avant de "
                                               "Quitter\n                  Velorne ?");

// One case per answer: the number of program ends expected and whether the drawing reached the
// file.
struct CasQuitter {
    Reponse reponse;
    int fins;
    bool ecrit;
};

class ProjetQuitterNomme : public FixtureProjet,
                           public ::testing::WithParamInterface<CasQuitter> {};

TEST_P(ProjetQuitterNomme, AnswersToTheQuitQuestion) {
    const CasQuitter& cas = GetParam();
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    std::vector<int> sons;
    // Sounds are recorded instead of played, and SonActif makes the quit path play them.
    ctx.JouerSon = [&sons](int numero) { sons.push_back(numero); };
    ctx.reglages.SonActif = true;
    dialogues.repondre(cas.reponse);
    // Oui saves first, and the confirmation after that save needs its own OK.
    if (cas.reponse == Reponse::Oui) {
        dialogues.repondre(Reponse::OK);
    }

    entree("mnuExit").trigger();

    const auto& messages = dialogues.messages();
    // The question is searched for among all messages, because a Oui adds the save confirmation
    // after it.
    const auto question = std::find_if(messages.begin(), messages.end(),
                                       [](const auto& m) { return m.texte == QuestionQuitter; });
    ASSERT_NE(question, messages.end());
    EXPECT_EQ(question->titre, "Fin de programme ....");
    EXPECT_EQ(question->boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(question->icone, Icone::Aucune);
    EXPECT_EQ(fins, cas.fins);
    // Sound 21 plays only when the program actually ends.
    EXPECT_EQ(sons, cas.fins == 1 ? std::vector<int>{21} : std::vector<int>{});
    // The drawn element at 400,100 is in the file only when the answer saved it.
    EXPECT_EQ(lire(chemin("b.tpn")).find("400,100") != std::string::npos, cas.ecrit);
    if (cas.ecrit) {
        EXPECT_EQ(dernierMessage().texte,
                  "Les modifications du typon sont enregistrées sous : b.tpn\nConception : Jean D");
    }
    // Whatever the answer, the drawing in memory is untouched.
    EXPECT_EQ(elements(), 3);
    EXPECT_EQ(label(), "b.tpn");
    EXPECT_TRUE(dialogues.toutConsomme());
}

INSTANTIATE_TEST_SUITE_P(Reponses, ProjetQuitterNomme,
                         ::testing::Values(CasQuitter{Reponse::Annuler, 0, false},
                                           CasQuitter{Reponse::Non, 1, false},
                                           CasQuitter{Reponse::Oui, 1, true}));

using ProjetQuitter = FixtureProjet;

// Oui on an unnamed drawing opens the save dialog with the default name proposed; the typed text
// answers the author prompt and appears in the confirmation.
TEST_F(ProjetQuitter, UnnamedDrawingSavedOnQuitThroughTheSaveDialog) {
    dessiner(100);
    dialogues.repondre(Reponse::Oui);
    repondreEnregistrer("q.tpn");
    dialogues.saisir(QStringLiteral("Lise"));
    dialogues.repondre(Reponse::OK);

    entree("mnuExit").trigger();

    EXPECT_EQ(nomsProposes, QStringList{"Typon (sans_nom).tpn"});
    EXPECT_EQ(dernierMessage().texte, "Votre typon est enregistré sous : q.tpn\nConception : Lise");
    EXPECT_EQ(label(), "q.tpn");
    // Each written line ends with CRLF.
    EXPECT_NE(lire(chemin("q.tpn")).find("\"Cerc\",\"N\",8,100,100,0,0,1\r\n"), std::string::npos);
    EXPECT_EQ(fins, 1);
}

TEST_F(ProjetQuitter, CancelledSaveDialogKeepsTheProgramOpen) {
    dessiner(100);
    dialogues.repondre(Reponse::Oui);
    annulerDialogue();
    dialogues.repondre(Reponse::OK);

    entree("mnuExit").trigger();

    EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    EXPECT_EQ(elements(), 1);
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(ProjetQuitter, ClosingTheFrameRunsTheQuitSequenceAndNeverClosesByItself) {
    dessiner(100);
    dialogues.repondre(Reponse::Annuler);

    // Close is refused even though the quit question was asked; only fins tells whether the
    // program ends.
    EXPECT_FALSE(frame->close());

    EXPECT_EQ(dernierMessage().texte, QuestionQuitter);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(elements(), 1);

    // With nothing unsaved, no question is asked, the program ends once, and close() still returns
    // false.
    ctx.doc.Enregistre = true;
    const std::size_t messagesAvant = dialogues.messages().size();
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogues.messages().size(), messagesAvant);
    EXPECT_EQ(fins, 1);
}

} // namespace
} // namespace velorne::test
