#include "editor/selection.h"

#include "document/genres.h"
#include "editor/commandes_echelle.h"
#include "editor/frm_typon.h"
#include "editor/souris_contours.h"
#include "editor/souris_typon.h"
#include "render/outils.h"
#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"

#include <QAction>
#include <array>
#include <string_view>
#include <vector>

namespace velorne {

namespace {

constexpr float RayonBout = 1.5F;
constexpr int ToucheEchap = 27;
constexpr int ToucheEspace = 32;

constexpr std::array<const char*, 5> MenusFaceMiroir{"mnuFace1", "mnuFace2", "mnuMiroirH",
                                                     "mnuMiroirV", "mnuAnnuleMiroir"};

const char* const MessageDeplacerTexte =
    "o  Cliquez sur le texte comme pour l'effacer.\n"
    "\n"
    "o  Maintenez le bouton gauche de la souris enfoncé, et déplacer le cadre\n"
    "jusqu'à l'endroit où vous voulez placer le texte.\n"
    "\n"
    "o  Relachez le bouton de la souris";

using Rendu = void (*)(ContexteRendu&, Surface&, float, float, float, float, float,
                       const std::string&);
struct RenduSelection {
    std::string_view genre;
    Rendu rendu;
};
// What tool 7 repaints; texts are not touched.
constexpr std::array<RenduSelection, 6> RendusPastilles{{
    {Genres::PastRonde, &TracerPastRonde},
    {Genres::PastCarree, &TracerPastCarree},
    {Genres::PastCIH, &TracerPastCIH},
    {Genres::PastCIV, &TracerPastCIV},
    {Genres::FormePleine, &TracerFormePleine},
    {Genres::Triangle, &TracerTriangle},
}};

bool Face1(const ContexteApplication& ctx) {
    return ctx.doc.mnuFace1;
}

// The colour an unmark repaints copper in: the drawing colour of the current face.
void CouleurDeLaFace(ContexteApplication& ctx) {
    const bool face1 = Face1(ctx);
    ctx.doc.CouleurTrait = ctx.reglages.Couleurs[face1 ? CouleurFace1 : CouleurFace2];
    ctx.doc.Face = face1 ? 1 : 2;
}

Magasin& PistesCourantes(ContexteApplication& ctx) {
    return Face1(ctx) ? ctx.doc.Pistes1 : ctx.doc.Pistes2;
}
Magasin& PastillesCourantes(ContexteApplication& ctx) {
    return Face1(ctx) ? ctx.doc.Pastilles1 : ctx.doc.Pastilles2;
}
Magasin& SeriCourante(ContexteApplication& ctx) {
    return Face1(ctx) ? ctx.doc.Seri1 : ctx.doc.Seri2;
}

bool BoutEn(const ElementTypon& e, float X, float Y) {
    return (e.X1 == X && e.Y1 == Y) || (e.X2 == X && e.Y2 == Y);
}

bool AncreEn(const ElementTypon& e, float X, float Y) {
    return e.X1 == X && e.Y1 == Y;
}

void PointsAuxBouts(Surface& s, const ElementTypon& e) {
    s.Circle(e.X1, e.Y1, RayonBout);
    s.Circle(e.X2, e.Y2, RayonBout);
}

void ClicPistes(ContexteApplication& ctx, SourisTypon& souris, Surface& s, float X, float Y) {
    const bool marquer = s.Point(X, Y) != Jaune;
    if (marquer) {
        ctx.doc.CouleurTrait = Jaune;
    } else {
        CouleurDeLaFace(ctx);
    }
    ContexteRendu rendu = ctx.rendu();
    const Couleur trait = ctx.doc.CouleurTrait;
    const Magasin& pistes = PistesCourantes(ctx);
    for (int i = 1; i <= pistes.Nb(); ++i) {
        const ElementTypon& e = pistes[i];
        if (e.Genre == Genres::Piste && BoutEn(e, X, Y)) {
            souris.PointSelX = X;
            souris.PointSelY = Y;
            ctx.doc.CouleurTrait = trait;
            TracerPiste(rendu, s, e.TailleElem, e.X1, e.Y1, e.X2, e.Y2, e.Texte);
            PointsAuxBouts(s, e);
        }
    }
    // Silkscreen lines take the same decision; unmarked they are black again.
    const Couleur ligne = marquer ? Jaune : Noir;
    const Magasin& seri = SeriCourante(ctx);
    for (int i = 1; i <= seri.Nb(); ++i) {
        const ElementTypon& e = seri[i];
        if (e.Genre == Genres::Ligne && BoutEn(e, X, Y)) {
            s.setDrawWidth(1);
            s.Line(e.X1, e.Y1, e.X2, e.Y2, ligne);
            s.setFillStyle(0);
            s.setFillColor(ligne);
            s.setForeColor(ligne);
            PointsAuxBouts(s, e);
        }
    }
}

void ClicPastilles(ContexteApplication& ctx, Surface& s, float X, float Y) {
    const Couleur sous = s.Point(X, Y);
    // Marked pads show a cyan hole, marked shapes yellow: anything else is unmarked, whatever
    // the colour of the face.
    const bool marquer = sous != Cyan && sous != Jaune;
    if (marquer) {
        ctx.doc.CouleurTrait = Jaune;
        ctx.dessin.CouleurTrou = Cyan;
    } else {
        CouleurDeLaFace(ctx);
        ctx.dessin.CouleurTrou = Blanc;
    }
    const Couleur trait = ctx.doc.CouleurTrait;
    ContexteRendu rendu = ctx.rendu();
    const Magasin& pads = PastillesCourantes(ctx);
    for (int i = 1; i <= pads.Nb(); ++i) {
        const ElementTypon& e = pads[i];
        if (!AncreEn(e, X, Y)) {
            continue;
        }
        for (const RenduSelection& r : RendusPastilles) {
            if (e.Genre == r.genre) {
                ctx.doc.CouleurTrait = trait;
                r.rendu(rendu, s, e.TailleElem, e.X1, e.Y1, e.X2, e.Y2, e.Texte);
            }
        }
    } // Left cyan, the next redraw would give its first pad a marked hole.
    ctx.dessin.CouleurTrou = Blanc;
}

void BoiteMagenta(Surface& s, float x1, float y1, float x2, float y2) {
    s.setFillColor(Magenta);
    s.FilledBox(x1, y1, x2, y2, Magenta);
}

void ClicTextes(ContexteApplication& ctx, Surface& s, float X, float Y) {
    s.setFillStyle(0);
    ctx.dessin.CouleurTrou = Magenta;
    const Magasin& pads = PastillesCourantes(ctx);
    for (int i = 1; i <= pads.Nb(); ++i) {
        const ElementTypon& e = pads[i];
        if (e.Genre == Genres::Texte && AncreEn(e, X, Y)) {
            BoiteMagenta(s, e.X1 - 2, e.Y1 - 2, e.X1 + s.TextWidth(e.Texte),
                         e.Y1 + s.TextHeight(e.Texte));
        }
    }
    const Magasin& seri = SeriCourante(ctx);
    for (int i = 1; i <= seri.Nb(); ++i) {
        const ElementTypon& e = seri[i];
        if (!AncreEn(e, X, Y) || e.Genre == Genres::Ligne) {
            continue;
        }
        if (e.Genre == Genres::Rond) {
            s.setFillColor(Magenta);
            s.Circle(e.X1, e.Y1, RayonBout, Magenta);
        } else {
            BoiteMagenta(s, e.X1 - 2, e.Y1 - 2, e.X1 + 4, e.Y1 + 3);
        }
    }
    ctx.dessin.CouleurTrou = Blanc;
}

// --- Space ---------------------------------------------------------------------------------

void CycleJonction(ContexteApplication& ctx, SourisTypon& souris) {
    FrmTypon& typon = *FrmTyponDe(ctx);
    Surface& s = typon.surface();
    const Magasin& pistes = PistesCourantes(ctx);
    std::vector<int> concernees;
    for (int i = 1; i <= pistes.Nb(); ++i) {
        const ElementTypon& e = pistes[i];
        if (e.Genre == Genres::Piste && BoutEn(e, souris.PointSelX, souris.PointSelY)) {
            concernees.push_back(i);
        }
    }
    ContexteRendu rendu = ctx.rendu();
    auto peindre = [&](int i, bool jaune) {
        const ElementTypon& e = pistes[i];
        if (jaune) {
            ctx.doc.CouleurTrait = Jaune;
        } else {
            CouleurDeLaFace(ctx);
        }
        TracerPiste(rendu, s, e.TailleElem, e.X1, e.Y1, e.X2, e.Y2, e.Texte);
    };
    for (int i : concernees) {
        peindre(i, false);
    }
    if (souris.ModeCycle == 0) {
        if (!concernees.empty()) {
            peindre(concernees.front(), true);
        }
        souris.ModeCycle = 1;
    } else {
        for (int i : concernees) {
            peindre(i, souris.AlterneCycle != 0);
            souris.AlterneCycle = souris.AlterneCycle == 0 ? 1 : 0;
        }
        souris.ModeCycle = 0;
    }
    CouleurDeLaFace(ctx);
    typon.update();
}

void TournerComposant(ContexteApplication& ctx, const SourisTypon& souris) {
    float& orientation = ctx.edition.OrientationComposant;
    if (ctx.dessin.Outil == Outils::Dil) {
        orientation = orientation >= 3 ? 0 : orientation + 1;
    } else if (orientation == 1) {
        orientation = 0;
    } else if (orientation == 0) {
        orientation = 1;
    }
    ContourComposant(ctx, souris.SourisX, souris.SourisY);
}

void mnutexte_Click(ContexteApplication& ctx) {
    ctx.dessin.Outil = Outils::PrendreTexte;
    if (ctx.frame != nullptr) {
        ctx.frame->montrerIcone(IconeBarre::Effacer, false);
    }
    ctx.dialogues->message(QString::fromUtf8(MessageDeplacerTexte));
}

void ActiverMenusFaceMiroir(ContexteApplication& ctx, bool actifs) {
    for (const char* nom : MenusFaceMiroir) {
        Entree(ctx, nom).setEnabled(actifs);
    }
}

bool PileDeLaFace(int magasin, bool face1) {
    // Document::magasins() alternates face 1 and face 2 stores.
    return (magasin % 2 == 0) == face1;
}

} // namespace

void ClicSelection(ContexteApplication& ctx, SourisTypon& souris, std::int16_t outil, float X,
                   float Y) {
    FrmTypon& typon = *FrmTyponDe(ctx);
    Surface& s = typon.surface();
    switch (outil) {
    case Outils::SelectPistes:
        ClicPistes(ctx, souris, s, X, Y);
        break;
    case Outils::SelectPastilles:
        ClicPastilles(ctx, s, X, Y);
        break;
    case Outils::SelectTextes:
        ClicTextes(ctx, s, X, Y);
        break;
    default:
        return;
    }
    typon.update();
}

void Form_KeyPress(ContexteApplication& ctx, SourisTypon& souris, int KeyAscii) {
    const std::int16_t outil = ctx.dessin.Outil;
    if (KeyAscii == ToucheEchap) {
        ctx.dessin.Outil = Outils::TexteAnnule;
    } else if (KeyAscii == ToucheEspace && outil == Outils::SelectPistes) {
        CycleJonction(ctx, souris);
    } else if (KeyAscii == ToucheEspace &&
               (outil == Outils::Resistance || outil == Outils::Condensateur ||
                outil == Outils::Dil)) {
        TournerComposant(ctx, souris);
    }
}

bool ElementMarque(const ElementTypon& e, const Surface& s) {
    const Couleur ancre = s.Point(e.X1, e.Y1);
    switch (GroupeDuGenre(e.Genre)) {
    case Groupe::Pistes:
        return ancre == Jaune && s.Point(e.X2, e.Y2) == Jaune;
    case Groupe::Seri:
        if (e.Genre == Genres::Ligne) {
            return ancre == Jaune && s.Point(e.X2, e.Y2) == Jaune;
        }
        return ancre == Magenta;
    case Groupe::Pastilles:
        break;
    }
    if (e.Genre == Genres::Texte) {
        return ancre == Magenta;
    }
    if (e.Genre == Genres::FormePleine || e.Genre == Genres::Triangle) {
        return ancre == Jaune;
    }
    return ancre == Cyan;
}

Effacement EffacerMarques(Document& doc, const Surface& s) {
    const bool face1 = doc.mnuFace1;
    return EffacerElements(doc, [&s, face1](const ElementTypon& e, int magasin) {
        return PileDeLaFace(magasin, face1) && ElementMarque(e, s);
    });
}

void ChoisirSelection(ContexteApplication& ctx, std::int16_t outil) {
    if (ctx.frame != nullptr) {
        ctx.frame->masquerApercuOutil();
        ctx.frame->montrerIcone(IconeBarre::Effacer, true);
    }
    ctx.dessin.Outil = outil;
    ActiverMenusFaceMiroir(ctx, false);
}

void mnuselectClear_Click(ContexteApplication& ctx) {
    FrmTypon& typon = *FrmTyponDe(ctx);
    ctx.dessin.Outil = Outils::Aucun;
    ctx.dessin.AvisDessin = true;
    const Effacement effacement = EffacerMarques(ctx.doc, typon.surface());
    // Redrawn either way: the marks go, and after a refusal every element shows again.
    typon.redessiner();
    ctx.dessin.AvisDessin = false;
    ActiverMenusFaceMiroir(ctx, true);
    if (ctx.frame != nullptr) {
        ctx.frame->montrerApercuOutil();
        ctx.frame->montrerIcone(IconeBarre::Effacer, false);
    }
    if (effacement != Effacement::Refuse) {
        ctx.doc.Enregistre = false;
    } else if (ctx.dialogues != nullptr) {
        ctx.dialogues->message(QString::fromUtf8(MessageEtapesEpuisees), Boutons::OK,
                               Icone::Exclamation);
    }
}

void InstallerSelection(ContexteApplication& ctx) {
    FrmTypon* typon = FrmTyponDe(ctx);
    SourisTypon* souris = SourisDe(ctx);
    if (typon == nullptr || souris == nullptr) {
        return;
    }
    struct Choix {
        const char* nom;
        std::int16_t outil;
    };
    static constexpr Choix Selections[] = {
        {"mnuselectpiste", Outils::SelectPistes},
        {"mnuselectpastille", Outils::SelectPastilles},
        {"mnuSelectexte", Outils::SelectTextes},
    };
    for (const Choix& c : Selections) {
        QObject::connect(&Entree(ctx, c.nom), &QAction::triggered, typon,
                         [&ctx, outil = c.outil] { ChoisirSelection(ctx, outil); });
    }
    QObject::connect(&Entree(ctx, "mnuselectClear"), &QAction::triggered, typon,
                     [&ctx] { mnuselectClear_Click(ctx); });
    QObject::connect(&Entree(ctx, "mnutexte"), &QAction::triggered, typon,
                     [&ctx] { mnutexte_Click(ctx); });
    // The entry that shows Escape drops the tool as the key does.
    QObject::connect(&Entree(ctx, "mnuLacherOutil"), &QAction::triggered, typon,
                     [&ctx, souris] { Form_KeyPress(ctx, *souris, ToucheEchap); });
    if (ctx.frame != nullptr) {
        ctx.frame->brancherIcone(IconeBarre::Effacer, [&ctx] { mnuselectClear_Click(ctx); });
    }
    souris->clicSelection = [&ctx, souris](std::int16_t outil, float X, float Y) {
        ClicSelection(ctx, *souris, outil, X, Y);
    };
    typon->Form_KeyPress = [&ctx, souris](int KeyAscii) { Form_KeyPress(ctx, *souris, KeyAscii); };
}

} // namespace velorne
