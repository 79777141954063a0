/*
 * Checks PrinterSurface on two kinds of device. The first is a 144-dpi QImage, where user units
 * are device twips, ten per pixel, so each expected pixel is the twip value divided by ten. The
 * second is a QPdfWriter, whose written file shows how many pages were made. Image pixels are read
 * only after Terminer. The last two tests cover a device that cannot start and an image asked for
 * a new page.
 */
#include "render/printer_surface.h"
#include "render/support/fixture_rendu.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorne {
namespace {

using test::CadreCouleur;
using test::Pixel;

constexpr Couleur Rouge{255, 0, 0};

// 144 dots per inch: ten twips per pixel.
QImage feuille(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.setDotsPerMeterX(5669);
    image.setDotsPerMeterY(5669);
    image.fill(Qt::white);
    return image;
}

TEST(PrinterSurface, UserUnitsAreTwipsOfTheDevice) {
    QImage image = feuille(400, 300);
    PrinterSurface s(image);
    EXPECT_EQ(s.kind(), GenreSurface::Imprimante);
    EXPECT_TRUE(s.actif());
    // 400 pixels at 144 dpi are 400 / 144 inches; at 1440 twips per inch that is 4000 twips, and
    // 300 rows give 3000.
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 4000);
    EXPECT_FLOAT_EQ(s.ScaleHeight(), 3000);
    EXPECT_EQ(s.VersPixel(1440, 720), (std::pair{144, 72}));
    // Corners 1440,720 and 2880,1440 twips fall on pixels 144,72 and 288,144; the checks allow one
    // pixel either way.
    s.FilledBox(1440, 720, 2880, 1440, Rouge);
    s.Terminer();
    const test::Cadre c = CadreCouleur(image, Rouge);
    EXPECT_NEAR(c.gauche, 144, 1);
    EXPECT_NEAR(c.droite, 288, 1);
    EXPECT_NEAR(c.haut, 72, 1);
    EXPECT_NEAR(c.bas, 144, 1);
}

TEST(PrinterSurface, PadOfRadiusSeventyTwoTwipsAtTheConvertedCentre) {
    QImage image = feuille(400, 400);
    PrinterSurface s(image);
    s.setFillStyle(0);
    s.setFillColor(Noir);
    // The centre 1440,2880 twips is pixel 144,288, and 72 twips is a radius of 7.2 pixels. Offsets
    // of 6 lie inside and 9 lies outside; the diagonal 6,6 is about 8.5 pixels away, so it is
    // outside too.
    s.Circle(1440, 2880, 72, Noir);
    s.Terminer();
    EXPECT_EQ(Pixel(image, 144, 288), Noir);
    EXPECT_EQ(Pixel(image, 144 + 6, 288), Noir);
    EXPECT_EQ(Pixel(image, 144, 288 - 6), Noir);
    EXPECT_EQ(Pixel(image, 144 + 9, 288), Blanc);
    EXPECT_EQ(Pixel(image, 144 + 6, 288 + 6), Blanc);
}

TEST(PrinterSurface, ScaleOriginShiftsTheDrawing) {
    QImage image = feuille(400, 300);
    PrinterSurface s(image);
    // A left edge of -200 and a top of -100 put user 0,0 at 200 and 100 twips from the corner,
    // which is pixel 20,10.
    s.setScale(-200, -100, s.ScaleWidth(), s.ScaleHeight());
    s.PSet(0, 0, Rouge);
    s.Terminer();
    EXPECT_EQ(Pixel(image, 20, 10), Rouge);
}

TEST(PrinterSurface, PaperIsNeverReadBackNorFlooded) {
    QImage image = feuille(200, 200);
    PrinterSurface s(image);
    s.FilledBox(0, 0, 1000, 1000, Rouge);
    // Point reads nothing back from paper: it gives white even over the red box.
    EXPECT_EQ(s.Point(500, 500), Blanc);
    s.Box(1200, 1200, 1800, 1800, Noir);
    // 150,150 lies inside the outline, which runs from pixel 120 to 180, and must stay white after
    // the fill.
    s.FloodFill(150, 150, Noir, Rouge);
    s.Terminer();
    EXPECT_EQ(Pixel(image, 150, 150), Blanc);
}

TEST(PrinterSurface, FilledPolygonFillsTheTriangle) {
    QImage image = feuille(200, 200);
    PrinterSurface s(image);
    // In pixels the triangle is 10,10, 110,10 and 10,110, with its long side on x + y = 120, so
    // 30,30 is inside and 90,90 is beyond it.
    s.FilledPolygon({{100, 100}, {1100, 100}, {100, 1100}}, Rouge);
    s.Terminer();
    EXPECT_EQ(Pixel(image, 30, 30), Rouge);
    EXPECT_EQ(Pixel(image, 90, 90), Blanc);
}

TEST(PrinterSurface, TextGoesBelowRightOfThePositionAndMovesDownALine) {
    QImage image = feuille(600, 300);
    PrinterSurface s(image);
    s.setFontSize(8);
    // 1000 and 500 twips are pixels 100 and 50, the lower bounds checked on the ink.
    s.setCurrentX(1000);
    s.setCurrentY(500);
    const float hauteur = s.TextHeight("Velorne");
    EXPECT_GT(s.TextWidth("Velorne"), hauteur);
    s.Print("Velorne");
    EXPECT_FLOAT_EQ(s.CurrentY(), 500 + hauteur);
    s.Terminer();
    const test::Cadre c = CadreCouleur(image, Noir);
    ASSERT_FALSE(c.vide());
    EXPECT_GE(c.gauche, 100);
    EXPECT_GE(c.haut, 50);
    EXPECT_GT(c.largeur(), c.hauteur());
}

TEST(PrinterSurface, WritesAPdfOfTwoPages) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath("sortie.pdf");
    {
        QPdfWriter pdf(chemin);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        PrinterSurface s(pdf);
        ASSERT_TRUE(s.actif());
        // A4 is 8.27 inches wide, less the writer's margins.
        EXPECT_GT(s.ScaleWidth(), 10000);
        // 8.3 inches is 11952 twips, so the width must stay below the full sheet.
        EXPECT_LT(s.ScaleWidth(), 8.3 * 1440);
        s.setFillStyle(0);
        s.Circle(1440, 2880, 72, Noir);
        s.Print("Velorne");
        EXPECT_TRUE(s.NouvellePage());
        s.Line(0, 0, 1440, 1440, Noir);
        EXPECT_TRUE(s.Terminer());
    }
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray contenu = fichier.readAll();
    EXPECT_TRUE(contenu.startsWith("%PDF"));
    // /Count 2 in the written file shows that NouvellePage started a second page.
    EXPECT_TRUE(contenu.contains("/Count 2"));
}

TEST(PrinterSurface, ADeviceThatCannotStartDrawsNothingAndDoesNotCrash) {
    // The folder does not exist, so the surface stays inactive and every later call must return
    // without drawing.
    QPdfWriter pdf(QStringLiteral("/nonexistent-folder/sortie.pdf"));
    PrinterSurface s(pdf);
    EXPECT_FALSE(s.actif());
    s.Line(0, 0, 100, 100);
    s.Circle(10, 10, 5);
    s.Print("x");
    EXPECT_FALSE(s.NouvellePage());
    EXPECT_FALSE(s.Terminer());
}

TEST(PrinterSurface, NewPageNeedsAPagedDevice) {
    QImage image = feuille(10, 10);
    PrinterSurface s(image);
    // An image is not a paged device, so a new page is refused.
    EXPECT_FALSE(s.NouvellePage());
}

} // namespace
} // namespace velorne
