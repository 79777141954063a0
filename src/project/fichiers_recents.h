#pragma once

#include "project/services_projet.h"

#include <filesystem>

namespace velorne {

class CommandesProjet;

inline constexpr const char* MessageRecentAbsent =
    "Le fichier « %1 » est introuvable : il est retiré des fichiers récents.";

// The typon just opened or saved under a name goes first in the Fichier menu's recent files
// (four at most, kept in the settings file), and its folder becomes the last folder used.
void NoterFichierRecent(const ServicesRecents& ctx, const std::filesystem::path& chemin);

// Captions, tooltips and states of the recent-file entries from the settings: an empty slot is
// hidden, and the entries open only while the open command does.
void AfficherFichiersRecents(const ServicesRecents& ctx);

// Connects the entries: a click opens that file, or removes it with a message when it is gone.
void InstallerFichiersRecents(ContexteApplication& ctx, CommandesProjet& commandes);

} // namespace velorne
