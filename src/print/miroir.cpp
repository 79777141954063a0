/*
 * Mirrors printing in two ways: TransformMiroir builds a QTransform for an area, and
 * EchelleRetournee flips a surface's own scale, which is saved at construction and put back by its
 * destructor.
 */
#include "print/miroir.h"

namespace velorne {

QTransform TransformMiroir(MiroirImpression miroir, double largeur, double hauteur) {
    switch (miroir) {
    case MiroirImpression::Horizontal:
        return {-1, 0, 0, 1, largeur, 0};
    case MiroirImpression::Vertical:
        return {1, 0, 0, -1, 0, hauteur};
    case MiroirImpression::Sans:
        break;
    }
    return {};
}

EchelleRetournee::EchelleRetournee(Surface& s, MiroirImpression miroir, float largeur,
                                   float hauteur)
    : s_(s), gauche_(s.ScaleLeft()), haut_(s.ScaleTop()), largeur_(s.ScaleWidth()),
      hauteur_(s.ScaleHeight()) {
    if (miroir == MiroirImpression::Horizontal) {
        // A negative width turns x over: with a left of largeur - gauche_, scale x lands where
        // largeur - x would land unmirrored.
        s.setScale(largeur - gauche_, haut_, -largeur_, hauteur_);
    } else if (miroir == MiroirImpression::Vertical) {
        s.setScale(gauche_, hauteur - haut_, largeur_, -hauteur_);
    }
}

EchelleRetournee::~EchelleRetournee() {
    s_.setScale(gauche_, haut_, largeur_, hauteur_);
}

} // namespace velorne
