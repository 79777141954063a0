/*
 * Tests the Infos Typon box: the text that TexteInfosTypon builds from the document, the drawing
 * window's size in twips and the file size, and how it is shown through the typon's and the
 * frame's mnuStat entries. The fixture sets a French default locale so that decimal commas appear,
 * and TearDown restores the earlier locale. Frame tests size the window to 11520 x 8640 twips,
 * write files of known byte counts, trigger the entry and compare the single recorded message. The
 * other tests call TexteInfosTypon and NomCourtTypon directly.
 */
#include "frame/fixture_frame.h"
#include "project/infos_typon.h"

#include <QFile>
#include <QLocale>
#include <string>

namespace velorne::test {
namespace {

// Writes exactly n bytes so the reported size is known; if the open fails, ASSERT_TRUE returns
// from this helper only.
void EcrireOctets(const std::filesystem::path& chemin, std::size_t n) {
    QFile f(QString::fromStdString(chemin.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(static_cast<qsizetype>(n), 'x'));
}

// Rebuilds the whole box text for an exact comparison; Hauteur and Largeur are followed by their
// value with no space, as the box writes them.
QString TexteAttendu(const QString& nom, const QString& taille, const QString& hauteur,
                     const QString& largeur, int pistes, int pastilles, int seri,
                     const QString& auteur) {
    return QStringLiteral("      Velorne\n\nNom du fichier : ") + nom +
           QStringLiteral("\n\nDate de création : 14/07/2024\n"
                          "Dernière modification : 14/07/2024\n"
                          "Taille du fichier : ") +
           taille +
           QStringLiteral("\n\nDimensions de la feuille de travail :\n"
                          "Hauteur :") +
           hauteur + QStringLiteral(" cm\nLargeur :") + largeur +
           QStringLiteral(" cm\n\nNombre de pistes = ") + QString::number(pistes) +
           QStringLiteral("\nNombre de pastilles = ") + QString::number(pastilles) +
           QStringLiteral("\nNombre de sérigraphies = ") + QString::number(seri) +
           QStringLiteral("\n\n\nConception : ") + auteur;
}

class InfosTyponTest : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        // The French locale is set per test, so TearDown can put back localeAvant.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override {
        QLocale::setDefault(localeAvant);
        FixtureFrame::TearDown();
    }

    // An open frame whose drawing window measures 8640 x 11520 twips.
    void ouvrirFeuilleA4() {
        ouvrir();
        installer();
        // The first argument is the width; 8640 twips is 6 inches, or 15.24 cm, and 11520 twips is
        // 8 inches, or 20.32 cm.
        typon().setTailleTwips(11520, 8640);
        ASSERT_EQ(typon().hauteurTwips(), 8640);
        ASSERT_EQ(typon().largeurTwips(), 11520);
    }
    void installer() { InstallerInfosTypon(ctx); }

    QAction* entreeFrame(const char* nom) {
        return frame->findChild<QAction*>(QString::fromUtf8(nom), Qt::FindDirectChildrenOnly);
    }

