#include "editor/frm1.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

namespace velorne {

namespace {

constexpr int PeriodeAvis = 500;
const QString TextePastilles = QStringLiteral("Dessine les pastilles");
const QString TextePistes = QStringLiteral("Dessine les pistes");

} // namespace

Frm1::Frm1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Lbl1_(new QLabel(this)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Frm1"));
    setWindowTitle(QStringLiteral("Velorne"));
    setAutoFillBackground(true);
    Lbl1_->setObjectName(QStringLiteral("Lbl1"));
    Lbl1_->setAlignment(Qt::AlignCenter);
    QFont f = Lbl1_->font();
    f.setPointSize(14);
    f.setBold(true);
    Lbl1_->setFont(f);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(30, 20, 30, 20);
    colonne->addWidget(Lbl1_);
    setMinimumSize(280, 80);

    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(PeriodeAvis);
    // A coarse timer may tick up to 5 % off either way: the notice would hold the drawing up to
    // 50 ms longer, or end before its second.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &Frm1::Timer1_Timer);
    colorer(Qt::white, Qt::black);
    Lbl1_->setText(TextePastilles);
}

void Frm1::showEvent(QShowEvent* event) {
    // Each showing starts from the first phase, even when the window is shown again.
    colorer(Qt::white, Qt::black);
    Lbl1_->setText(TextePastilles);
    tics_ = 0;
    timer_->start();
    QDialog::showEvent(event);
}

void Frm1::Timer1_Timer() {
    if (tics_++ == 0) {
        colorer(Qt::black, Qt::white);
        Lbl1_->setText(TextePistes);
        return;
    }
    timer_->stop();
    accept();
}

void Frm1::colorer(const QColor& fond, const QColor& texte) {
    QPalette p = palette();
    p.setColor(QPalette::Window, fond);
    setPalette(p);
    QPalette pl = Lbl1_->palette();
    pl.setColor(QPalette::WindowText, texte);
    Lbl1_->setPalette(pl);
}

} // namespace velorne
