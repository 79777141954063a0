/*
 * Tests how quitting the editor deals with the notes window after the typon question. A notes file
 * opened and changed is written back, and unsaved typed notes raise an Oui/Non/Annuler question
 * whose Oui saves them through a file dialog. An Annuler, or keeping changes that cannot be
 * written, stops the end. The fixture opens a named typon with one unsaved pad and installs the
 * notes window, and preparer types notes and opens a text file as each case asks. Scripted dialogs
 * answer in order, and the counter fins records whether the program ended.
 */
#include "frame/project/projet_fixture.h"
#include "settings/frm_notes.h"
#include "settings/frm_notes_champ.h"
#include "ui/fichiers_champ_nom.h"
#include "ui/fichiers_fenetre.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;

// Questions are matched by exact text, line break and spaces included, to count how often each one
// was asked.
const QString QuestionQuitter = QStringLiteral("Désirez-vous enregistrer votre projet avant de "
                                               "Quitter\n                  Velorne ?");
const QString QuestionNotes = QStringLiteral("Voulez-vous enregistrer vos notes ?");
const std::string Lettre = "Bonjour\r\n";

// Whether a notes file is opened, and if so whether its text was changed after opening.
enum class Fichier { Aucun, Inchange, Modifie };

struct CasQuitterNotes {
    Fichier fichier;
    // Notes typed before any file is opened, so they start as the window's unsaved notes.
    bool notesTapees;
    Reponse quitter;
    std::optional<Reponse> notes; // the answer to the notes question, when it is asked
    // Whether the run is expected to end.
    bool fin;
};

// A named typon with an unsaved pad, and the notes window beside it.
class QuitterAvecNotes : public FixtureProjet {
protected:
    void SetUp() override {
        FixtureProjet::SetUp();
        // Text files go in their own subfolder, which choisir points the file dialog at.
        textes = fs::path(documents.path().toStdString()) / "textes";
        fs::create_directory(textes);
        InstallerNotes(ctx);
        notes = frame->findChild<FrmNotes*>(QStringLiteral("FrmNotes"));
        ASSERT_NE(notes, nullptr);
        ouvrirFichier("b.tpn", TyponDeuxPastilles);
        // The pad drawn after opening leaves the typon unsaved, so the quit question is asked in
        // every case.
        dessiner(400);
        ASSERT_FALSE(ctx.doc.Enregistre);
    }