    // Captured when the fixture is constructed, before SetUp changes the default.
    QLocale localeAvant = QLocale();
};

TEST_F(InfosTyponTest, NewUnnamedTyponShowsWorkingFileSizeWindowSizeAndZeroCounts) {
    ouvrirFeuilleA4();
    // An unnamed typon is measured through the working file in the program folder.
    EcrireOctets(ctx.doc.DossierProgramme / NomTyponSansNom, 123);
    // The box reports the window, not the sheet variables.
    ctx.doc.HauteurFeuille = 1000;
    ctx.doc.LargeurFeuille = 2000;

    entree("mnuStat").trigger();

    ASSERT_EQ(dialogues.messages().size(), 1u);
    const MessageAffiche& m = dialogues.messages()[0];
    EXPECT_EQ(m.texte,
              TexteAttendu("Typon (sans_nom)", "123 octets", "15,24", "20,32", 0, 0, 0, "Paul"));
    EXPECT_EQ(m.titre, "Infos Typon");
    EXPECT_EQ(m.icone, Icone::Information);
    EXPECT_EQ(m.boutons, Boutons::OK);
}

TEST_F(InfosTyponTest, FrameEntryShowsTheSameBoxForANamedTypon) {
    ouvrirFeuilleA4();
    // For a named typon, the file measured is NomTypon inside DossierTypon, here with non-ASCII
    // characters in the name.
    ctx.doc.ModeFichier = 1;
    ctx.doc.DossierTypon = dossier.path().toStdString() + "/projets/";
    std::filesystem::create_directory(ctx.doc.DossierTypon);
    ctx.doc.NomTypon = "carte été.tpn";
    ctx.doc.Auteur = "Zoé";
    EcrireOctets(std::filesystem::path(ctx.doc.DossierTypon) / "carte été.tpn", 4567);
    // The working file must not be the one measured.
    EcrireOctets(ctx.doc.DossierProgramme / NomTyponSansNom, 9);
    // One track in Pistes2 and one line in each of Seri1 and Seri2: counts are summed over the
    // stores, giving 1 track and 2 for the Seri stores.
    ElementTypon e;
    e.Genre = "Pist";
    ctx.doc.Pistes2.ajouter(e);
    e.Genre = "Lig";
    ctx.doc.Seri1.ajouter(e);
    ctx.doc.Seri2.ajouter(e);

    // The frame's own direct child action, separate from the typon's entry, must show the same
    // box.
    QAction* stat = entreeFrame("mnuStat");
    ASSERT_NE(stat, nullptr);
    stat->trigger();

    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_EQ(dialogues.messages()[0].texte,
              TexteAttendu("carte été", "4567 octets", "15,24", "20,32", 1, 0, 2, "Zoé"));
    EXPECT_EQ(dialogues.messages()[0].titre, "Infos Typon");
}

// The named file was never written, so the size reads inconnue, yet the box still appears with the
// short name.
TEST_F(InfosTyponTest, FileThatCannotBeMeasuredStillShowsTheBox) {
    ouvrirFeuilleA4();
    ctx.doc.ModeFichier = 1;
    ctx.doc.DossierTypon = dossier.path().toStdString() + "/";
    ctx.doc.NomTypon = "efface.tpn";

    entree("mnuStat").trigger();

    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_TRUE(dialogues.messages()[0].texte.contains("\nTaille du fichier : inconnue\n"));
    EXPECT_TRUE(dialogues.messages()[0].texte.contains("Nom du fichier : efface\n"));
}

TEST(TexteInfosTypon, SheetSizeFollowsTheDecimalSeparatorOfTheLocale) {
    struct Cas {
        QLocale locale;
        const char* hauteur;
        const char* largeur;
    };
    const Cas cas[] = {
        {QLocale(QLocale::French, QLocale::France), "Hauteur :15,24 cm\n", "Largeur :20,32 cm\n"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "Hauteur :15.24 cm\n",
         "Largeur :20.32 cm\n"},
    };
    Document doc;
    // The same twips come out with comma decimals in French and dot decimals in US English.
    for (const Cas& c : cas) {
        const QString texte = TexteInfosTypon(doc, 8640, 11520, 0, c.locale);
        EXPECT_TRUE(texte.contains(QString::fromUtf8(c.hauteur))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QString::fromUtf8(c.largeur))) << texte.toStdString();
    }
    // 32767 twips is about 22.755 inches, shown as 57.80 cm; a single twip rounds to 0.00, since
    // two decimals are kept.
    const QString grand =
        TexteInfosTypon(doc, 32767, 1, 0, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(grand.contains("Hauteur :57.80 cm\nLargeur :0.00 cm\n")) << grand.toStdString();
}

TEST(TexteInfosTypon, FullStoresAreCountedWithoutOverflow) {
    Document doc;
    ElementTypon e;
    // Every store is filled to Magasin::Capacite.
    for (Magasin* m : doc.magasins()) {
        for (int i = 0; i < Magasin::Capacite; ++i) {
            m->ajouter(e);
        }
    }
    // One erased element is still counted.
    doc.Pastilles2[1].Etape = EtapeEffacee;

    const QString texte = TexteInfosTypon(doc, 8640, 11520, 10, QLocale::c());

    // Totals above 32767 show that the sums do not wrap at 16 bits, and the erased pad is still
    // counted.
    EXPECT_TRUE(texte.contains("Nombre de pistes = 65534\n"
                               "Nombre de pastilles = 65534\n"
                               "Nombre de sérigraphies = 65534\n"))
        << texte.toStdString();
}

// Only a .tpn ending, in any case, is removed; a bare tpn, an empty name and other extensions come
// back unchanged.
TEST(NomCourtTypon, RemovesOnlyTheTyponExtension) {
    const std::pair<const char*, const char*> cas[] = {
        {"Typon (sans_nom).tpn", "Typon (sans_nom)"},
        {"alim.TPN", "alim"},
        {"schema", "schema"},
        {"tpn", "tpn"},
        {"", ""},
        {"carte.txt", "carte.txt"},
    };
    for (const auto& [nom, court] : cas) {
        EXPECT_EQ(NomCourtTypon(nom), QString::fromUtf8(court)) << nom;
    }
}

} // namespace
} // namespace velorne::test
