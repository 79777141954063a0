#pragma once

#include "settings/core/code_acces.h"
#include "settings/core/reglages.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace velorne {

inline constexpr const char* NomFichierReglages = "Velorne.ini";

// The record is one line of about two hundred bytes: a larger file is no settings file, and is
// not read at all.
inline constexpr std::size_t TailleReglagesMaximum = 16u * 1024u;

// Reads "Velorne.ini" in the program folder. A missing file gives the defaults and creates
// nothing; a short or malformed record gives the default for every field it cannot supply. A
// file past TailleReglagesMaximum gives the defaults and, when asked, a French warning.
Reglages LireReglages(const std::filesystem::path& dossierProgramme,
                      std::string* avertissement = nullptr);

// The record in the file's bytes, as LireReglages reads it.
Reglages LireReglagesTexte(std::string_view contenu);
// The file's bytes for a record; reads back to the same settings.
std::string FormaterReglages(const Reglages& reglages);

// Rewrites the whole record, replacing the file only once the new one is complete. A plain code
// is hashed first and its hash kept in reglages.
bool EcrireReglages(const std::filesystem::path& dossierProgramme, Reglages& reglages,
                    std::string* erreur = nullptr,
                    const CoutHachage& coutHachage = CoutHachageInteractif);

} // namespace velorne
