/*
 * Tests the file-management commands, deleting and launching a file, which use the shared file
 * dialog from the drawing window's menu or from the frame. SetUp installs the commands. Each test
 * queues, through choisir, an action that runs inside the FrmGetFileT dialog once it is shown,
 * queues the answers for the message boxes, then triggers the entry. Afterwards it checks the file
 * on disk and the recorded messages in order, and checks that the dialog's caption is back to
 * Ouvrir. LancementAccepte is also called directly to pin down which names and permissions count
 * as programs.
 */
#include "frame/ui/fichiers_fixture.h"
#include "project/fichiers_lancement.h"
#include "project/gestion_fichiers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace velorne::test {
namespace {

class GestionFichiers : public FixtureFichiers {
protected:
    void SetUp() override {
        FixtureFichiers::SetUp();
        InstallerGestionFichiers(ctx);
    }

    // Records the dialog's title, OK button text and selected file type as the command left them.
    struct Vu {
        QString titre;
        QString bouton;
        QString type;
    };

    // Queues the picking of `nom` in the data folder, showing every file, and records how the
    // dialog looked while shown.
    void choisir(const QString& nom, Vu* vu = nullptr, bool ok = true) {
        agirDans<FrmGetFileT>([this, nom, vu, ok](FrmGetFileT& d) {
            if (vu != nullptr) {
                *vu = {d.windowTitle(), d.cmdOK()->text(), d.CboFileType()->currentText()};
            }
            // The folder and the all-files filter are set only after the snapshot, so Vu records
            // the command's own setup and not these changes.
            d.setDossier(dossierDonnees());
            d.CboFileType()->setCurrentIndex(3);
            cliquer(d.FilFiles(), nom);
            // With ok false, Cancel is pressed and the command receives no file.
            cliquer(ok ? d.cmdOK() : d.CmdCancel());
        });
    }

    // After each command the shared dialog must be back to its Open caption and button, ready for
    // the next Open.
    void attendreCaption(const FrmGetFileT& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("  Ouvrir un fichier"));
        EXPECT_EQ(d.cmdOK()->text(), QStringLiteral("Ouvrir"));
    }
};

TEST_F(GestionFichiers, DeleteFromTheDrawingWindowAsksWithTheFullPath) {
    struct Cas {
        Reponse reponse;
        bool supprime;
    };
    // With Non the file is kept and only the question is recorded; with Oui the file is deleted
    // and an information box follows the question.
    for (const Cas c : {Cas{Reponse::Non, false}, Cas{Reponse::Oui, true}}) {
        SCOPED_TRACE(c.supprime);
        // Messages build up across the loop, so each round reads only those after this index.
        const int avant = static_cast<int>(dialogues.messages().size());
        Vu vu;
        choisir(QStringLiteral("a.tpn"), &vu);
        dialogues.repondre(c.reponse);
        entree("mnuDelete").trigger();

        EXPECT_EQ(vu.titre, QStringLiteral("  Supprimer un fichier"));
        EXPECT_EQ(vu.bouton, QStringLiteral("Supprimer"));
        // From the drawing window the dialog comes preset to typon files.
        EXPECT_EQ(vu.type, QStringLiteral("Fichiers Typon (*.tpn)"));
        attendreCaption(DialogueOuvrir(ctx));
        // Both the question and the report show the full path, not the bare name.
        const QString cible = chemin(QStringLiteral("a.tpn"));
        EXPECT_EQ(QFileInfo::exists(cible), !c.supprime);
        const auto& m = dialogues.messages();
        ASSERT_EQ(static_cast<int>(m.size()), avant + (c.supprime ? 2 : 1));
        EXPECT_EQ(m[avant].texte, QStringLiteral("Supprimer le fichier ") + cible + " ?");
        EXPECT_EQ(m[avant].titre, QStringLiteral("Confirmation de suppression"));
        EXPECT_EQ(m[avant].icone, Icone::Question);
        EXPECT_EQ(m[avant].boutons, Boutons::OuiNon);
        if (c.supprime) {
            EXPECT_EQ(m[avant + 1].texte, QStringLiteral(" Fichier ") + cible + " supprimé");
            EXPECT_EQ(m[avant + 1].titre, QStringLiteral("Pour info"));
            EXPECT_EQ(m[avant + 1].icone, Icone::Information);
        }
    }
    // Every queued dialog action and answer must have been used, with none left over.
    EXPECT_TRUE(dialogues.toutConsomme());
}

