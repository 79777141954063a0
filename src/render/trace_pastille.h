#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

#include <string>

namespace velorne {

// Draws the pad, filled shape or text held in the record buffer, by its Genre; refreshes the
// surface afterwards in slow display.
void TracerPastille(ContexteRendu& c, Surface& s);

// One renderer per kind: T = TailleElem, then the two points and the text of the element.
void TracerPastRonde(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                     const std::string& Texte);
void TracerPastCarree(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                      const std::string& Texte);
void TracerPastCIH(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                   const std::string& Texte);
void TracerPastCIV(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                   const std::string& Texte);
void TracerFormePleine(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2,
                       float Y2, const std::string& Texte);
void TracerTriangle(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                    const std::string& Texte);
void TracerTexte(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                 const std::string& Texte);

// The point size of the texts on a screen surface at that zoom.
float PointsTexteEcran(float zoom);

} // namespace velorne
