/*
 * Builds each settings window's bundle of references from the one application context. The bundles
 * refer to the context's own objects, so they must not outlive it.
 */
#include "settings/services_reglages.h"

#include "ui/contexte_application.h"

namespace velorne {

ServicesAccueil ServicesAccueil::De(ContexteApplication& ctx) {
    return {ctx.doc.DossierProgramme, ctx.magasinReglages};
}

ServicesCouleurs ServicesCouleurs::De(ContexteApplication& ctx) {
    // Here the dialogues and typon pointers are copied as they are now, so a later change to
    // ctx.typon is not seen.
    return {ctx.reglages.Couleurs, ctx.magasinReglages, ctx.dialogues, ctx.typon};
}

ServicesVueAvant ServicesVueAvant::De(ContexteApplication& ctx) {
    return {ctx.doc, ctx.dessin, ctx.reglages.Couleurs, ctx.frame};
}

ServicesAPropos ServicesAPropos::De(ContexteApplication& ctx) {
    return {ctx.dialogues};
}

ServicesPistePastille::ServicesPistePastille(ContexteApplication& ctx)
    : dessin(ctx.dessin), edition(ctx.edition), reglages(ctx.reglages), dialogues(ctx.dialogues) {}

// Here dialogues and typon are references to the context's pointers, so a window set in ctx later
// is seen at call time.
ServicesVerrou::ServicesVerrou(ContexteApplication& ctx)
    : dossierProgramme(ctx.doc.DossierProgramme), reglages(ctx.reglages),
      magasin(ctx.magasinReglages), dialogues(ctx.dialogues), typon(ctx.typon) {}

ServicesSon::ServicesSon(ContexteApplication& ctx)
    : reglages(ctx.reglages), magasin(ctx.magasinReglages), typon(ctx.typon),
      jouerSon(ctx.JouerSon) {}

} // namespace velorne
