#pragma once

#include "document/element_typon.h"
#include "render/etat_dessin.h"
#include "render/surface.h"

namespace velorne {

// Paints an element of the edited face as a selection click leaves it: in the marker colours
// of its kind when marque, else back in the face colour (tracks, pads and shapes) or black
// (silkscreen lines). Kinds without a mark look are left as they are.
void PeindreMarque(ContexteRendu& c, Surface& s, const ElementTypon& e, bool marque);

} // namespace velorne
