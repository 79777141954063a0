/*
 * Implements the selection tools and the erase that ends a selection. A click marks or unmarks the
 * live elements of the current face whose stored points it hits; BasculerMarques and PistesEn both
 * go through ElementsTouches, which scans the track, pad and silkscreen stores of that face. The
 * menu handlers set the current tool in the drawing state, switch the erase icon and refresh the
 * face and mirror entries after setting SelectionEnCours. InstallerSelection connects the menu
 * entries, the erase icon and the window's key handler to these handlers and to the pointer tools,
 * which it finds through SourisDe.
 */
#include "editor/selection.h"

#include "document/genres.h"
#include "editor/commandes_echelle.h"
#include "editor/frm_typon.h"
#include "editor/souris_typon.h"
#include "render/marques.h"
#include "render/outils.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"

#include <QAction>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace velorne {

namespace {

constexpr int ToucheEchap = 27;

// The face and mirror entries refreshed whenever a selection starts or ends.
constexpr std::array<CommandeTypon, 5> MenusFaceMiroir{
    CommandeTypon::mnuFace1, CommandeTypon::mnuFace2, CommandeTypon::mnuMiroirH,
    CommandeTypon::mnuMiroirV, CommandeTypon::mnuAnnuleMiroir};

const char* const MessageDeplacerTexte =
    "o  Cliquez sur le texte comme pour l'effacer.\n"
    "\n"
    "o  Maintenez le bouton gauche de la souris enfoncé, et déplacer le cadre\n"
    "jusqu'à l'endroit où vous voulez placer le texte.\n"
    "\n"
    "o  Relachez le bouton de la souris";

// Which elements each selection tool hits.
Selection SelectionDeLOutil(std::int16_t outil) {
    // Any other tool code gives Aucune, and BasculerMarques then hits nothing.
    switch (outil) {
    case Outils::SelectPistes:
        return Selection::Bouts;
    case Outils::SelectPastilles:
        return Selection::Ancre;
    case Outils::SelectTextes:
        return Selection::Repere;
    default:
        return Selection::Aucune;
    }
}

bool BoutEn(const ElementTypon& e, float X, float Y) {
    // Exact equality: only a click on the very point stored at either end hits.
    return (e.X1 == X && e.Y1 == Y) || (e.X2 == X && e.Y2 == Y);
}

bool AncreEn(const ElementTypon& e, float X, float Y) {
    // Pads, texts and outlines are hit only at their first point.
    return e.X1 == X && e.Y1 == Y;
}

// The live elements of the current face that a click of `selection` at (X, Y) hits, tracks
// before silkscreen lines and pads before outlines, as the marks are painted.
std::vector<ElementTypon*> ElementsTouches(Document& doc, Selection selection, float X, float Y) {
    std::vector<ElementTypon*> touches;
    // The order of the groups gives the order of the hits: tracks, then pads, then silkscreen.
    for (const Groupe groupe : {Groupe::Pistes, Groupe::Pastilles, Groupe::Seri}) {
        Magasin* magasin = MagasinDuGroupe(doc, groupe, doc.Face);
        // A group with no store for the current face is skipped.
        if (magasin == nullptr) {
            continue;
        }
        // Read through the store's const side: a changeable access tells the store's index the
        // element may have moved, and only the elements touched are to be changed.
        const Magasin& lecture = *magasin;
        // Store indices run from 1 to Nb inclusive.
        for (int i = 1; i <= lecture.Nb(); ++i) {
            const ElementTypon& e = lecture[i];
            // The points first: they rule out nearly every element before its kind is looked up.
            const bool touche = selection == Selection::Bouts ? BoutEn(e, X, Y) : AncreEn(e, X, Y);
            // Erased elements stay in the store but are never hit.
            if (touche && e.Etape != EtapeEffacee &&
                DescripteurDuCode(e.Genre).selection == selection) {
                touches.push_back(&(*magasin)[i]);
            }
        }
    }
    return touches;
}

void mnutexte_Click(const ServicesCommandes& ctx) {
    ctx.dessin.Outil = Outils::PrendreTexte;
    if (ctx.frame != nullptr) {
        ctx.frame->montrerIcone(IconeBarre::Effacer, false);
    }
    // The text-moving tool sets no selection flag; the erase icon is hidden and the instructions
    // are shown.
    ctx.dialogues->message(QString::fromUtf8(MessageDeplacerTexte));
}

void MarquerSelection(const ServicesCommandes& s, bool enCours) {
    // The flag is set first so that the refresh of the entries runs with the new value.
    s.edition.SelectionEnCours = enCours;
    s.typon.commandes().actualiser({MenusFaceMiroir[0], MenusFaceMiroir[1], MenusFaceMiroir[2],
                                    MenusFaceMiroir[3], MenusFaceMiroir[4]});
}

} // namespace

