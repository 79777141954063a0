#pragma once

#include "document/document.h"
#include "print/miroir.h"

#include <optional>
#include <string>

namespace velorne {

struct OptionsSvg {
    int face = 1;
    bool serigraphie = false; // face-1 silkscreen over the face-1 copper, never mirrored
    MiroirImpression miroir = MiroirImpression::Sans;
    std::string titre;
};

// The copper of one face at true size, black on white like the printer, with the printer's
// pad holes, mirrored across the sheet as the print command mirrors: width and height the
// sheet's as the file holds it, in millimetres, viewBox in drawing units of 0.254 mm. Nothing
// when the SVG writer fails.
std::optional<std::string> DessinerSvg(const Document& doc, const OptionsSvg& options);

} // namespace velorne
