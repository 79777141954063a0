#pragma once

#include "print/geometrie.h"

#include <vector>

class QPainterPath;

namespace velorne {

// The filled area of a path (odd-even rule once simplified) as regions of one contour each:
// every hole is joined to the contour around it by a cut-in, turning the other way, so either
// fill rule gives the same area. Coordinates are taken as they are in the path.
std::vector<Region> RegionsDuChemin(const QPainterPath& chemin);

} // namespace velorne
