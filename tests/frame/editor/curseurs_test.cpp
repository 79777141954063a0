#include "editor/curseurs.h"
#include "frame/image_icone.h"
#include "souris_fixture.h"

namespace velorne::test {
namespace {

using Curseurs = FixtureSouris;

// The cursor shape seen while the redraw is under way (when it shows the drawing notice) and
// once it has ended.
std::pair<Qt::CursorShape, Qt::CursorShape> PendantEtApres(ContexteApplication& ctx,
                                                           FrmTypon& typon) {
    Qt::CursorShape pendant = Qt::BlankCursor;
    ctx.dessin.AvisDessin = true;
    ctx.dessin.AfficherAvisDessin = [&] { pendant = typon.cursor().shape(); };
    typon.redessiner();
    ctx.dessin.AvisDessin = false;
    return {pendant, typon.cursor().shape()};
}

bool EstLaLoupe(const QCursor& curseur) {
    return curseur.shape() == Qt::BitmapCursor && curseur.hotSpot() == QPoint(12, 12) &&
           curseur.pixmap().toImage() == ImageCurseurZoom().toImage();
}

TEST_F(Curseurs, RedrawShowsTheBusyCursorThenTheArrow) {
    EXPECT_EQ(PendantEtApres(ctx, typon()), (std::pair{Qt::WaitCursor, Qt::ArrowCursor}));
}

TEST_F(Curseurs, ZoomToolShowsTheMagnifierUntilAnotherToolIsUsed) {
    QTest::mouseClick(frame->ImgIcone(4), Qt::LeftButton);
    ASSERT_EQ(ctx.dessin.Outil, 17);
    EXPECT_TRUE(EstLaLoupe(typon().cursor()));

    // A redraw is busy, then gives the zoom tool its cursor back.
    EXPECT_EQ(PendantEtApres(ctx, typon()).first, Qt::WaitCursor);
    EXPECT_TRUE(EstLaLoupe(typon().cursor()));
    survol(40, 40);
    EXPECT_TRUE(EstLaLoupe(typon().cursor()));

    outil(1);
    survol(40, 40);
    EXPECT_EQ(typon().cursor().shape(), Qt::ArrowCursor);
}

TEST(CurseurZoom, IsAMagnifierWithAClearBackground) {
    const QImage image = ImageCurseurZoom().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Clear around the glass, black on the rim and on the handle, clear inside the lens away
    // from the plus sign.
    EXPECT_EQ(qAlpha(image.pixel(30, 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(2, 30)), 0);
    EXPECT_EQ(image.pixel(21, 12), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(24, 24), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(12, 12), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(8, 15)), 0);
}

} // namespace
} // namespace velorne::test
