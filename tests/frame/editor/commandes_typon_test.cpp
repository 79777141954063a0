/*
 * Drives the board-editing menu commands of the main window through FixtureCommandes: each test
 * opens the commands, adds elements with ajouter and triggers menu entries or clicks widgets.
 * Results are read from the document (ctx.doc), the drawing state (ctx.dessin), the enabled and
 * checked state of entries, and the pixels of the typon widget. Confirmation boxes and notices
 * come from the scripted dialogues object, which records every box it shows and returns answers
 * queued with repondre. Covered here are undo, erase-all, the mirrors and the typon move.
 */
#include "commandes_fixture.h"
#include "frame/image_icone.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <map>

namespace velorne::test {
namespace {

using CommandesTypon = FixtureCommandes;

// Each ajouter is one undo step, so three tracks give three steps and each undo removes the newest
// track, whether it comes from the menu or the button.
TEST_F(CommandesTypon, UndoRemovesTheLastStepFromTheMenuOrTheButton) {
    ouvrirCommandes();
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the tracks lie at y = 20, 40 and 60, so the first undo must clear row 60
        // and leave row 40 drawn.
        ajouter("Pist", 1, 20, 20 + 20 * i, 100, 20 + 20 * i, 4);
    }
    typon().redessiner();
    ASSERT_EQ(pixel(60, 60), couleur(CouleurFace1));
    ASSERT_TRUE(entree("mnuUndo").isEnabled());

    entree("mnuUndo").trigger();
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 2);
    EXPECT_EQ(ctx.doc.NumEtape, 2);
    EXPECT_EQ(typon().Lst()->count(), 2);
    EXPECT_NE(pixel(60, 60), couleur(CouleurFace1));
    EXPECT_EQ(pixel(60, 40), couleur(CouleurFace1));
    EXPECT_EQ(ctx.doc.EtapeAnnulee, EtapeEffacee);
    EXPECT_TRUE(entree("mnuUndo").isEnabled());
    EXPECT_TRUE(frame->CmdUndo()->isEnabled());

    // The second undo goes through the toolbar button and the third through the menu, so both
    // routes share one step list.
    QTest::mouseClick(frame->CmdUndo(), Qt::LeftButton);
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 1);
    entree("mnuUndo").trigger();
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 0);
    EXPECT_EQ(ctx.doc.NumEtape, 0);
    EXPECT_EQ(typon().Lst()->count(), 0);
    EXPECT_NE(pixel(60, 20), couleur(CouleurFace1));
    // Once NumEtape is back at 0, the menu entry and the button are both disabled.
    EXPECT_FALSE(entree("mnuUndo").isEnabled());
    EXPECT_FALSE(frame->CmdUndo()->isEnabled());
}

