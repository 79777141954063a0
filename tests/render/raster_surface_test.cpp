/*
 * Checks what RasterSurface paints, pixel by pixel. It covers how user scales, mirrored or zoomed,
 * map units onto cells of device pixels, and what each drawing call and each size or scale setter
 * produces. Several tests compare two ways of drawing the same thing: LignesVerticales against
 * single lines, or discs outlined in a second colour that is then recoloured. The ImageReference
 * suite draws a fixed scene and a seeded random one and compares a hash of every pixel with stored
 * values, so a change to one pixel of any primitive fails it.
 */
#include "render/support/fixture_rendu.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace velorne {
namespace {

using test::Cadre;
using test::CadreCouleur;
using test::CompterCouleur;
using test::Pixel;

constexpr Couleur Rouge{255, 0, 0};
constexpr Couleur Bleu{0, 0, 255};
constexpr Couleur Vert{0, 200, 0};

// A box from 10,20 to 13,23 under one scale, with its expected inclusive pixel bounds. At zoom 3,
// units 10 to 13 cover pixels 30 to 41. Mirrored across 400 pixels, unit 10 is pixel 389 and unit
// 13 is pixel 386. Mirrored at zoom 2, unit 13 spans pixels 372 and 373 and unit 10 spans 378 and
// 379.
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
    // The corners come highest first; the box must still cover both end cells.
    s.FilledBox(13, 23, 10, 20, Rouge); // corners in any order
    const Cadre c = CadreCouleur(s.image(), Rouge);
    EXPECT_EQ(c.gauche, cas.attendu.gauche);
    EXPECT_EQ(c.haut, cas.attendu.haut);
    EXPECT_EQ(c.droite, cas.attendu.droite);
    EXPECT_EQ(c.bas, cas.attendu.bas);
    // A count equal to the area shows the box is solid, with no gaps.
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), c.largeur() * c.hauteur());
    EXPECT_EQ(s.Point(10, 20), Rouge);
    EXPECT_EQ(s.Point(13, 23), Rouge);
    // One unit past either corner stays white, so the end cells are neither missed nor overrun.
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
        // Rows 18 to 21 and columns 10 to 50 inclusive make 4 by 41 cells, each 2 by 2 pixels at
        // zoom 2.
        s.FilledBox(10, 18, 50, 21, Rouge);
        EXPECT_EQ(CadreCouleur(s.image(), Rouge).hauteur(), 4 * zoom);
        EXPECT_EQ(CadreCouleur(s.image(), Rouge).largeur(), 41 * zoom);
    }
}

TEST(RasterSurface, PointReadsBackExactlyWhatWasPainted) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    // A left edge of 200 and a width of -200 on 400 pixels mirror the x axis at 2 pixels per unit.
    s.setScale(200, 0, -200, 150); // mirrored, zoom 2
    s.PSet(30, 40, Cyan);
    s.PSet(31, 40, Magenta);
    EXPECT_EQ(s.Point(30, 40), Cyan);
    EXPECT_EQ(s.Point(31, 40), Magenta);
    EXPECT_EQ(s.Point(30.7F, 40.2F), Cyan); // any position inside the cell
    EXPECT_EQ(s.Point(29, 40), Blanc);
    EXPECT_EQ(CompterCouleur(s.image(), Cyan), 4); // one unit is 2 x 2 pixels
    s.setBackColor(Vert);
    // Outside the picture, and for a NaN coordinate, Point gives the back colour, which is green
    // once it is set.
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
            // At pixel scale a cell belongs to the disc when its squared distance from the centre
            // is at most 25, the radius squared.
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
    // 97,100 lies 3 from the centre, inside the outline of radius 5, and stays white with fill
    // style 1.
    EXPECT_EQ(s.Point(97, 100), Blanc);
    s.setFillStyle(0);
    s.setFillColor(Bleu);
    // The outline is white like the background, so the four neighbours at distance 1 read white
    // whether painted or not; only the blue centre shows the fill.
    s.Circle(200, 100, 1, Blanc); // the pad hole: white outline around a filled centre
    EXPECT_EQ(s.Point(200, 100), Bleu);
    for (const auto& [x, y] : {std::pair{199, 100}, {201, 100}, {200, 99}, {200, 101}}) {
        EXPECT_EQ(s.Point(x, y), Blanc);
    }
}

