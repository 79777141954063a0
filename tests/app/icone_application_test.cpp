#include "app/icone_application.h"

#include <QColor>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// Points of the 128-unit drawing, read at 256 pixels: the corner outside the board, the board,
// a pad's copper and its hole.
TEST(IconeApplication, TheDrawingIsRenderedAtEverySize) {
    const QImage image = RenduIcone(256);
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
    EXPECT_EQ(QColor(image.pixel(40, 128)), QColor(0x1d, 0x5c, 0x3a));
    EXPECT_EQ(QColor(image.pixel(80, 60)), QColor(0xe3, 0x9a, 0x3b));
    EXPECT_EQ(QColor(image.pixel(60, 60)), QColor(0xf4, 0xf1, 0xe8));

    const QIcon icone = IconeApplication();
    for (int taille : TaillesIcone) {
        EXPECT_TRUE(icone.availableSizes().contains(QSize(taille, taille))) << taille;
        const QImage petite = icone.pixmap(taille, taille).toImage();
        EXPECT_EQ(petite.size(), QSize(taille, taille));
        EXPECT_GT(qAlpha(petite.pixel(taille / 2, taille / 2)), 200) << taille;
    }
}

} // namespace
} // namespace velorne
