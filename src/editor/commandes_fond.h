/*
 * Declares the user texts for loading, sizing and calibrating the background image, together with
 * the installer of its menu.
 */
#pragma once

#include "ui/contexte_application.h"

#include <QString>

namespace velorne {

class FrmTypon;

namespace TextesCalage {
// Asked only when the image file stores no resolution.
inline const QString InviteResolution =
    QStringLiteral("Résolution de l'image (points par pouce) :");
inline const QString ResolutionParDefaut = QStringLiteral("300");
// Shown when the typed resolution is not a number or falls outside the accepted range.
inline const QString ResolutionInvalide =
    QStringLiteral("Résolution invalide : tapez un nombre de points par pouce entre 1 et 100000.");
inline const QString ImageIllisible = QStringLiteral("Impossible de lire l'image « %1 ».");
// %1 is the image path and %2 the reason given by the reader.
inline const QString ImageRefusee = QStringLiteral("Impossible de lire l'image « %1 » : %2.");
inline const QString ConsigneCalage =
    QStringLiteral("Cliquez sur deux points de l'image dont vous connaissez la distance réelle.\n"
                   "(Echap ou le bouton droit pour abandonner)");
inline const QString TitreCalage = QStringLiteral("Caler l'image");
inline const QString InviteDistance =
    QStringLiteral("Distance réelle entre les deux points (mm) :");
inline const QString DistanceInvalide =
    QStringLiteral("Distance invalide : tapez un nombre de millimètres plus grand que zéro.");
// Shown when CalerFond returns nothing.
inline const QString PointsConfondus =
    QStringLiteral("Les deux points sont confondus : l'image n'est pas calée.");
// Shown when PlacementFondValide refuses the computed settings.
inline const QString CalageHorsLimites = QStringLiteral(
    "Ces deux points donnent une échelle hors des limites : l'image n'est pas calée.");
inline const QString InviteTransparence = QStringLiteral("Transparence de l'image (0 à 100 %) :");
inline const QString TransparenceInvalide =
    QStringLiteral("Transparence invalide : tapez un nombre entier de 0 à 100.");
} // namespace TextesCalage

// The background image menu of the drawing window: load, calibrate, transparency, show,
// remove.
void InstallerCommandesFond(ContexteApplication& ctx, FrmTypon& typon);

} // namespace velorne
