/*
 * Tests for the silkscreen renderer TracerSeri and the helpers it uses. Each CasSeri row gives an
 * element's genre, size and coordinates, the surface kind, the document face and the print scales,
 * along with pixels that must be black and pixels that must stay background. The main test first
 * dirties a fresh surface and the buffer with red pen and fill settings. It then loads the element
 * with charger, draws it, and checks the listed pixels, that no red remains, and the pen and fill
 * state left behind. Further tests cover unrecognised codes, a direct resistor call, the capacitor
 * scale for each surface kind, degenerate sizes and refreshes in slow display.
 */
#include "render/support/fixture_rendu.h"
#include "render/trace_seri.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace velorne {
namespace {

// Red marks leftover state: no red pixel may appear after silkscreen drawing.
constexpr Couleur Rouge{255, 0, 0};
constexpr Couleur Fond = Blanc;

using Pixels = std::vector<std::pair<int, int>>;

// One silkscreen element drawn through the dispatcher, with the pixels that must be black
// and those that must stay background.
struct CasSeri {
    const char* nom;
    const char* genre;
    float T, X1, Y1, X2, Y2;
    Pixels noirs;
    Pixels libres;
    // The surface kind changes the capacitor scale and the face-dependent arcs.
    GenreSurface genreSurface = GenreSurface::FenetreDessin;
    // face1 takes precedence over face2. When both are false, the document is on face 0.
    bool face1 = true;
    bool face2 = false;
    // Used only by the preview surface, as in the preview row's S = 2 x 2.5.
    float echelleImpression = 1.0F;
    // Used only by the printer surface, as in the printer row's S = 10 x 14.4 / 7.2.
    float mesureImprimante = 1.0F;
};

// Rows leave the trailing fields at their defaults unless given. In the horizontal resistor row,
// the expected body spans x 70..90 and y 46..54 around the midpoint 80, with leads from 60 and 100
// to it. The DIL rows expect a body outline with 6 units of overhang past the pin row, at 54 and
// 106. Notch-variant rows expect the notch at the other end.
const CasSeri Cas[] = {
    {"ligne",
     "Lig",
     0,
     10,
     10,
     60,
     10,
     {{10, 10}, {35, 10}, {60, 10}},
     {{35, 9}, {35, 11}, {61, 10}}},
    {"rectangle sans remplissage",
     "Rect",
     0,
     20,
     20,
     60,
     50,
     {{20, 35}, {60, 35}, {40, 20}, {40, 50}},
     {{40, 35}, {19, 35}, {61, 35}, {40, 51}}},
    {"rond",
     "Rond",
     10,
     50,
     50,
     0,
     0,
     {{60, 50}, {40, 50}, {50, 40}, {50, 60}},
     {{50, 50}, {58, 50}, {61, 50}, {50, 61}}},
    {"resistance horizontale",
     "Res0",
     20,
     100,
     50,
     4,
     10,
     {{100, 50},
      {95, 50},
      {90, 50},
      {70, 50},
      {65, 50},
      {60, 50},
      {80, 46},
      {80, 54},
      {70, 48},
      {90, 52}},
     {{80, 50}, {75, 50}, {80, 45}, {80, 55}, {59, 50}, {101, 50}, {91, 46}}},
    {"resistance verticale",
     "Res1",
     20,
     50,
     100,
     4,
     10,
     {{50, 100}, {50, 95}, {50, 90}, {50, 70}, {50, 65}, {50, 60}, {46, 80}, {54, 80}},
     {{50, 80}, {50, 75}, {45, 80}, {55, 80}, {50, 59}, {50, 101}}},
    // Face 1: the outer halves of the arcs close an oval around the two lines.
    {"condensateur face 1",
     "Cond0",
     30,
     100,
     50,
     0,
     0,
     {{102, 50}, {68, 50}, {85, 46}, {85, 54}, {98, 46}, {71, 54}},
     {{94, 50}, {76, 50}, {85, 50}, {99, 46}, {70, 46}, {103, 50}, {67, 50}}},
    {"condensateur face 2",
     "Cond0",
     30,
     100,
     50,
     0,
     0,
     {{94, 50}, {76, 50}, {85, 46}, {85, 54}},
     {{102, 50}, {68, 50}},
     GenreSurface::FenetreDessin,
     false,
     true},
    {"condensateur sans face",
     "Cond0",
     30,
     100,
     50,
     0,
     0,
     {{85, 46}, {85, 54}},
     {{102, 50}, {94, 50}, {76, 50}, {68, 50}},
     GenreSurface::FenetreDessin,
     false,
     false},
    {"condensateur vue avant",
     "Cond0",
     30,
     100,
     50,
     0,
     0,
     {{102, 50}, {68, 50}},
     {{94, 50}, {76, 50}},
     GenreSurface::VueAvant,
     false,
     true},
    {"condensateur vertical",
     "Cond1",
     30,
     50,
     100,
     0,
     0,
     {{50, 102}, {50, 68}, {46, 85}, {54, 85}, {46, 99}, {46, 71}},
     {{50, 94}, {50, 76}, {50, 85}, {46, 100}, {46, 70}},
     GenreSurface::FenetreDessin,
     false,
     false},
    // Preview: S = 2 x 2.5 = 5, radius 2.
    {"condensateur apercu",
     "Cond0",
     30,
     100,
     50,
     0,
     0,
     {{85, 48}, {85, 52}},
     {{85, 46}, {85, 54}},
     GenreSurface::Apercu,
     true,
     false,
     2.5F},
    // Printer: S = 10 x 14.4 / 7.2 = 20, radius 8.
    {"condensateur imprimante",
     "Cond0",
     30,
     100,
     50,
     0,
     0,
     {{85, 42}, {85, 58}},
     {{85, 46}, {85, 54}},
     GenreSurface::Imprimante,
     true,
     false,
     1.0F,
     7.2F},
    {"dil horizontal",
     "Dil0",
     40,
     100,
     50,
     5,
     0,
     {{90, 42},
      {80, 42},
      {70, 42},
      {60, 42},
      {90, 68},
      {60, 68},
      {54, 50},
      {106, 50},
      {80, 45},
      {80, 65},
      {101, 55},
      {103, 60}},
     {{50, 42}, {54, 42}, {95, 42}, {90, 39}, {90, 71}, {107, 50}, {53, 50}, {59, 55}, {80, 55}}},
    {"dil horizontal encoche a gauche",
     "Dil2",
     40,
     100,
     50,
     5,
     0,
     {{59, 55}, {56, 60}, {90, 42}, {106, 50}},
     {{101, 55}, {103, 60}}},
    {"dil vertical",
     "Dil1",
     40,
     50,
     100,
     5,
     0,
     {{42, 90},
      {42, 60},
      {68, 90},
      {68, 60},
      {45, 80},
      {65, 80},
      {55, 54},
      {55, 106},
      {50, 103},
      {55, 101},
      {60, 103}},
     {{42, 50}, {39, 90}, {71, 90}, {42, 95}, {55, 59}, {55, 107}}},
    {"dil vertical encoche en haut",
     "Dil3",
     40,
     50,
     100,
     5,
     0,
     {{55, 59}, {50, 56}, {60, 56}},
     {{55, 101}, {50, 103}}},
    // The overhang stays 6 units on the printer.
    {"dil imprimante",
     "Dil0",
     40,
     100,
     50,
     5,
     0,
     {{106, 50}, {54, 50}, {90, 42}},
     {{107, 50}, {53, 50}},
     GenreSurface::Imprimante},
};

class TraceSeri : public ::testing::Test, public test::FixtureRendu {
protected:
    // Only loads the buffer. Each test then calls TracerSeri itself, on the surface it chooses.
    void charger(const char* genre, float T, float x1, float y1, float x2, float y2) {
        ctx.tampon.Genre = genre;
        ctx.tampon.TailleElem = T;
        ctx.tampon.X1 = x1;
        ctx.tampon.Y1 = y1;
        ctx.tampon.X2 = x2;
        ctx.tampon.Y2 = y2;
    }

