#pragma once

#include "document/fichier_atomique.h"

#include <optional>
#include <string>
#include <vector>

namespace velorne {

// The files, compressed, in one zip archive built in memory; nothing when it cannot be built,
// with a French reason in *erreur.
std::optional<std::string> ArchiveZip(const std::vector<FichierAEcrire>& fichiers,
                                      std::string* erreur);

} // namespace velorne
