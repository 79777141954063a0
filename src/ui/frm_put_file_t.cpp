#include "ui/frm_put_file_t.h"

#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"
#include "ui/fichiers_champ_nom.h"

#include <QDir>

namespace velorne {

const QString FrmPutFileT::Titre = QStringLiteral("  Enregistrer un Fichier");
const QString FrmPutFileT::TexteOK = QStringLiteral("Enregistrer");

FrmPutFileT::FrmPutFileT(ContexteApplication& ctx, QWidget* parent)
    : FenetreFichiers(ctx, Titre, TexteOK, false, parent) {
    setObjectName(QStringLiteral("frmPutFileT"));
    TxtFileName()->setSelectionSansExtension(true);
    setDossier(QDir::currentPath());
}

FrmPutFileT::~FrmPutFileT() {
    if (ctx_.putFile == this) {
        ctx_.putFile = nullptr;
    }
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
    if (!valide_) {
        TxtFileName()->clear();
    }
    valide_ = false;
}

FrmPutFileT& DialogueEnregistrer(ContexteApplication& ctx) {
    if (ctx.putFile == nullptr) {
        ctx.putFile = new FrmPutFileT(ctx, ctx.frame != nullptr ? ctx.frame->fenetre() : nullptr);
    }
    return *ctx.putFile;
}

void RemplirTypesEnregistrer(FrmPutFileT& dialogue) {
    dialogue.remplirTypes(TypesEnregistrer());
}

} // namespace velorne
