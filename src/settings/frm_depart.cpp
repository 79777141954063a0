/*
 * Start-up splash window. The constructor builds the title, subtitle and version labels, loads the
 * settings into the caller's Reglages, then starts a repeating timer. The second timeout, a click
 * or a key press all lead to terminer. terminer acts only once: it stops the timer, calls the
 * afficherFrame callback and closes the window. showEvent centres the window on its screen.
 */
#include "settings/frm_depart.h"

#include "settings/core/fichier_reglages.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace velorne {

namespace {

// Milliseconds between ticks. Since terminer runs on the second tick, the splash stays up for
// about 4000 ms unless a click or key comes first.
constexpr int PeriodeDepart = 2000;
const QColor FondDepart(250, 230, 150);
const QString NomProgramme = QStringLiteral("Velorne");

QLabel* nouveauLibelle(const QString& nom, const QString& texte, int points, QWidget* parent) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

} // namespace

FrmDepart::FrmDepart(Reglages& reglages, const std::filesystem::path& dossierProgramme,
                     std::function<void()> afficherFrame, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      afficherFrame_(std::move(afficherFrame)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("FrmDepart"));
    setWindowTitle(NomProgramme);
    QPalette p = palette();
    p.setColor(QPalette::Window, FondDepart);
    setPalette(p);
    setAutoFillBackground(true);

    auto* titre = nouveauLibelle(QStringLiteral("lblTitre"), NomProgramme, 28, this);
    QFont f = titre->font();
    f.setBold(true);
    titre->setFont(f);
    auto* sousTitre =
        nouveauLibelle(QStringLiteral("lblSousTitre"),
                       QStringLiteral("Dessin de typons de circuits imprimés"), 11, this);
    lblVersion_ = nouveauLibelle(QStringLiteral("lblVersion"),
                                 TexteVersion(QStringLiteral(VELORNE_VERSION)), 10, this);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(40, 30, 40, 30);
    colonne->addWidget(titre);
    colonne->addWidget(sousTitre);
    colonne->addSpacing(20);
    colonne->addWidget(lblVersion_);

    // Loaded before the timer starts, so the settings are in place before afficherFrame can run.
    reglages = LireReglages(dossierProgramme);

    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(PeriodeDepart);
    connect(timer_, &QTimer::timeout, this, &FrmDepart::Timer1_Timer);
    timer_->start();
}

QString FrmDepart::TexteVersion(const QString& version) {
    QStringList parties = version.split(QLatin1Char('.'));
    // Missing parts are padded with "0": "2.1" gives "Version 2 . 1 . 0" and "3" gives "Version 3
    // . 0 . 0". Parts after the third are ignored.
    while (parties.size() < 3) {
        parties.append(QStringLiteral("0"));
    }
    return QStringLiteral("Version %1 . %2 . %3").arg(parties[0], parties[1], parties[2]);
}

void FrmDepart::Timer1_Timer() {
    // Counting ticks rather than measuring time keeps the window up for two whole periods
    // however slow the start was.
    if (tics_++ != 1) {
        // The post-increment tests the old count. The first tick sees 0 and returns; the second
        // sees 1 and finishes. No third tick comes, because terminer stops the timer.
        return;
    }
    terminer();
}

void FrmDepart::terminer() {
    // exchange sets termine_ and returns its old value, so a click after the second tick, or a
    // second key press, returns at once.
    if (std::exchange(termine_, true)) {
        return;
    }
    // Stopped before the callback, so no further tick comes after the hand-over has begun.
    timer_->stop();
    if (afficherFrame_) {
        afficherFrame_();
    }
    close();
}

void FrmDepart::mousePressEvent(QMouseEvent* event) {
    event->accept();
    terminer();
}

void FrmDepart::keyPressEvent(QKeyEvent* event) {
    event->accept();
    terminer();
}

// Without a window manager nothing places a window: the splash would sit in a corner.
void FrmDepart::showEvent(QShowEvent* event) {
    // screen() can be null, in which case the window keeps whatever position it has.
    if (const QScreen* ecran = screen()) {
        QRect cadre = frameGeometry();
        cadre.moveCenter(ecran->availableGeometry().center());
        move(cadre.topLeft());
    }
    QWidget::showEvent(event);
}

} // namespace velorne
