#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

#include <cstdint>

namespace velorne {

// Sets the buffer's CouleurTrait for a copper element of the buffer's face drawn on s, unless
// the caller imposed its colours (the selection marks).
void AppliquerCouleurFace(ContexteRendu& c, const Surface& s);

} // namespace velorne
