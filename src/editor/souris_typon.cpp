/*
 * Routes the drawing window's press, move, release and key events to the object of the current
 * tool, and installs that routing on the window. The constructor bundles the context's services
 * and a recording callback and a zoom callback into services_, and outils_ builds its tool
 * families from it. The public references then alias fields held inside those families. Each event
 * snaps the position to the grid, then asks outilCourant for the tool, which tells the family left
 * and the family entered, and then forwards the event. InstallerSouris reuses the child found by
 * SourisDe or creates one, then points the window's three mouse callbacks at it.
 */
#include "editor/souris_typon.h"

#include "editor/commandes_typon.h"
#include "editor/commandes_vue.h"
#include "editor/frm_typon.h"
#include "editor/souris_grille.h"
#include "render/echelle.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"

#include <QMenu>
#include <exception>

namespace velorne {

namespace {

constexpr int ToucheEchap = 27;

const char* const MessageRelache = "Impossible, l'épaisseur de la piste a une valeur nulle !";

} // namespace

// Members are built in declaration order: services_ first, then outils_ from it, then the
// references into the families. Each reference therefore binds to a family that already exists.
SourisTypon::SourisTypon(ContexteApplication& ctx, FrmTypon& typon)
    : QObject(&typon), services_{ctx.doc,
                                 ctx.dessin,
                                 ctx.edition,
                                 ctx.reglages,
                                 ctx.dialogues,
                                 ctx.frame,
                                 typon,
                                 [enregistrement = ServicesEnregistrement(ctx),
                                  &typon](CommandeEnregistrement commande, float taille, float X1,
                                          float Y1, float X2, float Y2, const std::string& texte) {
                                     // The lambda keeps its own ServicesEnregistrement, built once
                                     // from ctx, and reads the window's surface again at every
                                     // call.
                                     commande(enregistrement, typon.surface(), taille, X1, Y1, X2,
                                              Y2, texte);
                                 },
                                 [s = typon.services()](float zoom) { Zoomer(s, zoom); },
                                 decalerTypon,
                                 zoomerVers},
      outils_(services_), PointSelX(outils_.selection().PointSelX),
      PointSelY(outils_.selection().PointSelY), DecalX(outils_.deplacerTypon().DecalX),
      DecalY(outils_.deplacerTypon().DecalY), typon_(typon) {
    // SourisDe searches for this name, so renaming it makes InstallerSouris create a second
    // handler.
    setObjectName(QStringLiteral("SourisTypon"));
}

Outil SourisTypon::outilCourant() {
    // The tool is read from the drawing state at every event, so a tool changed elsewhere applies
    // from the next press, move, release or key.
    const Outil outil = OutilDeLEtat(services_.dessin.Outil);
    OutilSouris& famille = outils_.de(outil);
    // Families are compared by address. Switching between two tools of the same family keeps it
    // entered and calls neither quitter nor entrer.
    if (&famille != familleCourante_) {
        if (familleCourante_ != nullptr) {
            familleCourante_->quitter();
        }
        familleCourante_ = &famille;
        famille.entrer(outil);
    }
    return outil;
}

void SourisTypon::Form_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    // Snapping comes before the tool sees the point, so the tools work on grid nodes whenever a
    // grid step is active.
    AlignerSurGrille(services_.dessin, X, Y);
    const Outil outil = outilCourant();
    OutilSouris& o = outils_.de(outil);
    // When appuiDroit returns true, the right press ends here: no floating menu, no colour reset
    // and no call to appui.
    if (Button == Qt::RightButton && o.appuiDroit(outil)) {
        return;
    }
    // Otherwise a right press on a tool whose descriptor sets menuFlottant opens the menu and
    // still goes on to appui.
    if (Button == Qt::RightButton && DescripteurDe(outil).menuFlottant) {
        ouvrirMenuFlottant(X, Y);
    }
    typon_.surface().setForeColor(Noir);
    try {
        // Any std::exception thrown by the tool's press is turned into refuserValeurNulle, so it
        // never reaches Qt's event loop.
        o.appui(outil, Button, X, Y);
    } catch (const std::exception&) {
        services_.refuserValeurNulle();
    }
}

