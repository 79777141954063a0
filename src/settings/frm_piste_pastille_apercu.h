#pragma once

#include <cstdint>

class QImage;

namespace velorne {

// Draws in black, centred on the image, the element of sized tool outil (0 track, 1 round pad,
// 2 square pad, 3 and 4 IC rows) at taille pixels, as the palette's preview does: a bar taille
// thick across the whole width, a disc or a square of half-size taille, or an oblong of two
// discs joined by that square. Other tools, and a size that is not a finite number >= 0, draw
// nothing.
void DessinerApercuOutil(QImage& image, std::int16_t outil, float taille);

} // namespace velorne
