#pragma once

#include "document/couleur.h"
#include "render/etat_dessin.h"
#include "render/surface.h"

namespace velorne {

// Size previews of the palette and of the size dialog. Both draw on a surface whose user
// unit is the pixel.

// Six separator-coloured lines: through the box's centre and one 2.54 mm step either side,
// both ways.
void GrilleApercu(Surface& s, const EtatDessin& etat, const TableCouleurs& couleurs);

// The element of a sized tool (0 track, 1 round pad, 2 square pad, 3 and 4 IC rows) at the
// given size, in black, centred on the box. Other tools draw nothing.
void ApercuTaille(Surface& s, int outil, float taille);

} // namespace velorne
