/*
 * Applies the window side of the project commands through a ServicesFenetreProjet context: menu
 * and icon states for named and unnamed documents, the displayed file name, the sizing of the
 * drawing window, the zoom reset, the redraw and the save indicator. Each function first writes
 * the document or edition flags, then asks the typon window to update the commands that depend on
 * them. Every access to the typon window or the frame is guarded by a null check.
 */
#include "project/projet_fenetre.h"

#include "project/fichiers_recents.h"
#include "ui/cadre_principal.h"
#include "ui/fenetre_typon.h"

#include <QAction>

namespace velorne {

namespace {

// The flags are already written when this runs; it only asks the window to update the listed
// commands. Without a window it does nothing.
void Actualiser(const ServicesFenetreProjet& ctx, std::initializer_list<CommandeTypon> commandes) {
    if (ctx.typon != nullptr) {
        ctx.typon->commandes().actualiser(commandes);
    }
}

void Nommer(const ServicesFenetreProjet& ctx, bool nomme) {
    ctx.edition.TyponNomme = nomme;
    Actualiser(ctx, {CommandeTypon::mnuOpen, CommandeTypon::mnuOpenF, CommandeTypon::mnuClose,
                     CommandeTypon::mnuCloseF});
}

void RefuserSuppression(const ServicesFenetreProjet& ctx, bool refusee) {
    ctx.edition.SuppressionRefuseeProjet = refusee;
    Actualiser(ctx, {CommandeTypon::mnuDelete});
}

void ActiverIconeOuvrir(const ServicesFenetreProjet& ctx, bool actif) {
    if (ctx.frame != nullptr) {
        ctx.frame->activerIcone(IconeBarre::Ouvrir, actif);
    }
}

} // namespace

void MenusEtatNomme(const ServicesFenetreProjet& ctx, bool desactiverSuppression) {
    ActiverIconeOuvrir(ctx, false);
    Nommer(ctx, true);
    // Only the named state may leave the delete refusal as it was; MenusEtatSansNom always clears
    // it.
    if (desactiverSuppression) {
        RefuserSuppression(ctx, true);
    }
    AfficherFichiersRecents(ctx.recents);
}

void MenusEtatSansNom(const ServicesFenetreProjet& ctx) {
    ActiverIconeOuvrir(ctx, true);
    Nommer(ctx, false);
    RefuserSuppression(ctx, false);
    AfficherFichiersRecents(ctx.recents);
}

void AfficherNomTypon(const ServicesFenetreProjet& ctx, const QString& nom) {
    ctx.doc.NomTypon = nom.toStdString();
    if (ctx.frame != nullptr) {
        ctx.frame->afficherNomTypon(nom);
    }
}

QString NomTyponAffiche(const Document& doc) {
    return QString::fromStdString(doc.NomTypon);
}

void DimensionnerTypon(const ServicesFenetreProjet& ctx, std::int16_t largeur, std::int16_t hauteur,
                       bool majTypon) {
    // Without a window nothing is stored, not even the pixel sizes.
    if (ctx.typon == nullptr) {
        return;
    }
    FenetreTypon& typon = *ctx.typon;
    // The window is sized first because the stored sizes are read back from it, so they hold what
    // the window actually took rather than the requested values.
    typon.dimensionnerTwips(largeur, hauteur);
    Document& doc = ctx.doc;
    // Without majTypon only the pixel drawing size follows; the typon size in twips keeps its
    // previous value.
    if (majTypon) {
        doc.LargeurTypon = static_cast<std::int16_t>(typon.largeurTwips());
        doc.HauteurTypon = static_cast<std::int16_t>(typon.hauteurTwips());
    }
    // The pixel sizes are narrowed to int16 like the twip sizes.
    doc.LargeurDessin = static_cast<std::int16_t>(typon.largeurPixels());
    doc.HauteurDessin = static_cast<std::int16_t>(typon.hauteurPixels());
}

void EtatZoom100(const ServicesFenetreProjet& ctx) {
    ctx.doc.Zoom = 1.0F;
    // The active zoom index and the redraw-on-paint flag are cleared before the zoom menus are
    // updated from them.
    ctx.edition.ZoomActif = 0;
    ctx.edition.RedessinAuPaint = false;
    Actualiser(ctx, {CommandeTypon::mnu100, CommandeTypon::mnu200, CommandeTypon::mnu300,
                     CommandeTypon::mnu400});
    if (ctx.frame != nullptr) {
        ctx.frame->afficherZoom(1.0F);
    }
}

void RedessinerFenetre(const ServicesFenetreProjet& ctx) {
    if (ctx.typon != nullptr) {
        ctx.typon->redessiner();
    }
}

void IndicateurEnregistrement(const ServicesFenetreProjet& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    // The indicator is sized from the drawing width in pixels that DimensionnerTypon stored.
    ctx.typon->indicateurEnregistrement(ctx.doc.LargeurDessin);
}

} // namespace velorne