// Deleting the open typon's own file leaves the drawing saved nowhere: quitting must ask.
TEST_F(GestionFichiers, DeletingTheOpenTyponsFileMarksTheDrawingUnsaved) {
    // When another typon is open its saved state stays true; when the deleted file is the open
    // typon's own, Enregistre turns false.
    for (const bool leSien : {false, true}) {
        SCOPED_TRACE(leSien);
        ctx.doc.ModeFichier = 1;
        ctx.doc.DossierTypon = dossierDonnees().toStdString() + "/";
        ctx.doc.NomTypon = leSien ? "a.tpn" : "autre.tpn";
        ctx.doc.Enregistre = true;
        // The file is written again on each pass, because the previous pass deleted it.
        ecrire(QStringLiteral("a.tpn"), "\"Cerc\",\"N\",5,10,10,0,0,1\r\n");
        choisir(QStringLiteral("a.tpn"));
        dialogues.repondre(Reponse::Oui);
        entree("mnuDelete").trigger();
        ASSERT_FALSE(QFileInfo::exists(chemin(QStringLiteral("a.tpn"))));
        EXPECT_EQ(ctx.doc.Enregistre, !leSien);
    }
}

// From the frame the dialog offers text files and the question omits the path, while the report
// after a deletion still names it in full.
TEST_F(GestionFichiers, DeleteFromTheFrameOffersTextsAndAsksBriefly) {
    for (const Reponse reponse : {Reponse::Non, Reponse::Oui}) {
        Vu vu;
        choisir(QStringLiteral("notes.txt"), &vu);
        dialogues.repondre(reponse);
        frame->mnuDelete_Click();
        EXPECT_EQ(vu.titre, QStringLiteral("  Supprimer un fichier"));
        EXPECT_EQ(vu.type, QStringLiteral("Fichiers Texte (*.txt)"));
        EXPECT_EQ(QFileInfo::exists(chemin(QStringLiteral("notes.txt"))), reponse == Reponse::Non);
    }
    const auto& m = dialogues.messages();
    // Three messages: one question per round, plus one report for the Oui round.
    ASSERT_EQ(m.size(), 3U);
    EXPECT_EQ(m[0].texte, QStringLiteral("Supprimer ce fichier ?"));
    EXPECT_EQ(m[1].texte, QStringLiteral("Supprimer ce fichier ?"));
    EXPECT_EQ(m[1].titre, QStringLiteral("Confirmation de suppression"));
    EXPECT_EQ(m[2].texte,
              QStringLiteral(" Fichier ") + chemin(QStringLiteral("notes.txt")) + " supprimé");
}

TEST_F(GestionFichiers, DeleteRefreshesBothDialogsAndLeavesTheTyponFolderAlone) {
    // The Save dialog already lists a.tpn before the deletion, so its list must be refreshed by
    // it.
    FrmPutFileT& enregistrer = DialogueEnregistrer(ctx);
    enregistrer.setDossier(dossierDonnees());
    enregistrer.choisirType(0);
    ASSERT_TRUE(textes(enregistrer.FilFiles()).contains(QStringLiteral("a.tpn")));
    // A typon folder and a returned name that differ from the data folder show whether the
    // delete's use of the dialog overwrites them.
    ctx.doc.DossierTypon = "/typons/";
    DialogueOuvrir(ctx).setNomRetourne(QStringLiteral("ouvert.tpn"));

    choisir(QStringLiteral("a.tpn"));
    dialogues.repondre(Reponse::Oui);
    entree("mnuDelete").trigger();

    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("a.tpn"))));
    EXPECT_FALSE(textes(enregistrer.FilFiles()).contains(QStringLiteral("a.tpn")));
    EXPECT_FALSE(textes(DialogueOuvrir(ctx).FilFiles()).contains(QStringLiteral("a.tpn")));
    // The open typon's folder and name, which its next save uses, are untouched.
    EXPECT_EQ(ctx.doc.DossierTypon, "/typons/");
    EXPECT_EQ(DialogueOuvrir(ctx).NomRetourne(), QStringLiteral("ouvert.tpn"));
}

TEST_F(GestionFichiers, DeleteCancelledOrOfAFileAlreadyGoneReportsNoSuccess) {
    // On cancel there is no question, no report, and the file stays.
    choisir(QStringLiteral("a.tpn"), nullptr, false);
    entree("mnuDelete").trigger();
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(QFileInfo::exists(chemin(QStringLiteral("a.tpn"))));

    // No filter change is needed: a.tpn shows under the typon filter the dialog starts with here.
    agirDans<FrmGetFileT>([this](FrmGetFileT& d) {
        d.setDossier(dossierDonnees());
        cliquer(d.FilFiles(), QStringLiteral("a.tpn"));
        QFile::remove(chemin(QStringLiteral("a.tpn"))); // gone while the dialog is shown
        cliquer(d.cmdOK());
    });
    dialogues.repondre(Reponse::Oui);
    entree("mnuDelete").trigger();
    // The confirmation is still asked, and the failed removal then yields an error instead of the
    // success report.
    ASSERT_EQ(dialogues.messages().size(), 2U);
    EXPECT_EQ(dialogues.messages()[1].texte, QStringLiteral("Le fichier ") +
                                                 chemin(QStringLiteral("a.tpn")) +
                                                 " ne peut pas être supprimé !");
    EXPECT_EQ(dialogues.messages()[1].titre, QStringLiteral("Erreur de Fichier"));
    EXPECT_EQ(dialogues.messages()[1].icone, Icone::Exclamation);
}

