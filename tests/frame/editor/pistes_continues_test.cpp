// Continuous tracks and the track tool's rubber band, through the real frame and drawing window.
#include "editor/selection.h"
#include "frame/editor/commandes_fixture.h"
#include "frame/editor/souris_fixture.h"
#include "render/outils.h"
#include "settings/core/fichier_reglages.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velorne::test {
namespace {

class PistesContinues : public FixtureSouris {
protected:
    // Installs the view, typon and selection commands on the drawing window's services and sets
    // the size field to 3. It then activates the frame and focuses the drawing window, so the keys
    // sent by touche() reach the entry shortcuts. The test stops if the window never becomes
    // active.
    void SetUp() override {
        ctx.reglages.Couleurs = CouleursDistinctes;
        FixtureSouris::SetUp();
        InstallerCommandesVue(typon().services());
        InstallerCommandesTypon(typon().services());
        InstallerSelection(typon().services());
        taille(QStringLiteral("3"));
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        typon().setFocus();
    }

    // Sends one key with its modifiers to the drawing window, as a user would type it.
    void touche(QKeyCombination t) { QTest::keyClick(&typon(), t.key(), t.keyboardModifiers()); }
    // The entry toggles the option, so a second trigger turns it off again, as the first test
    // shows. The assertion confirms that this call left the option on.
    void continues() {
        entree("mnuPistesContinues").trigger();
        ASSERT_TRUE(ctx.reglages.PistesContinues);
    }
    // Reads the Pistes1 store from 1 to Nb() and skips entries whose step is EtapeEffacee. Erased
    // tracks still held in the store therefore never show up in the comparisons.
    std::vector<std::array<float, 4>> pistes() const {
        std::vector<std::array<float, 4>> p;
        const Magasin& m = ctx.doc.Pistes1;
        for (int i = 1; i <= m.Nb(); ++i) {
            if (m[i].Etape != EtapeEffacee) {
                p.push_back({m[i].X1, m[i].Y1, m[i].X2, m[i].Y2});
            }
        }
        return p;
    }
};

using A = std::array<float, 4>;

TEST_F(PistesContinues, OffByDefaultAndRememberedInTheSettings) {
    EXPECT_FALSE(Reglages{}.PistesContinues);
    EXPECT_FALSE(entree("mnuPistesContinues").isChecked());
    continues();
    EXPECT_TRUE(entree("mnuPistesContinues").isChecked());
    EXPECT_TRUE(LireReglages(ctx.doc.DossierProgramme).PistesContinues);
    entree("mnuPistesContinues").trigger();
    EXPECT_FALSE(entree("mnuPistesContinues").isChecked());
    EXPECT_FALSE(LireReglages(ctx.doc.DossierProgramme).PistesContinues);
}

// Each point after the first closes a segment and starts the next one. Five points give four
// tracks that share their ends, and the last point stays pending as the start of a fifth. The undo
// at the end takes away only the last segment, from (100,60) to (100,100).
TEST_F(PistesContinues, FiveClicksRecordFourTracksEscapeEndsTheRunUndoTakesOneSegment) {
    continues();
    outil(0);
    for (const auto& [x, y] :
         {std::pair{20.F, 20.F}, {60.F, 20.F}, {60.F, 60.F}, {100.F, 60.F}, {100.F, 100.F}}) {
        clic(x, y);
    }
    EXPECT_EQ(pistes(),
              (std::vector<A>{
                  {20, 20, 60, 20}, {60, 20, 60, 60}, {60, 60, 100, 60}, {100, 60, 100, 100}}));
    EXPECT_EQ(ctx.edition.PointEnAttente, 1);
    // One undo step for each segment.
    EXPECT_EQ(ctx.doc.Lst.size(), 4U);

    touche(QKeyCombination(Qt::Key_Escape));
    // The run ends, the tool stays: the next click starts a new run, not a segment.
    EXPECT_EQ(ctx.edition.PointEnAttente, 0);
    EXPECT_EQ(ctx.dessin.Outil, Outils::Piste);
    // Ending the run also hides the rubber band.
    EXPECT_FALSE(typon().Line[0].Visible);
    clic(140, 140);
    EXPECT_EQ(pistes().size(), 4U);
    EXPECT_EQ(ctx.edition.PointEnAttente, 1);
    // A second Escape with no segment drawn ends that run; a third drops the tool.
    touche(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(ctx.dessin.Outil, Outils::Piste);
    touche(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(ctx.dessin.Outil, Outils::TexteAnnule);
    // The status bar no longer names a tool that clicks would not use.
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("LblTitre"))->text(),
              QStringLiteral("Aucun outil"));

    // The undo works even with no tool chosen. The image checks confirm that the pixel on the
    // undone vertical segment lost the face colour while the horizontal one kept it.
    touche(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(pistes(), (std::vector<A>{{20, 20, 60, 20}, {60, 20, 60, 60}, {60, 60, 100, 60}}));
    EXPECT_NE(image(100, 80), ctx.reglages.Couleurs[CouleurFace1]);
    EXPECT_EQ(image(80, 60), ctx.reglages.Couleurs[CouleurFace1]);
}

// A right click while a point is pending ends the run, keeps the one finished segment and holds
// back the popup menu. Only a second right click, with nothing pending, opens the popup.
TEST_F(PistesContinues, RightClickEndsTheRunWithoutThePopup) {
    continues();
    outil(0);
    clic(20, 20);
    clic(60, 20);
    QMenu* menu = typon().menu(QStringLiteral("mnuFlottant"));
    clic(90, 90, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(ctx.edition.PointEnAttente, 0);
    EXPECT_EQ(pistes(), (std::vector<A>{{20, 20, 60, 20}}));
    // With no run going on the right click opens the popup as before.
    clic(90, 90, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// With the option off, every pair of clicks makes one track and the next click starts again. Four
// clicks give two tracks, not three, and no point is left waiting.
TEST_F(PistesContinues, TwoClickToolUnchangedWhenTheOptionIsOff) {
    outil(0);
    for (const auto& [x, y] : {std::pair{20.F, 20.F}, {60.F, 20.F}, {60.F, 60.F}, {100.F, 60.F}}) {
        clic(x, y);
    }
    EXPECT_EQ(pistes(), (std::vector<A>{{20, 20, 60, 20}, {60, 60, 100, 60}}));
    EXPECT_EQ(ctx.edition.PointEnAttente, 0);
}

// For each face, a width of 9 centres the band on y=40 with a half-width of 4.5. Points 3 units
// above and below are inside it, while 8 units below is not. Hovering records nothing, and the
// Escape at the end clears the pending point before the next case.
TEST_F(PistesContinues, RubberBandShowsTheTrackAtItsWidthAndFaceColour) {
    struct Cas {
        bool face1;
        RoleCouleur role;
    };
    for (const Cas& cas : {Cas{true, CouleurFace1}, Cas{false, CouleurFace2}}) {
        SCOPED_TRACE(cas.face1);
        entree(cas.face1 ? "mnuFace1" : "mnuFace2").trigger();
        outil(0);
        taille(QStringLiteral("9"));
        clic(20, 40);
        survol(120, 40);
        const LigneElastique& l = typon().Line[0];
        ASSERT_TRUE(l.Visible);
        EXPECT_EQ(l.Epaisseur, 9.F);
        const QRgb couleur = VersQRgb(ctx.reglages.Couleurs[cas.role]);
        // Across the band: the middle and 3 units off the axis show the face, 8 units do not.
        EXPECT_EQ(ecran(70, 40), couleur);
        EXPECT_EQ(ecran(70, 43), couleur);
        EXPECT_EQ(ecran(70, 37), couleur);
        EXPECT_NE(ecran(70, 48), couleur);
        EXPECT_EQ(TotalElements(ctx.doc), 0);
        touche(QKeyCombination(Qt::Key_Escape));
    }
}

// A right click on the first tool button opens the size window. The queued action types 15 and
// presses its exit button, and toutConsomme() proves the window did come up. The track at y=60
// then has a half-width of 7.5, so y=67 shows copper and y=69 does not.
TEST_F(PistesContinues, SizeFifteenTypedInTheSizeWindowIsTheWidthRecorded) {
    dialogues.agir([](QDialog& d) {
        auto& f = static_cast<FrmPistePastille&>(d);
        f.TxtTaille()->setText(QStringLiteral("15"));
        QTest::mouseClick(f.CmdExit(), Qt::LeftButton);
        return static_cast<int>(QDialog::Accepted);
    });
    QTest::mouseClick(controle("pctbouton_0"), Qt::RightButton);
    ASSERT_TRUE(dialogues.toutConsomme());
    clic(20, 60);
    clic(100, 60);
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].TailleElem, 15.F);
    // 7 units off the axis is inside a width of 15, 9 units is not.
    EXPECT_EQ(image(60, 67), ctx.reglages.Couleurs[CouleurFace1]);
    EXPECT_NE(image(60, 69), ctx.reglages.Couleurs[CouleurFace1]);
}

// Silkscreen tool 2 keeps a band of thickness 0, drawn as a thin black line. The pixel on the axis
// is black, and 3 units off it is not.
TEST_F(PistesContinues, SilkscreenLineKeepsAThinBlackBand) {
    outilSeri(2);
    clic(20, 30);
    survol(80, 30);
    EXPECT_EQ(typon().Line[0].Epaisseur, 0.F);
    EXPECT_EQ(ecran(50, 30), qRgb(0, 0, 0));
    EXPECT_NE(ecran(50, 33), qRgb(0, 0, 0));
}

} // namespace
} // namespace velorne::test