    // Leftovers of a copper renderer that silkscreen must not inherit.
    static void salir(Surface& s) {
        s.setForeColor(Rouge);
        s.setFillColor(Rouge);
        s.setFillStyle(0);
        // The pen width 3 must be back at 1 after drawing.
        s.setDrawWidth(3);
    }
};

TEST_F(TraceSeri, FormesEnNoirAuxPixelsAttendus) {
    for (const CasSeri& cas : Cas) {
        SCOPED_TRACE(cas.nom);
        // A new 200 x 150 surface for each row, because the surface kind varies per row and no
        // drawing may carry over.
        RasterSurface s(cas.genreSurface, 200, 150);
        salir(s);
        doc.Face = cas.face1 ? 1 : cas.face2 ? 2 : 0;
        // A red stroke colour in the buffer must not reach the silkscreen, which the red count
        // checks.
        ctx.tampon.CouleurTrait = Rouge;
        etat.EchelleImpression = cas.echelleImpression;
        etat.MesureImprimante = cas.mesureImprimante;
        charger(cas.genre, cas.T, cas.X1, cas.Y1, cas.X2, cas.Y2);
        TracerSeri(ctx, s);
        for (auto [x, y] : cas.noirs) {
            EXPECT_EQ(test::Pixel(s.image(), x, y), Noir) << x << "," << y;
        }
        for (auto [x, y] : cas.libres) {
            EXPECT_EQ(test::Pixel(s.image(), x, y), Fond) << x << "," << y;
        }
        EXPECT_EQ(test::CompterCouleur(s.image(), Rouge), 0);
        EXPECT_EQ(s.DrawWidth(), 1);
        // Lines are exempt from the fill-style check. Every other shape must leave fill style 1.
        if (std::string(cas.genre) != "Lig") {
            EXPECT_EQ(s.FillStyle(), 1);
        }
    }
}

TEST_F(TraceSeri, CodeInconnuNeDessineRien) {
    const QImage vierge = surface.image();
    // A nonsense code, an empty code, a copper track code, orientation digits past those used
    // above, and a lower-case capacitor code all leave the image unchanged.
    for (const char* genre : {"Xyz", "", "Pist", "Res2", "Dil4", "cond0"}) {
        SCOPED_TRACE(genre);
        charger(genre, 20, 100, 50, 4, 10);
        TracerSeri(ctx, surface);
        EXPECT_EQ(surface.image(), vierge);
    }
}

TEST_F(TraceSeri, RenduDirectSuitLeGenreDuTampon) {
    // Called directly, the resistor still takes its orientation from the buffer.
    ctx.tampon.Genre = "Res1";
    // The buffer holds no coordinates here, only the genre. Res1 still makes the resistor run
    // vertically from (50, 100), so a point on its lead is black and one to its side is not.
    TracerResistance(ctx, surface, 20, 50, 100, 4, 10, "");
    EXPECT_EQ(pixel(50, 65), Noir);
    EXPECT_EQ(pixel(35, 100), Fond);
}

TEST_F(TraceSeri, EchelleDuCondensateurSelonLaSurface) {
    // The expected scales follow 10 × EchelleImpression × TwipsParUniteX / MesureImprimante on the
    // printer: 10 × 3 × 14.4 / 4.8 = 90. The preview gives 2 × 3 = 6, and the drawing window and
    // front view give 10.
    etat.EchelleImpression = 3.0F;
    etat.TwipsParUniteX = 14.4F;
    etat.MesureImprimante = 4.8F;
    EXPECT_FLOAT_EQ(EchelleCondensateur(etat, GenreSurface::FenetreDessin), 10.0F);
    EXPECT_FLOAT_EQ(EchelleCondensateur(etat, GenreSurface::VueAvant), 10.0F);
    EXPECT_FLOAT_EQ(EchelleCondensateur(etat, GenreSurface::Apercu), 6.0F);
    EXPECT_FLOAT_EQ(EchelleCondensateur(etat, GenreSurface::Imprimante), 90.0F);
}

TEST_F(TraceSeri, EntreesDegenereesSansBlocage) {
    // No pin pitch: the body and notch only, no endless pin walk.
    charger("Dil0", 40, 100, 50, 0, 0);
    TracerSeri(ctx, surface);
    EXPECT_EQ(pixel(80, 50), Noir);
    // A package far longer than any sheet on a one-unit pitch.
    charger("Dil1", 1.0e6F, 50, 100, 1, 0);
    TracerSeri(ctx, surface);
    EXPECT_EQ(pixel(48, 98), Noir);

    const QImage avant = surface.image();
    // A negative radius draws nothing.
    charger("Rond", -5, 50, 50, 0, 0);
    TracerSeri(ctx, surface);
    EXPECT_EQ(surface.image(), avant);
}

TEST_F(TraceSeri, AffichageLentRafraichitApresChaqueElement) {
    int rafraichissements = 0;
    surface.setRafraichir([&] { ++rafraichissements; });
    // One line element, drawn once in fast display and once in slow display.
    charger("Lig", 0, 10, 10, 60, 10);
    etat.AffichageRapide = true;
    TracerSeri(ctx, surface);
    EXPECT_EQ(rafraichissements, 0);
    etat.AffichageRapide = false;
    TracerSeri(ctx, surface);
    EXPECT_EQ(rafraichissements, 1);
}

} // namespace
} // namespace velorne
