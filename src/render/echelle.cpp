/*
 * Derives the drawing scale from the screen's twips per pixel: first twips per unit, then the
 * pixel steps of the 2.54 and 1.27 spacings, each rounded half to even and kept at least 1.
 */
#include "render/echelle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velorne {

namespace {

constexpr float RetraitTwips = 0.6F;
constexpr double TwipsPas254 = 144.0;
constexpr int DpiStandard = 96;

// At 96 DPI, 15 - 0.6 = 14.4 twips per unit gives 144 / 14.4 = 10. A zero, negative or NaN value
// gives 1.
std::int16_t pas254(float twipsParUnite) {
    if (!(twipsParUnite > 0)) {
        return 1;
    }
    return std::max<std::int16_t>(1, ArrondiPair(TwipsPas254 / twipsParUnite));
}

} // namespace

std::int16_t ArrondiPair(double valeur) {
    constexpr double Min = std::numeric_limits<std::int16_t>::min();
    constexpr double Max = std::numeric_limits<std::int16_t>::max();
    if (std::isnan(valeur)) {
        return 0;
    }
    // Clamping first keeps the cast within int16 range. Under the default rounding mode, nearbyint
    // rounds halves to even.
    const double arrondi = std::nearbyint(std::clamp(valeur, Min, Max));
    return static_cast<std::int16_t>(arrondi);
}

void CalculerEchelle(EtatDessin& etat, float twipsParPixelX, float twipsParPixelY) {
    etat.TwipsParUniteX = twipsParPixelX - RetraitTwips;
    etat.TwipsParUniteY = twipsParPixelY - RetraitTwips;
    etat.Pas254X = pas254(etat.TwipsParUniteX);
    etat.Pas254Y = pas254(etat.TwipsParUniteY);
    // A step of 0 would stall every grid walk.
    etat.Pas127X = std::max<std::int16_t>(1, ArrondiPair(etat.Pas254X / 2.0));
    etat.Pas127Y = std::max<std::int16_t>(1, ArrondiPair(etat.Pas254Y / 2.0));
}

float TwipsParPixelEcran(int dpiLogique) {
    const int dpi = dpiLogique > 0 ? dpiLogique : DpiStandard;
    return 1440.0F / static_cast<float>(dpi);
}

} // namespace velorne
