#pragma once

#include "ui/services_modules.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velorne {

// "  Fabrication" asks, before the fabrication files are named, for the drill diameter and the
// solder mask expansion, in millimetres ("0,8" or "0.8"). It opens with the values of the last
// export, kept in the settings file; OK refuses a value beyond its range with a message and
// keeps the dialog open.
class FrmFabrication : public QDialog {
    Q_OBJECT
public:
    FrmFabrication(const ServicesImpression& ctx, QWidget* parent);

    // The values accepted by the last OK.
    double percageMm() const { return percage_; }
    double masqueMm() const { return masque_; }

    void CmdOK_Click();

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    ServicesImpression ctx_;
    QLineEdit* TxtPercage_ = nullptr;
    QLineEdit* TxtMasque_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    double percage_ = 0;
    double masque_ = 0;
};

} // namespace velorne
