#include "document/ligne_texte.h"
#include "document/typon_io.h"
#include "support/lignes_elements.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velorne {
namespace {

// Everything a read leaves: every element of every store, then the record buffer.
std::string Etat(const Document& doc) {
    std::string texte;
    for (const Magasin* magasin : doc.magasins()) {
        texte += "|" + std::to_string(magasin->Nb());
        for (int i = 1; i <= magasin->Nb(); ++i) {
            const ElementTypon& e = (*magasin)[i];
            texte += "[" + e.Genre + "/" + e.Texte + "/" + std::to_string(e.TailleElem) + "/" +
                     std::to_string(e.X1) + "/" + std::to_string(e.Y1) + "/" +
                     std::to_string(e.X2) + "/" + std::to_string(e.Y2) + "/" +
                     std::to_string(e.Face) + "]";
        }
    }
    texte += "#" + std::to_string(doc.Face) + "/" + std::to_string(doc.HauteurTypon) + "/" +
             std::to_string(doc.LargeurTypon) + "/" + doc.Auteur;
    return texte;
}

std::string Lire(const std::string& contenu) {
    Document doc;
    LireTyponTexte(doc, contenu, CouleursParDefaut);
    return Etat(doc);
}

// Lines the usual one-pass reading takes, lines it must hand to the general splitter, and
// lines nobody reads.
const char* const Lignes[] = {
    "\"Pist\",\"N\",4,10,20,50,20,1",
    "\"Cerc\",\"N\",3.5,-12.25,7,0,0,2",
    "\"Txt\",\"Bonjour, monde\",0,100,100,1,0,1",
    "\"Car\",\"\",1E+05,2.5e-3,1e3,-0,+7,1",
    "\"Plin\",\"N\",0,1.123456789,99999999,0.00000000001,3,1",
    "\"Taille\",\"N\",0,3000,4500,0,0,0",
    "\"Copyright\",\"Jean Dupont01/02/202503/04/2025\"",
    "\"Copyright\",\"N\",1,2,3,4,5,1",
    "\"Pist\",\"N\",4,10,20,50,20,1,9",
    "\"Pist\",\"N\",4,10,20,50,20",
    "\"Pist\" ,\"N\",4,10,20,50,20,1",
    "\"Pist\",\"N\", 4,10,20,50,20,1",
    "\"Pist\",\"N\",4,10,20,50,20,1 ",
    "\"Pist\",\"N\",4,10,20,50,20,1.5",
    "\"Pist\",\"N\",4,10,20,50,20,2.5",
    "\"Pist\",\"N\",4,10,20,50,20,70000",
    "\"Pist\",\"N\",4,,20,50,20,1",
    "\"Pist\",\"N\",4,1e99,20,50,20,1",
    "\"Pist\",\"N\",4,1-2,20,50,20,1",
    "\"Pist\",\"N\",4,10,20,50,20,\"1\"",
    "Pist,N,4,10,20,50,20,1",
    "\"Pist\",\"texte ouvert,4,10,20,50,20,1",
    "\"Pist\"x,\"N\",4,10,20,50,20,1",
    "\"Rond\",\"N\",7,300,200,0,0,3",
    "",
    ",,,,,,,",
};

// One-pass or not, a line reads as the general splitter reads it (a leading blank sends a
// line the general way, which drops that blank).
TEST(LectureTypon, LigneUsuelleLueCommeParLeDecoupageGeneral) {
    for (const char* ligne : Lignes) {
        for (const char* fin : {"\r\n", "\n", "\r", ""}) {
            const std::string texte = std::string(ligne) + fin + "\"Cerc\",\"N\",2,5,5,0,0,1\r\n";
            const std::string general =
                " " + std::string(ligne) + fin + " \"Cerc\",\"N\",2,5,5,0,0,1\r\n";
            EXPECT_EQ(Lire(texte), Lire(general)) << ligne;
        }
    }
}

TEST(LectureTypon, CompteLesLignesDElementsCommeLeDecoupageGeneral) {
    for (const char* ligne : Lignes) {
        for (const char* fin : {"\r\n", "\n", ""}) {
            for (const std::string& texte :
                 {std::string(ligne) + fin + "\"Cerc\",\"N\",2,5,5,0,0,1\r\n",
                  "\"Cerc\",\"N\",2,5,5,0,0,1\r\n" + std::string(ligne) + fin}) {
                Document doc;
                EXPECT_EQ(LireTyponTexte(doc, texte, CouleursParDefaut), LignesElements(texte))
                    << ligne;
            }
        }
    }
}

TEST(LectureTypon, LignesDElementsCompteesQuOnLesRangeOuNon) {
    struct Cas {
        std::string contenu;
        int lignes;
        int ranges;
    };
    const std::string trop(LongueurLigneMax + 1, 'a');
    const Cas cas[] = {
        {"", 0, 0},
        {"\"Taille\",\"N\",0,3000,4500,0,0,0\r\n\"Copyright\",\"A01/02/202503/04/2025\"\r\n", 0, 0},
        {"\"Taille\",\"N\",0,3000,4500,0,0,0\r\n\"Pist\",\"N\",4,10,20,50,20,1\r\n"
         "\"Cerc\",\"N\",3,1,2,0,0,2\r\n",
         2, 2},
        // A face neither 1 nor 2, and an unreadable line: met, not stored.
        {"\"Pist\",\"N\",4,10,20,50,20,1\r\n\"Pist\",\"N\",4,10,20,50,20,3\r\n"
         "n'importe quoi\r\n",
         3, 1},
        {"\"Txt\",\"" + trop + "\",0,3,4,0,0,1\r\n\r\n\r\n\"Cerc\",\"N\",3,1,2,0,0,2", 2, 1},
    };
    for (const Cas& c : cas) {
        Document doc;
        EXPECT_EQ(LireTyponTexte(doc, c.contenu, CouleursParDefaut), c.lignes) << c.contenu;
        EXPECT_EQ(TotalElements(doc), c.ranges) << c.contenu;
    }
}

// A line longer than any real drawing has is skipped like a bad line, the rest read.
TEST(LectureTypon, LigneTropLongueSauteeEtLaSuiteLue) {
    const std::string longue(LongueurLigneMax - 30, 'a');
    const std::string tropLongue(LongueurLigneMax + 1, 'a');
    const std::string virgules(3 * LongueurLigneMax, ',');
    Document doc;
    LireTyponTexte(doc,
                   "\"Txt\",\"" + longue + "\",0,1,2,0,0,1\r\n" + "\"Txt\",\"" + tropLongue +
                       "\",0,3,4,0,0,1\r\n" + virgules + "\r\n" + "\"Pist\",\"N\",4,1,2,3,2,1" +
                       virgules + "\n\"Cerc\",\"N\",2,5,5,0,0,2",
                   CouleursParDefaut);
    ASSERT_EQ(doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(doc.Pastilles1[1].Texte, longue);
    EXPECT_EQ(doc.Pistes1.Nb(), 0);
    ASSERT_EQ(doc.Pastilles2.Nb(), 1);
    EXPECT_EQ(doc.Pastilles2[1].X1, 5.0F);
}

// The splitter gives a too-long line one empty field, so that a line counter still sees a line
// the reader did not load.
TEST(LectureTypon, LigneTropLongueDonneUnChampVide) {
    const std::string contenu = std::string(LongueurLigneMax + 5, ',') + "\r\nfin";
    std::vector<ChampBrut> champs;
    std::size_t pos = 0;
    ASSERT_TRUE(LigneSuivanteDecoupee(contenu, pos, champs));
    ASSERT_EQ(champs.size(), 1U);
    EXPECT_EQ(champs[0].brut, "");
    ASSERT_TRUE(LigneSuivanteDecoupee(contenu, pos, champs));
    ASSERT_EQ(champs.size(), 1U);
    EXPECT_EQ(champs[0].brut, "fin");
    EXPECT_FALSE(LigneSuivanteDecoupee(contenu, pos, champs));
}

} // namespace
} // namespace velorne
