// The Fichier menu's recent files and the folder the file dialogs start in.
#include "project/fichiers_recents.h"
#include "projet_fixture.h"
#include "settings/core/fichier_reglages.h"

#include <QDir>
#include <QMenu>

namespace velorne::test {
namespace {

class FichiersRecents : public FixtureProjet {
protected:
    // The entries are named mnuRecent0 to mnuRecent3, and i picks one of them.
    QAction& recent(int i) { return entree(QStringLiteral("mnuRecent%1").arg(i).toLatin1()); }
    // lexically_normal drops . and .. parts, so the result can be compared with the absolute paths
    // kept in the settings.
    std::string absolu(const QString& nom) const { return chemin(nom).lexically_normal().string(); }
    // Only visible entries are collected, in menu order, so unused slots stay out of the
    // comparison.
    QStringList visibles() {
        QStringList t;
        for (int i = 0; i < 4; ++i) {
            if (recent(i).isVisible()) {
                t << recent(i).text();
            }
        }
        return t;
    }
    void fermer() { entree("mnuClose").trigger(); }
};

TEST_F(FichiersRecents, OpenAndSaveGoFirstKeptInTheSettingsAtMostFour) {
    EXPECT_TRUE(visibles().isEmpty());
    // Five files go through a four-slot list: a.tpn, opened first, falls off the end.
    for (const char* nom : {"a.tpn", "b.tpn", "c.tpn", "d.tpn", "e.tpn"}) {
        ouvrirFichier(QString::fromLatin1(nom), TyponDeuxPastilles);
        ASSERT_EQ(ctx.doc.ModeFichier, 1) << nom;
        fermer();
    }
    // Each label is an accelerator from &1 to &4 followed by the bare name, while the tooltip
    // holds the full path.
    EXPECT_EQ(visibles(), (QStringList{"&1 e.tpn", "&2 d.tpn", "&3 c.tpn", "&4 b.tpn"}));
    EXPECT_EQ(recent(0).toolTip(), QString::fromStdString(absolu("e.tpn")));
    // Tooltips must be switched on for the File menu, otherwise the full paths are never shown.
    EXPECT_TRUE(
        ctx.typon->widget()->findChild<QMenu*>(QStringLiteral("mnuFile"))->toolTipsVisible());

    // Opened again, a file moves to the top rather than appearing twice.
    ouvrirFichier(QStringLiteral("c.tpn"), TyponDeuxPastilles);
    EXPECT_EQ(visibles(), (QStringList{"&1 c.tpn", "&2 e.tpn", "&3 d.tpn", "&4 b.tpn"}));
    // While a typon is open the entries are off, as Open is.
    EXPECT_FALSE(recent(0).isEnabled());
    fermer();
    EXPECT_TRUE(recent(0).isEnabled());

    // Saved under a name, the new file goes first too.
    dessiner();
    enregistrerNouveau(QStringLiteral("neuf.tpn"));
    ASSERT_EQ(ctx.doc.ModeFichier, 1);
    EXPECT_EQ(recent(0).text(), QStringLiteral("&1 neuf.tpn"));

    // The list and the last folder are read back from the settings file in the program folder, not
    // from memory.
    const Reglages relus = LireReglages(ctx.doc.DossierProgramme);
    EXPECT_EQ(relus.FichiersRecents,
              (std::array{absolu("neuf.tpn"), absolu("c.tpn"), absolu("e.tpn"), absolu("d.tpn")}));
    // DernierDossier is the folder of the files opened, normalized the same way.
    EXPECT_EQ(relus.DernierDossier, chemin("a.tpn").parent_path().lexically_normal().string());
}

TEST_F(FichiersRecents, ClickOpensTheFileAndAMissingOneIsRemovedWithAMessage) {
    ouvrirFichier(QStringLiteral("a.tpn"), TyponDeuxPastilles);
    fermer();
    ouvrirFichier(QStringLiteral("b.tpn"), TyponDeuxPastilles);
    fermer();
    ASSERT_EQ(visibles(), (QStringList{"&1 b.tpn", "&2 a.tpn"}));

    laisserAvis();
    // recent(1) is the second entry, a.tpn; clicking it opens that file, and closing moves it to
    // the top.
    recent(1).trigger();
    EXPECT_EQ(ctx.doc.ModeFichier, 1);
    EXPECT_EQ(ctx.doc.NomTypon, "a.tpn");
    EXPECT_EQ(elements(), 2);
    fermer();
    ASSERT_EQ(visibles(), (QStringList{"&1 a.tpn", "&2 b.tpn"}));

    // b.tpn, now second in the list, is removed from disk before its entry is clicked.
    std::filesystem::remove(chemin("b.tpn"));
    dialogues.repondre(Reponse::OK);
    recent(1).trigger();
    // Nothing is opened; a message explains why, and the entry leaves both the menu and the
    // settings, where its slot becomes empty.
    EXPECT_EQ(ctx.doc.ModeFichier, 0);
    EXPECT_EQ(
        dernierMessage().texte,
        QStringLiteral("Le fichier « %1 » est introuvable : il est retiré des fichiers récents.")
            .arg(QString::fromStdString(absolu("b.tpn"))));
    EXPECT_EQ(visibles(), (QStringList{"&1 a.tpn"}));
    EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).FichiersRecents[1], "");
}

TEST_F(FichiersRecents, OpenDialogStartsInTheLastFolderUsed) {
    ouvrirFichier(QStringLiteral("a.tpn"), TyponDeuxPastilles);
    fermer();
    QString depart;
    // The dialog is rejected right after its starting-folder label is read.
    dialogues.agir([&depart](QDialog& d) {
        depart = d.findChild<QLabel*>(QStringLiteral("LblDirName"))->text();
        return static_cast<int>(QDialog::Rejected);
    });
    entree("mnuOpen").trigger();
    // The label shows the documents folder with its path cleaned and in native separators.
    EXPECT_EQ(depart, QDir::toNativeSeparators(QDir::cleanPath(documents.path())));
}

} // namespace
} // namespace velorne::test