TEST_F(CommandesTypon, EraseEverythingAsksFirst) {
    ouvrirCommandes();
    ajouter("Plin", 1, 100, 100, 120, 120);
    ajouter("Lig", 2, 10, 10, 50, 10);
    typon().redessiner();
    ctx.doc.Enregistre = false;

    // The queued answer is what the next confirmation box returns; toutConsomme at the end checks
    // that both queued answers were used.
    dialogues.repondre(Reponse::Non);
    entree("mnuAllClear").trigger();
    ASSERT_EQ(dialogues.messages().size(), 1U);
    const MessageAffiche& question = dialogues.messages()[0];
    EXPECT_EQ(question.texte, "Tout effacer ?");
    EXPECT_EQ(question.titre, "Demande confirmation");
    EXPECT_EQ(question.boutons, Boutons::OuiNon);
    EXPECT_EQ(question.icone, Icone::Question);
    // A Non answer leaves the elements, the picture and the undo state exactly as they were.
    EXPECT_EQ(TotalElements(ctx.doc), 2);
    EXPECT_EQ(pixel(110, 115), couleur(CouleurFace1));
    EXPECT_TRUE(entree("mnuUndo").isEnabled());

    dialogues.repondre(Reponse::Oui);
    entree("mnuAllClear").trigger();
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    // The erase is one more undo step; the two steps before it stay.
    EXPECT_EQ(ctx.doc.NumEtape, 3);
    EXPECT_EQ(typon().Lst()->count(), 3);
    EXPECT_TRUE(entree("mnuUndo").isEnabled());
    EXPECT_TRUE(frame->CmdUndo()->isEnabled());
    // With the plane gone, pixels 110, 115 and 120 show the bare sheet again: a grid line, the
    // background and a separator.
    EXPECT_EQ(pixel(110, 115), couleur(CouleurGrille));
    EXPECT_EQ(pixel(115, 115), couleur(CouleurFond));
    EXPECT_EQ(pixel(120, 115), couleur(CouleurSeparateur));
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// At zoom 2 a filled square over units 0..9 of both axes, seen through each mirror.
struct CasMiroir {
    // Menu entry to trigger.
    const char* entree;
    // Expected check state of mnuMiroirH after the entry runs.
    bool horizontal;
    // Expected check state of mnuMiroirV after the entry runs.
    bool vertical;
};

// At zoom 2 the square over units 0..9 covers pixels 0..19. Each mirror moves it on screen but
// keeps the widget size, opens one modal notice and leaves AvisDessin off.
TEST_F(CommandesTypon, MirrorsAtZoomTwoFlipThePictureButNotThePointer) {
    ouvrirCommandes();
    ajouter("Plin", 1, 0, 0, 9, 9);
    entree("mnu200").trigger();
    const int w = typon().width();
    const int h = typon().height();
    float recuX = -1;
    float recuY = -1;
    // Replaces the mouse-down callback so the test sees the drawing-unit position the widget
    // computes from a click.
    typon().Form_MouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
        recuX = x;
        recuY = y;
    };
    // The expected checks show only one mirror at a time; the cancel entry runs last and clears
    // both.
    const CasMiroir cas[] = {{"mnuMiroirH", true, false},
                             {"mnuMiroirV", false, true},
                             {"mnuAnnuleMiroir", false, false}};
    for (const CasMiroir& c : cas) {
        SCOPED_TRACE(c.entree);
        const std::size_t avis = dialogues.modaux().size();
        entree(c.entree).trigger();
        EXPECT_EQ(entree("mnuMiroirH").isChecked(), c.horizontal);
        EXPECT_EQ(entree("mnuMiroirV").isChecked(), c.vertical);
        EXPECT_EQ(typon().size(), QSize(w, h));
        EXPECT_EQ(dialogues.modaux().size(), avis + 1);
        EXPECT_FALSE(ctx.dessin.AvisDessin);

        // Unit (5, 5) seen where the mirror puts it; its unmirrored place shows background.
        const int px = c.horizontal ? w - 1 - 10 : 10;
        const int py = c.vertical ? h - 1 - 10 : 10;
        EXPECT_EQ(pixel(px, py), couleur(CouleurFace1));
        if (c.horizontal || c.vertical) {
            EXPECT_NE(pixel(10, 10), couleur(CouleurFace1));
        }
        // The pointer at those pixels still reports unit 5 on both axes.
        QTest::mouseClick(&typon(), Qt::LeftButton, {}, QPoint(px, py));
        // One unit of tolerance, because at zoom 2 each pixel covers half a unit.
        EXPECT_NEAR(recuX, 5.0F, 1.0F);
        EXPECT_NEAR(recuY, 5.0F, 1.0F);
    }
}

// A mirror chosen before zoom 3 stays in effect as a negative ScaleWidth, so unit 5, at pixel 15,
// shows at width - 1 - 15.
TEST_F(CommandesTypon, ZoomKeepsTheMirrorItsMenuShows) {
    ouvrirCommandes();
    ajouter("Plin", 1, 0, 0, 9, 9);
    entree("mnuMiroirH").trigger();
    entree("mnu300").trigger();
    EXPECT_TRUE(entree("mnuMiroirH").isChecked());
    EXPECT_LT(typon().surface().ScaleWidth(), 0);
    EXPECT_EQ(pixel(typon().width() - 1 - 15, 15), couleur(CouleurFace1));
    EXPECT_NE(pixel(15, 15), couleur(CouleurFace1));
}

TEST_F(CommandesTypon, MoveCommandChoosesTheToolAndExplainsTheDrag) {
    ouvrirCommandes();
    ajouter("Cerc", 1, 100, 80, 100, 80, 5);
    ajouter("Pist", 2, 40, 200, 300, 200, 4);
    for (const char* nom : {"mnuDeplace", "mnuDeplaceF"}) {
        SCOPED_TRACE(nom);
        frame->ImgIcone(5)->show();
        // Tool 1 and a visible icon 5 are reset before each entry, so each entry must change them
        // itself.
        ctx.dessin.Outil = 1;
        const std::size_t vus = dialogues.messages().size();
        entree(nom).trigger();
        EXPECT_EQ(ctx.dessin.Outil, 21);
        EXPECT_FALSE(frame->ImgIcone(5)->isVisible());
        ASSERT_EQ(dialogues.messages().size(), vus + 1);
        const MessageAffiche& m = dialogues.messages().back();
        EXPECT_EQ(m.texte, "o  Cliquez sur le dessin.\n\n"
                           "o  Maintenez le bouton gauche de la souris enfoncé, et déplacer le "
                           "cadre\n"
                           "jusqu'à l'endroit où vous voulez placer le typon.\n\n"
                           "o  Relachez le bouton de la souris");
        EXPECT_EQ(m.boutons, Boutons::OK);
        EXPECT_EQ(m.titre, "Velorne");
    }
    // The frame bounds enclose both elements: the track spans x 40..300 at y 200, and the circle
    // sits at y 80.
    EXPECT_LE(ctx.dessin.MiniX, 40);
    EXPECT_GE(ctx.dessin.MaxiX, 300);
    EXPECT_LE(ctx.dessin.MiniY, 80);
    EXPECT_GE(ctx.dessin.MaxiY, 200);
}

