#pragma once

#include "render/fond_image.h"

#include <filesystem>

namespace velorne {

// The background image of the typon being edited and the file its settings belong to.
struct EtatFond {
    CalqueFond calque;
    // The named typon whose settings file this is; empty while the typon has no name.
    std::filesystem::path typon;
    // Removed by the user: the next save of the typon removes its settings file.
    bool retire = false;
};

} // namespace velorne