TEST(RasterSurface, RadiusZeroPaintsTheCentreAndNegativeRadiusNothing) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    // Radius 0 paints just the centre cell; a negative radius paints nothing.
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
    // The radius is the longer half axis. Aspect 2 gives a half width of 5 and a half height of
    // 10, aspect 0.5 the reverse. The bounding box is twice the half axis plus the centre cell.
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
    // A quarter and three quarters of a turn, in radians.
    const float quart = 565.486677F / 360;
    const float troisQuarts = 1696.460031F / 360;
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setFillStyle(0); // arcs are never filled
    // Fill style 0 is set, yet the arc leaves the centre white. From 0 to a quarter turn it runs
    // through the right end and the top, since angles turn towards the top of the picture.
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
    // Ten columns across and five rows down give one pixel per column, 11 pixels with both ends
    // included; CurrentX ends on the last point.
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 11);
    EXPECT_FLOAT_EQ(s.CurrentX(), 20);

    RasterSurface z(GenreSurface::FenetreDessin, 400, 300);
    z.setScale(0, 0, 200, 150);
    z.setForeColor(Bleu);
    // Without a colour argument the line takes ForeColor.
    z.Line(10, 30, 60, 30);
    // At zoom 2 a width 1 line is one pixel high, not the two pixels a unit covers; width 2 gives
    // two.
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
    // The edges run from 10 to 20 and from 10 to 30 inclusive: two rows of 11 pixels, and two
    // columns of 21 less the 2 corners already counted, 19 each.
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 2 * 11 + 2 * 19);
    EXPECT_EQ(s.Point(15, 20), Blanc);
}

TEST(RasterSurface, FloodFillStopsAtTheBorderColourOnly) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    // This green cell sits inside the box; only red stops the fill, so the fill must paint over
    // it.
    s.PSet(60, 60, Vert); // another colour inside is painted over
    s.Box(50, 50, 80, 80, Rouge);
    s.FloodFill(55, 55, Rouge, Bleu);
    // The box runs from 50 to 80 inclusive, leaving 51 to 79 inside, 29 by 29 pixels; its border
    // is 4 times 30 pixels.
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
    // 50,60 is on the red border; -1,10 and 10,300 are just outside the 400 by 300 picture.
    s.FloodFill(50, 60, Rouge, Bleu);
    s.FloodFill(-1, 10, Rouge, Bleu);
    s.FloodFill(10, 300, Rouge, Bleu);
    EXPECT_EQ(s.image(), avant);
}

TEST(RasterSurface, OpenRegionFloodsTheWholePictureWithoutRecursing) {
    RasterSurface s(GenreSurface::FenetreDessin, 800, 600);
    // A comb makes many spans per row.
    for (int x = 0; x < 800; x += 4) {
        // Red lines every 4 pixels from row 0 to 550 leave 200 separate gaps per row, joined only
        // through the open rows below.
        s.Line(static_cast<float>(x), 0, static_cast<float>(x), 550, Rouge);
    }
    // The fill starts in the open band and must reach every gap, turning every pixel that is not
    // red to blue.
    s.FloodFill(1, 580, Rouge, Bleu);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge) + CompterCouleur(s.image(), Bleu), 800 * 600);
}

TEST(RasterSurface, ClsPaintsTheBackgroundAndResetsThePosition) {
    RasterSurface s(GenreSurface::FenetreDessin, 40, 30);
    s.FilledBox(0, 0, 10, 10, Rouge);
    s.setCurrentX(12);
    s.setBackColor(Vert);
    // Cls paints every pixel in BackColor and puts the position back to 0.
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
    // The ink must lie inside the TextWidth by TextHeight box from 50,60, and CurrentY moves down
    // by one text height.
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
    // At zoom 2 a unit holds two pixels, so the same text measures half as many units.
    EXPECT_FLOAT_EQ(s.TextWidth("Velorne"), largeur / 2);
    EXPECT_FLOAT_EQ(s.TextHeight("Velorne"), hauteur / 2);
    s.setFontBold(true);
    // Bold text is wider than regular text at the same scale.
    EXPECT_GT(s.TextWidth("Velorne"), largeur / 2);
}

