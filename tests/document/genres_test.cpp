#include "document/document.h"
#include "document/genres.h"
#include "document/typon_io.h"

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

// Every code the reader files is a row of the table, found back by its code; a code no row has
// is kept, with the pads, as the unknown kind.
TEST(Genres, TheTableCoversEveryKindTheReaderAccepts) {
    std::string lignes;
    for (std::string_view code : Genres::Liste) {
        lignes += "\"" + std::string(code) + "\",\"N\",3,10,20,30,40,1\r\n";
    }
    lignes += "\"Zz9\",\"N\",3,10,20,30,40,1\r\n";
    Document doc;
    LireTyponTexte(doc, lignes, CouleursParDefaut);
    ASSERT_EQ(TotalElements(doc), static_cast<std::int32_t>(Genres::Liste.size()) + 1);
    for (const Magasin* magasin : doc.magasins()) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            const ElementTypon& e = (*magasin)[i];
            const Genre genre = GenreDuCode(e.Genre);
            if (e.Genre == "Zz9") {
                EXPECT_EQ(genre, Genre::Inconnu);
                EXPECT_EQ(magasin, &doc.Pastilles1);
                continue;
            }
            ASSERT_NE(genre, Genre::Inconnu) << e.Genre;
            EXPECT_EQ(Descripteur(genre).code, e.Genre);
            EXPECT_EQ(MagasinPour(doc, e.Genre, 1), magasin) << e.Genre;
        }
    }
}

// What a typon move shifts: both points of tracks, pads, shapes and the two-point outlines;
// only the anchor of texts and of outlines whose second point holds parameters.
TEST(Genres, SecondPointOnlyWhereItIsAPoint) {
    const std::set<std::string_view> parametres{
        Genres::Texte,         Genres::Rond,          Genres::Resistance0, Genres::Resistance1,
        Genres::Condensateur0, Genres::Condensateur1, Genres::Dil0,        Genres::Dil1,
        Genres::Dil2,          Genres::Dil3};
    for (std::string_view g : Genres::Liste) {
        EXPECT_EQ(DescripteurDuCode(g).secondPoint, parametres.count(g) == 0) << g;
    }
}

} // namespace
} // namespace velorne
