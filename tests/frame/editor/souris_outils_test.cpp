/*
 * Drives each drawing tool through pointer events and checks three things: what lands in the
 * document's stores, what the floating outlines show while the pointer moves, and what the picture
 * holds afterwards. Two-click tools keep a pending first point between clicks, drag tools take
 * their corners from the press and the release, and point tools place an element on a single
 * click. Recorded elements also add a step to the undo list. Refused input shows a message through
 * the test dialogues and records nothing. Stores are indexed from 1.
 */
#include "souris_fixture.h"

namespace velorne::test {
namespace {

using SourisOutils = FixtureSouris;

TEST_F(SourisOutils, TrackIsOneClickPairWithARubberBandBetween) {
    // Tool button 0 draws tracks, and the first click only stores a pending point.
    outil(0);
    clic(20, 20);
    EXPECT_EQ(ctx.edition.PointEnAttente, 1);
    // y = 21 snaps to 20, so the band ends at (60, 20).
    survol(60, 21);
    const LigneElastique& l = typon().Line[0];
    EXPECT_TRUE(l.Visible);
    EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), (std::array{20.F, 20.F, 60.F, 20.F}));
    // The band shows the track as it will be: its face's colour, not a black line.
    const Couleur face = ctx.reglages.Couleurs[CouleurFace1];
    EXPECT_EQ(ecran(45, 20), qRgb(face.r, face.g, face.b));
    EXPECT_NE(image(45, 20), face);
    EXPECT_EQ(TotalElements(ctx.doc), 0);

    clic(60, 20);
    const Magasin& pistes = ctx.doc.Pistes1;
    ASSERT_EQ(pistes.Nb(), 1);
    EXPECT_EQ(pistes[1].Genre, "Pist");
    EXPECT_EQ(
        (std::array{pistes[1].TailleElem, pistes[1].X1, pistes[1].Y1, pistes[1].X2, pistes[1].Y2}),
        (std::array{3.F, 20.F, 20.F, 60.F, 20.F}));
    // Recording clears the pending point, hides the band and paints the track into the picture in
    // the trace colour.
    EXPECT_EQ(ctx.edition.PointEnAttente, 0);
    EXPECT_FALSE(typon().Line[0].Visible);
    EXPECT_EQ(image(45, 20), ctx.rendu().tampon.CouleurTrait);
    EXPECT_EQ(typon().Lst()->count(), 1);

    // The next click starts a new track; the same point twice records nothing.
    clic(80, 80);
    clic(80, 80);
    // The second click at (80, 80) would end a zero-length track, so it is dropped, and the
    // pending point is still cleared.
    EXPECT_EQ(pistes.Nb(), 1);
    EXPECT_EQ(ctx.edition.PointEnAttente, 0);
}

TEST_F(SourisOutils, PendingFirstPointSurvivesARedraw) {
    outilSeri(2);
    clic(20, 30);
    // A full redraw between the two clicks must not lose the pending first point of the silkscreen
    // line.
    typon().redessiner();
    clic(70, 30);
    const Magasin& seri = ctx.doc.Seri1;
    ASSERT_EQ(seri.Nb(), 1);
    EXPECT_EQ(seri[1].Genre, "Lig");
    EXPECT_EQ((std::array{seri[1].X1, seri[1].Y1, seri[1].X2, seri[1].Y2}),
              (std::array{20.F, 30.F, 70.F, 30.F}));
    // Silkscreen lines go to Seri1 and are painted black, not in the trace colour.
    EXPECT_EQ(image(45, 30), Noir);
}

struct CasPastille {
    int bouton;
    const char* genre;
    float taille; // the palette's stored size of the tool
};

const CasPastille CasPastilles[] = {{1, "Cerc", 5}, {2, "Car", 4}, {3, "Cih", 3}, {4, "Civ", 3}};

