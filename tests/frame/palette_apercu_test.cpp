/*
 * Checks the drawing preview that the tool palette shows in `PctDessin`. For each tool button and
 * size, given pixels must be black and others must not, and the grid lines must take the separator
 * colour. The tests work through `PaletteFixture`: clicking a tool button and setting the size bar
 * redraws the preview, which is then read back as an image.
 */
#include "palette_fixture.h"

#include <QImage>
#include <QPixmap>

namespace velorne::test {
namespace {

// The preview is 60 x 36 pixels: elements are centred on (30, 18); the grid lines run through
// x = 19, 29, 39 and y = 7, 17, 27 (2.54 mm = 10 pixels).
struct CasApercu {
    // Index of the tool button that is clicked.
    int bouton;
    // Value given to the size bar after the click.
    int taille;
    // Pixels that must be black; `autres` lists pixels that must not be.
    std::vector<QPoint> noirs;
    std::vector<QPoint> autres;
};

// Track widths can be read off rows: at size 4, rows 16 to 19 are black and 15 and 20 are not,
// which is four rows. At size 3 the black rows are 17 to 19.
const CasApercu CasApercus[] = {
    {0, 4, {{5, 16}, {5, 19}, {55, 18}}, {{5, 15}, {5, 20}}},
    {0, 3, {{5, 17}, {5, 19}}, {{5, 16}, {5, 20}}},
    {1, 5, {{30, 18}, {34, 18}, {26, 18}, {30, 14}, {30, 22}}, {{37, 18}, {30, 25}, {34, 22}}},
    {2, 4, {{26, 14}, {34, 22}, {30, 18}}, {{25, 18}, {30, 23}, {35, 18}}},
    {3, 3, {{30, 18}, {25, 18}, {35, 18}, {30, 15}, {30, 21}}, {{22, 18}, {38, 18}, {30, 13}}},
    {4, 3, {{30, 18}, {30, 13}, {30, 23}, {27, 18}, {33, 18}}, {{30, 10}, {30, 26}, {35, 18}}},
};

using PaletteApercu = PaletteFixture;

QImage Apercu(QWidget* pct) {
    // Assumes `PctDessin` is a `QLabel` and converts its pixmap into a `QImage` so single pixels
    // can be read.
    return static_cast<QLabel*>(pct)->pixmap().toImage();
}

TEST_F(PaletteApercu, ShowsTheToolAtItsSizeCentredOnTheBox) {
    for (const CasApercu& cas : CasApercus) {
        // The trace key combines button and size: button 2 at size 4 is reported as 204.
        SCOPED_TRACE(cas.bouton * 100 + cas.taille);
        clicOutil(cas.bouton);
        palette->HsbTaille()->setValue(cas.taille);
        const QImage image = Apercu(controle("PctDessin"));
        // The image must keep the palette's fixed drawing size, otherwise the pixel coordinates
        // below would be meaningless.
        ASSERT_EQ(image.size(), QSize(PaletteOutils::LargeurDessin, PaletteOutils::HauteurDessin));
        for (const QPoint& p : cas.noirs) {
            EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
        }
        for (const QPoint& p : cas.autres) {
            EXPECT_NE(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
        }
    }
}

TEST_F(PaletteApercu, GridLinesAreOneStepApartInTheSeparatorColour) {
    // The separator colour is changed before the click so that the redraw uses it.
    ctx.reglages.Couleurs[CouleurSeparateur] = Couleur{10, 200, 30};
    clicOutil(0);
    // At size 1 the track covers only row 18, as the checks on (5, 18) and (5, 19) confirm.
    palette->HsbTaille()->setValue(1);
    const QImage image = Apercu(controle("PctDessin"));
    const QColor separateur(10, 200, 30);
    for (int x : {19, 29, 39}) {
        EXPECT_EQ(image.pixelColor(x, 2), separateur) << x;
    }
    for (int y : {7, 17, 27}) {
        EXPECT_EQ(image.pixelColor(2, y), separateur) << y;
    }
    // Points just off the grid lines, such as x = 40 next to 39 or y = 28 next to 27, must stay
    // white background.
    for (const QPoint p : {QPoint(40, 2), QPoint(2, 28), QPoint(9, 2), QPoint(2, 3)}) {
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(image.pixelColor(5, 18), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 19), QColor(Qt::white));
}

} // namespace
} // namespace velorne::test
