#include "render/support/fixture_rendu.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>

namespace velorne {
namespace {

using test::Cadre;
using test::CadreCouleur;
using test::CompterCouleur;
using test::Pixel;

constexpr Couleur Rouge{255, 0, 0};
constexpr Couleur Bleu{0, 0, 255};
constexpr Couleur Vert{0, 200, 0};

struct CasEchelle {
    const char* nom;
    float gauche, haut, largeur, hauteur; // scale on a 400 x 300 picture
    Cadre attendu;                        // device pixels of the box (10,20)-(13,23)
};

class EchelleBox : public ::testing::TestWithParam<CasEchelle> {};

TEST_P(EchelleBox, FilledBoxCoversBothEndCellsExactly) {
    const CasEchelle& cas = GetParam();
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setScale(cas.gauche, cas.haut, cas.largeur, cas.hauteur);
    s.FilledBox(13, 23, 10, 20, Rouge); // corners in any order
    const Cadre c = CadreCouleur(s.image(), Rouge);
    EXPECT_EQ(c.gauche, cas.attendu.gauche);
    EXPECT_EQ(c.haut, cas.attendu.haut);
    EXPECT_EQ(c.droite, cas.attendu.droite);
    EXPECT_EQ(c.bas, cas.attendu.bas);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), c.largeur() * c.hauteur());
    EXPECT_EQ(s.Point(10, 20), Rouge);
    EXPECT_EQ(s.Point(13, 23), Rouge);
    EXPECT_EQ(s.Point(14, 23), Blanc);
    EXPECT_EQ(s.Point(13, 24), Blanc);
    EXPECT_EQ(s.Point(9, 20), Blanc);
}

INSTANTIATE_TEST_SUITE_P(
    Echelles, EchelleBox,
    ::testing::Values(CasEchelle{"pixels", 0, 0, 400, 300, {10, 20, 13, 23}},
                      CasEchelle{"zoom2", 0, 0, 200, 150, {20, 40, 27, 47}},
                      CasEchelle{"zoom3", 0, 0, 400.0F / 3, 100, {30, 60, 41, 71}},
                      CasEchelle{"miroirH", 400, 0, -400, 300, {386, 20, 389, 23}},
                      CasEchelle{"miroirV", 0, 300, 400, -300, {10, 276, 13, 279}},
                      CasEchelle{"miroirZoom2", 200, 0, -200, 150, {372, 40, 379, 47}},
                      CasEchelle{"origine", 5, 10, 400, 300, {5, 10, 8, 13}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RasterSurface, TrackBarOfWidthFourCoversFourRowsThenEightAtZoomTwo) {
    for (const int zoom : {1, 2}) {
        RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
        s.setScale(0, 0, 400.0F / zoom, 300.0F / zoom);
        s.FilledBox(10, 18, 50, 21, Rouge);
        EXPECT_EQ(CadreCouleur(s.image(), Rouge).hauteur(), 4 * zoom);
        EXPECT_EQ(CadreCouleur(s.image(), Rouge).largeur(), 41 * zoom);
    }
}

TEST(RasterSurface, PointReadsBackExactlyWhatWasPainted) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setScale(200, 0, -200, 150); // mirrored, zoom 2
    s.PSet(30, 40, Cyan);
    s.PSet(31, 40, Magenta);
    EXPECT_EQ(s.Point(30, 40), Cyan);
    EXPECT_EQ(s.Point(31, 40), Magenta);
    EXPECT_EQ(s.Point(30.7F, 40.2F), Cyan); // any position inside the cell
    EXPECT_EQ(s.Point(29, 40), Blanc);
    EXPECT_EQ(CompterCouleur(s.image(), Cyan), 4); // one unit is 2 x 2 pixels
    s.setBackColor(Vert);
    EXPECT_EQ(s.Point(-5, 40), Vert); // outside the picture
    EXPECT_EQ(s.Point(30, 1000), Vert);
    EXPECT_EQ(s.Point(NAN, 0), Vert);
}

TEST(RasterSurface, DiscCoversTheCellsWithinItsRadius) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setFillStyle(0);
    s.setFillColor(Rouge);
    s.Circle(100, 100, 5, Rouge);
    for (int y = 90; y <= 110; ++y) {
        for (int x = 90; x <= 110; ++x) {
            const int d2 = (x - 100) * (x - 100) + (y - 100) * (y - 100);
            EXPECT_EQ(Pixel(s.image(), x, y), d2 <= 25 ? Rouge : Blanc) << x << "," << y;
        }
    }
}

