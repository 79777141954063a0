#pragma once

#include "settings/services_reglages.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace velorne {

struct ContexteApplication;

// A system-information program and the arguments that open its overview.
struct ProgrammeInfos {
    const char* nom;
    QStringList arguments;
};

// The programs looked for on PATH, the first found is started.
const std::vector<ProgrammeInfos>& ProgrammesInfosSysteme();

// The about box: version, a picture of a board, a short text, and "Infos système".
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    static const QString TexteSansInfos;

    explicit FrmAbout(ServicesAPropos services, QWidget* parent = nullptr);
    explicit FrmAbout(ContexteApplication& ctx, QWidget* parent = nullptr);

    QLabel* lblVersion() const { return lblVersion_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }

    // Folders searched instead of PATH (tests).
    QStringList dossiersRecherche;
    // Starts a program without a shell and without waiting; false when it could not start.
    std::function<bool(const QString& programme, const QStringList& arguments)> lancer;

    void cmdSysInfo_Click();

private:
    ServicesAPropos services_;
    QLabel* lblVersion_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSysInfo_ = nullptr;
};

void AfficherAPropos(ContexteApplication& ctx);

} // namespace velorne
