#pragma once

#include "settings/core/reglages.h"

#include <QWidget>
#include <filesystem>
#include <functional>

class QLabel;
class QTimer;

namespace velorne {

// The start-up window: shows the version, loads the settings, and after the second tick of its
// timer, or at once on a click or a key, hands over to the main frame and closes.
class FrmDepart : public QWidget {
    Q_OBJECT
public:
    // Reads the settings of dossierProgramme into reglages at once (defaults when the file is
    // missing); afficherFrame is called once, on the second tick.
    FrmDepart(Reglages& reglages, const std::filesystem::path& dossierProgramme,
              std::function<void()> afficherFrame, QWidget* parent = nullptr);

    QTimer& Timer1() { return *timer_; }

    // "Version 0 . 1 . 0" from a "major.minor.revision" text.
    static QString TexteVersion(const QString& version);

public slots:
    void Timer1_Timer();
    // Hands over to the main frame now; only the first call does anything.
    void terminer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> afficherFrame_;
    QTimer* timer_;
    QLabel* lblVersion_;
    int tics_ = 0;
    bool termine_ = false;
};

} // namespace velorne
