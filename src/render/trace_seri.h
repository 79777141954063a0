#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

#include <string>

namespace velorne {

// Draws the silkscreen element held in the record buffer, chosen by its Genre (an unknown
// code draws nothing), then refreshes the surface in slow display.
void TracerSeri(ContexteRendu& c, Surface& s);

// Silkscreen outlines: black, one-pixel pen, never filled, whatever the surface and face.
// Texte is not used. Resistor, capacitor and DIL read the form from the buffer's Genre.
void TracerLigne(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                 const std::string& Texte);
void TracerRectangle(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                     const std::string& Texte);
// T is the radius; a negative or non-finite radius draws nothing.
void TracerRond(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                const std::string& Texte);
// T body length, X2 half the body thickness, Y2 lead length.
void TracerResistance(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                      const std::string& Texte);
// T length; arcs of radius 4 units on the screen, scaled for the preview and the printer.
void TracerCondensateur(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2,
                        float Y2, const std::string& Texte);
// T package length, X2 half the pin pitch.
void TracerDil(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
               const std::string& Texte);

// Scale of the capacitor's arcs: 10 on the screen surfaces.
float EchelleCondensateur(const EtatDessin& etat, GenreSurface genre);

} // namespace velorne