TEST(RasterSurface, OutlineCircleLeavesItsInsideAndFillUsesFillColor) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setFillStyle(1);
    s.Circle(100, 100, 5, Rouge);
    EXPECT_EQ(s.Point(95, 100), Rouge);
    EXPECT_EQ(s.Point(100, 105), Rouge);
    EXPECT_EQ(s.Point(100, 100), Blanc);
    EXPECT_EQ(s.Point(97, 100), Blanc);
    s.setFillStyle(0);
    s.setFillColor(Bleu);
    s.Circle(200, 100, 1, Blanc); // the pad hole: white outline around a filled centre
    EXPECT_EQ(s.Point(200, 100), Bleu);
    for (const auto& [x, y] : {std::pair{199, 100}, {201, 100}, {200, 99}, {200, 101}}) {
        EXPECT_EQ(s.Point(x, y), Blanc);
    }
}

TEST(RasterSurface, RadiusZeroPaintsTheCentreAndNegativeRadiusNothing) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.Circle(50, 60, 0, Rouge);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 1);
    EXPECT_EQ(s.Point(50, 60), Rouge);
    s.Circle(80, 60, -3, Bleu);
    EXPECT_EQ(CompterCouleur(s.image(), Bleu), 0);
}

TEST(RasterSurface, AspectChoosesWhichHalfAxisTheRadiusIs) {
    struct Cas {
        float aspect;
        int demiLargeur, demiHauteur;
    };
    for (const Cas cas : {Cas{2.0F, 5, 10}, Cas{0.5F, 10, 5}, Cas{1.0F, 10, 10}}) {
        RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
        s.setFillStyle(0);
        s.setFillColor(Rouge);
        s.Circle(100, 100, 10, Rouge, std::nullopt, std::nullopt, cas.aspect);
        const Cadre c = CadreCouleur(s.image(), Rouge);
        EXPECT_EQ(c.largeur(), 2 * cas.demiLargeur + 1) << cas.aspect;
        EXPECT_EQ(c.hauteur(), 2 * cas.demiHauteur + 1) << cas.aspect;
    }
}

TEST(RasterSurface, ArcsRunCounterClockwiseWithHalfPiPointingUp) {
    const float quart = 565.486677F / 360;
    const float troisQuarts = 1696.460031F / 360;
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setFillStyle(0); // arcs are never filled
    s.Circle(100, 100, 10, Rouge, 0.0F, quart);
    EXPECT_EQ(s.Point(110, 100), Rouge);
    EXPECT_EQ(s.Point(100, 90), Rouge); // up
    EXPECT_EQ(s.Point(90, 100), Blanc);
    EXPECT_EQ(s.Point(100, 110), Blanc);
    EXPECT_EQ(s.Point(100, 100), Blanc);
    // From 270 to 90 degrees wraps through 0: the right half.
    s.Circle(200, 100, 4, Bleu, troisQuarts, quart);
    EXPECT_EQ(s.Point(204, 100), Bleu);
    EXPECT_EQ(s.Point(200, 96), Bleu);
    EXPECT_EQ(s.Point(200, 104), Bleu);
    EXPECT_EQ(s.Point(196, 100), Blanc);
}