TEST(RasterSurface, PrintVerticalReadsUpwardsFromThePosition) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setForeColor(Noir);
    s.setCurrentX(100);
    s.setCurrentY(200);
    // The ink must rise from the position: its bottom at or above row 200, starting at column 100
    // and no more than 14 pixels wide.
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
    // Growing to 80 by 60 keeps the painted pixel and fills the new area with BackColor; the pixel
    // scale follows the new width.
    s.setTaille(80, 60);
    EXPECT_EQ(s.Point(5, 5), Rouge);
    EXPECT_EQ(s.Point(70, 50), Vert);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 80);
    s.setScale(0, 0, 40, 30);
    s.setTaille(100, 100);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 40); // a user scale stays
    // setScalePixels returns to one unit per pixel at the current size.
    s.setScalePixels();
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 100);
}

TEST(RasterSurface, ZeroOrNonFiniteScaleIsRefused) {
    RasterSurface s(GenreSurface::FenetreDessin, 40, 30);
    // A zero width and an infinite width are both ignored, so the pixel scale of width 40 stays.
    s.setScale(0, 0, 0, 30);
    s.setScale(0, 0, INFINITY, 30);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 40);
    s.FilledBox(-1e30F, -1e30F, 1e30F, 1e30F, Rouge); // huge values clip, no crash
    // All 40 by 30 pixels are red: the box is clipped to the picture.
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 40 * 30);
}

TEST(RasterSurface, VersPixelFollowsTheScale) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setScale(0, 0, 200, 150);
    // At zoom 2, unit 10 covers pixels 20 and 21 and VersPixel gives 21. Mirrored at zoom 1, unit
    // 10 is pixel 389, the cell the box cases expect.
    EXPECT_EQ(s.VersPixel(10, 20), (std::pair{21, 41}));
    s.setScale(400, 0, -400, 300);
    EXPECT_EQ(s.VersPixel(10, 20), (std::pair{389, 20}));
}

TEST(RasterSurface, FilledPolygonCoversTheCellsOnAndInsideItsEdges) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    // A right triangle with legs of 10 units. 15,15 lies on the slanted edge x + y = 30 and is
    // painted, while 16,15 is past it; rows 10 to 20 hold from 11 cells down to 1.
    s.FilledPolygon({{10, 10}, {20, 10}, {10, 20}}, Rouge);
    EXPECT_EQ(s.Point(10, 10), Rouge);
    EXPECT_EQ(s.Point(20, 10), Rouge);
    EXPECT_EQ(s.Point(15, 15), Rouge);
    EXPECT_EQ(s.Point(16, 15), Blanc);
    EXPECT_EQ(CompterCouleur(s.image(), Rouge), 66); // 11 + 10 + ... + 1
}

