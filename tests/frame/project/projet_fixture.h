/*
 * Shared fixture for the project command tests. SetUp builds and opens the frame, installs the
 * project commands and keeps a pointer to them. Tests then queue actions on dialogues and trigger
 * menu entries. The file dialogs are answered through their real widgets: the folder is set, the
 * name is typed or clicked in the list, and OK is clicked, so the dialog's own handling runs.
 * Other helpers read and write files byte for byte, add elements one undo step at a time, and
 * check which entries are enabled for the named and unnamed states.
 */
#pragma once

#include "document/document.h"
#include "document/fichier_atomique.h"
#include "frame/fixture_frame.h"
#include "frame/image_icone.h"
#include "project/commandes_projet.h"
#include "ui/fichiers_champ_nom.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velorne::test {

// A frame with the project commands installed, a folder for the user's documents, and
// helpers that answer the file dialogs through their own widgets.
class FixtureProjet : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        // The temporary documents folder must exist before anything is saved into it.
        ASSERT_TRUE(documents.isValid());
        ouvrir();
        InstallerCommandesProjet(ctx);
        commandes = CommandesDuProjet(ctx);
        // Tests use commandes directly, so SetUp stops here if CommandesDuProjet returned none.
        ASSERT_NE(commandes, nullptr);
    }

    // A Cerc element at (x, 100), so saved files contain "x,100" for each one drawn.
    static ElementTypon Pastille(float x) { return {"Cerc", "N", 8, x, 100, 0, 0, 1, 0}; }

    // One element recorded as a drawing tool records it.
    void dessiner(float x = 100) {
        // A new undo step is opened before the element is added, so undo becomes available.
        // Enregistre is cleared so the document counts as changed.
        ASSERT_TRUE(NouvelleEtape(ctx.doc));
        ASSERT_TRUE(AjouterElement(ctx.doc, Pastille(x)));
        ctx.doc.Enregistre = false;
    }

    std::filesystem::path chemin(const QString& nom) const {
        return std::filesystem::path(documents.path().toStdString()) / nom.toStdString();
    }
    std::filesystem::path fichierTravail() const {
        return ctx.doc.DossierProgramme / NomTyponSansNom;
    }
    // Returns "<absent>" when the file cannot be opened, including a missing file, so tests
    // compare strings without a separate check.
    static std::string lire(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        if (!f) {
            return "<absent>";
        }
        std::ostringstream contenu;
        contenu << f.rdbuf();
        return contenu.str();
    }
    static void ecrire(const std::filesystem::path& p, const std::string& contenu) {
        // Binary mode and truncation write the bytes exactly, CRLF included, over any earlier
        // content.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << contenu;
    }

    // The save dialog: the name typed into its field in that folder, then its OK button.
    void repondreEnregistrer(const QString& dossier, const QString& nom) {
        dialogues.agir([this, dossier, nom](QDialog& d) {
            auto* f = dynamic_cast<FrmPutFileT*>(&d);
            if (f == nullptr) {
                ADD_FAILURE() << "not the save dialog: " << d.objectName().toStdString();
                return 0;
            }
            // The offered name is recorded before being overwritten, so tests can check what the
            // dialog proposed.
            nomsProposes.push_back(f->TxtFileName()->text());
            f->setDossier(dossier);
            f->TxtFileName()->setText(nom);
            QTest::mouseClick(f->cmdOK(), Qt::LeftButton);
            // Returns the dialog's result after OK. On a wrong dialog, it records a failure and
            // returns 0.
            return f->result();
        });
    }
    void repondreEnregistrer(const QString& nom) { repondreEnregistrer(documents.path(), nom); }

    // The open dialog: the file clicked in its list when it shows there, else typed; then OK.
    void repondreOuvrir(const QString& dossier, const QString& nom) {
        dialogues.agir([dossier, nom](QDialog& d) {
            auto* f = dynamic_cast<FrmGetFileT*>(&d);
            if (f == nullptr) {
                ADD_FAILURE() << "not the open dialog: " << d.objectName().toStdString();
                return 0;
            }
            f->setDossier(dossier);
            QListWidget* liste = f->FilFiles();
            // An exact match in the list is clicked at the center of its rectangle. Otherwise the
            // name is typed, as for missing files or folders.
            const auto trouves = liste->findItems(nom, Qt::MatchExactly);
            if (trouves.isEmpty()) {
                f->TxtFileName()->setText(nom);
            } else {
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualItemRect(trouves.front()).center());
            }
            QTest::mouseClick(f->cmdOK(), Qt::LeftButton);
            return f->result();
        });
    }
    void repondreOuvrir(const QString& nom) { repondreOuvrir(documents.path(), nom); }

    // Either file dialog closed with its Annuler button.
    void annulerDialogue() {
        dialogues.agir([](QDialog& d) {
            // Both file dialogs are searched for a child named CmdCancel; a dialog without one
            // fails the test.
            if (auto* bouton = d.findChild<QPushButton*>(QStringLiteral("CmdCancel"))) {
                QTest::mouseClick(bouton, Qt::LeftButton);
            } else {
                ADD_FAILURE() << "no Annuler button on " << d.objectName().toStdString();
            }
            return d.result();
        });
    }

    // The drawing notice shown before the redraw of an opened typon.
    void laisserAvis() {
        dialogues.agir([](QDialog& d) {
            // Checks only that the dialog is the notice, then returns 0.
            EXPECT_EQ(d.objectName(), "Frm1");
            return 0;
        });
    }

    // An unnamed drawing saved as "a.tpn" in the documents folder, author "Razezod E".
    void enregistrerNouveau(const QString& nom = QStringLiteral("a.tpn")) {
        // Queued in the order the first save consumes them: the save dialog, the author prompt,
        // then the confirmation.
        repondreEnregistrer(nom);
        dialogues.saisir(QStringLiteral("Razezod E"));
        dialogues.repondre(Reponse::OK);
        entree("mnuRegister").trigger();
    }

    // A typon file on disk, opened with the Open command (nothing unsaved before).
    void ouvrirFichier(const QString& nom, const std::string& contenu) {
        ecrire(chemin(nom), contenu);
        // The open dialog and the notice are queued with no save question before them, so the
        // current drawing must be saved or empty.
        repondreOuvrir(nom);
        laisserAvis();
        entree("mnuOpen").trigger();
    }

    void verifierEtatNomme(bool nomme) {
        // Named means ModeFichier 1. The Open entries and open icon are enabled only when unnamed,
        // and the Close entries only when named.
        EXPECT_EQ(ctx.doc.ModeFichier, nomme ? 1 : 0);
        EXPECT_EQ(entree("mnuOpen").isEnabled(), !nomme);
        EXPECT_EQ(entree("mnuOpenF").isEnabled(), !nomme);
        EXPECT_EQ(frame->ImgIcone(1)->isEnabled(), !nomme);
        EXPECT_EQ(entree("mnuClose").isEnabled(), nomme);
        EXPECT_EQ(entree("mnuCloseF").isEnabled(), nomme);
    }

    QString label() const { return frame->LblTypon()->text(); }
    int elements() const { return TotalElements(ctx.doc); }
    const MessageAffiche& dernierMessage() const {
        // A fixed message with text "<aucun>" is returned when none was shown, so tests can
        // compare without checking for emptiness.
        static const MessageAffiche aucun{QStringLiteral("<aucun>"), QString()};
        return dialogues.messages().empty() ? aucun : dialogues.messages().back();
    }
    QStringList textes() const {
        QStringList t;
        for (const MessageAffiche& m : dialogues.messages()) {
            t << m.texte;
        }
        return t;
    }

    // Temporary folder for the documents; QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir documents;
    CommandesProjet* commandes = nullptr;
    // One entry per answered save dialog: the name it offered.
    QStringList nomsProposes;
};

inline const std::string TyponDeuxPastilles = "\"Cerc\",\"N\",8,100,100,0,0,1\r\n"
                                              "\"Car\",\"N\",6,200,100,0,0,2\r\n"
                                              "\"Taille\",\"N\",0,4320,5760,0,0,0\r\n"
                                              "\"Copyright\",\"Jean D01/02/202403/04/2024\"\r\n";

} // namespace velorne::test
