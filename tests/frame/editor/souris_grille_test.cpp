/*
 * Checks grid snapping both through AlignerSurGrille directly and through presses and hovers in
 * the window, where the snapped point is what gets recorded and what the coordinate label shows in
 * millimetres.
 */
#include "editor/souris_grille.h"
#include "souris_fixture.h"

namespace velorne::test {
namespace {

struct CasGrille {
    std::int16_t pasGrille;
    float x;
    float attendu;
};

// Pas254 = 10 and Pas127 = 5 on a 96 DPI screen.
const CasGrille CasGrilles[] = {
    {254, 15, 20},   {254, 25, 20},    {254, 35, 40}, {254, 14.9F, 10}, {254, -15, -20},
    {127, 7.5F, 10}, {127, 12.5F, 10}, {127, 3, 5},   {127, 2.4F, 0},   {0, 13.3F, 13.3F},
};

// Each case snaps both axes. 15 on a step of 10 is 1.5 steps and goes to 20, 25 is 2.5 steps and
// goes down to 20, and a step of 0 leaves 13.3 as it is.
TEST(AlignerSurGrille, NearestNodeHalvesToEven) {
    for (const CasGrille& cas : CasGrilles) {
        SCOPED_TRACE(::testing::Message() << cas.pasGrille << " " << cas.x);
        EtatDessin etat;
        etat.PasGrille = cas.pasGrille;
        float x = cas.x;
        float y = cas.x;
        AlignerSurGrille(etat, x, y);
        EXPECT_EQ(x, cas.attendu);
        EXPECT_EQ(y, cas.attendu);
    }
}

TEST(AlignerSurGrille, EachAxisHasItsOwnStep) {
    EtatDessin etat;
    etat.Pas254X = 10;
    etat.Pas254Y = 12;
    float x = 17;
    float y = 17;
    // 17 is 1.7 steps of 10, so x goes to 20, but only about 1.42 steps of 12, so y goes to 12.
    AlignerSurGrille(etat, x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 12);
}

using SourisGrille = FixtureSouris;

TEST_F(SourisGrille, PressesAreSnappedBeforeTheyRecord) {
    outil(1);
    // On the step of 10, (15, 25) becomes (20, 20) and (34, 46) becomes (30, 50). After the switch
    // to 127, (33, 47) is 6.6 and 9.4 steps of 5 and becomes (35, 45).
    clic(15, 25);
    clic(34, 46);
    ctx.dessin.PasGrille = 127;
    clic(33, 47);
    const Magasin& pads = ctx.doc.Pastilles1;
    ASSERT_EQ(pads.Nb(), 3);
    const std::pair<float, float> attendus[] = {{20, 20}, {30, 50}, {35, 45}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(pads[i].X1, attendus[i - 1].first) << i;
        EXPECT_EQ(pads[i].Y1, attendus[i - 1].second) << i;
    }
}

TEST_F(SourisGrille, CoordinatesShowTheSnappedPointInMillimetres) {
    survol(21, 29);
    // (21, 29) snaps to (20, 30), and at 0,254 mm a unit that reads 5,08 and 7,62 mm.
    EXPECT_EQ(frame->LblCoor()->text(), QStringLiteral("5,08 / 7,62"));
    ctx.dessin.PasGrille = 127;
    survol(4, 126);
    EXPECT_EQ(frame->LblCoor()->text(), QStringLiteral("1,27 / 31,75"));
    EXPECT_EQ(souris->SourisX, 5);
    EXPECT_EQ(souris->SourisY, 125);

    ctx.reglages.CoordMasquees = 1;
    survol(200, 200);
    // With coordinates hidden the label keeps its last text, yet SourisX still follows the
    // pointer.
    EXPECT_EQ(frame->LblCoor()->text(), QStringLiteral("1,27 / 31,75"));
    EXPECT_EQ(souris->SourisX, 200);
}

} // namespace
} // namespace velorne::test
