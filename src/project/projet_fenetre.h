#pragma once

#include "project/services_projet.h"

#include <QString>
#include <cstdint>

namespace velorne {

// What the project commands change in the frame and the drawing window.

// Named state: Open (menus and icon) disabled, Close enabled; the delete entries are disabled
// too when asked (a document just opened).
void MenusEtatNomme(const ServicesFenetreProjet& ctx, bool desactiverSuppression);
// Unnamed state: Open and delete enabled, Close disabled.
void MenusEtatSansNom(const ServicesFenetreProjet& ctx);

// The current file name: the frame's label and the document's copy of it.
void AfficherNomTypon(const ServicesFenetreProjet& ctx, const QString& nom);
QString NomTyponAffiche(const Document& doc);

// The drawing window sized in twips, scale in pixels; the drawing sizes follow the result.
// With majTypon the typon sizes also take the size obtained.
void DimensionnerTypon(const ServicesFenetreProjet& ctx, std::int16_t largeur, std::int16_t hauteur,
                       bool majTypon);

// Zoom factor 1 with its menus and the frame's zoom labels.
void EtatZoom100(const ServicesFenetreProjet& ctx);

// Full redraw of the drawing window.
void RedessinerFenetre(const ServicesFenetreProjet& ctx);

// The square that shrinks across the drawing window after a save.
void IndicateurEnregistrement(const ServicesFenetreProjet& ctx);

} // namespace velorne
