/*
 * Runs the fabrication settings dialog. The constructor lays out two text fields with their labels
 * and OK and Annuler; showEvent refills the fields from the settings each time the dialog opens;
 * CmdOK_Click parses both, refuses an out-of-range value, stores the accepted ones in percage_ and
 * masque_, and writes the settings file only when a value changed. The values are floats in the
 * settings and doubles in the dialog, so every conversion goes through the kept float.
 */
#include "print/frm_fabrication.h"

#include "print/export_gerber.h"
#include "settings/core/fichier_reglages.h"
#include "ui/dialogues.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace velorne {

namespace {

// As the user reads it: a comma before the decimals, no needless digits of the float.
QString Millimetres(float valeur) {
    // Six significant digits hide the float's binary tail: the 0.8F kept reads 0,8, not
    // 0,800000011920929.
    return QString::number(static_cast<double>(valeur), 'g', 6)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> LireMillimetres(const QString& texte, double minimum, double maximum) {
    bool ok = false;
    const double valeur =
        QString(texte).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // Negated comparisons also refuse NaN, which plain less-than and greater-than tests would let
    // through; e.g. "6,4" is refused as a drill, beyond 6.35.
    if (!ok || !(valeur >= minimum) || !(valeur <= maximum)) {
        return std::nullopt;
    }
    return valeur;
}

QLineEdit* Champ(const char* nom, QWidget* parent) {
    auto* champ = new QLineEdit(parent);
    champ->setObjectName(QString::fromUtf8(nom));
    champ->setMaxLength(12);
    return champ;
}

} // namespace

FrmFabrication::FrmFabrication(const ServicesImpression& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmFabrication"));
    setWindowTitle(QStringLiteral("  Fabrication"));
    TxtPercage_ = Champ("TxtPercage", this);
    TxtMasque_ = Champ("TxtMasque", this);
    auto* formulaire = new QFormLayout;
    auto* lblPercage = new QLabel(QStringLiteral("Diamètre de perçage (mm) :"), this);
    lblPercage->setObjectName(QStringLiteral("LblPercage"));
    lblPercage->setBuddy(TxtPercage_);
    auto* lblMasque = new QLabel(QStringLiteral("Agrandissement du masque (mm) :"), this);
    lblMasque->setObjectName(QStringLiteral("LblMasque"));
    lblMasque->setBuddy(TxtMasque_);
    formulaire->addRow(lblPercage, TxtPercage_);
    formulaire->addRow(lblMasque, TxtMasque_);
    auto* boutons = new QDialogButtonBox(this);
    CmdOK_ = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    CmdOK_->setObjectName(QStringLiteral("CmdOK"));
    CmdOK_->setDefault(true);
    QPushButton* annuler =
        boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    annuler->setObjectName(QStringLiteral("CmdAnnuler"));
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addWidget(boutons);
    colonne->setSizeConstraint(QLayout::SetFixedSize);
    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

// Each export starts from the values kept, not from what a cancelled one left typed.
void FrmFabrication::showEvent(QShowEvent* evenement) {
    TxtPercage_->setText(Millimetres(ctx_.reglages.PercageFabrication));
    TxtMasque_->setText(Millimetres(ctx_.reglages.MasqueFabrication));
    TxtPercage_->setFocus();
    TxtPercage_->selectAll();
    QDialog::showEvent(evenement);
}

void FrmFabrication::CmdOK_Click() {
    const std::optional<double> percage =
        LireMillimetres(TxtPercage_->text(), PercageMinimum, PercageMaximum);
    const std::optional<double> masque = LireMillimetres(TxtMasque_->text(), 0, MasqueMaximum);
    if (!percage || !masque) {
        // The drill is checked first: when both values are wrong, its message shows and its field
        // takes the focus.
        ctx_.dialogues->message(percage
                                    ? QStringLiteral("L'agrandissement du masque va de 0 à 0,5 mm.")
                                    : QStringLiteral("Le diamètre de perçage va de 0,1 à 6,35 mm."),
                                Boutons::OK, Icone::Exclamation);
        QLineEdit* fautif = percage ? TxtMasque_ : TxtPercage_;
        fautif->setFocus();
        fautif->selectAll();
        return;
    }
    percage_ = *percage;
    masque_ = *masque;
    Reglages& r = ctx_.reglages;
    // Compared as floats, the precision the settings keep, so the same values accepted again do
    // not rewrite the file.
    const auto percageGarde = static_cast<float>(percage_);
    const auto masqueGarde = static_cast<float>(masque_);
    if (r.PercageFabrication != percageGarde || r.MasqueFabrication != masqueGarde) {
        r.PercageFabrication = percageGarde;
        r.MasqueFabrication = masqueGarde;
        // Written to the program's folder as soon as a value changes, before the dialog closes.
        EcrireReglages(ctx_.doc.DossierProgramme, r);
    }
    accept();
}

} // namespace velorne
