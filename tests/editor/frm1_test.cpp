/*
 * Checks that Frm1 shows two phases: first a white window with black "Dessine les pastilles" in
 * label Lbl1, then a black window with white "Dessine les pistes". Each call of Timer1_Timer
 * advances one phase, and the second call hides the dialog and stops Timer1.
 */
#include "editor/frm1.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velorne {
namespace {

struct Phase {
    QColor fond;
    QColor texte;
    QString libelle;
};

Phase phaseDe(const Frm1& f) {
    // Assumes that Lbl1 exists; the first test asserts it.
    const auto* l = f.findChild<QLabel*>(QStringLiteral("Lbl1"));
    return {f.palette().color(QPalette::Window), l->palette().color(QPalette::WindowText),
            l->text()};
}

void attendrePhase(const Frm1& f, const QColor& fond, const QColor& texte, const char* libelle) {
    const Phase p = phaseDe(f);
    EXPECT_EQ(p.fond, fond);
    EXPECT_EQ(p.texte, texte);
    EXPECT_EQ(p.libelle, QString::fromUtf8(libelle));
}

TEST(Frm1, DeuxPhasesPuisFermeture) {
    Frm1 f;
    ASSERT_NE(f.findChild<QLabel*>(QStringLiteral("Lbl1")), nullptr);
    f.show();
    attendrePhase(f, Qt::white, Qt::black, "Dessine les pastilles");
    EXPECT_TRUE(f.Timer1().isActive());
    EXPECT_EQ(f.Timer1().interval(), 500);
    EXPECT_EQ(f.Timer1().timerType(), Qt::PreciseTimer);

    // The slot is called directly so that the test does not wait on the 500 ms timer.
    f.Timer1_Timer();
    attendrePhase(f, Qt::black, Qt::white, "Dessine les pistes");
    EXPECT_TRUE(f.isVisible());

    f.Timer1_Timer();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timer1().isActive());
}

TEST(Frm1, ChaqueAffichageRepartDeLaPremierePhase) {
    Frm1 f;
    f.show();
    f.Timer1_Timer();
    f.Timer1_Timer();
    // Showing the dialog again must restart at the first phase.
    f.show();
    attendrePhase(f, Qt::white, Qt::black, "Dessine les pastilles");
    f.Timer1_Timer();
    attendrePhase(f, Qt::black, Qt::white, "Dessine les pistes");
}

TEST(Frm1, EnModalSeFermeSeuleApresDeuxTics) {
    Frm1 f;
    // A 1 ms interval lets exec end on its own ticks. The 5 s guard rejects, so a stalled dialog
    // returns Rejected instead of blocking the test, and Accepted proves that the timer closed it.
    f.Timer1().setInterval(1);
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, &f, &QDialog::reject);
    garde.start(5000);
    EXPECT_EQ(f.exec(), QDialog::Accepted);
}

} // namespace
} // namespace velorne
