#include "render/grilles.h"
#include "support/fixture_rendu.h"

#include <gtest/gtest.h>

namespace velorne {
namespace {

using test::FixtureRendu;

const Couleur Fond = CouleursParDefaut[CouleurFond];
const Couleur Grille = CouleursParDefaut[CouleurGrille];
const Couleur Separateur = CouleursParDefaut[CouleurSeparateur];

// Colour a grid of that pitch and separator spacing gives to position v on one axis.
Couleur AttenduLigne(int v, int pas, int separateur) {
    if (v % separateur == 0) {
        return Separateur;
    }
    return v % pas == 0 ? Grille : Fond;
}

struct CasLignes {
    std::int16_t pasGrille;
    int pas;
    int separateur;
};

class GrilleLignes : public FixtureRendu, public ::testing::TestWithParam<CasLignes> {};

TEST_P(GrilleLignes, LignesAuPasEtSeparateursTousLes40) {
    const CasLignes cas = GetParam();
    etat.PasGrille = cas.pasGrille;
    DessinerGrilleLignes(ctx, surface);
    // Column 3 and row 3 lie on no line of either pitch: they show the lines of the other axis.
    for (int y = 0; y < 300; ++y) {
        ASSERT_EQ(pixel(3, y), AttenduLigne(y, cas.pas, cas.separateur)) << "y = " << y;
    }
    for (int x = 0; x < 400; ++x) {
        ASSERT_EQ(pixel(x, 3), AttenduLigne(x, cas.pas, cas.separateur)) << "x = " << x;
    }
    // Lines run across the whole surface; crossings take the vertical line's colour.
    EXPECT_EQ(pixel(399, 80), Separateur);
    EXPECT_EQ(pixel(120, 299), Separateur);
    EXPECT_EQ(pixel(40, 10), Separateur);
}

INSTANTIATE_TEST_SUITE_P(DeuxPas, GrilleLignes,
                         ::testing::Values(CasLignes{254, 10, 40}, CasLignes{127, 5, 40}));

TEST(GrilleLignesMiroir, CouvreToutLaSurfaceMalgreLesEtenduesNegatives) {
    FixtureRendu f;
    f.surface.setScale(400, 300, -400, -300); // both mirrors: unit 0 is the bottom-right pixel
    DessinerGrilleLignes(f.ctx, f.surface);
    // Separator rows at units 0 and 40 run the whole width; only grid columns cross them.
    for (int x = 0; x < 400; ++x) {
        const int u = 399 - x;
        const Couleur attendu = u % 10 == 0 && u % 40 != 0 ? Grille : Separateur;
        ASSERT_EQ(f.pixel(x, 299), attendu) << "x = " << x;
        ASSERT_EQ(f.pixel(x, 299 - 40), attendu) << "x = " << x;
    }
    EXPECT_EQ(f.pixel(399 - 10, 5), Grille);
    EXPECT_EQ(f.pixel(399 - 3, 299 - 3), Fond);
}

TEST(GrilleLignesZoom, UnPixelDeTraitParLigneAuZoom4) {
    FixtureRendu f;
    f.surface.setScale(0, 0, 100, 75); // one unit = 4 x 4 pixels
    DessinerGrilleLignes(f.ctx, f.surface);
    // Unit y is drawn through the pixel under the centre of its cell: 4y + 2.
    EXPECT_EQ(f.pixel(7, 4 * 10 + 2), Grille);
    EXPECT_EQ(f.pixel(7, 4 * 40 + 2), Separateur);
    EXPECT_EQ(f.pixel(7, 4 * 10 + 1), Fond);
    EXPECT_EQ(f.pixel(7, 4 * 10 + 3), Fond);
    EXPECT_EQ(f.pixel(4 * 20 + 2, 7), Grille);
    EXPECT_EQ(f.pixel(399, 4 * 40 + 2), Separateur);
}

TEST(GrilleLignesPasNul, SeTermineSansLignesDansCetAxe) {
    FixtureRendu f;
    f.etat.Pas254X = 0;
    DessinerGrilleLignes(f.ctx, f.surface);
    EXPECT_EQ(f.pixel(40, 3), Fond);
    EXPECT_EQ(f.pixel(3, 40), Separateur);
}

class GrillePoints : public FixtureRendu, public ::testing::TestWithParam<std::int16_t> {};

TEST_P(GrillePoints, PointsTousLes10QuelQueSoitLePas) {
    etat.PasGrille = GetParam();
    DessinerGrillePoints(ctx, surface);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            Couleur attendu = Fond;
            if (x % 10 == 0 && y % 10 == 0) {
                attendu = x % 40 == 0 && y % 40 == 0 ? Separateur : Grille;
            }
            ASSERT_EQ(pixel(x, y), attendu) << "(" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxPas, GrillePoints, ::testing::Values(254, 127));

} // namespace
} // namespace velorne
