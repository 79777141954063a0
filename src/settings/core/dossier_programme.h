#pragma once

#include <filesystem>

namespace velorne {

// The program's own folder (settings, notes, working and temporary files): $VELORNE_HOME when
// set, else the per-user data folder of "Velorne". Created when missing; if that fails the path
// is still returned and the files in it fail one by one with their own messages.
std::filesystem::path DossierProgramme();

// The same folder, as an absolute path, without creating it: for a command that only reads.
std::filesystem::path CheminDossierProgramme();

} // namespace velorne
