#pragma once

#include "couleur.h"
#include "element_typon.h"

#include <cstdint>
#include <string>

namespace velorne {

// The record buffer: the working fields through which one element passes to a renderer, with
// the colours it is drawn in. Every drawing pass holds its own, so that no reader of the
// document ever writes into it.
struct Tampon {
    std::string Genre;
    std::string Texte;
    float TailleElem = 0;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    // The face of the element being drawn.
    std::int16_t Face = 1;
    Couleur CouleurTrait = CouleursParDefaut[CouleurFace1];
    Couleur CouleurTrou = Blanc;
    // Set by whoever chose CouleurTrait and CouleurTrou itself (the marks): the renderers keep
    // them instead of the face colours.
    bool CouleursImposees = false;
};

// Loads the buffer with an element's kind, text, size, points and face.
void ChargerTampon(Tampon& tampon, const ElementTypon& element);

} // namespace velorne
