/*
 * Background image commands of the drawing window. Loading picks a file from the typon folder,
 * reads it, takes its resolution from the file or asks the user for one, and replaces the whole
 * layer. Transparency, visibility and removal change the layer in place. Each change that takes
 * effect ends in FondModifie. Calibration installs a CalageFond event filter on the window that
 * captures two left clicks, then asks for their true distance and computes new settings with
 * CalerFond. Starting a new calibration deletes a capture still running, so only one filter is
 * ever active.
 */
#include "editor/commandes_fond.h"

#include "document/fond_calque.h"
#include "editor/commandes_echelle.h"
#include "editor/commandes_services.h"
#include "editor/frm_typon.h"
#include "editor/saisie_nombre.h"
#include "editor/souris_grille.h"
#include "render/fond_image.h"
#include "ui/dialogues.h"
#include "ui/fond_typon.h"
#include "ui/frm_get_file_t.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace velorne {

namespace {

namespace T = TextesCalage;
namespace fs = std::filesystem;

// A drawing unit is 0.254 mm.
constexpr double MillimetresParUnite = 0.254;
// Half the arms of the cross that marks the first clicked point, in drawing units.
constexpr float BrasCroix = 6;

// Gives nothing when the dialog is not accepted or returns an empty name; otherwise the name is
// joined to DossierTypon.
std::optional<fs::path> ChoisirImage(ContexteApplication& ctx) {
    FrmGetFileT& dialogue = DialogueOuvrir(ctx);
    const GardeDialogueOuvrir garde(ctx.doc.DossierTypon, dialogue);
    dialogue.remplirTypes(TypesImages());
    dialogue.choisirType(0);
    if (ctx.dialogues->modal(dialogue) != QDialog::Accepted || dialogue.NomRetourne().isEmpty()) {
        return std::nullopt;
    }
    return fs::path(ctx.doc.DossierTypon) / dialogue.NomRetourne().toStdString();
}

void Dire(const ServicesFond& ctx, const QString& texte, Icone icone = Icone::Exclamation) {
    ctx.dialogues->message(texte, Boutons::OK, icone, TextesFond::Titre);
}

// The resolution the file stores, else the one the user types; nothing when cancelled.
std::optional<Resolution> ResolutionDe(const ServicesFond& ctx,
                                       const std::optional<Resolution>& stockee) {
    if (stockee) {
        return stockee;
    }
    const std::optional<QString> texte =
        ctx.dialogues->saisie(T::InviteResolution, TextesFond::Titre, T::ResolutionParDefaut);
    if (!texte) {
        return std::nullopt;
    }
    const std::optional<double> dpi = LireNombreSaisi(*texte);
    // A typed value is kept only within ResolutionMinimum to ResolutionMaximum, and it is used for
    // both axes.
    if (!dpi || *dpi < ResolutionMinimum || *dpi > ResolutionMaximum) {
        Dire(ctx, T::ResolutionInvalide);
        return std::nullopt;
    }
    return Resolution{*dpi, *dpi};
}

void mnuFondCharger_Click(ContexteApplication& ctx) {
    const std::optional<fs::path> fichier = ChoisirImage(ctx);
    if (!fichier) {
        return;
    }
    std::error_code ec;
    // With the error_code overload a failure returns an empty path instead of throwing.
    const QString chemin = QString::fromStdString(fs::absolute(*fichier, ec).string());
    ImageFondLue lue = LireImageFond(chemin);
    if (lue.image.isNull()) {
        // Only these two failures carry a reason worth showing; any other failure gets the generic
        // message.
        const bool raisonDite =
            lue.echec == EchecImageFond::TropGrande || lue.echec == EchecImageFond::PasOrdinaire;
        Dire(ctx,
             raisonDite ? T::ImageRefusee.arg(chemin, lue.raison) : T::ImageIllisible.arg(chemin));
        return;
    }
    const std::optional<Resolution> dpi = ResolutionDe(ctx, lue.resolution);
    if (!dpi) {
        return;
    }
    // The new layer replaces every earlier setting with those derived from this resolution.
    ctx.fond.calque = CalqueFond{ReglagesAResolution(*dpi), chemin, std::move(lue.image)};
    ctx.fond.retire = false;
    FondModifie(ctx);
}

void mnuFondTransparence_Click(const ServicesFond& ctx) {
    ReglagesFond& r = ctx.fond.calque.reglages;
    const std::optional<QString> texte = ctx.dialogues->saisie(
        T::InviteTransparence, TextesFond::Titre, QString::number(r.Transparence));
    if (!texte) {
        return;
    }
    const std::optional<double> valeur = LireNombreSaisi(*texte);
    if (!valeur || !TransparenceValide(*valeur)) {
        Dire(ctx, T::TransparenceInvalide);
        return;
    }
    // static_cast truncates toward zero.
    r.Transparence = static_cast<int>(*valeur);
    FondModifie(ctx);
}

void mnuFondAfficher_Click(const ServicesFond& ctx) {
    // The flag is flipped on each click.
    ctx.fond.calque.reglages.Visible = !ctx.fond.calque.reglages.Visible;
    FondModifie(ctx);
}

void mnuFondRetirer_Click(const ServicesFond& ctx) {
    // The layer goes back to its default value and is marked as removed.
    ctx.fond.calque = CalqueFond{};
    ctx.fond.retire = true;
    FondModifie(ctx);
}

// Two clicks on the drawing window, taken from the drawing tools while it lasts, then the
// true distance between them.
class CalageFond : public QObject {
public:
    // With the window as parent, the capture is destroyed along with it. The filter sees the
    // window's events before the drawing tools do.
    CalageFond(const ServicesFond& fond, EtatDessin& dessin, FrmTypon& typon)
        : QObject(&typon), fond_(fond), dessin_(dessin), typon_(typon) {
        setObjectName(QStringLiteral("CalageFond"));
        typon_.installEventFilter(this);
        typon_.setCursor(Qt::CrossCursor);
    }

protected:
    // Presses are taken; releases and double clicks are swallowed so that no tool reacts. Escape
    // ends the capture, and every other event passes on.
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet != &typon_) {
            return false;
        }
        switch (evenement->type()) {
        case QEvent::MouseButtonPress:
            cliquer(*static_cast<QMouseEvent*>(evenement));
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
                terminer();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    void cliquer(const QMouseEvent& e) {
        // Any other button abandons the capture.
        if (e.button() != Qt::LeftButton) {
            terminer();
            return;
        }
        // A tool placing an element takes the click as it comes; the point of the image meant
        // is the one shown at the centre of the pixel clicked.
        const QPointF pixel = e.position();
        // For example, a press at (12.3, 40.9) is read at (12.5, 40.5).
        const QPointF centre(std::floor(pixel.x()) + 0.5, std::floor(pixel.y()) + 0.5);
        points_.push_back(typon_.versUnites(centre));
        if (points_.size() == 1) {
            // The raw first click is kept unrounded, for the grid snap in Caler.
            clic_ = typon_.versUnites(pixel);
            marquer(points_.front());
            return;
        }
        const QPointF a = points_[0];
        const QPointF b = points_[1];
        const QPointF clic = clic_;
        // The points are copied before terminer schedules this object's deletion. Caler is static
        // and uses none of its members.
        terminer();
        Caler(fond_, dessin_, a, b, clic);
    }

    void marquer(QPointF p) {
        const auto x = static_cast<float>(p.x());
        const auto y = static_cast<float>(p.y());
        // Two rubber lines cross at the point; at (100, 50) they run from (94, 50) to (106, 50)
        // and from (100, 44) to (100, 56).
        typon_.Line[0] = {true, x - BrasCroix, y, x + BrasCroix, y};
        typon_.Line[1] = {true, x, y - BrasCroix, x, y + BrasCroix};
        typon_.update();
    }

    // Ends the capture; the object goes with it.
    void terminer() {
        typon_.removeEventFilter(this);
        // This hides the cross drawn by marquer.
        typon_.masquerElastiques();
        typon_.unsetCursor();
        deleteLater();
    }

public:
    // a and b as the image shows them, clic where the first click would place an element.
    static void Caler(const ServicesFond& ctx, const EtatDessin& dessin, QPointF a, QPointF b,
                      QPointF clic) {
        const std::optional<QString> texte =
            ctx.dialogues->saisie(T::InviteDistance, T::TitreCalage, QString());
        if (!texte) {
            return;
        }
        const std::optional<double> mm = LireNombreSaisi(*texte);
        // Written as !(*mm > 0) so that NaN is refused along with zero and negative values.
        if (!mm || !(*mm > 0)) {
            Dire(ctx, T::DistanceInvalide);
            return;
        }
        // The grid point a click there would place an element on.
        auto x = static_cast<float>(clic.x());
        auto y = static_cast<float>(clic.y());
        // The snapped point is the anchor passed to CalerFond.
        AlignerSurGrille(dessin, x, y);
        const std::optional<ReglagesFond> r =
            CalerFond(ctx.fond.calque.reglages, a, b, *mm / MillimetresParUnite, QPointF(x, y));
        // Nothing comes back when the two points coincide.
        if (!r) {
            Dire(ctx, T::PointsConfondus);
            return;
        }
        // The settings file could not give such a placement back.
        if (!PlacementFondValide(*r)) {
            Dire(ctx, T::CalageHorsLimites);
            return;
        }
        // The settings change only after both checks have passed.
        ctx.fond.calque.reglages = *r;
        FondModifie(ctx);
    }

private:
    // Held by value; dessin_ and typon_ are references, and the window outlives this object
    // because it is the parent.
    ServicesFond fond_;
    EtatDessin& dessin_;
    FrmTypon& typon_;
    std::vector<QPointF> points_;
    QPointF clic_;
};

void mnuFondCaler_Click(const ServicesFond& ctx, EtatDessin& dessin, FrmTypon& typon) {
    // Deleting the earlier capture removes its filter before the new one is installed.
    delete typon.findChild<CalageFond*>(QStringLiteral("CalageFond"), Qt::FindDirectChildrenOnly);
    Dire(ctx, T::ConsigneCalage, Icone::Information);
    // The window owns the new object through its parent, and terminer deletes it when the capture
    // ends.
    new CalageFond(ctx, dessin, typon);
}

} // namespace

// The commands capture ctx, dessin and typon by reference, so these must outlive the registration;
// ServicesFond is copied into each command.
void InstallerCommandesFond(ContexteApplication& ctx, FrmTypon& typon) {
    const ServicesFond fond(ctx);
    EtatDessin& dessin = ctx.dessin;
    // The entries' states follow the background whatever changes it (ActualiserMenusFond).
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuFondCharger, [&ctx] { mnuFondCharger_Click(ctx); }},
        {CommandeTypon::mnuFondCaler,
         [fond, &dessin, &typon] { mnuFondCaler_Click(fond, dessin, typon); }},
        {CommandeTypon::mnuFondTransparence, [fond] { mnuFondTransparence_Click(fond); }},
        {CommandeTypon::mnuFondAfficher, [fond] { mnuFondAfficher_Click(fond); }},
        {CommandeTypon::mnuFondRetirer, [fond] { mnuFondRetirer_Click(fond); }},
    };
    typon.commandes().enregistrer(declarations, &typon);
    // This sets the entries' initial states.
    ActualiserMenusFond(fond);
}

} // namespace velorne
