/*
 * Converts Couleur to and from Qt colours by red, green and blue only: qRgb makes them opaque, and
 * alpha is dropped coming back.
 */
#pragma once

#include "document/couleur.h"

#include <QColor>
#include <QRgb>

namespace velorne {

inline QRgb VersQRgb(Couleur c) {
    return qRgb(c.r, c.g, c.b);
}

inline QColor VersQColor(Couleur c) {
    return QColor(c.r, c.g, c.b);
}

inline Couleur DepuisQRgb(QRgb rgb) {
    return Couleur{static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                   static_cast<std::uint8_t>(qBlue(rgb))};
}

} // namespace velorne
