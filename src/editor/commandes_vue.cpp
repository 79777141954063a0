#include "editor/commandes_vue.h"

#include "editor/commandes_echelle.h"
#include "editor/commandes_options.h"
#include "editor/frm_typon.h"
#include "render/outils.h"
#include "ui/cadre_principal.h"

#include <QAction>
#include <algorithm>
#include <cmath>

namespace velorne {

namespace {

void Redessiner(ContexteApplication& ctx) {
    ctx.typon->redessiner();
}

// Scrolls the frame's view so that this pixel of the drawing window sits at its top left.
void PlacerVue(ContexteApplication& ctx, int x, int y) {
    if (ctx.frame != nullptr) {
        ctx.frame->placerVue(x, y);
    }
}

void AfficherFacteur(ContexteApplication& ctx, float facteur) {
    ctx.edition.ZoomActif = facteur > 1.0F ? 1 : 0;
    if (ctx.frame != nullptr) {
        ctx.frame->afficherZoom(facteur);
    }
    // The zoom may change from the wheel or the icon bar, outside any entry.
    if (ctx.typon != nullptr) {
        ctx.typon->commandes().actualiser();
    }
}

// --- Start-up zoom -------------------------------------------------------------------------

void ChoisirGrossissement(ContexteApplication& ctx, float grossissement) {
    ctx.reglages.Grossissement = grossissement;
    EcrireReglagesCourants(ctx);
}

// --- Grids ------------------------------------------------------------------------------

void ChoisirGrilleLignes(ContexteApplication& ctx, std::int16_t pas) {
    ctx.dessin.PasGrille = pas;
    ctx.dessin.mnuPoints = false;
    ctx.edition.ImageGrilleCachee = -1;
    if (ctx.frame != nullptr) {
        ctx.frame->accorderGrille(pas);
    }
    Redessiner(ctx);
}

void mnuPoints_Click(ContexteApplication& ctx) {
    ctx.dessin.mnuPoints = true;
    // The dots are always 2.54 mm apart; the snapping step is the pitch the picker does not
    // offer, the 1.27 mm picture winning when both are shown.
    if (ctx.frame != nullptr) {
        const std::int16_t cachee = ctx.edition.ImageGrilleCachee;
        ctx.dessin.PasGrille = cachee == 1 ? 127 : 254;
    }
    Redessiner(ctx);
}

// --- Faces, speed, fancy display, pointer position, refresh -------------------------------

void ChoisirFace(ContexteApplication& ctx, std::int16_t face) {
    ctx.dessin.Outil = Outils::Aucun;
    ctx.doc.Face = face;
    // Marks belong to the face they were made on.
    OterMarques(ctx.doc);
    Redessiner(ctx);
}

void ChoisirVitesse(ContexteApplication& ctx, bool rapide) {
    ctx.dessin.AffichageRapide = rapide;
}

void mnuEncadre_Click(ContexteApplication& ctx) {
    ctx.dessin.mnuEncadre = !ctx.dessin.mnuEncadre;
    Redessiner(ctx);
}

void mnuCoord_Click(ContexteApplication& ctx) {
    if (ctx.reglages.CoordMasquees == 0) {
        ctx.reglages.CoordMasquees = 1;
        if (ctx.frame != nullptr) {
            ctx.frame->afficherCoordonnees(QString());
        }
    } else {
        ctx.reglages.CoordMasquees = 0;
    }
    EcrireReglagesCourants(ctx);
}

void mnurefresch_Click(ContexteApplication& ctx) {
    ctx.dessin.AvisDessin = true;
    if (ctx.frame != nullptr) {
        ctx.frame->montrerIcone(IconeBarre::Effacer, false);
        ctx.frame->montrerApercuOutil();
    }
    ctx.dessin.Outil = Outils::Aucun;
    LaisserPasserEvenements();
    Redessiner(ctx);
    ctx.dessin.AvisDessin = false;
    // Any selection in progress ends here: its marks vanished with the redraw.
    for (CommandeTypon c : {CommandeTypon::mnuFace1, CommandeTypon::mnuFace2, CommandeTypon::mnuMiroirH,
                       CommandeTypon::mnuMiroirV, CommandeTypon::mnuAnnuleMiroir}) {
        Entree(ctx, c).setEnabled(true);
    }
}

// The next factor up or down from the current zoom; the current one at either end.
float FacteurVoisin(const ContexteApplication& ctx, int pas) {
    return std::clamp(ctx.doc.Zoom + static_cast<float>(pas), 1.0F, 4.0F);
}

// The middle of the frame's view, in drawing units.
QPointF CentreVue(const ContexteApplication& ctx, const FrmTypon& typon) {
    const QSize vue = ctx.frame->tailleVue();
    // The window sits in the view at minus the scrolled amount.
    return typon.versUnites(QPointF(vue.width() / 2.0, vue.height() / 2.0) - QPointF(typon.pos()));
}

// Zoom in or out by one factor from the keyboard or the menu, about the middle of the view.
void ZoomerDUnPas(ContexteApplication& ctx, int pas) {
    const float facteur = FacteurVoisin(ctx, pas);
    const FrmTypon* typon = FrmTyponDe(ctx);
    if (facteur == ctx.doc.Zoom || typon == nullptr) {
        return;
    }
    if (ctx.frame == nullptr) {
        Zoomer(ctx, facteur);
        return;
    }
    const QPointF centre = CentreVue(ctx, *typon);
    ZoomerVers(ctx, facteur, static_cast<float>(centre.x()), static_cast<float>(centre.y()));
}

} // namespace

void Zoomer(ContexteApplication& ctx, float facteur) {
    if (ctx.typon == nullptr || !std::isfinite(facteur)) {
        return;
    }
    facteur = std::clamp(facteur, 1.0F, 4.0F);
    FrmTypon& typon = *FrmTyponDe(ctx);
    ctx.doc.Zoom = facteur;
    const bool rapide = ctx.dessin.AffichageRapide;
    ctx.dessin.AffichageRapide = true;
    AfficherFacteur(ctx, facteur);

    typon.surface().Cls();
    MettreAEchelle(ctx, facteur, MiroirCoche(ctx));
    if (facteur == 1.0F) {
        PlacerVue(ctx, 0, 0);
    }
    ctx.edition.RedessinAuPaint = true;
    LaisserPasserEvenements();
    ctx.edition.RedessinAuPaint = false;
    LaisserPasserEvenements();

    Redessiner(ctx);
    ctx.dessin.AffichageRapide = rapide;
}

void ZoomerVers(ContexteApplication& ctx, float facteur, float centreX, float centreY) {
    Zoomer(ctx, facteur);
    if (ctx.typon == nullptr || ctx.frame == nullptr) {
        return;
    }
    if (ctx.doc.Zoom <= 1.0F) {
        PlacerVue(ctx, 0, 0);
        return;
    }
    const auto [x, y] = FrmTyponDe(ctx)->surface().VersPixel(centreX, centreY);
    const QSize vue = ctx.frame->tailleVue();
    PlacerVue(ctx, x - vue.width() / 2, y - vue.height() / 2);
}

void ZoomerAutour(ContexteApplication& ctx, int pas, QPointF pixel) {
    const float facteur = FacteurVoisin(ctx, pas);
    FrmTypon* typon = FrmTyponDe(ctx);
    if (facteur == ctx.doc.Zoom || typon == nullptr) {
        return;
    }
    const QPointF point = typon->versUnites(pixel);
    const QPointF dansVue = pixel + QPointF(typon->pos());
    Zoomer(ctx, facteur);
    const auto [x, y] =
        typon->surface().VersPixel(static_cast<float>(point.x()), static_cast<float>(point.y()));
    PlacerVue(ctx, static_cast<int>(std::lround(x - dansVue.x())),
              static_cast<int>(std::lround(y - dansVue.y())));
}

void InstallerCommandesVue(ContexteApplication& ctx) {
    // A zoom entry is offered at every other factor.
    const auto zoom = [&ctx](CommandeTypon commande, float facteur) {
        return DeclarationCommande{commande, [&ctx, facteur] { Zoomer(ctx, facteur); },
                                   [&ctx, facteur] { return ctx.doc.Zoom != facteur; }};
    };
    const EtatDessin& dessin = ctx.dessin;
    const EtatEdition& edition = ctx.edition;
    const Reglages& reglages = ctx.reglages;
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuZoomAvant, [&ctx] { ZoomerDUnPas(ctx, 1); }},
        {CommandeTypon::mnuZoomArriere, [&ctx] { ZoomerDUnPas(ctx, -1); }},
        zoom(CommandeTypon::mnu100, 1.0F),
        zoom(CommandeTypon::mnu200, 2.0F),
        zoom(CommandeTypon::mnu300, 3.0F),
        zoom(CommandeTypon::mnu400, 4.0F),
        {CommandeTypon::mnu1, [&ctx] { ChoisirGrossissement(ctx, 1.0F); }, {},
         [&reglages] { return reglages.Grossissement == 1.0F; }},
        {CommandeTypon::mnu2, [&ctx] { ChoisirGrossissement(ctx, 2.0F); }, {},
         [&reglages] { return reglages.Grossissement == 2.0F; }},
        {CommandeTypon::mnuDrawGrille1, [&ctx] { ChoisirGrilleLignes(ctx, 254); }, {},
         [&dessin] { return !dessin.mnuPoints && dessin.PasGrille == 254; }},
        {CommandeTypon::mnuDrawGrille2, [&ctx] { ChoisirGrilleLignes(ctx, 127); }, {},
         [&dessin] { return !dessin.mnuPoints && dessin.PasGrille == 127; }},
        {CommandeTypon::mnuPoints, [&ctx] { mnuPoints_Click(ctx); }, {},
         [&dessin] { return dessin.mnuPoints; }},
        {CommandeTypon::mnuFace1, [&ctx] { ChoisirFace(ctx, 1); }, {},
         [&ctx] { return Face1Courante(ctx.doc); }},
        {CommandeTypon::mnuFace2, [&ctx] { ChoisirFace(ctx, 2); }, {},
         [&ctx] { return Face2Courante(ctx.doc); }},
        {CommandeTypon::mnulent, [&ctx] { ChoisirVitesse(ctx, false); }, {},
         [&dessin] { return !dessin.AffichageRapide; }},
        {CommandeTypon::mnuRapide, [&ctx] { ChoisirVitesse(ctx, true); }, {},
         [&dessin] { return dessin.AffichageRapide; }},
        {CommandeTypon::mnuEncadre, [&ctx] { mnuEncadre_Click(ctx); }, {},
         [&dessin] { return dessin.mnuEncadre; }},
        {CommandeTypon::mnuCoord, [&ctx] { mnuCoord_Click(ctx); }, {},
         [&reglages] { return reglages.CoordMasquees == 0; }},
        {CommandeTypon::mnurefresch, [&ctx] { mnurefresch_Click(ctx); }},
        {CommandeTypon::mnuPC, [&ctx] { mnuPC_Click(ctx); }, {},
         [&edition] { return edition.DilPastilles; }},
        {CommandeTypon::mnuSans, [&ctx] { mnuSans_Click(ctx); }, {},
         [&edition] { return !edition.DilPastilles; }},
        {CommandeTypon::mnuTxtH, [&ctx] { mnuTxtH_Click(ctx); }, {},
         [&edition] { return !edition.TexteVertical; }},
        {CommandeTypon::mnuTxtV, [&ctx] { mnuTxtV_Click(ctx); }, {},
         [&edition] { return edition.TexteVertical; }},
        {CommandeTypon::mnuGgras, [&ctx] { mnuGgras_Click(ctx); }, {},
         [&edition] { return edition.TexteGras; }},
        {CommandeTypon::mnuPistesContinues, [&ctx] { mnuPistesContinues_Click(ctx); }, {},
         [&reglages] { return reglages.PistesContinues; }},
        {CommandeTypon::mnuEcranDemarrage, [&ctx] { mnuEcranDemarrage_Click(ctx); }, {},
         [&reglages] { return reglages.EcranDemarrage; }},
    };
    ctx.typon->commandes().enregistrer(declarations, ctx.typon->widget());
    if (FrmTypon* fenetre = FrmTyponDe(ctx)) {
        fenetre->zoomMolette = [&ctx](int crans, QPointF pixel) {
            ZoomerAutour(ctx, crans, pixel);
        };
    }
}

} // namespace velorne
