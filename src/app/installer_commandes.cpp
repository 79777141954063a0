/*
 * Wires the editor's commands in one call: the drawing window's own first, then each installer of
 * a fixed table in its order, every one given the same application context.
 */
#include "app/installer_commandes.h"

#include "print/commande_impression.h"
#include "print/verification_editeur.h"
#include "project/commandes_projet.h"
#include "project/gestion_fichiers.h"
#include "project/infos_typon.h"
#include "settings/frm_notes.h"
#include "settings/frm_vue_avant.h"
#include "settings/installer_reglages.h"
#include "ui/contexte_application.h"
#include "ui/fenetre_typon.h"

namespace velorne {

void InstallerCommandes(ContexteApplication& ctx) {
    // Without a drawing window only its commands are skipped; every installer of the table still
    // runs.
    if (ctx.typon != nullptr) {
        ctx.typon->installerCommandes();
    }
    using Installateur = void (*)(ContexteApplication&);
    static constexpr Installateur installateurs[] = {
        &InstallerCommandesProjet, &InstallerGestionFichiers, &InstallerInfosTypon,
        &InstallerNotes,           &InstallerReglages,        &InstallerImpression,
        &InstallerVueAvant,        &InstallerVerification,
    };
    for (Installateur installer : installateurs) {
        installer(ctx);
    }
}

} // namespace velorne