void SourisTypon::Form_MouseMove(Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    // RendreFocus is 1 after the frame's survolPanneau has run. The next move over the window then
    // takes back the keyboard focus.
    if (services_.edition.RendreFocus == 1) {
        typon_.setFocus();
    }
    AlignerSurGrille(services_.dessin, X, Y);
    const Outil outil = outilCourant();
    OutilSouris& o = outils_.de(outil);
    // The frame may be null. The coordinate label and the hover frame are then skipped, but the
    // tool still receives the move.
    if (CadrePrincipal* frame = services_.frame) {
        if (services_.reglages.CoordMasquees == 0) {
            frame->afficherCoordonnees(o.texteEtat(X, Y));
        }
        // The hover frames of the icon bar and of the bottom panel are one shared frame.
        frame->masquerCadreSurvol();
    }
    // While services_.miroir() is true the tool gets no moves, but the pointer shape and the
    // rounded position below are still updated.
    if (!services_.miroir()) {
        o.mouvement(outil, Button, X, Y);
    }
    if (const std::optional<int> pointeur = DescripteurDe(outil).pointeur) {
        typon_.surface().setMousePointer(*pointeur);
    }
    // A key event carries no position, so Form_KeyPress hands these rounded values to the tool.
    // ArrondiPair turns 12.5 into 12.
    SourisX = ArrondiPair(X);
    SourisY = ArrondiPair(Y);
}

void SourisTypon::Form_MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    AlignerSurGrille(services_.dessin, X, Y);
    const Outil outil = outilCourant();
    try {
        // When relache returns false the tool keeps its lines on screen, so masquerElastiques is
        // skipped.
        if (!outils_.de(outil).relache(outil, Button, X, Y)) {
            return;
        }
    } catch (const std::exception&) {
        // An exception on release is reported with the zero track width message when dialogues
        // exist. Line[0] is then hidden and the window repainted.
        if (services_.dialogues != nullptr) {
            services_.dialogues->message(QString::fromUtf8(MessageRelache), Boutons::OK);
        }
        typon_.Line[0].Visible = false;
        typon_.update();
        return;
    }
    typon_.masquerElastiques();
}

void SourisTypon::Form_KeyPress(int KeyAscii) {
    const Outil outil = outilCourant();
    const bool pris = outils_.de(outil).touche(outil, KeyAscii, static_cast<float>(SourisX),
                                               static_cast<float>(SourisY));
    // Escape drops the tool only when the current tool did not take the key, so a tool can handle
    // Escape itself first.
    if (KeyAscii == ToucheEchap && !pris) {
        services_.lacherOutil();
    }
}

void SourisTypon::ouvrirMenuFlottant(float X, float Y) {
    QMenu* menu = typon_.menu(MenuTypon::Flottant);
    if (menu == nullptr) {
        return;
    }
    // The menu opens at the snapped point, converted from drawing units to window pixels and then
    // to screen coordinates.
    const auto [px, py] = typon_.surface().VersPixel(X, Y);
    menu->popup(typon_.mapToGlobal(QPoint(px, py)));
}

// ---------------------------------------------------------------------------------------

SourisTypon* SourisDe(FenetreTypon* typon) {
    // Only a direct child of the window's widget is searched, under the name set in the
    // constructor.
    if (typon == nullptr) {
        return nullptr;
    }
    return typon->widget()->findChild<SourisTypon*>(QStringLiteral("SourisTypon"),
                                                    Qt::FindDirectChildrenOnly);
}

void InstallerSouris(ContexteApplication& ctx, FrmTypon& typon) {
    // Reusing an existing handler means a second call rebinds the hooks and callbacks without
    // creating a duplicate QObject.
    SourisTypon* souris = SourisDe(&typon);
    if (souris == nullptr) {
        // The handler is parented to the window and is deleted with it, which the raw pointer
        // captured below relies on.
        souris = new SourisTypon(ctx, typon);
    }
    // The zoom lambda copies the window's services, while the move lambda captures ctx by
    // reference, so ctx must outlive the handler.
    souris->zoomerVers = [s = typon.services()](float zoom, float x, float y) {
        ZoomerVers(s, zoom, x, y);
    };
    souris->decalerTypon = [&ctx](std::int16_t dx, std::int16_t dy) { DeplacerTypon(ctx, dx, dy); };
    typon.Form_MouseDown = [souris](Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        souris->Form_MouseDown(b, m, x, y);
    };
    typon.Form_MouseMove = [souris](Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        souris->Form_MouseMove(b, m, x, y);
    };
    typon.Form_MouseUp = [souris](Qt::MouseButton b, Qt::KeyboardModifiers m, float x, float y) {
        souris->Form_MouseUp(b, m, x, y);
    };
}

} // namespace velorne
