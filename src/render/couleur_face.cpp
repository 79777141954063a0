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

void AppliquerCouleurFace(ContexteRendu& c, const Surface& s, std::int16_t outilEffacement) {
    if (c.etat.Outil == outilEffacement) {
        return;
    }
    if (s.kind() == GenreSurface::Imprimante) {
        c.doc.CouleurTrait = Noir;
        return;
    }
    const CouleursDeFace* face = c.doc.Face == 1 ? &Face1 : c.doc.Face == 2 ? &Face2 : nullptr;
    if (face == nullptr) {
        return;
    }
    const bool vueFace1 = c.doc.mnuFace1 || s.kind() == GenreSurface::VueAvant;
    c.doc.CouleurTrait = c.couleurs[vueFace1 ? face->proche : face->loin];
    if (s.kind() == GenreSurface::FenetreDessin && c.etat.AffichageFantaisie == 1) {
        c.doc.CouleurTrait = face->fantaisie;
    }
}

} // namespace velorne
