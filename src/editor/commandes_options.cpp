#include "editor/commandes_options.h"

#include "editor/commandes_echelle.h"
#include "editor/saisie_nombre.h"
#include "ui/cadre_principal.h"
#include "ui/dialogues.h"

#include <QAction>
#include <cmath>

namespace velorne {

namespace {

void SansPastilles(ContexteApplication& ctx) {
    ctx.edition.DilPastilles = false;
}

} // namespace

void mnuPC_Click(ContexteApplication& ctx) {
    const std::optional<QString> reponse =
        ctx.dialogues->saisie(QStringLiteral("IMPORTANT : inscrire un nombre pair."),
                              QStringLiteral("Taille de la pastille"), QStringLiteral("6"));
    // Anything that is not a number counts as 0.
    const double valeur = reponse ? LireNombreSaisi(*reponse).value_or(0.0) : 0.0;
    const double demiTaille = valeur / 2;
    // The size bar holds the half size: a size it cannot hold changes nothing, as 0 does.
    if (valeur <= 0 || (ctx.frame != nullptr && demiTaille > TailleBarreMaxi)) {
        return;
    }
    if (demiTaille != std::floor(demiTaille)) {
        ctx.dialogues->message(QStringLiteral("Il faut entrer un nombre pair !"));
        SansPastilles(ctx);
        return;
    }
    if (ctx.frame != nullptr) {
        ctx.frame->reglerBarreTaille(static_cast<int>(demiTaille));
    }
    ctx.edition.TaillePastilleDil = static_cast<float>(demiTaille);
    ctx.edition.DilPastilles = true;
}

void mnuSans_Click(ContexteApplication& ctx) {
    SansPastilles(ctx);
}

void mnuTxtH_Click(ContexteApplication& ctx) {
    ctx.edition.TexteVertical = false;
}

void mnuTxtV_Click(ContexteApplication& ctx) {
    ctx.edition.TexteVertical = true;
}

void mnuGgras_Click(ContexteApplication& ctx) {
    ctx.edition.TexteGras = !ctx.edition.TexteGras;
}

void mnuPistesContinues_Click(ContexteApplication& ctx) {
    ctx.reglages.PistesContinues = !ctx.reglages.PistesContinues;
    EcrireReglagesCourants(ctx);
}

void mnuEcranDemarrage_Click(ContexteApplication& ctx) {
    ctx.reglages.EcranDemarrage = !ctx.reglages.EcranDemarrage;
    EcrireReglagesCourants(ctx);
}

} // namespace velorne
