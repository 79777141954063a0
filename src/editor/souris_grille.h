#pragma once

#include "render/etat_dessin.h"

#include <QString>

namespace velorne {

// The pointer position moved to the nearest node of the snapping grid (PasGrille 254 or 127),
// halves to the even multiple; any other PasGrille leaves it where it is.
void AlignerSurGrille(const EtatDessin& etat, float& X, float& Y);

// The pointer position in millimetres, ten drawing units making 2.54 mm, as "x / y" with the
// user's decimal separator.
QString TexteCoordonnees(float X, float Y);

} // namespace velorne