TEST_F(SourisOutils, PadsOfEachKindWithTheirPreview) {
    int n = 0;
    for (const CasPastille& cas : CasPastilles) {
        SCOPED_TRACE(cas.genre);
        outil(cas.bouton);
        // The pads stand 40 apart, at x = 50, 90, 130 and 170, so their pictures do not overlap.
        const float x = 50 + 40 * static_cast<float>(n);
        // Hovering at (x + 1, 101) snaps to (x, 100). The preview box is therefore centred on the
        // point the click will record, with the tool's size as its half-side.
        survol(x + 1, 101);
        const FormeElastique& s = typon().Shape[0];
        EXPECT_TRUE(s.Visible);
        EXPECT_EQ((std::array{s.Left, s.Top, s.Width, s.Height}),
                  (std::array{x - cas.taille, 100 - cas.taille, 2 * cas.taille, 2 * cas.taille}));
        EXPECT_EQ(s.Forme, cas.genre == std::string("Cerc") ? FormeOvale : FormeRectangle);
        clic(x, 100);
        ++n;
        const Magasin& pads = ctx.doc.Pastilles1;
        ASSERT_EQ(pads.Nb(), n);
        EXPECT_EQ(pads[n].Genre, cas.genre);
        EXPECT_EQ((std::array{pads[n].TailleElem, pads[n].X1, pads[n].Y1, pads[n].X2, pads[n].Y2}),
                  (std::array{cas.taille, x, 100.F, 0.F, 0.F}));
        // The centre stays white and the point two units out is in the trace colour. Pads record
        // no second point.
        EXPECT_EQ(image(x, 100), Blanc);
        EXPECT_EQ(image(x + 2, 100), ctx.rendu().tampon.CouleurTrait);
    }
    EXPECT_EQ(typon().Lst()->count(), 4);
}

TEST_F(SourisOutils, SizeThatIsNotANumberRefusesThePad) {
    outil(2);
    // A word and an empty field are both refused the same way.
    for (const char* texte : {"abc", ""}) {
        taille(QString::fromUtf8(texte));
        survol(51, 50);
        clic(50, 50);
    }
    ASSERT_EQ(dialogues.messages().size(), 2U);
    for (const MessageAffiche& m : dialogues.messages()) {
        EXPECT_EQ(m.texte, QStringLiteral("Impossible, valeur nulle !"));
        EXPECT_EQ(m.titre, QStringLiteral("Choix de dessin"));
        EXPECT_EQ(m.icone, Icone::Information);
        EXPECT_EQ(m.boutons, Boutons::OK);
    }
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    EXPECT_FALSE(typon().Shape[0].Visible);

    // Under the French locale the comma is the decimal separator, so 2,5 reads as 2.5.
    taille(QStringLiteral("2,5"));
    clic(50, 50);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].TailleElem, 2.5F);
}

TEST_F(SourisOutils, RectangleDragShowsAnOutlineThenRecords) {
    outilSeri(3);
    appui(60, 40);
    survol(20, 20, Qt::LeftButton);
    const FormeElastique& s = typon().Shape[0];
    EXPECT_TRUE(s.Visible);
    // The outline is normalised from the corners (60, 40) and (20, 20), while the recorded element
    // keeps the press corner first.
    EXPECT_EQ((std::array{s.Left, s.Top, s.Width, s.Height}), (std::array{20.F, 20.F, 40.F, 20.F}));
    // The band shows the track as it will be: its face's colour, not a black line.
    const Couleur face = ctx.reglages.Couleurs[CouleurFace1];
    EXPECT_EQ(ecran(45, 20), qRgb(face.r, face.g, face.b));
    EXPECT_NE(image(45, 20), face);
    EXPECT_EQ(TotalElements(ctx.doc), 0);

    relache(20, 20);
    const Magasin& seri = ctx.doc.Seri1;
    ASSERT_EQ(seri.Nb(), 1);
    EXPECT_EQ(seri[1].Genre, "Rect");
    EXPECT_EQ((std::array{seri[1].X1, seri[1].Y1, seri[1].X2, seri[1].Y2}),
              (std::array{60.F, 40.F, 20.F, 20.F}));
    EXPECT_FALSE(s.Visible);
    EXPECT_EQ(image(45, 20), Noir);

    // Flat drags record nothing.
    glisser(100, 100, 150, 100);
    glisser(100, 100, 100, 150);
    EXPECT_EQ(seri.Nb(), 1);
}