struct CasDeplacement {
    // Element kind passed to ajouter and MagasinPour.
    const char* genre;
    std::int16_t face;
    // Whether X2 and Y2 move with the typon; for the kinds marked false they stay put.
    bool secondPointSuit;
};

// Elements are added in this order, and the checks read each store back in the same order.
const CasDeplacement Deplacements[] = {
    {"Pist", 1, true},  {"Pist", 2, true},   {"Cerc", 1, true},  {"Car", 2, true},
    {"Cih", 1, true},   {"Plin", 1, true},   {"Tri", 2, true},   {"Txt", 1, false},
    {"Txt", 2, false},  {"Lig", 1, true},    {"Rect", 2, true},  {"Rond", 1, false},
    {"Res0", 1, false}, {"Cond1", 2, false}, {"Dil2", 1, false},
};

// Every element starts at (100, 100) with second point (1, 0) and size 3. A move of (20, -10)
// gives (120, 90), and where the second point follows it becomes (21, -10).
TEST_F(CommandesTypon, TyponMoveShiftsTheRightFieldsOfEveryKind) {
    ouvrirCommandes();
    for (const CasDeplacement& c : Deplacements) {
        ajouter(c.genre, c.face, 100, 100, 1, 0, 3, "A");
    }
    entree("mnuDeplace").trigger();
    const EtatDessin avant = ctx.dessin;
    const std::int16_t etapes = ctx.doc.NumEtape;
    ctx.doc.Enregistre = true;

    DeplacerTypon(ctx, 20, -10);
    // Counts the elements already checked in each store; the pre-increment makes the first index
    // read 1.
    std::map<const Magasin*, int> vus;
    for (const CasDeplacement& c : Deplacements) {
        SCOPED_TRACE(std::string(c.genre) + " face " + std::to_string(c.face));
        Magasin& magasin = *MagasinPour(ctx.doc, c.genre, c.face);
        const ElementTypon& e = magasin[++vus[&magasin]];
        ASSERT_EQ(e.Genre, c.genre);
        EXPECT_FLOAT_EQ(e.X1, 120);
        EXPECT_FLOAT_EQ(e.Y1, 90);
        EXPECT_FLOAT_EQ(e.X2, c.secondPointSuit ? 21 : 1);
        EXPECT_FLOAT_EQ(e.Y2, c.secondPointSuit ? -10 : 0);
        EXPECT_FLOAT_EQ(e.TailleElem, 3);
    }
    // The frame bounds shift by the same offset as the elements.
    EXPECT_EQ(ctx.dessin.MiniX, avant.MiniX + 20);
    EXPECT_EQ(ctx.dessin.MaxiX, avant.MaxiX + 20);
    EXPECT_EQ(ctx.dessin.MiniY, avant.MiniY - 10);
    EXPECT_EQ(ctx.dessin.MaxiY, avant.MaxiY - 10);
    // The move adds no undo step.
    EXPECT_EQ(ctx.doc.NumEtape, etapes);
    // Not an undo step, but unsaved: quitting must ask.
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(ctx.dessin.Outil, 21);

    // A drop where the drag began changes nothing.
    ctx.doc.Enregistre = true;
    // (0.4, -0.4) rounds to (0, 0), so nothing moves and the document stays saved.
    DeplacerTypon(ctx, 0.4F, -0.4F);
    EXPECT_TRUE(ctx.doc.Enregistre);
}

// 2.5 rounds down to 2 and -3.5 rounds to -4, both to the even whole number, so the track moves to
// (102, 96)..(202, 96).
TEST_F(CommandesTypon, TyponMoveRoundsToWholeUnitsHalvesToEven) {
    ouvrirCommandes();
    ElementTypon& piste = ajouter("Pist", 1, 100, 100, 200, 100, 4);
    DeplacerTypon(ctx, 2.5F, -3.5F);
    EXPECT_FLOAT_EQ(piste.X1, 102);
    EXPECT_FLOAT_EQ(piste.Y1, 96);
    EXPECT_FLOAT_EQ(piste.X2, 202);
    // Redrawn at the new place.
    EXPECT_EQ(pixel(150, 96), couleur(CouleurFace1));
}

} // namespace
} // namespace velorne::test
