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
// decimal coordinates in millimetres on the board as the Gerber layers place it, one tool per
// diameter in order of first use. plaque: the holes join two copper layers.
std::string EcrireExcellon(const std::vector<Percage>& percages, double hauteurCarte, bool plaque,
                           std::string_view date);

} // namespace velorne
