#pragma once

#include "document/genres.h"
#include "render/etat_dessin.h"
#include "render/surface.h"

#include <array>
#include <string>

namespace velorne {

// A renderer of one kind: T = TailleElem, then the two points and the text of the element.
using Rendu = void (*)(ContexteRendu&, Surface&, float T, float X1, float Y1, float X2, float Y2,
                       const std::string& Texte);

// The screen renderer of a kind; nullptr for a kind drawn as nothing.
Rendu RenduDuGenre(Genre genre);

// Draws the element held in the buffer with the renderer of its kind.
void TracerTampon(ContexteRendu& c, Surface& s);

} // namespace velorne
