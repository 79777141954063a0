#pragma once

#include "render/etat_dessin.h"

namespace velorne {

struct ServicesCommandes;

// Sizes the drawing window for the zoom: back to its zoom 1 size, a scale of one drawing unit
// per `zoom` pixels (running backwards along the mirrored axis), then grown by the zoom so
// that the whole sheet stays addressable in the same drawing units.
void MettreAEchelle(const ServicesCommandes& s, float zoom, Miroir miroir);

// Lets pending window events run (paints and resizes queued by a command).
void LaisserPasserEvenements();

} // namespace velorne
