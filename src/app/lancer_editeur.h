#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace velorne {

struct ContexteApplication;
class FrmVelorne;

// Called once the main frame exists, before it is shown and the file opened: lets a benchmark
// follow the start from inside the process.
using SurCadreCree = std::function<void(ContexteApplication&, FrmVelorne&)>;

// Runs the editor until the program ends: start-up window, then the main frame with its
// drawing window and the file named on the command line opened as the open command would.
// Returns the exit code of the event loop.
int LancerEditeur(int& argc, char** argv, const std::optional<std::filesystem::path>& fichier,
                  const SurCadreCree& surCadre = {});

} // namespace velorne
