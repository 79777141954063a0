#pragma once

#include <QImage>
#include <QString>
#include <cmath>
#include <vector>

namespace velorne::test {

// A square of image pixels painted black on a white scan.
struct Marque {
    int x;
    int y;
    int cote = 1;
};

// A white image with black marks, at that resolution (none: the default Qt gives).
inline QImage ImageMarquee(int largeur, int hauteur, const std::vector<Marque>& marques,
                           double dpi = 0) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const Marque& m : marques) {
        for (int y = m.y; y < m.y + m.cote; ++y) {
            for (int x = m.x; x < m.x + m.cote; ++x) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    if (dpi > 0) {
        const int parMetre = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(parMetre);
        image.setDotsPerMeterY(parMetre);
    }
    return image;
}

// Saved in the format of the name's suffix; a .ppm file holds no resolution at all.
inline bool EnregistrerImage(const QImage& image, const QString& chemin) {
    return image.save(chemin);
}

} // namespace velorne::test
