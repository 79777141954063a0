#include "document/document.h"
#include "print/verification.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace velorne {
namespace {

// Millimetres as drawing units.
double U(double mm) {
    return mm / MmParUnite;
}

ElementTypon Element(std::string_view genre, double taille, double x1, double y1, double x2 = 0,
                     double y2 = 0, std::string texte = "N") {
    ElementTypon e;
    e.Genre = genre;
    e.Texte = std::move(texte);
    e.TailleElem = static_cast<float>(taille);
    e.X1 = static_cast<float>(x1);
    e.Y1 = static_cast<float>(y1);
    e.X2 = static_cast<float>(x2);
    e.Y2 = static_cast<float>(y2);
    return e;
}

void Ajouter(Document& doc, const ElementTypon& e, std::int16_t face = 1) {
    MagasinPour(doc, e.Genre, face)->ajouter(e);
}

// A round pad of that diameter in millimetres.
ElementTypon Pastille(double diametreMm, double x, double y) {
    return Element(Genres::PastRonde, U(diametreMm) / 2, x, y);
}

struct Cas {
    const char* nom;
    // Builds a typon holding one defect and one near miss.
    void (*construire)(Document&);
    GenreDefaut genre;
    double valeur;
    // Where the defect lies, in millimetres.
    double x;
    double y;
};

const Cas TableCas[] = {
    {"ecart",
     [](Document& doc) {
         // Pads 2.54 mm wide: 0.29 mm apart, then 0.31 mm apart further down.
         Ajouter(doc, Pastille(2.54, 100, 100));
         Ajouter(doc, Pastille(2.54, 110 + U(0.29), 100));
         Ajouter(doc, Pastille(2.54, 100, 200));
         Ajouter(doc, Pastille(2.54, 110 + U(0.31), 200));
     },
     GenreDefaut::Ecart, 0.29, (105 + U(0.29) / 2) * MmParUnite, 100 * MmParUnite},
    {"largeur",
     [](Document& doc) {
         // The board draws track widths in whole units: one unit is 0.254 mm, two are
         // 0.508 mm, the nearest widths either side of 0.40 mm.
         Ajouter(doc, Element(Genres::Piste, 1, 50, 100, 150, 100));
         Ajouter(doc, Element(Genres::Piste, 2, 50, 200, 150, 200));
     },
     GenreDefaut::Largeur, 0.254, 100 * MmParUnite, 100 * MmParUnite},
    {"couronne",
     [](Document& doc) {
         // Ring = (diameter - 0.8) / 2: 0.24 and 0.26 mm.
         Ajouter(doc, Pastille(0.8 + 2 * 0.24, 100, 100));
         Ajouter(doc, Pastille(0.8 + 2 * 0.26, 200, 100));
     },
     GenreDefaut::Couronne, 0.24, 100 * MmParUnite, 100 * MmParUnite},
    {"texte",
     [](Document& doc) {
         Ajouter(doc, Element(Genres::Piste, 4, 50, 105, 250, 105));
         Ajouter(doc, Element(Genres::Texte, 0, 100, 100, 0, 0, "GND"));
         // The same text far from any copper.
         Ajouter(doc, Element(Genres::Texte, 0, 100, 300, 0, 0, "GND"));
     },
     GenreDefaut::Texte, 0.0, -1, 105 * MmParUnite},
    {"hors_feuille",
     [](Document& doc) {
         // A pad of ten units reaches five either side of its centre; the sheet starts half a
         // unit before 0: one unit beyond, then exactly on the edge.
         Ajouter(doc, Pastille(2.54, 3.5, 100));
         Ajouter(doc, Pastille(2.54, 4.5, 200));
     },
     GenreDefaut::HorsFeuille, 0.254, 3.5 * MmParUnite, 100 * MmParUnite},
};

class VerificationCas : public ::testing::TestWithParam<Cas> {};

TEST_P(VerificationCas, FindsTheDefectAndNotTheNearMiss) {
    const Cas& cas = GetParam();
    Document doc;
    cas.construire(doc);
    const std::vector<Defaut> defauts = VerifierTypon(doc, ReglesVerification{});
    std::string lignes;
    for (const Defaut& d : defauts) {
        lignes += LigneDefaut(d) + '\n';
    }
    ASSERT_EQ(defauts.size(), 1U) << cas.nom << ":\n" << lignes;
    const Defaut& d = defauts.front();
    EXPECT_EQ(d.genre, cas.genre) << LigneDefaut(d);
    EXPECT_EQ(d.face, 1);
    EXPECT_NEAR(d.valeur, cas.valeur, 0.01) << LigneDefaut(d);
    if (cas.x >= 0) {
        EXPECT_NEAR(d.x, cas.x, 0.2) << LigneDefaut(d);
    }
    EXPECT_NEAR(d.y, cas.y, 1.5) << LigneDefaut(d);
}

INSTANTIATE_TEST_SUITE_P(UnDefautUnPresque, VerificationCas, ::testing::ValuesIn(TableCas),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Verification, TouchingCopperIsOnePieceAndTextsArePiecesOfTheirOwn) {
    Document doc;
    // A pad on a track, a second track meeting the first at its end, a filled box over the
    // second: all one piece, no gap however close their other parts.
    Ajouter(doc, Element(Genres::Piste, 4, 100, 100, 200, 100));
    Ajouter(doc, Element(Genres::Piste, 4, 200, 100, 200, 101.5));
    Ajouter(doc, Pastille(2.54, 100, 100));
    Ajouter(doc, Element(Genres::FormePleine, 0, 198, 101, 210, 110));
    EXPECT_TRUE(VerifierTypon(doc, ReglesVerification{}).empty());
    // A text touching two pieces is one finding per piece, never a bridge between them.
    Ajouter(doc, Element(Genres::Texte, 0, 150, 95, 0, 0, "XX"));
    const std::vector<Defaut> defauts = VerifierTypon(doc, ReglesVerification{});
    ASSERT_EQ(defauts.size(), 1U);
    EXPECT_EQ(defauts[0].genre, GenreDefaut::Texte);
}

TEST(Verification, OnlyTheFacesAskedForAndNeverErasedElements) {
    Document doc;
    Ajouter(doc, Element(Genres::Piste, 1, 50, 100, 150, 100), 2);
    ElementTypon efface = Element(Genres::Piste, 1, 50, 200, 150, 200);
    efface.Etape = EtapeEffacee;
    Ajouter(doc, efface, 1);
    ReglesVerification regles;
    regles.faces = {true, false};
    EXPECT_TRUE(VerifierTypon(doc, regles).empty());
    regles.faces = {true, true};
    const std::vector<Defaut> defauts = VerifierTypon(doc, regles);
    ASSERT_EQ(defauts.size(), 1U);
    EXPECT_EQ(defauts[0].face, 2);
    EXPECT_EQ(defauts[0].element, (RefElement{3, 1}));
}

// A track under a text, moved so that the glyphs come 0.31 then 0.29 mm from it: the text's
// own gap is measured once with a wide rule, the track then moved by the difference.
TEST(Verification, TextNearTheGapEitherSide) {
    const auto mesurer = [](double yPiste, double ecart) {
        Document doc;
        Ajouter(doc, Element(Genres::Texte, 0, 100, 100, 0, 0, "EVE"));
        Ajouter(doc, Element(Genres::Piste, 4, 50, yPiste, 250, yPiste));
        ReglesVerification regles;
        regles.ecart = ecart;
        return VerifierTypon(doc, regles);
    };
    const std::vector<Defaut> loin = mesurer(140, 10.0);
    ASSERT_EQ(loin.size(), 1U);
    ASSERT_EQ(loin[0].genre, GenreDefaut::Texte);
    const double ecartLoin = loin[0].valeur;
    ASSERT_GT(ecartLoin, 0.5);
    EXPECT_TRUE(mesurer(140 - U(ecartLoin - 0.31), 0.30).empty());
    const std::vector<Defaut> proche = mesurer(140 - U(ecartLoin - 0.29), 0.30);
    ASSERT_EQ(proche.size(), 1U);
    EXPECT_EQ(proche[0].genre, GenreDefaut::Texte);
    EXPECT_NEAR(proche[0].valeur, 0.29, 0.01);
}

TEST(Verification, FarFlungCopperKeepsASmallGrid) {
    Document doc;
    Ajouter(doc, Pastille(2.54, 100, 100));
    Ajouter(doc, Pastille(2.54, 110 + U(0.29), 100));
    Ajouter(doc, Pastille(2.54, 3e37, 100));
    Ajouter(doc, Pastille(2.54, -3e37, 100));
    const std::vector<Defaut> defauts = VerifierTypon(doc, ReglesVerification{});
    ASSERT_EQ(defauts.size(), 3U);
    EXPECT_EQ(std::count_if(defauts.begin(), defauts.end(),
                            [](const Defaut& d) { return d.genre == GenreDefaut::HorsFeuille; }),
              2);
    EXPECT_EQ(std::count_if(defauts.begin(), defauts.end(),
                            [](const Defaut& d) { return d.genre == GenreDefaut::Ecart; }),
              1);
}

TEST(Verification, FrenchLineAndJson) {
    Defaut d;
    d.genre = GenreDefaut::Ecart;
    d.face = 2;
    d.x = 12.7;
    d.y = 5.08;
    d.valeur = 0.2896;
    d.minimum = 0.3;
    EXPECT_EQ(LigneDefaut(d),
              "Écart trop faible : face 2, x 12,70 mm, y 5,08 mm, 0,29 mm (minimum 0,30 mm)");
    EXPECT_EQ(DefautsJson({d}), "[\n  {\"genre\": \"ecart\", \"face\": 2, \"x\": 12.7000, \"y\": "
                                "5.0800, \"valeur\": 0.2896, \"minimum\": 0.3000}\n]\n");
    EXPECT_EQ(DefautsJson({}), "[]\n");
}

TEST(Connexion, MarksWhatTouchesThroughTracksAndNotTheNeighbour) {
    Document doc;
    Ajouter(doc, Pastille(2.54, 100, 100));
    Ajouter(doc, Element(Genres::Piste, 4, 100, 100, 200, 100));
    Ajouter(doc, Pastille(2.54, 200, 100));
    // 0.1 mm beyond the second pad.
    Ajouter(doc, Pastille(2.54, 210 + U(0.1), 100));
    const Connexion c = SuivreConnexion(doc, 1, {150, 100.5});
    std::vector<RefElement> attendus{{2, 1}, {4, 1}, {4, 2}};
    std::vector<RefElement> obtenus = c.elements;
    const auto ordre = [](const RefElement& a, const RefElement& b) {
        return std::pair(a.magasin, a.indice) < std::pair(b.magasin, b.indice);
    };
    std::sort(obtenus.begin(), obtenus.end(), ordre);
    EXPECT_EQ(obtenus, attendus);
    EXPECT_EQ(c.pastilles, 2);
    // The neighbour alone, from a click on it; nothing from a click beside the copper or on
    // the other face.
    const Connexion voisin = SuivreConnexion(doc, 1, {210 + U(0.1), 103});
    EXPECT_EQ(voisin.elements, (std::vector<RefElement>{{4, 3}}));
    EXPECT_TRUE(SuivreConnexion(doc, 1, {150, 120}).elements.empty());
    EXPECT_TRUE(SuivreConnexion(doc, 2, {150, 100}).elements.empty());
}

} // namespace
} // namespace velorne