ClicMarques BasculerMarques(Document& doc, std::int16_t outil, float X, float Y) {
    ClicMarques clic;
    const Selection selection = SelectionDeLOutil(outil);
    if (selection == Selection::Aucune) {
        // No selection tool: empty result, nothing marked.
        return clic;
    }
    clic.touches = ElementsTouches(doc, selection, X, Y);
    // Coincident elements change together: all marked unless all were already; the text and
    // outline tool only marks.
    const bool tousMarques = std::all_of(clic.touches.begin(), clic.touches.end(),
                                         [](const ElementTypon* e) { return e->Marque; });
    // Two tracks meeting at a point, both marked, become both unmarked; if only one was marked,
    // both become marked. With no hit nothing changes.
    clic.marque = selection == Selection::Repere || !tousMarques;
    for (ElementTypon* e : clic.touches) {
        e->Marque = clic.marque;
        // Set when any hit belongs to the track group.
        clic.piste = clic.piste || GroupeDuGenre(e->Genre) == Groupe::Pistes;
    }
    return clic;
}

std::vector<ElementTypon*> PistesEn(Document& doc, float X, float Y) {
    std::vector<ElementTypon*> pistes;
    // The same Bouts hits as the track selection tool, keeping only the track group.
    for (ElementTypon* e : ElementsTouches(doc, Selection::Bouts, X, Y)) {
        if (GroupeDuGenre(e->Genre) == Groupe::Pistes) {
            pistes.push_back(e);
        }
    }
    return pistes;
}

Effacement EffacerMarques(Document& doc) {
    // The face is read once and captured by value, so the predicate tests every store against the
    // face current at the start.
    const std::int16_t face = doc.Face;
    const Effacement effacement = EffacerElements(doc, [face](const ElementTypon& e, int magasin) {
        return e.Marque && MagasinDeLaFace(magasin, face);
    });
    // Runs whatever EffacerElements returned, Refuse included.
    OterMarques(doc);
    return effacement;
}

void ChoisirSelection(const ServicesCommandes& ctx, std::int16_t outil) {
    if (ctx.frame != nullptr) {
        ctx.frame->masquerApercuOutil();
        ctx.frame->montrerIcone(IconeBarre::Effacer, true);
    }
    // The tool is set before the selection flag, so the refresh that follows sees both.
    ctx.dessin.Outil = outil;
    MarquerSelection(ctx, true);
}

void mnuselectClear_Click(const ServicesCommandes& ctx) {
    // The tool is dropped before erasing, so the selection ends whatever the erase returns.
    ctx.dessin.Outil = Outils::Aucun;
    // AvisDessin is true only across the erase and the redraw.
    ctx.dessin.AvisDessin = true;
    const Effacement effacement = EffacerMarques(ctx.doc);
    // Redrawn either way: the marks go, and after a refusal every element shows again.
    ctx.typon.redessiner();
    ctx.dessin.AvisDessin = false;
    MarquerSelection(ctx, false);
    if (ctx.frame != nullptr) {
        ctx.frame->montrerApercuOutil();
        ctx.frame->montrerIcone(IconeBarre::Effacer, false);
    }
    // Only an erase that was not refused leaves the document marked as unsaved; a refusal is
    // explained with MessageEtapesEpuisees.
    if (effacement != Effacement::Refuse) {
        ctx.doc.Enregistre = false;
    } else if (ctx.dialogues != nullptr) {
        ctx.dialogues->message(QString::fromUtf8(MessageEtapesEpuisees), Boutons::OK,
                               Icone::Exclamation);
    }
}

void InstallerSelection(const ServicesCommandes& s) {
    FrmTypon* typon = &s.typon;
    SourisTypon* souris = SourisDe(typon);
    // Without the pointer tools nothing is connected, not even the menu entries.
    if (souris == nullptr) {
        return;
    }
    struct Choix {
        CommandeTypon commande;
        std::int16_t outil;
    };
    static constexpr Choix Selections[] = {
        {CommandeTypon::mnuselectpiste, Outils::SelectPistes},
        {CommandeTypon::mnuselectpastille, Outils::SelectPastilles},
        {CommandeTypon::mnuSelectexte, Outils::SelectTextes},
    };
    for (const Choix& c : Selections) {
        QObject::connect(typon->action(c.commande), &QAction::triggered, typon,
                         [s, outil = c.outil] { ChoisirSelection(s, outil); });
    }
    QObject::connect(typon->action(CommandeTypon::mnuselectClear), &QAction::triggered, typon,
                     [s] { mnuselectClear_Click(s); });
    QObject::connect(typon->action(CommandeTypon::mnutexte), &QAction::triggered, typon,
                     [s] { mnutexte_Click(s); });
    // The entry that shows Escape drops the tool as the key does.
    QObject::connect(typon->action(CommandeTypon::mnuLacherOutil), &QAction::triggered, typon,
                     [souris] { souris->Form_KeyPress(ToucheEchap); });
    if (s.frame != nullptr) {
        s.frame->brancherIcone(IconeBarre::Effacer, [s] { mnuselectClear_Click(s); });
    }
    // Every key the window receives goes to the pointer tools' handler, the same one the Escape
    // entry calls.
    typon->Form_KeyPress = [souris](int KeyAscii) { souris->Form_KeyPress(KeyAscii); };
}

} // namespace velorne