TEST(RasterSurface, ShapesWhollyOutsideThePictureDrawNothing) {
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    // These are boxes right of, left of and below the picture, a line right of it, a point above
    // and to the left, and a disc far away; none may paint a pixel.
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

// Every primitive on one picture, so that any change to a single pixel shows.
std::uint64_t Empreinte(const QImage& image) {
    // Reads width * 4 bytes per row, four bytes for each 32-bit pixel, and folds each byte into
    // the hash in order.
    std::uint64_t h = 14695981039346656037ULL; // FNV-1a
    for (int y = 0; y < image.height(); ++y) {
        const uchar* ligne = image.constScanLine(y);
        for (int i = 0; i < image.width() * 4; ++i) {
            h = (h ^ ligne[i]) * 1099511628211ULL;
        }
    }
    return h;
}

void DessinerScene(RasterSurface& s) {
    constexpr float Pi = std::numbers::pi_v<float>;
    for (const int largeur : {1, 2, 4, 5}) {
        s.setDrawWidth(largeur);
        // Pens 1, 2, 4 and 5 get groups centred at x 10, 45, 80 and 115.
        const float base = 10.0F + 35.0F * static_cast<float>(largeur == 5 ? 3 : largeur / 2);
        for (int i = 0; i < 24; ++i) { // every slope, both directions
            const float a = static_cast<float>(i) * Pi / 12;
            s.Line(base, 20, base + 14 * std::cos(a), 20 - 14 * std::sin(a), Rouge);
        }
        s.Line(base - 10, 40, base + 10, 40, Bleu);
        s.Line(base + 10, 43, base - 10, 43, Bleu);
        s.Line(base - 8, 58, base - 8, 45, Bleu);
        // Both ends are fractional.
        s.Line(base + 3.6F, 45.2F, base + 9.4F, 57.9F, Vert);
        s.Line(base, 60, base, 60, Vert); // a single point
        // An outline box with fractional corners.
        s.Box(base - 12, 62, base + 12.5F, 70.5F, Magenta);
        s.FilledBox(base - 12, 73, base - 2, 78, Cyan);
        s.PSet(base + 5, 76, Noir);
    }
    s.setDrawWidth(1);
    s.Line(-30, 5, 250, 140, Noir); // runs out of the picture on both sides
    s.Line(190, -20, 190, 500, Noir);
    s.Line(-40, 148, 400, 148, Noir);

    s.setFillColor(Vert);
    for (const int style : {0, 1}) {
        s.setFillStyle(style);
        const float y = 88.0F + 20.0F * static_cast<float>(style);
        float x = 4;
        // Radii run from 0 to 8, including a sub-cell 0.4. x moves on by 2r + 3, which is always
        // more than the two radii, so no two discs overlap.
        for (const float rayon : {0.0F, 0.4F, 1.0F, 2.0F, 3.0F, 5.5F, 8.0F}) {
            s.Circle(x, y, rayon, Bleu);
            x += 2 * rayon + 3;
        }
        // Two ellipses after the row, with aspects 0.5 and 2.2.
        s.Circle(x + 6, y, 8, Rouge, std::nullopt, std::nullopt, 0.5F);
        s.Circle(x + 22, y, 8, Rouge, std::nullopt, std::nullopt, 2.2F);
        s.Circle(198, y, 12, Magenta); // cut by the right edge
    }
    struct Arc {
        float debut, fin;
    };
    // Quarter arcs, one arc from 3π/2 to π/2 through 0, one with negative angles and one nearly a
    // full turn; each is drawn round, at aspect 0.5 and at aspect 2.2.
    const Arc arcs[] = {{0, Pi / 2},          {Pi / 2, Pi},         {Pi, 3 * Pi / 2},
                        {3 * Pi / 2, 2 * Pi}, {3 * Pi / 2, Pi / 2}, {-Pi / 4, -Pi},
                        {0.3F, 5.9F}};
    float x = 100;
    for (const Arc& arc : arcs) {
        s.Circle(x, 84, 6, Rouge, arc.debut, arc.fin);
        s.Circle(x, 97, 6, Bleu, arc.debut, arc.fin, 0.5F);
        s.Circle(x, 110, 5, Noir, arc.debut, arc.fin, 2.2F);
        x += 8.5F;
    }

    s.setDrawWidth(1);
    s.Box(140, 2, 160, 12, Noir);
    s.Circle(146, 7, 2, Noir);
    // FloodFill takes device pixels, so the start is converted with VersPixel; the black box and
    // circle bound the fill.
    s.FloodFill(s.VersPixel(155, 7).first, s.VersPixel(155, 7).second, Noir, Cyan);
    s.FilledPolygon({{162, 2}, {178, 4}, {170, 14.5F}, {164, 9}}, Bleu);
    s.setForeColor(Noir);
    s.setFontSize(9);
    s.setCurrentX(100);
    s.setCurrentY(120);
    s.Print("Velorne 42");
    s.setCurrentX(165);
    s.setCurrentY(146);
    s.PrintVertical("Typon", -10);
}

// Many shapes at random places, sizes and pens, partly out of the picture.
void DessinerHasard(RasterSurface& s) {
    std::uint32_t graine = 12345;
    // A linear congruential draw: the 24 bits from 8 up, divided by 2^24, are scaled into lo..hi.
    auto tirer = [&graine](float lo, float hi) {
        graine = graine * 1664525U + 1013904223U;
        return lo + (hi - lo) * static_cast<float>(graine >> 8) / 16777216.0F;
    };
    const Couleur couleurs[] = {Rouge, Bleu, Vert, Noir, Cyan, Magenta};
    for (int i = 0; i < 400; ++i) {
        const Couleur c = couleurs[i % 6];
        // tirer(0, 6) truncated gives pens from 1 to 6.
        s.setDrawWidth(1 + static_cast<int>(tirer(0, 6)));
        s.setFillStyle(i % 3 == 0 ? 0 : 1);
        // The fill colour is two places on from the outline colour among six distinct colours, so
        // the two always differ.
        s.setFillColor(couleurs[(i + 2) % 6]);
        const float x = tirer(-20, 220);
        const float y = tirer(-20, 170);
        // Five kinds by i % 5: any line, a horizontal or vertical line, an ellipse, an arc with
        // angles between -7 and 7, and a filled or outline box.
        switch (i % 5) {
        case 0:
            s.Line(x, y, x + tirer(-60, 60), y + tirer(-60, 60), c);
            break;
        case 1:
            s.Line(x, y, x + (i % 2 == 0 ? tirer(-50, 50) : 0),
                   y + (i % 2 == 0 ? 0 : tirer(-50, 50)), c);
            break;
        case 2:
            s.Circle(x, y, tirer(0, 25), c, std::nullopt, std::nullopt, tirer(0.3F, 3));
            break;
        case 3:
            s.Circle(x, y, tirer(0, 25), c, tirer(-7, 7), tirer(-7, 7), tirer(0.3F, 3));
            break;
        default:
            if (i % 2 == 0) {
                s.FilledBox(x, y, x + tirer(-20, 20), y + tirer(-20, 20), c);
            } else {
                s.Box(x, y, x + tirer(-20, 20), y + tirer(-20, 20), c);
            }
        }
    }
}

// Takes the image by value and repaints every pixel equal to de in vers.
QImage Recolorer(QImage image, Couleur de, Couleur vers) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Pixel(image, x, y) == de) {
                image.setPixel(x, y, VersQRgb(vers));
            }
        }
    }
    return image;
}

