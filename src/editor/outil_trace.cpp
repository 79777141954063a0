/*
 * Carries out the drawing window's pointer tools. Each family object receives presses, moves,
 * releases and keys for whichever tool of its family is current, shows drag feedback through the
 * outline functions and records finished elements through ServicesOutils::enregistrer. All objects
 * share one ServicesOutils, so the pending-point flag, the size text, the component orientation
 * and the window's rubber-band slots are common state. JeuOutils builds one object per family and
 * finds a tool's object through the family in the descriptor table. The two-click and shape
 * objects keep their press point between calls, so a press must come before the move or release
 * that uses it.
 */
#include "document/genres.h"
#include "editor/frm_typon.h"
#include "editor/outil_familles.h"
#include "editor/souris_contours.h"
#include "editor/souris_grille.h"
#include "editor/souris_texte.h"
#include "render/redessiner_typon.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"
#include "ui/texte_nombre.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velorne {

namespace {

// ASCII codes, as touche receives keys: Escape ends a track chain, Space turns a component.
constexpr int ToucheEchap = 27;
constexpr int ToucheEspace = 32;

// Pad tools in the order of the enumeration, from the round pad.
constexpr std::array<CommandeEnregistrement, 4> CommandesPastilles{
    &DessinPastRonde, &DessinPastCarre, &DessinPastCIH, &DessinPastCIV};

const char* const MessageTriangle =
    "Cette commande ne fonctionne qu'en mode 'zoom = 100%'\net en mode 'non miroir'.";
const char* const MessageValeurNulle = "Impossible, valeur nulle !";
const char* const TitreValeurNulle = "Choix de dessin";
const char* const TitreAucunOutil = "Aucun outil";
const char* const InviteTexte = "Tapez votre texte";
const char* const TitreTexte = "Commentaire";
// Text argument of every record that carries no text of its own.
const std::string SansTexte = "N";

QString Texte(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The colour a new track gets in the drawing window: the copper of the face being edited.
Couleur CouleurPiste(const ServicesOutils& s) {
    const bool face1 = Face1Courante(s.doc);
    // With mnuEncadre set, the outline takes the fixed colour of the face instead of the colour
    // from the settings.
    if (s.dessin.mnuEncadre) {
        return face1 ? FantaisieFace1 : FantaisieFace2;
    }
    return s.reglages.Couleurs[face1 ? CouleurFace1 : CouleurFace2];
}

} // namespace

// ---------------------------------------------------------------------------------------

std::optional<float> ServicesOutils::taille() const {
    // The size is the typed text read by LireNombre; when it cannot be read the result is nothing,
    // and the callers refuse the action through refuserValeurNulle.
    double valeur = 0;
    if (!LireNombre(edition.TexteTaille, valeur)) {
        return std::nullopt;
    }
    return static_cast<float>(valeur);
}

ContexteRendu ServicesOutils::rendu() const {
    ContexteRendu r{doc, dessin, reglages.Couleurs};
    // The copy goes through PreparerFaceCourante before it is returned, so callers never get a
    // context that skipped that step.
    PreparerFaceCourante(r);
    return r;
}

void ServicesOutils::refuserValeurNulle() const {
    // Without a dialogue service the refusal is silent; the caller still returns without
    // recording.
    if (dialogues != nullptr) {
        dialogues->message(Texte(MessageValeurNulle), Boutons::OK, Icone::Information,
                           Texte(TitreValeurNulle));
    }
}

void ServicesOutils::lacherOutil() const {
    // Dropping the tool means setting TexteAnnule as current; with no frame only the tool changes
    // and the title stays.
    dessin.Outil = Outils::TexteAnnule;
    if (frame != nullptr) {
        frame->afficherTitre(Texte(TitreAucunOutil));
    }
}

QString OutilSouris::texteEtat(float X, float Y) const {
    // The base status text: the pointer coordinates alone.
    return TexteCoordonnees(X, Y);
}

// ---------------------------------------------------------------------------------------
// Track and line.

void OutilDeuxClics::appui(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    // Only a left press places points; right presses go through appuiDroit.
    if (bouton != Qt::LeftButton) {
        return;
    }
    EtatEdition& edition = s_.edition;
    // PointEnAttente 0 means no first point yet, so this press only stores it and arms the rubber
    // band that mouvement draws.
    if (edition.PointEnAttente == 0) {
        edition.PointEnAttente = 1;
        X1_ = X;
        Y1_ = Y;
        return;
    }
    // A second press on the very first point records nothing and falls through to clear the
    // pending point.
    if (X != X1_ || Y != Y1_) {
        if (outil == Outil::Piste) {
            const std::optional<float> taille = s_.taille();
            if (!taille) {
                // The first point stays: the track can be ended once the size is fixed.
                s_.refuserValeurNulle();
                return;
            }
            s_.enregistrer(&DessinPiste, *taille, X1_, Y1_, X, Y, SansTexte);
            // With continuous tracks PointEnAttente stays 1, so the rubber band keeps following
            // from the new end.
            if (s_.reglages.PistesContinues) {
                // The next segment starts where this one ends.
                X1_ = X;
                Y1_ = Y;
                return;
            }
        } else {
            // A silkscreen line is recorded with size 0; only tracks read the size text.
            s_.enregistrer(&Ligne, 0, X1_, Y1_, X, Y, SansTexte);
        }
    }
    // Ends the pair: the next press starts a new element.
    edition.PointEnAttente = 0;
}

bool OutilDeuxClics::appuiDroit(Outil outil) {
    // A right press ends a chain of continuous tracks; the result tells whether one was ended.
    return terminerSuite(outil);
}

void OutilDeuxClics::mouvement(Outil outil, Qt::MouseButton, float X, float Y) {
    // No rubber band until a first point is pending.
    if (s_.edition.PointEnAttente != 1) {
        return;
    }
    if (outil == Outil::Piste) {
        // Shape[0] is hidden so that only the track line shows; an unreadable size gives a
        // zero-width outline instead of no feedback.
        s_.typon.Shape[0].Visible = false;
        ContourPiste(s_.typon, s_.taille().value_or(0), CouleurPiste(s_), X1_, Y1_, X, Y);
    } else {
        ContourLigne(s_.typon, X1_, Y1_, X, Y);
    }
}

bool OutilDeuxClics::touche(Outil outil, int codeAscii, float, float) {
    // Any other key, or Escape when no chain is open, returns false and leaves the key unhandled.
    return codeAscii == ToucheEchap && terminerSuite(outil);
}

bool OutilDeuxClics::terminerSuite(Outil outil) {
    EtatEdition& edition = s_.edition;
    // Only a continuous track with a pending point forms a chain; in every other case nothing
    // changes and false is returned.
    if (!s_.reglages.PistesContinues || outil != Outil::Piste || edition.PointEnAttente == 0) {
        return false;
    }
    edition.PointEnAttente = 0;
    s_.typon.masquerElastiques();
    return true;
}

// ---------------------------------------------------------------------------------------
// Pads.

void OutilPastille::appui(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton) {
        return;
    }
    const std::optional<float> taille = s_.taille();
    if (!taille) {
        s_.refuserValeurNulle();
        return;
    }
    // The offset from PastRonde picks the command, so the four pad tools must be consecutive in
    // the enumeration in the order of CommandesPastilles; PastCarre gives 1 and DessinPastCarre,
    // and any other tool makes at() throw std::out_of_range.
    const std::size_t rang =
        static_cast<std::size_t>(outil) - static_cast<std::size_t>(Outil::PastRonde);
    // A pad records only its centre; the second point is left at 0.
    s_.enregistrer(CommandesPastilles.at(rang), *taille, X, Y, 0, 0, SansTexte);
}

