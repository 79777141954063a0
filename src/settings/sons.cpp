/*
 * Connects the drawing window's sound entry. A click flips SonActif through the settings store,
 * relabels the entry, and plays a sound when sound is switched on.
 */
#include "settings/sons.h"

#include "ui/contexte_application.h"
#include "ui/fenetre_typon.h"
#include "ui/lecteur_sons.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace velorne {

void AfficherSon(const ServicesSon& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    // A missing entry leaves nothing to relabel.
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuSon)) {
        entree->setText(ctx.reglages.SonActif ? QStringLiteral("Désactiver le son")
                                              : QStringLiteral("Activer le son"));
    }
}

void mnuSon_Click(const ServicesSon& ctx) {
    ctx.magasin.modifier([](Reglages& r) { r.SonActif = !r.SonActif; });
    // The caption, and the test just below, read the settings after the switch.
    AfficherSon(ctx);
    if (ctx.reglages.SonActif) {
        // Pending events, including the relabel, are handled before the sound plays.
        QCoreApplication::processEvents();
        // jouerSon may be empty, and then nothing plays.
        if (ctx.jouerSon) {
            ctx.jouerSon(Sons::Impression);
        }
    }
}

void InstallerSon(ContexteApplication& ctx) {
    // son is copied into the lambda, but its members are references into ctx, so ctx must outlive
    // the connection.
    const ServicesSon son(ctx);
    if (ctx.typon == nullptr) {
        return;
    }
    if (QAction* entree = ctx.typon->action(CommandeTypon::mnuSon)) {
        QObject::connect(entree, &QAction::triggered, ctx.typon->widget(),
                         [son] { mnuSon_Click(son); });
    }
}

} // namespace velorne