TEST_F(SourisOutils, FilledRectangleGoesToThePads) {
    // Icon 0 makes a filled rectangle, which is stored with the pads as Plin and painted solid.
    outilSeri(0);
    glisser(20, 20, 50, 40);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Genre, "Plin");
    EXPECT_EQ(image(35, 35), ctx.rendu().tampon.CouleurTrait);
}

TEST_F(SourisOutils, CircleRadiusIsTheLargerDistance) {
    outilSeri(4);
    appui(100, 100);
    survol(130, 110, Qt::LeftButton);
    const FormeElastique& s = typon().Shape[0];
    // From the centre (100, 100) to (130, 110) the distances are 30 and 10. The radius is
    // therefore 30, and the box spans 70 to 130.
    EXPECT_EQ((std::array{s.Left, s.Top, s.Width, s.Height}), (std::array{70.F, 70.F, 60.F, 60.F}));
    EXPECT_EQ(s.Forme, FormeCercle);
    relache(130, 110);
    // The drag from 200 to 180 gives a radius of 20. The drag that ends on its own centre has a
    // radius of 0 and is dropped.
    glisser(200, 100, 180, 100); // purely horizontal: recorded
    glisser(300, 100, 300, 100); // on the centre: not
    const Magasin& seri = ctx.doc.Seri1;
    ASSERT_EQ(seri.Nb(), 2);
    EXPECT_EQ(seri[1].Genre, "Rond");
    EXPECT_EQ((std::array{seri[1].TailleElem, seri[1].X1, seri[1].Y1}),
              (std::array{30.F, 100.F, 100.F}));
    EXPECT_EQ(seri[2].TailleElem, 20);
    EXPECT_EQ(image(130, 100), Noir);
    EXPECT_EQ(image(100, 130), Noir);
}

TEST_F(SourisOutils, TriangleRecordsAtZoomOneAndIsRefusedOtherwise) {
    outilSeri(1);
    ASSERT_EQ(ctx.dessin.Outil, 16);
    appui(20, 20);
    survol(60, 50, Qt::LeftButton);
    // The triangle is previewed with three band lines. The second one starts at the pointer's x
    // and ends at its y.
    EXPECT_TRUE(typon().Line[0].Visible && typon().Line[1].Visible && typon().Line[2].Visible);
    EXPECT_EQ(typon().Line[1].X1, 60);
    EXPECT_EQ(typon().Line[1].Y2, 50);
    relache(60, 50);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Genre, "Tri");
    EXPECT_EQ(image(25, 25), ctx.rendu().tampon.CouleurTrait);

    // At zoom 2 the same drag shows the message on release, records nothing and hides every band
    // line.
    ctx.doc.Zoom = 2;
    appui(100, 100);
    survol(140, 130, Qt::LeftButton);
    relache(140, 130);
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte,
              QStringLiteral("Cette commande ne fonctionne qu'en mode 'zoom = 100%'\n"
                             "et en mode 'non miroir'."));
    EXPECT_EQ(dialogues.messages()[0].boutons, Boutons::OK);
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    for (const LigneElastique& l : typon().Line) {
        EXPECT_FALSE(l.Visible);
    }
}

struct CasComposant {
    int icone;
    float orientation;
    int longueur; // HSBSeri
    const char* genre;
    std::array<float, 5> element; // TailleElem, X1, Y1, X2, Y2
    std::array<float, 4> corps;   // Shape1 at the pointer (200, 200)
};

