#pragma once

#include "document/fichier_atomique.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// The files, compressed, in one zip archive built in memory; nothing when it cannot be built,
// with a French reason in *erreur.
std::optional<std::string> ArchiveZip(const std::vector<FichierAEcrire>& fichiers,
                                      std::string* erreur);

// One file alone in a zip archive built in memory, compressed: made while the next files are,
// then copied as it is into the whole archive. Nothing when it cannot be built, with a French
// reason in *erreur.
std::optional<std::string> EntreeZip(std::string_view nom, std::string_view contenu,
                                     std::string* erreur);

// The entries made by EntreeZip in one archive, in their order, their data copied without
// being compressed again.
std::optional<std::string> ArchiveDesEntrees(const std::vector<std::string>& entrees,
                                             std::string* erreur);

} // namespace velorne
