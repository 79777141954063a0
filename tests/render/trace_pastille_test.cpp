/*
 * Tests for the pad renderer TracerPastille, which draws whatever element the record buffer holds
 * according to its Genre code. The fixture puts both the document and the buffer on face 1, with
 * distinct near and far copper colours. Each tracer call loads the genre, size, coordinates and
 * text into ctx.tampon and then draws, either on the fixture's white 400 x 300 surface or on a
 * surface the test supplies. The tests read pixels back to check round, square and oblong pads
 * with holes, filled rectangles and triangles, text size, weight and orientation, refreshes in
 * slow display, and the black rendering on a 144 dpi printer sheet.
 */
#include "render/printer_surface.h"
#include "render/support/fixture_rendu.h"
#include "render/trace_pastille.h"

#include <cmath>
#include "render/outils.h"

#include <gtest/gtest.h>
#include <vector>

namespace velorne {
namespace {

// Face-1 copper. Every pad check in this file expects this colour.
constexpr Couleur Cuivre{200, 40, 10};
// Far-face colour. It differs from Cuivre, so a pad drawn in the wrong face colour fails the pixel
// checks.
constexpr Couleur Loin{20, 90, 160};

class TracePastille : public ::testing::Test, public test::FixtureRendu {
protected:
    // Face is set on both the document and the buffer. The track tests show that a document on
    // face 2 draws in the far colour, so both must agree for Cuivre to appear.
    void SetUp() override {
        couleurs[CouleurFace1] = Cuivre;
        couleurs[CouleurFace1Loin] = Loin;
        doc.Face = 1;
        ctx.tampon.Face = 1;
    }

