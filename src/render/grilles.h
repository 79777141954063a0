#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

namespace velorne {

// Grid lines at the chosen pitch, with a darker line every 10.16 mm.
void DessinerGrilleLignes(ContexteRendu& ctx, Surface& surface);

// Grid points, always at the 2.54 mm pitch, with a darker point every 10.16 mm both ways.
void DessinerGrillePoints(ContexteRendu& ctx, Surface& surface);

} // namespace velorne
