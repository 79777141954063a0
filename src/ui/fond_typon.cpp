/*
 * Ties a typon to its background image. On opening, the settings file beside the typon is read and
 * its image loaded; on saving, that file is written or removed; the other functions reset, move or
 * mark the background as changed. All the state lives in ctx.fond, which the drawing window also
 * reads, and each change that alters what is shown ends with Montrer, which updates the background
 * menus and repaints. Messages go through Dire, which says nothing when there is no dialog
 * service.
 */
#include "ui/fond_typon.h"

#include "document/fichier_atomique.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QAction>
#include <QWidget>
#include <system_error>
#include <utility>

namespace velorne {

namespace {

namespace fs = std::filesystem;
namespace T = TextesFond;

QString Nom(const fs::path& chemin) {
    return QString::fromStdString(chemin.string());
}

void Dire(const ServicesFond& ctx, const QString& texte) {
    // Without a dialog service the failure goes unreported; loading still ends without an image.
    if (ctx.dialogues != nullptr) {
        ctx.dialogues->message(texte, Boutons::OK, Icone::Exclamation, T::Titre);
    }
}

void Montrer(const ServicesFond& ctx) {
    ActualiserMenusFond(ctx);
    // The menus are updated even when there is no typon window to repaint.
    if (ctx.typon != nullptr) {
        ctx.typon->widget()->update();
    }
}

// The settings of the file beside the typon, or nothing (said once when it is unreadable).
std::optional<ReglagesFond> LireReglages(const ServicesFond& ctx, const fs::path& typon) {
    FichierFondLu lu = LireFichierFond(typon);
    // A missing file yields nothing and no message; a file that exists but does not parse is
    // reported.
    if (lu.present && !lu.reglages) {
        Dire(ctx, T::ReglagesIllisibles.arg(Nom(FichierFond(typon))));
    }
    return std::move(lu.reglages);
}

} // namespace

void ChargerFondDuTypon(const ServicesFond& ctx, const fs::path& typon) {
    // The state is reset first, so any failure leaves no background from the previous typon, while
    // the typon's path is kept for the next save.
    ctx.fond = EtatFond{};
    ctx.fond.typon = typon;
    if (const std::optional<ReglagesFond> reglages = LireReglages(ctx, typon)) {
        const fs::path image = CheminImage(reglages->Image, typon);
        std::error_code ec;
        // The absolute path is both the one loaded and the one kept in the layer, which the next
        // save turns back into a name relative to the typon.
        const QString chemin = Nom(fs::absolute(image, ec));
        ImageFondLue lue = LireImageFond(chemin);
        switch (lue.echec) {
        case EchecImageFond::Aucun:
            ctx.fond.calque = CalqueFond{*reglages, chemin, std::move(lue.image)};
            break;
        // Each failure has its own message, and the layer stays empty.
        case EchecImageFond::Absente:
            Dire(ctx, T::Introuvable.arg(Nom(image)));
            break;
        case EchecImageFond::PasOrdinaire:
        case EchecImageFond::TropGrande:
            Dire(ctx, T::Refusee.arg(Nom(image), lue.raison));
            break;
        case EchecImageFond::Illisible:
            Dire(ctx, T::Illisible.arg(Nom(image)));
            break;
        }
    }
    Montrer(ctx);
}

bool EnregistrerFondDuTypon(const ServicesFond& ctx, const fs::path& typon) {
    EtatFond& fond = ctx.fond;
    fond.typon = typon;
    const fs::path fichier = FichierFond(typon);
    // With no image loaded nothing is written; the settings file is removed only when the user
    // removed the image, and the flag is cleared so that is done once.
    if (!fond.calque.charge()) {
        if (fond.retire) {
            std::error_code ec;
            fs::remove(fichier, ec);
            fond.retire = false;
        }
        return true;
    }
    ReglagesFond reglages = fond.calque.reglages;
    // The image name is worked out again for the typon's new path, so a save under another name
    // still points at the same image.
    reglages.Image = NomImagePour(fond.calque.chemin.toStdString(), typon);
    std::string erreur;
    if (!EcrireFichierAtomique(fichier, EcrireReglagesFond(reglages), &erreur)) {
        Dire(ctx, T::EcritureImpossible.arg(QString::fromStdString(RaisonEchec(erreur))));
        return false;
    }
    // The settings in memory change only after the write succeeded, so a failed save leaves them
    // as they were.
    fond.calque.reglages = reglages;
    return true;
}

void OublierFond(const ServicesFond& ctx) {
    ctx.fond = EtatFond{};
    Montrer(ctx);
}

void FondModifie(const ServicesFond& ctx) {
    ctx.doc.Enregistre = false;
    Montrer(ctx);
}

void DeplacerFond(const ServicesFond& ctx, double dx, double dy) {
    // With no image, or a move of zero, the typon is not marked as changed.
    if (!ctx.fond.calque.charge() || (dx == 0 && dy == 0)) {
        return;
    }
    ctx.fond.calque.reglages.DecalageX += dx;
    ctx.fond.calque.reglages.DecalageY += dy;
    FondModifie(ctx);
}

void ActualiserMenusFond(const ServicesFond& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    // The four background commands update their state together.
    ctx.typon->commandes().actualiser(
        {CommandeTypon::mnuFondCaler, CommandeTypon::mnuFondTransparence,
         CommandeTypon::mnuFondAfficher, CommandeTypon::mnuFondRetirer});
}

} // namespace velorne
