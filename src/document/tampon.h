#pragma once

#include "couleur.h"
#include "element_typon.h"

namespace velorne {

// The record buffer: the working copy through which one element passes to a renderer, with
// the colours it is drawn in. Every drawing pass holds its own, so that no reader of the
// document ever writes into it.
struct Tampon : ElementTypon {
    Tampon() { Face = 1; }

    Couleur CouleurTrait = CouleursParDefaut[CouleurFace1];
    Couleur CouleurTrou = Blanc;
    // Set by whoever chose CouleurTrait and CouleurTrou itself (the marks): the renderers keep
    // them instead of the face colours.
    bool CouleursImposees = false;
};

// Loads the buffer with an element's kind, text, size, points and face.
void ChargerTampon(Tampon& tampon, const ElementTypon& element);

} // namespace velorne
