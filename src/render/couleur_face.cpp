/*
 * Picks the line colour of a copper element from its face, the surface kind and the display mode,
 * and writes it into the pass's buffer.
 */
#include "render/couleur_face.h"

namespace velorne {

namespace {

struct CouleursDeFace {
    RoleCouleur proche;
    RoleCouleur loin;
    Couleur fantaisie;
};

// Face 1 is near when face 1 is edited or seen from the component side, face 2 otherwise.
constexpr CouleursDeFace Face1{CouleurFace1, CouleurFace1Loin, FantaisieFace1};
constexpr CouleursDeFace Face2{CouleurFace2Loin, CouleurFace2, FantaisieFace2};

} // namespace

void AppliquerCouleurFace(ContexteRendu& c, const Surface& s) {
    Tampon& t = c.tampon;
    if (t.CouleursImposees) {
        return;
    }
    if (s.kind() == GenreSurface::Imprimante) {
        t.CouleurTrait = Noir;
        return;
    }
    // A buffer face other than 1 or 2 leaves CouleurTrait as it was.
    const CouleursDeFace* face = t.Face == 1 ? &Face1 : t.Face == 2 ? &Face2 : nullptr;
    if (face == nullptr) {
        return;
    }
    // Face2 swaps its roles, so on a face-1 pass a face-2 element gets CouleurFace2Loin, and
    // otherwise it gets CouleurFace2.
    const bool vueFace1 = c.face() == 1 || s.kind() == GenreSurface::VueAvant;
    t.CouleurTrait = c.couleurs[vueFace1 ? face->proche : face->loin];
    if (s.kind() == GenreSurface::FenetreDessin && c.etat.AffichageFantaisie == 1) {
        t.CouleurTrait = face->fantaisie;
    }
}

} // namespace velorne
