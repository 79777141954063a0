/*
 * Tests the print preview. VueImpression draws the document's elements at preview scale, and
 * TitreApercu adds the document name under the drawing. Drawing goes onto a SurfaceEnregistreuse,
 * whose recorded calls are queried by kind with les("Circle"), les("FilledBox"), les("Box") and
 * les("Print"), or onto a RasterSurface whose pixels are read back. The checks cover scale,
 * landscape, the choice of faces and silkscreen, face colours, paper offset and the title. On the
 * recorded coordinates, a document position is divided by 5 at scale 1: 100, 200 becomes 20, 40.
 */
#include "document/document.h"
#include "print/apercu_impression.h"
#include "print/element_imprime.h"
#include "render/raster_surface.h"
#include "render/support/fixture_rendu.h"
#include "support/surface_enregistreuse.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace velorne {
namespace {

using test::Appel;
using test::SurfaceEnregistreuse;

using test::Element;

// One document with its drawing state and default colours is shared by each test. The preview is
// 160 x 193, and a 768 x 576 raster stands for the drawing window that TitreApercu is given.
class Apercu : public ::testing::Test {
protected:
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    ContexteRendu ctx{doc, etat, couleurs};
    SurfaceEnregistreuse apercu{GenreSurface::Apercu, 160, 193};
    RasterSurface fenetre{GenreSurface::FenetreDessin, 768, 576};

    void ajouter(const ElementTypon& e) { ASSERT_TRUE(AjouterElement(doc, e)); }