// Pas254X = 10; resistor thickness VSBSeri = 8.
const CasComposant CasComposants[] = {
    {5, 0, 2, "Res0", {20, 200, 200, 4, 10}, {170, 196, 20, 8}},
    {5, 1, 3, "Res1", {30, 200, 200, 4, 10}, {196, 160, 8, 30}},
    {6, 0, 2, "Cond0", {20, 200, 200, 0, 0}, {180, 196, 20, 8}},
    {6, 1, 4, "Cond1", {40, 200, 200, 0, 0}, {196, 160, 8, 40}},
    {7, 0, 6, "Dil0", {60, 200, 200, 5, 0}, {134, 195, 72, 20}},
    {7, 1, 6, "Dil1", {60, 200, 200, 5, 0}, {195, 134, 20, 72}},
    {7, 2, 6, "Dil2", {60, 200, 200, 5, 0}, {134, 195, 72, 20}},
    {7, 3, 6, "Dil3", {60, 200, 200, 5, 0}, {195, 134, 20, 72}},
};

TEST_F(SourisOutils, ComponentsInEachOrientationFollowThePointer) {
    int n = 0;
    for (const CasComposant& cas : CasComposants) {
        SCOPED_TRACE(cas.genre);
        outilSeri(cas.icone);
        // TailleElem is the length times Pas254X: 2 gives 20, 3 gives 30, 4 gives 40 and 6 gives
        // 60.
        palette().HSBSeri()->setValue(cas.longueur);
        ctx.edition.OrientationComposant = cas.orientation;
        // (201, 199) snaps to the (200, 200) that the click records. A resistor or capacitor body
        // 8 thick sits 4 on either side of y = 200, hence 196.
        survol(201, 199);
        const FormeElastique& s = typon().Shape[0];
        EXPECT_TRUE(s.Visible);
        EXPECT_EQ((std::array{s.Left, s.Top, s.Width, s.Height}), cas.corps);
        clic(200, 200);
        ++n;
        const Magasin& seri = ctx.doc.Seri1;
        ASSERT_EQ(seri.Nb(), n);
        const ElementTypon& e = seri[n];
        EXPECT_EQ(e.Genre, cas.genre);
        EXPECT_EQ((std::array{e.TailleElem, e.X1, e.Y1, e.X2, e.Y2}), cas.element);
        // Recording hides the body outline before the next case picks its tool.
        EXPECT_FALSE(s.Visible);
    }
}

TEST_F(SourisOutils, DilPinMarksStandOnTheEndPinsOfThePackage) {
    outilSeri(7);
    palette().HSBSeri()->setValue(4);
    survol(100, 100);
    // e = 5: pins every 10 from X - 10 to X - 40, rows at Y - 10 and Y + 20.
    const std::array<std::array<float, 4>, 4> marques{
        {{90, 95, 90, 90}, {60, 95, 60, 90}, {90, 115, 90, 120}, {60, 115, 60, 120}}};
    for (std::size_t i = 0; i < 4; ++i) {
        // The first four band lines are the pin marks, each 5 long on its pin's column.
        const LigneElastique& l = typon().Line[i];
        EXPECT_TRUE(l.Visible);
        EXPECT_EQ((std::array{l.X1, l.Y1, l.X2, l.Y2}), marques[i]) << i;
    }
    clic(100, 100);
    for (const auto& m : marques) {
        // The midpoint of each mark, such as (90, 92.5), is black once the package is drawn.
        EXPECT_EQ(image(m[0], (m[1] + m[3]) / 2), Noir);
    }
}

