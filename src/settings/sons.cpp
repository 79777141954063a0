#include "settings/sons.h"

#include "settings/core/fichier_reglages.h"
#include "ui/contexte_application.h"
#include "ui/fenetre_typon.h"
#include "ui/lecteur_sons.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace velorne {

void AfficherSon(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuSon)) {
        entree->setText(ctx.reglages.SonActif ? QStringLiteral("Désactiver le son")
                                              : QStringLiteral("Activer le son"));
    }
}

void mnuSon_Click(ContexteApplication& ctx) {
    ctx.reglages.SonActif = !ctx.reglages.SonActif;
    AfficherSon(ctx);
    // A failed write keeps the value in memory; the next change of a preference tries again.
    EcrireReglages(ctx.doc.DossierProgramme, ctx.reglages);
    if (ctx.reglages.SonActif) {
        QCoreApplication::processEvents();
        if (ctx.JouerSon) {
            ctx.JouerSon(Sons::Impression);
        }
    }
}

void InstallerSon(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuSon)) {
        QObject::connect(entree, &QAction::triggered, ctx.typon->widget(),
                         [&ctx] { mnuSon_Click(ctx); });
    }
}

} // namespace velorne