// A disc filled in its outline colour is the same disc as with any other outline, recoloured.
TEST(RasterSurface, DiscFilledInItsOutlineColourCoversOutlineAndInside) {
    for (const float zoom : {1.0F, 3.0F, 4.0F}) {
        for (const float aspect : {1.0F, 0.5F, 2.2F}) {
            auto disque = [&](Couleur trait) {
                RasterSurface s(GenreSurface::FenetreDessin, 120 * 4, 90 * 4);
                // 480 / zoom units across 480 pixels gives zoom pixels per unit.
                s.setScale(0, 0, 120 * 4 / zoom, 90 * 4 / zoom);
                s.setFillStyle(0);
                s.setFillColor(Rouge);
                for (const float rayon : {0.6F, 1.0F, 2.5F, 7.0F}) {
                    s.Circle(10 + 5 * rayon, 20.5F, rayon, trait, std::nullopt, std::nullopt,
                             aspect);
                }
                return s.image();
            };
            // Outlines drawn blue and then turned red must equal outlines drawn red over the red
            // fill: filling in the outline colour neither adds nor drops a pixel.
            const QImage attendue = Recolorer(disque(Bleu), Bleu, Rouge);
            EXPECT_EQ(disque(Rouge), attendue) << zoom << " " << aspect;
        }
    }
}

// What a surface remembers of its scale and size must follow their changes between calls.
// Scales of a 400 x 300 picture: whole and fractional zooms, mirrored, shifted.
struct CasColonnes {
    const char* nom;
    float gauche, haut, largeur, hauteur;
};

class ColonnesVerticales : public ::testing::TestWithParam<CasColonnes> {};

