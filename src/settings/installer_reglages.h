#pragma once

namespace velorne {

struct ContexteApplication;

// Connects the drawing window's settings entries (access code, sound, colours, welcome, about,
// help) and the frame's about entry. Needs ctx.typon; ctx.frame when there is one.
void InstallerReglages(ContexteApplication& ctx);

} // namespace velorne
