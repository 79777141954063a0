#pragma once

#include "render/surface.h"

#include <QPointF>
#include <QTransform>

namespace velorne {

// The mirror of the copper on paper ("Horizontal", "Vertical", "Sans").
enum class MiroirImpression { Sans, Horizontal, Vertical };

// The page turned over across an area of largeur x hauteur: x becomes largeur - x for the
// horizontal mirror, y becomes hauteur - y for the vertical one.
QTransform TransformMiroir(MiroirImpression miroir, double largeur, double hauteur);

// A surface's scale turned over for as long as this lives, across the same axis as
// TransformMiroir(miroir, largeur, hauteur) in the scale's units: what is drawn through it comes
// out where the mirrored coordinates would put it, and a printer turns the letters too.
class EchelleRetournee {
public:
    EchelleRetournee(Surface& s, MiroirImpression miroir, float largeur, float hauteur);
    ~EchelleRetournee();
    EchelleRetournee(const EchelleRetournee&) = delete;
    EchelleRetournee& operator=(const EchelleRetournee&) = delete;

private:
    Surface& s_;
    float gauche_;
    float haut_;
    float largeur_;
    float hauteur_;
};

} // namespace velorne
