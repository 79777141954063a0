/*
 * Checks that failed saves and a refused Open leave the drawing, its name and its unsaved state as
 * they were, and that each failure reports a cancelled save. ProjetPanne opens b.tpn from a
 * subfolder and draws one more element. It then breaks the path in one of four ways, or caps file
 * size through DisquePlein. Save, automatic save, Close and Exit are then triggered in turn, and
 * each must fail the same way. Once the cap is gone and the folder is rebuilt, a plain Save must
 * write the file where it came from. The ProjetEchecs tests cover a file deleted while open, a
 * failed first save, a cancelled save dialog, a failed Save As and an Open refused because the
 * unnamed drawing cannot be set aside.
 */
#include "frame/project/projet_fixture.h"

#include <csignal>
#include <sys/resource.h>

namespace velorne::test {
namespace {

// Files of this process cannot grow beyond a few bytes while it lives: a write then fails
// half way, as on a full disk.
class DisquePlein {
public:
    DisquePlein() {
        // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of the
        // signal's default action ending the process. The previous handler and limit are kept for
        // the destructor.
        ancienSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &ancienne_);
        rlimit limite = ancienne_;
        // Only the soft limit is lowered to 40 bytes. The hard limit is left as it was, which lets
        // the destructor raise the soft limit back.
        limite.rlim_cur = 40;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DisquePlein() {
        ::setrlimit(RLIMIT_FSIZE, &ancienne_);
        std::signal(SIGXFSZ, ancienSignal_);
    }
    // Copying is deleted because each copy would restore the old limit and handler when destroyed.
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

private:
    rlimit ancienne_{};
    void (*ancienSignal_)(int) = nullptr;
};

// NomPanne indexes its names by these values, so their order must match.
enum class Panne { ParentFichier, DossierALaPlace, DossierSupprime, DisquePlein };

class ProjetPanne : public FixtureProjet, public ::testing::WithParamInterface<Panne> {
protected:
    std::filesystem::path sousDossier() const { return chemin("sous"); }
    std::filesystem::path fichier() const { return sousDossier() / "b.tpn"; }

    // b.tpn opened from its own folder, then one more element drawn.
    void ouvrirEtDessiner() {
        std::filesystem::create_directory(sousDossier());
        ecrire(fichier(), TyponDeuxPastilles);
        repondreOuvrir(QString::fromStdString(sousDossier().string()), "b.tpn");
        laisserAvis();
        entree("mnuOpen").trigger();
        ASSERT_EQ(label(), "b.tpn");
        dessiner(400);
    }

    // ParentFichier replaces the folder with a plain file, so the path to b.tpn runs through a
    // file. DossierALaPlace puts a folder where b.tpn was. DossierSupprime removes the folder and
    // the file. DisquePlein touches nothing here, because the test sets its cap.
    void casser(Panne panne) {
        switch (panne) {
        case Panne::ParentFichier:
            std::filesystem::remove_all(sousDossier());
            ecrire(sousDossier(), "un fichier");
            break;
        case Panne::DossierALaPlace:
            std::filesystem::remove(fichier());
            std::filesystem::create_directory(fichier());
            break;
        case Panne::DossierSupprime:
            std::filesystem::remove_all(sousDossier());
            break;
        case Panne::DisquePlein:
            break;
        }
    }

