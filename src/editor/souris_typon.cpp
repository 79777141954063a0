#include "editor/souris_typon.h"

#include "document/genres.h"
#include "editor/commandes_typon.h"
#include "editor/commandes_vue.h"
#include "editor/enregistrement.h"
#include "editor/frm_typon.h"
#include "editor/souris_contours.h"
#include "editor/souris_grille.h"
#include "editor/souris_texte.h"
#include "render/echelle.h"
#include "render/outils.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"
#include "ui/texte_nombre.h"

#include <QAction>
#include <QMenu>
#include <array>
#include <cmath>
#include <exception>

namespace velorne {

namespace {

// Pad tools 1 to 4 in order.
constexpr std::array<CommandeEnregistrement, 4> CommandesPastilles{
    &DessinPastRonde, &DessinPastCarre, &DessinPastCIH, &DessinPastCIV};

constexpr float ZoomMaximum = 4;
constexpr float ZoomMinimum = 1;
constexpr std::array<const char*, 4> MenusZoom{"mnu100", "mnu200", "mnu300", "mnu400"};

const char* const MessageTriangle =
    "Cette commande ne fonctionne qu'en mode 'zoom = 100%'\net en mode 'non miroir'.";
const char* const MessageValeurNulle = "Impossible, valeur nulle !";
const char* const TitreValeurNulle = "Choix de dessin";
const char* const MessageRelache = "Impossible, l'épaisseur de la piste a une valeur nulle !";
const char* const InviteTexte = "Tapez votre texte";
const char* const TitreTexte = "Commentaire";
const std::string SansTexte = "N";

bool OutilDeGlisse(std::int16_t outil) {
    return outil == Outils::FormePleine || outil == Outils::Rectangle || outil == Outils::Rond ||
           outil == Outils::Triangle || outil == Outils::DeplacerTypon;
}

QString Texte(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The colour a new track gets in the drawing window: the copper of the face being edited.
Couleur CouleurPiste(const ContexteApplication& ctx) {
    const bool face1 = Face1Courante(ctx.doc);
    if (ctx.dessin.mnuEncadre) {
        return face1 ? FantaisieFace1 : FantaisieFace2;
    }
    return ctx.reglages.Couleurs[face1 ? CouleurFace1 : CouleurFace2];
}

} // namespace

SourisTypon::SourisTypon(ContexteApplication& ctx, FrmTypon& typon)
    : QObject(&typon), ctx_(ctx), typon_(typon) {
    setObjectName(QStringLiteral("SourisTypon"));
}

// ---------------------------------------------------------------------------------------
// Press.

void SourisTypon::Form_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    AlignerSurGrille(ctx_.dessin, X, Y);
    const std::int16_t outil = ctx_.dessin.Outil;
    if (Button == Qt::RightButton && terminerSuite()) {
        return;
    }
    if (Button == Qt::RightButton && outil != Outils::Zoom) {
        ouvrirMenuFlottant(X, Y);
    }
    typon_.surface().setForeColor(Noir);
    if (Button == Qt::LeftButton) {
        glisse_ = OutilDeGlisse(outil);
        try {
            actionOutil(X, Y);
        } catch (const std::exception&) {
            refuserValeurNulle();
            return;
        }
    }
    if (ctx_.dessin.Outil == Outils::Zoom) {
        outilZoom(Button, X, Y);
    }
}

void SourisTypon::actionOutil(float X, float Y) {
    const std::int16_t outil = ctx_.dessin.Outil;
    switch (outil) {
    case Outils::Piste:
        deuxClics(X, Y, true);
        break;
    case Outils::Ligne:
        deuxClics(X, Y, false);
        break;
    case Outils::Texte:
        texte(X, Y);
        break;
    case Outils::FormePleine:
    case Outils::Rectangle:
    case Outils::Rond:
    case Outils::Triangle:
        X1_ = X;
        Y1_ = Y;
        break;
    case Outils::Resistance:
    case Outils::Condensateur:
    case Outils::Dil:
        composant(X, Y);
        break;
    case Outils::PrendreTexte:
        prendreTexte(X, Y);
        break;
    case Outils::DeplacerTypon:
        saisirTypon(X, Y);
        break;
    default:
        if (outil >= Outils::PastRonde && outil <= Outils::PastCIV) {
            pastille(X, Y);
        } else if (outil >= Outils::SelectPistes && outil <= Outils::SelectTextes &&
                   clicSelection) {
            clicSelection(outil, X, Y);
        }
        break;
    }
}

void SourisTypon::deuxClics(float X, float Y, bool avecTaille) {
    EtatEdition& edition = ctx_.edition;
    if (edition.PointEnAttente == 0) {
        edition.PointEnAttente = 1;
        X1_ = X;
        Y1_ = Y;
        return;
    }
    if (X != X1_ || Y != Y1_) {
        if (avecTaille) {
            const std::optional<float> taille = TxtTaille();
            if (!taille) {
                // The first point stays: the track can be ended once the size is fixed.
                refuserValeurNulle();
                return;
            }
            DessinPiste(ctx_, typon_.surface(), *taille, X1_, Y1_, X, Y, SansTexte);
            if (ctx_.reglages.PistesContinues) {
                // The next segment starts where this one ends.
                X1_ = X;
                Y1_ = Y;
                return;
            }
        } else {
            Ligne(ctx_, typon_.surface(), 0, X1_, Y1_, X, Y, SansTexte);
        }
    }
    edition.PointEnAttente = 0;
}

void SourisTypon::pastille(float X, float Y) {
    const std::optional<float> taille = TxtTaille();
    if (!taille) {
        refuserValeurNulle();
        return;
    }
    const CommandeEnregistrement commande =
        CommandesPastilles.at(static_cast<std::size_t>(ctx_.dessin.Outil - Outils::PastRonde));
    commande(ctx_, typon_.surface(), *taille, X, Y, 0, 0, SansTexte);
}

void SourisTypon::texte(float X, float Y) {
    if (ctx_.dialogues == nullptr) {
        return;
    }
    const std::optional<QString> reponse =
        ctx_.dialogues->saisie(Texte(InviteTexte), Texte(TitreTexte));
    if (!reponse || reponse->isEmpty()) {
        ctx_.dessin.Outil = Outils::TexteAnnule;
        return;
    }
    if (const std::optional<QString> refus = RefusTexte(*reponse)) {
        ctx_.dialogues->message(*refus, Boutons::OK, Icone::Exclamation, Texte(TitreTexte));
        return;
    }
    EcriTexte(ctx_, typon_.surface(), 0, X, Y, 0, 0, reponse->toStdString());
}

void SourisTypon::composant(float X, float Y) {
    const float p = ctx_.dessin.Pas254X;
    const float longueur = static_cast<float>(ctx_.edition.LongueurSeri) * p;
    Surface& s = typon_.surface();
    switch (ctx_.dessin.Outil) {
    case Outils::Resistance:
        Resistance(ctx_, s, longueur, X, Y, static_cast<float>(ctx_.edition.EpaisseurSeri) / 2, p,
                   SansTexte);
        typon_.Line[0].Visible = false;
        typon_.Line[1].Visible = false;
        typon_.Shape[0].Visible = false;
        break;
    case Outils::Condensateur:
        Condensateur(ctx_, s, longueur, X, Y, 0, 0, SansTexte);
        typon_.Line[0].Visible = false;
        typon_.Line[1].Visible = false;
        break;
    default:
        DessinDil(ctx_, s, longueur, X, Y, p / 2, 0, SansTexte);
        typon_.masquerElastiques();
        break;
    }
    typon_.update();
}

void SourisTypon::saisirTypon(float X, float Y) {
    const EtatDessin& d = ctx_.dessin;
    DecalX = ArrondiPair(static_cast<double>(X) - d.MiniX);
    DecalY = ArrondiPair(static_cast<double>(Y) - d.MiniY);
    X1_ = X;
    Y1_ = Y;
    typon_.Shape[0] = FormeElastique{true, static_cast<float>(d.MiniX), static_cast<float>(d.MiniY),
                                     static_cast<float>(d.MaxiX - d.MiniX),
                                     static_cast<float>(d.MaxiY - d.MiniY)};
    typon_.update();
}

// ---------------------------------------------------------------------------------------
// Moving a text: picked by its exact anchor, framed while dragged, dropped at the release.

Magasin& SourisTypon::pastillesFaceCourante() {
    return Face1Courante(ctx_.doc) ? ctx_.doc.Pastilles1 : ctx_.doc.Pastilles2;
}

void SourisTypon::prendreTexte(float X, float Y) {
    const Magasin& pads = pastillesFaceCourante();
    for (int i = 1; i <= pads.Nb(); ++i) {
        const ElementTypon& e = pads[i];
        if (e.Genre == Genres::Texte && e.X1 == X && e.Y1 == Y && e.Etape != EtapeEffacee) {
            textePris_ = e.Id;
            const Surface& s = typon_.surface();
            typon_.Shape[0] =
                FormeElastique{true, e.X1, e.Y1, s.TextWidth(e.Texte), s.TextHeight(e.Texte)};
            typon_.update();
            ctx_.dessin.Outil = Outils::GlisserTexte;
            break;
        }
    }
}

void SourisTypon::deposerTexte(float X, float Y) {
    Magasin& pads = pastillesFaceCourante();
    // The document may have changed meanwhile (undo, redo, a load): move only the text picked,
    // and only while it is still there.
    const int indice = pads.indiceDe(std::exchange(textePris_, 0));
    if (indice != 0 && pads[indice].Etape != EtapeEffacee && pads[indice].Genre == Genres::Texte) {
        ElementTypon& texte = pads[indice];
        // Not an undo step, but a change the file does not hold yet.
        if (texte.X1 != X || texte.Y1 != Y) {
            ctx_.doc.Enregistre = false;
        }
        texte.X1 = X;
        texte.Y1 = Y;
    }
    typon_.redessiner();
    ctx_.dessin.Outil = Outils::PrendreTexte;
}

// ---------------------------------------------------------------------------------------
// Zoom tool: left zooms in, right zooms out, centred on the clicked point.

void SourisTypon::outilZoom(Qt::MouseButton Button, float X, float Y) {
    if (Button != Qt::LeftButton && Button != Qt::RightButton) {
        return;
    }
    EtatDessin& dessin = ctx_.dessin;
    const bool rapide = dessin.AffichageRapide;
    dessin.AffichageRapide = true;

    float zoom = ctx_.doc.Zoom;
    bool change = true;
    if (Button == Qt::LeftButton) {
        ctx_.edition.ZoomActif = 1;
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
            ctx_.edition.ZoomActif = 0;
        }
    }
    ctx_.doc.Zoom = zoom;
    if (ctx_.frame != nullptr) {
        ctx_.frame->afficherZoom(zoom);
    }
    if (change) {
        appliquerZoom(zoom, X, Y);
    }
    dessin.AffichageRapide = rapide;
}

