/*
 * Checks the start-up window FrmDepart. Its constructor reads the settings file from the given
 * folder into the Reglages passed in. It shows the program version on a yellow background at the
 * screen centre. It calls its callback once to show the frame: on the second tick of its 2000 ms
 * timer, or at the first key or mouse click. It then hides and stops the timer, and later ticks or
 * calls do nothing.
 */
#include "settings/core/code_acces.h"
#include "settings/core/fichier_reglages.h"
#include "settings/frm_depart.h"

#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace velorne {
namespace {

class FrmDepartTest : public ::testing::Test {
protected:
    std::filesystem::path dossier() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
    Reglages reglages;
    int frameMontree = 0;
};

TEST(FrmDepartVersion, TroisNombresSeparesParDesPoints) {
    struct Cas {
        const char* version;
        const char* texte;
    };
    // Missing parts become 0 and the dots are spaced out, so "3" shows as "Version 3 . 0 . 0".
    const Cas cas[] = {{"0.1.0", "Version 0 . 1 . 0"},
                       {"2.13.7", "Version 2 . 13 . 7"},
                       {"3", "Version 3 . 0 . 0"}};
    for (const Cas& c : cas) {
        EXPECT_EQ(FrmDepart::TexteVersion(QString::fromLatin1(c.version)),
                  QString::fromLatin1(c.texte));
    }
}

TEST_F(FrmDepartTest, MontreLaVersionDuProgrammeSurFondJaune) {
    FrmDepart f(reglages, dossier(), [] {});
    auto* version = f.findChild<QLabel*>(QStringLiteral("lblVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), FrmDepart::TexteVersion(QStringLiteral(VELORNE_VERSION)));
    EXPECT_TRUE(version->text().startsWith(QStringLiteral("Version ")));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(250, 230, 150));
}

TEST_F(FrmDepartTest, SeMontreAuCentreDeLEcran) {
    FrmDepart f(reglages, dossier(), [] {});
    f.show();
    ASSERT_NE(f.screen(), nullptr);
    const QPoint centre = f.screen()->availableGeometry().center();
    // The frame's centre may be off by at most 2 pixels, counting x and y together.
    EXPECT_LE((f.frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST_F(FrmDepartTest, LitLesReglagesDuDossier) {
    Reglages ecrits;
    ecrits.ChoixDirect = false;
    ecrits.SonActif = true;
    ecrits.Grossissement = 2.0F;
    ASSERT_TRUE(ChangerCodeAcces(ecrits, "abc", CoutHachageMinimal));
    ASSERT_TRUE(EcrireReglages(dossier(), ecrits, nullptr, CoutHachageMinimal));

    FrmDepart f(reglages, dossier(), [] {});
    // The constructor itself reads the file, so the values written above are in reglages before
    // the window is shown.
    EXPECT_FALSE(reglages.ChoixDirect);
    EXPECT_TRUE(reglages.SonActif);
    EXPECT_FLOAT_EQ(reglages.Grossissement, 2.0F);
}

TEST_F(FrmDepartTest, SansFichierPrendLesValeursParDefaut) {
    reglages.ChoixDirect = false;
    reglages.SonActif = true;
    FrmDepart f(reglages, dossier() / "absent", [] {});
    // With no file, reglages is reset to the defaults, overwriting the values set just before.
    EXPECT_TRUE(reglages.ChoixDirect);
    EXPECT_FALSE(reglages.SonActif);
}

TEST_F(FrmDepartTest, LaFrameArriveAuDeuxiemeTicEtLaFenetreSeFerme) {
    FrmDepart f(reglages, dossier(), [this] { ++frameMontree; });
    f.show();
    EXPECT_TRUE(f.Timer1().isActive());
    EXPECT_EQ(f.Timer1().interval(), 2000);

    // The first tick only waits; the frame comes at the second tick.
    f.Timer1_Timer();
    EXPECT_EQ(frameMontree, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Timer1().isActive());

    f.Timer1_Timer();
    EXPECT_EQ(frameMontree, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timer1().isActive());

    // A tick already queued when the timer stopped changes nothing.
    f.Timer1_Timer();
    EXPECT_EQ(frameMontree, 1);
}

TEST_F(FrmDepartTest, LaMinuterieEstBranchee) {
    FrmDepart f(reglages, dossier(), [this] { ++frameMontree; });
    f.show();
    // A 1 ms interval lets the real timer, not a direct call, reach the second tick within the
    // wait.
    f.Timer1().setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 5000));
    EXPECT_EQ(frameMontree, 1);
    // Waiting a little longer shows that the stopped timer brings no second call.
    QTest::qWait(20);
    EXPECT_EQ(frameMontree, 1);
}

TEST_F(FrmDepartTest, UneToucheOuUnClicMontreLaFrameAvantLePremierTic) {
    const std::function<void(QWidget&)> gestes[] = {
        [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Space); },
        [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton); },
        [](QWidget& w) { QTest::mouseClick(&w, Qt::RightButton); },
    };
    for (const auto& geste : gestes) {
        // The counter is reset and a fresh window is built for each gesture.
        frameMontree = 0;
        FrmDepart f(reglages, dossier(), [this] { ++frameMontree; });
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        geste(f);
        EXPECT_EQ(frameMontree, 1);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.Timer1().isActive());
        // Neither the ticks nor a second key bring the frame twice.
        f.Timer1_Timer();
        f.Timer1_Timer();
        // Calling terminer after the frame has been shown does nothing either.
        f.terminer();
        EXPECT_EQ(frameMontree, 1);
    }
}

TEST_F(FrmDepartTest, LOptionEcranDeDemarrageEstLueDesReglages) {
    // The start-up screen is on by default, so writing false shows that the field is really read.
    EXPECT_TRUE(Reglages{}.EcranDemarrage);
    Reglages ecrits;
    ecrits.EcranDemarrage = false;
    ASSERT_TRUE(EcrireReglages(dossier(), ecrits, nullptr, CoutHachageMinimal));
    FrmDepart f(reglages, dossier(), [] {});
    EXPECT_FALSE(reglages.EcranDemarrage);
}

} // namespace
} // namespace velorne