void OutilPastille::mouvement(Outil outil, Qt::MouseButton, float X, float Y) {
    // An empty size text leaves the preview exactly as it was, without even a repaint.
    if (s_.edition.TexteTaille.isEmpty()) {
        return;
    }
    if (const std::optional<float> taille = s_.taille()) {
        ContourPastille(s_.typon, *taille, X, Y, outil == Outil::PastRonde);
    } else {
        // A size text that cannot be read hides the preview rather than showing a pad of a wrong
        // size.
        s_.typon.Shape[0].Visible = false;
        s_.typon.update();
    }
}

// ---------------------------------------------------------------------------------------
// Text.

void OutilTexte::appui(Outil, Qt::MouseButton bouton, float X, float Y) {
    // Without a dialogue service there is no way to ask for the text, so the press does nothing.
    if (bouton != Qt::LeftButton || s_.dialogues == nullptr) {
        return;
    }
    const std::optional<QString> reponse =
        s_.dialogues->saisie(Texte(InviteTexte), Texte(TitreTexte));
    // A cancelled or empty answer drops the tool instead of recording an empty text.
    if (!reponse || reponse->isEmpty()) {
        s_.lacherOutil();
        return;
    }
    // A refused text keeps the tool and records nothing; the message gives the reason RefusTexte
    // returned.
    if (const std::optional<QString> refus = RefusTexte(*reponse)) {
        s_.dialogues->message(*refus, Boutons::OK, Icone::Exclamation, Texte(TitreTexte));
        return;
    }
    // toStdString hands the text over as UTF-8.
    s_.enregistrer(&EcriTexte, 0, X, Y, 0, 0, reponse->toStdString());
}

