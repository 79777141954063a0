// Redo, the erases as undo steps, the standard keys and the wheel, through the real frame and
// drawing window.
#include "editor/selection.h"
#include "frame/editor/commandes_fixture.h"
#include "frame/editor/souris_fixture.h"
#include "frame/image_icone.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>

namespace velorne::test {
namespace {

// Uses the same setup as the continuous-track fixture, plus helpers for the undo and redo keys,
// for a two-click track, and for reading the state of the undo and redo controls.
class Retablir : public FixtureSouris {
protected:
    void SetUp() override {
        ctx.reglages.Couleurs = CouleursDistinctes;
        FixtureSouris::SetUp();
        InstallerCommandesVue(typon().services());
        InstallerCommandesTypon(typon().services());
        InstallerSelection(typon().services());
        taille(QStringLiteral("3"));
        // Keys reach the entries' shortcuts only in the active window.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        typon().setFocus();
    }

    void touche(QKeyCombination t) { QTest::keyClick(&typon(), t.key(), t.keyboardModifiers()); }
    void annuler() { touche(Qt::CTRL | Qt::Key_Z); }
    void retablir() { touche(Qt::CTRL | Qt::Key_Y); }
    // Needs the track tool already chosen. The first click is the start and the second the end.
    void piste(float x1, float y1, float x2, float y2) {
        clic(x1, y1);
        clic(x2, y2);
    }
    // Counts undo as available only when the menu entry and the button are both enabled.
    bool undo() { return entree("mnuUndo").isEnabled() && frame->CmdUndo()->isEnabled(); }
    // Menu entry and button always agree.
    bool redo() {
        // A mismatch is reported without stopping the test, and the entry's state is returned
        // anyway.
        EXPECT_EQ(entree("mnuRedo").isEnabled(), frame->CmdRedo()->isEnabled());
        return entree("mnuRedo").isEnabled();
    }
    Couleur face1() const { return ctx.reglages.Couleurs[CouleurFace1]; }

    // Every live element of every store, in walk order, with its step.
    std::vector<std::tuple<std::string, float, float, float, float, int, int>> contenu() {
        std::vector<std::tuple<std::string, float, float, float, float, int, int>> c;
        // There is no filter on Etape, so erased entries still held in a store are part of the
        // snapshot. Two equal snapshots therefore also match on what an undo left behind.
        for (const Magasin* m : ctx.doc.magasins()) {
            for (int i = 1; i <= m->Nb(); ++i) {
                const ElementTypon& e = (*m)[i];
                c.emplace_back(e.Genre, e.X1, e.Y1, e.X2, e.Y2, e.Face, e.Etape);
            }
        }
        return c;
    }
};

// Three pads take steps 1 to 3. One undo by key and one by the button leave a single pad. The key
// redo brings back the pad at x=90 with its old step 2, and the button redo brings back the third
// pad with step 3. After that nothing is left to redo.
TEST_F(Retablir, ThreePadsTwoUndosOneRedoGiveTwoPads) {
    EXPECT_EQ(entree("mnuRedo").text(), QStringLiteral("&Rétablir"));
    EXPECT_EQ(frame->CmdRedo()->text(), QStringLiteral("Rétablir"));
    EXPECT_FALSE(redo());
    outil(1);
    for (float x : {50.F, 90.F, 130.F}) {
        clic(x, 100);
    }
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 3);
    annuler();
    QTest::mouseClick(frame->CmdUndo(), Qt::LeftButton);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_TRUE(redo());
    // The button click can take the focus from the drawing window, so the focus is given back
    // before the key is sent.
    typon().setFocus();
    retablir();

    const Magasin& pads = ctx.doc.Pastilles1;
    ASSERT_EQ(pads.Nb(), 2);
    EXPECT_EQ(pads[1].X1, 50);
    EXPECT_EQ(pads[1].Etape, 1);
    EXPECT_EQ(pads[2].X1, 90);
    EXPECT_EQ(pads[2].Etape, 2);
    EXPECT_EQ(pads[2].Genre, "Cerc");
    EXPECT_EQ(ctx.doc.NumEtape, 2);
    // The list shows one line per live step, and the second line reads 2.
    EXPECT_EQ(typon().Lst()->count(), 2);
    EXPECT_EQ(typon().Lst()->item(1)->text(), "2");
    EXPECT_TRUE(undo());
    EXPECT_TRUE(redo()); // the third pad can still come back
    EXPECT_EQ(image(92, 100), face1());
    EXPECT_NE(image(132, 100), face1());

