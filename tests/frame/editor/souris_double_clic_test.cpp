#include "souris_fixture.h"

namespace velorne::test {
namespace {

// What a widget receives for a double-click: the second press comes as a double-click event.
class SourisDoubleClic : public FixtureSouris {
protected:
    void doubleClic(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
        clic(x, y, b);
        envoyer(QEvent::MouseButtonDblClick, b, b, x, y);
        relache(x, y, b);
    }
};

TEST_F(SourisDoubleClic, PadToolRecordsOnePadAndOneStep) {
    outil(1);
    doubleClic(50, 50);
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(typon().Lst()->count(), 1);
    // The next single click is a click of its own again.
    clic(80, 50);
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 2);
}

TEST_F(SourisDoubleClic, ZoomToolZoomsOnce) {
    souris->zoomerVers = [](float, float, float) {};
    ctx.dessin.Outil = 17;
    doubleClic(120, 80);
    EXPECT_EQ(ctx.doc.Zoom, 2);
}

TEST_F(SourisDoubleClic, TrackToolKeepsItsFirstPoint) {
    outil(0);
    doubleClic(20, 20);
    EXPECT_EQ(ctx.edition.PointEnAttente, 1);
    clic(60, 20);
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].X1, 20);
    EXPECT_EQ(ctx.doc.Pistes1[1].X2, 60);
}

} // namespace
} // namespace velorne::test
