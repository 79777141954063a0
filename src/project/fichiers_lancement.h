#pragma once

#include <QString>

namespace velorne {

// Whether the launch command accepts this file: a name whose last three characters are "exe"
// in any case, or a file with the execute permission (programs here carry no extension).
bool LancementAccepte(const QString& chemin);

// Starts the program at `chemin` directly, with no argument and its own folder as working
// folder, without waiting for it. No shell reads the name. False when it could not start.
bool DemarrerProgramme(const QString& chemin);

} // namespace velorne
