#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace velorne {

// The typon reader takes a missing file for an empty typon, so a command reads its input
// itself: the bytes of a readable regular file, or a message on err and nothing.
std::optional<std::string> LireFichierEntree(const std::filesystem::path& chemin,
                                             std::ostream& err);

// The message of a command whose output could not be written, naming the file and the reason
// once.
void SignalerEcritureImpossible(const std::filesystem::path& sortie, const std::string& erreur,
                                std::ostream& err);

} // namespace velorne
