#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// Writes contenu to a temporary file beside cible, flushes it to disk and renames it over
// cible, so that cible holds either its old content or the whole new one. On failure the
// temporary file is removed, cible is untouched and *erreur gets a French explanation.
bool EcrireFichierAtomique(const std::filesystem::path& cible, std::string_view contenu,
                           std::string* erreur = nullptr);

struct FichierAEcrire {
    std::string nom; // a plain file name, no folder
    std::string contenu;
};

// Writes a set of files into dossier, created when missing (its parent must exist): every file
// goes first to a temporary one beside it, flushed, then all are renamed. On failure the
// temporary files, the files already renamed and a folder created here are removed, and
// *erreur gets a French explanation.
bool EcrireFichiersAtomiques(const std::filesystem::path& dossier,
                             const std::vector<FichierAEcrire>& fichiers,
                             std::string* erreur = nullptr);

// Largest file LireFichier accepts.
inline constexpr std::size_t TailleFichierMaximum = 64u * 1024u * 1024u;

// The whole content of a regular file; nothing when it is missing, unreadable, not a regular
// file or larger than TailleFichierMaximum.
std::optional<std::string> LireFichier(const std::filesystem::path& chemin);

} // namespace velorne
