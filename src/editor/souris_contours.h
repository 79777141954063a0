#pragma once

#include "document/couleur.h"
#include "render/etat_dessin.h"
#include "render/outils.h"
#include "ui/etat_edition.h"

namespace velorne {

class FrmTypon;

// Drag feedback of the drawing tools, written into the drawing window's floating outlines
// (never into the picture). Coordinates and sizes in drawing units; (X, Y) is the pointer.

// Pad preview centred on the pointer: `taille` is the stored pad value, half the outer size.
// Round pads show an oval, the other pads a rectangle.
void ContourPastille(FrmTypon& f, float taille, float X, float Y, bool ronde);
// Rectangle spanning the press point and the pointer, whatever the quadrant.
void ContourRectangle(FrmTypon& f, float X1, float Y1, float X, float Y);
// Circle centred on the press point; its radius is the larger of the two distances.
void ContourRond(FrmTypon& f, float X1, float Y1, float X, float Y);
// Right triangle with the right angle at the press point.
void ContourTriangle(FrmTypon& f, float X1, float Y1, float X, float Y);
// Line from the stored first point to the pointer.
void ContourLigne(FrmTypon& f, float X1, float Y1, float X, float Y);
// The track from the stored first point to the pointer at its width and colour.
void ContourPiste(FrmTypon& f, float largeur, Couleur teinte, float X1, float Y1, float X, float Y);

// Components, p being the 2.54 mm step. Resistor: body length L, thickness T; the pointer is
// the end of the right (or lower) lead.
void ContourResistance(FrmTypon& f, int orientation, float p, float L, float T, float X, float Y);
void ContourCondensateur(FrmTypon& f, int orientation, float L, float X, float Y);
// DIL forms 0 to 3; N is the package length. The four pin marks stand at the first and last
// pins of both rows of the outline the package will get.
void ContourDil(FrmTypon& f, int forme, float p, float N, float X, float Y);

// The outline of a component tool in the current orientation, sized from the component length
// and thickness chosen in the palette; other tools leave the outlines alone.
void ContourComposant(FrmTypon& f, Outil outil, const EtatDessin& dessin,
                      const EtatEdition& edition, float X, float Y);

} // namespace velorne
