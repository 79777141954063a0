#pragma once

namespace velorne {

struct ContexteApplication;

// mnuSon's caption offers the opposite of the current state.
void AfficherSon(ContexteApplication& ctx);
// Switches the sounds, rewrites the settings, and plays sound 20 when they come on.
void mnuSon_Click(ContexteApplication& ctx);
void InstallerSon(ContexteApplication& ctx);

} // namespace velorne
