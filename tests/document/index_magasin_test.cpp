// The stores' index answers as a walk over every live element would, after every way the
// document changes its elements.
#include "document/document.h"
#include "document/historique.h"
#include "document/typon_io.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace velorne {
namespace {

// A small measure of the renderer's kind: tracks span both points, pads their centre and
// twice their size, texts an em per byte, codes of no kind unknown.
std::optional<BoiteZone> Mesure(const ElementTypon& e, bool commePiste, double em) {
    // The size is taken as its absolute value. For example, a pad at (100, 100) of size 3 gets
    // radius 2 * 3 + 1 = 7, a box from 93 to 107 on both axes.
    const double t = std::abs(static_cast<double>(e.TailleElem));
    auto autour = [](double x1, double y1, double x2, double y2, double r) {
        return BoiteZone{std::min(x1, x2) - r, std::min(y1, y2) - r, std::max(x1, x2) + r,
                         std::max(y1, y2) + r};
    };
    // A line measures like a track, whatever its store.
    if (commePiste || e.Genre == "Lig") {
        return autour(e.X1, e.Y1, e.X2, e.Y2, t);
    }
    if (e.Genre == "Cerc") {
        return autour(e.X1, e.Y1, e.X1, e.Y1, 2 * t + 1);
    }
    // With em 0, a text has no box, just like a code of no kind.
    if (e.Genre == "Txt" && em > 0) {
        return autour(e.X1, e.Y1, e.X1, e.Y1, em * static_cast<double>(e.Texte.size()));
    }
    // An element with no box is expected in the answer for every zone, as ParUneMarche shows.
    return std::nullopt;
}

MesureZone MesureDuMagasin(int m, double em = 2) {
    // Stores 2 and 3 hold the tracks and are measured as tracks, even when an element's genre
    // changes.
    return {&Mesure, m == 2 || m == 3, em};
}

std::vector<int> ParUneMarche(const Magasin& magasin, const MesureZone& mesure,
                              const BoiteZone& zone) {
    std::vector<int> indices;
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const std::optional<BoiteZone> b = Mesure(magasin[i], mesure.commePiste, mesure.em);
        // An element with no box meets every zone. Indices are 1-based and ascending, which is the
        // order indicesDansZone must match.
        if (!b || b->rencontre(zone)) {
            indices.push_back(i);
        }
    }
    return indices;
}

// Zones over the whole drawing and past it, a point, a wide one and one far away.
std::vector<BoiteZone> Zones() {
    std::vector<BoiteZone> zones;
    // The grid is 14 columns by 12 rows of boxes 23 by 17, spaced 41 and 37 apart from -40,
    // running past the 400 by 300 area drawn. It is followed by a single point, a box covering
    // everything and one far outside.
    for (double y = -40; y < 400; y += 37) {
        for (double x = -40; x < 500; x += 41) {
            zones.push_back({x, y, x + 23, y + 17});
        }
    }
    zones.push_back({100, 100, 100, 100});
    zones.push_back({-1e6, -1e6, 1e6, 1e6});
    zones.push_back({5000, 5000, 5100, 5100});
    return zones;
}

