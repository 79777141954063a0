#pragma once

#include "render/etat_dessin.h"

#include <cstdint>

namespace velorne {

// Nearest integer, halves to even (2.5 -> 2, 6.5 -> 6); saturates at the 16-bit limits.
std::int16_t ArrondiPair(double valeur);

// Scale variables from the screen's twips per pixel: ten units make 2.54 mm.
void CalculerEchelle(EtatDessin& etat, float twipsParPixelX, float twipsParPixelY);

// 1440 / logical DPI (15 at 96 DPI); a nonsense DPI counts as 96.
float TwipsParPixelEcran(int dpiLogique);

} // namespace velorne