    QTest::mouseClick(frame->CmdRedo(), Qt::LeftButton);
    ASSERT_EQ(pads.Nb(), 3);
    EXPECT_EQ(pads[3].Etape, 3);
    EXPECT_EQ(image(132, 100), face1());
    EXPECT_FALSE(redo());
}

// Drawing after an undo clears the redo list, so Ctrl+Y then brings nothing back. The new pad
// reuses step 2, the number the undo freed, and the undone pad at x=90 stays gone.
TEST_F(Retablir, NewPadAfterAnUndoEmptiesTheRedoList) {
    outil(1);
    clic(50, 100);
    clic(90, 100);
    annuler();
    ASSERT_TRUE(redo());
    clic(130, 100);
    EXPECT_FALSE(redo());
    EXPECT_TRUE(ctx.doc.Retablir.empty());
    retablir();
    const Magasin& pads = ctx.doc.Pastilles1;
    ASSERT_EQ(pads.Nb(), 2);
    EXPECT_EQ(pads[2].X1, 130);
    EXPECT_EQ(pads[2].Etape, 2);
    EXPECT_NE(image(92, 100), face1());
}

// Each case records a pad, undoes it, then runs one erase or load, after which redo must be
// disabled and Ctrl+Y must leave the pad store empty. The pad tool is chosen again after each
// case, since an erase can end the current tool.
TEST_F(Retablir, AnyEraseAndAnyLoadEmptyTheRedoList) {
    struct Cas {
        const char* nom;
        std::function<void()> faire;
    };
    const Cas cas[] = {
        {"erase of nothing marked", [this] { touche(QKeyCombination(Qt::Key_Delete)); }},
        {"Tout effacer on an empty sheet",
         [this] {
             // Tout effacer asks a question first, and the answer Oui is queued before the entry
             // fires.
             dialogues.repondre(Reponse::Oui);
             entree("mnuAllClear").trigger();
         }},
        // Every load starts from the empty document.
        {"load", [this] { ViderDocument(ctx.doc); }},
    };
    outil(1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        clic(50, 100);
        annuler();
        ASSERT_TRUE(redo());
        c.faire();
        EXPECT_FALSE(redo());
        retablir();
        EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 0);
        outil(1);
    }
}

// A pad and three tracks take steps 1 to 4. Tool 6 marks the tracks at (20,20) and (140,100), and
// Delete erases both as step 5, leaving the y=60 track. The first undo restores the exact
// snapshot, steps included. Three more undos remove the tracks, newest first, down to the lone
// pad. Four redos replay the three tracks and then the erase, leaving the y=60 track with its step
// 3.
TEST_F(Retablir, UndoneEraseOfTwoMarkedTracksBringsBothBackWithTheEarlierHistory) {
    outil(1);
    clic(200, 200);
    outil(0);
    piste(20, 20, 60, 20);
    piste(20, 60, 60, 60);
    piste(100, 100, 140, 100);
    const auto avant = contenu();
    outil(6);
    clic(20, 20);
    clic(140, 100);
    touche(QKeyCombination(Qt::Key_Delete));
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].Y1, 60);
    EXPECT_EQ(ctx.doc.Lst.size(), 5U);
    EXPECT_NE(image(40, 20), face1());

    annuler();
    EXPECT_EQ(contenu(), avant);
    EXPECT_EQ(image(40, 20), face1());
    EXPECT_EQ(image(120, 100), face1());
    EXPECT_TRUE(redo());
    // The steps before the erase still undo, the last track first.
    annuler();
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 2);
    EXPECT_EQ(ctx.doc.Pistes1[2].Y1, 60);
    EXPECT_NE(image(120, 100), face1());
    annuler();
    annuler();
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 0);
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    // And all of it comes back, the erase last.
    for (int i = 0; i < 4; ++i) {
        retablir();
    }
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes1[1].Y1, 60);
    EXPECT_EQ(ctx.doc.Pistes1[1].Etape, 3);
    EXPECT_FALSE(redo());
}

