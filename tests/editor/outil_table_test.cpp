/*
 * Checks the tool table and the dispatch built on it. Each Outil has exactly one row, at the index
 * equal to its value, and converts both ways with its int16 state code. Palette places are unique
 * within fixed ranges. Through the drawing-window fixture, the tests check that tools of one
 * family share one mouse object, that moves set each row's pointer, that a drag belongs to the
 * family that began it, and how Escape ends a continuous track.
 */
#include "editor/outil_familles.h"
#include "editor/outil_table.h"
#include "outils_factice_fixture.h"
#include "render/surface.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

namespace velorne::test {
namespace {

// Every tool with the code the other windows set for it.
constexpr std::pair<Outil, std::int16_t> Codes[] = {
    {Outil::Piste, Outils::Piste},
    {Outil::PastRonde, Outils::PastRonde},
    {Outil::PastCarree, Outils::PastCarree},
    {Outil::PastCIH, Outils::PastCIH},
    {Outil::PastCIV, Outils::PastCIV},
    {Outil::Texte, Outils::Texte},
    {Outil::SelectPistes, Outils::SelectPistes},
    {Outil::SelectPastilles, Outils::SelectPastilles},
    {Outil::SelectTextes, Outils::SelectTextes},
    {Outil::FormePleine, Outils::FormePleine},
    {Outil::Ligne, Outils::Ligne},
    {Outil::Rectangle, Outils::Rectangle},
    {Outil::Rond, Outils::Rond},
    {Outil::Resistance, Outils::Resistance},
    {Outil::Condensateur, Outils::Condensateur},
    {Outil::Dil, Outils::Dil},
    {Outil::Triangle, Outils::Triangle},
    {Outil::Zoom, Outils::Zoom},
    {Outil::PrendreTexte, Outils::PrendreTexte},
    {Outil::GlisserTexte, Outils::GlisserTexte},
    {Outil::Aucun, Outils::Aucun},
    {Outil::DeplacerTypon, Outils::DeplacerTypon},
    {Outil::TexteAnnule, Outils::TexteAnnule},
};
// Ties the list to NombreOutils, so a tool added without a row here fails to compile.
static_assert(std::size(Codes) == NombreOutils);

TEST(TableOutils, EveryToolHasExactlyOneRowInItsOwnPlace) {
    const auto& table = TableOutils();
    std::set<Outil> vus;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Row i holds the tool whose value is i, which lets DescripteurDe index directly; the
        // address check below confirms it.
        EXPECT_EQ(static_cast<std::size_t>(table[i].outil), i);
        // insert returns false for a tool that appears twice.
        EXPECT_TRUE(vus.insert(table[i].outil).second) << i;
        EXPECT_LT(static_cast<std::size_t>(table[i].famille), NombreFamilles) << i;
    }
    for (const auto& [outil, code] : Codes) {
        EXPECT_EQ(vus.count(outil), 1U) << code;
        EXPECT_EQ(&DescripteurDe(outil), &table[static_cast<std::size_t>(outil)]);
    }
}

TEST(TableOutils, CodesConvertBothWaysAndAnUnknownCodeIsNoTool) {
    for (const auto& [outil, code] : Codes) {
        EXPECT_EQ(CodeDeLOutil(outil), code);
        EXPECT_EQ(OutilDuCode(code), outil) << code;
        EXPECT_EQ(OutilDeLEtat(code), outil) << code;
    }
    // OutilDuCode yields no tool for these codes, while OutilDeLEtat falls back to Outil::Aucun.
    for (const std::int16_t inconnu : {-1, 22, 30, 32, 255}) {
        EXPECT_FALSE(OutilDuCode(inconnu).has_value()) << inconnu;
        EXPECT_EQ(OutilDeLEtat(inconnu), Outil::Aucun) << inconnu;
    }
}

TEST(TableOutils, EachPalettePlaceHoldsOneToolAndAButtonIsItsToolsCode) {
    std::map<std::pair<RangPalette, int>, int> places;
    for (const DescripteurOutil& d : TableOutils()) {
        const EntreePalette& p = d.palette;
        if (p.rang == RangPalette::Aucun) {
            // A tool off the palette must have place -1.
            EXPECT_EQ(p.place, -1) << CodeDeLOutil(d.outil);
            continue;
        }
        ++places[{p.rang, p.place}];
        ASSERT_NE(p.infobulle, nullptr) << CodeDeLOutil(d.outil);
        // The palette sets the state to the button's number.
        if (p.rang == RangPalette::Principal) {
            EXPECT_EQ(p.place, CodeDeLOutil(d.outil));
        }
    }
    // Principal places 0 to 8 and Serigraphie places 0 to 7 each hold one tool, and 9 + 8 = 17
    // places in all means that no tool sits outside these ranges.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ((places[{RangPalette::Principal, i}]), 1) << i;
        ASSERT_TRUE(OutilDeLaPalette(RangPalette::Principal, i).has_value());
    }
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ((places[{RangPalette::Serigraphie, j}]), 1) << j;
        ASSERT_TRUE(OutilDeLaPalette(RangPalette::Serigraphie, j).has_value());
    }
    EXPECT_EQ(places.size(), 17U);
    // Lookups just outside each range find nothing.
    EXPECT_FALSE(OutilDeLaPalette(RangPalette::Principal, 9).has_value());
    EXPECT_FALSE(OutilDeLaPalette(RangPalette::Serigraphie, -1).has_value());
}

