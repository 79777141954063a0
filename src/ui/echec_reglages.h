#pragma once

#include <string>

namespace velorne {

class Dialogues;

// Shows a failed write of the settings in a message box; without dialogues nothing is shown.
void SignalerEchecReglages(Dialogues* dialogues, const std::string& texte);

} // namespace velorne
