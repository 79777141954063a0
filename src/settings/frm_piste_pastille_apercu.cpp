/*
 * Paints a tool's preview shape in black onto a QImage, centred on the image's middle pixel. Two
 * helpers test every pixel of the image against a closed rectangle or a disc, so a shape that runs
 * past the edges is simply clipped. The entry point chooses among them, or combines them, by tool
 * number.
 */
#include "settings/frm_piste_pastille_apercu.h"

#include <QImage>
#include <cmath>

namespace velorne {

namespace {

const QRgb Encre = qRgb(0, 0, 0);

void remplirRectangle(QImage& image, float x1, float y1, float x2, float y2) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x >= x1 && x <= x2 && y >= y1 && y <= y2) {
                image.setPixel(x, y, Encre);
            }
        }
    }
}

void remplirDisque(QImage& image, float cx, float cy, float rayon) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float dx = x - cx;
            const float dy = y - cy;
            if (dx * dx + dy * dy <= rayon * rayon) {
                image.setPixel(x, y, Encre);
            }
        }
    }
}

// Rows cy - a to cy + b make a bar exactly s rows thick whether s is even or odd.
void barre(QImage& image, float cy, float s) {
    const float moitie = s / 2;
    float a = std::floor(moitie);
    float b = a;
    // When s/2 is whole, for example s = 4, then a = 2 and b = 1, giving rows cy-2 to cy+1; when
    // it is not, for example s = 5, then a = b = 2, giving rows cy-2 to cy+2; when s = 0, the rows
    // run from cy to cy-1 and nothing is drawn.
    if (moitie == std::floor(moitie)) {
        a = moitie;
        b = moitie - 1;
    }
    remplirRectangle(image, 0, cy - a, static_cast<float>(image.width() - 1), cy + b);
}

} // namespace

void DessinerApercuOutil(QImage& image, std::int16_t outil, float taille) {
    // NaN, infinite or negative sizes return before any pixel is touched; a size of 0 still paints
    // the single centre pixel for the disc and the square.
    if (!std::isfinite(taille) || taille < 0) {
        return;
    }
    // The division is done on integers first: a width of 101 gives cx = 50, the middle pixel.
    const float cx = static_cast<float>(image.width() / 2);
    const float cy = static_cast<float>(image.height() / 2);
    const float s = taille;
    switch (outil) {
    case 0:
        barre(image, cy, s);
        break;
    case 1:
        remplirDisque(image, cx, cy, s);
        break;
    case 2:
        // The bounds are inclusive, so with s = 3 the square covers cx-3 to cx+3, seven pixels a
        // side.
        remplirRectangle(image, cx - s, cy - s, cx + s, cy + s);
        break;
    case 3:
        // The disc centres sit on the square's left and right edges, so the shape is 4s wide and
        // 2s high; case 4 puts them on the top and bottom edges instead.
        remplirRectangle(image, cx - s, cy - s, cx + s, cy + s);
        remplirDisque(image, cx - s, cy, s);
        remplirDisque(image, cx + s, cy, s);
        break;
    case 4:
        remplirRectangle(image, cx - s, cy - s, cx + s, cy + s);
        remplirDisque(image, cx, cy - s, s);
        remplirDisque(image, cx, cy + s, s);
        break;
    default:
        break;
    }
}

} // namespace velorne
