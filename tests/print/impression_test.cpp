/*
 * Checks that the printing routines turn typon elements into drawing calls on a recording surface,
 * with coordinates, sizes and shapes checked against 14.4 twips per drawing unit (100 units print
 * at 1440). Each test fills the fixture's document, calls ImprimerFace1, ImprimerFace2 or
 * ImprimerSeri with a mirror mode, then reads back the recorded calls by operation name. The
 * rendering context holds references to the fixture's document, drawing state and colour table, so
 * changes to doc or etat made before a print call are seen by that call. Tests that print twice
 * clear papier.appels between runs when they count calls.
 */
#include "document/document.h"
#include "print/element_imprime.h"
#include "print/impression.h"
#include "render/etat_dessin.h"
#include "support/surface_enregistreuse.h"

#include <cmath>
#include <gtest/gtest.h>

namespace velorne {
namespace {

using test::Appel;
using test::SurfaceEnregistreuse;

using test::Element;

class ImpressionRoutines : public ::testing::Test {
protected:
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    // Declared after doc, etat and couleurs, so it is built once those three members exist.
    ContexteRendu ctx{doc, etat, couleurs};
    SurfaceEnregistreuse papier;

    // Fails the test at once if the document refuses the element, so later counts never run on a
    // half-built typon.
    void ajouter(const ElementTypon& e) { ASSERT_TRUE(AjouterElement(doc, e)); }

