/*
 * Tests that ReecrireTypon, which rewrites the document in memory keeping what a filter accepts in
 * a given store order, leaves the same stores and state as writing those lines to a temporary file
 * and reading it back with LireTypon. The fixture makes a folder per process, builds the test
 * typon with extra elements the format alters or drops, and takes the file route itself in
 * parFichier. Both documents get the same random marks, found from each element's rank in walk
 * order, and are then compared store by store with floats compared bit for bit. Further tests
 * cover keeping everything and a line too long for the reader.
 */
#include "document/ligne_texte.h"
#include "document/reecriture.h"
#include "document/typon_io.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;

class Reecriture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent runs out of each other's folder.
        dossier = fs::temp_directory_path() / ("velorne_reecriture_" + std::to_string(::getpid()));
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }

    // The generated typon of the test data, with elements the file format changes or drops.
    Document genere(std::int16_t faceCourante) {
        Document doc;
        doc.ModeFichier = 1;
        LireTyponDepuis(doc, fs::path(VELORNE_TEST_DATA) / "carte_fabrication.tpn",
                        CouleursParDefaut);
        // The additions are texts with a quote and a comma and with characters outside
        // Windows-1252, a track with values beyond the plain number range, two elements already
        // erased, and one of an unknown genre.
        const ElementTypon ajouts[] = {
            {"Txt", "guillemet \" et virgule, ici", 0, 10.5F, 20.25F, 0, 1, 1, 3},
            {"Txt", "hors page : Ω, accent : é, euro : €", 0, -0.0F, 1e-7F, 1, 0, 2, 4},
            {"Pist", "N", 3.3333333F, 12345.678F, -7.125F, 1e9F, 3, 1, 5},
            {"Cerc", "N", 5, 40, 40, 0, 0, 1, EtapeEffacee},
            {"Lig", "N", 0, 1, 2, 3, 4, 2, EtapeEffacee},
            {"Inconnu", "N", 1, 2, 3, 4, 5, 2, 6},
        };
        for (const ElementTypon& e : ajouts) {
            // MagasinPour picks the store from the genre and the face.
            MagasinPour(doc, e.Genre, e.Face)->ajouter(e);
        }
        // A history of six steps is set, for the rewrite to reset.
        doc.NumEtape = 6;
        doc.Lst = {"1", "2", "3", "4", "5", "6"};
        doc.Face = faceCourante;
        return doc;
    }

    // The rewrite as a file does it: the kept lines written, the file read back.
    void parFichier(Document& doc, const OrdreMagasins& ordre, const FiltreElement& garder) {
        std::string lignes;
        const auto magasins = doc.magasins();
        // Lines follow the given store order, skipping erased elements and those the filter
        // rejects.
        for (int m : ordre) {
            const Magasin& magasin = *magasins[static_cast<std::size_t>(m)];
            for (int i = 1; i <= magasin.Nb(); ++i) {
                if (magasin[i].Etape != EtapeEffacee && garder(magasin[i], m)) {
                    lignes += FormaterLigneElement(magasin[i]);
                }
            }
        }
        // The file is written in binary so the line ends stay as FormaterLigneElement made them.
        std::ofstream(dossier / NomFichierTemporaire, std::ios::binary) << lignes;
        doc.DossierProgramme = dossier;
        // ModeFichier 2 with DossierProgramme set is what makes LireTypon take the temporary file
        // here. Both are put back afterwards.
        doc.ModeFichier = 2;
        LireTypon(doc, CouleursParDefaut);
        doc.ModeFichier = 1;
        doc.DossierProgramme.clear();
    }

    fs::path dossier;
};

bool MemesBits(float a, float b) {
    // The comparison is bitwise, so a negative zero differs from zero.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ComparerElements(const ElementTypon& a, const ElementTypon& b) {
    EXPECT_EQ(a.Genre, b.Genre);
    EXPECT_EQ(a.Texte, b.Texte);
    for (auto [x, y] : {std::pair{a.TailleElem, b.TailleElem},
                        {a.X1, b.X1},
                        {a.Y1, b.Y1},
                        {a.X2, b.X2},
                        {a.Y2, b.Y2}}) {
        EXPECT_TRUE(MemesBits(x, y)) << x << " " << y;
    }
    EXPECT_EQ(a.Face, b.Face);
    EXPECT_EQ(a.Etape, b.Etape);
}

