/*
 * Tests for RedessinerTypon, which paints a document's stores onto a raster surface, together with
 * BalayerEtapeAnnulee, which removes undone elements, and CalculerCadre, which computes the
 * bounding values. Each test fills a FixtureRendu document, redraws, then checks the colour at
 * chosen pixels and the state left in the document, the etat and the context. The cases cover
 * layer order for each kind of surface, skipping the undone step, the framed fancy display,
 * clamping of the bounds, the notice callback, the cursor and the face restored after drawing.
 */
#include "render/redessiner_typon.h"
#include "support/fixture_rendu.h"

#include <gtest/gtest.h>
#include <string>

namespace velorne {
namespace {

// Distinct colours for every role, none of them a marker colour.
const TableCouleurs Couleurs{{
    {180, 180, 180}, // grid
    {100, 100, 100}, // separator
    {250, 250, 240}, // background
    {200, 0, 0},     // face 1, near
    {0, 0, 200},     // face 2, near
    {0, 150, 0},     // face 1, far
    {150, 100, 0},   // face 2, far
}};
// On drawing-window surfaces this colour is expected at every empty point, because the redraw
// clears the window to it.
const Couleur Fond = Couleurs[CouleurFond];
// The front-view and printer cases expect this colour at empty points, so the redraw does not
// clear those surfaces to Fond.
const Couleur Initial = Blanc; // a new surface before any Cls

// Every element gets the name "N"; face and step come last, and the step defaults to 0, which is
// never the undone step in these tests.
ElementTypon Element(const std::string& genre, float t, float x1, float y1, float x2, float y2,
                     std::int16_t face, std::int16_t etape = 0) {
    return ElementTypon{genre, "N", t, x1, y1, x2, y2, face, etape};
}

// Because the fixture is a base class, doc, etat, ctx, surface and pixel() are used directly, and
// the constructor installs the palette before any test body runs.
class Redessin : public test::FixtureRendu, public ::testing::Test {
protected:
    Redessin() { couleurs = Couleurs; }
    void redessiner() { RedessinerTypon(ctx, surface); }
};

// --- layer order and colours -------------------------------------------------------------

struct CasOrdre {
    const char* nom;
    GenreSurface genre;
    // face1 and face2 map to doc.Face as 1, 2, or 0 when neither is set.
    bool face1;
    bool face2;
    Couleur cuivre;   // where the two copper squares overlap
    Couleur seri1;    // on the face-1 silkscreen line, over the copper
    Couleur seri2;    // on the face-2 silkscreen line, over the copper
    Couleur ailleurs; // a point no element or grid line touches
};

// With face 1 edited on the window, face-1 copper lies on top, its own silkscreen is drawn black
// over it, and face-2 silkscreen is hidden under it; face 2 mirrors this. The front view shows
// this same face-1 arrangement whatever doc.Face is. The printer draws everything black.
const CasOrdre CasOrdres[] = {
    {"face1", GenreSurface::FenetreDessin, true, false, Couleurs[CouleurFace1], Noir,
     Couleurs[CouleurFace1], Fond},
    {"face2", GenreSurface::FenetreDessin, false, true, Couleurs[CouleurFace2],
     Couleurs[CouleurFace2], Noir, Fond},
    {"aucune", GenreSurface::FenetreDessin, false, false, Fond, Fond, Fond, Fond},
    {"vueAvantFace1", GenreSurface::VueAvant, true, false, Couleurs[CouleurFace1], Noir,
     Couleurs[CouleurFace1], Initial},
    {"vueAvantFace2", GenreSurface::VueAvant, false, true, Couleurs[CouleurFace1], Noir,
     Couleurs[CouleurFace1], Initial},
    {"vueAvantAucune", GenreSurface::VueAvant, false, false, Couleurs[CouleurFace1], Noir,
     Couleurs[CouleurFace1], Initial},
    {"imprimante", GenreSurface::Imprimante, true, false, Noir, Noir, Noir, Initial},
};

class OrdreDesCouches : public ::testing::TestWithParam<CasOrdre> {};

TEST_P(OrdreDesCouches, LaFaceEditeeEstDessusAvecSaSerigraphie) {
    const CasOrdre& cas = GetParam();
    test::FixtureRendu f;
    f.couleurs = Couleurs;
    RasterSurface surface(cas.genre, 400, 300);
    f.doc.Face = cas.face1 ? 1 : cas.face2 ? 2 : 0;
    // Two filled squares on top of each other, a silkscreen line of each face across them.
    f.doc.Pastilles1.ajouter(Element("Plin", 0, 94, 94, 106, 106, 1));
    // Both squares cover 94..106 on each axis, so the sample points at x 98 and 103 fall inside
    // both.
    f.doc.Pastilles2.ajouter(Element("Plin", 0, 94, 94, 106, 106, 2));
    // The two silkscreen lines cross the squares at y 104 and y 97, one unit from or well clear of
    // the copper sample at y 103.
    f.doc.Seri1.ajouter(Element("Lig", 0, 80, 104, 120, 104, 1));
    f.doc.Seri2.ajouter(Element("Lig", 0, 80, 97, 120, 97, 2));

    RedessinerTypon(f.ctx, surface);

    const QImage& image = surface.image();
    EXPECT_EQ(test::Pixel(image, 103, 103), cas.cuivre);
    EXPECT_EQ(test::Pixel(image, 98, 104), cas.seri1);
    EXPECT_EQ(test::Pixel(image, 98, 97), cas.seri2);
    EXPECT_EQ(test::Pixel(image, 153, 153), cas.ailleurs);
}

// The name generator uses nom, so each instance is reported by its case name.
INSTANTIATE_TEST_SUITE_P(Surfaces, OrdreDesCouches, ::testing::ValuesIn(CasOrdres),
                         [](const auto& info) { return std::string(info.param.nom); });

// With no face selected, elements are skipped but the grid is still drawn, and the redraw leaves
// the store, the element's step and doc.Face untouched even though that step is the undone one.
TEST_F(Redessin, SansFaceCocheeRienNEstTrace) {
    doc.Face = 0;
    doc.Pistes1.ajouter(Element("Pist", 4, 10, 23, 50, 23, 1, 1));
    doc.EtapeAnnulee = 1;
    redessiner();
    EXPECT_EQ(pixel(33, 23), Fond);
    EXPECT_EQ(pixel(40, 23), Couleurs[CouleurSeparateur]); // the grid is there
    EXPECT_EQ(doc.Pistes1.Nb(), 1);
    EXPECT_EQ(doc.Pistes1[1].Etape, 1);
    EXPECT_EQ(doc.Face, 0);
}

// --- undo sweep ----------------------------------------------------------------------------

// The redraw only reads: the step being undone is not drawn, and leaves the stores through the
// document's own sweep.
TEST_F(Redessin, LEtapeAnnuleeNEstPasDessineeEtLeBalayageLaRetire) {
    // Steps 0 and 2 stay visible; every step-3 element, in three different stores, must disappear
    // from the picture.
    doc.Pistes1.ajouter(Element("Pist", 4, 10, 23, 50, 23, 1, 0));
    doc.Pistes1.ajouter(Element("Pist", 4, 10, 63, 50, 63, 1, 3));
    doc.Pastilles1.ajouter(Element("Plin", 0, 200, 151, 210, 159, 1, 2));
    doc.Pastilles1.ajouter(Element("Plin", 0, 150, 151, 160, 159, 1, 3));
    doc.Seri2.ajouter(Element("Lig", 0, 300, 53, 350, 53, 2, 3));
    doc.EtapeAnnulee = 3;

    redessiner();
    // After the redraw the step-3 elements are still counted, with their step unchanged; only
    // BalayerEtapeAnnulee below takes them out.
    EXPECT_EQ(doc.Pistes1.Nb(), 2);
    EXPECT_EQ(doc.Pistes1[2].Etape, 3);
    EXPECT_EQ(pixel(33, 23), Couleurs[CouleurFace1]);
    EXPECT_EQ(pixel(205, 155), Couleurs[CouleurFace1]);
    EXPECT_EQ(pixel(33, 63), Fond);
    EXPECT_EQ(pixel(155, 155), Fond);
    EXPECT_EQ(pixel(333, 53), Fond);

    BalayerEtapeAnnulee(doc);
    EXPECT_EQ(doc.Pistes1.Nb(), 1);
    EXPECT_EQ(doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(doc.Seri2.Nb(), 0);
    // The sweep keeps the store in order, so the remaining step-2 pad becomes index 1.
    EXPECT_EQ(doc.Pastilles1[1].Etape, 2);
}

// In Pistes1 the marked track sits before a live one, and the count stays 3 while the marked track
// is still not drawn. In Pastilles1 the marked pad is last, so the sweep drops it and the count
// falls to 1.
TEST_F(Redessin, ElementMarqueAvantDesVivantsNeLesFaitPasSortirDuCompte) {
    doc.Pistes1.ajouter(Element("Pist", 4, 10, 23, 50, 23, 1));
    doc.Pistes1.ajouter(Element("Pist", 4, 10, 63, 50, 63, 1, EtapeEffacee));
    doc.Pistes1.ajouter(Element("Pist", 4, 10, 103, 50, 103, 1));
    doc.Pastilles1.ajouter(Element("Plin", 0, 150, 151, 160, 159, 1));
    doc.Pastilles1.ajouter(Element("Plin", 0, 200, 151, 210, 159, 1, EtapeEffacee));
    BalayerEtapeAnnulee(doc);
    redessiner();
    EXPECT_EQ(doc.Pistes1.Nb(), 3);
    EXPECT_EQ(pixel(33, 63), Fond);
    EXPECT_EQ(pixel(33, 103), Couleurs[CouleurFace1]);
    EXPECT_EQ(doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(pixel(205, 155), Fond);
}

// --- fancy display -------------------------------------------------------------------------

TEST_F(Redessin, FantaisieSurTyponVideCarreDe40CentreSansGrille) {
    // An empty document collapses the bounds to the surface centre (200, 150). The frame reaches
    // at least 20 but less than 25 units around it, so points at ±20 are inside and points at ±25
    // are outside. The grid is not drawn in this mode.
    etat.mnuEncadre = true;
    redessiner();
    EXPECT_EQ(etat.AffichageFantaisie, 1);
    EXPECT_EQ(etat.MiniX, 200);
    EXPECT_EQ(etat.MaxiX, 200);
    EXPECT_EQ(etat.MiniY, 150);
    EXPECT_EQ(etat.MaxiY, 150);
    for (const auto& [x, y] :
         {std::pair{180, 130}, {220, 130}, {180, 170}, {220, 170}, {200, 150}}) {
        EXPECT_EQ(pixel(x, y), FantaisieFond) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{175, 150}, {225, 150}, {200, 125}, {200, 175}}) {
        EXPECT_EQ(pixel(x, y), Fond) << x << ", " << y;
    }
    EXPECT_EQ(pixel(0, 0), Fond);
    EXPECT_EQ(pixel(40, 40), Fond);
    EXPECT_EQ(surface.DrawWidth(), 1);

    // Clearing the menu flag turns the mode off on the next redraw, which brings the grid back and
    // clears the frame.
    etat.mnuEncadre = false;
    redessiner();
    EXPECT_EQ(etat.AffichageFantaisie, 0);
    EXPECT_EQ(pixel(203, 153), Fond);
    EXPECT_EQ(pixel(40, 40), Couleurs[CouleurSeparateur]);
}

TEST_F(Redessin, FantaisieLeCadreNeRetrecitPasQuandOnEfface) {
    etat.mnuEncadre = true;
    redessiner(); // empty: the frame starts at the centre
    doc.Pastilles1.ajouter(Element("Plin", 0, 300, 200, 310, 210, 1, 1));
    // The Car element counts only its first point (100, 60), since its second point (0, 0) would
    // have set MiniX to 0.
    doc.Pastilles1.ajouter(Element("Car", 3, 100, 60, 0, 0, 1, 2));
    redessiner();
    EXPECT_EQ(etat.MiniX, 100);
    EXPECT_EQ(etat.MiniY, 60);
    EXPECT_EQ(etat.MaxiX, 310);
    EXPECT_EQ(etat.MaxiY, 210);
    EXPECT_EQ(pixel(102, 62), FantaisieFace1);

    // Removing the Car must not shrink the bounds: MiniX and MiniY stay at 100 and 60. The frame
    // still covers (82, 42), 18 units beyond them, while the spot where the Car was drawn is now
    // plain frame colour.
    doc.EtapeAnnulee = 2;
    BalayerEtapeAnnulee(doc);
    redessiner();
    EXPECT_EQ(doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(etat.MiniX, 100);
    EXPECT_EQ(etat.MiniY, 60);
    for (const auto& [x, y] : {std::pair{82, 42}, {102, 62}, {328, 228}}) {
        EXPECT_EQ(pixel(x, y), FantaisieFond) << x << ", " << y;
    }
    EXPECT_EQ(pixel(305, 205), FantaisieFace1);
    EXPECT_EQ(pixel(75, 150), Fond);
    EXPECT_EQ(pixel(335, 150), Fond);
}

TEST_F(Redessin, FantaisieCentreeAussiEnMiroir) {
    etat.mnuEncadre = true;
    // This scale has a negative width, so x runs the other way. The bounds must still centre on
    // (200, 150).
    surface.setScale(400, 0, -400, 300);
    redessiner();
    EXPECT_EQ(etat.MiniX, 200);
    EXPECT_EQ(etat.MaxiY, 150);
    EXPECT_EQ(pixel(199, 150), FantaisieFond);
}

// --- bounding values -----------------------------------------------------------------------

TEST_F(Redessin, CadreRetientLesPointsDeChaqueGenre) {
    etat.MiniX = etat.MaxiX = 200;
    etat.MiniY = etat.MaxiY = 150;
    doc.Pistes2.ajouter(Element("Pist", 4, 12.5F, 140, 390, 145, 2));    // both ends
    doc.Pastilles1.ajouter(Element("Txt", 0, 1, 1, 0, 0, 1));            // texts: none
    doc.Pastilles1.ajouter(Element("Plin", 0, 210, 160, 220, 280, 1));   // both corners
    doc.Pastilles2.ajouter(Element("Cerc", 5, 150, 40.5F, 399, 299, 2)); // centre only
    doc.Seri1.ajouter(Element("Lig", 0, 250, 150, 5, 295, 1));           // first end only
    CalculerCadre(ctx, surface);
    // 12.5 rounds to 12 and the circle centre's 40.5 to 40, both half to even. Had the circle's
    // second point counted, MaxiX would have been 399.
    EXPECT_EQ(etat.MiniX, 12); // halves to even
    EXPECT_EQ(etat.MaxiX, 390);
    EXPECT_EQ(etat.MiniY, 40);
    EXPECT_EQ(etat.MaxiY, 280);
}

TEST_F(Redessin, CadreBorneLesCoordonneesHorsDe16Bits) {
    // 1e9 and -1e9 are clamped to the 16-bit limits 32767 and -32768.
    doc.Seri1.ajouter(Element("Lig", 0, 1e9F, -1e9F, 0, 0, 1));
    CalculerCadre(ctx, surface);
    EXPECT_EQ(etat.MaxiX, 32767);
    EXPECT_EQ(etat.MiniY, -32768);
}

// --- notice, cursor and current face ---------------------------------------------------------

TEST_F(Redessin, AvisAppeleApresLaGrilleEtAvantLesElementsSablierPendant) {
    doc.Pastilles1.ajouter(Element("Plin", 0, 150, 151, 160, 159, 1));
    int appels = 0;
    // The callback checks the state at the moment it runs: the cursor is an hourglass, the grid is
    // drawn, and the pad is not drawn yet.
    etat.AfficherAvisDessin = [&] {
        ++appels;
        EXPECT_EQ(surface.MousePointer(), PointeurSablier);
        EXPECT_EQ(pixel(40, 40), Couleurs[CouleurSeparateur]);
        EXPECT_EQ(pixel(155, 155), Fond);
    };
    redessiner();
    EXPECT_EQ(appels, 0);
    etat.AvisDessin = true;
    redessiner();
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(pixel(155, 155), Couleurs[CouleurFace1]);

    // A front-view surface never calls the notice, even with AvisDessin set.
    RasterSurface vue(GenreSurface::VueAvant, 400, 300);
    RedessinerTypon(ctx, vue);
    EXPECT_EQ(appels, 1);

    // With no callback, the redraw carries on and still draws the elements.
    etat.AfficherAvisDessin = nullptr;
    redessiner(); // no notice window to show: goes on
    EXPECT_EQ(pixel(155, 155), Couleurs[CouleurFace1]);
}

TEST_F(Redessin, CurseurLoupeAvecLOutilZoomSinonParDefaut) {
    const struct {
        std::int16_t outil;
        int pointeur;
    } cas[] = {{17, PointeurPerso}, {20, PointeurDefaut}, {0, PointeurDefaut}};
    for (const auto& c : cas) {
        etat.Outil = c.outil;
        // The cursor is reset to the hourglass before each case, so the expected pointer can only
        // come from the redraw.
        surface.setMousePointer(PointeurSablier);
        redessiner();
        EXPECT_EQ(surface.MousePointer(), c.pointeur) << "Outil " << c.outil;
    }
}

// Drawing an element of the other face leaves that element in ctx.tampon, yet doc.Face and the
// buffer's stroke colour must return to the edited face. Each case uses a fresh fixture.
TEST(RedessinFace, FaceEtCouleurCourantesMalgreLeDernierElementDeLAutreFace) {
    const struct {
        bool face1;
        bool face2;
        std::int16_t faceElement; // the only element drawn, of the other face
        std::int16_t face;
        Couleur trait;
    } cas[] = {{true, false, 2, 1, Couleurs[CouleurFace1]},
               {false, true, 1, 2, Couleurs[CouleurFace2]}};
    for (const auto& c : cas) {
        test::FixtureRendu f;
        f.couleurs = Couleurs;
        f.doc.Face = c.face1 ? 1 : c.face2 ? 2 : 0;
        // The store picked is the one belonging to the face that is not edited.
        Magasin& magasin = c.faceElement == 1 ? f.doc.Pastilles1 : f.doc.Pastilles2;
        magasin.ajouter(Element("Plin", 0, 150, 151, 160, 159, c.faceElement));
        RedessinerTypon(f.ctx, f.surface);
        EXPECT_EQ(f.ctx.tampon.Genre, "Plin"); // the buffer holds the last element drawn
        EXPECT_EQ(f.doc.Face, c.face);
        EXPECT_EQ(f.ctx.tampon.CouleurTrait, c.trait);
    }
}

} // namespace
} // namespace velorne
