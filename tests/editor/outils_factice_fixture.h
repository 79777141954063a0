#pragma once

#include "editor/frm_typon.h"
#include "editor/souris_typon.h"
#include "support/cadre_factice.h"
#include "support/dialogues_scriptes.h"
#include "ui/contexte_application.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace velorne::test {

// The drawing window alone, its frame a recording fake: the drawing tools with no FrmVelorne,
// no palette. The tool, its size and the component bars are set in the shared state, as the
// palette sets them. Points are given in drawing units, one per pixel at zoom 1.
class FixtureOutilsFactice : public ::testing::Test {
protected:
    static constexpr int Largeur = 700;
    static constexpr int Hauteur = 500;

    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        ctx.doc.DossierProgramme = dossier.path().toStdString();
        ctx.doc.Aujourdhui = [] { return Date{14, 7, 2024}; };
        ctx.dialogues = &dialogues;
        ctx.frame = &cadre;
        typon = std::make_unique<FrmTypon>(ctx);
        typon->Form_Load();
        dimensionner();
        InstallerSouris(ctx, *typon);
        ASSERT_NE(SourisDe(ctx.typon), nullptr);
    }

    void TearDown() override {
        typon.reset();
        QLocale::setDefault(localeAvant);
    }

    // As the frame's first resize does.
    void dimensionner() {
        typon->setTaillePixels(Largeur, Hauteur);
        Document& doc = ctx.doc;
        doc.LargeurTypon = doc.LargeurFeuille = static_cast<std::int16_t>(typon->largeurTwips());
        doc.HauteurTypon = doc.HauteurFeuille = static_cast<std::int16_t>(typon->hauteurTwips());
        doc.LargeurDessin = static_cast<std::int16_t>(typon->width());
        doc.HauteurDessin = static_cast<std::int16_t>(typon->height());
        typon->surface().setScale(0, 0, doc.LargeurDessin, doc.HauteurDessin);
        typon->redessiner();
    }

    void envoyer(QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons tenus, float x,
                 float y) {
        const auto [px, py] = typon->surface().VersPixel(x, y);
        const QPointF p(px, py);
        QMouseEvent e(type, p, typon->mapToGlobal(p), bouton, tenus, Qt::NoModifier);
        QApplication::sendEvent(typon.get(), &e);
    }
    void appui(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
        envoyer(QEvent::MouseButtonPress, b, b, x, y);
    }
    void relache(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
        envoyer(QEvent::MouseButtonRelease, b, Qt::NoButton, x, y);
    }
    void survol(float x, float y) { envoyer(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, x, y); }
    void clic(float x, float y, Qt::MouseButton b = Qt::LeftButton) {
        appui(x, y, b);
        relache(x, y, b);
    }

    QTemporaryDir dossier;
    QLocale localeAvant;
    ContexteApplication ctx;
    DialoguesScriptes dialogues;
    CadreFactice cadre;
    std::unique_ptr<FrmTypon> typon;
};

} // namespace velorne::test