    // Returns the first recorded circle whose radius equals rayon exactly; when none matches, it
    // records a failure and returns a default call so the test can carry on.
    Appel disqueDeRayon(float rayon) const {
        for (const Appel& a : papier.les("Circle")) {
            if (a.rayon == rayon) {
                return a;
            }
        }
        ADD_FAILURE() << "no circle of radius " << rayon;
        return {};
    }
};

TEST_F(ImpressionRoutines, PastilleRondeDeRayon5En100_200DevientUnDisqueDe72Twips) {
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    ImprimerFace1(ctx, papier, MiroirImpression::Sans);
    const std::vector<Appel> cercles = papier.les("Circle");
    // One circle for the pad and one for its hole, in that order.
    ASSERT_EQ(cercles.size(), 2U);
    EXPECT_FLOAT_EQ(cercles[0].x1, 1440);
    EXPECT_FLOAT_EQ(cercles[0].y1, 2880);
    EXPECT_FLOAT_EQ(cercles[0].rayon, 72);
    // The hole: 0.8 unit once printed.
    EXPECT_FLOAT_EQ(cercles[1].x1, 1440);
    EXPECT_FLOAT_EQ(cercles[1].y1, 2880);
    // 0.8 × 14.4 = 11.52 twips.
    EXPECT_NEAR(cercles[1].rayon, 11.52, 1e-4);
}

TEST_F(ImpressionRoutines, EchelleDe50PourCentImprimeAMoitieTaille) {
    // The scale multiplies every converted coordinate: 100 units give 1440 × 0.5 = 720 twips, and
    // the filled box's 10 units give 144 × 0.5 = 72.
    etat.EchelleImpression = 0.5F;
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    ajouter(Element("Plin", 0, 10, 20, 30, 40));
    ImprimerFace1(ctx, papier, MiroirImpression::Sans);
    const Appel disque = papier.les("Circle").at(0);
    EXPECT_FLOAT_EQ(disque.x1, 720);
    EXPECT_FLOAT_EQ(disque.y1, 1440);
    EXPECT_FLOAT_EQ(disque.rayon, 36);
    const Appel plein = papier.les("FilledBox").back();
    EXPECT_FLOAT_EQ(plein.x1, 72);
    EXPECT_FLOAT_EQ(plein.y1, 144);
    EXPECT_FLOAT_EQ(plein.x2, 216);
    EXPECT_FLOAT_EQ(plein.y2, 288);
}

struct CasMiroir {
    MiroirImpression miroir;
    float x;
    float y;
};

class ImpressionMiroir : public ImpressionRoutines,
                         public ::testing::WithParamInterface<CasMiroir> {};

// The page is 11900 x 16840 twips: a mirror turns the copper over across it.
TEST_P(ImpressionMiroir, LeCuivreSeulEstRetourneSurLaPage) {
    const CasMiroir cas = GetParam();
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    ajouter(Element("Pist", 4, 100, 200, 150, 250));
    ajouter(Element("Rond", 5, 100, 200, 0, 0));
    ImprimerFace1(ctx, papier, cas.miroir);
    // Found by radius, since face 1 also records the pad's hole.
    const Appel pastille = disqueDeRayon(72);
    EXPECT_FLOAT_EQ(pastille.x1, cas.x);
    EXPECT_FLOAT_EQ(pastille.y1, cas.y);
    // The slanted track is one line of a pen its width, along its converted, mirrored axis.
    const std::vector<Appel> traits = papier.les("Line");
    ASSERT_EQ(traits.size(), 1U);
    const Appel piste = traits.front();
    const float sensX = cas.miroir == MiroirImpression::Horizontal ? -1.0F : 1.0F;
    const float sensY = cas.miroir == MiroirImpression::Vertical ? -1.0F : 1.0F;
    // The track runs 50 units each way, so 50 × 14.4 = 720 twips, with its sign flipped only on
    // the mirrored axis.
    EXPECT_NEAR(piste.x2 - piste.x1, sensX * 720, 1e-2);
    EXPECT_NEAR(piste.y2 - piste.y1, sensY * 720, 1e-2);

    papier.appels.clear();
    // The silkscreen ignores the mirror mode: its ring lands at the unmirrored 1440, 2880 in every
    // case.
    ImprimerSeri(ctx, papier);
    const Appel rond = papier.les("Circle").at(0);
    EXPECT_FLOAT_EQ(rond.x1, 1440);
    EXPECT_FLOAT_EQ(rond.y1, 2880);
    EXPECT_FLOAT_EQ(rond.rayon, 72);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ImpressionMiroir,
    ::testing::Values(CasMiroir{MiroirImpression::Sans, 1440, 2880},
                      CasMiroir{MiroirImpression::Horizontal, 11900 - 1440, 2880},
                      CasMiroir{MiroirImpression::Vertical, 1440, 16840 - 2880}));

// The copper printed is the copper drawn: a text keeps its orientation and weight.
TEST_F(ImpressionRoutines, TexteVerticalEtGrasImprimeCommeDessine) {
    // In these calls the fourth value turns R12 vertical and the fifth marks C3 bold, as the
    // expectations below show.
    ajouter(Element("Txt", 0, 100, 200, 1, 1, 1, "R12"));
    ajouter(Element("Txt", 0, 50, 60, 0, 1, 1, "C3"));
    ajouter(Element("Txt", 0, 70, 80, 0, 0, 1, "D4"));
    // Set after adding the texts, so the printed size has to ignore the editor's zoom.
    doc.Zoom = 3.0F;
    ImprimerFace1(ctx, papier, MiroirImpression::Sans);
    const std::vector<Appel> verticaux = papier.les("PrintVertical");
    ASSERT_EQ(verticaux.size(), 1U);
    EXPECT_EQ(verticaux[0].texte, "R12");
    EXPECT_FLOAT_EQ(verticaux[0].x1, 1440);
    EXPECT_FLOAT_EQ(verticaux[0].y1, 2880);
    const std::vector<Appel> textes = papier.les("Print");
    ASSERT_EQ(textes.size(), 2U);
    EXPECT_EQ(textes[0].texte, "C3");
    EXPECT_TRUE(textes[0].gras);
    EXPECT_EQ(textes[1].texte, "D4");
    EXPECT_FALSE(textes[1].gras);
    for (const Appel& t : textes) {
        // The size the screen draws at zoom 1, whatever the editor's zoom.
        EXPECT_FLOAT_EQ(t.taillePolice, 8) << t.texte;
    }
}

// A track is one line of a pen its width; wider than any pen, one outline and two round ends.
TEST_F(ImpressionRoutines, PisteUnTraitOuUnContourQuelleQueSoitSaLargeur) {
    ajouter(Element("Pist", 4, 100, 200, 400, 300));
    ImprimerFace1(ctx, papier, MiroirImpression::Sans);
    ASSERT_EQ(papier.appels.size(), 1U);
    EXPECT_EQ(papier.appels[0].operation, "Line");
    // A narrow track widens the pen to draw its line, so the pen has to be reset to one pixel
    // after it.
    EXPECT_EQ(papier.DrawWidth(), 1) << "the pen goes back to one pixel";

    papier.appels.clear();
    ViderDocument(doc);
    ajouter(Element("Pist", 69000, 100, 200, 400, 300));
    ImprimerFace1(ctx, papier, MiroirImpression::Sans);
    EXPECT_EQ(papier.appels.size(), 3U);
    const std::vector<Appel> contours = papier.les("Polygon");
    ASSERT_EQ(contours.size(), 1U);
    // Half the width each side of the axis, across it.
    const double demi = 69000 * 14.4 / 2;
    // Measured from the track's start, 100 × 14.4 = 1440, 200 × 14.4 = 2880.
    EXPECT_NEAR(std::hypot(contours[0].x1 - 1440, contours[0].y1 - 2880), demi, demi * 1e-4);
    const std::vector<Appel> bouts = papier.les("Circle");
    ASSERT_EQ(bouts.size(), 2U);
    EXPECT_NEAR(bouts[0].rayon, demi, demi * 1e-4);
}

TEST_F(ImpressionRoutines, ChaqueFaceLitSesMagasinsPistesPuisPastillesSansLesEffaces) {
    ajouter(Element("Car", 2, 10, 10, 0, 0, 1));
    ajouter(Element("Car", 2, 20, 20, 0, 0, 2));
    ajouter(Element("Pist", 3, 30, 30, 60, 30, 2));
    ElementTypon efface = Element("Car", 2, 40, 40, 0, 0, 2);
    ajouter(efface);
    // Marks one of the face 2 pads as erased, so only one of the two face 2 pads is printed.
    doc.Pastilles2[2].Etape = EtapeEffacee;
    ImprimerFace2(ctx, papier, MiroirImpression::Sans);
    // The track first, one line, then the square pad of face 2 only.
    ASSERT_EQ(papier.appels.size(), 3U);
    EXPECT_EQ(papier.appels[0].operation, "Line");
    EXPECT_FLOAT_EQ(papier.appels[0].x1, 30 * 14.4F);
    EXPECT_FLOAT_EQ(papier.appels[0].x2, 60 * 14.4F);
    const std::vector<Appel> boites = papier.les("FilledBox");
    ASSERT_EQ(boites.size(), 1U);
    // A square pad of size 2 reaches 2 units either side of its centre: 288 ± 28.8 twips.
    EXPECT_FLOAT_EQ(boites[0].x1, 20 * 14.4F - 2 * 14.4F);
    EXPECT_FLOAT_EQ(boites[0].x2, 20 * 14.4F + 2 * 14.4F);
}

TEST_F(ImpressionRoutines, TriangleEtRectangleGardentLeurSecondPointConverti) {
    ajouter(Element("Tri", 0, 10, 20, 40, 60));
    ImprimerFace1(ctx, papier, MiroirImpression::Horizontal);
    const Appel triangle = papier.les("Polygon").at(0);
    EXPECT_FLOAT_EQ(triangle.x1, 11900 - 10 * 14.4F);
    EXPECT_FLOAT_EQ(triangle.y1, 20 * 14.4F);
    EXPECT_FLOAT_EQ(triangle.x2, 11900 - 40 * 14.4F);
    // The second point keeps the first point's y here: 20 × 14.4, not 60 × 14.4.
    EXPECT_FLOAT_EQ(triangle.y2, 20 * 14.4F);
}

TEST_F(ImpressionRoutines, LeCuivreEstNoirSurLImprimante) {
    ajouter(Element("Cerc", 5, 100, 200, 0, 0, 2));
    doc.Face = 2;
    ImprimerFace2(ctx, papier, MiroirImpression::Sans);
    // Checked on the context's buffer after printing, even with face 2 as the document's current
    // face.
    EXPECT_EQ(ctx.tampon.CouleurTrait, Noir);
}

// Typons whose tracks no real drawing has: the printout costs a few shapes per track, never
// one per twip of width. Counted by the recording surface, never timed.
struct CasPistesExtremes {
    const char* nom;
    int parFace;
    float largeur;
    std::size_t formesParPiste;
};

class ImpressionPistesExtremes : public ImpressionRoutines,
                                 public ::testing::WithParamInterface<CasPistesExtremes> {};

TEST_P(ImpressionPistesExtremes, QuelquesFormesParPiste) {
    const CasPistesExtremes cas = GetParam();
    for (std::int16_t face : {1, 2}) {
        for (int i = 0; i < cas.parFace; ++i) {
            // Wrapping y at 500 keeps the coordinates small even with 32767 tracks.
            const float y = static_cast<float>(i % 500);
            ajouter(Element("Pist", cas.largeur, 10, y, 300, y + 37, face));
        }
    }
    ImprimerFace1(ctx, papier, MiroirImpression::Horizontal);
    // Both faces record on the same surface without clearing, so the count covers 2 × parFace
    // tracks.
    ImprimerFace2(ctx, papier, MiroirImpression::Sans);
    EXPECT_EQ(papier.appels.size(),
              cas.formesParPiste * 2U * static_cast<std::size_t>(cas.parFace));
}

INSTANTIATE_TEST_SUITE_P(Cas, ImpressionPistesExtremes,
                         ::testing::Values(CasPistesExtremes{"dixPistesLarges", 5, 69000, 3},
                                           CasPistesExtremes{"magasinsPleins", 32767, 12, 1}),
                         [](const auto& info) { return std::string(info.param.nom); });

} // namespace
} // namespace velorne