// The columns of a grid, painted row by row, give the picture the lines one by one give,
// crossings, colours, clipping and the position after them included.
TEST_P(ColonnesVerticales, PaintTheLinesOneByOneWouldPaint) {
    const CasColonnes& cas = GetParam();
    // The columns include ones outside the picture, one at a NaN x, two only 0.1 apart, and some
    // out of order. At zoom 1, 7.5 and 7.6 share a pixel column, and the later red must win, as it
    // does with lines drawn in order.
    const std::vector<Surface::Colonne> colonnes{
        {-3, Rouge},   {0, Bleu},    {7.5F, Vert}, {7.6F, Rouge}, {55, Bleu},
        {99.9F, Vert}, {NAN, Rouge}, {300, Bleu},  {150, Vert},
    };
    RasterSurface attendu(GenreSurface::FenetreDessin, 400, 300);
    RasterSurface obtenu(GenreSurface::FenetreDessin, 400, 300);
    for (RasterSurface* s : {&attendu, &obtenu}) {
        s->setScale(cas.gauche, cas.haut, cas.largeur, cas.hauteur);
        // The columns paint over the black row where they cross it.
        s->FilledBox(0, 10, 200, 12, Noir); // a row the columns cross
    }
    for (const Surface::Colonne& c : colonnes) {
        attendu.Line(c.x, -5, c.x, 120, c.couleur);
    }
    obtenu.LignesVerticales(colonnes, -5, 120);
    EXPECT_EQ(obtenu.image(), attendu.image());
    EXPECT_EQ(obtenu.CurrentX(), attendu.CurrentX());
    EXPECT_EQ(obtenu.CurrentY(), attendu.CurrentY());
    // The pixel-operation counts must match too, not only the pictures.
    EXPECT_EQ(obtenu.OperationsPixels(), attendu.OperationsPixels());
}

// zoom1_5 gives 1.5 pixels per unit, and decale shifts the origin by a fractional unit.
const CasColonnes EchellesColonnes[] = {
    {"zoom1", 0, 0, 400, 300},           {"zoom4", 0, 0, 100, 75},
    {"zoom1_5", 0, 0, 266.67F, 200},     {"miroir", 400, 0, -400, 300},
    {"miroirVertical", 0, 75, 100, -75}, {"decale", -20.5F, 3, 100, 75},
};

INSTANTIATE_TEST_SUITE_P(Echelles, ColonnesVerticales, ::testing::ValuesIn(EchellesColonnes),
                         [](const ::testing::TestParamInfo<CasColonnes>& info) {
                             return std::string(info.param.nom);
                         });

// A disc filled in its outline colour covers the outline and the inside of the same disc drawn
// in two colours, wherever its centre lies in its cell, at every size and scale, across the
// picture's edges too.
class DisquesPleins : public ::testing::TestWithParam<CasColonnes> {};

TEST_P(DisquesPleins, CoverWhatTheOutlineAndTheInsideCover) {
    const CasColonnes& cas = GetParam();
    auto disques = [&](Couleur trait) {
        RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
        s.setScale(cas.gauche, cas.haut, cas.largeur, cas.hauteur);
        s.setFillStyle(0);
        s.setFillColor(Rouge);
        int i = 0;
        for (const float rayon : {0.5F, 1.0F, 1.5F, 2.0F, 3.0F, 4.5F, 12.0F}) {
            for (const float place : {0.0F, 0.25F, 0.5F, 0.75F}) {
                // Centres spread by steps of 37 and 23 modulo 104 and 79, starting two units
                // outside. They are offset by 0 to 0.75 in x and half that in y, and every fifth
                // disc has aspect 2.2.
                const auto x = static_cast<float>(-2 + (i * 37) % 104) + place;
                const auto y = static_cast<float>(-2 + (i * 23) % 79) + place / 2;
                s.Circle(x, y, rayon, trait, std::nullopt, std::nullopt, i % 5 == 0 ? 2.2F : 1);
                ++i;
            }
        }
        return s.image();
    };
    const QImage attendue = Recolorer(disques(Bleu), Bleu, Rouge);
    const QImage obtenue = disques(Rouge);
    EXPECT_EQ(obtenue, attendue);
    // More than 1000 red pixels, so the pictures compared are not nearly empty.
    EXPECT_GT(CompterCouleur(obtenue, Rouge), 1000);
}

INSTANTIATE_TEST_SUITE_P(Echelles, DisquesPleins, ::testing::ValuesIn(EchellesColonnes),
                         [](const ::testing::TestParamInfo<CasColonnes>& info) {
                             return std::string(info.param.nom);
                         });