    // Expects the state left by ouvrirEtDessiner: still named, three elements with the drawn one
    // at X1 400 in Pastilles1[2], unsaved, undo available, and the author read from b.tpn.
    void verifierDessinIntact() {
        verifierEtatNomme(true);
        EXPECT_EQ(label(), "b.tpn");
        EXPECT_EQ(elements(), 3);
        EXPECT_EQ(ctx.doc.Pastilles1[2].X1, 400);
        EXPECT_FALSE(ctx.doc.Enregistre);
        EXPECT_TRUE(entree("mnuUndo").isEnabled());
        EXPECT_EQ(ctx.doc.Auteur, "Jean D");
    }
};

TEST_P(ProjetPanne, FailedSavesKeepTheDrawingAndSaySo) {
    ouvrirEtDessiner();
    casser(GetParam());
    const bool plein = GetParam() == Panne::DisquePlein;
    {
        // The optional holds the cap only in the disk-full case. The block's end destroys it, so
        // the limit is lifted before the file checks and the final save.
        std::optional<DisquePlein> limite;
        if (plein) {
            limite.emplace();
        }
        // Save, the automatic save, Close with Yes and quitting with Yes all fail alike.
        dialogues.repondre(Reponse::OK);
        entree("mnuRegister").trigger();
        EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
        verifierDessinIntact();

        // Queued answers are consumed in order. Three go to the exchange started by the menu
        // entry, with 1 typed where a value is asked. The fourth OK answers the failure message
        // raised by the timer tick.
        dialogues.repondre(Reponse::OK);
        dialogues.saisir(QStringLiteral("1"));
        dialogues.repondre(Reponse::OK);
        entree("mnuRegisterAuto").trigger();
        dialogues.repondre(Reponse::OK);
        commandes->Timer_Timer();
        EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
        verifierDessinIntact();

        // Yes answers Close's save question and OK answers the failure message, so the document
        // must still be open afterwards.
        dialogues.repondre(Reponse::Oui);
        dialogues.repondre(Reponse::OK);
        entree("mnuClose").trigger();
        EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
        verifierDessinIntact();

        dialogues.repondre(Reponse::Oui);
        dialogues.repondre(Reponse::OK);
        entree("mnuExit").trigger();
        EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
        // fins stays 0: a failed save on Exit stops the quit.
        EXPECT_EQ(fins, 0);
        verifierDessinIntact();
    }
    if (plein) {
        // With the cap, b.tpn keeps its original bytes, and the folder must hold only that one
        // entry.
        EXPECT_EQ(lire(fichier()), TyponDeuxPastilles);
        // No half-written file left beside it.
        int fichiers = 0;
        for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(sousDossier())) {
            ++fichiers;
        }
        EXPECT_EQ(fichiers, 1);
    } else if (GetParam() == Panne::DossierALaPlace) {
        // The failed saves leave the folder that stands in b.tpn's place where it is.
        EXPECT_TRUE(std::filesystem::is_directory(fichier()));
    }
    EXPECT_TRUE(dialogues.toutConsomme());

