#include "render/outils.h"
#include "render/support/fixture_rendu.h"
#include "render/trace_piste.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace velorne {
namespace {

constexpr Couleur Cuivre{200, 40, 10};
constexpr Couleur Fond = Blanc;

class TracePiste : public ::testing::Test, public test::FixtureRendu {
protected:
    void SetUp() override {
        couleurs[CouleurFace1] = Cuivre;
        doc.Face = 1;
        ctx.tampon.Face = 1;
    }

    // Through the record buffer, as the redraw does.
    void tracer(Surface& s, float T, float x1, float y1, float x2, float y2) {
        ctx.tampon.TailleElem = T;
        ctx.tampon.X1 = x1;
        ctx.tampon.Y1 = y1;
        ctx.tampon.X2 = x2;
        ctx.tampon.Y2 = y2;
        TracerPisteCourante(ctx, s);
    }
    void tracer(float T, float x1, float y1, float x2, float y2) {
        tracer(surface, T, x1, y1, x2, y2);
    }
};

// Horizontal and vertical bars: which rows (or columns) the bar covers across its axis.
struct CasBarre {
    const char* nom;
    float T, x1, y1, x2, y2;
    int premier, dernier;
};

const CasBarre Barres[] = {
    {"horizontale T4", 4, 10, 20, 50, 20, 18, 21},
    {"horizontale T5", 5, 10, 20, 50, 20, 18, 22},
    {"horizontale T1", 1, 10, 20, 50, 20, 20, 20},
    {"horizontale T2", 2, 10, 20, 50, 20, 19, 20},
    {"horizontale T3.5", 3.5F, 10, 20, 50, 20, 19, 21},
    {"horizontale inversee T6", 6, 50, 20, 10, 20, 17, 22},
    {"verticale T4", 4, 30, 10, 30, 60, 28, 31},
    {"verticale T5", 5, 30, 10, 30, 60, 28, 32},
    {"verticale inversee T6", 6, 30, 60, 30, 10, 27, 32},
};

TEST_F(TracePiste, BarreCouvreExactementLaLargeur) {
    for (const CasBarre& cas : Barres) {
        SCOPED_TRACE(cas.nom);
        surface.Cls();
        tracer(cas.T, cas.x1, cas.y1, cas.x2, cas.y2);
        const bool verticale = cas.x1 == cas.x2;
        for (int v = cas.premier - 2; v <= cas.dernier + 2; ++v) {
            const Couleur attendue = v >= cas.premier && v <= cas.dernier ? Cuivre : Fond;
            const auto fv = static_cast<float>(v);
            EXPECT_EQ(verticale ? point(fv, 35) : point(30, fv), attendue) << "at " << v;
        }
    }
}

// Round ends: pixels just past each end, inside and outside the end discs.
struct CasBout {
    const char* nom;
    float T, x1, y1, x2, y2;
    std::vector<std::pair<int, int>> couverts;
    std::vector<std::pair<int, int>> libres;
};

const CasBout Bouts[] = {
    // Even width: a second disc one row up makes the extra row round too.
    {"horizontale T4",
     4,
     10,
     20,
     50,
     20,
     {{51, 20}, {51, 19}, {9, 20}, {9, 19}},
     {{51, 18}, {51, 21}, {52, 20}, {8, 20}, {9, 18}}},
    // Odd width: one disc of radius 2 per end, no second pair.
    {"horizontale T5",
     5,
     10,
     20,
     50,
     20,
     {{52, 20}, {51, 21}, {51, 19}, {8, 20}},
     {{52, 19}, {52, 21}, {51, 22}, {53, 20}, {7, 20}}},
    {"verticale T4",
     4,
     30,
     10,
     30,
     60,
     {{30, 61}, {29, 61}, {30, 9}, {29, 9}},
     {{28, 61}, {31, 61}, {30, 62}, {28, 9}}},
    // Both ends equal: a box of no length and the two discs.
    {"point T5",
     5,
     30,
     30,
     30,
     30,
     {{30, 28}, {30, 32}, {28, 30}, {32, 30}},
     {{33, 30}, {27, 30}, {30, 33}, {30, 27}}},
};

TEST_F(TracePiste, BoutsArrondis) {
    for (const CasBout& cas : Bouts) {
        SCOPED_TRACE(cas.nom);
        surface.Cls();
        tracer(cas.T, cas.x1, cas.y1, cas.x2, cas.y2);
        for (auto [x, y] : cas.couverts) {
            EXPECT_EQ(pixel(x, y), Cuivre) << x << "," << y;
        }
        for (auto [x, y] : cas.libres) {
            EXPECT_EQ(pixel(x, y), Fond) << x << "," << y;
        }
    }
}

// Steep slanted track from (40, 40) to (50, 100): a band of horizontal copies.
TEST_F(TracePiste, ObliqueEcranBandeEtBoutsSelonLargeur) {
    struct Cas {
        float T;
        int bandeGauche, bandeDroite; // columns of the band on row 70 (axis at x = 45)
        std::vector<std::pair<int, int>> couverts;
        std::vector<std::pair<int, int>> libres;
    };
    const Cas cas[] = {
        // Width 6: discs of radius 2.5 shifted half a unit left, at (39.5, 40) and (49.5, 100).
        {6, 42, 48, {{38, 38}, {41, 38}, {49, 102}}, {{42, 38}, {40, 37}}},
        // Width 10: square ends, nothing past the first and last rows of the lines.
        {10, 40, 50, {}, {{40, 38}, {40, 39}, {36, 38}, {50, 102}, {54, 102}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.T);
        surface.Cls();
        tracer(c.T, 40, 40, 50, 100);
        EXPECT_EQ(pixel(c.bandeGauche - 1, 70), Fond);
        for (int x = c.bandeGauche; x <= c.bandeDroite; ++x) {
            EXPECT_EQ(pixel(x, 70), Cuivre) << x;
        }
        EXPECT_EQ(pixel(c.bandeDroite + 1, 70), Fond);
        for (auto [x, y] : c.couverts) {
            EXPECT_EQ(pixel(x, y), Cuivre) << x << "," << y;
        }
        for (auto [x, y] : c.libres) {
            EXPECT_EQ(pixel(x, y), Fond) << x << "," << y;
        }
        // Later renderers rely on a thin pen and a solid fill in the track colour.
        EXPECT_EQ(surface.DrawWidth(), 1);
        EXPECT_EQ(surface.FillStyle(), 0);
        EXPECT_EQ(surface.FillColor(), Cuivre);
    }
}

TEST_F(TracePiste, LargeurNulleOuInvalideNeDessineRien) {
    const float largeurs[] = {0.0F, -3.0F, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()};
    const QImage vierge = surface.image();
    for (float T : largeurs) {
        SCOPED_TRACE(T);
        tracer(T, 10, 20, 50, 20);
        tracer(T, 40, 40, 50, 100);
        EXPECT_EQ(surface.image(), vierge);
    }
}

TEST_F(TracePiste, CoordonneesNonFiniesNeDessinentRien) {
    const QImage vierge = surface.image();
    tracer(4, 10, 20, std::numeric_limits<float>::infinity(), 60);
    tracer(4, std::numeric_limits<float>::quiet_NaN(), 20, 50, 60);
    EXPECT_EQ(surface.image(), vierge);
}

// Marks are state of the document: a marker colour already on the surface never changes the
// colour a track is drawn in.
TEST_F(TracePiste, UnPixelCyanNeDecidePasDeLaCouleur) {
    surface.PSet(10, 20, Cyan);
    tracer(4, 10, 20, 50, 20);
    EXPECT_EQ(pixel(30, 20), Cuivre);
    EXPECT_EQ(ctx.tampon.CouleurTrait, Cuivre);
}

TEST_F(TracePiste, CouleursImposeesGardeesQuelQueSoitLOutil) {
    constexpr Couleur Appelant{12, 34, 56};
    for (const std::int16_t outil : {Outils::Piste, Outils::SelectPistes, Outils::Aucun}) {
        SCOPED_TRACE(outil);
        etat.Outil = outil;
        ctx.tampon.CouleurTrait = Appelant;
        ctx.tampon.CouleursImposees = true;
        tracer(4, 10, 20, 50, 20);
        EXPECT_EQ(pixel(30, 20), Appelant);
        EXPECT_EQ(ctx.tampon.CouleurTrait, Appelant);
    }
}

TEST_F(TracePiste, CouleurDeLaFaceLointaine) {
    doc.Face = 2;
    tracer(4, 10, 20, 50, 20);
    EXPECT_EQ(pixel(30, 20), couleurs[CouleurFace1Loin]);
}

TEST_F(TracePiste, VueAvantNeLitPasDeMarque) {
    RasterSurface vue(GenreSurface::VueAvant, 100, 60);
    vue.PSet(10, 20, Cyan);
    tracer(vue, 4, 10, 20, 50, 20);
    EXPECT_EQ(test::Pixel(vue.image(), 30, 20), Cuivre);
}

TEST_F(TracePiste, ImprimanteEnNoir) {
    RasterSurface imprimante(GenreSurface::Imprimante, 100, 100);
    ctx.tampon.Face = 2;
    tracer(imprimante, 4, 10, 20, 50, 20);
    EXPECT_EQ(test::Pixel(imprimante.image(), 30, 20), Noir);
    // One line of a pen 4 wide: 4 rows across its axis, whichever side the pen puts the fourth.
    int rangees = 0;
    for (int y = 10; y < 30; ++y) {
        rangees += test::Pixel(imprimante.image(), 30, y) == Noir ? 1 : 0;
    }
    EXPECT_EQ(rangees, 4);
    EXPECT_EQ(test::Pixel(imprimante.image(), 30, 17), Fond);
    EXPECT_EQ(test::Pixel(imprimante.image(), 30, 23), Fond);
}

// On the printer the track is its outline: half its width each side of the axis, whichever
// way it slants.
TEST_F(TracePiste, ObliqueImprimanteBandeEnTravers) {
    struct Cas {
        const char* nom;
        float x1, y1, x2, y2;
        std::vector<std::pair<int, int>> couverts;
        std::vector<std::pair<int, int>> libres;
    };
    const Cas cas[] = {
        {"descend a droite", 20, 20, 80, 80, {{52, 48}, {48, 52}, {50, 50}}, {{53, 47}, {47, 53}}},
        {"monte a droite", 20, 80, 80, 20, {{48, 48}, {52, 52}, {50, 50}}, {{47, 47}, {54, 54}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RasterSurface imprimante(GenreSurface::Imprimante, 100, 100);
        tracer(imprimante, 6, c.x1, c.y1, c.x2, c.y2);
        for (auto [x, y] : c.couverts) {
            EXPECT_EQ(test::Pixel(imprimante.image(), x, y), Noir) << x << "," << y;
        }
        for (auto [x, y] : c.libres) {
            EXPECT_EQ(test::Pixel(imprimante.image(), x, y), Fond) << x << "," << y;
        }
        EXPECT_EQ(imprimante.DrawWidth(), 1);
    }
}

TEST_F(TracePiste, AffichageLentRafraichitApresChaquePiste) {
    int rafraichissements = 0;
    surface.setRafraichir([&] { ++rafraichissements; });
    etat.AffichageRapide = true;
    tracer(4, 10, 20, 50, 20);
    EXPECT_EQ(rafraichissements, 0);
    etat.AffichageRapide = false;
    tracer(4, 10, 20, 50, 20);
    EXPECT_EQ(rafraichissements, 1);
}

} // namespace
} // namespace velorne
