/*
 * Tests the open-file dialog through the shared files fixture. DialogueOuvrir(ctx) hands back one
 * dialog per context, and montrerOuvrir shows it with a file-type index and runs a callback while
 * it is up. Each callback ends the show itself with Annuler, OK, a double click, close() or
 * Escape. After the show, the tests read the returned name, the folder stored in
 * ctx.doc.DossierTypon, the messages held by the fixture's dialogues recorder and the sounds
 * collected in sons. Every way of ending a show leaves the type combo empty.
 */
#include "frame/ui/fichiers_fixture.h"

#include <QLabel>

namespace velorne::test {
namespace {

using OuvrirFichier = FixtureFichiers;

// A second call returns the same object and ctx.getFile points at it, so the dialog is built once
// per context. Its start folder is the fixture's program folder in cleaned form, and the folder
// label shows that same path.
TEST_F(OuvrirFichier, OneDialogOverTheFrameWithItsCaptionsStartingInTheProgramFolder) {
    FrmGetFileT& d = DialogueOuvrir(ctx);
    EXPECT_EQ(&DialogueOuvrir(ctx), &d);
    EXPECT_EQ(ctx.getFile, &d);
    EXPECT_EQ(d.parentWidget(), frame.get());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("  Ouvrir un Fichier"));
    EXPECT_EQ(d.cmdOK()->text(), QStringLiteral("Ouvrir"));
    EXPECT_EQ(d.CmdCancel()->text(), QStringLiteral("Annuler"));
    // Captions are gathered by their text rather than by object name, so the check holds whichever
    // label carries each one.
    QStringList etiquettes;
    for (const QLabel* l : d.findChildren<QLabel*>()) {
        etiquettes << l->text();
    }
    for (const char* t : {"Lecteur", "Répertoire", "Nom de Fichier", "Type de Fichier"}) {
        EXPECT_TRUE(etiquettes.contains(QString::fromUtf8(t))) << t;
    }
    const QString programme = QDir::cleanPath(dossier.path());
    EXPECT_EQ(d.dossier(), programme);
    EXPECT_EQ(d.LblDirName()->text(), programme);
    // Each named child must exist: the other tests reach these widgets through accessors of the
    // same names.
    for (const char* nom : {"DrvDrive", "DirDirectory", "LblDirName", "FilFiles", "TxtFileName",
                            "CboFileType", "cmdOK", "CmdCancel"}) {
        EXPECT_NE(d.findChild<QWidget*>(QString::fromUtf8(nom)), nullptr) << nom;
    }
}

// Each case shows the dialog with a type index. It then checks that the combo lists the four
// filters in a fixed order, that the index picks its entry and that the file list keeps only
// matching names.
TEST_F(OuvrirFichier, TypeListFiltersTheFiles) {
    struct Cas {
        int type;
        const char* texte;
        QStringList fichiers;
    };
    // Matching ignores case, so "B.TPN" passes *.tpn, and index 3 lists every file, including
    // "sansext", which has no extension.
    const Cas cas[] = {
        {0, "Fichiers Typon (*.tpn)", {"a.tpn", "B.TPN"}},
        {1, "Fichiers Texte (*.txt)", {"notes.txt"}},
        {2, "Fichiers programmes (*.exe)", {"prog.exe"}},
        {3,
         "Tous les fichiers (*.*)",
         {"a.tpn", "B.TPN", "image.dat", "notes.txt", "prog.exe", "sansext"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        QStringList types;
        QStringList fichiers;
        QString choisi;
        montrerOuvrir(c.type, [&](FrmGetFileT& d) {
            // The dialog is pointed at the data folder while already shown with its type, so the
            // listing read next is the filtered one.
            d.setDossier(dossierDonnees());
            for (int i = 0; i < d.CboFileType()->count(); ++i) {
                types << d.CboFileType()->itemText(i);
            }
            choisi = d.CboFileType()->currentText();
            fichiers = textes(d.FilFiles());
            // Annuler ends this show, so montrerOuvrir returns before the next case starts.
            cliquer(d.CmdCancel());
        });
        EXPECT_EQ(types, (QStringList{"Fichiers Typon (*.tpn)", "Fichiers Texte (*.txt)",
                                      "Fichiers programmes (*.exe)", "Tous les fichiers (*.*)"}));
        EXPECT_EQ(choisi, QString::fromUtf8(c.texte));
        EXPECT_EQ(fichiers, c.fichiers);
    }
    // Choosing another entry in the list changes the filter while the dialog is shown.
    QStringList apres;
    montrerOuvrir(0, [&](FrmGetFileT& d) {
        d.setDossier(dossierDonnees());
        d.CboFileType()->setCurrentIndex(1);
        apres = textes(d.FilFiles());
        cliquer(d.CmdCancel());
    });
    EXPECT_EQ(apres, QStringList{"notes.txt"});
    // The combo is empty once the dialog is hidden, so every show fills it again from its type
    // argument.
    EXPECT_EQ(DialogueOuvrir(ctx).CboFileType()->count(), 0);
}

// OK after a click accepts and hides the dialog and returns the clicked name. The folder goes into
// the document with a trailing slash, and no message box is raised.
TEST_F(OuvrirFichier, ClickingAFileAndOkReturnsItsNameAndFolder) {
    const int resultat = montrerOuvrir(0, [&](FrmGetFileT& d) {
        d.setDossier(dossierDonnees());
        // A single click copies the entry into the name field, and OK then takes that field.
        cliquer(d.FilFiles(), QStringLiteral("B.TPN"));
        EXPECT_EQ(d.TxtFileName()->text(), QStringLiteral("B.TPN"));
        cliquer(d.cmdOK());
    });
    FrmGetFileT& d = DialogueOuvrir(ctx);
    EXPECT_EQ(resultat, QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.NomRetourne(), QStringLiteral("B.TPN"));
    EXPECT_EQ(ctx.doc.DossierTypon, (dossierDonnees() + "/").toStdString());
    EXPECT_EQ(d.CboFileType()->count(), 0);
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(dialogues.toutConsomme());
}

// A double click alone closes the dialog with that name, just as OK would; at index 3 a name
// without an extension is listed and accepted.
TEST_F(OuvrirFichier, DoubleClickingAFileActsAsOk) {
    montrerOuvrir(3, [&](FrmGetFileT& d) {
        d.setDossier(dossierDonnees());
        cliquer(d.FilFiles(), QStringLiteral("sansext"), true);
    });
    EXPECT_FALSE(DialogueOuvrir(ctx).isVisible());
    EXPECT_EQ(DialogueOuvrir(ctx).NomRetourne(), QStringLiteral("sansext"));
}

// All three ways of dismissing the dialog reject it and clear the returned name. DossierTypon
// keeps "/ailleurs/" even though the dialog moved to the data folder.
TEST_F(OuvrirFichier, AnnulerOrClosingGivesAnEmptyNameAndKeepsTheFolder) {
    ctx.doc.DossierTypon = "/ailleurs/";
    const std::function<void(FrmGetFileT&)> fermetures[] = {
        [](FrmGetFileT& d) { cliquer(d.CmdCancel()); },
        [](FrmGetFileT& d) { d.close(); },
        [](FrmGetFileT& d) { QTest::keyClick(&d, Qt::Key_Escape); },
    };
    for (const auto& fermer : fermetures) {
        // A stale returned name and a typed "a.tpn" are set before each show, so an empty result
        // proves that rejection clears them.
        DialogueOuvrir(ctx).setNomRetourne(QStringLiteral("ancien.tpn"));
        const int resultat = montrerOuvrir(0, [&](FrmGetFileT& d) {
            d.setDossier(dossierDonnees());
            d.TxtFileName()->setText(QStringLiteral("a.tpn"));
            fermer(d);
        });
        EXPECT_EQ(resultat, QDialog::Rejected);
        EXPECT_FALSE(DialogueOuvrir(ctx).isVisible());
        EXPECT_EQ(DialogueOuvrir(ctx).NomRetourne(), QString());
        EXPECT_EQ(DialogueOuvrir(ctx).CboFileType()->count(), 0);
        EXPECT_EQ(ctx.doc.DossierTypon, "/ailleurs/");
    }
}

// OK with no name leaves the dialog visible and raises exactly one message titled "Velorne". The
// callback then cancels so the show can end.
TEST_F(OuvrirFichier, OkWithAnEmptyNameStaysOpenWithItsMessage) {
    bool ouvertApres = false;
    montrerOuvrir(0, [&](FrmGetFileT& d) {
        cliquer(d.cmdOK());
        ouvertApres = d.isVisible();
        cliquer(d.CmdCancel());
    });
    EXPECT_TRUE(ouvertApres);
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte,
              QStringLiteral("Vous devez d'abord sélectionner un fichier"));
    EXPECT_EQ(dialogues.messages()[0].titre, QStringLiteral("Velorne"));
    EXPECT_EQ(DialogueOuvrir(ctx).NomRetourne(), QString());
}

// Runs once with sounds off and once with them on. Each show empties a name left from before and
// puts the focus on the file list. Sound 16 is recorded only when SonActif is true.
TEST_F(OuvrirFichier, ShowingEmptiesTheNameFocusesTheFilesAndPlaysTheSoundWhenOn) {
    for (const bool sonActif : {false, true}) {
        SCOPED_TRACE(sonActif);
        ctx.reglages.SonActif = sonActif;
        sons.clear();
        DialogueOuvrir(ctx).TxtFileName()->setText(QStringLiteral("reste.tpn"));
        // Written before setDossier is called, then removed at the end of the pass, so both passes
        // start from the same folder contents.
        ecrire(QStringLiteral("nouveau.tpn"), "x");
        DialogueOuvrir(ctx).setDossier(dossierDonnees());
        QString nom;
        bool focus = false;
        QStringList fichiers;
        montrerOuvrir(0, [&](FrmGetFileT& d) {
            nom = d.TxtFileName()->text();
            focus = d.FilFiles()->hasFocus();
            fichiers = textes(d.FilFiles());
            cliquer(d.CmdCancel());
        });
        EXPECT_EQ(nom, QString());
        EXPECT_TRUE(focus);
        EXPECT_TRUE(fichiers.contains(QStringLiteral("nouveau.tpn")));
        EXPECT_EQ(sons, sonActif ? std::vector<int>{16} : std::vector<int>{});
        QFile::remove(chemin(QStringLiteral("nouveau.tpn")));
    }
}

// A double click on "sous" enters it: the label shows its full path and the list holds only c.tpn.
// The parent line, named after the data folder itself, leads back up, and OK then stores the
// folder reached.
TEST_F(OuvrirFichier, ChangingTheFolderUpdatesTheFilesAndTheFolderLabel) {
    QString etiquetteSous;
    QStringList fichiersSous;
    QStringList dossiers;
    QString etiquetteRetour;
    montrerOuvrir(0, [&](FrmGetFileT& d) {
        d.setDossier(dossierDonnees());
        dossiers = textes(d.DirDirectory());
        cliquer(d.DirDirectory(), QStringLiteral("sous"), true);
        etiquetteSous = d.LblDirName()->text();
        fichiersSous = textes(d.FilFiles());
        // The line of the parent folder leads back up.
        cliquer(d.DirDirectory(), QDir(dossierDonnees()).dirName(), true);
        etiquetteRetour = d.LblDirName()->text();
        cliquer(d.FilFiles(), QStringLiteral("a.tpn"));
        cliquer(d.cmdOK());
    });
    // "sous" comes last among the folder lines.
    EXPECT_EQ(dossiers.back(), QStringLiteral("sous")); // hidden folders are not listed
    EXPECT_FALSE(dossiers.contains(QStringLiteral(".cachee")));
    EXPECT_EQ(etiquetteSous, chemin(QStringLiteral("sous")));
    EXPECT_EQ(fichiersSous, QStringList{"c.tpn"});
    EXPECT_EQ(etiquetteRetour, dossierDonnees());
    EXPECT_EQ(ctx.doc.DossierTypon, (dossierDonnees() + "/").toStdString());
}

// Three places are set, the last one a path that does not exist. Setting a folder inside the data
// folder selects place 1, the one that holds it.
TEST_F(OuvrirFichier, AnUnreadableDriveIsRefusedAndTheDriveListGoesBack) {
    FrmGetFileT& d = DialogueOuvrir(ctx);
    const QString absent = chemin(QStringLiteral("absent"));
    d.setLieux({{QStringLiteral("/"), QStringLiteral("/")},
                {dossierDonnees(), dossierDonnees()},
                {absent, absent}});
    d.setDossier(chemin(QStringLiteral("sous")));
    EXPECT_EQ(d.DrvDrive()->currentIndex(), 1);

    QString dossierApres;
    int lecteurApres = -1;
    QString dossierRacine;
    montrerOuvrir(0, [&](FrmGetFileT& f) {
        // Key Down moves to place 2, the absent path. The tests expect an exclamation box "Erreur
        // Lecteur !", the combo back on 1 and the folder unchanged.
        QTest::keyClick(f.DrvDrive(), Qt::Key_Down);
        dossierApres = f.dossier();
        lecteurApres = f.DrvDrive()->currentIndex();
        // Key Home selects place 0, the root, and the folder label follows it.
        QTest::keyClick(f.DrvDrive(), Qt::Key_Home);
        dossierRacine = f.LblDirName()->text();
        cliquer(f.CmdCancel());
    });
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte, QStringLiteral("Erreur Lecteur !"));
    EXPECT_EQ(dialogues.messages()[0].titre, QStringLiteral("Erreur"));
    EXPECT_EQ(dialogues.messages()[0].icone, Icone::Exclamation);
    EXPECT_EQ(dossierApres, chemin(QStringLiteral("sous")));
    EXPECT_EQ(lecteurApres, 1);
    EXPECT_EQ(dossierRacine, QStringLiteral("/"));
}

// The default place list starts with the root and holds the cleaned home path. removeDuplicates
// returns the number of entries it removed, so zero means every path is distinct.
TEST_F(OuvrirFichier, TheDriveListHoldsTheRootAndTheHomeFolder) {
    const FrmGetFileT& d = DialogueOuvrir(ctx);
    QStringList chemins;
    for (int i = 0; i < d.DrvDrive()->count(); ++i) {
        chemins << d.DrvDrive()->itemData(i).toString();
    }
    ASSERT_FALSE(chemins.isEmpty());
    EXPECT_EQ(chemins[0], QStringLiteral("/"));
    EXPECT_TRUE(chemins.contains(QDir::cleanPath(QDir::homePath())));
    EXPECT_EQ(chemins.removeDuplicates(), 0);
}

} // namespace
} // namespace velorne::test
