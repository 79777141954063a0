#pragma once

#include "editor/commandes_services.h"

#include <QPointF>

namespace velorne {

// Connects the view entries of the drawing window (zooms, zoom in and out, start-up zoom, grids,
// faces, display speed, fancy display, pointer position, refresh, DIL pad and text options). The
// frame is optional. Ctrl+wheel over the window zooms about the pointer.
void InstallerCommandesVue(const ServicesCommandes& s);

// Zoom to a factor of 1 to 4: menus and labels, window sized and scaled, typon redrawn. The
// mirror of the view state is kept at the new zoom.
void Zoomer(const ServicesCommandes& s, float facteur);

// The zoom, then the point (drawing units) brought to the middle of the frame's view; at
// factor 1 the view goes back to the top left corner.
void ZoomerVers(const ServicesCommandes& s, float facteur, float centreX, float centreY);

// `pas` factors up (positive) or down from the current zoom, within 1 to 4, keeping the point
// under `pixel` (a pixel of the drawing window) under the pointer.
void ZoomerAutour(const ServicesCommandes& s, int pas, QPointF pixel);

} // namespace velorne
