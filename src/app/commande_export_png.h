#pragma once

#include "render/image_indexee.h"

#include <QImage>
#include <QSizeF>
#include <optional>
#include <string>

namespace velorne {

// The PNG file of a picture, pixel for pixel. Drawings hold few colours: up to 256 they are
// written as a palette (packed to 1, 2 or 4 bits when that is enough), otherwise as 8-bit RGB;
// both with the fastest compression, which flat pictures hardly need more of.
// The physical size (pHYs) is the sheet's when given, in millimetres, else the picture's own
// resolution. Nothing when the encoder fails.
std::optional<std::string> CoderPng(const QImage& image,
                                    std::optional<QSizeF> feuilleMm = std::nullopt);

// The same file from a picture of palette indices, every pixel read once.
std::optional<std::string> CoderPng(const ImageIndexee& image,
                                    std::optional<QSizeF> feuilleMm = std::nullopt);

} // namespace velorne
