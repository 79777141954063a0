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

} // namespace velorne
