#pragma once

#include <QString>
#include <optional>

namespace velorne {

struct ServicesCommandes;

// Sheet size commands, at zoom 100 % only: the sheet setting of the document, or a height and
// a width typed in centimetres. Connected by InstallerCommandesTypon.
void mnuDefault_Click(const ServicesCommandes& s);
void mnuTaillePerso_Click(const ServicesCommandes& s);

// Twips of a sheet side typed in centimetres (comma or period): nothing unless it is a number
// above 0 whose size fits the 16-bit twips the window sizes are kept in.
std::optional<float> TwipsDeCentimetres(const std::optional<QString>& saisie);

} // namespace velorne
