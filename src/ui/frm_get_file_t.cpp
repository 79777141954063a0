/*
 * Runs the open dialog: OK needs a name, stores the folder in DossierTypon and keeps the name for
 * the caller, and every other way of closing clears it. DialogueOuvrir makes a single dialog for
 * each context, owned by the frame's window, and clears the context's pointer when that dialog is
 * destroyed. GardeDialogueOuvrir saves the folder and the returned name when built and writes them
 * back when destroyed, so opening some other file leaves them unchanged.
 */
#include "ui/frm_get_file_t.h"

#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fichiers_champ_nom.h"

#include <QDir>
#include <QListWidget>

namespace velorne {

const QString FrmGetFileT::Titre = QStringLiteral("  Ouvrir un Fichier");
const QString FrmGetFileT::TexteOK = QStringLiteral("Ouvrir");

FrmGetFileT::FrmGetFileT(ServicesFichiers services, QWidget* parent)
    : FenetreFichiers(services, Titre, TexteOK, true, parent) {
    setObjectName(QStringLiteral("frmGetFileT"));
    const QString programme = QString::fromStdString(services.dossierProgramme.string());
    // The program's folder when it is known and readable, otherwise the home folder.
    setDossier(!programme.isEmpty() && DossierLisible(programme) ? programme : QDir::homePath());
}

void FrmGetFileT::preparerAffichage() {
    // Each show starts with no name and no OK, and reads the lists again, since the disk may have
    // changed while the dialog was hidden.
    valide_ = false;
    TxtFileName()->clear();
    rafraichir();
    FilFiles()->setFocus();
}

void FrmGetFileT::cmdOK_Click() {
    // Without a name the dialog stays open.
    if (TxtFileName()->text().isEmpty()) {
        s_.dialogues->message(QStringLiteral("Vous devez d'abord sélectionner un fichier"));
        return;
    }
    // valide_ must be set before accept(), which reaches done() and then fermer, where the name is
    // kept only when valide_ is true.
    retenirDossier();
    nomRetourne_ = TxtFileName()->text();
    valide_ = true;
    accept();
}

void FrmGetFileT::fermer() {
    // Closed by any other way than OK: no name, so the caller never acts on an old one.
    if (!valide_) {
        nomRetourne_.clear();
    }
    // Reset, so that the next close without OK clears the name.
    valide_ = false;
}

FrmGetFileT& DialogueOuvrir(ContexteApplication& ctx) {
    if (ctx.getFile == nullptr) {
        auto* dialogue =
            new FrmGetFileT(ctx, ctx.frame != nullptr ? ctx.frame->fenetre() : nullptr);
        ctx.getFile = dialogue;
        // Deleted with the frame: the context no longer points at it.
        QObject::connect(dialogue, &QObject::destroyed, [&emplacement = ctx.getFile, dialogue] {
            if (emplacement == dialogue) {
                emplacement = nullptr;
            }
        });
    }
    return *ctx.getFile;
}

GardeDialogueOuvrir::GardeDialogueOuvrir(std::string& dossierTypon, FrmGetFileT& dialogue)
    : dossierTypon_(dossierTypon), dialogue_(&dialogue), dossier_(dossierTypon),
      nom_(dialogue.NomRetourne()) {}

GardeDialogueOuvrir::~GardeDialogueOuvrir() {
    dossierTypon_ = dossier_;
    // The QPointer is null once the dialog is deleted; then only the folder is put back.
    if (dialogue_) {
        dialogue_->setNomRetourne(nom_);
    }
}

void RemplirTypesOuvrir(FrmGetFileT& dialogue) {
    dialogue.remplirTypes(TypesOuvrir());
}

} // namespace velorne
