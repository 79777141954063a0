#include "project/projet_dialogues_fichiers.h"

#include "ui/dialogues.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <filesystem>
#include <system_error>

namespace velorne {

namespace {

constexpr int TypeTypon = 0;

} // namespace

// Only a window closed by its OK button gives a name: a name field still holding the preset
// or an old returned name must not count as a choice.

namespace {

// The typon's own folder while it has one, else the last folder a typon was opened from or
// saved to; otherwise the window stays where it was.
void PlacerAuDepart(ContexteApplication& ctx, FenetreFichiers& dialogue) {
    std::error_code erreur;
    const std::string& dossier =
        ctx.doc.ModeFichier == 1 ? ctx.doc.DossierTypon : ctx.reglages.DernierDossier;
    if (!dossier.empty() && std::filesystem::is_directory(dossier, erreur)) {
        dialogue.setDossier(QString::fromStdString(dossier));
    }
}

} // namespace

FichierChoisi ChoisirFichierOuvrir(ContexteApplication& ctx) {
    const std::string dossierAvant = ctx.doc.DossierTypon;
    FrmGetFileT& dialogue = DialogueOuvrir(ctx);
    PlacerAuDepart(ctx, dialogue);
    RemplirTypesOuvrir(dialogue);
    dialogue.choisirType(TypeTypon);
    const bool accepte = ctx.dialogues->modal(dialogue) == QDialog::Accepted;
    FichierChoisi choix{accepte ? dialogue.NomRetourne() : QString(), ctx.doc.DossierTypon};
    ctx.doc.DossierTypon = dossierAvant;
    return choix;
}

FichierChoisi ChoisirFichierEnregistrer(ContexteApplication& ctx, const QString& nomPropose) {
    const std::string dossierAvant = ctx.doc.DossierTypon;
    FrmPutFileT& dialogue = DialogueEnregistrer(ctx);
    PlacerAuDepart(ctx, dialogue);
    RemplirTypesEnregistrer(dialogue);
    dialogue.choisirType(TypeTypon);
    dialogue.setNomEntre(nomPropose);
    const bool accepte = ctx.dialogues->modal(dialogue) == QDialog::Accepted;
    FichierChoisi choix{accepte ? dialogue.NomEntre() : QString(), ctx.doc.DossierTypon};
    ctx.doc.DossierTypon = dossierAvant;
    return choix;
}

void FixerNomRetourne(ContexteApplication& ctx, const QString& nom) {
    DialogueOuvrir(ctx).setNomRetourne(nom);
}

void RafraichirListesFichiers(ContexteApplication& ctx) {
    if (ctx.getFile != nullptr) {
        ctx.getFile->rafraichir();
    }
    if (ctx.putFile != nullptr) {
        ctx.putFile->rafraichir();
    }
}

} // namespace velorne
