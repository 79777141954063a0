#pragma once

#include "print/geometrie.h"

#include <string>
#include <string_view>

namespace velorne {

// Millimetres per drawing unit: ten units make one 2.54 mm grid step.
inline constexpr double MillimetresParUnite = 0.254;

// One Gerber RS-274X layer with X2 file attributes: millimetres, format 4.6, Y pointing up
// (y' = hauteurFeuille - y), objects in the layer's order, all dark. fonction is the value of
// the FileFunction attribute ("Copper,L1,Top", "Legend,Top", "Profile,NP").
std::string EcrireGerber(const Couche& couche, int hauteurFeuille, std::string_view fonction);

} // namespace velorne