void ComparerDocuments(const Document& a, const Document& b) {
    const auto ma = a.magasins();
    const auto mb = b.magasins();
    for (std::size_t k = 0; k < ma.size(); ++k) {
        ASSERT_EQ(ma[k]->Nb(), mb[k]->Nb()) << "store " << k;
        for (int i = 1; i <= ma[k]->Nb(); ++i) {
            SCOPED_TRACE(testing::Message() << "store " << k << " element " << i);
            ComparerElements((*ma[k])[i], (*mb[k])[i]);
        }
    }
    EXPECT_EQ(a.Face, b.Face);
    EXPECT_EQ(a.NumEtape, b.NumEtape);
    EXPECT_EQ(a.Lst, b.Lst);
    EXPECT_EQ(a.UndoActif, b.UndoActif);
    EXPECT_EQ(a.EtapeAnnulee, b.EtapeAnnulee);
    EXPECT_EQ(a.LargeurTypon, b.LargeurTypon);
    EXPECT_EQ(a.HauteurTypon, b.HauteurTypon);
    EXPECT_EQ(a.Auteur, b.Auteur);
}

TEST_F(Reecriture, InMemoryGivesTheStoresOfTheFileRoundTripForRandomMarks) {
    for (const std::int16_t face : {1, 2}) {
        for (const unsigned graine : {1U, 2U, 3U}) {
            SCOPED_TRACE(testing::Message() << "face " << face << " seed " << graine);
            Document memoire = genere(face);
            ASSERT_GT(TotalElements(memoire), 300);
            Document fichier = genere(face);
            // The same random marks for both: one draw per element in walk order.
            std::vector<bool> marques;
            std::mt19937 alea(graine);
            for (const Magasin* m : memoire.magasins()) {
                for (int i = 1; i <= m->Nb(); ++i) {
                    // About one element in three is marked, and marked elements are dropped.
                    marques.push_back(alea() % 3 == 0);
                }
            }
            auto filtre = [&marques](const Document& doc) {
                return [&marques, &doc](const ElementTypon& e, int m) {
                    // An element's rank is the count of elements in earlier stores plus its offset
                    // from its store's first element. For example, element 5 of store 2, after
                    // stores of 10 and 4 elements, has rank 14 + 4 = 18. This works only because e
                    // refers into the store itself.
                    std::size_t rang = 0;
                    for (int k = 0; k < m; ++k) {
                        rang += static_cast<std::size_t>(doc.magasins()[k]->Nb());
                    }
                    const auto* premier = &(*doc.magasins()[static_cast<std::size_t>(m)])[1];
                    return !marques[rang + static_cast<std::size_t>(&e - premier)];
                };
            };
            // The face chooses which store order the rewrite follows.
            const OrdreMagasins& ordre = face == 1 ? OrdreFace1 : OrdreFace2;
            const std::int32_t avant = TotalElements(memoire);
            ASSERT_TRUE(ReecrireTypon(memoire, CouleursParDefaut, ordre, filtre(memoire)));
            parFichier(fichier, ordre, filtre(fichier));
            ComparerDocuments(memoire, fichier);
            // More than the two erased elements are gone, and something is still kept.
            EXPECT_LT(TotalElements(memoire), avant - 2);
            EXPECT_GT(TotalElements(memoire), 0);
        }
    }
}

TEST_F(Reecriture, KeepingEverythingOnlyDropsWhatUndoRemoved) {
    Document doc = genere(1);
    const std::int32_t avant = TotalElements(doc);
    doc.Enregistre = true;
    ASSERT_TRUE(ReecrireTypon(doc, CouleursParDefaut, OrdreFace1,
                              [](const ElementTypon&, int) { return true; }));
    // Only the two elements already erased are dropped, and the history is reset to no step.
    EXPECT_EQ(TotalElements(doc), avant - 2);
    EXPECT_EQ(doc.NumEtape, 0);
    EXPECT_TRUE(doc.Lst.empty());
    EXPECT_TRUE(doc.Enregistre); // the caller's to set
}

TEST_F(Reecriture, ALineTheReaderWouldSkipLeavesTheDocumentWhole) {
    Document doc = genere(1);
    // A text of LongueurLigneMax bytes gives a line the reader would skip.
    doc.Pastilles1.ajouter(
        ElementTypon{"Txt", std::string(LongueurLigneMax, 'x'), 0, 1, 1, 0, 0, 1, 7});
    const Document copie = doc;
    // The rewrite reports failure, and the document still matches its copy in every store and
    // field.
    EXPECT_FALSE(ReecrireTypon(doc, CouleursParDefaut, OrdreFace1,
                               [](const ElementTypon& e, int) { return e.Genre != "Pist"; }));
    ComparerDocuments(doc, copie);
}

} // namespace
} // namespace velorne
