#include "settings/installer_reglages.h"

#include "settings/sons.h"
#include "settings/verrou.h"
#include "ui/contexte_application.h"

namespace velorne {

void InstallerReglages(ContexteApplication& ctx) {
    InstallerVerrou(ctx);
    InstallerSon(ctx);
}

} // namespace velorne
