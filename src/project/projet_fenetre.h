#pragma once

#include "ui/contexte_application.h"

#include <QString>
#include <cstdint>

namespace velorne {

// What the project commands change in the frame and the drawing window.

// Named state: Open (menus and icon) disabled, Close enabled; the delete entries are disabled
// too when asked (a document just opened).
void MenusEtatNomme(ContexteApplication& ctx, bool desactiverSuppression);
// Unnamed state: Open and delete enabled, Close disabled.
void MenusEtatSansNom(ContexteApplication& ctx);

// The current file name: the frame's label and the document's copy of it.
void AfficherNomTypon(ContexteApplication& ctx, const QString& nom);
QString NomTyponAffiche(const ContexteApplication& ctx);

// The drawing window sized in twips, scale in pixels; the drawing sizes follow the result.
// With majTypon the typon sizes also take the size obtained.
void DimensionnerTypon(ContexteApplication& ctx, std::int16_t largeur, std::int16_t hauteur,
                       bool majTypon);

// Zoom factor 1 with its menus and the frame's zoom labels.
void EtatZoom100(ContexteApplication& ctx);

// Full redraw of the drawing window.
void RedessinerFenetre(ContexteApplication& ctx);

// The square that shrinks across the drawing window after a save.
void IndicateurEnregistrement(ContexteApplication& ctx);

} // namespace velorne
