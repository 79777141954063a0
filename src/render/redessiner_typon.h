#pragma once

#include "render/etat_dessin.h"
#include "render/raster_surface.h"
#include "render/rendus_genres.h"
#include "render/surface.h"

namespace velorne {

// Whole redraw: background and grid (drawing window only), then the six stores layer by
// layer with the edited face on top, and the selection marks (drawing window only). Reads the
// document only; the elements of a step being undone (EtapeAnnulee) are not drawn.
void RedessinerTypon(ContexteRendu& ctx, Surface& surface);

// Repaints, in the drawing window, only the pixels of the cells in the box, exactly as the whole
// redraw paints them (background, grid, elements meeting the box layer by layer, marks), without
// the drawing notice. False when that cannot be done exactly (the fancy frame, which follows
// every element, a filled triangle meeting the box, a box that is not finite, another kind of
// surface): the caller redraws the whole picture.
bool RedessinerZone(ContexteRendu& ctx, RasterSurface& surface, const BoiteUnites& zone);

// The user units of one em of the drawing window's texts on the surface.
double EmTexteEcran(const ContexteRendu& ctx, const RasterSurface& surface);

// Widens MiniX..MaxiY to take in every element; starts from the centre of the surface when
// the typon is empty, else from the values kept since the last call.
void CalculerCadre(ContexteRendu& ctx, const Surface& surface);

// The buffer takes the drawing colour and face of the face being edited.
void PreparerFaceCourante(ContexteRendu& ctx);

} // namespace velorne
