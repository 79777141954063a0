/*
 * Checks that each drawing command both paints the surface and records exactly one element in the
 * store that matches its kind and the face being edited, opening one undo step per recorded
 * element. A parameterised suite runs every row of Commandes on faces 1 and 2. It probes a small
 * zone for the expected colour and compares every stored field with the arguments passed. Further
 * tests cover faces other than 1 and 2, text options stored in X2/Y2, component orientations, how
 * a track repaints pad holes, and DIL pads. All assertions read the fixture's ctx.doc counters
 * (NumEtape, Lst, Enregistre, UndoActif), its surface and its recorded dialogues.
 */
#include "editor/enregistrement_fixture.h"

#include <string>
#include <vector>

namespace velorne::test {
namespace {

// Inclusive rectangle in drawing units: x0..x1 by y0..y1, so {104, 100, 104, 100} is the single
// point (104, 100).
struct Zone {
    int x0, y0, x1, y1;
};

// True when some pixel of the zone (drawing units, ends included) has the colour.
bool Contient(const Surface& s, Zone z, Couleur c) {
    // Scans row by row and stops at the first match; a zone with x0 > x1 or y0 > y1 has no pixel
    // and yields false.
    for (int y = z.y0; y <= z.y1; ++y) {
        for (int x = z.x0; x <= z.x1; ++x) {
            if (s.Point(static_cast<float>(x), static_cast<float>(y)) == c) {
                return true;
            }
        }
    }
    return false;
}

// Any face other than 1 maps to the second store of the group, so faces 0 or 3 would land on
// Seri2, Pistes2 or Pastilles2.
Magasin& MagasinAttendu(Document& doc, Groupe groupe, std::int16_t face) {
    switch (groupe) {
    case Groupe::Seri:
        return face == 1 ? doc.Seri1 : doc.Seri2;
    case Groupe::Pistes:
        return face == 1 ? doc.Pistes1 : doc.Pistes2;
    case Groupe::Pastilles:
        // Pastilles breaks out of the switch so that every path, including an unlisted enumerator,
        // reaches the final return.
        break;
    }
    return face == 1 ? doc.Pastilles1 : doc.Pastilles2;
}

// One table row: a command, the five numbers passed to it unchanged, the Genre it must store, its
// store group, a probe zone and whether it is copper.
struct Cas {
    const char* nom;
    CommandeEnregistrement commande;
    float T, X1, Y1, X2, Y2;
    const char* genre;
    Groupe groupe;
    Zone sonde;  // a zone the new element covers at least in part
    bool cuivre; // drawn in the face colour, else black
};

// Each probe lies on the drawn shape. For example, the round pad of size 5 at (100, 100) is probed
// at (104, 100), the track of size 4 along y = 100 at (100, 98), and the circle of size 10 by a
// 3x3 zone around (110, 100), ten units right of its centre.
const Cas Commandes[] = {
    {"PastRonde",
     DessinPastRonde,
     5,
     100,
     100,
     0,
     0,
     "Cerc",
     Groupe::Pastilles,
     {104, 100, 104, 100},
     true},
    {"Piste", DessinPiste, 4, 50, 100, 150, 100, "Pist", Groupe::Pistes, {100, 98, 100, 98}, true},
    {"PastCarre",
     DessinPastCarre,
     4,
     100,
     100,
     0,
     0,
     "Car",
     Groupe::Pastilles,
     {104, 104, 104, 104},
     true},
    {"PastCIH",
     DessinPastCIH,
     4,
     100,
     100,
     0,
     0,
     "Cih",
     Groupe::Pastilles,
     {105, 100, 105, 100},
     true},
    {"PastCIV",
     DessinPastCIV,
     4,
     100,
     100,
     0,
     0,
     "Civ",
     Groupe::Pastilles,
     {100, 105, 100, 105},
     true},
    {"FormePleine",
     FormePleine,
     0,
     50,
     50,
     70,
     60,
     "Plin",
     Groupe::Pastilles,
     {60, 55, 60, 55},
     true},
    {"Triangle", Triangle, 0, 50, 50, 80, 80, "Tri", Groupe::Pastilles, {55, 55, 55, 55}, true},
    {"Rectangle", Rectangle, 0, 50, 50, 80, 70, "Rect", Groupe::Seri, {50, 60, 50, 60}, false},
    {"Rond", Rond, 10, 100, 100, 0, 0, "Rond", Groupe::Seri, {109, 99, 111, 101}, false},
    {"Ligne", Ligne, 0, 50, 50, 90, 50, "Lig", Groupe::Seri, {70, 50, 70, 50}, false},
    {"Resistance", Resistance, 20, 100, 50, 4, 10, "Res0", Groupe::Seri, {80, 46, 80, 46}, false},
    {"Condensateur",
     Condensateur,
     30,
     100,
     50,
     0,
     0,
     "Cond0",
     Groupe::Seri,
     {85, 46, 85, 46},
     false},
    {"Dil", DessinDil, 40, 100, 100, 5, 0, "Dil0", Groupe::Seri, {80, 95, 80, 95}, false},
};

class Commande : public FixtureEnregistrement,
                 public ::testing::WithParamInterface<std::tuple<Cas, std::int16_t>> {};

// Drawn at once, then one step holding the element as passed, in the store of its kind and
// of the face being edited.
TEST_P(Commande, DessineEtEnregistreUneEtapeSurLaFaceCourante) {
    const auto& [cas, face] = GetParam();
    choisirFace(face);
    // Only black is excluded beforehand, so a black result after the command must come from that
    // command.
    ASSERT_FALSE(Contient(surface, cas.sonde, Noir));

    // "abc" must come back unchanged in the element's Texte.
    cas.commande(ctx, surface, cas.T, cas.X1, cas.Y1, cas.X2, cas.Y2, "abc");

    // Copper elements take the colour of the face, silkscreen elements are black.
    EXPECT_TRUE(Contient(surface, cas.sonde, cas.cuivre ? couleurFace(face) : Noir));
    Magasin& magasin = MagasinAttendu(ctx.doc, cas.groupe, face);
    // Stores are indexed from 1, so after one command the element sits at magasin[1].
    ASSERT_EQ(magasin.Nb(), 1);
    // A total of 1 proves that no other store received an element.
    EXPECT_EQ(TotalElements(ctx.doc), 1);
    const ElementTypon& e = magasin[1];
    EXPECT_EQ(e.Genre, cas.genre);
    EXPECT_EQ(e.Texte, "abc");
    EXPECT_EQ(e.TailleElem, cas.T);
    EXPECT_EQ(e.X1, cas.X1);
    EXPECT_EQ(e.Y1, cas.Y1);
    EXPECT_EQ(e.X2, cas.X2);
    EXPECT_EQ(e.Y2, cas.Y2);
    EXPECT_EQ(e.Face, face);
    EXPECT_EQ(ctx.doc.NumEtape, 1);
    EXPECT_EQ(e.Etape, 1);
    // Lst holds the step numbers as strings, here just "1".
    EXPECT_EQ(ctx.doc.Lst, std::vector<std::string>{"1"});
    EXPECT_TRUE(ctx.doc.UndoActif);
    // Recording clears Enregistre, and a successful command shows no dialogue.
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_TRUE(dialogues.messages().empty());
}

// Pairs each of the 13 rows with faces 1 and 2; the name lambda builds test names such as
// "Piste_face2".
INSTANTIATE_TEST_SUITE_P(Enregistrement, Commande,
                         ::testing::Combine(::testing::ValuesIn(Commandes),
                                            ::testing::Values<std::int16_t>(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nom) + "_face" +
                                    std::to_string(std::get<1>(info.param));
                         });

using Enregistrement = FixtureEnregistrement;

// With no face chosen, the fixture edits face 1. Each command opens its own step, so the pad is
// step 1 and the line is step 2.
TEST_F(Enregistrement, SecondeCommandeOuvreUneNouvelleEtape) {
    DessinPastRonde(ctx, surface, 5, 100, 100, 0, 0, "N");
    Ligne(ctx, surface, 0, 10, 10, 40, 10, "N");
    ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Seri1[1].Etape, 2);
    EXPECT_EQ(ctx.doc.Pastilles1[1].Etape, 1);
    EXPECT_EQ(ctx.doc.Lst, (std::vector<std::string>{"1", "2"}));
}

// Copper keeps the buffer's initial colour when the face has none.
TEST_F(Enregistrement, FaceNiUnNiDeuxDessineSansRienEnregistrer) {
    // With no face colour, copper keeps the default stroke colour of a fresh Tampon.
    const Couleur Trait = Tampon{}.CouleurTrait;
    for (const std::int16_t face : {0, 3}) {
        for (const Cas& cas : Commandes) {
            SCOPED_TRACE(std::string(cas.nom) + " face " + std::to_string(face));
            surface.Cls();
            choisirFace(face);
            // Set before each command so that the later false check proves the command clears it
            // even when it records nothing.
            ctx.doc.Enregistre = true;
            cas.commande(ctx, surface, cas.T, cas.X1, cas.Y1, cas.X2, cas.Y2, "N");
            EXPECT_TRUE(Contient(surface, cas.sonde, cas.cuivre ? Trait : Noir));
            EXPECT_FALSE(ctx.doc.Enregistre);
        }
    }
    // After all 26 runs (13 rows on faces 0 and 3), nothing is stored, no step is opened and undo
    // stays off.
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    EXPECT_EQ(ctx.doc.NumEtape, 0);
    EXPECT_TRUE(ctx.doc.Lst.empty());
    EXPECT_FALSE(ctx.doc.UndoActif);
    EXPECT_TRUE(dialogues.messages().empty());
}

// The expected stored pair: a vertical text gives X2 = 1, a bold text gives Y2 = 1.
struct CasTexte {
    bool vertical;
    bool gras;
    float X2;
    float Y2;
};

TEST_F(Enregistrement, EcriTexteGardeLesOptionsAuLieuDeX2Y2) {
    const CasTexte cas[] = {
        {false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 1}};
    for (const CasTexte& c : cas) {
        SCOPED_TRACE(std::to_string(c.X2) + " " + std::to_string(c.Y2));
        surface.Cls();
        ctx.edition.TexteVertical = c.vertical;
        ctx.edition.TexteGras = c.gras;
        // X2 = 5 and Y2 = 7 are passed but must not be stored; the options replace them.
        EcriTexte(ctx, surface, 0, 150, 150, 5, 7, "Velorne");
        // Texts accumulate in Pastilles1 across iterations, so the newest one is read at index
        // Nb().
        const Magasin& m = ctx.doc.Pastilles1;
        ASSERT_GE(m.Nb(), 1);
        EXPECT_EQ(m[m.Nb()].Genre, "Txt");
        EXPECT_EQ(m[m.Nb()].Texte, "Velorne");
        EXPECT_EQ(m[m.Nb()].X2, c.X2);
        EXPECT_EQ(m[m.Nb()].Y2, c.Y2);
        // Drawn with the options too: an orientation of 5 would print nothing.
        EXPECT_TRUE(Contient(surface, {110, 100, 210, 200}, Noir));
    }
}

struct CasForme {
    CommandeEnregistrement commande;
    float orientation;
    const char* genre; // nullptr: neither drawn nor recorded
};

// Resistance and Condensateur take orientations 0 and 1, and DessinDil takes 0 to 3; any other
// value, including -1 and 0.5, draws and records nothing.
TEST_F(Enregistrement, LaFormeSuitOrientationComposant) {
    const CasForme cas[] = {
        {Resistance, 0, "Res0"},    {Resistance, 1, "Res1"},    {Resistance, 2, nullptr},
        {Resistance, -1, nullptr},  {Condensateur, 0, "Cond0"}, {Condensateur, 1, "Cond1"},
        {Condensateur, 2, nullptr}, {DessinDil, 0, "Dil0"},     {DessinDil, 1, "Dil1"},
        {DessinDil, 2, "Dil2"},     {DessinDil, 3, "Dil3"},     {DessinDil, 4, nullptr},
        {DessinDil, 0.5F, nullptr},
    };
    // Recorded cases are 2 resistances, 2 capacitors and 4 DILs, so NumEtape must end at 8.
    for (const CasForme& c : cas) {
        SCOPED_TRACE(std::to_string(c.orientation) + " " + (c.genre ? c.genre : "rien"));
        // Only the store is emptied, so NumEtape keeps counting across iterations.
        ctx.doc.Seri1.vider();
        surface.Cls();
        // Snapshot of the blank surface, so an unchanged image proves nothing was drawn.
        const QImage avant = surface.image();
        // Cleared afterwards even when the orientation draws nothing.
        ctx.doc.Enregistre = true;
        ctx.edition.OrientationComposant = c.orientation;
        c.commande(ctx, surface, 40, 150, 150, 5, 10, "N");
        EXPECT_FALSE(ctx.doc.Enregistre);
        if (c.genre == nullptr) {
            EXPECT_EQ(ctx.doc.Seri1.Nb(), 0);
            EXPECT_TRUE(surface.image() == avant);
        } else {
            ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
            EXPECT_EQ(ctx.doc.Seri1[1].Genre, c.genre);
            EXPECT_FALSE(surface.image() == avant);
        }
    }
    // Only the recorded forms opened steps.
    EXPECT_EQ(ctx.doc.NumEtape, 8);
}

// Pads of face 2 in store order: a round pad, a filled rectangle, a text, a triangle; a
// round pad of face 1. The track runs over all their anchors.
TEST_F(Enregistrement, DessinPisteRepeintLesTrousDeLaFaceCouranteSeulement) {
    choisirFace(2);
    // Each anchor lies on the track's axis y = 100, between x = 90 and x = 200.
    for (ElementTypon e : {element("Cerc", 100, 100), element("Plin", 120, 100, 126, 104),
                           element("Txt", 160, 100), element("Tri", 140, 100, 146, 106)}) {
        e.Face = 2;
        ASSERT_TRUE(AjouterElement(ctx.doc, e));
    }
    ElementTypon autre = element("Cerc", 180, 100);
    autre.Face = 1;
    ASSERT_TRUE(AjouterElement(ctx.doc, autre));

    DessinPiste(ctx, surface, 6, 90, 100, 200, 100, "N");

    // Only the round pad of face 2 gets its hole back. The filled shape, the triangle, the text
    // and the face 1 pad stay under the track colour.
    const Couleur piste = couleurFace(2);
    EXPECT_EQ(surface.Point(100, 100), Blanc);
    EXPECT_EQ(surface.Point(101, 100), Blanc); // radius 1
    EXPECT_EQ(surface.Point(102, 100), piste);
    EXPECT_EQ(surface.Point(160, 100), piste); // a text has no hole, as the whole redraw shows
    EXPECT_EQ(surface.Point(120, 100), piste);
    EXPECT_EQ(surface.Point(140, 100), piste);
    EXPECT_EQ(surface.Point(180, 100), piste);
    EXPECT_EQ(surface.Point(150, 100), piste);
    ASSERT_EQ(ctx.doc.Pistes2.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pistes2[1].X1, 90);
}

// Only the holes the track can reach are painted again; a hole elsewhere is left as it is.
TEST_F(Enregistrement, DessinPisteNeRepeintQueLesTrousQuElleAtteint) {
    choisirFace(1);
    // Each pad's anchor is painted yellow first, so white afterwards proves that its hole was
    // repainted.
    for (const auto& [x, y] :
         {std::pair{100.F, 104.F}, std::pair{200.F, 100.F}, std::pair{100.F, 140.F}}) {
        ElementTypon pad = element("Cerc", x, y);
        pad.Face = 1;
        ASSERT_TRUE(AjouterElement(ctx.doc, pad));
        surface.PSet(x, y, Jaune); // stands for whatever covers the hole now
    }
    // The track is 6 wide, so half its width plus a hole of radius 1 reaches 4 units off the axis,
    // which is exactly where (100, 104) lies.
    DessinPiste(ctx, surface, 6, 90, 100, 150, 100, "N");
    EXPECT_EQ(surface.Point(100, 104), Blanc); // within half the width plus the hole
    EXPECT_EQ(surface.Point(200, 100), Jaune); // beyond the track's end
    EXPECT_EQ(surface.Point(100, 140), Jaune); // far to the side
}

TEST_F(Enregistrement, DessinPisteSansEnregistrementNeRepeintRien) {
    // With face 3, the track is drawn in the default stroke colour, nothing is recorded, and
    // neither pad's hole is repainted.
    choisirFace(3);
    ElementTypon pad = element("Cerc", 100, 100);
    pad.Face = 2;
    ASSERT_TRUE(AjouterElement(ctx.doc, pad));
    pad.Face = 1;
    ASSERT_TRUE(AjouterElement(ctx.doc, pad));

    DessinPiste(ctx, surface, 6, 90, 100, 200, 100, "N");

    EXPECT_EQ(surface.Point(100, 100), Tampon{}.CouleurTrait);
    EXPECT_EQ(ctx.doc.Pistes1.Nb() + ctx.doc.Pistes2.Nb(), 0);
}

struct CasDil {
    float orientation;
    const char* genre;
    std::vector<std::pair<float, float>> pins;
};

// T = 20 and e = 5: two pins per row, pads at the outer end of each pin stub.
TEST_F(Enregistrement, DilAvecPastillesUneEtapeParPastillePuisLeContour) {
    // Orientations 0 and 2 give the same four pad anchors, and so do 1 and 3; the expected pin
    // list is in store order.
    const CasDil cas[] = {
        {0, "Dil0", {{190, 140}, {180, 140}, {190, 170}, {180, 170}}},
        {2, "Dil2", {{190, 140}, {180, 140}, {190, 170}, {180, 170}}},
        {1, "Dil1", {{190, 140}, {190, 130}, {220, 140}, {220, 130}}},
        {3, "Dil3", {{190, 140}, {190, 130}, {220, 140}, {220, 130}}},
    };
    // DilPastilles turns on pad placement, and TaillePastilleDil becomes each pad's TailleElem.
    ctx.edition.DilPastilles = true;
    ctx.edition.TaillePastilleDil = 3;
    for (const CasDil& c : cas) {
        SCOPED_TRACE(c.genre);
        // A full reset makes every orientation start again at step 1, so the pads are steps 1 to
        // 4.
        ViderDocument(ctx.doc);
        surface.Cls();
        ctx.edition.OrientationComposant = c.orientation;

        DessinDil(ctx, surface, 20, 200, 150, 5, 0, "N");

        const Magasin& pads = ctx.doc.Pastilles1;
        ASSERT_EQ(pads.Nb(), 4);
        for (int i = 1; i <= 4; ++i) {
            const ElementTypon& p = pads[i];
            EXPECT_EQ(p.Genre, "Car");
            EXPECT_EQ(p.Texte, "N");
            EXPECT_EQ(p.TailleElem, 3);
            EXPECT_EQ(std::make_pair(p.X1, p.Y1), c.pins[i - 1]);
            EXPECT_EQ(p.X2, 0);
            EXPECT_EQ(p.Y2, 0);
            EXPECT_EQ(p.Etape, i);
            // The point offset (+3, -3) from the anchor must show face 1 copper, so the square pad
            // reaches it.
            EXPECT_EQ(surface.Point(p.X1 + 3, p.Y1 - 3), couleurFace(1));
            // The hole, partly under the pin stub drawn after it.
            EXPECT_TRUE(Contient(
                surface, {int(p.X1) - 1, int(p.Y1) - 1, int(p.X1) + 1, int(p.Y1) + 1}, Blanc));
        }
        ASSERT_EQ(ctx.doc.Seri1.Nb(), 1);
        EXPECT_EQ(ctx.doc.Seri1[1].Genre, c.genre);
        // The outline is recorded after the four pads, as step 5, so Lst has five entries.
        EXPECT_EQ(ctx.doc.Seri1[1].Etape, 5);
        EXPECT_EQ(ctx.doc.Lst.size(), 5U);
    }
}

TEST_F(Enregistrement, DilSansPastillesNeDessineQueLeContour) {
    // With DilPastilles left at the fixture's default, only the outline is stored, in one step.
    DessinDil(ctx, surface, 20, 200, 150, 5, 0, "N");
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 0);
    EXPECT_EQ(ctx.doc.Seri1.Nb(), 1);
    EXPECT_EQ(ctx.doc.NumEtape, 1);
}

} // namespace
} // namespace velorne::test