// ---------------------------------------------------------------------------------------
// Dragged shapes.

void OutilForme::appui(Outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton) {
        return;
    }
    // The drag flag is what lets mouvement and relache act; a press with another button never sets
    // it.
    glisse_ = true;
    X1_ = X;
    Y1_ = Y;
}

void OutilForme::mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    // Feedback needs the left button held and a drag begun here.
    if (bouton != Qt::LeftButton || !glisse_) {
        return;
    }
    // Rond shows a circle, Triangle a right triangle, and the filled and silkscreen rectangles
    // share the rectangle outline.
    switch (outil) {
    case Outil::Rond:
        ContourRond(s_.typon, X1_, Y1_, X, Y);
        break;
    case Outil::Triangle:
        ContourTriangle(s_.typon, X1_, Y1_, X, Y);
        break;
    default:
        ContourRectangle(s_.typon, X1_, Y1_, X, Y);
        break;
    }
}

bool OutilForme::relache(Outil outil, Qt::MouseButton, float X, float Y) {
    // Only a drag begun by a left press in this window makes an element: a release after a
    // right click or without a press has no corner of its own.
    return !std::exchange(glisse_, false) || terminer(outil, X, Y);
}

bool OutilForme::terminer(Outil outil, float X, float Y) {
    // Both dimensions must be nonzero: a press at (10, 10) and a release at (30, 10) give a flat
    // shape, and nothing is recorded.
    const bool rectangle = X != X1_ && Y != Y1_;
    switch (outil) {
    case Outil::FormePleine:
        if (rectangle) {
            s_.typon.surface().setFillStyle(0);
            s_.enregistrer(&FormePleine, 0, X1_, Y1_, X, Y, SansTexte);
        }
        break;
    case Outil::Rectangle:
        if (rectangle) {
            s_.enregistrer(&Rectangle, 0, X1_, Y1_, X, Y, SansTexte);
        }
        break;
    case Outil::Rond:
        if (X != X1_ || Y != Y1_) {
            // The radius the outline showed, from the points themselves: in a mirrored view
            // no outline follows the pointer.
            const float rayon = std::max(std::abs(X - X1_), std::abs(Y - Y1_));
            s_.enregistrer(&Rond, rayon, X1_, Y1_, 0, 0, SansTexte);
        }
        break;
    default:
        // The triangle is refused unless the zoom is 1 and the view is not mirrored; its
        // rubber-band lines are all hidden and false is returned, unlike every other case.
        if (s_.doc.Zoom != 1 || s_.miroir()) {
            if (s_.dialogues != nullptr) {
                s_.dialogues->message(Texte(MessageTriangle), Boutons::OK);
            }
            for (LigneElastique& l : s_.typon.Line) {
                l.Visible = false;
            }
            s_.typon.update();
            return false;
        }
        if (rectangle) {
            s_.enregistrer(&Triangle, 0, X1_, Y1_, X, Y, SansTexte);
        }
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Components.

void OutilComposant::appui(Outil outil, Qt::MouseButton bouton, float X, float Y) {
    if (bouton != Qt::LeftButton) {
        return;
    }
    const float p = s_.dessin.Pas254X;
    // The palette length counts steps: LongueurSeri 4 with a step of 10 gives a length of 40.
    const float longueur = static_cast<float>(s_.edition.LongueurSeri) * p;
    FrmTypon& typon = s_.typon;
    switch (outil) {
    case Outil::Resistance:
        // The resistor takes half the palette thickness and the step as its last two values.
        s_.enregistrer(&Resistance, longueur, X, Y,
                       static_cast<float>(s_.edition.EpaisseurSeri) / 2, p, SansTexte);
        // The resistor preview used Shape[0], Line[0] and Line[1]; these are hidden once the
        // element is recorded.
        typon.Line[0].Visible = false;
        typon.Line[1].Visible = false;
        typon.Shape[0].Visible = false;
        break;
    case Outil::Condensateur:
        s_.enregistrer(&Condensateur, longueur, X, Y, 0, 0, SansTexte);
        typon.Line[0].Visible = false;
        typon.Line[1].Visible = false;
        break;
    default:
        // The DIL gets half a step, the same half step ContourDil uses between its pin marks.
        s_.enregistrer(&DessinDil, longueur, X, Y, p / 2, 0, SansTexte);
        typon.masquerElastiques();
        break;
    }
    // One repaint after all the hides.
    typon.update();
}

void OutilComposant::mouvement(Outil outil, Qt::MouseButton, float X, float Y) {
    // The preview follows the pointer in the current orientation.
    ContourComposant(s_.typon, outil, s_.dessin, s_.edition, X, Y);
}

bool OutilComposant::touche(Outil outil, int codeAscii, float X, float Y) {
    if (codeAscii != ToucheEspace) {
        return false;
    }
    float& orientation = s_.edition.OrientationComposant;
    if (outil == Outil::Dil) {
        // The DIL cycles through forms 0, 1, 2, 3 and back to 0; the other components toggle
        // between 0 and 1, and any other value is left unchanged.
        orientation = orientation >= 3 ? 0 : orientation + 1;
    } else if (orientation == 1) {
        orientation = 0;
    } else if (orientation == 0) {
        orientation = 1;
    }
    // Redrawn at once at the pointer, so the turn shows without waiting for a move; true tells the
    // caller the key was used.
    ContourComposant(s_.typon, outil, s_.dessin, s_.edition, X, Y);
    return true;
}

// ---------------------------------------------------------------------------------------

JeuOutils::JeuOutils(ServicesOutils& services)
    : deuxClics_(services), pastille_(services), texte_(services), selection_(services),
      forme_(services), composant_(services), zoom_(services), deplacerTexte_(services),
      deplacerTypon_(services), aucun_(services) {
    // Each of the ten FamilleOutil values gets its object here; at() checks the index instead of
    // writing past the slots.
    auto placer = [this](FamilleOutil f, OutilSouris& o) {
        parFamille_.at(static_cast<std::size_t>(f)) = &o;
    };
    placer(FamilleOutil::DeuxClics, deuxClics_);
    placer(FamilleOutil::Pastille, pastille_);
    placer(FamilleOutil::Texte, texte_);
    placer(FamilleOutil::Selection, selection_);
    placer(FamilleOutil::Forme, forme_);
    placer(FamilleOutil::Composant, composant_);
    placer(FamilleOutil::Zoom, zoom_);
    placer(FamilleOutil::DeplacerTexte, deplacerTexte_);
    placer(FamilleOutil::DeplacerTypon, deplacerTypon_);
    placer(FamilleOutil::Aucune, aucun_);
}

OutilSouris& JeuOutils::deLaFamille(FamilleOutil famille) {
    return *parFamille_.at(static_cast<std::size_t>(famille));
}

// A tool reaches its object through its descriptor's family, so tools of one family share one
// object and its stored points.
OutilSouris& JeuOutils::de(Outil outil) {
    return deLaFamille(DescripteurDe(outil).famille);
}

} // namespace velorne
