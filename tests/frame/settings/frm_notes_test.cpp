/*
 * Tests the notes window of the drawing window: showing it, emptying it, saving by appending,
 * failed saves, opening a text file for editing and writing it back on close, and the prompts on
 * closing. Opening a file first saves the current notes to Notes.txt in the program folder and
 * brings them back when the file is closed; while a file is held, Open, Save and the delete
 * entries are disabled. The fixture creates a text folder in the temporary folder, installs the
 * notes and sets a typon folder and file name that typonIntact later checks, so no notes dialog
 * may change the typon's. File dialogs are scripted by choisir, and Yes/No answers are queued with
 * dialogues.repondre in the order the boxes appear.
 */
#include "document/fichier_atomique.h"
#include "frame/fixture_frame.h"
#include "project/projet_fenetre.h"
#include "settings/frm_notes.h"
#include "settings/frm_notes_champ.h"
#include "ui/fichiers_champ_nom.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <fstream>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;

// Text with accents and the euro sign; OctetsAccents is the form the tests expect on disk for it,
// one byte per such character and CRLF after each line, the last included.
const QString TexteAccents = QStringLiteral("Café à 5 €\nligne 2");
const std::string OctetsAccents = "Caf\xE9 \xE0 5 \x80\r\nligne 2\r\n";

void Ecrire(const fs::path& chemin, const std::string& octets) {
    // Binary mode, so the bytes land on disk exactly as given, with no line end translation.
    std::ofstream(chemin, std::ios::binary) << octets;
}

// Types the text key by key, as a keyboard layout with these characters would.
void Taper(QWidget* champ, const QString& texte) {
    // A character outside the basic plane takes two UTF-16 units and is sent as one key event, so
    // "\U0001F600" arrives whole rather than as two halves.
    for (qsizetype i = 0; i < texte.size();) {
        const qsizetype n = texte.at(i).isHighSurrogate() ? 2 : 1;
        // The key code is unknown and only the event text carries the character, as with a layout
        // that produces it directly.
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texte.mid(i, n));
        QCoreApplication::sendEvent(champ, &touche);
        i += n;
    }
}

std::string Lire(const fs::path& chemin) {
    // A missing file reads as "<absent>", so comparisons show it plainly instead of as an empty
    // string.
    return LireFichier(chemin).value_or("<absent>");
}

class FrmNotesTest : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        // The text folder every file dialog below is pointed at.
        textes = fs::path(dossier.path().toStdString()) / "textes";
        fs::create_directory(textes);
        ouvrir();
        InstallerNotes(ctx);
        // The notes window is created hidden and found by its object name.
        notes = frame->findChild<FrmNotes*>(QStringLiteral("FrmNotes"));
        ASSERT_NE(notes, nullptr);
        // The typon's own folder and file name, which the notes must leave alone.
        ctx.doc.DossierTypon = "/typons/";
        DialogueOuvrir(ctx).setNomRetourne(QStringLiteral("carte.tpn"));
    }

    // The window is shown first and its text replaced after, so the text set here overrides
    // whatever showing it left.
    void montrer(const QString& texte = QString()) {
        entree("mnuNotes").trigger();
        notes->TxtNotes()->setPlainText(texte);
    }

    // The next file dialog goes to the text folder, checks that it offers text files, and
    // closes with OK on that name, or with Annuler when the name is empty.
    void choisir(const QString& nom, const QString& presetAttendu = QString()) {
        dialogues.agir([this, nom, presetAttendu](QDialog& d) {
            auto& f = dynamic_cast<FenetreFichiers&>(d);
            EXPECT_EQ(f.CboFileType()->currentText(), "Fichiers Texte (*.txt)");
            EXPECT_EQ(f.TxtFileName()->text(), presetAttendu);
            f.setDossier(QString::fromStdString(textes.string()));
            if (nom.isEmpty()) {
                f.CmdCancel()->click();
                // An empty name closes the dialog with Annuler and a rejected result.
                return int(QDialog::Rejected);
            }
            f.TxtFileName()->setText(nom);
            f.cmdOK()->click();
            return int(QDialog::Accepted);
        });
    }
    // The save dialog comes pre-filled with FrmNotes::ModeleTexte, so that is the preset expected.
    void choisirEnregistrer(const QString& nom) { choisir(nom, FrmNotes::ModeleTexte); }

    void typonIntact() {
        EXPECT_EQ(ctx.doc.DossierTypon, "/typons/");
        EXPECT_EQ(DialogueOuvrir(ctx).NomRetourne(), "carte.tpn");
    }

    QAction* supprimerFrame() {
        // The frame's own delete action, as a direct child, distinct from the typon's entry
        // returned by entree.
        return frame->findChild<QAction*>(QStringLiteral("mnuDelete"), Qt::FindDirectChildrenOnly);
    }

    fs::path fichierNotes() const { return ctx.doc.DossierProgramme / "Notes.txt"; }

    fs::path textes;
    FrmNotes* notes = nullptr;
};

