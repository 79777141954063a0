#pragma once

#include "ui/commande.h"
#include "ui/contexte_application.h"

class QAction;

namespace velorne {

struct ServicesCommandes;

// Sizes the drawing window for the zoom: back to its zoom 1 size, a scale of one drawing unit
// per `zoom` pixels (running backwards along the mirrored axis), then grown by the zoom so
// that the whole sheet stays addressable in the same drawing units.
void MettreAEchelle(const ServicesCommandes& s, float zoom, Miroir miroir);

// Lets pending window events run (paints and resizes queued by a command).
void LaisserPasserEvenements();

// A menu entry of the drawing window by its handle, or by its objectName.
QAction& Entree(ContexteApplication& ctx, CommandeTypon commande);
QAction& Entree(ContexteApplication& ctx, const char* nom);

// Rewrites the settings file; a failed write keeps the values in memory for the next one.
void EcrireReglagesCourants(ContexteApplication& ctx);

} // namespace velorne