TEST(RasterSurface, LinesIncludeBothEndsAndStayOnePixelWideAtZoom) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.Line(10, 10, 20, 15, Rouge);
    EXPECT_EQ(s.Point(10, 10), Rouge);
    EXPECT_EQ(s.Point(20, 15), Rouge);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 11);
    EXPECT_FLOAT_EQ(s.CurrentX(), 20);

    RasterSurface z(GenreSurface::FenetreDessin, 400, 300);
    z.setScale(0, 0, 200, 150);
    z.setForeColor(Bleu);
    z.Line(10, 30, 60, 30);
    EXPECT_EQ(CadreCouleur(z.image(), Bleu).hauteur(), 1);
    EXPECT_EQ(z.Point(10, 30), Bleu);
    EXPECT_EQ(z.Point(60, 30), Bleu);
    z.setDrawWidth(2);
    z.Line(10, 50, 60, 50, Vert);
    EXPECT_EQ(CadreCouleur(z.image(), Vert).hauteur(), 2);
}

TEST(RasterSurface, OutlineBoxDrawsOnlyTheEdges) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.Box(10, 10, 20, 30, Rouge);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 2 * 11 + 2 * 19);
    EXPECT_EQ(s.Point(15, 20), Blanc);
}

TEST(RasterSurface, FloodFillStopsAtTheBorderColourOnly) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.PSet(60, 60, Vert); // another colour inside is painted over
    s.Box(50, 50, 80, 80, Rouge);
    s.FloodFill(55, 55, Rouge, Bleu);
    EXPECT_EQ(CompterCouleur(s.image(), Bleu), 29 * 29);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 4 * 30);
    EXPECT_EQ(s.Point(49, 60), Blanc);
    // Filling again with another colour ends and repaints the same area.
    s.FloodFill(70, 70, Rouge, Vert);
    EXPECT_EQ(CompterCouleur(s.image(), Vert), 29 * 29);
}

TEST(RasterSurface, FloodFillFromTheBorderOrOutsideDoesNothing) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.Box(50, 50, 80, 80, Rouge);
    const QImage avant = s.image();
    s.FloodFill(50, 60, Rouge, Bleu);
    s.FloodFill(-1, 10, Rouge, Bleu);
    s.FloodFill(10, 300, Rouge, Bleu);
    EXPECT_EQ(s.image(), avant);
}

TEST(RasterSurface, OpenRegionFloodsTheWholePictureWithoutRecursing) {
    RasterSurface s(GenreSurface::FenetreDessin, 800, 600);
    // A comb makes many spans per row.
    for (int x = 0; x < 800; x += 4) {
        s.Line(static_cast<float>(x), 0, static_cast<float>(x), 550, Rouge);
    }
    s.FloodFill(1, 580, Rouge, Bleu);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge) + CompterCouleur(s.image(), Bleu), 800 * 600);
}

TEST(RasterSurface, ClsPaintsTheBackgroundAndResetsThePosition) {
    RasterSurface s(GenreSurface::FenetreDessin, 40, 30);
    s.FilledBox(0, 0, 10, 10, Rouge);
    s.setCurrentX(12);
    s.setBackColor(Vert);
    s.Cls();
    EXPECT_EQ(CompterCouleur(s.image(), Vert), 40 * 30);
    EXPECT_FLOAT_EQ(s.CurrentX(), 0);
}

TEST(RasterSurface, PrintWritesBelowAndRightOfTheCurrentPosition) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setFontName("Arial");
    s.setFontSize(8);
    s.setForeColor(Noir);
    s.setCurrentX(50);
    s.setCurrentY(60);
    s.Print("Velorne");
    const Cadre c = CadreCouleur(s.image(), Noir);
    ASSERT_FALSE(c.vide());
    EXPECT_GE(c.gauche, 50);
    EXPECT_GE(c.haut, 60);
    EXPECT_LE(c.droite, 50 + s.TextWidth("Velorne"));
    EXPECT_LE(c.bas, 60 + s.TextHeight("Velorne"));
    EXPECT_GT(c.largeur(), 2 * c.hauteur());
    EXPECT_FLOAT_EQ(s.CurrentY(), 60 + s.TextHeight("Velorne"));
    // Only the two colours: no antialiasing.
    EXPECT_EQ(CompterCouleur(s.image(), Noir) + CompterCouleur(s.image(), Blanc), 400 * 300);
}