TEST_F(FrmNotesTest, DrawingWindowEntryShowsAnEmptyWindowWithoutCloseButton) {
    EXPECT_TRUE(notes->isHidden());
    entree("mnuNotes").trigger();

    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->windowTitle(), "  Notes courantes");
    EXPECT_TRUE(notes->TxtNotes()->toPlainText().isEmpty());
    EXPECT_EQ(notes->TxtNotes()->font().family(), "Century Gothic");
    // The window has no close button, so it can only be left through its Fermer button.
    EXPECT_FALSE(notes->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The tool bar is hidden while the notes are on screen.
    EXPECT_TRUE(frame->PctBarreOutils()->isHidden());
    const std::pair<QPushButton*, const char*> boutons[] = {
        {notes->CmdNew(), "Nouveau"},
        {notes->CmdOpen(), "Ouvrir"},
        {notes->CmdRegister(), "Sauvegarder"},
        {notes->CmdCloseFC(), "Fermer"},
    };
    for (const auto& [bouton, texte] : boutons) {
        EXPECT_EQ(bouton->text(), QString::fromUtf8(texte));
        EXPECT_TRUE(bouton->isEnabled()) << texte;
    }
}

TEST_F(FrmNotesTest, NewAsksBeforeEmptyingTheNotes) {
    montrer(QStringLiteral("à garder"));
    // Answers are used in order: the first New gets Non and keeps the text, the second gets Oui
    // and empties it.
    dialogues.repondre(Reponse::Non);
    dialogues.repondre(Reponse::Oui);

    notes->CmdNew()->click();
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), "à garder");
    notes->CmdNew()->click();
    EXPECT_TRUE(notes->TxtNotes()->toPlainText().isEmpty());

    ASSERT_EQ(dialogues.messages().size(), 2u);
    const MessageAffiche& m = dialogues.messages()[0];
    EXPECT_EQ(m.texte, "Effacer vos notes courantes ?");
    EXPECT_EQ(m.titre, "Velorne");
    EXPECT_EQ(m.icone, Icone::Question);
    EXPECT_EQ(m.boutons, Boutons::OuiNon);
}

// Each save appends the whole text to an existing file, so the old line stays first followed by
// two copies.
TEST_F(FrmNotesTest, SavingTwiceAppendsTheTextTwiceInWindows1252) {
    Ecrire(textes / "memo.txt", "avant\r\n");
    montrer(TexteAccents);
    choisirEnregistrer(QStringLiteral("memo.txt"));
    choisirEnregistrer(QStringLiteral("memo.txt"));

    notes->CmdRegister()->click();
    notes->CmdRegister()->click();

    EXPECT_EQ(Lire(textes / "memo.txt"), "avant\r\n" + OctetsAccents + OctetsAccents);
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(dialogues.toutConsomme());
    // Saving leaves the text in the window as it was.
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), TexteAccents);
    typonIntact();
}

TEST_F(FrmNotesTest, FailedSaveWritesNothingAndKeepsTheText) {
    fs::create_directory(textes / "dossier.txt");
    Ecrire(textes / "fichier", "x");
    // Four ways to end without a file: cancelling, OK on the untouched preset, a folder's name,
    // and a path through a regular file.
    const QString noms[] = {QString(), FrmNotes::ModeleTexte, QStringLiteral("dossier.txt"),
                            QStringLiteral("fichier/a.txt")};
    montrer(TexteAccents);
    for (const QString& nom : noms) {
        choisirEnregistrer(nom);
        notes->CmdRegister()->click();
    }

    // Each attempt ends in the same cancelled-save message, one per name.
    ASSERT_EQ(dialogues.messages().size(), std::size(noms));
    for (const MessageAffiche& m : dialogues.messages()) {
        EXPECT_EQ(m.texte, "Vous avez annulé la sauvegarde !");
    }
    // Nothing was created or changed: no file from the preset, the folder stays empty and the
    // regular file keeps its byte.
    EXPECT_FALSE(fs::exists(textes / "***.txt"));
    EXPECT_TRUE(fs::is_empty(textes / "dossier.txt"));
    EXPECT_EQ(Lire(textes / "fichier"), "x");
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), TexteAccents);
    typonIntact();
}

