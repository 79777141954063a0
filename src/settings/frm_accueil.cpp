/*
 * Builds and runs the welcome dialog. The constructor fills a read-only text area from the welcome
 * file in the program folder and sets the checkbox from the stored AfficherAccueil flag, inverted.
 * Every way of closing the dialog reaches done, which writes the checkbox state back through the
 * settings store. AfficherAccueil parents the dialog to the typon widget when there is one and
 * runs it through the application's modal helper.
 */
#include "settings/frm_accueil.h"

#include "settings/core/magasin_reglages.h"
#include "settings/fichiers_programme.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorne {

// Delegates to the services constructor, so both constructors build the same widgets.
FrmAccueil::FrmAccueil(ContexteApplication& ctx, QWidget* parent)
    : FrmAccueil(ServicesAccueil::De(ctx), parent) {}

FrmAccueil::FrmAccueil(ServicesAccueil services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("FrmAccueil"));
    setWindowTitle(QStringLiteral("   Préambule ..."));
    resize(620, 460);

    Txt_ = new QPlainTextEdit(this);
    Txt_->setObjectName(QStringLiteral("Txt"));
    Txt_->setReadOnly(true);
    Txt_->setPlainText(LireAccueil(services_.dossierProgramme));
    Chk_ = new QCheckBox(QStringLiteral("Ne plus afficher"), this);
    Chk_->setObjectName(QStringLiteral("Chk"));
    // The box means "do not show again", the opposite of AfficherAccueil: a true setting leaves it
    // unchecked.
    Chk_->setChecked(!services_.magasin.valeurs().AfficherAccueil);
    CmdSuite_ = new QPushButton(QStringLiteral("Continuer"), this);
    CmdSuite_->setObjectName(QStringLiteral("CmdSuite"));
    CmdSuite_->setDefault(true);
    connect(CmdSuite_, &QPushButton::clicked, this, &QDialog::accept);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Chk_);
    bas->addStretch(1);
    bas->addWidget(CmdSuite_);
    auto* pile = new QVBoxLayout(this);
    pile->addWidget(Txt_, 1);
    pile->addLayout(bas);
}

// Continuer, Escape and the close box all come through here.
void FrmAccueil::done(int resultat) {
    // Read and stored before QDialog::done, so the choice is kept whether the dialog was accepted
    // or rejected.
    const bool afficher = !Chk_->isChecked();
    services_.magasin.modifier([afficher](Reglages& r) { r.AfficherAccueil = afficher; });
    QDialog::done(resultat);
}

void AfficherAccueil(ContexteApplication& ctx) {
    FrmAccueil fenetre(ctx, ctx.typon != nullptr ? ctx.typon->widget() : nullptr);
    ctx.dialogues->modal(fenetre);
}

} // namespace velorne
