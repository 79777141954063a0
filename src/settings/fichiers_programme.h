#pragma once

#include <QString>
#include <filesystem>

namespace velorne {

inline constexpr const char* NomFichierAccueil = "accueil.txt";
inline constexpr const char* NomFichierAide = "Aide Velorne.html";

// Copies the welcome text and the help shipped with the program into the program folder when
// they are missing there; a file already there, perhaps edited by the user, is kept.
void CopierFichiersProgramme(const std::filesystem::path& dossierProgramme);

// The welcome text of the program folder (Windows-1252 on disk); empty when missing.
QString LireAccueil(const std::filesystem::path& dossierProgramme);

} // namespace velorne
