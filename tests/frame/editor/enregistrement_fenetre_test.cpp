/*
 * Checks that drawing a round pad or a DIL footprint records undoable steps and paints straight
 * onto the picture. The fixture opens the drawing window and plants a magenta pixel at 3,3. Each
 * test then checks that this pixel survives, which shows that a command drew only its own shapes.
 * The DIL test then undoes the steps in reverse: the outline goes first, then the pads one by one.
 */
#include "editor/enregistrement.h"
#include "frame/fixture_frame.h"

#include <QListWidget>
#include <QPushButton>

namespace velorne::test {
namespace {

class EnregistrementFenetre : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        // The mark is set only after ouvrir, so sansRedessin judges only what happens once the
        // test starts.
        ouvrir();
        // A mark no command draws: a whole redraw would wipe it.
        typon().surface().PSet(3, 3, Magenta);
    }

    RasterSurface& picture() { return typon().surface(); }
    bool sansRedessin() { return picture().Point(3, 3) == Magenta; }
};

TEST_F(EnregistrementFenetre, PastilleRondeVisibleAussitotEtAnnulable) {
    ASSERT_FALSE(entree("mnuUndo").isEnabled());
    ASSERT_EQ(ctx.doc.Face, 1);

    // The checks below expect a ring in the face 1 colour at 109,105 and a white centre at
    // 105,105.
    DessinPastRonde(ctx, picture(), 5, 105, 105, 0, 0, "N");

    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Genre, "Cerc");
    EXPECT_EQ(ctx.doc.Pastilles1[1].Etape, ctx.doc.NumEtape);
    EXPECT_EQ(ctx.doc.NumEtape, 1);
    ASSERT_EQ(typon().Lst()->count(), 1);
    EXPECT_EQ(typon().Lst()->item(0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(entree("mnuUndo").isEnabled());
    EXPECT_TRUE(frame->CmdUndo()->isEnabled());
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(picture().Point(109, 105), ctx.reglages.Couleurs[CouleurFace1]);
    EXPECT_EQ(picture().Point(105, 105), Blanc);
    EXPECT_TRUE(sansRedessin());
}

// Two pins per row: steps 1 to 4 are the pads, step 5 the outline.
TEST_F(EnregistrementFenetre, AnnulerUnDilRetireLeContourPuisLesPastillesUneAUne) {
    ctx.edition.DilPastilles = true;
    ctx.edition.TaillePastilleDil = 2;
    const float X1 = 205;
    const float Y1 = 205;

    DessinDil(ctx, picture(), 20, X1, Y1, 5, 0, "N");

    ASSERT_EQ(typon().Lst()->count(), 5);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 4);
    ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
    const float hautCorps = Y1 - 5;
    // With X1 = 205 and Y1 = 205 the body's top edge is at y 200 and its left edge at x 179, so
    // 182,200 must be black.
    const float gaucheCorps = X1 - 20 - 6;
    EXPECT_EQ(picture().Point(gaucheCorps + 3, hautCorps), Noir);
    EXPECT_TRUE(sansRedessin());

    typon().annulerEtape();
    EXPECT_EQ(ctx.doc.Seri1.Nb(), 0);
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 4);
    EXPECT_NE(picture().Point(gaucheCorps + 3, hautCorps), Noir);

    // The pad is copied before each undo because undo removes it from Pastilles1; reste 3 down to
    // 0 reads entries 4 down to 1.
    for (int reste = 3; reste >= 0; --reste) {
        const ElementTypon dernier = ctx.doc.Pastilles1[reste + 1];
        typon().annulerEtape();
        EXPECT_EQ(ctx.doc.Pastilles1.Nb(), reste);
        EXPECT_EQ(typon().Lst()->count(), reste);
        EXPECT_NE(picture().Point(dernier.X1 + 1, dernier.Y1 + 1), Noir);
    }
    EXPECT_FALSE(entree("mnuUndo").isEnabled());
    EXPECT_FALSE(frame->CmdUndo()->isEnabled());
}

} // namespace
} // namespace velorne::test