TEST(RasterSurface, TextMeasuresAreInUserUnits) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setFontSize(16);
    const float largeur = s.TextWidth("Velorne");
    const float hauteur = s.TextHeight("Velorne");
    EXPECT_GT(largeur, 30);
    s.setScale(0, 0, 200, 150);
    EXPECT_FLOAT_EQ(s.TextWidth("Velorne"), largeur / 2);
    EXPECT_FLOAT_EQ(s.TextHeight("Velorne"), hauteur / 2);
    s.setFontBold(true);
    EXPECT_GT(s.TextWidth("Velorne"), largeur / 2);
}

TEST(RasterSurface, PrintVerticalReadsUpwardsFromThePosition) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setForeColor(Noir);
    s.setCurrentX(100);
    s.setCurrentY(200);
    s.PrintVertical("Velorne", -11);
    const Cadre c = CadreCouleur(s.image(), Noir);
    ASSERT_FALSE(c.vide());
    EXPECT_GT(c.hauteur(), 2 * c.largeur());
    EXPECT_LE(c.bas, 200);
    EXPECT_GE(c.gauche, 100);
    EXPECT_LE(c.droite, 100 + 14);
    EXPECT_EQ(CompterCouleur(s.image(), Noir) + CompterCouleur(s.image(), Blanc), 400 * 300);
}

TEST(RasterSurface, RefreshCallsTheHook) {
    RasterSurface s(GenreSurface::FenetreDessin, 10, 10);
    s.Refresh(); // no hook: nothing
    int appels = 0;
    s.setRafraichir([&] { ++appels; });
    s.Refresh();
    EXPECT_EQ(appels, 1);
}

TEST(RasterSurface, ResizeKeepsThePictureAndAPixelScaleFollows) {
    RasterSurface s(GenreSurface::FenetreDessin, 40, 30);
    s.PSet(5, 5, Rouge);
    s.setBackColor(Vert);
    s.setTaille(80, 60);
    EXPECT_EQ(s.Point(5, 5), Rouge);
    EXPECT_EQ(s.Point(70, 50), Vert);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 80);
    s.setScale(0, 0, 40, 30);
    s.setTaille(100, 100);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 40); // a user scale stays
    s.setScalePixels();
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 100);
}

TEST(RasterSurface, ZeroOrNonFiniteScaleIsRefused) {
    RasterSurface s(GenreSurface::FenetreDessin, 40, 30);
    s.setScale(0, 0, 0, 30);
    s.setScale(0, 0, INFINITY, 30);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 40);
    s.FilledBox(-1e30F, -1e30F, 1e30F, 1e30F, Rouge); // huge values clip, no crash
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 40 * 30);
}

TEST(RasterSurface, VersPixelFollowsTheScale) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setScale(0, 0, 200, 150);
    EXPECT_EQ(s.VersPixel(10, 20), (std::pair{21, 41}));
    s.setScale(400, 0, -400, 300);
    EXPECT_EQ(s.VersPixel(10, 20), (std::pair{389, 20}));
}

TEST(RasterSurface, FilledPolygonCoversTheCellsOnAndInsideItsEdges) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.FilledPolygon({{10, 10}, {20, 10}, {10, 20}}, Rouge);
    EXPECT_EQ(s.Point(10, 10), Rouge);
    EXPECT_EQ(s.Point(20, 10), Rouge);
    EXPECT_EQ(s.Point(15, 15), Rouge);
    EXPECT_EQ(s.Point(16, 15), Blanc);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 66); // 11 + 10 + ... + 1
}

TEST(RasterSurface, ShapesWhollyOutsideThePictureDrawNothing) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.FilledBox(1000, 10, 1010, 20, Rouge);
    s.FilledBox(-50, 10, -20, 20, Rouge);
    s.FilledBox(10, 500, 20, 520, Rouge);
    s.Line(900, 5, 950, 5, Rouge);
    s.PSet(-10, -10, Rouge);
    s.setFillStyle(0);
    s.setFillColor(Rouge);
    s.Circle(2000, 2000, 5, Rouge);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 0);
}

} // namespace
} // namespace velorne
