/*
 * Drives the sheet-size entries of the drawing window's menu through the command fixture and its
 * scripted dialogs. The custom size asks for the height, then the width, in centimetres, so tests
 * queue the two answers in that order before triggering the entry. Each result is checked on the
 * window's pixels, the document's pixel and twip sizes, and the surface scale. The tests also
 * cover refusals, the zoom-one requirement and the mirror kept across a resize.
 */
#include "commandes_fixture.h"
#include "editor/commandes_feuille.h"

#include <QLocale>
#include <cmath>

namespace velorne::test {
namespace {

// 1440 twips per inch over 2.54 cm, about 566.93 twips per centimetre.
constexpr double TwipsParCm = 1440.0 / 2.54;

class CommandesFeuille : public FixtureCommandes {
protected:
    // Pixels of a side typed in centimetres, at 15 twips per pixel.
    static int Pixels(double cm) { return static_cast<int>(std::lround(cm * TwipsParCm / 15)); }

    void tailleVoulue(const char* hauteur, const char* largeur) {
        dialogues.saisir(QString::fromUtf8(hauteur));
        dialogues.saisir(QString::fromUtf8(largeur));
        entree("mnuTaillePerso").trigger();
    }

    void attendreTaille(int largeur, int hauteur) {
        // At zoom one the window's pixels, the document's drawing size and the scale width all
        // agree. The typon size in twips is 15 times the pixels.
        EXPECT_EQ(typon().size(), QSize(largeur, hauteur));
        EXPECT_EQ(ctx.doc.LargeurDessin, largeur);
        EXPECT_EQ(ctx.doc.HauteurDessin, hauteur);
        EXPECT_EQ(ctx.doc.LargeurTypon, largeur * 15);
        EXPECT_EQ(ctx.doc.HauteurTypon, hauteur * 15);
        EXPECT_FLOAT_EQ(typon().surface().ScaleWidth(), static_cast<float>(largeur));
    }
};

TEST_F(CommandesFeuille, CustomSizeTakesACommaOrAPeriod) {
    ouvrirCommandes();
    ASSERT_EQ(typon().twipsParPixelX(), 15.0F);
    const std::int16_t feuilleL = ctx.doc.LargeurFeuille;
    for (const char* largeur : {"29,7", "29.7", " 29.70 "}) {
        SCOPED_TRACE(largeur);
        tailleVoulue("21", largeur);
        attendreTaille(Pixels(29.7), Pixels(21));
        // A custom size leaves the sheet setting alone.
        EXPECT_EQ(ctx.doc.LargeurFeuille, feuilleL);
    }
    // Three sizes of two inputs each.
    ASSERT_EQ(dialogues.saisies().size(), 6U);
    EXPECT_EQ(dialogues.saisies()[0].invite,
              "Inscrivez la hauteur (en cm) de la feuille qui contient le typon");
    EXPECT_EQ(dialogues.saisies()[0].titre, "Hauteur");
    EXPECT_EQ(dialogues.saisies()[1].invite,
              "Inscrivez la largeur (en cm) de la feuille qui contient le typon");
    EXPECT_EQ(dialogues.saisies()[1].titre, "Largeur");
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(CommandesFeuille, CustomSizeProposesTheCurrentSizeInTheUsersFormat) {
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    ouvrirCommandes();
    tailleVoulue("10", "20");
    tailleVoulue("10", "20");
    // Restored right after the inputs, before any assertion can end the test.
    QLocale::setDefault(avant);
    ASSERT_EQ(dialogues.saisies().size(), 4U);
    // The second run proposes the size set by the first, with the French decimal comma and two
    // decimals.
    EXPECT_EQ(dialogues.saisies()[2].defaut, "Hauteur actuelle : 10,00 cm");
    EXPECT_EQ(dialogues.saisies()[3].defaut, "Largeur actuelle : 20,00 cm");
}

TEST_F(CommandesFeuille, BadCustomSizesAreRefusedAfterARedraw) {
    ouvrirCommandes();
    tailleVoulue("10", "20");
    const QSize avant = typon().size();
    // Added after the first size, so only a redraw done by the refused command can show it.
    ajouter("Plin", 1, 100, 100, 120, 120);
    struct Cas {
        std::optional<QString> hauteur;
        std::optional<QString> largeur;
    };
    // 60 cm is about 34 016 twips, above the 32 767 a signed 16-bit value holds.
    const Cas refus[] = {
        {"abc", "20"},        {"10", "abc"},
        {"", "20"},           {std::nullopt, "20"},
        {"10", std::nullopt}, {"0", "20"},
        {"10", "-5"},         {"60", "20"}, // beyond the 16-bit twips of the window sizes
        {"10", "1e9"},        {"Hauteur actuelle : 10,00 cm", "Largeur actuelle : 20,00 cm"},
        {"10,5,2", "20"},
    };
    for (const Cas& c : refus) {
        SCOPED_TRACE(c.hauteur.value_or("(annulé)").toStdString() + " x " +
                     c.largeur.value_or("(annulé)").toStdString());
        const std::size_t vus = dialogues.messages().size();
        dialogues.saisir(c.hauteur);
        dialogues.saisir(c.largeur);
        entree("mnuTaillePerso").trigger();
        EXPECT_EQ(typon().size(), avant);
        ASSERT_EQ(dialogues.messages().size(), vus + 1);
        const MessageAffiche& m = dialogues.messages().back();
        EXPECT_EQ(m.texte, "Mauvaises coordonnées !");
        EXPECT_EQ(m.icone, Icone::Critique);
        EXPECT_EQ(m.boutons, Boutons::OK);
        EXPECT_EQ(m.titre, "Velorne");
        // The redraw came first: the new element shows.
        EXPECT_EQ(pixel(110, 115), couleur(CouleurFace1));
    }
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(CommandesFeuille, DefaultSizeReturnsToTheSheetSetting) {
    ouvrirCommandes();
    const QSize feuille = typon().size();
    tailleVoulue("5", "6");
    ASSERT_NE(typon().size(), feuille);
    // Zoom put back to one, which the sheet commands require.
    ctx.doc.Zoom = 1.0F;
    entree("mnuDefault").trigger();
    attendreTaille(feuille.width(), feuille.height());
    EXPECT_EQ(ctx.doc.LargeurTypon, ctx.doc.LargeurFeuille);
    EXPECT_EQ(ctx.doc.HauteurTypon, ctx.doc.HauteurFeuille);
}

TEST_F(CommandesFeuille, SheetSizesWaitForZoomOne) {
    ouvrirCommandes();
    // At 200% neither sheet command asks for anything; each only tells the user to return to 100%.
    entree("mnu200").trigger();
    const QSize avant = typon().size();
    for (const char* nom : {"mnuDefault", "mnuTaillePerso"}) {
        SCOPED_TRACE(nom);
        entree(nom).trigger();
        ASSERT_FALSE(dialogues.messages().empty());
        EXPECT_EQ(dialogues.messages().back().texte,
                  "Revenez au grossissement 100%\npour modifier la taille de la feuille de "
                  "travail.");
        EXPECT_EQ(dialogues.messages().back().boutons, Boutons::OK);
        EXPECT_EQ(typon().size(), avant);
    }
    EXPECT_TRUE(dialogues.saisies().empty());
}

TEST_F(CommandesFeuille, NewSheetSizeKeepsTheMirrorItsMenuShows) {
    ouvrirCommandes();
    ajouter("Plin", 1, 0, 0, 9, 9);
    entree("mnuMiroirV").trigger();
    tailleVoulue("10", "20");
    EXPECT_LT(typon().surface().ScaleHeight(), 0);
    // Under the vertical mirror, the element drawn near y = 0 shows near the bottom row.
    EXPECT_EQ(pixel(5, typon().height() - 1 - 5), couleur(CouleurFace1));
}

} // namespace
} // namespace velorne::test
