#pragma once

#include "print/geometrie.h"

#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// One drilled hole: its centre in drawing units and its diameter in millimetres.
struct Percage {
    PointU centre;
    double diametre = 0;
};

// An Excellon drill file as the usual viewers and board houses read it: metric, absolute,
// decimal coordinates in millimetres with Y pointing up (y' = hauteurFeuille - y), one tool per
// diameter in order of first use. fonction is the X2 FileFunction value ("Plated,1,2,PTH").
std::string EcrireExcellon(const std::vector<Percage>& percages, int hauteurFeuille,
                           std::string_view fonction);

} // namespace velorne
