/*
 * Checks the tool table: each name appears once, the codes run from Piste to DeplacerTypon plus
 * TexteAnnule, the two no-tool values are 20 and 31, and a sized tool is one whose code is at most
 * PastCIV.
 */
#include "render/etat_dessin.h"
#include "render/outils.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string_view>
#include <vector>

namespace velorne {
namespace {

TEST(Outils, TheListHoldsEveryToolOnceUnderItsOwnName) {
    std::vector<std::int16_t> codes;
    std::set<std::string_view> noms;
    for (const Outils::Entree& e : Outils::Liste) {
        codes.push_back(e.code);
        EXPECT_FALSE(e.nom.empty());
        EXPECT_TRUE(noms.insert(e.nom).second) << e.nom;
    }
    std::sort(codes.begin(), codes.end());
    // Every code from the track to the typon move, then the second no-tool value.
    std::vector<std::int16_t> attendus;
    for (std::int16_t c = Outils::Piste; c <= Outils::DeplacerTypon; ++c) {
        attendus.push_back(c);
    }
    attendus.push_back(Outils::TexteAnnule);
    EXPECT_EQ(codes, attendus);
}

TEST(Outils, TheTwoNoToolValuesAreDistinctAndTheStateStartsWithTheFirst) {
    EXPECT_NE(Outils::Aucun, Outils::TexteAnnule);
    EXPECT_EQ(Outils::Aucun, 20);
    EXPECT_EQ(Outils::TexteAnnule, 31);
    EXPECT_EQ(EtatDessin{}.Outil, Outils::Aucun);
}

TEST(Outils, OnlyTracksAndPadsAreSizedTools) {
    for (const Outils::Entree& e : Outils::Liste) {
        // EstOutilTaille must be true exactly for codes up to PastCIV.
        EXPECT_EQ(Outils::EstOutilTaille(e.code), e.code <= Outils::PastCIV) << e.nom;
    }
}

} // namespace
} // namespace velorne
