#include "app/installer_commandes.h"

#include "editor/commandes_fond.h"
#include "editor/commandes_typon.h"
#include "editor/commandes_vue.h"
#include "editor/selection.h"
#include "editor/souris_typon.h"
#include "print/commande_impression.h"
#include "print/verification_editeur.h"
#include "project/commandes_projet.h"
#include "project/gestion_fichiers.h"
#include "project/infos_typon.h"
#include "settings/frm_notes.h"
#include "settings/frm_vue_avant.h"
#include "settings/installer_reglages.h"
#include "ui/contexte_application.h"

namespace velorne {

void InstallerCommandes(ContexteApplication& ctx) {
    using Installateur = void (*)(ContexteApplication&);
    static constexpr Installateur installateurs[] = {
        &InstallerCommandesVue, &InstallerCommandesTypon,  &InstallerSouris,
        &InstallerSelection,    &InstallerCommandesProjet, &InstallerGestionFichiers,
        &InstallerInfosTypon,   &InstallerNotes,           &InstallerReglages,
        &InstallerImpression,   &InstallerVueAvant,        &InstallerCommandesFond,
        &InstallerVerification,
    };
    for (Installateur installer : installateurs) {
        installer(ctx);
    }
}

} // namespace velorne