TEST_F(FrmNotesTest, OpenThenCloseSavesTheFileAndBringsBackTheNotes) {
    Ecrire(textes / "lettre.txt", "Bonjour\r\n\xE0 tous\r\n");
    montrer(TexteAccents);
    choisir(QStringLiteral("lettre.txt"));

    notes->CmdOpen()->click();

    ASSERT_EQ(dialogues.messages().size(), 1u);
    const MessageAffiche& info = dialogues.messages()[0];
    EXPECT_EQ(info.texte, "Toute modification d'un fichier ouvert\n est automatiquement "
                          "enregistrée à la fermeture");
    EXPECT_EQ(info.titre, "Pour info");
    EXPECT_EQ(info.icone, Icone::Information);
    // Opening first saves the current notes to Notes.txt in the program folder, in the same
    // on-disk form a save uses.
    EXPECT_EQ(Lire(fichierNotes()), OctetsAccents);
    EXPECT_EQ(notes->windowTitle(), "lettre.txt");
    // The file's CRLF ends are shown as plain newlines and its final line end is dropped.
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), "Bonjour\nà tous");
    // While a file is held, Open, Save and the frame's delete action are disabled.
    EXPECT_FALSE(notes->CmdOpen()->isEnabled());
    EXPECT_FALSE(notes->CmdRegister()->isEnabled());
    ASSERT_NE(supprimerFrame(), nullptr);
    EXPECT_FALSE(supprimerFrame()->isEnabled());
    typonIntact();

    // Typing at the end and then Fermer writes the file back with CRLF ends and a final line end,
    // as it had on opening.
    notes->TxtNotes()->moveCursor(QTextCursor::End);
    Taper(notes->TxtNotes(), QStringLiteral(" ça va"));
    notes->CmdCloseFC()->click();

    EXPECT_EQ(Lire(textes / "lettre.txt"), "Bonjour\r\n\xE0 tous \xE7"
                                           "a va\r\n");
    EXPECT_EQ(notes->windowTitle(), "  Notes courantes");
    // Closing the file brings back the notes saved on opening, with the standard title and every
    // button enabled again.
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), TexteAccents);
    EXPECT_TRUE(notes->CmdOpen()->isEnabled());
    EXPECT_TRUE(notes->CmdRegister()->isEnabled());
    EXPECT_TRUE(supprimerFrame()->isEnabled());
    EXPECT_TRUE(notes->isVisible());
    // Only the information shown on opening was displayed; the write-back on close asks nothing.
    EXPECT_EQ(dialogues.messages().size(), 1u);
}

// The drawing window's bar is the one on screen: its delete entry follows both the notes and
// the project state.
TEST_F(FrmNotesTest, DeleteEntryOnScreenIsRefusedWhileTheNotesHoldAFile) {
    ASSERT_TRUE(typon().barreMenus()->isVisibleTo(frame.get()));
    Ecrire(textes / "lettre.txt", "Bonjour\r\n");
    // Opens lettre.txt through a scripted dialog and asserts it is held, as its title shows.
    auto ouvrirLettre = [this] {
        choisir(QStringLiteral("lettre.txt"));
        notes->CmdOpen()->click();
        ASSERT_EQ(notes->windowTitle(), "lettre.txt");
    };
    montrer();
    ouvrirLettre();
    EXPECT_FALSE(entree("mnuDelete").isEnabled());
    MenusEtatSansNom(ctx); // Close or New of the typon meanwhile
    EXPECT_FALSE(entree("mnuDelete").isEnabled());
    notes->CmdCloseFC()->click();
    EXPECT_TRUE(entree("mnuDelete").isEnabled());

    // A typon opened meanwhile keeps refusing it when the notes let go of their file.
    ouvrirLettre();
    // With a named typon, the typon's entry stays disabled after the notes let go of the file,
    // while the frame's own action is enabled again.
    MenusEtatNomme(ctx, true);
    notes->CmdCloseFC()->click();
    EXPECT_FALSE(entree("mnuDelete").isEnabled());
    EXPECT_TRUE(supprimerFrame()->isEnabled());
    // Back to an unnamed typon, the entry is enabled once more.
    MenusEtatSansNom(ctx);
    EXPECT_TRUE(entree("mnuDelete").isEnabled());
}

