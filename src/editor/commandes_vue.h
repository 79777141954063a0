#pragma once

#include "ui/contexte_application.h"

#include <QPointF>

namespace velorne {

// Connects the view entries of the drawing window (zooms, zoom in and out, start-up zoom, grids,
// faces, display speed, fancy display, pointer position, refresh, DIL pad and text options). Needs
// ctx.typon; the frame (ctx.frame) is optional. Ctrl+wheel over the
// window zooms about the pointer.
void InstallerCommandesVue(ContexteApplication& ctx);

// Zoom to a factor of 1 to 4: menus and labels, window sized and scaled, typon redrawn. The
// mirror of the view state is kept at the new zoom.
void Zoomer(ContexteApplication& ctx, float facteur);

// The zoom, then the point (drawing units) brought to the middle of the frame's view; at
// factor 1 the view goes back to the top left corner.
void ZoomerVers(ContexteApplication& ctx, float facteur, float centreX, float centreY);

// `pas` factors up (positive) or down from the current zoom, within 1 to 4, keeping the point
// under `pixel` (a pixel of the drawing window) under the pointer.
void ZoomerAutour(ContexteApplication& ctx, int pas, QPointF pixel);

} // namespace velorne
