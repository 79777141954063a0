#pragma once

#include <filesystem>
#include <optional>

namespace velorne {

// Runs the editor: start-up window, then the main frame with its drawing window, until the
// program ends. Returns the exit code of the event loop.
//
// The file named on the command line is not opened yet: it waits for the open command.
int LancerEditeur(int& argc, char** argv, const std::optional<std::filesystem::path>& fichier);

} // namespace velorne
