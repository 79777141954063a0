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
void PlacerAuDepart(const ServicesDialoguesFichiers& s, FenetreFichiers& dialogue) {
    std::error_code erreur;
    const std::string& dossier =
        s.doc.ModeFichier == 1 ? s.doc.DossierTypon : s.reglages.DernierDossier;
    if (!dossier.empty() && std::filesystem::is_directory(dossier, erreur)) {
        dialogue.setDossier(QString::fromStdString(dossier));
    }
}

} // namespace

FichierChoisi ChoisirFichierOuvrir(const ServicesDialoguesFichiers& s) {
    const std::string dossierAvant = s.doc.DossierTypon;
    FrmGetFileT& dialogue = s.ouvrir();
    PlacerAuDepart(s, dialogue);
    RemplirTypesOuvrir(dialogue);
    dialogue.choisirType(TypeTypon);
    const bool accepte = s.dialogues->modal(dialogue) == QDialog::Accepted;
    FichierChoisi choix{accepte ? dialogue.NomRetourne() : QString(), s.doc.DossierTypon};
    s.doc.DossierTypon = dossierAvant;
    return choix;
}

FichierChoisi ChoisirFichierEnregistrer(const ServicesDialoguesFichiers& s,
                                        const QString& nomPropose) {
    const std::string dossierAvant = s.doc.DossierTypon;
    FrmPutFileT& dialogue = s.enregistrer();
    PlacerAuDepart(s, dialogue);
    RemplirTypesEnregistrer(dialogue);
    dialogue.choisirType(TypeTypon);
    dialogue.setNomEntre(nomPropose);
    const bool accepte = s.dialogues->modal(dialogue) == QDialog::Accepted;
    FichierChoisi choix{accepte ? dialogue.NomEntre() : QString(), s.doc.DossierTypon};
    s.doc.DossierTypon = dossierAvant;
    return choix;
}

void FixerNomRetourne(const ServicesDialoguesFichiers& s, const QString& nom) {
    s.ouvrir().setNomRetourne(nom);
}

void RafraichirListesFichiers(const ServicesDialoguesFichiers& s) {
    if (s.getFile != nullptr) {
        s.getFile->rafraichir();
    }
    if (s.putFile != nullptr) {
        s.putFile->rafraichir();
    }
}

} // namespace velorne
