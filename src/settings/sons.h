#pragma once

#include "settings/services_reglages.h"

namespace velorne {

struct ContexteApplication;

// mnuSon's caption offers the opposite of the current state.
void AfficherSon(const ServicesSon& ctx);
// Switches the sounds, rewrites the settings, and plays sound 20 when they come on.
void mnuSon_Click(const ServicesSon& ctx);
void InstallerSon(ContexteApplication& ctx);

} // namespace velorne