    void taper(const QString& texte) {
        // One key event is sent per character at the end of the text, so the window takes them as
        // typed edits and counts its notes as changed.
        notes->TxtNotes()->moveCursor(QTextCursor::End);
        for (const QChar c : texte) {
            QKeyEvent touche(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(notes->TxtNotes(), &touche);
        }
    }

    // The next file dialog closes with OK on that name in the text folder.
    void choisir(const QString& nom) {
        // Queues an action for the next dialog. dynamic_cast throws if that dialog is not a
        // FenetreFichiers. The action picks the text folder and the name, then clicks OK.
        dialogues.agir([this, nom](QDialog& d) {
            auto& f = dynamic_cast<FenetreFichiers&>(d);
            f.setDossier(QString::fromStdString(textes.string()));
            f.TxtFileName()->setText(nom);
            f.cmdOK()->click();
            return int(QDialog::Accepted);
        });
    }

    // The window as the case wants it: current notes typed or not, a file opened or not.
    void preparer(const CasQuitterNotes& cas) {
        // The letter is rewritten for each case so its bytes can be compared after quitting.
        ecrire(textes / "lettre.txt", Lettre);
        entree("mnuNotes").trigger();
        if (cas.notesTapees) {
            taper(QStringLiteral("idée"));
        }
        if (cas.fichier != Fichier::Aucun) {
            choisir(QStringLiteral("lettre.txt"));
            notes->CmdOpen()->click();
            ASSERT_TRUE(notes->fichierOuvert().has_value());
            if (cas.fichier == Fichier::Modifie) {
                taper(QStringLiteral(" à tous"));
            }
        }
        // Clears the scripted dialogs, so answers and messages from the setup do not count in the
        // quit checks.
        dialogues = DialoguesScriptes{};
    }

    int questions(const QString& texte) const {
        return static_cast<int>(std::count_if(dialogues.messages().begin(),
                                              dialogues.messages().end(),
                                              [&](const auto& m) { return m.texte == texte; }));
    }

    fs::path textes;
    FrmNotes* notes = nullptr;
};

class QuitterNotesTable : public QuitterAvecNotes,
                          public ::testing::WithParamInterface<CasQuitterNotes> {};

TEST_P(QuitterNotesTable, OpenedFileWrittenBackAndUnsavedNotesAskedBeforeTheEnd) {
    const CasQuitterNotes& cas = GetParam();
    preparer(cas);
    const fs::path lettre = textes / "lettre.txt";
    // Oui to the typon question saves it, and an OK is queued for one more box that follows the
    // save.
    dialogues.repondre(cas.quitter);
    if (cas.quitter == Reponse::Oui) {
        dialogues.repondre(Reponse::OK);
    }
    if (cas.notes) {
        dialogues.repondre(*cas.notes);
        if (*cas.notes == Reponse::Oui) {
            choisir(QStringLiteral("gardees.txt"));
        }
    }

    entree("mnuExit").trigger();

    // Every queued answer was used and no dialog came up unscripted, which checks the number and
    // order of the questions.
    EXPECT_TRUE(dialogues.toutConsomme());
    EXPECT_EQ(dialogues.nonPrevus(), 0);
    EXPECT_EQ(fins, cas.fin ? 1 : 0);
    EXPECT_EQ(questions(QuestionQuitter), 1);
    // A cancelled quit asks nothing more and writes nothing.
    const bool auDela = cas.quitter != Reponse::Annuler;
    // The letter is written back only when it was changed and the quit went past the typon
    // question. The bytes written end with CRLF, which the editor text lacks.
    const bool ecrite = auDela && cas.fichier == Fichier::Modifie;
    EXPECT_EQ(lire(lettre), ecrite ? "Bonjour \xE0 tous\r\n" : Lettre);
    EXPECT_EQ(questions(QuestionNotes), cas.notes ? 1 : 0);
    if (cas.notes) {
        const MessageAffiche& m =
            *std::find_if(dialogues.messages().begin(), dialogues.messages().end(),
                          [](const auto& message) { return message.texte == QuestionNotes; });
        EXPECT_EQ(m.titre, "Sauvegarder ?");
        EXPECT_EQ(m.icone, Icone::Question);
        EXPECT_EQ(m.boutons, Boutons::OuiNonAnnuler);
    }
    // gardees.txt is created only by Oui to the notes question.
    EXPECT_EQ(lire(textes / "gardees.txt"), cas.notes == Reponse::Oui ? "id\xE9"
                                                                        "e\r\n"
                                                                      : "<absent>");
    // The typon's answer holds whatever the notes say.
    EXPECT_EQ(lire(chemin("b.tpn")).find("400,100") != std::string::npos,
              cas.quitter == Reponse::Oui);
    EXPECT_EQ(ctx.doc.Enregistre, cas.quitter == Reponse::Oui);
    if (!cas.fin) {
        // The program stays with the notes the user kept on screen.
        const bool fichierLaisse = cas.fichier != Fichier::Aucun && cas.quitter == Reponse::Annuler;
        if (cas.notesTapees && !fichierLaisse) {
            EXPECT_TRUE(notes->isVisible());
            EXPECT_EQ(notes->TxtNotes()->texte(), "idée");
            EXPECT_TRUE(notes->notesNonSauvees());
        }
        // The typon keeps 3 elements, the file's 2 plus the pad drawn in SetUp.
        EXPECT_EQ(elements(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, QuitterNotesTable,
    ::testing::Values(CasQuitterNotes{Fichier::Modifie, false, Reponse::Non, {}, true},
                      CasQuitterNotes{Fichier::Modifie, false, Reponse::Oui, {}, true},
                      CasQuitterNotes{Fichier::Modifie, false, Reponse::Annuler, {}, false},
                      CasQuitterNotes{Fichier::Inchange, false, Reponse::Non, {}, true},
                      CasQuitterNotes{Fichier::Aucun, false, Reponse::Non, {}, true},
                      CasQuitterNotes{Fichier::Aucun, true, Reponse::Non, Reponse::Oui, true},
                      CasQuitterNotes{Fichier::Aucun, true, Reponse::Non, Reponse::Non, true},
                      CasQuitterNotes{Fichier::Aucun, true, Reponse::Non, Reponse::Annuler, false},
                      CasQuitterNotes{Fichier::Aucun, true, Reponse::Oui, Reponse::Annuler, false},
                      CasQuitterNotes{Fichier::Aucun, true, Reponse::Oui, Reponse::Non, true},
                      CasQuitterNotes{Fichier::Aucun, true, Reponse::Annuler, {}, false},
                      CasQuitterNotes{Fichier::Modifie, true, Reponse::Non, Reponse::Oui, true},
                      CasQuitterNotes{Fichier::Modifie, true, Reponse::Non, Reponse::Annuler,
                                      false},
                      CasQuitterNotes{Fichier::Inchange, true, Reponse::Oui, Reponse::Non, true}));

// Notes saved to a file before quitting raise no notes question, and Non to the typon then ends
// the run.
TEST_F(QuitterAvecNotes, SavedNotesAreNotAskedAgain) {
    preparer({Fichier::Aucun, true, Reponse::Non, {}, true});
    choisir(QStringLiteral("gardees.txt"));
    notes->CmdRegister()->click();
    dialogues.repondre(Reponse::Non);

    entree("mnuExit").trigger();

    EXPECT_EQ(questions(QuestionNotes), 0);
    EXPECT_EQ(fins, 1);
}

// A hidden window holding unsaved notes is shown before the notes question is asked. Annuler then
// keeps the program running.
TEST_F(QuitterAvecNotes, HiddenWindowShowsItsUnsavedNotesBeforeAsking) {
    preparer({Fichier::Aucun, true, Reponse::Non, {}, true});
    notes->masquer();
    dialogues.repondre(Reponse::Non);
    dialogues.repondre(Reponse::Annuler);

    entree("mnuExit").trigger();

    EXPECT_EQ(questions(QuestionNotes), 1);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(fins, 0);
}

// Writing back fails because a folder now has the file's name. The user is asked whether to drop
// the changes, and Non keeps the file open and the run going.
TEST_F(QuitterAvecNotes, UnwritableOpenedFileKeptByTheUserStopsTheEnd) {
    preparer({Fichier::Modifie, false, Reponse::Non, {}, true});
    // The file's place is taken by a folder: it cannot be replaced.
    fs::remove(textes / "lettre.txt");
    fs::create_directory(textes / "lettre.txt");
    dialogues.repondre(Reponse::Non); // the typon
    dialogues.repondre(Reponse::Non); // do not give up the file's changes

    entree("mnuExit").trigger();

    EXPECT_EQ(fins, 0);
    EXPECT_TRUE(notes->fichierOuvert().has_value());
    EXPECT_EQ(notes->TxtNotes()->texte(), "Bonjour à tous");
    EXPECT_TRUE(dialogues.messages().back().texte.endsWith(
        "\n\nAbandonner les modifications de ce fichier ?"));
}

// The frame's own Quitter ends at once on Oui, without the typon's question, but not without
// the notes.
class QuitterCadreNotes : public QuitterAvecNotes, public ::testing::WithParamInterface<Reponse> {};

// Oui writes the letter back without saving the typon. The notes question then decides: Non ends
// the run and Annuler keeps it going.
TEST_P(QuitterCadreNotes, OuiWritesTheFileBackAndAsksForTheNotes) {
    preparer({Fichier::Modifie, true, Reponse::Oui, GetParam(), false});
    dialogues.repondre(Reponse::Oui);
    dialogues.repondre(GetParam());

    frame->mnuExit_Click();

    EXPECT_EQ(lire(textes / "lettre.txt"), "Bonjour \xE0 tous\r\n");
    EXPECT_EQ(questions(QuestionNotes), 1);
    EXPECT_TRUE(dialogues.toutConsomme());
    EXPECT_EQ(fins, GetParam() == Reponse::Non ? 1 : 0);
    EXPECT_FALSE(ctx.doc.Enregistre);
}

INSTANTIATE_TEST_SUITE_P(Reponses, QuitterCadreNotes,
                         ::testing::Values(Reponse::Annuler, Reponse::Non));

} // namespace
} // namespace velorne::test
