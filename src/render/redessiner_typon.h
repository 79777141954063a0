#pragma once

#include "render/etat_dessin.h"
#include "render/surface.h"

namespace velorne {

// Whole redraw: background and grid (drawing window only), then the six stores layer by
// layer with the edited face on top. The same pass drops the elements of the step being
// undone (EtapeAnnulee) from the stores instead of drawing them.
void RedessinerTypon(ContexteRendu& ctx, Surface& surface);

// Widens MiniX..MaxiY to take in every element; starts from the centre of the surface when
// the typon is empty, else from the values kept since the last call.
void CalculerCadre(ContexteRendu& ctx, const Surface& surface);

// The drawing colour and face of the face being edited, as the face menu shows it.
void PreparerFaceCourante(ContexteRendu& ctx);

} // namespace velorne
