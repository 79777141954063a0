#include "editor/commandes_typon.h"

#include "document/genres.h"
#include "editor/commandes_echelle.h"
#include "editor/commandes_feuille.h"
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

void mnuAllClear_Click(ContexteApplication& ctx) {
    const Reponse reponse =
        ctx.dialogues->message(QStringLiteral("Tout effacer ?"), Boutons::OuiNon, Icone::Question,
                               QStringLiteral("Demande confirmation"));
    if (reponse != Reponse::Oui) {
        return;
    }
    if (EffacerElements(ctx.doc, [](const ElementTypon&, int) { return true; }) ==
        Effacement::Refuse) {
        ctx.dialogues->message(QString::fromUtf8(MessageEtapesEpuisees), Boutons::OK,
                               Icone::Exclamation);
        return;
    }
    FrmTypon& typon = *FrmTyponDe(ctx);
    typon.surface().Cls();
    ContexteRendu rendu = ctx.rendu();
    DessinerGrilleLignes(rendu, typon.surface());
    typon.actualiserUndo();
    typon.update();
}

void AppliquerMiroir(ContexteApplication& ctx, Miroir miroir) {
    ctx.dessin.AvisDessin = true;
    ctx.dessin.MiroirVue = miroir;
    MettreAEchelle(ctx, ctx.doc.Zoom, miroir);
    LaisserPasserEvenements();
    ctx.typon->redessiner();
    ctx.dessin.AvisDessin = false;
}

void mnuDeplace_Click(ContexteApplication& ctx) {
    ctx.dessin.Outil = Outils::DeplacerTypon;
    if (ctx.frame != nullptr) {
        ctx.frame->montrerIcone(IconeBarre::Effacer, false);
    }
    ctx.dialogues->message(
        QStringLiteral("o  Cliquez sur le dessin.\n"
                       "\n"
                       "o  Maintenez le bouton gauche de la souris enfoncé, et déplacer le cadre\n"
                       "jusqu'à l'endroit où vous voulez placer le typon.\n"
                       "\n"
                       "o  Relachez le bouton de la souris"));
    ContexteRendu rendu = ctx.rendu();
    CalculerCadre(rendu, FrmTyponDe(ctx)->surface());
}

std::int16_t Decaler(std::int16_t valeur, std::int16_t decalage) {
    return ArrondiPair(static_cast<double>(valeur) + decalage);
}

} // namespace

void DeplacerTypon(ContexteApplication& ctx, float dx, float dy) {
    Document& doc = ctx.doc;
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
        for (int i = 1; i <= magasins[m]->Nb(); ++i) {
            decaler((*magasins[m])[i], static_cast<int>(m));
        }
    }
    // What undo or redo brings back comes back where the rest of the typon now is.
    PourElementsHistorique(doc, decaler);
    // Not an undo step, but a change the file does not hold yet.
    if (dX != 0 || dY != 0) {
        doc.Enregistre = false;
    }
    DeplacerFond(ctx, dX, dY);
    EtatDessin& dessin = ctx.dessin;
    dessin.MiniX = Decaler(dessin.MiniX, dX);
    dessin.MaxiX = Decaler(dessin.MaxiX, dX);
    dessin.MiniY = Decaler(dessin.MiniY, dY);
    dessin.MaxiY = Decaler(dessin.MaxiY, dY);
    if (ctx.typon != nullptr) {
        ctx.typon->redessiner();
    }
}

void InstallerCommandesTypon(ContexteApplication& ctx) {
    const EtatDessin& dessin = ctx.dessin;
    const auto miroir = [&ctx, &dessin](CommandeTypon commande, Miroir m) {
        return DeclarationCommande{commande, [&ctx, m] { AppliquerMiroir(ctx, m); }, {},
                                   [&dessin, m] { return dessin.MiroirVue == m; }};
    };
    const DeclarationCommande declarations[] = {
        {CommandeTypon::mnuAllClear, [&ctx] { mnuAllClear_Click(ctx); }},
        miroir(CommandeTypon::mnuMiroirH, Miroir::Horizontal),
        miroir(CommandeTypon::mnuMiroirV, Miroir::Vertical),
        {CommandeTypon::mnuAnnuleMiroir, [&ctx] { AppliquerMiroir(ctx, Miroir::Aucun); }},
        {CommandeTypon::mnuDeplace, [&ctx] { mnuDeplace_Click(ctx); }},
        {CommandeTypon::mnuDefault, [&ctx] { mnuDefault_Click(ctx); }},
        {CommandeTypon::mnuTaillePerso, [&ctx] { mnuTaillePerso_Click(ctx); }},
    };
    ctx.typon->commandes().enregistrer(declarations, ctx.typon->widget());
}

} // namespace velorne
