#pragma once

#include "editor/commandes_services.h"
#include "ui/contexte_application.h"

namespace velorne {

// Connects the drawing window's whole-typon entries: erase everything, the three mirrors,
// the typon move (and its popup twin) and the two sheet sizes. Undo is the window's own
// (FrmTypon::annulerEtape).
void InstallerCommandesTypon(const ServicesCommandes& s);

// Shifts every element of every store by (dx, dy), rounded to whole drawing units (halves to
// even): tracks at both ends, pads and shapes at both points except a text's second point
// (its options), silkscreen at its first point and also the second for "Rect" and "Lig" (the
// other kinds keep parameters there); then the typon frame values; then redraws. Not an undo
// step; the saved-state flag is left alone.
void DeplacerTypon(ContexteApplication& ctx, float dx, float dy);

} // namespace velorne