// A file with LF ends and no final line end is written back the same way: "un\ndeux" plus "!"
// gives "un\ndeux!".
TEST_F(FrmNotesTest, FileLineEndsAreKeptWhenWrittenBack) {
    Ecrire(textes / "unix.txt", "un\ndeux");
    montrer();
    choisir(QStringLiteral("unix.txt"));
    notes->CmdOpen()->click();
    notes->TxtNotes()->moveCursor(QTextCursor::End);
    Taper(notes->TxtNotes(), QStringLiteral("!"));
    notes->CmdCloseFC()->click();

    EXPECT_EQ(Lire(textes / "unix.txt"), "un\ndeux!");
}

TEST_F(FrmNotesTest, CancelledOpenBringsBackTheNotes) {
    montrer(TexteAccents);
    choisir(QString());

    notes->CmdOpen()->click();

    EXPECT_EQ(notes->TxtNotes()->toPlainText(), TexteAccents);
    EXPECT_EQ(notes->windowTitle(), "  Notes courantes");
    EXPECT_TRUE(notes->CmdOpen()->isEnabled());
    // A cancelled open leaves no file held.
    EXPECT_EQ(notes->fichierOuvert(), std::nullopt);
    typonIntact();
}

TEST_F(FrmNotesTest, OpenRefusedWhenTheNotesCannotBeWritten) {
    montrer(TexteAccents);
    // Points the program folder at a subfolder that does not exist, so Notes.txt cannot be
    // written.
    ctx.doc.DossierProgramme /= "absent";

    notes->CmdOpen()->click();

    // The second message names the failure and the path; no file dialog may have opened, and the
    // text stays in the window.
    ASSERT_EQ(dialogues.messages().size(), 2u);
    EXPECT_EQ(dialogues.messages()[1].texte,
              QStringLiteral("Les notes courantes n'ont pas pu être enregistrées.\n"
                             "Impossible de créer un fichier dans le dossier de « ") +
                  QString::fromStdString(fichierNotes().string()) +
                  QStringLiteral(" » : dossier introuvable."));
    EXPECT_TRUE(dialogues.modaux().empty());
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), TexteAccents);
}

TEST_F(FrmNotesTest, FailedWriteBackKeepsTheOldFileAndTheTextUntilAbandoned) {
    const fs::path cle = textes / "cle";
    fs::create_directory(cle);
    Ecrire(cle / "a.txt", "ancien\r\n");
    montrer(QStringLiteral("notes"));
    dialogues.agir([&](QDialog& d) {
        auto& f = dynamic_cast<FenetreFichiers&>(d);
        f.setDossier(QString::fromStdString(cle.string()));
        f.TxtFileName()->setText(QStringLiteral("a.txt"));
        f.cmdOK()->click();
        return int(QDialog::Accepted);
    });
    // The cursor is never moved, so the keys typed next go in front of the file's text: "neuf "
    // then "ancien".
    notes->CmdOpen()->click();
    ASSERT_EQ(notes->fichierOuvert(), cle / "a.txt");
    Taper(notes->TxtNotes(), QStringLiteral("neuf "));
    // The folder goes away, as a removed disk would.
    fs::rename(cle, textes / "ailleurs");
    // The first Fermer gets Non and keeps the file open with its edits, the second gets Oui and
    // abandons them.
    dialogues.repondre(Reponse::Non);
    dialogues.repondre(Reponse::Oui);

    notes->CmdCloseFC()->click();

    // The second message is the write-back failure with the path, followed by the question whether
    // to abandon the changes.
    ASSERT_EQ(dialogues.messages().size(), 2u);
    const MessageAffiche& m = dialogues.messages()[1];
    EXPECT_EQ(m.texte, QStringLiteral("Impossible de créer un fichier dans le dossier de « ") +
                           QString::fromStdString((cle / "a.txt").string()) +
                           QStringLiteral(" » : dossier introuvable.\n\n"
                                          "Abandonner les modifications de ce fichier ?"));
    EXPECT_EQ(m.boutons, Boutons::OuiNon);
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), "neuf ancien");
    EXPECT_EQ(notes->windowTitle(), "a.txt");
    EXPECT_FALSE(notes->CmdOpen()->isEnabled());

    notes->CmdCloseFC()->click();

    // The abandoned edits never reach the moved file, the old folder is not created again, and the
    // notes saved on opening come back.
    EXPECT_EQ(Lire(textes / "ailleurs" / "a.txt"), "ancien\r\n");
    EXPECT_FALSE(fs::exists(cle));
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), "notes");
    EXPECT_EQ(notes->windowTitle(), "  Notes courantes");
}

