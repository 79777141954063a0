#include "settings/sons.h"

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
    ctx.magasinReglages.modifier([](Reglages& r) { r.SonActif = !r.SonActif; });
    AfficherSon(ctx);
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