void SourisTypon::appliquerZoom(float zoom, float X, float Y) {
    for (std::size_t i = 0; i < MenusZoom.size(); ++i) {
        if (QAction* a = typon_.action(Texte(MenusZoom[i]))) {
            a->setEnabled(static_cast<float>(i + 1) != zoom);
        }
    }
    if (zoomerVers) {
        zoomerVers(zoom, X, Y);
    } else {
        Zoomer(ctx_, zoom);
    }
}

// ---------------------------------------------------------------------------------------
// Move.

void SourisTypon::Form_MouseMove(Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    if (ctx_.edition.RendreFocus == 1) {
        typon_.setFocus();
    }
    AlignerSurGrille(ctx_.dessin, X, Y);
    afficherPosition(X, Y);
    if (!miroir()) {
        glisser(Button, X, Y);
    }
    const std::int16_t outil = ctx_.dessin.Outil;
    if (outil != Outils::Zoom && outil != Outils::PrendreTexte) {
        typon_.surface().setMousePointer(PointeurDefaut);
    }
    SourisX = ArrondiPair(X);
    SourisY = ArrondiPair(Y);
}

void SourisTypon::afficherPosition(float X, float Y) {
    if (ctx_.frame == nullptr) {
        return;
    }
    if (ctx_.reglages.CoordMasquees == 0) {
        ctx_.frame->afficherCoordonnees(TexteCoordonnees(X, Y));
    }
    // The hover frames of the icon bar and of the bottom panel are one shared frame.
    ctx_.frame->masquerCadreSurvol();
}

