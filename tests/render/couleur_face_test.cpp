/*
 * Parametrised tests of AppliquerCouleurFace, which picks the stroke colour in the render buffer
 * for the kind of surface being drawn. Each case builds a document, a drawing state and a colour
 * table, then sets the buffer's face, the document's current face, the fantaisie display value,
 * the tool and the imposed flag. It calls the function once and checks the resulting CouleurTrait.
 * It also checks that the document's face is left as it was.
 */
#include "render/couleur_face.h"
#include "render/support/fixture_rendu.h"

#include <gtest/gtest.h>

namespace velorne {
namespace {

// Stroke colour the caller put in the buffer; cases expecting it back require the function to keep
// it.
constexpr Couleur Appelant{1, 2, 3};

struct CasFace {
    const char* nom;
    GenreSurface surface;
    std::int16_t face;
    // True sets the document's face to 1, false to 2. A buffer face equal to it expects the near
    // colour (face1Proche), the other face expects the far one (face1Loin).
    bool mnuFace1;
    // Only 1 on a drawing window gives the fantaisie colours; 2, or another surface, keeps the
    // table's entry.
    std::int16_t fantaisie;
    std::int16_t outil;
    // With tool 7 and this set, the caller's colour stays even for a printer; without it, tool 7
    // gets the face colour.
    bool imposees;
    Couleur attendu;
};

// Distinct entries, so that each case names the one it expects.
constexpr TableCouleurs Table{{
    {10, 10, 10},
    {20, 20, 20},
    {250, 250, 250},
    {31, 0, 0},
    {0, 42, 0},
    {0, 0, 51},
    {61, 61, 0},
}};

class RegleCouleurFace : public ::testing::TestWithParam<CasFace> {};

TEST_P(RegleCouleurFace, ChoosesTheColourOfTheFace) {
    const CasFace& cas = GetParam();
    Document doc;
    EtatDessin etat;
    ContexteRendu c{doc, etat, Table};
    c.tampon.Face = cas.face;
    doc.Face = cas.mnuFace1 ? 1 : 2;
    c.tampon.CouleurTrait = Appelant;
    c.tampon.CouleursImposees = cas.imposees;
    etat.AffichageFantaisie = cas.fantaisie;
    etat.Outil = cas.outil;
    RasterSurface s(cas.surface, 10, 10);
    AppliquerCouleurFace(c, s);
    EXPECT_EQ(c.tampon.CouleurTrait, cas.attendu);
    // The call may read the document's face but must not change it.
    EXPECT_EQ(doc.Face, cas.mnuFace1 ? 1 : 2);
}

constexpr auto Fenetre = GenreSurface::FenetreDessin;
constexpr auto Vue = GenreSurface::VueAvant;
constexpr auto Apercu = GenreSurface::Apercu;
constexpr auto Imprimante = GenreSurface::Imprimante;

// Each case's nom becomes its test name, so names must stay unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RegleCouleurFace,
    ::testing::Values(CasFace{"face1Proche", Fenetre, 1, true, 0, 20, false, Table[CouleurFace1]},
                      CasFace{"face1Loin", Fenetre, 1, false, 0, 20, false, Table[CouleurFace1Loin]},
                      CasFace{"face2Loin", Fenetre, 2, true, 0, 20, false, Table[CouleurFace2Loin]},
                      CasFace{"face2Proche", Fenetre, 2, false, 0, 20, false, Table[CouleurFace2]},
                      CasFace{"vueAvantFace1", Vue, 1, false, 0, 20, false, Table[CouleurFace1]},
                      CasFace{"vueAvantFace2", Vue, 2, false, 0, 20, false, Table[CouleurFace2Loin]},
                      CasFace{"apercuFace2", Apercu, 2, false, 0, 20, false, Table[CouleurFace2]},
                      CasFace{"imprimante", Imprimante, 1, true, 1, 20, false, Noir},
                      CasFace{"imprimanteFace2", Imprimante, 2, false, 0, 20, false, Noir},
                      CasFace{"autreFace", Fenetre, 3, true, 1, 20, false, Appelant},
                      CasFace{"fantaisie1", Fenetre, 1, false, 1, 20, false, FantaisieFace1},
                      CasFace{"fantaisie2", Fenetre, 2, true, 1, 20, false, FantaisieFace2},
                      CasFace{"fantaisieHorsFenetre", Vue, 2, true, 1, 20, false, Table[CouleurFace2Loin]},
                      CasFace{"fantaisieAutreValeur", Fenetre, 1, true, 2, 20, false, Table[CouleurFace1]},
                      CasFace{"effacementGarde", Fenetre, 1, true, 1, 7, true, Appelant},
                      CasFace{"effacementImprimante", Imprimante, 1, true, 0, 7, true, Appelant},
                      CasFace{"outilSelectionSansImposition", Fenetre, 1, true, 0, 7, false, Table[CouleurFace1]}),
    [](const auto& info) { return std::string(info.param.nom); });

// The selection tools no longer decide colours: only what the caller imposed in the buffer.
TEST(RegleCouleurFace, ASelectionToolAloneKeepsTheFaceColour) {
    test::FixtureRendu f;
    f.ctx.tampon.CouleurTrait = Appelant;
    // Tool 6 with nothing imposed: the caller's colour must still give way to the face-1 entry.
    f.etat.Outil = 6;
    AppliquerCouleurFace(f.ctx, f.surface);
    EXPECT_EQ(f.ctx.tampon.CouleurTrait, f.couleurs[CouleurFace1]);
}

} // namespace
} // namespace velorne
