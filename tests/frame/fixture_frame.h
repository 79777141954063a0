#pragma once

#include "editor/frm_typon.h"
#include "frame/frm_velorne.h"
#include "support/dialogues_scriptes.h"
#include "ui/contexte_application.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace velorne::test {

// A frame over a fresh context, in a program folder of its own, with scripted dialogs and a
// pinned date. ouvrir() runs the load and shows it, which makes its first resize.
class FixtureFrame : public ::testing::Test {
protected:
    static constexpr int LargeurFrame = 1000;
    static constexpr int HauteurFrame = 700;

    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        ctx.doc.DossierProgramme = dossier.path().toStdString();
        ctx.doc.Aujourdhui = [] { return Date{14, 7, 2024}; };
        ctx.doc.NomUtilisateur = "Paul";
        ctx.dialogues = &dialogues;
    }

    void TearDown() override { frame.reset(); }

    void creer(float grossissement = 1.0F) {
        ctx.reglages.Grossissement = grossissement;
        frame = std::make_unique<FrmVelorne>(ctx);
        frame->terminer = [this] { ++fins; };
    }

    void ouvrir(float grossissement = 1.0F) {
        creer(grossissement);
        ASSERT_TRUE(frame->MDIForm_Load());
        frame->resize(LargeurFrame, HauteurFrame);
        frame->show();
    }

    FrmTypon& typon() { return *frame->frmTypon(); }
    QAction& entree(const char* nom) {
        QAction* a = typon().action(QString::fromUtf8(nom));
        if (a == nullptr) {
            ADD_FAILURE() << "no entry " << nom;
            static QAction vide;
            return vide;
        }
        return *a;
    }

    QTemporaryDir dossier;
    ContexteApplication ctx;
    DialoguesScriptes dialogues;
    std::unique_ptr<FrmVelorne> frame;
    int fins = 0;
};

} // namespace velorne::test