TEST(RasterSurface, ShapesFollowTheScaleAndSizeSetBetweenCalls) {
    auto dessiner = [](RasterSurface& s) {
        s.setFillStyle(0);
        s.setFillColor(Vert);
        s.Circle(40, 30, 9, Rouge);
        // An elliptic arc.
        s.Circle(70, 30, 8, Bleu, 0.5F, 4.0F, 0.5F);
        s.FilledPolygon({{90, 10}, {110, 14}, {95, 40}}, Bleu);
    };
    auto direct = [&](float gauche, float largeur) {
        RasterSurface s(GenreSurface::FenetreDessin, 300, 200);
        s.setScale(gauche, 0, largeur, 66.6F);
        dessiner(s);
        return s.image();
    };
    RasterSurface changee(GenreSurface::FenetreDessin, 200, 150);
    changee.setScale(0, 0, 100, 66.6F);
    dessiner(changee);
    // Growing from 200 by 150 to 300 by 200 keeps the 100-unit width, so the zoom goes from 2 to
    // 3.
    changee.setTaille(300, 200); // the user scale stays
    changee.Cls();
    dessiner(changee);
    // Drawing after the change must match a fresh 300 by 200 surface at the same scale, and must
    // match again after a switch to a mirrored scale.
    EXPECT_EQ(changee.image(), direct(0, 100));
    changee.setScale(150, 0, -100, 66.6F);
    changee.Cls();
    dessiner(changee);
    EXPECT_EQ(changee.image(), direct(150, -100));
}

// Expected hashes of the scene and of the random drawing under one scale. An echelle of 0 means
// 200 units, zoom pixels per unit; zoomTiers spans 175 units over 600 pixels.
struct CasImage {
    const char* nom;
    int zoom;
    bool miroir;
    float echelle; // user units across 200 * zoom pixels, when not 200
    std::uint64_t scene, hasard;
};

// Prints only the case name in test output.
void PrintTo(const CasImage& cas, std::ostream* os) {
    *os << cas.nom;
}

class ImageReference : public ::testing::TestWithParam<CasImage> {
protected:
    // cas is declared before s, so it is bound when s reads cas.zoom; swapping the two members
    // would size the picture from an unbound reference.
    const CasImage& cas = GetParam();
    RasterSurface s{GenreSurface::FenetreDessin, 200 * cas.zoom, 150 * cas.zoom};

    void SetUp() override {
        const float largeur = cas.echelle > 0 ? cas.echelle : 200.0F;
        // The height keeps the 200 by 150 ratio of the picture.
        const float hauteur = largeur * 0.75F;
        if (cas.miroir) {
            // Mirrored: the left edge is at largeur and the width is negative.
            s.setScale(largeur, 0, -largeur, hauteur);
        } else {
            s.setScale(0, 0, largeur, hauteur);
        }
    }
};

// Reference pictures of the first implementation: faster drawing must keep every pixel.
TEST_P(ImageReference, SceneKeepsEveryPixel) {
    DessinerScene(s);
    // The hash of the whole picture must equal the stored value for this scale.
    EXPECT_EQ(Empreinte(s.image()), cas.scene);
}

TEST_P(ImageReference, RandomShapesKeepEveryPixel) {
    DessinerHasard(s);
    EXPECT_EQ(Empreinte(s.image()), cas.hasard);
}

INSTANTIATE_TEST_SUITE_P(
    Echelles, ImageReference,
    ::testing::Values(
        CasImage{"zoom1", 1, false, 0, 13497879789312883829ULL, 14057279736896748485ULL},
        CasImage{"zoom2", 2, false, 0, 9287998165962279847ULL, 8905732215358317443ULL},
        CasImage{"zoom4", 4, false, 0, 7503158995059719250ULL, 1542254944217834521ULL},
        CasImage{"miroirZoom2", 2, true, 0, 13532910375981890143ULL, 5692266362420458971ULL},
        CasImage{"miroirZoom4", 4, true, 0, 4948622608926370946ULL, 17092185834396467157ULL},
        CasImage{"zoomTiers", 3, false, 175, 17772155333635209361ULL, 4231843704305693527ULL}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
} // namespace velorne
