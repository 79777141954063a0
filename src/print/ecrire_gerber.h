#pragma once

#include "print/geometrie.h"

#include <string>
#include <string_view>

namespace velorne {

// Millimetres per drawing unit: ten units make one 2.54 mm grid step.
inline constexpr double MillimetresParUnite = 0.254;

// What a layer's header says of it.
struct EnTeteGerber {
    std::string_view fonction; // FileFunction value: "Copper,L1,Top", "Legend,Top", "Profile,NP"
    std::string_view date;     // CreationDate: ISO 8601 with the time zone
    bool negatif = false;      // FilePolarity: the objects are openings (solder mask)
};

// Board coordinates of a drawing point, in drawing units: the board's lower left corner is the
// origin and Y points up, hauteurCarte being the board's height.
PointU SurLaCarte(PointU p, double hauteurCarte);

// One Gerber RS-274X layer with X2 attributes: millimetres, format 4.6, objects in the layer's
// order, all dark. Regions of a copper layer carry their function.
std::string EcrireGerber(const Couche& couche, double hauteurCarte, const EnTeteGerber& entete);

// Nanometres of a length in drawing units, held within what format 4.6 writes.
long long EnNanometres(double unites);

} // namespace velorne
