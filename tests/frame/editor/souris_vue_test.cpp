/*
 * Tests how the drawing window handles the mouse. They cover the zoom tool (tool 17) zooming in on
 * a left click and out on a right click, the popup menu that a right click opens with other tools,
 * a horizontally mirrored view, and zoom scrolling plus the move command. SourisZoom replaces
 * zoomerVers with a recorder, so each zoom request lands in zooms instead of being carried out.
 * The tests then check the document zoom, the labels and the four zoom menu entries. SourisMiroir
 * builds the mirrored view by hand in miroirHorizontal, which each of its tests calls before
 * acting.
 */
#include "editor/commandes_typon.h"
#include "souris_fixture.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace velorne::test {
namespace {

using SourisVue = FixtureSouris;

// One recorded zoomerVers call: the zoom asked for and the point passed with it.
struct Zoom {
    float zoom;
    float x;
    float y;
};

class SourisZoom : public FixtureSouris {
protected:
    // The base SetUp runs first, so the recorder replaces whatever zoomerVers the fixture
    // installed. Tool 17 is the tool the zoom icon selects.
    void SetUp() override {
        FixtureSouris::SetUp();
        // The lambda only records; the tests compare these records with the clicks.
        souris->zoomerVers = [this](float z, float x, float y) { zooms.push_back({z, x, y}); };
        ctx.dessin.Outil = 17;
    }
    QString texte(const char* nom) { return controle<QLabel>(nom)->text(); }
    // Enabled state of the four zoom entries, in order from 100 to 400. The entry matching the
    // current zoom is the disabled one: zoom 2 gives {true, false, true, true}.
    std::vector<bool> menusZoom() {
        std::vector<bool> actifs;
        for (const char* nom : {"mnu100", "mnu200", "mnu300", "mnu400"}) {
            actifs.push_back(entree(nom).isEnabled());
        }
        return actifs;
    }
    std::vector<Zoom> zooms;
};

// A left click at zoom 1 asks for zoom 2 at the clicked point; Lblx follows the zoom factor.
TEST_F(SourisZoom, LeftZoomsInOnTheClickedPointRightZoomsOut) {
    clic(120, 80);
    EXPECT_EQ(ctx.doc.Zoom, 2);
    ASSERT_EQ(zooms.size(), 1U);
    EXPECT_EQ(zooms[0].zoom, 2);
    EXPECT_EQ(zooms[0].x, 120);
    EXPECT_EQ(zooms[0].y, 80);
    EXPECT_EQ(ctx.edition.ZoomActif, 1);
    EXPECT_EQ(texte("LblZoom"), QStringLiteral("100%"));
    EXPECT_EQ(texte("Lblx"), QStringLiteral("2"));
    EXPECT_EQ(menusZoom(), (std::vector<bool>{true, false, true, true}));

    // With the zoom tool, a right click zooms out instead of opening mnuFlottant.
    clic(40, 30, Qt::RightButton);
    EXPECT_FALSE(typon().menu(QStringLiteral("mnuFlottant"))->isVisible());
    EXPECT_EQ(ctx.doc.Zoom, 1);
    EXPECT_EQ(ctx.edition.ZoomActif, 0);
    EXPECT_EQ(texte("LblZoom"), QStringLiteral("200%"));
    EXPECT_EQ(texte("Lblx"), QStringLiteral("1"));
    EXPECT_EQ(menusZoom(), (std::vector<bool>{false, true, true, true}));
    ASSERT_EQ(zooms.size(), 2U);
    EXPECT_EQ(zooms[1].zoom, 1);
}

// At zoom 1 the right click changes nothing and records no request. Four left clicks then go 2, 3,
// 4 and stay at 4, so only three requests are recorded.
TEST_F(SourisZoom, LimitsLeaveEverythingAndKeepTheDisplaySpeed) {
    ctx.dessin.AffichageRapide = false;
    clic(10, 10, Qt::RightButton);
    EXPECT_EQ(ctx.doc.Zoom, 1);
    for (int i = 0; i < 4; ++i) {
        clic(10, 10);
    }
    EXPECT_EQ(ctx.doc.Zoom, 4);
    EXPECT_EQ(zooms.size(), 3U);
    EXPECT_EQ(texte("Lblx"), QStringLiteral("4"));
    EXPECT_EQ(menusZoom(), (std::vector<bool>{true, true, true, false}));
    // Hitting the limits does not leave AffichageRapide switched on.
    EXPECT_FALSE(ctx.dessin.AffichageRapide);
}

// The recorder here captures AffichageRapide during the zoom call: it is true inside the call and
// false again afterwards.
TEST_F(SourisZoom, RedrawsRunFastDuringTheZoom) {
    ctx.dessin.AffichageRapide = false;
    std::vector<bool> rapide;
    souris->zoomerVers = [&](float, float, float) { rapide.push_back(ctx.dessin.AffichageRapide); };
    clic(10, 10);
    EXPECT_EQ(rapide, std::vector<bool>{true});
    EXPECT_FALSE(ctx.dessin.AffichageRapide);
}

// Each tool gets a fresh check: the menu is closed after every turn, so isVisible reflects only
// the latest click.
TEST_F(SourisVue, RightClickWithAnyOtherToolOpensThePopupMenu) {
    for (std::int16_t outil : {0, 1, 9, 20, 31}) {
        ctx.dessin.Outil = outil;
        QMenu* menu = typon().menu(QStringLiteral("mnuFlottant"));
        clic(50, 50, Qt::RightButton);
        EXPECT_TRUE(menu->isVisible()) << outil;
        menu->close();
    }
    // Opening the popup adds no element to the document.
    EXPECT_EQ(TotalElements(ctx.doc), 0);
}

// The mirror as its command leaves the window at zoom 2: twice the size, the scale running
// backwards from the full drawing width.
class SourisMiroir : public FixtureSouris {
protected:
    // Leaves the document at zoom 2 with a pixel size twice the image size and an x scale that
    // starts at largeur and runs negative. Unit x lands on pixel 2 * (largeur - x) and unit y on
    // pixel 2 * y.
    void miroirHorizontal() {
        const QImage& img = typon().surface().image();
        const float largeur = static_cast<float>(img.width());
        const float hauteur = static_cast<float>(img.height());
        ctx.doc.Zoom = 2;
        typon().setTaillePixels(img.width() * 2, img.height() * 2);
        typon().surface().setScale(largeur, 0, -largeur, hauteur);
        ctx.dessin.MiroirVue = Miroir::Horizontal;
        entree("mnuMiroirH").setChecked(true);
        largeur_ = largeur;
    }
    // Unmirrored width in drawing units, kept so the tests can turn units into mirrored pixels.
    float largeur_ = 0;
};

TEST_F(SourisMiroir, PointerKeepsUnmirroredUnitsAndShowsNoOutline) {
    miroirHorizontal();
    outil(1);
    // Pixel (2 * (largeur - 100), 100) shows the unit (100, 50).
    const QPoint p(2 * (static_cast<int>(largeur_) - 100), 100);
    QMouseEvent deplacement(QEvent::MouseMove, p, typon().mapToGlobal(p), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&typon(), &deplacement);
    EXPECT_EQ(frame->LblCoor()->text(), QStringLiteral("25,4 / 12,7"));
    // A mirrored view shows no outline shape while the pointer moves.
    EXPECT_FALSE(typon().Shape[0].Visible);

    QTest::mouseClick(&typon(), Qt::LeftButton, Qt::NoModifier, p);
    const Magasin& pads = ctx.doc.Pastilles1;
    ASSERT_EQ(pads.Nb(), 1);
    EXPECT_EQ(pads[1].X1, 100);
    EXPECT_EQ(pads[1].Y1, 50);
    EXPECT_EQ(image(100, 50), Blanc);
    // Two units to the right of the pad centre lies the ring in the trace colour, while the centre
    // stays white.
    EXPECT_EQ(image(102, 50), ctx.rendu().tampon.CouleurTrait);
    // Drawn at the mirrored place, near the right edge, not at pixel (200, 100).
    const QImage& img = typon().surface().image();
    const Couleur c = ctx.rendu().tampon.CouleurTrait;
    // Units grow leftward at 2 pixels each, so p.x() - 8 is unit x = 104, inside the ring.
    EXPECT_EQ(img.pixel(p.x() - 8, p.y()), qRgb(c.r, c.g, c.b));
    // Pixel 208 is where unit 104 would sit in an unmirrored view at zoom 2, and it must not carry
    // the trace.
    EXPECT_NE(img.pixel(200 + 8, 100), qRgb(c.r, c.g, c.b));
}

TEST_F(SourisMiroir, CircleInAMirroredViewTakesItsRadiusFromThePoints) {
    miroirHorizontal();
    outilSeri(4);
    // The drag from (100, 100) to (100, 140) gives radius 40, measured in units rather than
    // mirrored pixels.
    glisser(100, 100, 100, 140);
    ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Seri1[1].TailleElem, 40);
    EXPECT_FALSE(typon().Shape[0].Visible);
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

using SourisCommandes = FixtureSouris;

TEST_F(SourisCommandes, ZoomToolBringsTheClickedPointToTheMiddleOfTheView) {
    const int largeur = typon().width();
    ctx.dessin.Outil = 17;
    clic(300, 200);
    EXPECT_EQ(ctx.doc.Zoom, 2);
    EXPECT_EQ(typon().width(), 2 * largeur);
    QScrollArea* zone = frame->zoneTypon();
    const auto [px, py] = typon().surface().VersPixel(300, 200);
    // Expected scroll value: the clicked pixel minus half the viewport, clamped to the bar's
    // range. For example, pixel 600 in an 800-wide viewport gives 200.
    const auto attendu = [](QScrollBar* barre, int centre, int vue) {
        return std::clamp(centre - vue / 2, barre->minimum(), barre->maximum());
    };
    // A positive value shows that the bar really moved and the clamp did not simply give 0.
    EXPECT_GT(zone->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(zone->horizontalScrollBar()->value(),
              attendu(zone->horizontalScrollBar(), px, zone->viewport()->width()));
    EXPECT_EQ(zone->verticalScrollBar()->value(),
              attendu(zone->verticalScrollBar(), py, zone->viewport()->height()));

    // Drawing units stay the same at the new zoom.
    outil(1);
    // After zooming, clic still takes drawing units, so the pad stores 300, 200.
    clic(300, 200);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 300);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Y1, 200);

