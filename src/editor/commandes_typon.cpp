/*
 * Whole-typon commands of the drawing window: clear all, mirror views, moving the typon and sheet
 * size. InstallerCommandesTypon registers lambdas that each hold a copy of ServicesCommandes.
 * DeplacerTypon shifts every stored element, the undo history, the background and the drawn bounds
 * by one even-rounded offset, then redraws.
 */
#include "editor/commandes_typon.h"

#include "document/genres.h"
#include "editor/commandes_echelle.h"
#include "editor/commandes_feuille.h"
#include "editor/commandes_services.h"
#include "editor/frm_typon.h"
#include "render/echelle.h"
#include "render/grilles.h"
#include "render/outils.h"
#include "render/redessiner_typon.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"
#include "ui/fond_typon.h"

#include <QAction>

namespace velorne {

namespace {

void mnuAllClear_Click(const ServicesCommandes& s) {
    const Reponse reponse =
        s.dialogues->message(QStringLiteral("Tout effacer ?"), Boutons::OuiNon, Icone::Question,
                             QStringLiteral("Demande confirmation"));
    if (reponse != Reponse::Oui) {
        return;
    }
    // The predicate accepts every element. A refusal means no undo steps are left; the message is
    // shown and the window is not cleared.
    if (EffacerElements(s.doc, [](const ElementTypon&, int) { return true; }) ==
        Effacement::Refuse) {
        s.dialogues->message(QString::fromUtf8(MessageEtapesEpuisees), Boutons::OK,
                             Icone::Exclamation);
        return;
    }
    FrmTypon& typon = s.typon;
    // With no elements left, clearing the surface and drawing the grid is the whole redraw.
    typon.surface().Cls();
    ContexteRendu rendu = s.rendu();
    DessinerGrilleLignes(rendu, typon.surface());
    typon.actualiserUndo();
    typon.update();
}

void AppliquerMiroir(const ServicesCommandes& s, Miroir miroir) {
    // AvisDessin stays set only for the duration of this redraw.
    s.dessin.AvisDessin = true;
    s.dessin.MiroirVue = miroir;
    MettreAEchelle(s, s.doc.Zoom, miroir);
    // Lets the resize queued by MettreAEchelle happen before the redraw.
    LaisserPasserEvenements();
    s.typon.redessiner();
    s.dessin.AvisDessin = false;
}

void mnuDeplace_Click(const ServicesCommandes& s) {
    // The move itself is done by this tool once the user drags; this command only arms it and
    // draws the frame.
    s.dessin.Outil = Outils::DeplacerTypon;
    if (s.frame != nullptr) {
        s.frame->montrerIcone(IconeBarre::Effacer, false);
    }
    s.dialogues->message(
        QStringLiteral("o  Cliquez sur le dessin.\n"
                       "\n"
                       "o  Maintenez le bouton gauche de la souris enfoncé, et déplacer le cadre\n"
                       "jusqu'à l'endroit où vous voulez placer le typon.\n"
                       "\n"
                       "o  Relachez le bouton de la souris"));
    ContexteRendu rendu = s.rendu();
    CalculerCadre(rendu, s.typon.surface());
}

std::int16_t Decaler(std::int16_t valeur, std::int16_t decalage) {
    // The sum is done in double so it cannot wrap in int16 before ArrondiPair rounds it.
    return ArrondiPair(static_cast<double>(valeur) + decalage);
}

} // namespace

void DeplacerTypon(ContexteApplication& ctx, float dx, float dy) {
    Document& doc = ctx.doc;
    // Rounding once here means every element, bound and the background all move by the same even
    // amount.
    const std::int16_t dX = ArrondiPair(dx);
    const std::int16_t dY = ArrondiPair(dy);
    auto decaler = [dX, dY](ElementTypon& e, int /*magasin*/) {
        e.X1 += dX;
        e.Y1 += dY;
        // Texts and most outlines keep parameters, not a second point, there.
        if (DescripteurDuCode(e.Genre).secondPoint) {
            e.X2 += dX;
            e.Y2 += dY;
        }
    };
    const auto magasins = doc.magasins();
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        // Stores are indexed from 1 to Nb inclusive.
        for (int i = 1; i <= magasins[m]->Nb(); ++i) {
            decaler((*magasins[m])[i], static_cast<int>(m));
        }
    }
    // What undo or redo brings back comes back where the rest of the typon now is.
    PourElementsHistorique(doc, decaler);
    // Not an undo step, but a change the file does not hold yet.
    if (dX != 0 || dY != 0) {
        // A zero move leaves the saved state untouched.
        doc.Enregistre = false;
    }
    DeplacerFond(ctx, dX, dY);
    EtatDessin& dessin = ctx.dessin;
    // The bounds follow the elements so that the drawn extent matches.
    dessin.MiniX = Decaler(dessin.MiniX, dX);
    dessin.MaxiX = Decaler(dessin.MaxiX, dX);
    dessin.MiniY = Decaler(dessin.MiniY, dY);
    dessin.MaxiY = Decaler(dessin.MaxiY, dY);
    // Without a drawing window the data moves but nothing is redrawn.
    if (ctx.typon != nullptr) {
        ctx.typon->redessiner();
    }
}

void InstallerCommandesTypon(const ServicesCommandes& s) {
    // Builds one declaration per mirror; each command copies s and the mirror value.
    const auto miroir = [&s](CommandeTypon commande, Miroir m) {
        return DeclarationCommande{commande, [s, m] { AppliquerMiroir(s, m); }};
    };
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuAllClear, [s] { mnuAllClear_Click(s); }},
        miroir(CommandeTypon::mnuMiroirH, Miroir::Horizontal),
        miroir(CommandeTypon::mnuMiroirV, Miroir::Vertical),
        {CommandeTypon::mnuAnnuleMiroir, [s] { AppliquerMiroir(s, Miroir::Aucun); }},
        {CommandeTypon::mnuDeplace, [s] { mnuDeplace_Click(s); }},
        {CommandeTypon::mnuDefault, [s] { mnuDefault_Click(s); }},
        {CommandeTypon::mnuTaillePerso, [s] { mnuTaillePerso_Click(s); }},
    };
    s.typon.commandes().enregistrer(declarations, &s.typon);
}

} // namespace velorne
