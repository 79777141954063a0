#pragma once

#include "ui/contexte_application.h"

namespace velorne {

// Options of the popup menus: DIL outlines with or without square pads, text direction and
// weight. Connected by InstallerCommandesVue.
void mnuPC_Click(ContexteApplication& ctx);
void mnuSans_Click(ContexteApplication& ctx);
void mnuTxtH_Click(ContexteApplication& ctx);
void mnuTxtV_Click(ContexteApplication& ctx);
void mnuGgras_Click(ContexteApplication& ctx);

// Preferences of the Options menu kept in the settings file: each click on the track tool
// ending a segment and starting the next, and the start-up window.
void mnuPistesContinues_Click(ContexteApplication& ctx);
void mnuEcranDemarrage_Click(ContexteApplication& ctx);

} // namespace velorne
