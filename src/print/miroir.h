#pragma once

#include <QPointF>
#include <QTransform>

namespace velorne {

// The mirror of the copper on paper ("Horizontal", "Vertical", "Sans").
enum class MiroirImpression { Sans, Horizontal, Vertical };

// The page turned over across an area of largeur x hauteur: x becomes largeur - x for the
// horizontal mirror, y becomes hauteur - y for the vertical one.
QTransform TransformMiroir(MiroirImpression miroir, double largeur, double hauteur);

} // namespace velorne
