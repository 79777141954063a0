#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace velorne {

// The PNG file of a picture, pixel for pixel. Drawings hold few colours: up to 256 they are
// written as a palette (packed to 1, 2 or 4 bits when that is enough), otherwise as 8-bit RGB;
// both with the fastest compression, which flat pictures hardly need more of.
// Nothing when the encoder fails.
std::optional<std::string> CoderPng(const QImage& image);

} // namespace velorne
