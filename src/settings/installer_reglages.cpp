/*
 * Connects the settings entries by running the lock, sound, colour and welcome installers in turn.
 */
#include "settings/installer_reglages.h"

#include "settings/frm_aide.h"
#include "settings/frm_couleurs.h"
#include "settings/sons.h"
#include "settings/verrou.h"
#include "ui/contexte_application.h"

namespace velorne {

void InstallerReglages(ContexteApplication& ctx) {
    InstallerVerrou(ctx);
    InstallerSon(ctx);
    InstallerCouleurs(ctx);
    InstallerAideAccueil(ctx);
}

} // namespace velorne
