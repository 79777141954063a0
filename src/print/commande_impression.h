#pragma once

#include "ui/services_modules.h"

#include <QObject>
#include <QPageSize>
#include <QPrinterInfo>
#include <functional>

namespace velorne {

class FrmImprime;

// The default printer's own paper; nothing without a printer.
QPageSize PapierImprimanteParDefaut();

inline constexpr const char* MessageSansImprimante = "No default printer or some other error.";
inline constexpr const char* MessageImprimanteFermee = "Unable to open printer!";
inline constexpr int SonImpression = 20;

// The print command of the drawing window's "&Imprimer" and of the icon bar: the print
// dialog, then the default printer's own dialog, then the printout.
class CommandeImpression : public QObject {
    Q_OBJECT
public:
    CommandeImpression(const ServicesImpression& ctx, QObject* parent);

    void mnuPrintForm_Click();

    // The dialog, made at its first use and kept for the next prints.
    FrmImprime& frmImprime();

    // Where the default printer is asked for; tests give another answer.
    std::function<QPrinterInfo()> imprimanteParDefaut = &QPrinterInfo::defaultPrinter;
    // The default printer's paper, which the print dialog lays the copies on; tests give
    // another answer.
    std::function<QPageSize()> papierParDefaut = &PapierImprimanteParDefaut;

private:
    void jouerSon();
    QWidget* parentFenetres() const;

    ServicesImpression ctx_;
    FrmImprime* frmImprime_ = nullptr;
};

// Connects "mnuPrintForm" and the icon bar's print icon. Needs ctx.typon; the frame is
// optional.
void InstallerImpression(ContexteApplication& ctx);

} // namespace velorne
