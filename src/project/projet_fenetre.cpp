#include "project/projet_fenetre.h"

#include "project/fichiers_recents.h"
#include "ui/cadre_principal.h"
#include "ui/fenetre_typon.h"

#include <QAction>

namespace velorne {

namespace {

void Activer(ContexteApplication& ctx, std::initializer_list<const char*> noms, bool actif) {
    if (ctx.typon == nullptr) {
        return;
    }
    for (const char* nom : noms) {
        if (QAction* a = ctx.typon->action(QString::fromUtf8(nom))) {
            a->setEnabled(actif);
        }
    }
}

void ActiverSuppression(ContexteApplication& ctx, bool refusee) {
    ctx.edition.SuppressionRefuseeProjet = refusee;
    Activer(ctx, {"mnuDelete"}, SuppressionPermise(ctx.edition));
}

void ActiverIconeOuvrir(ContexteApplication& ctx, bool actif) {
    if (ctx.frame != nullptr) {
        ctx.frame->activerIcone(IconeBarre::Ouvrir, actif);
    }
}

} // namespace

void MenusEtatNomme(ContexteApplication& ctx, bool desactiverSuppression) {
    ActiverIconeOuvrir(ctx, false);
    Activer(ctx, {"mnuOpen", "mnuOpenF"}, false);
    if (desactiverSuppression) {
        ActiverSuppression(ctx, true);
    }
    Activer(ctx, {"mnuClose", "mnuCloseF"}, true);
    AfficherFichiersRecents(ctx);
}

void MenusEtatSansNom(ContexteApplication& ctx) {
    ActiverIconeOuvrir(ctx, true);
    Activer(ctx, {"mnuOpen", "mnuOpenF"}, true);
    ActiverSuppression(ctx, false);
    Activer(ctx, {"mnuClose", "mnuCloseF"}, false);
    AfficherFichiersRecents(ctx);
}

void AfficherNomTypon(ContexteApplication& ctx, const QString& nom) {
    ctx.doc.NomTypon = nom.toStdString();
    if (ctx.frame != nullptr) {
        ctx.frame->afficherNomTypon(nom);
    }
}

QString NomTyponAffiche(const ContexteApplication& ctx) {
    return QString::fromStdString(ctx.doc.NomTypon);
}

void DimensionnerTypon(ContexteApplication& ctx, std::int16_t largeur, std::int16_t hauteur,
                       bool majTypon) {
    if (ctx.typon == nullptr) {
        return;
    }
    FenetreTypon& typon = *ctx.typon;
    typon.dimensionnerTwips(largeur, hauteur);
    Document& doc = ctx.doc;
    if (majTypon) {
        doc.LargeurTypon = static_cast<std::int16_t>(typon.largeurTwips());
        doc.HauteurTypon = static_cast<std::int16_t>(typon.hauteurTwips());
    }
    doc.LargeurDessin = static_cast<std::int16_t>(typon.largeurPixels());
    doc.HauteurDessin = static_cast<std::int16_t>(typon.hauteurPixels());
}

void EtatZoom100(ContexteApplication& ctx) {
    ctx.doc.Zoom = 1.0F;
    ctx.edition.ZoomActif = 0;
    ctx.edition.RedessinAuPaint = false;
    Activer(ctx, {"mnu200", "mnu300", "mnu400"}, true);
    Activer(ctx, {"mnu100"}, false);
    if (ctx.frame != nullptr) {
        ctx.frame->afficherZoom(1.0F);
    }
}

void RedessinerFenetre(ContexteApplication& ctx) {
    if (ctx.typon != nullptr) {
        ctx.typon->redessiner();
    }
}

void IndicateurEnregistrement(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    ctx.typon->indicateurEnregistrement(ctx.doc.LargeurDessin);
}

} // namespace velorne
