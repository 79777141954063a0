#pragma once

namespace velorne {

struct ContexteApplication;

// Gives every menu entry, icon and pointer handler of the frame and the drawing window its
// command. Needs ctx.frame and ctx.typon.
void InstallerCommandes(ContexteApplication& ctx);

} // namespace velorne
