#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace velorne {

// The drawing notice shown before a long redraw: two half-second phases, then it closes.
class Frm1 : public QDialog {
    Q_OBJECT
public:
    explicit Frm1(QWidget* parent = nullptr);

    QTimer& Timer1() { return *timer_; }

public slots:
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void colorer(const QColor& fond, const QColor& texte);

    QLabel* Lbl1_;
    QTimer* timer_;
    int tics_ = 0;
};

} // namespace velorne
