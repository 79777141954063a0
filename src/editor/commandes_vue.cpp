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

struct EntreeZoom {
    const char* nom;
    float facteur;
};
constexpr EntreeZoom EntreesZoom[] = {
    {"mnu100", 1.0F}, {"mnu200", 2.0F}, {"mnu300", 3.0F}, {"mnu400", 4.0F}};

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
    for (const EntreeZoom& e : EntreesZoom) {
        Entree(ctx, e.nom).setEnabled(e.facteur != facteur);
    }
}

// --- Start-up zoom -------------------------------------------------------------------------

void ChoisirGrossissement(ContexteApplication& ctx, float grossissement) {
    ctx.reglages.Grossissement = grossissement;
    Cocher(ctx, "mnu1", grossissement == 1.0F);
    Cocher(ctx, "mnu2", grossissement == 2.0F);
    EcrireReglagesCourants(ctx);
}

void mnu1_Click(ContexteApplication& ctx) {
    ChoisirGrossissement(ctx, 1.0F);
}

void mnu2_Click(ContexteApplication& ctx) {
    ChoisirGrossissement(ctx, 2.0F);
}

// --- Grids ------------------------------------------------------------------------------

void ChoisirGrilleLignes(ContexteApplication& ctx, std::int16_t pas) {
    ctx.dessin.PasGrille = pas;
    ctx.dessin.mnuPoints = false;
    ctx.edition.ImageGrilleCachee = -1;
    Cocher(ctx, "mnuDrawGrille1", pas == 254);
    Cocher(ctx, "mnuDrawGrille2", pas == 127);
    Cocher(ctx, "mnuPoints", false);
    if (ctx.frame != nullptr) {
        ctx.frame->accorderGrille(pas);
    }
    Redessiner(ctx);
}

void mnuDrawGrille1_Click(ContexteApplication& ctx) {
    ChoisirGrilleLignes(ctx, 254);
}

void mnuDrawGrille2_Click(ContexteApplication& ctx) {
    ChoisirGrilleLignes(ctx, 127);
}

void mnuPoints_Click(ContexteApplication& ctx) {
    ctx.dessin.mnuPoints = true;
    Cocher(ctx, "mnuDrawGrille1", false);
    Cocher(ctx, "mnuDrawGrille2", false);
    Cocher(ctx, "mnuPoints", true);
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
    Cocher(ctx, "mnuFace1", face == 1);
    Cocher(ctx, "mnuFace2", face == 2);
    Redessiner(ctx);
}

void mnuFace1_Click(ContexteApplication& ctx) {
    ChoisirFace(ctx, 1);
}

void mnuFace2_Click(ContexteApplication& ctx) {
    ChoisirFace(ctx, 2);
}

void ChoisirVitesse(ContexteApplication& ctx, bool rapide) {
    ctx.dessin.AffichageRapide = rapide;
    Cocher(ctx, "mnulent", !rapide);
    Cocher(ctx, "mnuRapide", rapide);
}

void mnulent_Click(ContexteApplication& ctx) {
    ChoisirVitesse(ctx, false);
}

void mnuRapide_Click(ContexteApplication& ctx) {
    ChoisirVitesse(ctx, true);
}

void mnuEncadre_Click(ContexteApplication& ctx) {
    ctx.dessin.mnuEncadre = !ctx.dessin.mnuEncadre;
    Cocher(ctx, "mnuEncadre", ctx.dessin.mnuEncadre);
    Redessiner(ctx);
}

void mnuCoord_Click(ContexteApplication& ctx) {
    if (ctx.reglages.CoordMasquees == 0) {
        Cocher(ctx, "mnuCoord", false);
        ctx.reglages.CoordMasquees = 1;
        if (ctx.frame != nullptr) {
            ctx.frame->afficherCoordonnees(QString());
        }
    } else {
        Cocher(ctx, "mnuCoord", true);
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
    for (const char* nom :
         {"mnuFace1", "mnuFace2", "mnuMiroirH", "mnuMiroirV", "mnuAnnuleMiroir"}) {
        Entree(ctx, nom).setEnabled(true);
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

struct Commande {
    const char* nom;
    void (*executer)(ContexteApplication&);
};

constexpr Commande Commandes[] = {
    {"mnuZoomAvant", [](ContexteApplication& c) { ZoomerDUnPas(c, 1); }},
    {"mnuZoomArriere", [](ContexteApplication& c) { ZoomerDUnPas(c, -1); }},
    {"mnu100", [](ContexteApplication& c) { Zoomer(c, 1.0F); }},
    {"mnu200", [](ContexteApplication& c) { Zoomer(c, 2.0F); }},
    {"mnu300", [](ContexteApplication& c) { Zoomer(c, 3.0F); }},
    {"mnu400", [](ContexteApplication& c) { Zoomer(c, 4.0F); }},
    {"mnu1", &mnu1_Click},
    {"mnu2", &mnu2_Click},
    {"mnuDrawGrille1", &mnuDrawGrille1_Click},
    {"mnuDrawGrille2", &mnuDrawGrille2_Click},
    {"mnuPoints", &mnuPoints_Click},
    {"mnuFace1", &mnuFace1_Click},
    {"mnuFace2", &mnuFace2_Click},
    {"mnulent", &mnulent_Click},
    {"mnuRapide", &mnuRapide_Click},
    {"mnuEncadre", &mnuEncadre_Click},
    {"mnuCoord", &mnuCoord_Click},
    {"mnurefresch", &mnurefresch_Click},
    {"mnuPC", &mnuPC_Click},
    {"mnuSans", &mnuSans_Click},
    {"mnuTxtH", &mnuTxtH_Click},
    {"mnuTxtV", &mnuTxtV_Click},
    {"mnuGgras", &mnuGgras_Click},
    {"mnuPistesContinues", &mnuPistesContinues_Click},
    {"mnuEcranDemarrage", &mnuEcranDemarrage_Click},
};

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
    QWidget* typon = ctx.typon->widget();
    for (const Commande& c : Commandes) {
        QObject::connect(&Entree(ctx, c.nom), &QAction::triggered, typon,
                         [&ctx, f = c.executer] { f(ctx); });
    }
    if (FrmTypon* fenetre = FrmTyponDe(ctx)) {
        fenetre->zoomMolette = [&ctx](int crans, QPointF pixel) {
            ZoomerAutour(ctx, crans, pixel);
        };
    }
}

} // namespace velorne