    // Through the record buffer, as the redraw does.
    void tracer(Surface& s, const std::string& genre, float T, float x1, float y1, float x2 = 0,
                float y2 = 0, const std::string& texte = "") {
        // Only these fields are overwritten. Anything else a test puts in the buffer, such as
        // imposed colours, stays there for later calls.
        ctx.tampon.Genre = genre;
        ctx.tampon.TailleElem = T;
        ctx.tampon.X1 = x1;
        ctx.tampon.Y1 = y1;
        ctx.tampon.X2 = x2;
        ctx.tampon.Y2 = y2;
        ctx.tampon.Texte = texte;
        TracerPastille(ctx, s);
    }
    void tracer(const std::string& genre, float T, float x1, float y1, float x2 = 0, float y2 = 0,
                const std::string& texte = "") {
        // Same load-and-draw path, on the fixture's own surface.
        tracer(surface, genre, T, x1, y1, x2, y2, texte);
    }
};

// The hole counted here is the centre cell and its four neighbours: 5 cells in all.
bool dansTrou(int dx, int dy) {
    return dx * dx + dy * dy <= 1;
}

TEST_F(TracePastille, RoundPadIsADiscOfItsRadiusWithAWhiteHole) {
    // A round pad of size 5 centred on (100, 100). The scan below covers 2 cells beyond its radius
    // on every side.
    tracer("Cerc", 5, 100, 100);
    for (int y = 93; y <= 107; ++y) {
        for (int x = 93; x <= 107; ++x) {
            const int dx = x - 100;
            const int dy = y - 100;
            // A cell is expected white in the hole, copper out to distance 5, and white beyond
            // that.
            const Couleur attendue = dansTrou(dx, dy)          ? Blanc
                                     : dx * dx + dy * dy <= 25 ? Cuivre
                                                               : Blanc;
            EXPECT_EQ(pixel(x, y), attendue) << x << "," << y;
        }
    }
    // The cells with dx² + dy² ≤ 25 number 81, and the 5 hole cells leave 76 copper cells.
    EXPECT_EQ(compter(Cuivre), 81 - 5);
}


// A marker colour left on the surface decides nothing: holes are white unless the caller
// imposed the colours, as the selection marks do.
TEST_F(TracePastille, HolesAreWhiteWhateverLiesUnderThem) {
    // Each pad genre at size 5. At (103, 100) the cell lies inside every shape but outside the
    // hole, so it must be copper.
    for (const char* genre : {"Cerc", "Car", "Cih", "Civ"}) {
        SCOPED_TRACE(genre);
        surface.Cls();
        // The cyan cell sits exactly where the hole will be. It must be painted white, not kept.
        surface.PSet(100, 100, Cyan);
        tracer(genre, 5, 100, 100);
        EXPECT_EQ(point(103, 100), Cuivre);
        EXPECT_EQ(point(100, 100), Blanc);
    }
}

TEST_F(TracePastille, ImposedColoursGiveTheMarkedLookWhateverTheTool) {
    // Both the pad tool and the pad-selection tool are tried. With imposed colours the tool makes
    // no difference to the result.
    for (const std::int16_t outil : {Outils::PastRonde, Outils::SelectPastilles}) {
        for (const char* genre : {"Cerc", "Car", "Cih", "Civ"}) {
            SCOPED_TRACE(genre);
            surface.Cls();
            etat.Outil = outil;
            ctx.tampon.CouleurTrait = Jaune;
            ctx.tampon.CouleurTrou = Cyan;
            // With CouleursImposees set, the buffer's stroke and hole colours are used instead of
            // the face colour and white.
            ctx.tampon.CouleursImposees = true;
            tracer(genre, 5, 100, 100);
            EXPECT_EQ(point(103, 100), Jaune);
            EXPECT_EQ(point(100, 100), Cyan);
            EXPECT_EQ(point(101, 100), Blanc); // hole outline
        }
    }
}

// A square pad of size 4 at (50, 60). It spans 4 cells each side of the centre, 9 in all, and the
// centre stays white as the hole.
TEST_F(TracePastille, SquarePadCoversTwiceItsHalfSide) {
    tracer("Car", 4, 50, 60);
    const test::Cadre c = cadre(Cuivre);
    EXPECT_EQ(c.gauche, 46);
    EXPECT_EQ(c.droite, 54);
    EXPECT_EQ(c.haut, 56);
    EXPECT_EQ(c.bas, 64);
    EXPECT_EQ(point(50, 60), Blanc);
}

TEST_F(TracePastille, OblongPadsHaveRoundedEndsOfTheirAspect) {
    struct Cas {
        const char* genre;
        int demiLargeur, demiHauteur; // in cells, around the centre
    };
    const float T = 10;
    // Cih ends reach T / 2.2 = 4.5 units further, Civ ends T / 2 = 5.
    for (const Cas cas : {Cas{"Cih", 10 + 4, 10}, Cas{"Civ", 10, 10 + 5}}) {
        // For Cih, the 10 + 4 comes from T / 2.2 ≈ 4.55, which the expected box truncates to 4
        // extra columns.
        SCOPED_TRACE(cas.genre);
        surface.Cls();
        tracer(cas.genre, T, 100, 100);
        const test::Cadre c = cadre(Cuivre);
        EXPECT_EQ(c.gauche, 100 - cas.demiLargeur);
        EXPECT_EQ(c.droite, 100 + cas.demiLargeur);
        EXPECT_EQ(c.haut, 100 - cas.demiHauteur);
        EXPECT_EQ(c.bas, 100 + cas.demiHauteur);
        EXPECT_EQ(point(100, 100), Blanc);
        // The ends are rounded: the outer corners stay empty.
        EXPECT_EQ(point(100 - cas.demiLargeur, 100 - cas.demiHauteur), Blanc);
    }
}

TEST_F(TracePastille, FilledRectangleHasNoHole) {
    // The corners are given as (30, 25) and (10, 20), right-bottom first. The box is still 10..30
    // by 20..25, so order does not matter.
    tracer("Plin", 0, 30, 25, 10, 20);
    const test::Cadre c = cadre(Cuivre);
    EXPECT_EQ(c.gauche, 10);
    EXPECT_EQ(c.droite, 30);
    EXPECT_EQ(c.haut, 20);
    EXPECT_EQ(c.bas, 25);
    // 21 columns by 6 rows, all copper, because a plain rectangle has no hole.
    EXPECT_EQ(compter(Cuivre), 21 * 6);
}

// dx and dy are the signs of the legs, so the four sign pairs are the four quadrants. zoom sets
// the units per pixel, and miroir reverses the x axis.
struct CasTriangle {
    const char* nom;
    float dx, dy; // direction of the legs from the right angle
    float zoom;
    bool miroir;
};

class TriangleRempli : public TracePastille, public ::testing::WithParamInterface<CasTriangle> {};

TEST_P(TriangleRempli, IsFilledUpToItsSidesAndNoFurther) {
    const CasTriangle& cas = GetParam();
    doc.Zoom = cas.zoom;
    // The logical size shrinks with the zoom, so the 400 x 300 image always covers the whole
    // scaled surface.
    const float largeur = 400 / cas.zoom;
    const float hauteur = 300 / cas.zoom;
    // When mirrored, the left edge is at largeur and the width is negative, so x grows leftwards.
    surface.setScale(cas.miroir ? largeur : 0, 0, cas.miroir ? -largeur : largeur, hauteur);
    const float x1 = largeur / 2;
    const float y1 = hauteur / 2;
    // The legs are about 30 and 20 pixels whatever the zoom. At zoom 4, cx = round(7.5) = 8 units
    // and cy = 5.
    const float cx = std::round(30 / cas.zoom);
    const float cy = std::round(20 / cas.zoom);
    tracer("Tri", 0, x1, y1, x1 + cas.dx * cx, y1 + cas.dy * cy);
    int dedans = 0;
    // Every cell is coloured exactly when it lies within the triangle, give or take the
    // cells the hypotenuse crosses.
    for (float v = -cy - 3; v <= cy + 3; ++v) {
        for (float u = -cx - 3; u <= cx + 3; ++u) {
            // a and b are the cell's position along each leg, scaled to 0..1, so the triangle is a
            // ≥ 0, b ≥ 0, a + b ≤ 1.
            const float a = u * cas.dx / cx;
            const float b = v * cas.dy / cy;
            const Couleur c = point(x1 + u, y1 + v);
            // A band of 2 / cx around the hypotenuse is left unchecked. At zoom 1, cx = 30 gives a
            // band of ±0.067.
            if (a >= 0 && b >= 0 && a + b <= 1 - 2 / cx) {
                EXPECT_EQ(c, Cuivre) << u << "," << v;
                ++dedans;
            } else if (a < 0 || b < 0 || a + b > 1 + 2 / cx) {
                EXPECT_EQ(c, Blanc) << u << "," << v;
            }
        }
    }
    EXPECT_GT(dedans, 0);
    // Nothing leaked beyond the triangle's box.
    const test::Cadre c = cadre(Cuivre);
    // The copper box is measured in device pixels, hence the zoom factor. At zoom 2, cx = 15
    // allows at most 32 pixels.
    EXPECT_LE(c.largeur(), (cx + 1) * cas.zoom);
    EXPECT_LE(c.hauteur(), (cy + 1) * cas.zoom);
}

// The cases cover all four quadrants at zoom 1, zooms 2 and 4, and two mirrored scales. The name
// lambda makes each case's name its test suffix.
INSTANTIATE_TEST_SUITE_P(Quadrants, TriangleRempli,
                         ::testing::Values(CasTriangle{"basDroite", 1, 1, 1, false},
                                           CasTriangle{"basGauche", -1, 1, 1, false},
                                           CasTriangle{"hautDroite", 1, -1, 1, false},
                                           CasTriangle{"hautGauche", -1, -1, 1, false},
                                           CasTriangle{"zoom2", 1, 1, 2, false},
                                           CasTriangle{"zoom4BasGauche", -1, 1, 4, false},
                                           CasTriangle{"miroirZoom2", 1, -1, 2, true},
                                           CasTriangle{"miroir", -1, -1, 1, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Triangles with a zero leg, with legs of one or two units, or reduced to a point. The fill must
// stay small, and the right-angle corner must still be painted.
TEST_F(TracePastille, FlatOrTinyTrianglesNeverFloodTheSurface) {
    struct Cas {
        float x2, y2;
    };
    for (const Cas cas :
         {Cas{100, 150}, Cas{150, 100}, Cas{101, 101}, Cas{102, 98}, Cas{100, 100}, Cas{97, 103}}) {
        surface.Cls();
        tracer("Tri", 0, 100, 100, cas.x2, cas.y2);
        EXPECT_LE(compter(Cuivre), 60) << cas.x2 << "," << cas.y2;
        EXPECT_EQ(point(100, 100), Cuivre);
    }
}

// The right angle is at (100, 100) with legs of 40. The track crosses at y = 110, so the region
// below it is cut off from the fill.
TEST_F(TracePastille, TriangleFillStopsAtCopperAlreadyThere) {
    // A track of the same colour across the triangle bounds the fill, as a border fill does.
    surface.FilledBox(90, 110, 200, 110, Cuivre);
    // A green cell inside the triangle, above the track.
    surface.PSet(105, 105, Couleur{0, 200, 0});
    tracer("Tri", 0, 100, 100, 140, 140);
    EXPECT_EQ(point(105, 105), Cuivre); // other colours inside are painted over
    EXPECT_EQ(point(102, 115), Blanc);  // beyond the track, not reached
}

// (102, 102) falls inside each of the six shapes drawn at size 5 from (100, 100) to (120, 120),
// and outside every hole.
TEST_F(TracePastille, DispatcherDrawsByGenreAndRefreshesInSlowDisplay) {
    int rafraichissements = 0;
    surface.setRafraichir([&] { ++rafraichissements; });
    etat.AffichageRapide = true;
    for (const char* genre : {"Plin", "Tri", "Cerc", "Car", "Cih", "Civ"}) {
        surface.Cls();
        tracer(genre, 5, 100, 100, 120, 120);
        EXPECT_EQ(point(102, 102), Cuivre) << genre;
    }
    EXPECT_EQ(rafraichissements, 0);
    surface.Cls();
    etat.AffichageRapide = false;
    // In slow display, Pist and an empty genre draw nothing. They still refresh once each, hence
    // the count of 2.
    tracer("Pist", 5, 100, 100, 120, 120);
    tracer("", 5, 100, 100, 120, 120);
    EXPECT_EQ(compter(Blanc), 400 * 300);
    EXPECT_EQ(rafraichissements, 2);
    tracer("Txt", 0, 100, 100, 0, 0, "R1");
    EXPECT_GT(compter(Noir), 0);
    EXPECT_EQ(rafraichissements, 3);
}

// Zoom to point size: 1→8, 1.5→12, 2 and 2.5→16, 3 and 4→20. For zoom 1.2, not in the table, the
// size set just before the call (33) is kept.
TEST_F(TracePastille, TextSizeFollowsTheZoomTable) {
    struct Cas {
        float zoom;
        float points;
    };
    for (const Cas cas : {Cas{1, 8}, Cas{1.5F, 12}, Cas{2, 16}, Cas{2.5F, 16}, Cas{3, 20},
                          Cas{4, 20}, Cas{1.2F, 33}}) {
        surface.setFontSize(33);
        doc.Zoom = cas.zoom;
        tracer("Txt", 0, 10, 10, 0, 0, "A");
        EXPECT_FLOAT_EQ(surface.FontSize(), cas.points) << cas.zoom;
        EXPECT_EQ(surface.FontName(), "Arial");
        EXPECT_EQ(surface.ForeColor(), Noir);
    }
}

// Y2 = 0 clears bold and Y2 = 1 sets it. Y2 = 2 leaves bold as it was, whether it started true or
// false.
TEST_F(TracePastille, TextWeightFollowsY2) {
    struct Cas {
        float y2;
        bool avant, apres;
    };
    for (const Cas cas :
         {Cas{0, true, false}, Cas{1, false, true}, Cas{2, true, true}, Cas{2, false, false}}) {
        surface.setFontBold(cas.avant);
        tracer("Txt", 0, 10, 10, 0, cas.y2, "A");
        EXPECT_EQ(surface.FontBold(), cas.apres) << cas.y2;
    }
}

TEST_F(TracePastille, HorizontalTextStartsAtItsPosition) {
    // X2 = 0 gives horizontal text placed from (50, 60). The ink must lie right of and below that
    // point and be wider than it is tall.
    tracer("Txt", 0, 50, 60, 0, 0, "C12");
    const test::Cadre c = cadre(Noir);
    ASSERT_FALSE(c.vide());
    EXPECT_GE(c.gauche, 50);
    EXPECT_GE(c.haut, 60);
    EXPECT_GT(c.largeur(), c.hauteur());
}

TEST_F(TracePastille, VerticalTextReadsUpwardsInAPlainFont) {
    // X2 = 1 gives vertical text reading upwards from (100, 200). Y2 = 1 would ask for bold.
    tracer("Txt", 0, 100, 200, 1, 1, "R12 10k");
    const QImage gras = surface.image();
    const test::Cadre c = cadre(Noir);
    ASSERT_FALSE(c.vide());
    EXPECT_GT(c.hauteur(), 2 * c.largeur());
    EXPECT_LE(c.bas, 200);
    EXPECT_GE(c.gauche, 100);
    surface.Cls();
    tracer("Txt", 0, 100, 200, 1, 0, "R12 10k");
    // The same text with Y2 = 0 gives the identical image, so vertical text ignores the bold
    // request.
    EXPECT_EQ(surface.image(), gras);
}

TEST_F(TracePastille, UnknownOrientationPrintsNothing) {
    // X2 = 2 is neither orientation, so the sheet stays all white.
    tracer("Txt", 0, 100, 100, 2, 0, "R1");
    EXPECT_EQ(compter(Blanc), 400 * 300);
}

// Records the height asked for the rotated font.
class SurfaceEspion : public RasterSurface {
public:
    SurfaceEspion() : RasterSurface(GenreSurface::FenetreDessin, 100, 100) {}
    // Keeps each requested height, then draws as usual, so the spy changes nothing on the image.
    void PrintVertical(const std::string& texte, int hauteurPixels) override {
        hauteurs.push_back(hauteurPixels);
        RasterSurface::PrintVertical(texte, hauteurPixels);
    }
    std::vector<int> hauteurs;
};

TEST_F(TracePastille, VerticalFontHeightComesFromThePointSizeAndTheScreen) {
    // The spy's heights collect three calls in order: zoom 1, zoom 2, then zoom 1 with a different
    // TwipsParUniteY.
    SurfaceEspion espion;
    for (const float zoom : {1.0F, 2.0F}) {
        doc.Zoom = zoom;
        tracer(espion, "Txt", 0, 10, 90, 1, 0, "A");
    }
    etat.TwipsParUniteY = 11.4F; // a 12 twips per pixel screen
    doc.Zoom = 1;
    tracer(espion, "Txt", 0, 10, 90, 1, 0, "A");
    // -(8 x 20 / 15) = -10.67, -(16 x 20 / 15) = -21.33, -(8 x 20 / 12) = -13.33
    EXPECT_EQ(espion.hauteurs, (std::vector<int>{-11, -21, -13}));
}

// 144 dots per inch: ten twips per pixel.
QImage feuille() {
    // 5669 dots per metre is the 144 dpi of the comment above. The white fill makes every
    // untouched pixel Blanc.
    QImage image(400, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(5669);
    image.setDotsPerMeterY(5669);
    image.fill(Qt::white);
    return image;
}

TEST_F(TracePastille, OnThePrinterPadsAreBlackWithTheirOwnHoleSize) {
    QImage image = feuille();
    {
        // The surface lives only in this block, so the image is read after the surface is
        // destroyed.
        PrinterSurface papier(image);
        // A pad of radius 5 at (100, 200) converted with 14.4 twips per unit.
        tracer(papier, "Cerc", 72, 1440, 2880);
        tracer(papier, "Car", 72, 2880, 2880);
    }
    // At ten twips per pixel, 1440 and 2880 twips land on pixels 144 and 288. A radius of 72 twips
    // is 7.2 pixels, so an offset of 5 is inside the pad and 9 is outside.
    EXPECT_EQ(test::Pixel(image, 144 + 5, 288), Noir);
    EXPECT_EQ(test::Pixel(image, 144 + 9, 288), Blanc);
    EXPECT_EQ(test::Pixel(image, 144, 288), Blanc); // hole of 11.52 twips
    EXPECT_EQ(test::Pixel(image, 144 + 2, 288 + 2), Noir);
    // The square pad at (288, 288) is also black around a white hole.
    EXPECT_EQ(test::Pixel(image, 288 + 6, 288 + 6), Noir);
    EXPECT_EQ(test::Pixel(image, 288, 288), Blanc);
}

TEST_F(TracePastille, OnThePrinterTrianglesAreFilledAndTextIsBlackEightPoints) {
    QImage image = feuille();
    {
        PrinterSurface papier(image);
        // Underline is set first to check that the text renderer clears it.
        papier.setFontUnderline(true);
        tracer(papier, "Tri", 0, 1000, 1000, 2000, 2000);
        // On the printer the stroke colour left in the buffer is black, not the face colour.
        EXPECT_EQ(ctx.tampon.CouleurTrait, Noir);
        doc.Zoom = 4;
        tracer(papier, "Txt", 0, 1000, 3000, 0, 0, "R1");
        EXPECT_FLOAT_EQ(papier.FontSize(), 8);
        EXPECT_FALSE(papier.FontUnderline());
        EXPECT_EQ(papier.FillColor(), Noir);
    }
    // The triangle runs from 100 to 200 pixels. (120, 120) lies near the right angle and (180,
    // 180) beyond the hypotenuse.
    EXPECT_EQ(test::Pixel(image, 120, 120), Noir);
    EXPECT_EQ(test::Pixel(image, 180, 180), Blanc);
    EXPECT_FALSE(test::CadreCouleur(image, Noir).vide());
}

} // namespace
} // namespace velorne
