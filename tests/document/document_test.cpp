/*
 * Tests the document's six element stores, one for each group and face pair, along with the undo
 * step counter, the refusal messages given before anything is drawn, date parsing and name
 * trimming. Elements go through AjouterElement, which picks the store with MagasinPour and stamps
 * the current step. The limits are EtapeMaximum steps and Magasin::Capacite elements per store.
 */
#include "document/document.h"

#include <gtest/gtest.h>

namespace velorne {
namespace {

// Sets only the genre, the text and the face, and leaves the other fields at their defaults.
ElementTypon Element(const char* genre, std::int16_t face) {
    ElementTypon element;
    element.Genre = genre;
    element.Texte = "N";
    element.Face = face;
    return element;
}

// Indexes follow doc.magasins(): 2 × group for face 1, plus one for face 2.
std::array<int, 6> Comptes(const Document& doc) {
    std::array<int, 6> comptes{};
    for (std::size_t i = 0; i < 6; ++i) {
        comptes[i] = doc.magasins()[i]->Nb();
    }
    return comptes;
}

// Slots are numbered from 1. After retirerDernier the next ajouter reuses slot 2, so "Car" is
// gone. Removing from an empty store keeps the count at 0.
TEST(Magasin, AppendDropsTheSlotsLeftAboveTheCount) {
    Magasin magasin;
    magasin.ajouter(Element("Cerc", 1));
    magasin.ajouter(Element("Car", 1));
    magasin.retirerDernier();
    magasin.ajouter(Element("Civ", 1));
    ASSERT_EQ(magasin.Nb(), 2);
    EXPECT_EQ(magasin[1].Genre, "Cerc");
    EXPECT_EQ(magasin[2].Genre, "Civ");
    magasin.vider();
    EXPECT_EQ(magasin.Nb(), 0);
    magasin.retirerDernier();
    EXPECT_EQ(magasin.Nb(), 0);
}

// Genres are matched case-sensitively. Unknown genres, "pist" and "Dil4" all fall into Pastilles.
TEST(Document, EveryCodeGoesToTheStoreOfItsGroupAndFace) {
    const struct {
        const char* genre;
        Groupe groupe;
    } cas[] = {
        {"Lig", Groupe::Seri},       {"Rect", Groupe::Seri},      {"Rond", Groupe::Seri},
        {"Res0", Groupe::Seri},      {"Res1", Groupe::Seri},      {"Cond0", Groupe::Seri},
        {"Cond1", Groupe::Seri},     {"Dil0", Groupe::Seri},      {"Dil3", Groupe::Seri},
        {"Pist", Groupe::Pistes},    {"Cerc", Groupe::Pastilles}, {"Car", Groupe::Pastilles},
        {"Cih", Groupe::Pastilles},  {"Civ", Groupe::Pastilles},  {"Txt", Groupe::Pastilles},
        {"Plin", Groupe::Pastilles}, {"Tri", Groupe::Pastilles},  {"Xyz", Groupe::Pastilles},
        {"pist", Groupe::Pastilles}, {"Dil4", Groupe::Pastilles},
    };
    Document doc;
    for (const auto& c : cas) {
        EXPECT_EQ(GroupeDuGenre(c.genre), c.groupe) << c.genre;
        const int groupe = static_cast<int>(c.groupe);
        EXPECT_EQ(MagasinPour(doc, c.genre, 1), doc.magasins()[2 * groupe]) << c.genre;
        EXPECT_EQ(MagasinPour(doc, c.genre, 2), doc.magasins()[2 * groupe + 1]) << c.genre;
        // Faces other than 1 and 2 have no store.
        EXPECT_EQ(MagasinPour(doc, c.genre, 0), nullptr);
        EXPECT_EQ(MagasinPour(doc, c.genre, 3), nullptr);
    }
}

TEST(Document, AppendRecordsTheCurrentStepAndIgnoresOtherFaces) {
    Document doc;
    ASSERT_TRUE(NouvelleEtape(doc));
    ASSERT_TRUE(NouvelleEtape(doc));
    // Lig on face 2 lands in Seri2, at index 1. Faces 0 and 3 are refused and leave the counts
    // unchanged.
    EXPECT_TRUE(AjouterElement(doc, Element("Lig", 2)));
    EXPECT_FALSE(AjouterElement(doc, Element("Cerc", 0)));
    EXPECT_FALSE(AjouterElement(doc, Element("Cerc", 3)));
    EXPECT_EQ(Comptes(doc), (std::array<int, 6>{0, 1, 0, 0, 0, 0}));
    // The element records step 2, the current NumEtape after two new steps.
    EXPECT_EQ(doc.Seri2[1].Etape, 2);
    EXPECT_EQ(doc.Seri2[1].Face, 2);
    EXPECT_EQ(TotalElements(doc), 1);
}

TEST(Document, NewStepFillsTheUndoListAndEnablesUndo) {
    Document doc;
    std::vector<bool> annonces;
    doc.SurUndoActif = [&](bool actif) { annonces.push_back(actif); };
    ASSERT_TRUE(NouvelleEtape(doc));
    ASSERT_TRUE(NouvelleEtape(doc));
    EXPECT_EQ(doc.NumEtape, 2);
    EXPECT_EQ(doc.Lst, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(doc.UndoActif);
    // The callback fires on every step, not only when the value changes.
    EXPECT_EQ(annonces, (std::vector<bool>{true, true}));

    AjouterElement(doc, Element("Pist", 1));
    doc.EtapeAnnulee = 2;
    // Emptying clears the elements, the step counter and the list, turns undo off, resets
    // EtapeAnnulee to EtapeEffacee and announces false.
    ViderDocument(doc);
    EXPECT_EQ(TotalElements(doc), 0);
    EXPECT_EQ(doc.NumEtape, 0);
    EXPECT_TRUE(doc.Lst.empty());
    EXPECT_FALSE(doc.UndoActif);
    EXPECT_EQ(doc.EtapeAnnulee, EtapeEffacee);
    EXPECT_EQ(annonces.back(), false);
}

TEST(Document, StepCounterStopsAtTheLastRealStep) {
    Document doc;
    // Stops one step short of the limit, which must still be accepted, then takes the last step
    // and draws in it.
    for (int i = 0; i < EtapeMaximum - 1; ++i) {
        ASSERT_TRUE(NouvelleEtape(doc));
    }
    ASSERT_EQ(RefusEnregistrement(doc, "Cerc"), std::nullopt);
    ASSERT_TRUE(NouvelleEtape(doc));
    AjouterElement(doc, Element("Cerc", 1));
    EXPECT_EQ(doc.Pastilles1[1].Etape, EtapeMaximum);

    EXPECT_EQ(RefusEnregistrement(doc, "Cerc"), MessageEtapesEpuisees);
    EXPECT_FALSE(NouvelleEtape(doc));
    EXPECT_EQ(doc.NumEtape, EtapeMaximum);
    EXPECT_EQ(doc.Lst.size(), static_cast<std::size_t>(EtapeMaximum));
    // The list holds EtapeMaximum entries and the last one is "9999".
    EXPECT_EQ(doc.Lst.back(), "9999");
    EXPECT_EQ(TotalElements(doc), 1);
}

TEST(Document, RefusalNamesTheLimitBeforeAnythingIsDrawn) {
    Document doc;
    doc.NumEtape = EtapeMaximum - 2;
    // The third argument asks for room for that many steps. From EtapeMaximum − 2, two more steps
    // fit but three do not.
    EXPECT_EQ(RefusEnregistrement(doc, "Cerc", 2), std::nullopt);
    EXPECT_EQ(RefusEnregistrement(doc, "Cerc", 3), MessageEtapesEpuisees);
    doc.NumEtape = EtapeMaximum;
    EXPECT_EQ(RefusEnregistrement(doc, "Cerc"),
              "Nombre maximal d'annulations atteint : enregistrez le typon pour continuer.");
    doc.Face = 0;
    // The steps message still wins when the face is 0.
    EXPECT_EQ(RefusEnregistrement(doc, "Cerc"), MessageEtapesEpuisees);
}

TEST(Document, FullStoreRefusesTheElementAndLeavesTheOthersAlone) {
    Document doc;
    doc.Face = 2;
    // Fills Pistes2 to one short of capacity. The fourth argument then asks for two elements,
    // which no longer fit.
    for (int i = 0; i < Magasin::Capacite - 1; ++i) {
        ASSERT_TRUE(AjouterElement(doc, Element("Pist", 2)));
    }
    EXPECT_EQ(RefusEnregistrement(doc, "Pist"), std::nullopt);
    EXPECT_EQ(RefusEnregistrement(doc, "Pist", 1, 2), MessageTyponPlein);
    ASSERT_TRUE(AjouterElement(doc, Element("Pist", 2)));
    EXPECT_EQ(RefusEnregistrement(doc, "Pist"),
              "Le typon est plein : cette couche ne peut pas contenir plus de 32767 éléments.");
    EXPECT_FALSE(AjouterElement(doc, Element("Pist", 2)));
    EXPECT_EQ(doc.Pistes2.Nb(), Magasin::Capacite);
    // A full Pistes2 does not affect the other groups or face 1.
    EXPECT_EQ(RefusEnregistrement(doc, "Cerc"), std::nullopt);
    EXPECT_EQ(RefusEnregistrement(doc, "Lig"), std::nullopt);
    doc.Face = 1;
    EXPECT_EQ(RefusEnregistrement(doc, "Pist"), std::nullopt);
    EXPECT_EQ(TotalElements(doc), 32767);
}

TEST(Document, TotalOfFullStoresDoesNotOverflow) {
    Document doc;
    const ElementTypon element = Element("Cerc", 1);
    for (Magasin* magasin : doc.magasins()) {
        for (int i = 0; i < Magasin::Capacite; ++i) {
            // Calling ajouter directly past capacity is ignored. The total of 6 × 32767 = 196602
            // still fits an int.
            magasin->ajouter(element);
        }
        magasin->ajouter(element);
        EXPECT_EQ(magasin->Nb(), Magasin::Capacite);
    }
    EXPECT_EQ(TotalElements(doc), 6 * 32767);
}

TEST(Date, WrittenInTenCharactersAndReadOnlyWhenItIsARealDay) {
    // Days and months are padded to two digits and years to four, for example 987 becomes 0987.
    // Even a six-digit year gives ten characters.
    EXPECT_EQ((Date{3, 12, 2026}.texte()), "03/12/2026");
    EXPECT_EQ((Date{5, 1, 987}.texte()), "05/01/0987");
    EXPECT_EQ((Date{5, 1, 123456}.texte()).size(), 10u);
    EXPECT_EQ(Date::lire("29/02/2024"), (Date{29, 2, 2024}));
    EXPECT_EQ(Date::lire("31/12/9999"), (Date{31, 12, 9999}));
    // Rejects impossible days such as 29/02 outside a leap year, zero parts, unpadded fields,
    // other separators, five-digit years, letters, empty text and a trailing space.
    for (const char* faux :
         {"29/02/2023", "31/04/2026", "00/01/2026", "01/13/2026", "01/00/2026", "01/01/0000",
          "1/1/2026", "01-01-2026", "01/01/20266", "aa/bb/cccc", "", "01/01/202 "}) {
        EXPECT_EQ(Date::lire(faux), std::nullopt) << faux;
    }
    const Date aujourdhui = Date::aujourdhui();
    EXPECT_EQ(Date::lire(aujourdhui.texte()), aujourdhui);
    EXPECT_GE(aujourdhui.annee, 2024);
}

TEST(Document, NomSansExtensionOteQuatreCaracteresPasQuatreOctets) {
    // Counts characters, not bytes. "Montéé€" has seven characters, so dropping four leaves "Mon".
    // A name shorter than four characters gives an empty result.
    EXPECT_EQ(NomSansExtension("Typon (sans_nom).tpn"), "Typon (sans_nom)");
    EXPECT_EQ(NomSansExtension("Carte été.tpn"), "Carte été");
    EXPECT_EQ(NomSansExtension("Montéé€"), "Mon");
    EXPECT_EQ(NomSansExtension("tpn"), "");
    EXPECT_EQ(NomSansExtension(""), "");
}

} // namespace
} // namespace velorne