    ctx.dessin.Outil = 17;
    // Zooming back out restores the original width and returns the horizontal bar to 0.
    clic(300, 200, Qt::RightButton);
    EXPECT_EQ(ctx.doc.Zoom, 1);
    EXPECT_EQ(typon().width(), largeur);
    EXPECT_EQ(zone->horizontalScrollBar()->value(), 0);
}

TEST_F(SourisCommandes, TyponMoveShiftsTheDrawing) {
    // Registers the drawing window commands so that mnuDeplace exists and switches to tool 21.
    InstallerCommandesTypon(typon().services());
    outil(1);
    clic(50, 50);
    entree("mnuDeplace").trigger();
    ASSERT_EQ(ctx.dessin.Outil, 21);
    // Pressing shows the outline. Dragging from (50, 50) to (70, 40) shifts the pad by (20, -10),
    // and its old ring is redrawn away.
    appui(50, 50);
    EXPECT_TRUE(typon().Shape[0].Visible);
    survol(70, 40, Qt::LeftButton);
    relache(70, 40);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 70);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Y1, 40);
    EXPECT_EQ(image(70, 40), Blanc);
    EXPECT_EQ(image(72, 40), ctx.rendu().tampon.CouleurTrait);
    EXPECT_NE(image(52, 50), ctx.rendu().tampon.CouleurTrait);
    EXPECT_FALSE(typon().Shape[0].Visible);
}

} // namespace
} // namespace velorne::test