    // Keeps the recorded circles of exactly this radius; the exact float comparison works because
    // callers pass the same literals as the expected values.
    std::vector<Appel> disques(float rayon) const {
        std::vector<Appel> r;
        for (const Appel& a : apercu.les("Circle")) {
            if (a.rayon == rayon) {
                r.push_back(a);
            }
        }
        return r;
    }
};

// A pad of size 3 at 100, 200 gives one disc of radius 1.6 centred on 20, 40.
TEST_F(Apercu, PastilleDeTaille3MontreeEnTaille16) {
    ajouter(Element("Cerc", 3, 100, 200, 0, 0));
    VueImpression(ctx, apercu, OptionsImpression{});
    const std::vector<Appel> d = disques(1.6F);
    ASSERT_EQ(d.size(), 1U);
    EXPECT_FLOAT_EQ(d[0].x1, 20);
    EXPECT_FLOAT_EQ(d[0].y1, 40);
}

// The cases trace position and radius: size 20 at scale 1 gives radius 4, landscape halves
// everything (10, 20, radius 2), and scale 2 doubles it (40, 80, radius 8).
TEST_F(Apercu, PaysageDivisePar2EtEchelleMultiplie) {
    ajouter(Element("Cerc", 20, 100, 200, 0, 0));
    struct Cas {
        bool paysage;
        float echelle;
        float x, y, rayon;
    };
    // In the last case, 4 halved for landscape and then multiplied by 0.5 gives 1, yet the
    // expected radius is 1.6, the same as the size-3 pad above.
    for (const Cas cas : {Cas{false, 1.0F, 20, 40, 4}, Cas{true, 1.0F, 10, 20, 2},
                          Cas{false, 2.0F, 40, 80, 8}, Cas{true, 0.5F, 5, 10, 1.6F}}) {
        apercu.appels.clear();
        OptionsImpression o;
        o.paysage = cas.paysage;
        o.echelle = cas.echelle;
        VueImpression(ctx, apercu, o);
        const std::vector<Appel> d = disques(cas.rayon);
        ASSERT_EQ(d.size(), 1U) << cas.paysage << " " << cas.echelle;
        EXPECT_FLOAT_EQ(d[0].x1, cas.x);
        EXPECT_FLOAT_EQ(d[0].y1, cas.y);
    }
}

// The copper box shows the face 1 pad and the face 1 text, the component box shows the face 2 pad,
// and silkscreen shows the rectangle as an outline. With all three boxes ticked there are two
// pads, one outline and the text bar.
TEST_F(Apercu, LesCasesChoisissentLesCouchesEtLesTextesDeLeurFace) {
    ajouter(Element("Car", 10, 100, 100, 0, 0, 1));
    ajouter(Element("Car", 10, 200, 100, 0, 0, 2));
    ajouter(Element("Rect", 0, 300, 100, 350, 150, 1));
    ajouter(Element("Txt", 0, 100, 300, 0, 0, 1, "R1"));
    struct Cas {
        bool cuivre, composants, seri;
        std::size_t pleins, contours;
    };
    for (const Cas cas : {Cas{true, false, false, 1, 0}, Cas{false, true, false, 1, 0},
                          Cas{true, true, true, 2, 1}, Cas{false, false, true, 0, 1}}) {
        apercu.appels.clear();
        OptionsImpression o;
        o.faceCuivre = cas.cuivre;
        o.faceComposants = cas.composants;
        o.serigraphie = cas.seri;
        VueImpression(ctx, apercu, o);
        // The text of face 1 is the bar its letters cover.
        EXPECT_EQ(apercu.les("FilledBox").size(), cas.pleins + (cas.cuivre ? 1U : 0U));
        EXPECT_EQ(apercu.les("Box").size(), cas.contours);
        if (cas.cuivre) {
            const std::vector<Appel> pleins = apercu.les("FilledBox");
            // The text at 100, 300 lands at 20, 60, so the bar is the filled box whose top is at y
            // 60.
            const auto barre = std::find_if(pleins.begin(), pleins.end(),
                                            [](const Appel& a) { return a.y1 == 60; });
            ASSERT_NE(barre, pleins.end());
            EXPECT_FLOAT_EQ(barre->x1, 20);
            // "R1" at 8 points on the screen, a fifth of its size.
            EXPECT_NEAR(barre->x2 - barre->x1, apercu.TextWidth("R1") / 5, 1e-3);
        }
    }
}

// Drawn on a real raster so the colours can be read: the face 1 pad at 20, 20 and the face 2 pad
// at 40, 20 each colour a pixel just off their centre.
TEST_F(Apercu, CouleursDesFacesEtDecalageCommeSurLePapier) {
    RasterSurface image(GenreSurface::Apercu, 160, 193);
    ajouter(Element("Car", 10, 100, 100, 0, 0, 1));
    ajouter(Element("Car", 10, 200, 100, 0, 0, 2));
    OptionsImpression o;
    o.faceComposants = true;
    VueImpression(ctx, image, o);
    // Beside the white holes.
    EXPECT_EQ(test::Pixel(image.image(), 18, 18), couleurs[CouleurFace1]);
    EXPECT_EQ(test::Pixel(image.image(), 38, 18), couleurs[CouleurFace2Loin]);
    // 72 steps of ten twips are 720 twips, ten pixels of the preview.
    o.decalageX = 72;
    VueImpression(ctx, image, o);
    EXPECT_EQ(test::Pixel(image.image(), 28, 18), couleurs[CouleurFace1]);
    EXPECT_EQ(test::Pixel(image.image(), 18, 18), Blanc);
    // After drawing, the pen colour and the document's current face are back to face 1.
    EXPECT_EQ(ctx.tampon.CouleurTrait, couleurs[CouleurFace1]) << "the drawing colour is restored";
    EXPECT_EQ(doc.Face, 1);
}

// "Carte.tpn" is printed as "Carte" at x 20 and y 200 / 4 * 0.5 = 25.
TEST_F(Apercu, TitreSousLeDessinOuApercuSansTitre) {
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    doc.NomTypon = "Carte.tpn";
    OptionsImpression o;
    o.titre = true;
    o.echelle = 0.5F;
    TitreApercu(ctx, apercu, o, fenetre);
    const std::vector<Appel> textes = apercu.les("Print");
    ASSERT_EQ(textes.size(), 1U);
    EXPECT_EQ(textes[0].texte, "Carte");
    EXPECT_FLOAT_EQ(textes[0].x1, 20);
    EXPECT_FLOAT_EQ(textes[0].y1, 200 / 4.0F * 0.5F);
    apercu.appels.clear();
    o.titre = false;
    // Without a title no text is printed, but the preview is still drawn: a size-5 pad at scale
    // 0.5 shows as the 1.6 disc.
    TitreApercu(ctx, apercu, o, fenetre);
    EXPECT_TRUE(apercu.les("Print").empty());
    EXPECT_EQ(disques(1.6F).size(), 1U) << "the preview is drawn again";
}

} // namespace
} // namespace velorne