void SourisTypon::glisser(Qt::MouseButton Button, float X, float Y) {
    const bool gauche = Button == Qt::LeftButton;
    const std::int16_t outil = ctx_.dessin.Outil;
    switch (outil) {
    case Outils::Piste:
    case Outils::Ligne:
        if (ctx_.edition.PointEnAttente == 1) {
            if (outil == Outils::Piste) {
                typon_.Shape[0].Visible = false;
                ContourPiste(typon_, TxtTaille().value_or(0), CouleurPiste(ctx_), X1_, Y1_, X, Y);
            } else {
                ContourLigne(typon_, X1_, Y1_, X, Y);
            }
        }
        break;
    case Outils::FormePleine:
    case Outils::Rectangle:
        if (gauche && glisse_) {
            ContourRectangle(typon_, X1_, Y1_, X, Y);
        }
        break;
    case Outils::Rond:
        if (gauche && glisse_) {
            ContourRond(typon_, X1_, Y1_, X, Y);
        }
        break;
    case Outils::Triangle:
        if (gauche && glisse_) {
            ContourTriangle(typon_, X1_, Y1_, X, Y);
        }
        break;
    case Outils::Resistance:
    case Outils::Condensateur:
    case Outils::Dil:
        ContourComposant(ctx_, X, Y);
        break;
    case Outils::GlisserTexte:
        if (gauche) {
            typon_.Shape[0].Left = X;
            typon_.Shape[0].Top = Y;
            typon_.update();
        }
        break;
    case Outils::DeplacerTypon:
        if (gauche && glisse_) {
            typon_.Shape[0].Left = X - DecalX;
            typon_.Shape[0].Top = Y - DecalY;
            typon_.update();
        }
        break;
    default:
        if (outil >= Outils::PastRonde && outil <= Outils::PastCIV) {
            apercuPastille(X, Y);
        }
        break;
    }
}

