#pragma once

#include "settings/core/code_acces.h"
#include "settings/core/reglages.h"

#include <filesystem>
#include <string>

namespace velorne {

inline constexpr const char* NomFichierReglages = "Velorne.ini";

// Reads "Velorne.ini" in the program folder. A missing file gives the defaults and creates
// nothing; a short or malformed record gives the default for every field it cannot supply.
Reglages LireReglages(const std::filesystem::path& dossierProgramme);

// Rewrites the whole record, replacing the file only once the new one is complete. A plain code
// is hashed first and its hash kept in reglages.
bool EcrireReglages(const std::filesystem::path& dossierProgramme, Reglages& reglages,
                    std::string* erreur = nullptr,
                    const CoutHachage& coutHachage = CoutHachageInteractif);

} // namespace velorne
