#pragma once

#include "ui/services_modules.h"

#include <QString>
#include <filesystem>

namespace velorne {

namespace TextesFond {
inline const QString Titre = QStringLiteral("Fond de calque");
inline const QString Introuvable =
    QStringLiteral("L'image de fond « %1 » est introuvable : le typon s'ouvre sans elle.");
inline const QString Illisible =
    QStringLiteral("L'image de fond « %1 » ne peut pas être lue : le typon s'ouvre sans elle.");
inline const QString Refusee = QStringLiteral(
    "L'image de fond « %1 » ne peut pas être lue (%2) : le typon s'ouvre sans elle.");
inline const QString ReglagesIllisibles = QStringLiteral(
    "Le fichier « %1 » ne décrit pas une image de fond : le typon s'ouvre sans elle.");
inline const QString EcritureImpossible =
    QStringLiteral("Les réglages de l'image de fond n'ont pas pu être enregistrés : %1.");
} // namespace TextesFond

// Reads the settings file beside the typon just opened and loads its image. When the file
// or the image cannot be read it says so once and the typon opens without a background;
// the settings file is left as it is.
void ChargerFondDuTypon(const ServicesFond& ctx, const std::filesystem::path& typon);

// After a save of the typon under that name: the settings written beside it (the image
// named relative to it when it lies in its folder), or removed when the user removed the
// image. False, with a message, when the file could not be written.
bool EnregistrerFondDuTypon(const ServicesFond& ctx, const std::filesystem::path& typon);

// No background any more: a new typon, or the named one closed.
void OublierFond(const ServicesFond& ctx);

// The user changed the background: it is saved with the typon, which now counts as changed,
// and the drawing window and the menus show it.
void FondModifie(const ServicesFond& ctx);

// The typon moved by (dx, dy) drawing units: the image moves with it.
void DeplacerFond(const ServicesFond& ctx, double dx, double dy);

// The background menu follows the state: its entries need an image, the check mark shows
// whether it is shown.
void ActualiserMenusFond(const ServicesFond& ctx);

} // namespace velorne
