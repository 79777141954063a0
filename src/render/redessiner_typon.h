#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

namespace velorne {

// Whole redraw: background and grid (drawing window only), then the six stores layer by
// layer with the edited face on top, and the selection marks (drawing window only). Reads the
// document only; the elements of a step being undone (EtapeAnnulee) are not drawn.
void RedessinerTypon(ContexteRendu& ctx, Surface& surface);

// Widens MiniX..MaxiY to take in every element; starts from the centre of the surface when
// the typon is empty, else from the values kept since the last call.
void CalculerCadre(ContexteRendu& ctx, const Surface& surface);

// The buffer takes the drawing colour and face of the face being edited.
void PreparerFaceCourante(ContexteRendu& ctx);

} // namespace velorne
