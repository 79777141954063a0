/*
 * Mouse and key handlers for the selection, zoom, text-moving and typon-moving tools. Each works
 * through the shared services `s_`: it reads or changes the document, paints on the drawing
 * window's surface and asks for a repaint. The two moving tools work in three steps: a press
 * records the start and shows a rubber frame in Shape[0], the moves drag that frame, and the
 * release applies the change and clears the tool's state.
 */
#include "document/genres.h"
#include "editor/frm_typon.h"
#include "editor/outil_familles.h"
#include "editor/selection.h"
#include "render/echelle.h"
#include "render/marques.h"
#include "ui/cadre_principal.h"

#include <QAction>
#include <array>
#include <utility>
#include <vector>

namespace velorne {

namespace {

// ASCII code of the Space key, as passed to `touche`.
constexpr int ToucheEspace = 32;

// Zoom factors run from 1 to 4 in whole steps.
constexpr float ZoomMaximum = 4;
constexpr float ZoomMinimum = 1;
// The four menu entries refreshed whenever the zoom changes.
constexpr std::array<CommandeTypon, 4> MenusZoom{CommandeTypon::mnu100, CommandeTypon::mnu200,
                                                 CommandeTypon::mnu300, CommandeTypon::mnu400};

} // namespace

// ---------------------------------------------------------------------------------------
// Selection.

void OutilSelection::appui(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton) {
        return;
    }
    const ClicMarques clic = BasculerMarques(s_.doc, CodeDeLOutil(outil), X, Y);
    if (clic.touches.empty()) {
        return;
    }
    // Only a track hit records the point, which cycleJonction later uses for Space.
    if (clic.piste) {
        PointSelX = X;
        PointSelY = Y;
    }
    // Each element hit is repainted at once with its new mark state, then the window is asked to
    // update.
    ContexteRendu rendu = s_.rendu();
    for (const ElementTypon* e : clic.touches) {
        PeindreMarque(rendu, s_.typon.surface(), *e, clic.marque);
    }
    s_.typon.update();
}

bool OutilSelection::touche(Outil outil, int codeAscii, float, float) {
    // Any other key or tool returns false, which leaves the key to the window.
    if (codeAscii != ToucheEspace || outil != Outil::SelectPistes) {
        return false;
    }
    cycleJonction();
    return true;
}

// All tracks at the last clicked track end are unmarked, then the mark is set in one of two ways
// that take turns. In mode 0 only the first track is marked. In mode 1 every other track is
// marked, starting from alterneCycle_, which flips at each track and keeps its value between
// presses. Example with three tracks and alterneCycle_ at 0: the first press marks track 1, the
// second marks only track 2, and the next mode 1 press marks tracks 1 and 3.
void OutilSelection::cycleJonction() {
    Surface& surface = s_.typon.surface();
    const std::vector<ElementTypon*> concernees = PistesEn(s_.doc, PointSelX, PointSelY);
    // Sets the flag and paints it at once, with a fresh rendering context for each element.
    auto marquer = [&](ElementTypon& e, bool marque) {
        e.Marque = marque;
        ContexteRendu rendu = s_.rendu();
        PeindreMarque(rendu, surface, e, marque);
    };
    for (ElementTypon* e : concernees) {
        marquer(*e, false);
    }
    if (modeCycle_ == 0) {
        if (!concernees.empty()) {
            marquer(*concernees.front(), true);
        }
        modeCycle_ = 1;
    } else {
        for (ElementTypon* e : concernees) {
            marquer(*e, alterneCycle_ != 0);
            alterneCycle_ = alterneCycle_ == 0 ? 1 : 0;
        }
        modeCycle_ = 0;
    }
    s_.typon.update();
}

// ---------------------------------------------------------------------------------------
// Zoom.

void OutilZoom::appui(Outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton && bouton != Qt::RightButton) {
        return;
    }
    EtatDessin& dessin = s_.dessin;
    // Fast display is forced while zooming and restored afterwards, even when the zoom is already
    // at its limit.
    const bool rapide = dessin.AffichageRapide;
    dessin.AffichageRapide = true;

    float zoom = s_.doc.Zoom;
    bool change = true;
    // Example: at zoom 3 a left click gives 4 and redraws; at 4 it stays at 4 with no redraw. A
    // right click that lands exactly on 1 clears ZoomActif.
    if (bouton == Qt::LeftButton) {
        s_.edition.ZoomActif = 1;
        zoom += 1;
        if (zoom > ZoomMaximum) {
            zoom = ZoomMaximum;
            change = false;
        }
    } else {
        zoom -= 1;
        if (zoom < ZoomMinimum) {
            zoom = ZoomMinimum;
            change = false;
        } else if (zoom == ZoomMinimum) {
            s_.edition.ZoomActif = 0;
        }
    }
    // The document and the frame get the clamped value even when nothing is redrawn.
    s_.doc.Zoom = zoom;
    if (s_.frame != nullptr) {
        s_.frame->afficherZoom(zoom);
    }
    if (change) {
        appliquer(zoom, X, Y);
    }
    dessin.AffichageRapide = rapide;
}

