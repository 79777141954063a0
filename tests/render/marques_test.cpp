// Selection marks are state of the elements; the whole redraw shows them over everything in
// the marker colours, on the drawing window only, whatever the zoom.
#include "render/marques.h"
#include "render/redessiner_typon.h"
#include "render/rendus_genres.h"
#include "support/fixture_rendu.h"

#include <gtest/gtest.h>

namespace velorne {
namespace {

// Walks the kinds as the integers 0 to NbGenres-1, so it relies on known kinds being numbered
// contiguously from zero.
TEST(RendusGenres, EveryKnownKindHasItsRenderer) {
    for (std::size_t i = 0; i < NbGenres; ++i) {
        EXPECT_NE(RenduDuGenre(static_cast<Genre>(i)), nullptr) << TableGenres[i].code;
    }
    EXPECT_EQ(RenduDuGenre(Genre::Inconnu), nullptr);
}

class Marques : public test::FixtureRendu, public ::testing::Test {
protected:
    // Fetches the new element back by index Nb(), because stores count from 1, then sets its mark.
    ElementTypon& ajouter(Magasin& magasin, const std::string& genre, float t, float x1, float y1,
                          float x2, float y2, std::int16_t face, bool marque,
                          const std::string& texte = "N") {
        magasin.ajouter(ElementTypon{genre, texte, t, x1, y1, x2, y2, face, 0});
        ElementTypon& e = magasin[magasin.Nb()];
        e.Marque = marque;
        return e;
    }
    void remplir() {
        ajouter(doc.Pistes1, "Pist", 4, 20, 20, 80, 20, 1, true);
        ajouter(doc.Pistes1, "Pist", 4, 20, 60, 80, 60, 1, false);
        ajouter(doc.Pastilles1, "Cerc", 5, 150, 40, 0, 0, 1, true);
        ajouter(doc.Pastilles1, "Plin", 0, 100, 80, 120, 100, 1, true);
        ajouter(doc.Seri1, "Rect", 0, 130, 100, 170, 130, 1, true);
        ajouter(doc.Seri1, "Rond", 10, 60, 120, 0, 0, 1, true);
        // Marked on the other face: never shown as marked.
        ajouter(doc.Pistes2, "Pist", 4, 20, 100, 80, 100, 2, true);
    }
};

// point() reads in units and the scale shrinks with zoom to fill the same 400 by 300 surface, so
// the same expectations hold at both zooms.
TEST_F(Marques, TheRedrawShowsTheMarksOfTheEditedFaceInTheirColours) {
    remplir();
    for (const float zoom : {1.0F, 2.0F}) {
        SCOPED_TRACE(zoom);
        doc.Zoom = zoom;
        surface.setScale(0, 0, 400 / zoom, 300 / zoom);
        RedessinerTypon(ctx, surface);
        EXPECT_EQ(point(50, 20), Jaune);
        EXPECT_EQ(point(50, 60), couleurs[CouleurFace1]);
        EXPECT_EQ(point(153, 40), Jaune);
        EXPECT_EQ(point(150, 40), Cyan);
        EXPECT_EQ(point(110, 90), Jaune);
        EXPECT_EQ(point(130, 100), Magenta);
        EXPECT_EQ(point(60, 120), Magenta);
        EXPECT_EQ(point(50, 100), couleurs[CouleurFace2Loin]);
    }
}

// VueAvant and Apercu surfaces must show the marked track in its plain face colour, and the pad
// centre as the white hole.
TEST_F(Marques, ReadersNeverShowMarks) {
    remplir();
    for (const GenreSurface genre : {GenreSurface::VueAvant, GenreSurface::Apercu}) {
        RasterSurface s(genre, 400, 300);
        RedessinerTypon(ctx, s);
        EXPECT_EQ(s.Point(50, 20), couleurs[CouleurFace1]);
        EXPECT_EQ(s.Point(150, 40), Blanc);
    }
}

// A click that unmarks gives the element its face colour back, a line its black.
TEST_F(Marques, UnmarkingRepaintsInTheFaceColour) {
    // Marks each element, then unmarks it with the same call and false. The pad is checked just
    // off its centre for the face colour and at its centre for the white hole.
    const ElementTypon& piste = ajouter(doc.Pistes1, "Pist", 4, 20, 20, 80, 20, 1, true);
    const ElementTypon& pad = ajouter(doc.Pastilles1, "Car", 4, 150, 40, 0, 0, 1, true);
    const ElementTypon& ligne = ajouter(doc.Seri1, "Lig", 0, 20, 200, 80, 200, 1, true);
    for (const ElementTypon* e : {&piste, &pad, &ligne}) {
        PeindreMarque(ctx, surface, *e, true);
    }
    EXPECT_EQ(point(50, 20), Jaune);
    EXPECT_EQ(point(150, 40), Cyan);
    EXPECT_EQ(point(50, 200), Jaune);
    for (const ElementTypon* e : {&piste, &pad, &ligne}) {
        PeindreMarque(ctx, surface, *e, false);
    }
    EXPECT_EQ(point(50, 20), couleurs[CouleurFace1]);
    EXPECT_EQ(point(152, 40), couleurs[CouleurFace1]);
    EXPECT_EQ(point(150, 40), Blanc);
    EXPECT_EQ(point(50, 200), Noir);
    // Unmarking must leave no forced colours in the tampon for later drawing.
    EXPECT_FALSE(ctx.tampon.CouleursImposees);
}

} // namespace
} // namespace velorne
