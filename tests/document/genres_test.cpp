#include "document/document.h"
#include "document/genres.h"

#include <gtest/gtest.h>
#include <set>

namespace velorne {
namespace {

TEST(Genres, EveryKindOnceAndInTheStoreOfItsGroup) {
    std::set<std::string_view> vus;
    for (std::string_view g : Genres::Liste) {
        EXPECT_FALSE(g.empty());
        EXPECT_TRUE(vus.insert(g).second) << g;
    }
    const std::set<std::string_view> seri{
        Genres::Ligne,       Genres::Rectangle,     Genres::Rond,          Genres::Resistance0,
        Genres::Resistance1, Genres::Condensateur0, Genres::Condensateur1, Genres::Dil0,
        Genres::Dil1,        Genres::Dil2,          Genres::Dil3};
    for (std::string_view g : Genres::Liste) {
        const Groupe attendu = g == Genres::Piste ? Groupe::Pistes
                               : seri.count(g)    ? Groupe::Seri
                                                  : Groupe::Pastilles;
        EXPECT_EQ(GroupeDuGenre(g), attendu) << g;
    }
}

} // namespace
} // namespace velorne