void SourisTypon::apercuPastille(float X, float Y) {
    if (ctx_.edition.TexteTaille.isEmpty()) {
        return;
    }
    if (const std::optional<float> taille = TxtTaille()) {
        ContourPastille(typon_, *taille, X, Y, ctx_.dessin.Outil == Outils::PastRonde);
    } else {
        typon_.Shape[0].Visible = false;
        typon_.update();
    }
}

// ---------------------------------------------------------------------------------------
// Release.

void SourisTypon::Form_MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, float X, float Y) {
    AlignerSurGrille(ctx_.dessin, X, Y);
    // Only a drag begun by a left press in this window makes an element: a release after a
    // right click or without a press has no corner of its own.
    const bool glisse = glisse_;
    glisse_ = false;
    try {
        if (glisse && !terminerGlisse(X, Y)) {
            return;
        }
        const std::int16_t outil = ctx_.dessin.Outil;
        if (Button == Qt::LeftButton && outil == Outils::GlisserTexte) {
            deposerTexte(X, Y);
        }
        if (Button == Qt::LeftButton && outil == Outils::DeplacerTypon && glisse && decalerTypon) {
            decalerTypon(ArrondiPair(static_cast<double>(X) - X1_),
                         ArrondiPair(static_cast<double>(Y) - Y1_));
        }
    } catch (const std::exception&) {
        if (ctx_.dialogues != nullptr) {
            ctx_.dialogues->message(Texte(MessageRelache), Boutons::OK);
        }
        typon_.Line[0].Visible = false;
        typon_.update();
        return;
    }
    typon_.masquerElastiques();
}

