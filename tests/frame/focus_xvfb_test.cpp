// The keyboard goes back to the drawing window when a box closes, on a bare X server (no window
// manager to give it back). The test starts Xvfb and runs itself under it.
#include "editor/commandes_typon.h"
#include "editor/commandes_vue.h"
#include "editor/enregistrement.h"
#include "editor/selection.h"
#include "editor/souris_typon.h"
#include "frame/fixture_frame.h"
#include "ui/dialogues_qt.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace velorne::test {
namespace {

// The environment variable marks the child run. When it is unset, the test starts Xvfb and reruns
// itself under that server.
const char* const VariableEnfant = "VELORNE_FOCUS_XVFB_ENFANT";

// Counts the tracks not marked EtapeEffacee, indexing from 1 to Nb inclusive. Erased tracks stay
// in Pistes1, so Nb alone does not give the live count.
int VivantesPistes1(const Document& doc) {
    int n = 0;
    for (int i = 1; i <= doc.Pistes1.Nb(); ++i) {
        n += doc.Pistes1[i].Etape != EtapeEffacee ? 1 : 0;
    }
    return n;
}

// Clicks "Oui" in the first message box that shows, as a user would with the pointer.
void RepondreOuiALaBoite() {
    // A polling timer is needed because the trigger call blocks inside the modal box until it
    // closes. The timer has no parent; deleteLater frees it once control returns to the event
    // loop, and stop keeps it from firing again.
    auto* minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            if (boite == nullptr || !boite->isVisible()) {
                continue;
            }
            for (QAbstractButton* b : boite->buttons()) {
                if (b->text() == QStringLiteral("Oui")) {
                    minuterie->deleteLater();
                    minuterie->stop();
                    // Clicking with the mouse closes the box the same way a user would, so focus
                    // is handed back by the X server.
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
        }
    });
    minuterie->start(50);
}

class FocusSansGestionnaire : public FixtureFrame {};

TEST_F(FocusSansGestionnaire, CtrlZWorksRightAfterTheEraseAllBox) {
    if (!qEnvironmentVariableIsSet(VariableEnfant)) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        QProcess serveur;
        // -displayfd 1 makes Xvfb write the display number it picked to its standard output.
        serveur.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                             QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1280x1024x24")});
        ASSERT_TRUE(serveur.waitForStarted(5000));
        QByteArray numero;
        // Reads until a full line arrives, or until 10 seconds pass without output.
        while (!numero.contains('\n') && serveur.waitForReadyRead(10000)) {
            numero += serveur.readAllStandardOutput();
        }
        ASSERT_FALSE(numero.trimmed().isEmpty()) << "Xvfb gave no display";

        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"),
                   QStringLiteral(":") + QString::fromLatin1(numero.trimmed()));
        // Forces the xcb platform so that the child talks to this X server.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QString::fromLatin1(VariableEnfant), QStringLiteral("1"));
        enfant.setProcessEnvironment(env);
        enfant.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same binary, filtered to this suite. The child sees the variable and takes the
        // other branch.
        enfant.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=FocusSansGestionnaire.*")});
        ASSERT_TRUE(enfant.waitForFinished(120000));
        const QString sortie = QString::fromLocal8Bit(enfant.readAll());
        // The server is stopped only after the child ends. The child's result is judged by its
        // exit code and by the gtest summary line in its output.
        serveur.terminate();
        serveur.waitForFinished(5000);
        EXPECT_EQ(enfant.exitCode(), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << sortie.toStdString();
        return;
    }

    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Real Qt boxes replace the scripted dialogs, so that a real window takes focus and gives it
    // back.
    DialoguesQt boites;
    ctx.dialogues = &boites;
    ouvrir();
    boites.setParent(frame.get());
    InstallerSouris(ctx, typon());
    InstallerCommandesVue(typon().services());
    InstallerCommandesTypon(typon().services());
    InstallerSelection(typon().services());
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    typon().setFocus();
    // Draws one track, so there is something for the erase-all command to remove and for Ctrl+Z to
    // bring back.
    DessinPiste(ctx, typon().surface(), 3, 20, 20, 80, 20, "N");
    ASSERT_EQ(VivantesPistes1(ctx.doc), 1);

    RepondreOuiALaBoite();
    // The trigger returns only after the timer clicks "Oui"; by then every track is erased.
    entree("mnuAllClear").trigger();
    ASSERT_EQ(VivantesPistes1(ctx.doc), 0);

    // The X server, not the test, says which window gets the keys.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() != nullptr; }, 5000));
    EXPECT_EQ(QGuiApplication::focusWindow(), frame->windowHandle());
    EXPECT_EQ(QApplication::focusWidget(), &typon());
    // The key goes to whichever window the server focused. Undo brings the single track back.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(VivantesPistes1(ctx.doc), 1);
}

} // namespace
} // namespace velorne::test