    // Once the way is clear again the same document saves where it came from.
    if (!plein) {
        // The three path failures are undone by an empty subfolder. The disk-full case needs only
        // the cap lifted at the block's end.
        std::filesystem::remove_all(sousDossier());
        std::filesystem::create_directory(sousDossier());
    }
    entree("mnuRegister").trigger();
    // 400,100 is the drawn element's position, so the rewritten file must contain it.
    EXPECT_NE(lire(fichier()).find("400,100"), std::string::npos);
    EXPECT_TRUE(ctx.doc.Enregistre);
}

std::string NomPanne(const ::testing::TestParamInfo<Panne>& info) {
    static const char* const noms[] = {"ParentFichier", "DossierALaPlace", "DossierSupprime",
                                       "DisquePlein"};
    // The enum value is used as the array index, so the array follows Panne's order. The returned
    // strings become the test name suffixes.
    return noms[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Pannes, ProjetPanne,
                         ::testing::Values(Panne::ParentFichier, Panne::DossierALaPlace,
                                           Panne::DossierSupprime, Panne::DisquePlein),
                         NomPanne);

using ProjetEchecs = FixtureProjet;

// Save rewrites a file deleted while open without showing any message. The file must hold both the
// drawn element and the Car line read at opening.
TEST_F(ProjetEchecs, FileDeletedWhileOpenIsWrittenAgainBySave) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    std::filesystem::remove(chemin("b.tpn"));
    dessiner(400);
    const std::size_t messagesAvant = dialogues.messages().size();

    entree("mnuRegister").trigger();

    EXPECT_EQ(dialogues.messages().size(), messagesAvant);
    const std::string b = lire(chemin("b.tpn"));
    EXPECT_NE(b.find("\"Cerc\",\"N\",8,400,100,0,0,1\r\n"), std::string::npos) << b;
    EXPECT_NE(b.find("\"Car\",\"N\",6,200,100,0,0,2\r\n"), std::string::npos) << b;
    EXPECT_EQ(elements(), 3);
    EXPECT_TRUE(ctx.doc.Enregistre);
}

// a.tpn is a folder, so the first save fails. The document stays unnamed, the typed author is not
// kept, and the working file stays byte for byte the same.
TEST_F(ProjetEchecs, FailedFirstSaveLeavesTheDocumentUnnamed) {
    dessiner(100);
    std::filesystem::create_directory(chemin("a.tpn"));
    const std::string travail = lire(fichierTravail());
    repondreEnregistrer("a.tpn");
    dialogues.saisir(QStringLiteral("Razezod E"));
    dialogues.repondre(Reponse::OK);

    entree("mnuRegister").trigger();

    EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
    verifierEtatNomme(false);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    EXPECT_EQ(elements(), 1);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(ctx.doc.Auteur, "Paul");
    EXPECT_EQ(lire(fichierTravail()), travail);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// Cancelling the dialog of mnuRegisterF counts as a cancelled save, and no author prompt follows.
TEST_F(ProjetEchecs, CancelledSaveDialogIsACancelledSave) {
    dessiner(100);
    annulerDialogue();
    dialogues.repondre(Reponse::OK);

    entree("mnuRegisterF").trigger();

    EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
    EXPECT_TRUE(dialogues.saisies().empty());
    verifierEtatNomme(false);
    EXPECT_EQ(elements(), 1);
}

// c.tpn is a folder, so Save As fails. The name, the document folder and DossierTypon all still
// point at the documents folder.
TEST_F(ProjetEchecs, FailedSaveAsKeepsTheDocumentWhereItWas) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    std::filesystem::create_directory(chemin("c.tpn"));
    const QString ailleurs = QString::fromStdString(chemin("c.tpn").string());
    repondreEnregistrer("c.tpn");
    dialogues.repondre(Reponse::OK);

    entree("mnuRegisterSous").trigger();

    EXPECT_EQ(dernierMessage().texte, "Vous avez annulé la sauvegarde !");
    EXPECT_EQ(label(), "b.tpn");
    EXPECT_EQ(commandes->dossierDocument(), documents.path().toStdString() + "/");
    EXPECT_EQ(ctx.doc.DossierTypon, documents.path().toStdString() + "/");
    EXPECT_FALSE(ctx.doc.Enregistre);

    // A folder chosen elsewhere meanwhile (delete, launch) does not move the document.
    ctx.doc.DossierTypon = ailleurs.toStdString() + "/";
    entree("mnuRegister").trigger();
    EXPECT_NE(lire(chemin("b.tpn")).find("400,100"), std::string::npos);
}

// A folder replaces the working file, and the unnamed drawing is marked saved, so only setting it
// aside can fail. Open must then stop before any file dialog appears.
TEST_F(ProjetEchecs, OpenRefusedWhenTheUnnamedDrawingCannotBeSetAside) {
    dessiner(100);
    ctx.doc.Enregistre = true;
    std::filesystem::remove(fichierTravail());
    std::filesystem::create_directory(fichierTravail());
    ecrire(chemin("b.tpn"), TyponDeuxPastilles);
    dialogues.repondre(Reponse::OK);

    entree("mnuOpen").trigger();

    EXPECT_TRUE(dernierMessage().texte.startsWith(
        "Le typon sans nom n'a pas pu être mis de côté, l'ouverture est annulée :\n"))
        << dernierMessage().texte.toStdString();
    EXPECT_TRUE(dialogues.modaux().empty());
    verifierEtatNomme(false);
    EXPECT_EQ(elements(), 1);
}

} // namespace
} // namespace velorne::test