// The launch dialog opens with the program filter; notes.txt can be picked only because choisir
// switched to all files.
TEST_F(GestionFichiers, LaunchRefusesAFileThatIsNoProgram) {
    Vu vu;
    choisir(QStringLiteral("notes.txt"), &vu);
    entree("mnuLance").trigger();
    EXPECT_EQ(vu.titre, QStringLiteral("  Lancer un programme"));
    EXPECT_EQ(vu.bouton, QStringLiteral("Lancer"));
    EXPECT_EQ(vu.type, QStringLiteral("Fichiers programmes (*.exe)"));
    attendreCaption(DialogueOuvrir(ctx));
    // The file is refused with a single error, before any attempt to start it.
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte,
              QStringLiteral("Ce fichier ne lance aucun programme !"));
    EXPECT_EQ(dialogues.messages()[0].titre, QStringLiteral("Erreur de Fichier"));
    EXPECT_EQ(dialogues.messages()[0].icone, Icone::Exclamation);
}

TEST_F(GestionFichiers, LaunchStartsAnExecutableFileDirectlyInItsFolder) {
    // A name with a blank and a shell character: only a direct start finds this file.
    const QString nom = QStringLiteral("outil; x");
    // The script writes its working directory to a temporary file and then renames it into place,
    // so the wait loop below never reads a half-written file.
    const QString marque = chemin(QStringLiteral("marque"));
    ecrire(nom,
           ("#!/bin/sh\npwd > '" + marque + ".tmp' && mv '" + marque + ".tmp' '" + marque + "'\n")
               .toUtf8());
    // The owner's execute permission is what makes a name without .exe acceptable to
    // LancementAccepte.
    ASSERT_TRUE(
        QFile::setPermissions(chemin(nom), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    choisir(nom);
    entree("mnuLance").trigger();
    // A successful start reports nothing.
    EXPECT_TRUE(dialogues.messages().empty());

    QElapsedTimer attente;
    attente.start();
    // The program runs in its own process; the test polls every 20 ms, for up to ten seconds,
    // until the marker appears.
    while (!QFileInfo::exists(marque) && attente.elapsed() < 10000) {
        QThread::msleep(20);
    }
    QFile f(marque);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the program did not run";
    // The working directory must be the file's own folder.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), dossierDonnees());
}

// The upper-case .EXE name passes the filter, but the content cannot run, so the start fails with
// an error naming the full path.
TEST_F(GestionFichiers, LaunchAcceptsExeInAnyCaseAndReportsAProgramThatCannotStart) {
    ecrire(QStringLiteral("SETUP.EXE"), "pas un programme");
    choisir(QStringLiteral("SETUP.EXE"));
    entree("mnuLance").trigger();
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte, QStringLiteral("Le programme ") +
                                                 chemin(QStringLiteral("SETUP.EXE")) +
                                                 " ne peut pas être lancé !");
    EXPECT_EQ(dialogues.messages()[0].titre, QStringLiteral("Erreur de Fichier"));
}

TEST_F(GestionFichiers, LaunchRuleByNameAndPermission) {
    ecrire(QStringLiteral("script"), "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(chemin(QStringLiteral("script")),
                                      QFile::ReadOwner | QFile::ExeOwner));
    struct Cas {
        const char* nom;
        bool accepte;
    };
    // A name ending in .exe is accepted in any case, even when the file is absent; otherwise only
    // script, which has execute permission, passes, so notes.txt, sansext, sous, absent and
    // exe.txt are refused.
    const Cas cas[] = {
        {"prog.exe", true}, {"SETUP.EXE", true},  {"Prog.Exe", true}, {"absent.exe", true},
        {"script", true},   {"notes.txt", false}, {"sansext", false}, {"sous", false},
        {"absent", false},  {"exe.txt", false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(LancementAccepte(chemin(QString::fromUtf8(c.nom))), c.accepte) << c.nom;
    }
}

// Cancelling the launch dialog shows nothing and leaves no queued answer unused.
TEST_F(GestionFichiers, LaunchCancelledDoesNothing) {
    choisir(QStringLiteral("prog.exe"), nullptr, false);
    entree("mnuLance").trigger();
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(dialogues.toutConsomme());
    attendreCaption(DialogueOuvrir(ctx));
}

} // namespace
} // namespace velorne::test