// The outline placed is the one shown under the pointer: every side of the ghost's body and
// notch is drawn once the click records the package.
TEST_F(SourisOutils, DilGhostIsTheOutlineTheClickDraws) {
    for (float forme : {0.F, 1.F, 2.F, 3.F}) {
        SCOPED_TRACE(forme);
        // Emptying the store and redrawing clears the previous orientation's package, so only this
        // click's lines can satisfy the checks.
        ctx.doc.Seri1.vider();
        typon().redessiner();
        outilSeri(7);
        palette().HSBSeri()->setValue(3);
        ctx.edition.OrientationComposant = forme;
        survol(120, 90);
        std::vector<std::array<float, 2>> cotes;
        for (const FormeElastique& s : {typon().Shape[0], typon().Shape[1]}) {
            ASSERT_TRUE(s.Visible);
            // Takes the midpoint of each side, first of the body (Shape[0]) and then of the notch
            // (Shape[1]).
            cotes.push_back({s.Left + s.Width / 2, s.Top});
            cotes.push_back({s.Left + s.Width / 2, s.Top + s.Height});
            cotes.push_back({s.Left, s.Top + s.Height / 2});
            cotes.push_back({s.Left + s.Width, s.Top + s.Height / 2});
        }
        clic(120, 90);
        ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
        for (const auto& [x, y] : cotes) {
            EXPECT_EQ(image(x, y), Noir) << x << "," << y;
        }
    }
}

TEST_F(SourisOutils, RightClickOpensThePopupAndMakesNoElement) {
    outilSeri(3);
    glisser(20, 20, 60, 60);
    ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
    QMenu* menu = typon().menu(QStringLiteral("mnuFlottant"));
    // A right click opens the floating menu instead of drawing. The earlier rectangle only gives
    // the store a count to compare against.
    clic(100, 80, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    EXPECT_EQ(ctx.doc.Seri1.Nb(), 1);
    // A release without a press of its own has no corner either.
    relache(120, 90);
    EXPECT_EQ(ctx.doc.Seri1.Nb(), 1);
}

TEST_F(SourisOutils, UndoTakesBackTheLastElementDrawn) {
    outil(1);
    clic(50, 50);
    clic(80, 50);
    ASSERT_EQ(typon().Lst()->count(), 2);
    // annulerEtape removes the last step, the pad at (80, 50), from the store and from the
    // picture.
    typon().annulerEtape();
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 50);
    EXPECT_NE(image(82, 50), ctx.rendu().tampon.CouleurTrait);
}

TEST_F(SourisOutils, TyponMoveDragsTheFrameThenShifts) {
    std::vector<std::pair<std::int16_t, std::int16_t>> decalages;
    souris->decalerTypon = [&](std::int16_t dx, std::int16_t dy) { decalages.push_back({dx, dy}); };
    ctx.dessin.Outil = 21;
    ctx.dessin.MiniX = 10;
    ctx.dessin.MiniY = 20;
    ctx.dessin.MaxiX = 110;
    ctx.dessin.MaxiY = 70;
    // Tool 21 moves the whole drawing. The press shows the bounds (10, 20) to (110, 70) as a 100
    // by 50 frame and keeps the pointer's offset from the frame's corner: 30 − 10 = 20 and 30 − 20
    // = 10.
    appui(30, 30);
    const FormeElastique& s = typon().Shape[0];
    EXPECT_EQ((std::array{s.Left, s.Top, s.Width, s.Height}),
              (std::array{10.F, 20.F, 100.F, 50.F}));
    EXPECT_EQ(souris->DecalX, 20);
    EXPECT_EQ(souris->DecalY, 10);
    survol(50, 20, Qt::LeftButton);
    // The frame follows the pointer minus that offset: 50 − 20 = 30 and 20 − 10 = 10.
    EXPECT_EQ(s.Left, 30);
    EXPECT_EQ(s.Top, 10);
    relache(50, 20);
    // The release asks for one shift equal to the release minus the press, (50 − 30, 20 − 30). The
    // replaced decalerTypon only records it.
    EXPECT_EQ(decalages, (std::vector<std::pair<std::int16_t, std::int16_t>>{{20, -10}}));
    EXPECT_FALSE(s.Visible);
    // The tool stays selected after the move.
    EXPECT_EQ(ctx.dessin.Outil, 21);
}

} // namespace
} // namespace velorne::test