// The four elements fall into different stores: a pad, a track on each face and a silkscreen line.
// The track tool is chosen again after the face change. Undoing the erase-all restores both the
// elements and every pixel, and puts the counter back at 4. The redo then uses step 5 again.
TEST_F(Retablir, EraseEverythingUndoneRestoresEverything) {
    outil(1);
    clic(50, 100);
    outil(0);
    piste(20, 20, 60, 20);
    entree("mnuFace2").trigger();
    outil(0);
    piste(20, 40, 60, 40);
    outilSeri(2);
    piste(100, 30, 140, 30);
    const auto avant = contenu();
    ASSERT_EQ(avant.size(), 4U);
    const QImage dessin = typon().surface().image().copy();

    dialogues.repondre(Reponse::Oui);
    entree("mnuAllClear").trigger();
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    EXPECT_TRUE(undo());
    annuler();
    EXPECT_EQ(contenu(), avant);
    EXPECT_EQ(typon().surface().image(), dessin);
    EXPECT_EQ(ctx.doc.NumEtape, 4);

    retablir();
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    EXPECT_EQ(ctx.doc.NumEtape, 5);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// The track at y=20 is erased, then the whole typon moves by (20,10). The undo brings the erased
// track back at (40,30) to (80,30), shifted with everything else, and the kept track sits at x=40
// too.
TEST_F(Retablir, ErasedElementsComeBackWhereTheMovedTyponNowIs) {
    outil(0);
    piste(20, 20, 60, 20);
    piste(20, 60, 60, 60);
    outil(6);
    clic(20, 20);
    touche(QKeyCombination(Qt::Key_Delete));
    DeplacerTypon(ctx, 20, 10);
    annuler();
    ASSERT_EQ(ctx.doc.Pistes1.Nb(), 2);
    EXPECT_EQ((std::array{ctx.doc.Pistes1[1].X1, ctx.doc.Pistes1[1].Y1, ctx.doc.Pistes1[1].X2}),
              (std::array{40.F, 30.F, 80.F}));
    EXPECT_EQ(ctx.doc.Pistes1[2].X1, 40);
}

// Setting NumEtape to EtapeMaximum leaves no step free. The erase-all and the Delete of a marked
// track are then both refused with the same message, and the elements stay as they were. The first
// of the three messages is not checked.
TEST_F(Retablir, ErasesRefusedOnceEveryStepIsUsed) {
    outil(0);
    piste(20, 20, 60, 20);
    ctx.doc.NumEtape = EtapeMaximum;
    const auto avant = contenu();
    const QString message = QStringLiteral(
        "Nombre maximal d'annulations atteint : enregistrez le typon pour continuer.");

    dialogues.repondre(Reponse::Oui);
    entree("mnuAllClear").trigger();
    outil(6);
    clic(20, 20);
    touche(QKeyCombination(Qt::Key_Delete));
    EXPECT_EQ(contenu(), avant);
    ASSERT_EQ(dialogues.messages().size(), 3U);
    EXPECT_EQ(dialogues.messages()[1].texte, message);
    EXPECT_EQ(dialogues.messages()[2].texte, message);
    EXPECT_EQ(image(40, 20), face1()); // the marks went with the redraw
}

// Each entry keeps the letter marked with & in its text and carries its standard shortcut. Redo
// also holds Ctrl+Shift+Z as a second shortcut. The titles are read with fromUtf8 because the
// literals hold accented UTF-8 text.
TEST_F(Retablir, StandardKeysShowInTheMenusBesideTheAccessKeys) {
    struct Cas {
        const char* entree;
        const char* titre;
        QKeySequence touches;
    };
    const Cas cas[] = {
        {"mnuTypon", "&Nouveau ...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mnuOpen", "&Ouvrir ...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuRegister", "&Enregister  ...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuRegisterSous", "Enregister  so&us...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"mnuPrintForm", "&Imprimer", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnuExit", "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuUndo", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"mnuRedo", "&Rétablir", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"mnuselectClear", "&Effacer Sélection", QKeySequence(Qt::Key_Delete)},
        {"mnuLacherOutil", "&Abandonner l'outil", QKeySequence(Qt::Key_Escape)},
        {"mnuAide", "&Aide", QKeySequence(Qt::Key_F1)},
        {"mnuZoomAvant", "Zoom &avant", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {"mnuZoomArriere", "Zoom a&rrière", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"mnu100", "100 %", QKeySequence(Qt::CTRL | Qt::Key_0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        EXPECT_EQ(entree(c.entree).text(), QString::fromUtf8(c.titre));
        EXPECT_EQ(entree(c.entree).shortcut(), c.touches);
    }
    EXPECT_TRUE(
        entree("mnuRedo").shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    // Right after the undo entry, in the drawing menu.
    const QList<QAction*> dessin = typon().menu("mnuDraw")->actions();
    // indexOf gives -1 when the entry is absent, and the ASSERT stops there before value(undo + 1)
    // is read.
    const auto undo = dessin.indexOf(&entree("mnuUndo"));
    ASSERT_GE(undo, 0);
    EXPECT_EQ(dessin.value(undo + 1), &entree("mnuRedo"));
    EXPECT_TRUE(typon().menu("mnuZoom")->actions().contains(&entree("mnuZoomAvant")));
}

// Each key must fire its own entry exactly once. Ctrl+Equal is a second way to zoom in, and
// Ctrl+Shift+Z a second way to redo.
TEST_F(Retablir, EachKeyRunsItsEntry) {
    struct Cas {
        QKeyCombination touche;
        const char* entree;
    };
    const Cas cas[] = {
        {Qt::CTRL | Qt::Key_N, "mnuTypon"},
        {Qt::CTRL | Qt::Key_O, "mnuOpen"},
        {Qt::CTRL | Qt::Key_S, "mnuRegister"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "mnuRegisterSous"},
        {Qt::CTRL | Qt::Key_P, "mnuPrintForm"},
        {Qt::CTRL | Qt::Key_Q, "mnuExit"},
        {Qt::CTRL | Qt::Key_Z, "mnuUndo"},
        {Qt::CTRL | Qt::Key_Y, "mnuRedo"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "mnuRedo"},
        {QKeyCombination(Qt::Key_Delete), "mnuselectClear"},
        {QKeyCombination(Qt::Key_Escape), "mnuLacherOutil"},
        {QKeyCombination(Qt::Key_F1), "mnuAide"},
        {Qt::CTRL | Qt::Key_Plus, "mnuZoomAvant"},
        {Qt::CTRL | Qt::Key_Equal, "mnuZoomAvant"},
        {Qt::CTRL | Qt::Key_Minus, "mnuZoomArriere"},
        {Qt::CTRL | Qt::Key_0, "mnu100"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        // Entries disabled by the state (nothing to undo, zoom already 100 %) take no key.
        entree(c.entree).setEnabled(true);
        // The spy counts the triggered signals of this entry only, so one key press must give
        // exactly one.
        QSignalSpy espion(&entree(c.entree), &QAction::triggered);
        touche(c.touche);
        EXPECT_EQ(espion.count(), 1);
    }
}

// Ctrl+Shift+Z redoes like Ctrl+Y. The zoom table steps 1, 2, 3, 4 and stays at 4 on a further
// zoom-in, then goes back to 3, resets to 1 with Ctrl+0 and stays at 1 on a zoom-out. mnu100 is
// enabled only when the zoom is not 1.
TEST_F(Retablir, KeysDoWhatTheirEntriesDo) {
    outil(1);
    clic(50, 100);
    clic(90, 100);
    annuler();
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    touche(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 2);

    struct Cas {
        QKeyCombination touche;
        float zoom;
    };
    for (const Cas& c : {Cas{Qt::CTRL | Qt::Key_Plus, 2}, Cas{Qt::CTRL | Qt::Key_Equal, 3},
                         Cas{Qt::CTRL | Qt::Key_Plus, 4}, Cas{Qt::CTRL | Qt::Key_Plus, 4},
                         Cas{Qt::CTRL | Qt::Key_Minus, 3}, Cas{Qt::CTRL | Qt::Key_0, 1},
                         Cas{Qt::CTRL | Qt::Key_Minus, 1}}) {
        touche(c.touche);
        EXPECT_EQ(ctx.doc.Zoom, c.zoom);
        EXPECT_EQ(entree("mnu100").isEnabled(), c.zoom != 1);
    }

    outil(0);
    clic(20, 20);
    // The continuous option is off here, so Escape with a pending point drops the tool at once.
    touche(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(ctx.dessin.Outil, Outils::TexteAnnule);
    // Tool 7 marks the pad at x=50, so Delete erases it and leaves the one at x=90.
    outil(7);
    clic(50, 100);
    touche(QKeyCombination(Qt::Key_Delete));
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 90);
}

// Adds wheel helpers. Positions are compared in whole drawing units under a fixed point of the
// view, so scrolling and zoom can be checked together.
class Molette : public Retablir {
protected:
    // A wheel turn over a pixel of the drawing window.
    void tourner(QPoint pixel, int angle, Qt::KeyboardModifiers touches = Qt::NoModifier) {
        // The event carries only a vertical angle. 120 is one standard notch, and the sign sets
        // the direction. The global position is mapped from the drawing window, so the event
        // matches the pixel it names.
        QWheelEvent e(pixel, typon().mapToGlobal(QPointF(pixel)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, touches, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&typon(), &e);
    }
    QScrollBar* verticale() { return frame->zoneTypon()->verticalScrollBar(); }
    QScrollBar* horizontale() { return frame->zoneTypon()->horizontalScrollBar(); }
    // Where a pixel of the drawing window shows in the view.
    QPoint dansVue(QPoint pixel) { return typon().mapTo(frame->zoneTypon()->viewport(), pixel); }
    // The whole drawing unit shown at a point of the view.
    QPointF sousLePointeur(QPoint vue) {
        // Maps the view point back into the drawing window and then into units. Flooring both axes
        // makes a unit that is now two pixels wide compare equal, whichever of its pixels lies
        // under the point.
        const QPointF u = typon().versUnites(typon().mapFrom(frame->zoneTypon()->viewport(), vue));
        return {std::floor(u.x()), std::floor(u.y())};
    }
};

// At 200 % the drawing is larger than the view, so the vertical bar has room to move. A notch of
// -120 scrolls down without changing the zoom, and +120 scrolls back up.
TEST_F(Molette, WheelScrollsTheDrawing) {
    entree("mnu200").trigger();
    ASSERT_GT(verticale()->maximum(), 0);
    ASSERT_EQ(verticale()->value(), 0);
    tourner(QPoint(100, 100), -120);
    EXPECT_GT(verticale()->value(), 0);
    EXPECT_EQ(ctx.doc.Zoom, 2);
    const int bas = verticale()->value();
    tourner(QPoint(100, 100), 120);
    EXPECT_LT(verticale()->value(), bas);
}

// Ctrl with a notch up at (300,200) doubles the zoom and moves both bars, so the same unit stays
// under the same point of the view. mnu200 is disabled because it is now the current zoom.
TEST_F(Molette, CtrlWheelZoomsAboutThePointer) {
    const QPoint pointeur(300, 200);
    const QPointF sous = typon().versUnites(pointeur);
    const QPoint vue = dansVue(pointeur);
    tourner(pointeur, 120, Qt::ControlModifier);
    EXPECT_EQ(ctx.doc.Zoom, 2);
    EXPECT_FALSE(entree("mnu200").isEnabled());
    // The same drawing unit, now two pixels wide, is still under the pointer.
    EXPECT_EQ(sousLePointeur(vue), sous);
    EXPECT_GT(horizontale()->value(), 0);
    EXPECT_GT(verticale()->value(), 0);

    // Half notches add up to one.
    tourner(typon().mapFrom(frame->zoneTypon()->viewport(), vue), -60, Qt::ControlModifier);
    EXPECT_EQ(ctx.doc.Zoom, 2);
    tourner(typon().mapFrom(frame->zoneTypon()->viewport(), vue), -60, Qt::ControlModifier);
    EXPECT_EQ(ctx.doc.Zoom, 1);
    EXPECT_EQ(sousLePointeur(vue), sous);
}

} // namespace
} // namespace velorne::test