void OutilZoom::appliquer(float zoom, float X, float Y) {
    // With zoomerVers set the view is centred on the click; otherwise only the factor changes.
    s_.typon.commandes().actualiser({MenusZoom[0], MenusZoom[1], MenusZoom[2], MenusZoom[3]});
    if (s_.zoomerVers) {
        s_.zoomerVers(zoom, X, Y);
    } else {
        s_.zoomer(zoom);
    }
}

// ---------------------------------------------------------------------------------------
// Moving a text.

Magasin& OutilDeplacerTexte::pastillesFaceCourante() {
    return Face1Courante(s_.doc) ? s_.doc.Pastilles1 : s_.doc.Pastilles2;
}

void OutilDeplacerTexte::appui(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton || outil != Outil::PrendreTexte) {
        return;
    }
    const Magasin& pads = pastillesFaceCourante();
    // The store is indexed from 1 to Nb inclusive. A text is taken only when its anchor equals the
    // snapped click point exactly. Erased entries are skipped, and the first match wins.
    for (int i = 1; i <= pads.Nb(); ++i) {
        const ElementTypon& e = pads[i];
        if (e.Genre == Genres::Texte && e.X1 == X && e.Y1 == Y && e.Etape != EtapeEffacee) {
            textePris_ = e.Id;
            const Surface& s = s_.typon.surface();
            // The rubber frame takes the text's size as measured on the drawing surface.
            s_.typon.Shape[0] =
                FormeElastique{true, e.X1, e.Y1, s.TextWidth(e.Texte), s.TextHeight(e.Texte)};
            s_.typon.update();
            // Switching to GlisserTexte makes `mouvement` and `relache` act on the drag.
            s_.dessin.Outil = Outils::GlisserTexte;
            break;
        }
    }
}

void OutilDeplacerTexte::mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    if (outil == Outil::GlisserTexte && bouton == Qt::LeftButton) {
        s_.typon.Shape[0].Left = X;
        s_.typon.Shape[0].Top = Y;
        s_.typon.update();
    }
}

bool OutilDeplacerTexte::relache(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton || outil != Outil::GlisserTexte) {
        return true;
    }
    Magasin& pads = pastillesFaceCourante();
    // The document may have changed meanwhile (undo, redo, a load): move only the text picked,
    // and only while it is still there.
    const int indice = pads.indiceDe(std::exchange(textePris_, 0));
    // An index of 0 means the picked Id is no longer in the store; std::exchange has already
    // cleared textePris_ in every case.
    if (indice != 0 && pads[indice].Etape != EtapeEffacee && pads[indice].Genre == Genres::Texte) {
        ElementTypon& texte = pads[indice];
        // Not an undo step, but a change the file does not hold yet.
        if (texte.X1 != X || texte.Y1 != Y) {
            // A drop at the same place leaves the saved flag as it was.
            s_.doc.Enregistre = false;
        }
        texte.X1 = X;
        texte.Y1 = Y;
    }
    // A full redraw removes the frame; the tool returns to picking whether or not the text moved.
    s_.typon.redessiner();
    s_.dessin.Outil = Outils::PrendreTexte;
    return true;
}

// ---------------------------------------------------------------------------------------
// Moving the typon.

void OutilDeplacerTypon::appui(Outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton) {
        return;
    }
    glisse_ = true;
    const EtatDessin& d = s_.dessin;
    // Offsets are rounded by ArrondiPair and kept as int16; the frame is the drawing's bounding
    // box, from MiniX/MiniY to MaxiX/MaxiY.
    DecalX = ArrondiPair(static_cast<double>(X) - d.MiniX);
    DecalY = ArrondiPair(static_cast<double>(Y) - d.MiniY);
    X1_ = X;
    Y1_ = Y;
    s_.typon.Shape[0] = FormeElastique{
        true, static_cast<float>(d.MiniX), static_cast<float>(d.MiniY),
        static_cast<float>(d.MaxiX - d.MiniX), static_cast<float>(d.MaxiY - d.MiniY)};
    s_.typon.update();
}

void OutilDeplacerTypon::mouvement(Outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton == Qt::LeftButton && glisse_) {
        // The frame follows the pointer minus the press offset, so its corner keeps its place
        // relative to the pointer.
        s_.typon.Shape[0].Left = X - DecalX;
        s_.typon.Shape[0].Top = Y - DecalY;
        s_.typon.update();
    }
}

bool OutilDeplacerTypon::relache(Outil, Qt::MouseButton bouton, float X, float Y) {
    // The flag is cleared on any release, so a second release does nothing. The shift passed on is
    // the rounded distance from press to release, and nothing is called while decalerTypon is
    // unset.
    const bool glisse = std::exchange(glisse_, false);
    if (bouton == Qt::LeftButton && glisse && s_.decalerTypon) {
        s_.decalerTypon(ArrondiPair(static_cast<double>(X) - X1_),
                        ArrondiPair(static_cast<double>(Y) - Y1_));
    }
    return true;
}

} // namespace velorne
