#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

#include <string>

namespace velorne {

// Draws the track held in the record buffer, then refreshes the surface in slow display.
void TracerPisteCourante(ContexteRendu& c, Surface& s);

// Draws one track of full width T from (X1, Y1) to (X2, Y2) with round ends, in the face
// colour (or the colour the caller imposed in the buffer). Texte is not used. A width that is not a positive finite number draws nothing.
void TracerPiste(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                 const std::string& Texte);

} // namespace velorne
