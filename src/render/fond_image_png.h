#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>

namespace velorne {

enum class EtatPngFond { Lu, Entrelace, TropGrand, Illisible };

struct PngFond {
    EtatPngFond etat = EtatPngFond::Illisible;
    QImage image;
    QSize taille; // from the header, once it is read
};

// A PNG read row by row into the smallest picture that holds it: Indexed8 for a palette, a
// grey image or up to 256 colours, else RGB888. Alpha is dropped, 16-bit channels keep their
// high byte, pHYs in metres becomes the picture's resolution. An interlaced file is left to
// another reader, and one over pixelsMaximum is not decoded at all.
PngFond LirePngFond(QIODevice& appareil, qint64 pixelsMaximum);

} // namespace velorne
