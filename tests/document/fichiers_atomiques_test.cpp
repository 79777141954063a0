/*
 * Tests EcrireFichiersAtomiques, which writes a group of files into one folder. It creates the
 * folder when needed, replaces files of the same name and leaves other files alone. When it fails
 * partway, it removes what it had placed, including a folder it created itself. Each test gets a
 * root named from the pid and the test name, removed by the destructor. fichiers_ is the two-file
 * group that most cases write.
 */
#include "document/fichier_atomique.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;

class FichiersAtomiques : public ::testing::Test {
protected:
    FichiersAtomiques()
        : racine_(fs::temp_directory_path() /
                  ("velorne_groupe_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(racine_);
    }
    ~FichiersAtomiques() override { fs::remove_all(racine_); }

    static std::set<std::string> Noms(const fs::path& dossier) {
        std::set<std::string> noms;
        for (const auto& f : fs::directory_iterator(dossier)) {
            noms.insert(f.path().filename().string());
        }
        return noms;
    }

    static std::string Lire(const fs::path& chemin) {
        std::ifstream lu(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(lu), {}};
    }

    fs::path racine_;
    // The second name, a.drl, is the one the failing-rename test blocks with a folder.
    const std::vector<FichierAEcrire> fichiers_{{"a.gbl", "cuivre"}, {"a.drl", "trous"}};
};

TEST_F(FichiersAtomiques, CreeLeDossierEtEcritTout) {
    std::string erreur;
    ASSERT_TRUE(EcrireFichiersAtomiques(racine_ / "fab", fichiers_, &erreur)) << erreur;
    // The call created "fab" itself, and the folder holds exactly the two files with their
    // content.
    EXPECT_EQ(Noms(racine_ / "fab"), (std::set<std::string>{"a.gbl", "a.drl"}));
    EXPECT_EQ(Lire(racine_ / "fab" / "a.gbl"), "cuivre");
    EXPECT_EQ(Lire(racine_ / "fab" / "a.drl"), "trous");
}

TEST_F(FichiersAtomiques, RemplaceLesAnciensEtGardeLesAutres) {
    fs::create_directories(racine_ / "fab");
    std::ofstream(racine_ / "fab" / "a.gbl") << "ancien";
    std::ofstream(racine_ / "fab" / "notes.txt") << "à garder";
    ASSERT_TRUE(EcrireFichiersAtomiques(racine_ / "fab", fichiers_));
    EXPECT_EQ(Lire(racine_ / "fab" / "a.gbl"), "cuivre");
    EXPECT_EQ(Lire(racine_ / "fab" / "notes.txt"), "à garder");
    // Three entries: the two written files, one of them replacing the old a.gbl, plus notes.txt,
    // which is untouched.
    EXPECT_EQ(Noms(racine_ / "fab").size(), 3U);
}

TEST_F(FichiersAtomiques, UnRenommageImpossibleRetireToutCeQuiEtaitPose) {
    // A folder sits at the second file's name, so the write of a.drl cannot replace it.
    fs::create_directories(racine_ / "fab" / "a.drl"); // a folder where the second file goes
    std::string erreur;
    EXPECT_FALSE(EcrireFichiersAtomiques(racine_ / "fab", fichiers_, &erreur));
    EXPECT_NE(erreur.find("Impossible de remplacer"), std::string::npos) << erreur;
    // Only the blocking folder is left: no a.gbl and no temporary remain after the failure.
    EXPECT_EQ(Noms(racine_ / "fab"), std::set<std::string>{"a.drl"});
}

TEST_F(FichiersAtomiques, UnDossierCreeEstRetireApresUnEchec) {
    // "sous/b.drl" names a subfolder that does not exist, so the second file fails with "dossier
    // introuvable".
    const std::vector<FichierAEcrire> mauvais{{"a.gbl", "cuivre"}, {"sous/b.drl", "trous"}};
    std::string erreur;
    EXPECT_FALSE(EcrireFichiersAtomiques(racine_ / "fab", mauvais, &erreur));
    EXPECT_NE(erreur.find("dossier introuvable"), std::string::npos) << erreur;
    // The call had created "fab", and it removes that folder again after the failure.
    EXPECT_FALSE(fs::exists(racine_ / "fab"));
}

TEST_F(FichiersAtomiques, ParentAbsentOuFichierAuLieuDUnDossier) {
    std::string erreur;
    // The same erreur string is reused, so each check reads the message from the call just before
    // it.
    EXPECT_FALSE(EcrireFichiersAtomiques(racine_ / "absent" / "fab", fichiers_, &erreur));
    EXPECT_NE(erreur.find("Impossible de créer le dossier"), std::string::npos) << erreur;
    std::ofstream(racine_ / "fichier") << "x";
    EXPECT_FALSE(EcrireFichiersAtomiques(racine_ / "fichier", fichiers_, &erreur));
    EXPECT_NE(erreur.find("n'est pas un dossier"), std::string::npos) << erreur;
    // The root still holds only "fichier", so neither failing call created anything.
    EXPECT_EQ(Noms(racine_), std::set<std::string>{"fichier"});
}

} // namespace
} // namespace velorne