TEST_F(FrmNotesTest, ClosingTheNotesAsksToSaveThenHides) {
    // One round per answer to the save prompt: reponse is what the box gets, cache whether the
    // window ends hidden, fichier whether garde.txt is written.
    struct Cas {
        Reponse reponse;
        QString nom; // save dialog answer
        bool cache;
        bool fichier;
    };
    const Cas cas[] = {
        {Reponse::Oui, QStringLiteral("garde.txt"), true, true},
        {Reponse::Oui, QString(), false, false}, // cancelled: the notes stay on screen
        {Reponse::Non, QString(), true, false},
        // The box closed without a button: the Fermer is cancelled, nothing is lost.
        {Reponse::Annuler, QString(), false, false},
    };
    for (const Cas& c : cas) {
        // The file is removed at the start of each round so that only that round can create it.
        fs::remove(textes / "garde.txt");
        montrer(TexteAccents);
        const std::size_t avant = dialogues.messages().size();
        dialogues.repondre(c.reponse);
        // A save dialog is queued only for Oui, the one answer that leads to it.
        if (c.reponse == Reponse::Oui) {
            choisirEnregistrer(c.nom);
        }

        notes->CmdCloseFC()->click();

        // The prompt is the first message of this round, at the index counted before Fermer.
        const MessageAffiche& m = dialogues.messages()[avant];
        EXPECT_EQ(m.texte, "Voulez-vous enregistrer vos notes ?");
        EXPECT_EQ(m.titre, "Sauvegarder ?");
        EXPECT_EQ(m.icone, Icone::Question);
        EXPECT_EQ(m.boutons, Boutons::OuiNon);
        EXPECT_EQ(notes->isHidden(), c.cache);
        // The tool bar is shown exactly when the notes are hidden.
        EXPECT_EQ(frame->PctBarreOutils()->isHidden(), !c.cache);
        EXPECT_EQ(fs::exists(textes / "garde.txt"), c.fichier);
        if (c.fichier) {
            EXPECT_EQ(Lire(textes / "garde.txt"), OctetsAccents);
        }
        if (!c.cache) {
            // A window left on screen ends on the cancelled-save message after Oui, or on the
            // prompt itself after Annuler.
            EXPECT_EQ(dialogues.messages().back().texte,
                      c.reponse == Reponse::Oui ? "Vous avez annulé la sauvegarde !"
                                                : "Voulez-vous enregistrer vos notes ?");
            EXPECT_EQ(notes->TxtNotes()->toPlainText(), TexteAccents);
            // The window is hidden by hand so the next round starts from a hidden window.
            notes->masquer();
        }
    }
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(FrmNotesTest, ReopeningStartsEmptyButAnOpenedFileKeepsItsText) {
    montrer(QStringLiteral("anciennes"));
    // Going back to the drawing hides the notes and shows the tool bar again.
    frame->mnuTypon_Click();
    EXPECT_TRUE(notes->isHidden());
    EXPECT_TRUE(frame->PctBarreOutils()->isVisible());

    entree("mnuNotes").trigger();
    // Showing the notes again after they were hidden starts with an empty text.
    EXPECT_TRUE(notes->TxtNotes()->toPlainText().isEmpty());

    Ecrire(textes / "b.txt", "contenu");
    choisir(QStringLiteral("b.txt"));
    notes->CmdOpen()->click();
    frame->mnuTypon_Click();
    entree("mnuNotes").trigger();
    // With a file held, showing the window again keeps the file's text and title.
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), "contenu");
    EXPECT_EQ(notes->windowTitle(), "b.txt");
    // Shown again while shown: nothing is emptied either.
    notes->TxtNotes()->setPlainText(QStringLiteral("vu"));
    entree("mnuNotes").trigger();
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), "vu");
}

TEST_F(FrmNotesTest, TextFieldRefusesWhatATextFileCannotHold) {
    montrer();
    // Of the five characters typed, only those a Windows-1252 file can hold, é, € and œ, reach the
    // field.
    Taper(notes->TxtNotes(), QStringLiteral("é€日\U0001F600œ"));
    EXPECT_EQ(notes->TxtNotes()->toPlainText(), "é€œ");
    // The filter keeps the tab, ç and Ÿ and drops the emoji and the arrow: "a\U0001F600b→ç\tŸ"
    // gives "abç\tŸ".
    EXPECT_EQ(FiltrerWindows1252(QStringLiteral("a\U0001F600b→ç\tŸ")), "ab\u00E7\tŸ");
}

} // namespace
} // namespace velorne::test