bool SourisTypon::terminerGlisse(float X, float Y) {
    Surface& s = typon_.surface();
    const bool rectangle = X != X1_ && Y != Y1_;
    switch (ctx_.dessin.Outil) {
    case Outils::FormePleine:
        if (rectangle) {
            s.setFillStyle(0);
            FormePleine(ctx_, s, 0, X1_, Y1_, X, Y, SansTexte);
        }
        break;
    case Outils::Rectangle:
        if (rectangle) {
            Rectangle(ctx_, s, 0, X1_, Y1_, X, Y, SansTexte);
        }
        break;
    case Outils::Rond:
        if (X != X1_ || Y != Y1_) {
            // The radius the outline showed, from the points themselves: in a mirrored view
            // no outline follows the pointer.
            const float rayon = std::max(std::abs(X - X1_), std::abs(Y - Y1_));
            Rond(ctx_, s, rayon, X1_, Y1_, 0, 0, SansTexte);
        }
        break;
    case Outils::Triangle:
        if (ctx_.doc.Zoom != 1 || miroir()) {
            if (ctx_.dialogues != nullptr) {
                ctx_.dialogues->message(Texte(MessageTriangle), Boutons::OK);
            }
            for (LigneElastique& l : typon_.Line) {
                l.Visible = false;
            }
            typon_.update();
            return false;
        }
        if (rectangle) {
            Triangle(ctx_, s, 0, X1_, Y1_, X, Y, SansTexte);
        }
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Shared helpers.

bool SourisTypon::terminerSuite() {
    EtatEdition& edition = ctx_.edition;
    if (!ctx_.reglages.PistesContinues || ctx_.dessin.Outil != Outils::Piste ||
        edition.PointEnAttente == 0) {
        return false;
    }
    edition.PointEnAttente = 0;
    typon_.masquerElastiques();
    return true;
}

std::optional<float> SourisTypon::TxtTaille() const {
    double valeur = 0;
    if (!LireNombre(ctx_.edition.TexteTaille, valeur)) {
        return std::nullopt;
    }
    return static_cast<float>(valeur);
}

bool SourisTypon::miroir() const {
    return ctx_.dessin.MiroirVue != Miroir::Aucun;
}

void SourisTypon::ouvrirMenuFlottant(float X, float Y) {
    QMenu* menu = typon_.menu(QStringLiteral("mnuFlottant"));
    if (menu == nullptr) {
        return;
    }
    const auto [px, py] = typon_.surface().VersPixel(X, Y);
    menu->popup(typon_.mapToGlobal(QPoint(px, py)));
}

void SourisTypon::refuserValeurNulle() {
    if (ctx_.dialogues != nullptr) {
        ctx_.dialogues->message(Texte(MessageValeurNulle), Boutons::OK, Icone::Information,
                                Texte(TitreValeurNulle));
    }
}

// ---------------------------------------------------------------------------------------

SourisTypon* SourisDe(const ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return nullptr;
    }
    return ctx.typon->widget()->findChild<SourisTypon*>(QStringLiteral("SourisTypon"),
                                                        Qt::FindDirectChildrenOnly);
}

void InstallerSouris(ContexteApplication& ctx) {
    if (ctx.typon == nullptr) {
        return;
    }
    SourisTypon* souris = SourisDe(ctx);
    if (souris == nullptr) {
        souris = new SourisTypon(ctx, *FrmTyponDe(ctx));
    }
    souris->zoomerVers = [&ctx](float zoom, float x, float y) { ZoomerVers(ctx, zoom, x, y); };
    souris->decalerTypon = [&ctx](std::int16_t dx, std::int16_t dy) { DeplacerTypon(ctx, dx, dy); };
    FrmTypon& typon = *FrmTyponDe(ctx);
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
