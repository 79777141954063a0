#pragma once

#include "settings/services_reglages.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace velorne {

struct ContexteApplication;

// The welcome window: the text of "accueil.txt", read only, and the box that stops it from
// showing at start. However it is closed, the box's state is saved.
class FrmAccueil : public QDialog {
    Q_OBJECT
public:
    explicit FrmAccueil(ServicesAccueil services, QWidget* parent = nullptr);
    explicit FrmAccueil(ContexteApplication& ctx, QWidget* parent = nullptr);

    QPlainTextEdit* Txt() const { return Txt_; }
    QCheckBox* Chk() const { return Chk_; }
    QPushButton* CmdSuite() const { return CmdSuite_; }

    void done(int resultat) override;

private:
    ServicesAccueil services_;
    QPlainTextEdit* Txt_ = nullptr;
    QCheckBox* Chk_ = nullptr;
    QPushButton* CmdSuite_ = nullptr;
};

// Shows the welcome window modally (first activation, mnuMessage).
void AfficherAccueil(ContexteApplication& ctx);

} // namespace velorne
