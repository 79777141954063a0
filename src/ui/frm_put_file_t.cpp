/*
 * Implements the save dialog on top of the shared file window. Each showing clears the OK mark,
 * refreshes the listing and selects the base name. The OK handler records the folder, sets the
 * mark and accepts. Closing clears the name field unless OK came first, which is how a cancel
 * reads as an empty name. DialogueEnregistrer builds the single dialog lazily from the application
 * context and forgets it once Qt destroys it.
 */
#include "ui/frm_put_file_t.h"

#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"
#include "ui/fichiers_champ_nom.h"

#include <QDir>

namespace velorne {

const QString FrmPutFileT::Titre = QStringLiteral("  Enregistrer un Fichier");
const QString FrmPutFileT::TexteOK = QStringLiteral("Enregistrer");

FrmPutFileT::FrmPutFileT(ServicesFichiers services, QWidget* parent)
    : FenetreFichiers(services, Titre, TexteOK, false, parent) {
    setObjectName(QStringLiteral("frmPutFileT"));
    TxtFileName()->setSelectionSansExtension(true);
    setDossier(QDir::currentPath());
}

QString FrmPutFileT::NomEntre() const {
    return TxtFileName()->text();
}

void FrmPutFileT::setNomEntre(const QString& nom) {
    TxtFileName()->setText(nom);
}

void FrmPutFileT::preparerAffichage() {
    valide_ = false;
    rafraichir();
    TxtFileName()->setFocus();
    // setFocus does not guarantee focus, for example while the window is not yet active, so the
    // selection waits on hasFocus.
    if (TxtFileName()->hasFocus()) {
        TxtFileName()->selectionnerSansExtension();
    }
}

void FrmPutFileT::cmdOK_Click() {
    retenirDossier();
    valide_ = true;
    accept();
}

void FrmPutFileT::fermer() {
    // Without a preceding OK the entered name is wiped; the mark is then reset so the next showing
    // starts unvalidated.
    if (!valide_) {
        TxtFileName()->clear();
    }
    valide_ = false;
}

FrmPutFileT& DialogueEnregistrer(ContexteApplication& ctx) {
    if (ctx.putFile == nullptr) {
        auto* dialogue =
            new FrmPutFileT(ctx, ctx.frame != nullptr ? ctx.frame->fenetre() : nullptr);
        ctx.putFile = dialogue;
        // Deleted with the frame: the context no longer points at it.
        QObject::connect(dialogue, &QObject::destroyed, [&emplacement = ctx.putFile, dialogue] {
            if (emplacement == dialogue) {
                emplacement = nullptr;
            }
        });
    }
    return *ctx.putFile;
}

void RemplirTypesEnregistrer(FrmPutFileT& dialogue) {
    dialogue.remplirTypes(TypesEnregistrer());
}

} // namespace velorne
