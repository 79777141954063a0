#include "project/projet_fenetre.h"

#include "editor/frm_typon.h"
#include "frame/frm_velorne.h"
#include "frame/image_icone.h"
#include "frame/palette_outils.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

namespace velorne {

namespace {

constexpr int IconeOuvrir = 1;
constexpr float GaucheIndicateur = 70;
constexpr int PasIndicateur = 10;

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

void ActiverIconeOuvrir(ContexteApplication& ctx, bool actif) {
    if (ctx.frame != nullptr) {
        ctx.frame->ImgIcone(IconeOuvrir)->setEnabled(actif);
    }
}

} // namespace

void MenusEtatNomme(ContexteApplication& ctx, bool desactiverSuppression) {
    ActiverIconeOuvrir(ctx, false);
    Activer(ctx, {"mnuOpen", "mnuOpenF"}, false);
    if (desactiverSuppression) {
        Activer(ctx, {"mnuDelete"}, false);
    }
    Activer(ctx, {"mnuClose", "mnuCloseF"}, true);
}

void MenusEtatSansNom(ContexteApplication& ctx) {
    ActiverIconeOuvrir(ctx, true);
    Activer(ctx, {"mnuOpen", "mnuOpenF", "mnuDelete"}, true);
    Activer(ctx, {"mnuClose", "mnuCloseF"}, false);
}

void AfficherNomTypon(ContexteApplication& ctx, const QString& nom) {
    ctx.doc.NomTypon = nom.toStdString();
    if (ctx.frame != nullptr) {
        ctx.frame->LblTypon()->setText(nom);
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
    FrmTypon& typon = *ctx.typon;
    typon.setTailleTwips(largeur, hauteur);
    typon.surface().setScalePixels();
    Document& doc = ctx.doc;
    if (majTypon) {
        doc.LargeurTypon = static_cast<std::int16_t>(typon.largeurTwips());
        doc.HauteurTypon = static_cast<std::int16_t>(typon.hauteurTwips());
    }
    doc.LargeurDessin = static_cast<std::int16_t>(typon.width());
    doc.HauteurDessin = static_cast<std::int16_t>(typon.height());
}

void EtatZoom100(ContexteApplication& ctx) {
    ctx.doc.Zoom = 1.0F;
    ctx.edition.ZoomActif = 0;
    ctx.edition.RedessinAuPaint = false;
    Activer(ctx, {"mnu200", "mnu300", "mnu400"}, true);
    Activer(ctx, {"mnu100"}, false);
    if (ctx.frame != nullptr && ctx.frame->palette() != nullptr) {
        ctx.frame->palette()->afficherZoom(QStringLiteral("200%"), QStringLiteral("1"));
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
    FrmTypon& typon = *ctx.typon;
    FormeElastique& forme = typon.Shape[0];
    const int largeur = ctx.doc.LargeurDessin;
    for (int i = 0; i <= largeur; i += PasIndicateur) {
        forme.Visible = true;
        forme.Left = GaucheIndicateur;
        forme.Top = 0;
        forme.Width = forme.Height = static_cast<float>(largeur - i);
        typon.update();
        // Paints only: a click now must not start another command in the middle of a save.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    forme.Visible = false;
    typon.update();
}

} // namespace velorne
