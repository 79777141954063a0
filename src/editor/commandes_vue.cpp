/*
 * Connects the drawing window's view entries and carries out zooming. Each entry is a lambda
 * holding its own copy of `s`, registered on the window's command table. Zoomer is the one step
 * every zoom path goes through: it clamps and stores the factor, updates labels and menus,
 * rescales, lets events run and redraws. ZoomerVers, ZoomerDUnPas and ZoomerAutour call it and
 * then scroll the frame's view, so any scrolling they do is worked out at the new scale.
 */
#include "editor/commandes_vue.h"

#include "editor/commandes_echelle.h"
#include "editor/commandes_options.h"
#include "editor/commandes_services.h"
#include "editor/frm_typon.h"
#include "render/outils.h"
#include "ui/cadre_principal.h"

#include <QAction>
#include <algorithm>
#include <cmath>

namespace velorne {

namespace {

void Redessiner(const ServicesCommandes& s) {
    s.typon.redessiner();
}

// Scrolls the frame's view so that this pixel of the drawing window sits at its top left.
void PlacerVue(const ServicesCommandes& s, int x, int y) {
    if (s.frame != nullptr) {
        s.frame->placerVue(x, y);
    }
}

void AfficherFacteur(const ServicesCommandes& s, float facteur) {
    // Only factors above 1 count as zoomed: 1 gives 0, while 2 or 1.5 give 1.
    s.edition.ZoomActif = facteur > 1.0F ? 1 : 0;
    if (s.frame != nullptr) {
        s.frame->afficherZoom(facteur);
    }
    // The zoom may change from the wheel or the icon bar, outside any entry.
    s.typon.commandes().actualiser({CommandeTypon::mnu100, CommandeTypon::mnu200,
                                    CommandeTypon::mnu300, CommandeTypon::mnu400});
}

// --- Start-up zoom -------------------------------------------------------------------------

void ChoisirGrossissement(const ServicesCommandes& s, float grossissement) {
    // Only the stored start-up setting changes and is written out; the current zoom is left as it
    // is.
    s.reglages.Grossissement = grossissement;
    s.ecrireReglages();
}

// --- Grids ------------------------------------------------------------------------------

void ChoisirGrilleLignes(const ServicesCommandes& s, std::int16_t pas) {
    s.dessin.PasGrille = pas;
    s.dessin.mnuPoints = false;
    // -1 is neither 1 nor anything else mnuPoints_Click looks for, so picking dots after a line
    // grid snaps at 254.
    s.edition.ImageGrilleCachee = -1;
    if (s.frame != nullptr) {
        s.frame->accorderGrille(pas);
    }
    // The grid is drawn with the typon, so a new pitch needs a full redraw.
    Redessiner(s);
}

void mnuPoints_Click(const ServicesCommandes& s) {
    s.dessin.mnuPoints = true;
    // The dots are always 2.54 mm apart; the snapping step is the pitch the picker does not
    // offer, the 1.27 mm picture winning when both are shown.
    if (s.frame != nullptr) {
        // Without a frame the snapping step stays whatever the last line grid set.
        const std::int16_t cachee = s.edition.ImageGrilleCachee;
        s.dessin.PasGrille = cachee == 1 ? 127 : 254;
    }
    Redessiner(s);
}

// --- Faces, speed, fancy display, pointer position, refresh -------------------------------

void ChoisirFace(const ServicesCommandes& s, std::int16_t face) {
    s.dessin.Outil = Outils::Aucun;
    s.doc.Face = face;
    // Marks belong to the face they were made on.
    OterMarques(s.doc);
    Redessiner(s);
}

void ChoisirVitesse(const ServicesCommandes& s, bool rapide) {
    s.dessin.AffichageRapide = rapide;
}

void mnuEncadre_Click(const ServicesCommandes& s) {
    s.dessin.mnuEncadre = !s.dessin.mnuEncadre;
    Redessiner(s);
}

void mnuCoord_Click(const ServicesCommandes& s) {
    // Any nonzero value counts as hidden and becomes 0, so the entry switches between 0 and 1.
    if (s.reglages.CoordMasquees == 0) {
        s.reglages.CoordMasquees = 1;
        if (s.frame != nullptr) {
            s.frame->afficherCoordonnees(QString());
        }
    } else {
        s.reglages.CoordMasquees = 0;
    }
    // Written in both branches, so the choice outlasts the session.
    s.ecrireReglages();
}

void mnurefresch_Click(const ServicesCommandes& s) {
    // AvisDessin is held true from before the event pass until the redraw is over.
    s.dessin.AvisDessin = true;
    if (s.frame != nullptr) {
        s.frame->montrerIcone(IconeBarre::Effacer, false);
        s.frame->montrerApercuOutil();
    }
    s.dessin.Outil = Outils::Aucun;
    LaisserPasserEvenements();
    Redessiner(s);
    s.dessin.AvisDessin = false;
    // Any selection in progress ends here: its marks vanished with the redraw.
    s.edition.SelectionEnCours = false;
    s.typon.commandes().actualiser({CommandeTypon::mnuFace1, CommandeTypon::mnuFace2,
                                    CommandeTypon::mnuMiroirH, CommandeTypon::mnuMiroirV,
                                    CommandeTypon::mnuAnnuleMiroir});
}

} // namespace

namespace {

// The next factor up or down from the current zoom; the current one at either end.
float FacteurVoisin(const ServicesCommandes& s, int pas) {
    // Example: at zoom 4, one step up gives 5, clamped back to 4, the current factor, so the
    // caller does nothing.
    return std::clamp(s.doc.Zoom + static_cast<float>(pas), 1.0F, 4.0F);
}

// The middle of the frame's view, in drawing units.
QPointF CentreVue(const ServicesCommandes& s, const FrmTypon& typon) {
    const QSize vue = s.frame->tailleVue();
    // The window sits in the view at minus the scrolled amount.
    return typon.versUnites(QPointF(vue.width() / 2.0, vue.height() / 2.0) - QPointF(typon.pos()));
}

// Zoom in or out by one factor from the keyboard or the menu, about the middle of the view.
void ZoomerDUnPas(const ServicesCommandes& s, int pas) {
    const float facteur = FacteurVoisin(s, pas);
    if (facteur == s.doc.Zoom) {
        return;
    }
    // Without a frame there is no view to centre on, so only the factor changes.
    if (s.frame == nullptr) {
        Zoomer(s, facteur);
        return;
    }
    const QPointF centre = CentreVue(s, s.typon);
    ZoomerVers(s, facteur, static_cast<float>(centre.x()), static_cast<float>(centre.y()));
}

} // namespace

void Zoomer(const ServicesCommandes& s, float facteur) {
    // NaN or infinity leaves everything untouched; finite values out of range are clamped, so 6
    // becomes 4.
    if (!std::isfinite(facteur)) {
        return;
    }
    facteur = std::clamp(facteur, 1.0F, 4.0F);
    FrmTypon& typon = s.typon;
    s.doc.Zoom = facteur;
    const bool rapide = s.dessin.AffichageRapide;
    // The redraws below run in fast mode; the user's choice is saved here and put back at the end.
    s.dessin.AffichageRapide = true;
    AfficherFacteur(s, facteur);

    // The surface is cleared before rescaling so that no picture drawn at the old scale remains.
    typon.surface().Cls();
    MettreAEchelle(s, facteur, s.dessin.MiroirVue);
    if (facteur == 1.0F) {
        PlacerVue(s, 0, 0);
    }
    // Paint events handled in the first pass see RedessinAuPaint set; the second pass runs with it
    // cleared, and only then comes the full redraw.
    s.edition.RedessinAuPaint = true;
    LaisserPasserEvenements();
    s.edition.RedessinAuPaint = false;
    LaisserPasserEvenements();

    Redessiner(s);
    s.dessin.AffichageRapide = rapide;
}

void ZoomerVers(const ServicesCommandes& s, float facteur, float centreX, float centreY) {
    Zoomer(s, facteur);
    if (s.frame == nullptr) {
        return;
    }
    // Tested on doc.Zoom rather than on facteur, because Zoomer may have clamped the factor or
    // ignored it.
    if (s.doc.Zoom <= 1.0F) {
        PlacerVue(s, 0, 0);
        return;
    }
    const auto [x, y] = s.typon.surface().VersPixel(centreX, centreY);
    const QSize vue = s.frame->tailleVue();
    // Example: a point now at window pixel (1600, 1200) in an 800 by 600 view scrolls the view to
    // (1200, 900).
    PlacerVue(s, x - vue.width() / 2, y - vue.height() / 2);
}

void ZoomerAutour(const ServicesCommandes& s, int pas, QPointF pixel) {
    const float facteur = FacteurVoisin(s, pas);
    if (facteur == s.doc.Zoom) {
        return;
    }
    // Both values are taken before Zoomer, which changes the scale: the drawing point under the
    // pointer, and the pointer's place in the view (window pixel plus the window's offset).
    const QPointF point = s.typon.versUnites(pixel);
    const QPointF dansVue = pixel + QPointF(s.typon.pos());
    Zoomer(s, facteur);
    const auto [x, y] =
        s.typon.surface().VersPixel(static_cast<float>(point.x()), static_cast<float>(point.y()));
    // Example: pixel (400, 300) with the window at (-100, 0) gives (300, 300) in the view; if the
    // point lands at (800, 600) after the zoom, the view scrolls to (500, 300).
    PlacerVue(s, static_cast<int>(std::lround(x - dansVue.x())),
              static_cast<int>(std::lround(y - dansVue.y())));
}

void InstallerCommandesVue(const ServicesCommandes& s) {
    // Builds a fixed-factor entry; the factor is captured by value so each entry keeps its own.
    const auto zoom = [&s](CommandeTypon commande, float facteur) {
        return DeclarationCommande{commande, [s, facteur] { Zoomer(s, facteur); }};
    };
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuZoomAvant, [s] { ZoomerDUnPas(s, 1); }},
        {CommandeTypon::mnuZoomArriere, [s] { ZoomerDUnPas(s, -1); }},
        zoom(CommandeTypon::mnu100, 1.0F),
        zoom(CommandeTypon::mnu200, 2.0F),
        zoom(CommandeTypon::mnu300, 3.0F),
        zoom(CommandeTypon::mnu400, 4.0F),
        {CommandeTypon::mnu1, [s] { ChoisirGrossissement(s, 1.0F); }},
        {CommandeTypon::mnu2, [s] { ChoisirGrossissement(s, 2.0F); }},
        {CommandeTypon::mnuDrawGrille1, [s] { ChoisirGrilleLignes(s, 254); }},
        {CommandeTypon::mnuDrawGrille2, [s] { ChoisirGrilleLignes(s, 127); }},
        {CommandeTypon::mnuPoints, [s] { mnuPoints_Click(s); }},
        {CommandeTypon::mnuFace1, [s] { ChoisirFace(s, 1); }},
        {CommandeTypon::mnuFace2, [s] { ChoisirFace(s, 2); }},
        {CommandeTypon::mnulent, [s] { ChoisirVitesse(s, false); }},
        {CommandeTypon::mnuRapide, [s] { ChoisirVitesse(s, true); }},
        {CommandeTypon::mnuEncadre, [s] { mnuEncadre_Click(s); }},
        {CommandeTypon::mnuCoord, [s] { mnuCoord_Click(s); }},
        {CommandeTypon::mnurefresch, [s] { mnurefresch_Click(s); }},
        {CommandeTypon::mnuPC, [s] { mnuPC_Click(s); }},
        {CommandeTypon::mnuSans, [s] { mnuSans_Click(s); }},
        {CommandeTypon::mnuTxtH, [s] { mnuTxtH_Click(s); }},
        {CommandeTypon::mnuTxtV, [s] { mnuTxtV_Click(s); }},
        {CommandeTypon::mnuGgras, [s] { mnuGgras_Click(s); }},
        {CommandeTypon::mnuPistesContinues, [s] { mnuPistesContinues_Click(s); }},
        {CommandeTypon::mnuEcranDemarrage, [s] { mnuEcranDemarrage_Click(s); }},
    };
    s.typon.commandes().enregistrer(declarations, &s.typon);
    // The wheel's notch count is passed as the step, so several notches jump several factors,
    // still held within 1 to 4.
    s.typon.zoomMolette = [s](int crans, QPointF pixel) { ZoomerAutour(s, crans, pixel); };
}

} // namespace velorne
