#pragma once

#include <filesystem>
#include <optional>

namespace velorne {

// Runs the editor until the program ends: start-up window, then the main frame with its
// drawing window and the file named on the command line opened as the open command would.
// Returns the exit code of the event loop.
int LancerEditeur(int& argc, char** argv, const std::optional<std::filesystem::path>& fichier);

} // namespace velorne
