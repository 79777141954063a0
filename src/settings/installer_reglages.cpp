#include "settings/installer_reglages.h"

#include "settings/verrou.h"
#include "ui/contexte_application.h"

namespace velorne {

void InstallerReglages(ContexteApplication& ctx) {
    InstallerVerrou(ctx);
}

} // namespace velorne
