#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velorne {

// Writes contenu to a temporary file beside cible, flushes it to disk and renames it over
// cible, so that cible holds either its old content or the whole new one. On failure the
// temporary file is removed, cible is untouched and *erreur gets a French explanation.
bool EcrireFichierAtomique(const std::filesystem::path& cible, std::string_view contenu,
                           std::string* erreur = nullptr);

// Largest file LireFichier accepts.
inline constexpr std::size_t TailleFichierMaximum = 64u * 1024u * 1024u;

// The whole content of a regular file; nothing when it is missing, unreadable, not a regular
// file or larger than TailleFichierMaximum.
std::optional<std::string> LireFichier(const std::filesystem::path& chemin);

} // namespace velorne
