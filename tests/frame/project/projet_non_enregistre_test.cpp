/*
 * Checks that an Open which ends without opening anything, after Non to the save question, leaves
 * the current drawing unsaved, so Quit still asks about it. The open may end in three ways, a
 * cancelled dialog, a file that is not a typon or a missing file, and the test runs once for each.
 * A second test shows that a successful Open or New after Non starts in the saved state.
 */
#include "frame/project/projet_fixture.h"

namespace velorne::test {
namespace {

// The expected text keeps its line break and run of spaces, because messages are compared exactly.
const QString QuestionQuitter = QStringLiteral("Désirez-vous enregistrer votre projet avant de "
                                               "Quitter\n                  Velorne ?");

// How an Open answered "Non" to the save question ends without opening anything.
enum class FinOuverture { DialogueAnnule, PasUnTypon, FichierIllisible };

class ProjetOuvertureRatee : public FixtureProjet,
                             public ::testing::WithParamInterface<FinOuverture> {
protected:
    // The queued Non answers the save question that comes first in every case; each branch then
    // queues whatever its own ending needs.
    void ouvrirSansSucces(FinOuverture fin) {
        dialogues.repondre(Reponse::Non);
        switch (fin) {
        case FinOuverture::DialogueAnnule:
            annulerDialogue();
            entree("mnuOpen").trigger();
            break;
        case FinOuverture::PasUnTypon:
            ecrire(chemin("notes.txt"), "du texte");
            repondreOuvrir("notes.txt");
            dialogues.repondre(Reponse::OK);
            entree("mnuOpen").trigger();
            EXPECT_EQ(dernierMessage().texte, "Ce n'est pas un fichier de typon !");
            break;
        // OuvrirFichier is called directly on a missing path; it still asks the save question
        // first, then returns false after the OK-answered message.
        case FinOuverture::FichierIllisible:
            dialogues.repondre(Reponse::OK);
            EXPECT_FALSE(OuvrirFichier(ctx, chemin("disparu.tpn")));
            EXPECT_EQ(dernierMessage().texte, "Fichier introuvable !");
            break;
        }
    }
};

TEST_P(ProjetOuvertureRatee, DrawingKeepsItsUnsavedStateAndQuitAsks) {
    dessiner(100);
    dessiner(200);

    ouvrirSansSucces(GetParam());

    // In all three cases the first message is the save question.
    EXPECT_EQ(textes().front(), "Voulez-vous enregistrer votre projet ?");
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(elements(), 2);
    verifierEtatNomme(false);

    // Annuler on the quit question keeps the program running, so fins stays 0.
    dialogues.repondre(Reponse::Annuler);
    entree("mnuExit").trigger();
    EXPECT_EQ(dernierMessage().texte, QuestionQuitter);
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(elements(), 2);
    EXPECT_TRUE(dialogues.toutConsomme());
}

std::string NomFin(const ::testing::TestParamInfo<FinOuverture>& info) {
    // Indexed by the enum's value, so this order must follow the order of FinOuverture.
    static const char* const noms[] = {"DialogueAnnule", "PasUnTypon", "FichierIllisible"};
    return noms[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Fins, ProjetOuvertureRatee,
                         ::testing::Values(FinOuverture::DialogueAnnule, FinOuverture::PasUnTypon,
                                           FinOuverture::FichierIllisible),
                         NomFin);

using ProjetNonEnregistre = FixtureProjet;

TEST_F(ProjetNonEnregistre, OpenedFileIsSavedAndNewStartsSaved) {
    dessiner(100);
    dialogues.repondre(Reponse::Non);
    // Non drops the drawn element, and the opened file starts saved.
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    EXPECT_EQ(label(), "b.tpn");
    EXPECT_TRUE(ctx.doc.Enregistre);

    dessiner(400);
    dialogues.repondre(Reponse::Non);
    // New after Non gives an empty typon that counts as saved.
    entree("mnuTypon").trigger();
    EXPECT_EQ(elements(), 0);
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_TRUE(dialogues.toutConsomme());
}

} // namespace
} // namespace velorne::test