// The drawing window with its tools, for the dispatch over the table.
class DispatchOutils : public FixtureOutilsFactice {
protected:
    SourisTypon& souris() { return *SourisDe(ctx.typon); }
    void choisir(std::int16_t code) { ctx.dessin.Outil = code; }
    int pointeur() { return typon->surface().MousePointer(); }
};

TEST_F(DispatchOutils, ToolsOfAFamilyShareOneObjectAndFamiliesNever) {
    Dialogues* dialogues = nullptr;
    CadrePrincipal* frame = nullptr;
    const std::function<void(std::int16_t, std::int16_t)> decaler;
    const std::function<void(float, float, float)> zoomerVers;
    // Null dialogues and frame, and empty functions, are enough here, since only the identity of
    // the returned objects is compared.
    ServicesOutils services{ctx.doc, ctx.dessin, ctx.edition, ctx.reglages, dialogues, frame,
                            *typon,  {},         {},          decaler,      zoomerVers};
    JeuOutils jeu(services);
    std::map<FamilleOutil, OutilSouris*> objets;
    std::set<OutilSouris*> distincts;
    for (const DescripteurOutil& d : TableOutils()) {
        OutilSouris* o = &jeu.de(d.outil);
        EXPECT_EQ(o, &jeu.deLaFamille(d.famille));
        // emplace keeps the first object seen for each family, and every later tool of that family
        // must return the same one.
        const auto [place, nouveau] = objets.emplace(d.famille, o);
        EXPECT_EQ(place->second, o) << CodeDeLOutil(d.outil);
        distincts.insert(o);
    }
    EXPECT_EQ(objets.size(), NombreFamilles);
    // As many distinct objects as families means that no two families share an object.
    EXPECT_EQ(distincts.size(), NombreFamilles);
}

TEST_F(DispatchOutils, MovesSetTheRowsPointerAndLeaveTheZoomAndPickTextOnesAlone) {
    for (const DescripteurOutil& d : TableOutils()) {
        SCOPED_TRACE(CodeDeLOutil(d.outil));
        choisir(CodeDeLOutil(d.outil));
        // The hourglass is set before the move, so a row with no pointer must leave it unchanged,
        // hence value_or.
        typon->surface().setMousePointer(PointeurSablier);
        survol(40, 40);
        EXPECT_EQ(pointeur(), d.pointeur.value_or(PointeurSablier));
    }
    EXPECT_FALSE(DescripteurDe(Outil::Zoom).pointeur.has_value());
    EXPECT_FALSE(DescripteurDe(Outil::PrendreTexte).pointeur.has_value());
}

TEST_F(DispatchOutils, ADragIsFinishedOnlyByTheFamilyThatBeganIt) {
    std::vector<std::pair<int, int>> decalages;
    // Records each typon shift instead of moving the view.
    souris().decalerTypon = [&](std::int16_t dx, std::int16_t dy) {
        decalages.emplace_back(dx, dy);
    };
    // Another shape of the same family takes the drag over, as with one shared press point.
    choisir(Outils::Rectangle);
    appui(100, 100);
    choisir(Outils::Rond);
    relache(120, 110);
    // One shape is stored in whichever silkscreen store the current face uses.
    ASSERT_EQ(ctx.doc.Seri1.Nb() + ctx.doc.Seri2.Nb(), 1);

    // A typon move never finishes a shape's drag, nor a shape the typon's.
    choisir(Outils::Rectangle);
    // A press by the shape family followed by a release with DeplacerTypon must not shift the
    // typon.
    appui(200, 200);
    choisir(Outils::DeplacerTypon);
    relache(260, 240);
    EXPECT_TRUE(decalages.empty());
    // Pressed with DeplacerTypon. The rectangle release records no shape, and the later typon
    // release still shifts nothing.
    appui(300, 300);
    choisir(Outils::Rectangle);
    relache(340, 320);
    choisir(Outils::DeplacerTypon);
    relache(360, 330);
    EXPECT_TRUE(decalages.empty());
    EXPECT_EQ(ctx.doc.Seri1.Nb() + ctx.doc.Seri2.Nb(), 1);

    // Its own press and release still move the typon.
    appui(300, 300);
    relache(340, 320);
    // The shift is the release minus the press: (340 - 300, 320 - 300) = (40, 20).
    EXPECT_EQ(decalages, (std::vector<std::pair<int, int>>{{40, 20}}));
}

TEST_F(DispatchOutils, EscapeEndsAContinuousRunFirstThenDropsTheTool) {
    // Continuous tracks keep the end of each track as the next start, so after two clicks one
    // track is stored and one point is pending.
    ctx.reglages.PistesContinues = true;
    ctx.edition.TexteTaille = QStringLiteral("3");
    choisir(Outils::Piste);
    clic(20, 20);
    clic(60, 20);
    ASSERT_EQ(ctx.doc.Pistes1.Nb() + ctx.doc.Pistes2.Nb(), 1);
    ASSERT_EQ(ctx.edition.PointEnAttente, 1);
    // The first Escape (27) only drops the pending point and keeps the track tool; the second sets
    // TexteAnnule.
    souris().Form_KeyPress(27);
    EXPECT_EQ(ctx.edition.PointEnAttente, 0);
    EXPECT_EQ(ctx.dessin.Outil, Outils::Piste);
    souris().Form_KeyPress(27);
    EXPECT_EQ(ctx.dessin.Outil, Outils::TexteAnnule);
    // Another character leaves a tool that does not take it as it is.
    choisir(Outils::Rectangle);
    souris().Form_KeyPress(' ');
    EXPECT_EQ(ctx.dessin.Outil, Outils::Rectangle);
}

} // namespace
} // namespace velorne::test
