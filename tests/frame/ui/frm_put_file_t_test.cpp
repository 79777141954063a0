/*
 * Tests the save-file dialog through the same files fixture. DialogueEnregistrer(ctx) returns one
 * dialog per context, and montrerEnregistrer(name, callback) shows it with a proposed name and
 * runs the callback, which ends the show. The dialog starts in the process's working folder and
 * offers three file types. The name field takes the focus with part of the name selected. OK
 * returns the name exactly as typed and stores the folder, while Annuler or close() clear NomEntre
 * and leave DossierTypon as it was.
 */
#include "frame/ui/fichiers_fixture.h"

#include <QLabel>

namespace velorne::test {
namespace {

using EnregistrerFichier = FixtureFichiers;

// The same reference on each call and ctx.putFile pointing at it show the dialog is created once;
// its start folder is the cleaned current path.
TEST_F(EnregistrerFichier, OneDialogOverTheFrameStartingInTheWorkingFolder) {
    FrmPutFileT& d = DialogueEnregistrer(ctx);
    EXPECT_EQ(&DialogueEnregistrer(ctx), &d);
    EXPECT_EQ(ctx.putFile, &d);
    EXPECT_EQ(d.parentWidget(), frame.get());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("  Enregistrer un Fichier"));
    EXPECT_EQ(d.cmdOK()->text(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(d.CmdCancel()->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(d.dossier(), QDir::cleanPath(QDir::currentPath()));
    EXPECT_EQ(d.LblDirName()->text(), d.dossier());
    // No label on the save dialog reads "Lecteur".
    for (const QLabel* l : d.findChildren<QLabel*>()) {
        EXPECT_NE(l->text(), QStringLiteral("Lecteur"));
    }
    QStringList types;
    // The combo is empty outside a show, so RemplirTypesEnregistrer is called here to read its
    // entries: the list has no *.exe type, unlike the open dialog.
    RemplirTypesEnregistrer(d);
    for (int i = 0; i < d.CboFileType()->count(); ++i) {
        types << d.CboFileType()->itemText(i);
    }
    EXPECT_EQ(types, (QStringList{"Fichiers Typon (*.tpn)", "Fichiers Texte (*.txt)",
                                  "Tous les fichiers (*.*)"}));
}

// In these cases a name ending in .tpn is selected up to that extension, and ".tpn" alone leaves
// nothing selected. Names without it are selected whole, while "ab" and the empty name get no
// selection.
TEST_F(EnregistrerFichier, TheNameTakesTheFocusSelectedUpToItsExtension) {
    struct Cas {
        const char* nom;
        const char* selection;
    };
    const Cas cas[] = {
        {"Typon (sans_nom).tpn", "Typon (sans_nom)"},
        {"carte.tpn", "carte"},
        {"x.tpn", "x"},
        {".tpn", ""},
        {"ab", ""},
        // An export's bare name has no extension to keep out.
        {"clignotant", "clignotant"},
        {"carte.gbrjob", "carte.gbrjob"},
        {"", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bool focus = false;
        QString nom;
        QString selection;
        montrerEnregistrer(QString::fromUtf8(c.nom), [&](FrmPutFileT& d) {
            focus = d.TxtFileName()->hasFocus();
            nom = d.TxtFileName()->text();
            selection = d.TxtFileName()->selectedText();
            cliquer(d.CmdCancel());
        });
        EXPECT_TRUE(focus);
        EXPECT_EQ(nom, QString::fromUtf8(c.nom));
        EXPECT_EQ(selection, QString::fromUtf8(c.selection));
    }
}

// Typed letters replace only the selected stem, so "Typon (sans_nom).tpn" becomes "ampli.tpn".
TEST_F(EnregistrerFichier, TypingOverTheSelectionKeepsTheExtension) {
    montrerEnregistrer(QStringLiteral("Typon (sans_nom).tpn"), [&](FrmPutFileT& d) {
        QTest::keyClicks(d.TxtFileName(), QStringLiteral("ampli"));
        cliquer(d.cmdOK());
    });
    EXPECT_EQ(DialogueEnregistrer(ctx).NomEntre(), QStringLiteral("ampli.tpn"));
}

// Each case clears DossierTypon first, so the folder checked afterwards comes from this OK. An
// empty name raises no message and is still accepted.
TEST_F(EnregistrerFichier, OkTakesTheNameAsTypedAndTheFolder) {
    struct Cas {
        const char* nom;
    };
    // No extension is added, and an empty name is accepted too: the caller's write fails.
    const Cas cas[] = {{"carte.tpn"}, {"carte"}, {"notes.txt"}, {""}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ctx.doc.DossierTypon.clear();
        const int resultat =
            montrerEnregistrer(QStringLiteral("Typon (sans_nom).tpn"), [&](FrmPutFileT& d) {
                d.setDossier(dossierDonnees());
                d.TxtFileName()->setText(QString::fromUtf8(c.nom));
                cliquer(d.cmdOK());
            });
        FrmPutFileT& d = DialogueEnregistrer(ctx);
        EXPECT_EQ(resultat, QDialog::Accepted);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.NomEntre(), QString::fromUtf8(c.nom));
        EXPECT_EQ(ctx.doc.DossierTypon, (dossierDonnees() + "/").toStdString());
        // As in the open dialog, the type combo is empty once the dialog is hidden.
        EXPECT_EQ(d.CboFileType()->count(), 0);
    }
    EXPECT_TRUE(dialogues.messages().empty());
}

// Annuler and close() both reject and clear the entered name, and the document folder keeps
// "/ailleurs/".
TEST_F(EnregistrerFichier, AnnulerEmptiesTheNameAndKeepsTheFolder) {
    ctx.doc.DossierTypon = "/ailleurs/";
    const std::function<void(FrmPutFileT&)> fermetures[] = {
        [](FrmPutFileT& d) { cliquer(d.CmdCancel()); },
        [](FrmPutFileT& d) { d.close(); },
    };
    for (const auto& fermer : fermetures) {
        const int resultat = montrerEnregistrer(QStringLiteral("carte.tpn"), [&](FrmPutFileT& d) {
            d.setDossier(dossierDonnees());
            fermer(d);
        });
        EXPECT_EQ(resultat, QDialog::Rejected);
        EXPECT_EQ(DialogueEnregistrer(ctx).NomEntre(), QString());
        EXPECT_EQ(DialogueEnregistrer(ctx).CboFileType()->count(), 0);
        EXPECT_EQ(ctx.doc.DossierTypon, "/ailleurs/");
    }
}

// With no proposed name, type index 0 lists the .tpn files. Switching to index 1 refilters to the
// text files, and clicking one copies it into the name field, which OK returns.
TEST_F(EnregistrerFichier, FilesAreFilteredAndAClickCopiesTheName) {
    QStringList typons;
    QStringList textesSeuls;
    montrerEnregistrer(QString(), [&](FrmPutFileT& d) {
        d.setDossier(dossierDonnees());
        typons = textes(d.FilFiles());
        d.CboFileType()->setCurrentIndex(1);
        textesSeuls = textes(d.FilFiles());
        cliquer(d.FilFiles(), QStringLiteral("notes.txt"));
        cliquer(d.cmdOK());
    });
    EXPECT_EQ(typons, (QStringList{"a.tpn", "B.TPN"}));
    EXPECT_EQ(textesSeuls, QStringList{"notes.txt"});
    EXPECT_EQ(DialogueEnregistrer(ctx).NomEntre(), QStringLiteral("notes.txt"));
}

// Sound 16 is recorded only in the pass where SonActif is true; sons is cleared before each pass.
TEST_F(EnregistrerFichier, ShowingPlaysTheSoundOnlyWhenSoundsAreOn) {
    for (const bool sonActif : {false, true}) {
        ctx.reglages.SonActif = sonActif;
        sons.clear();
        montrerEnregistrer(QString(), [](FrmPutFileT& d) { cliquer(d.CmdCancel()); });
        EXPECT_EQ(sons, sonActif ? std::vector<int>{16} : std::vector<int>{});
    }
}

} // namespace
} // namespace velorne::test
