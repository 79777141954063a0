#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

#include <cstdint>

namespace velorne {

// Sets doc.CouleurTrait for a copper element of face doc.Face drawn on s. With the layer's erase
// tool current (outilEffacement), the caller's colour is kept.
void AppliquerCouleurFace(ContexteRendu& c, const Surface& s, std::int16_t outilEffacement);

} // namespace velorne