::testing::AssertionResult CommeUneMarche(const Document& doc, double em = 2) {
    // Each store's index is checked against the walk for all 171 zones, then its counts for steps
    // -1 to 12 and for EtapeEffacee.
    const auto magasins = doc.magasins();
    std::vector<int> indices;
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        const Magasin& magasin = *magasins[m];
        const MesureZone mesure = MesureDuMagasin(static_cast<int>(m), em);
        for (const BoiteZone& zone : Zones()) {
            // The same vector is passed every time, so a pass also requires indicesDansZone to
            // replace its contents rather than add to them.
            magasin.indicesDansZone(mesure, zone, indices);
            if (indices != ParUneMarche(magasin, mesure, zone)) {
                return ::testing::AssertionFailure()
                       << "store " << m << ": zone at " << zone.gauche << "," << zone.haut;
            }
        }
        for (int etape = -1; etape <= 12; ++etape) {
            for (const int e : {etape, static_cast<int>(EtapeEffacee)}) {
                int attendu = 0;
                for (int i = 1; i <= magasin.Nb(); ++i) {
                    attendu += magasin[i].Etape == e ? 1 : 0;
                }
                const int nombre = magasin.nombreDeLEtape(static_cast<std::int16_t>(e));
                if (nombre != attendu) {
                    return ::testing::AssertionFailure()
                           << "store " << m << ": step " << e << " counted " << nombre << ", not "
                           << attendu;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// This is the genre DocumentDessine gives each store index: lines in 0 and 1, tracks in 2 and 3,
// pads in 4 and texts in 5.
const char* const GenresDesMagasins[6] = {"Lig", "Lig", "Pist", "Pist", "Cerc", "Txt"};

// Ten steps of a few elements in every store, spread over 400 by 300 units, a code of no kind
// among them.
Document DocumentDessine() {
    Document doc;
    // The fixed seed makes every run draw the same elements.
    std::mt19937 hasard(7);
    auto coord = [&](int n) { return static_cast<float>(hasard() % static_cast<unsigned>(n)); };
    for (int etape = 0; etape < 10; ++etape) {
        EXPECT_TRUE(NouvelleEtape(doc));
        const auto magasins = doc.magasins();
        for (std::size_t m = 0; m < magasins.size(); ++m) {
            // Six elements per store and step give each store 60 elements over the ten steps, 360
            // in all.
            for (int k = 0; k < 6; ++k) {
                const float x = coord(400);
                const float y = coord(300);
                // Sizes run from 0 to 5 and the second point lies up to 39 past the first. Even
                // stores get face 1, odd stores face 2, and every element gets the step just
                // opened.
                ElementTypon e{GenresDesMagasins[m],
                               "R12",
                               coord(6),
                               x,
                               y,
                               x + coord(40),
                               y + coord(40),
                               static_cast<std::int16_t>(m % 2 + 1),
                               doc.NumEtape};
                // The sixth element in Pastilles1 of each step gets a code of no kind: indices 6,
                // 12, and so on up to 60, with 30 in step 5.
                if (k == 5 && m == 4) {
                    e.Genre = "Zzz";
                }
                // ajouter puts elements straight into the store, without AjouterElement.
                magasins[m]->ajouter(e);
            }
        }
    }
    return doc;
}

struct Changement {
    const char* nom;
    std::function<void(Document&)> faire;
};

// Each change goes through one path: a direct write through operator[], or a store or document
// call. The index has already been asked once by then.
const Changement Changements[] = {
    {"deplacerLoin", [](Document& d) { d.Pistes1[3].X1 += 900; }},
    {"deplacerToutes",
     [](Document& d) {
         for (int i = 1; i <= d.Pastilles1.Nb(); ++i) {
             d.Pastilles1[i].Y1 -= 35;
         }
     }},
    {"agrandir", [](Document& d) { d.Pastilles1[2].TailleElem = 900; }},
    {"texteAllonge", [](Document& d) { d.Pastilles2[5].Texte = std::string(40, 'W'); }},
    {"genreChange", [](Document& d) { d.Seri1[4].Genre = "Zzz"; }},
    {"genreConnu", [](Document& d) { d.Pastilles1[30].Genre = "Cerc"; }},
    {"etapeChangee", [](Document& d) { d.Seri2[1].Etape = 11; }},
    {"changerEtape", [](Document& d) { d.Seri2.changerEtape(2, 12); }},
    {"ajouter",
     [](Document& d) {
         d.Pistes2.ajouter({"Pist", "N", 2, 5, 5, 380, 290, 2, 3});
     }},
    {"nouveau",
     [](Document& d) {
         // The element is filled through the reference after nouveau has added it.
         ElementTypon& e = d.Pastilles1.nouveau();
         e = {"Cerc", "N", 4, 250, 60, 0, 0, 1, 4};
     }},
    {"retirerDernier", [](Document& d) { d.Seri1.retirerDernier(); }},
    {"retirerPuisAjouter",
     [](Document& d) {
         d.Pistes1.retirerDernier();
         d.Pistes1.retirerDernier();
         d.Pistes1.ajouter({"Pist", "N", 1, 300, 10, 310, 10, 1, 5});
     }},
    {"vider", [](Document& d) { d.Pastilles2.vider(); }},
    {"prendreRemplir",
     [](Document& d) {
         // Seri1's 60 elements come out, reversed, are cut to 20 and put back.
         std::vector<ElementTypon> e = d.Seri1.prendre();
         std::reverse(e.begin(), e.end());
         e.resize(20);
         d.Seri1.remplir(std::move(e));
     }},
    {"balayage",
     [](Document& d) {
         // The sweep runs with step 4 named as undone.
         d.EtapeAnnulee = 4;
         BalayerEtapeAnnulee(d);
     }},
    {"annuler", [](Document& d) { ASSERT_TRUE(AnnulerDerniereEtape(d)); }},
    {"annulerRetablir",
     [](Document& d) {
         ASSERT_TRUE(AnnulerDerniereEtape(d));
         // EtapeAnnulee is reset without a sweep, so the redo meets the undone elements still
         // marked in their stores.
         d.EtapeAnnulee = EtapeEffacee;
         ASSERT_TRUE(RetablirDerniereEtape(d));
     }},
    {"effacer",
     [](Document& d) {
         ASSERT_EQ(EffacerElements(d, [](const ElementTypon& e, int) { return e.X1 < 120; }),
                   Effacement::Fait);
     }},
    {"effacerAnnulerRetablir",
     [](Document& d) {
         ASSERT_EQ(
             EffacerElements(d, [](const ElementTypon& e, int m) { return m == 3 && e.Y1 > 150; }),
             Effacement::Fait);
         ASSERT_TRUE(AnnulerDerniereEtape(d));
         // The index is also checked between the undo and the redo.
         EXPECT_TRUE(CommeUneMarche(d));
         d.EtapeAnnulee = EtapeEffacee;
         ASSERT_TRUE(RetablirDerniereEtape(d));
     }},
    {"lecture",
     [](Document& d) {
         // Two text lines, a track and a pad, are read into the document.
         LireTyponTexte(d,
                        "\"Pist\",\"N\",3,10,10,200,20,1\r\n"
                        "\"Cerc\",\"N\",4,100,100,0,0,1\r\n",
                        CouleursParDefaut);
     }},
    {"viderDocument", [](Document& d) { ViderDocument(d); }},
};

// This lets gtest print a parameter by its name.
void PrintTo(const Changement& changement, std::ostream* os) {
    *os << changement.nom;
}

class IndexMagasin : public ::testing::TestWithParam<Changement> {};

// The index is first drawn over the document, then the change made, then asked again.
TEST_P(IndexMagasin, RepondCommeUneMarcheApresLeChangement) {
    Document doc = DocumentDessine();
    ASSERT_TRUE(CommeUneMarche(doc));
    GetParam().faire(doc);
    EXPECT_TRUE(CommeUneMarche(doc));
    // And after more appends and one more undo.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(NouvelleEtape(doc));
        ASSERT_TRUE(AjouterElement(doc, {"Cerc", "N", 3, 50.0F * k, 40, 0, 0, 1, 0}));
    }
    ASSERT_TRUE(AnnulerDerniereEtape(doc));
    EXPECT_TRUE(CommeUneMarche(doc));
}

// Each case is named after its change.
INSTANTIATE_TEST_SUITE_P(Changements, IndexMagasin, ::testing::ValuesIn(Changements),
                         [](const auto& info) { return std::string(info.param.nom); });

// The texts' boxes follow the size of a letter: a new one redraws the grid.
TEST(IndexMagasinMesure, UneAutreTailleDeLettreDonneDAutresBoites) {
    Document doc = DocumentDessine();
    // A new letter size changes the text boxes, so the same document must answer for em 2, 9 and 0
    // in turn. At 0, texts have no box.
    ASSERT_TRUE(CommeUneMarche(doc, 2));
    EXPECT_TRUE(CommeUneMarche(doc, 9));
    EXPECT_TRUE(CommeUneMarche(doc, 0));
}

// Thousands of appends far from the grid first drawn, then changes of every element: the
// answers stay those of a walk.
TEST(IndexMagasinMesure, AjoutsNombreuxHorsDeLaGrilleEtChangementsDeTous) {
    Document doc = DocumentDessine();
    ASSERT_TRUE(CommeUneMarche(doc));
    // 6000 pads are added at X1 from 1000 to 1672, right of the grid first drawn, with steps 0 to
    // 4.
    for (int k = 0; k < 6000; ++k) {
        doc.Pastilles1.ajouter({"Cerc", "N", 2, 1000.0F + static_cast<float>(k % 97) * 7,
                                20.0F * (k % 13), 0, 0, 1, static_cast<std::int16_t>(k % 5)});
    }
    EXPECT_TRUE(CommeUneMarche(doc));
    for (int i = 1; i <= doc.Pastilles1.Nb(); ++i) {
        // Then every pad is moved back into the drawn area with X1 = i % 400.
        doc.Pastilles1[i].X1 = static_cast<float>(i % 400);
    }
    EXPECT_TRUE(CommeUneMarche(doc));
}

// Undo finds the elements of its step wherever they lie, not only at the end of a store.
TEST(IndexMagasinMesure, LAnnulationTrouveLesElementsDeSonEtapeAuMilieu) {
    Document doc = DocumentDessine();
    // Element 2 of Pistes1 was drawn in step 1. Given step 10, it sits among older elements when
    // step 10 is undone.
    doc.Pistes1[2].Etape = 10;
    ASSERT_TRUE(AnnulerDerniereEtape(doc));
    // Undo marks it erased where it lies instead of moving it.
    EXPECT_EQ(doc.Pistes1[2].Etape, EtapeEffacee);
    EXPECT_EQ(doc.Pistes1.nombreDeLEtape(10), 0);
    ASSERT_EQ(doc.Retablir.size(), 1U);
    const auto& retires = doc.Retablir.back().elements;
    // The redo entry records it exactly once, as store 2, index 2.
    EXPECT_EQ(std::count_if(retires.begin(), retires.end(),
                            [](const ElementRetire& r) { return r.magasin == 2 && r.indice == 2; }),
              1);
    EXPECT_TRUE(CommeUneMarche(doc));
}

} // namespace
} // namespace velorne
