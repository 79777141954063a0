#pragma once

#include "document/document.h"
#include "document/fichier_atomique.h"

#include <string>
#include <vector>

namespace velorne {

inline constexpr double PercageParDefaut = 0.8; // millimetres

// The files a board house needs, named after the typon (nom: the typon's name without its
// extension). The drawing is the board seen from the component side, as the front view shows
// it, so no layer is mirrored: face 2 (components) is the top copper, face 1 (copper side) the
// bottom one; a face without copper elements has no file. Then the face-1 silkscreen on the
// top when it has elements, the board outline from the sheet size, and the drill file with one
// hole of percageMm per pad position.
std::vector<FichierAEcrire> FichiersGerber(const Document& doc, const std::string& nom,
                                           double percageMm = PercageParDefaut);

} // namespace velorne
