/*
 * Drives the real frame's drawing window with synthetic pointer events. SetUp opens the frame,
 * shows the tool palette, installs the pointer handlers on the window and keeps the SourisTypon
 * they return, all under a French locale so sizes and coordinates use a decimal comma. Helpers
 * pick tools by clicking palette controls found by object name, turn drawing units into pixels and
 * send press, move and release events straight to the window, and clic, glisser and survol are
 * built from those. Checks read colours either from the picture or from a grab of the window.
 */
#pragma once

#include "editor/souris_typon.h"
#include "frame/fixture_frame.h"
#include "frame/palette_outils.h"
#include "settings/frm_piste_pastille.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace velorne::test {

// The real frame and drawing window with the pointer tools installed, under a French locale.
// Points are given in drawing units and sent as pointer events at the pixel showing them.
class FixtureSouris : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        ouvrir();
        frame->PctOutils()->show();
        InstallerSouris(ctx, typon());
        souris = SourisDe(ctx.typon);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a null pointer handler.
        ASSERT_NE(souris, nullptr);
    }

    void TearDown() override {
        FixtureFrame::TearDown();
        // localeAvant was built with the fixture, before SetUp changed the default, so this puts
        // back the locale the test started with.
        QLocale::setDefault(localeAvant);
    }

    PaletteOutils& palette() { return *frame->palette(); }
    template <class T = QWidget> T* controle(const char* nom) {
        auto* w = frame->findChild<T*>(QString::fromLatin1(nom));
        // Non-fatal: a missing control is reported under its name, but null is still returned to
        // the caller.
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
    void outil(int bouton) {
        QTest::mouseClick(controle(QStringLiteral("pctbouton_%1").arg(bouton).toLatin1()),
                          Qt::LeftButton);
    }
    void outilSeri(int icone) {
        QTest::mouseClick(controle(QStringLiteral("ImgS_%1").arg(icone).toLatin1()),
                          Qt::LeftButton);
    }
    void taille(const QString& texte) { palette().dialogueTaille()->TxtTaille()->setText(texte); }

    QPoint pixel(float x, float y) {
        const auto [px, py] = typon().surface().VersPixel(x, y);
        return {px, py};
    }
    void envoyer(QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons tenus, float x,
                 float y) {
        const QPointF p = pixel(x, y);
        QMouseEvent e(type, p, typon().mapToGlobal(p), bouton, tenus, Qt::NoModifier);
        QApplication::sendEvent(&typon(), &e);
    }
    void appui(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
        envoyer(QEvent::MouseButtonPress, b, b, x, y);
    }
    void relache(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
        // A release carries the button that changed but no held buttons, as Qt reports it.
        envoyer(QEvent::MouseButtonRelease, b, Qt::NoButton, x, y);
    }
    void survol(float x, float y, Qt::MouseButtons tenus = Qt::NoButton) {
        // The handlers tell a drag from a hover only by tenus, so pass Qt::LeftButton to move with
        // the button down.
        envoyer(QEvent::MouseMove, Qt::NoButton, tenus, x, y);
    }
    void clic(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
        appui(x, y, b);
        relache(x, y, b);
    }
    void glisser(float x1, float y1, float x2, float y2) {
        appui(x1, y1);
        survol(x2, y2, Qt::LeftButton);
        relache(x2, y2);
    }

    // Colour of a drawing unit in the picture, and on screen (picture plus floating outlines).
    Couleur image(float x, float y) { return typon().surface().Point(x, y); }
    // grab() renders the widget as it is shown, so floating outlines count here, while image()
    // sees only the picture.
    QRgb ecran(float x, float y) { return typon().grab().toImage().pixel(pixel(x, y)); }
    QRgb fond() {
        const Couleur c = ctx.reglages.Couleurs[CouleurFond];
        return qRgb(c.r, c.g, c.b);
    }

    QLocale localeAvant;
    SourisTypon* souris = nullptr;
};

} // namespace velorne::test
