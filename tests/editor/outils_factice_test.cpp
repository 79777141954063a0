/*
 * Drives the drawing window with simulated mouse events on FixtureOutilsFactice and checks what
 * the tools store and what they report to the recording frame. It covers sizes parsed from
 * TexteTaille, the message for a size that is not a number, component dimensions from LongueurSeri
 * and EpaisseurSeri, the pointer coordinates, zoom factors, the mirror that hides the pad preview,
 * and a cancelled text.
 */
#include "outils_factice_fixture.h"
#include "render/outils.h"

#include <array>

namespace velorne::test {
namespace {

using OutilsFactice = FixtureOutilsFactice;

TEST_F(OutilsFactice, TrackTakesTheSizeOfTheStateAndEnablesUndoOnTheFrame) {
    // The first click fixes the start and the second ends the track, from (20, 20) to (60, 20),
    // with the size 3 taken from the text.
    ctx.dessin.Outil = Outils::Piste;
    ctx.edition.TexteTaille = QStringLiteral("3");
    EXPECT_FALSE(cadre.undoActif);
    clic(20, 20);
    clic(60, 20);
    const Magasin& pistes = ctx.doc.Pistes1;
    ASSERT_EQ(pistes.Nb(), 1);
    EXPECT_EQ(pistes[1].Genre, "Pist");
    EXPECT_EQ(
        (std::array{pistes[1].TailleElem, pistes[1].X1, pistes[1].Y1, pistes[1].X2, pistes[1].Y2}),
        (std::array{3.F, 20.F, 20.F, 60.F, 20.F}));
    EXPECT_TRUE(cadre.undoActif);
    // Undoing the only step must turn undo off on the frame again.
    typon->annulerEtape();
    EXPECT_FALSE(cadre.undoActif);
}

struct CasPastille {
    std::int16_t outil;
    const char* taille;
    const char* genre;
    float stockee;
};

// "2,5" parses as 2.5 because the fixture sets a French locale, which uses a decimal comma.
const CasPastille CasPastilles[] = {
    {Outils::PastRonde, "5", "Cerc", 5},
    {Outils::PastCarree, "4", "Car", 4},
    {Outils::PastCIH, "2,5", "Cih", 2.5F},
    {Outils::PastCIV, "3", "Civ", 3},
};

TEST_F(OutilsFactice, PadsTakeTheSizeTextOfTheState) {
    int n = 0;
    for (const CasPastille& cas : CasPastilles) {
        SCOPED_TRACE(cas.genre);
        ctx.dessin.Outil = cas.outil;
        ctx.edition.TexteTaille = QString::fromUtf8(cas.taille);
        // Pads go at x = 50, 90, 130 and 170, so they stay apart, and each new one is read at
        // index n.
        const float x = 50 + 40 * static_cast<float>(n);
        clic(x, 100);
        ++n;
        const Magasin& pads = ctx.doc.Pastilles1;
        ASSERT_EQ(pads.Nb(), n);
        EXPECT_EQ(pads[n].Genre, cas.genre);
        EXPECT_EQ((std::array{pads[n].TailleElem, pads[n].X1, pads[n].Y1}),
                  (std::array{cas.stockee, x, 100.F}));
    }
}

TEST_F(OutilsFactice, ASizeThatIsNotANumberIsRefusedWithItsMessage) {
    ctx.dessin.Outil = Outils::PastRonde;
    // An empty text and "abc" must each add exactly one message with this text and title, and
    // store nothing.
    for (const char* taille : {"", "abc"}) {
        SCOPED_TRACE(taille);
        ctx.edition.TexteTaille = QString::fromUtf8(taille);
        const std::size_t avant = dialogues.messages().size();
        clic(100, 100);
        ASSERT_EQ(dialogues.messages().size(), avant + 1);
        EXPECT_EQ(dialogues.messages().back().texte, QStringLiteral("Impossible, valeur nulle !"));
        EXPECT_EQ(dialogues.messages().back().titre, QStringLiteral("Choix de dessin"));
    }
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 0);
}

struct CasComposant {
    std::int16_t outil;
    int longueur;
    int epaisseur;
    const char* genre;
    std::array<float, 5> element; // TailleElem, X1, Y1, X2, Y2
};

// Pas254X = 10.
const CasComposant CasComposants[] = {
    {Outils::Resistance, 2, 8, "Res0", {20, 200, 200, 4, 10}},
    {Outils::Resistance, 3, 12, "Res0", {30, 200, 200, 6, 10}},
    {Outils::Condensateur, 4, 8, "Cond0", {40, 200, 200, 0, 0}},
    {Outils::Dil, 6, 8, "Dil0", {60, 200, 200, 5, 0}},
};

TEST_F(OutilsFactice, ComponentsTakeLengthAndThicknessFromTheState) {
    int n = 0;
    for (const CasComposant& cas : CasComposants) {
        SCOPED_TRACE(cas.genre);
        ctx.dessin.Outil = cas.outil;
        // TailleElem is the length times 10 (2 gives 20, 6 gives 60). For resistances, X2 is half
        // the thickness (8 gives 4, 12 gives 6) and Y2 is 10.
        ctx.edition.LongueurSeri = cas.longueur;
        ctx.edition.EpaisseurSeri = cas.epaisseur;
        ctx.edition.OrientationComposant = 0;
        // A hover first must show the preview shape before the click places the component.
        survol(201, 199);
        EXPECT_TRUE(typon->Shape[0].Visible);
        clic(200, 200);
        ++n;
        const Magasin& seri = ctx.doc.Seri1;
        ASSERT_EQ(seri.Nb(), n);
        const ElementTypon& e = seri[n];
        EXPECT_EQ(e.Genre, cas.genre);
        EXPECT_EQ((std::array{e.TailleElem, e.X1, e.Y1, e.X2, e.Y2}), cas.element);
    }
}

TEST_F(OutilsFactice, PointerPositionGoesToTheFrameUnlessHidden) {
    survol(100, 50);
    // 100 units show as 25,4 and 50 as 12,7, that is 0.254 per unit with a decimal comma.
    EXPECT_EQ(cadre.coordonnees, QStringLiteral("25,4 / 12,7"));
    EXPECT_GT(cadre.cadresMasques, 0);
    // Once coordinates are hidden, a move to (200, 50) must leave the last text unchanged.
    ctx.reglages.CoordMasquees = 1;
    survol(200, 50);
    EXPECT_EQ(cadre.coordonnees, QStringLiteral("25,4 / 12,7"));
}

TEST_F(OutilsFactice, ZoomToolShowsTheFactorOnTheFrame) {
    ctx.dessin.Outil = Outils::Zoom;
    // Left clicks raise the zoom from 1 to 2 to 3 and right clicks lower it. At 1, a right click
    // stays at 1 with ZoomActif 0, and every click still reports the factor to the frame.
    const struct {
        Qt::MouseButton bouton;
        float zoom;
        std::int16_t actif;
    } etapes[] = {
        {Qt::LeftButton, 2, 1},  {Qt::LeftButton, 3, 1},  {Qt::RightButton, 2, 1},
        {Qt::RightButton, 1, 0}, {Qt::RightButton, 1, 0},
    };
    for (const auto& e : etapes) {
        clic(100, 100, e.bouton);
        EXPECT_EQ(ctx.doc.Zoom, e.zoom);
        EXPECT_EQ(ctx.edition.ZoomActif, e.actif);
        ASSERT_FALSE(cadre.zooms.empty());
        EXPECT_EQ(cadre.zooms.back(), e.zoom);
    }
}

TEST_F(OutilsFactice, TheMirrorOfTheStateHidesThePadPreview) {
    ctx.dessin.Outil = Outils::PastRonde;
    ctx.edition.TexteTaille = QStringLiteral("5");
    survol(100, 100);
    EXPECT_TRUE(typon->Shape[0].Visible);
    // Previews are hidden first, so the false check proves that the hover under the vertical
    // mirror did not show the preview again.
    typon->masquerElastiques();
    ctx.dessin.MiroirVue = Miroir::Vertical;
    survol(120, 100);
    EXPECT_FALSE(typon->Shape[0].Visible);
}

TEST_F(OutilsFactice, ACancelledTextLeavesTheOtherNoToolValue) {
    ctx.dessin.Outil = Outils::Texte;
    // A cancelled input sets the tool to TexteAnnule, a value distinct from Aucun, and stores
    // nothing.
    dialogues.saisir(std::nullopt);
    clic(100, 100);
    EXPECT_EQ(ctx.dessin.Outil, Outils::TexteAnnule);
    EXPECT_NE(ctx.dessin.Outil, Outils::Aucun);
    EXPECT_EQ(TotalElements(ctx.doc), 0);
}

} // namespace
} // namespace velorne::test
