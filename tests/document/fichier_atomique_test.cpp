/*
 * Basic tests of EcrireFichierAtomique and LireFichier. Each test works in its own folder, and
 * NombreFichiers counts its entries to show that no temporary remains. The tests cover byte-exact
 * replacement, failures that leave the target intact and give a French message naming the path,
 * refusal to read anything other than a regular file, and the TailleFichierMaximum limit.
 */
#include "document/fichier_atomique.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;

class FichierAtomique : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name keep folders distinct across concurrent runs and tests;
        // remove_all clears anything left by an earlier crashed run.
        dossier = fs::temp_directory_path() /
                  ("velorne_atomique_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }

    std::size_t NombreFichiers() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dossier), fs::directory_iterator()));
    }

    fs::path dossier;
};

TEST_F(FichierAtomique, ReplacesTheContentAndLeavesNoTemporaryFile) {
    // The target name ends in a space and is used exactly as written.
    const fs::path cible = dossier / "Tmp.tpn ";
    ASSERT_TRUE(EcrireFichierAtomique(cible, "ancien"));
    // The length-5 constructor keeps the embedded NUL, which a plain literal would cut off; the
    // CRLF checks that bytes are written untranslated.
    ASSERT_TRUE(EcrireFichierAtomique(cible, std::string("a\0b\r\n", 5)));
    EXPECT_EQ(LireFichier(cible), std::string("a\0b\r\n", 5));
    // One entry: the temporaries of both writes are gone.
    EXPECT_EQ(NombreFichiers(), 1u);
}

TEST_F(FichierAtomique, FailureLeavesTheTargetAndExplainsInFrench) {
    const fs::path cibleDossier = dossier / "un dossier.tpn";
    fs::create_directory(cibleDossier);
    fs::create_directory(cibleDossier / "contenu");
    std::ofstream(dossier / "fichier") << "x";
    // The three failing targets are a non-empty folder in place of the file, a missing parent, and
    // a regular file used as parent.
    const fs::path cibles[] = {cibleDossier, dossier / "absent" / "a.tpn",
                               dossier / "fichier" / "a.tpn"};
    for (const fs::path& cible : cibles) {
        std::string erreur;
        EXPECT_FALSE(EcrireFichierAtomique(cible, "nouveau", &erreur)) << cible;
        EXPECT_NE(erreur.find("Impossible"), std::string::npos) << erreur;
        EXPECT_NE(erreur.find(cible.string()), std::string::npos) << erreur;
    }
    EXPECT_TRUE(fs::is_directory(cibleDossier / "contenu"));
    EXPECT_EQ(LireFichier(dossier / "fichier"), "x");
    // Two entries: the folder and "fichier"; no temporary survived any of the failures.
    EXPECT_EQ(NombreFichiers(), 2u);
}

TEST_F(FichierAtomique, ReadingGivesNothingForWhatIsNotARegularFile) {
    EXPECT_EQ(LireFichier(dossier / "absent"), std::nullopt);
    EXPECT_EQ(LireFichier(dossier), std::nullopt);
    const fs::path tube = dossier / "tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    EXPECT_EQ(LireFichier(tube), std::nullopt);
    const fs::path vide = dossier / "vide";
    std::ofstream(vide).close();
    // An empty regular file reads as an empty string, not nullopt, so empty content is told apart
    // from a refused read.
    EXPECT_EQ(LireFichier(vide), "");
}

TEST_F(FichierAtomique, ReadingRefusesAFileBeyondTheSizeLimit) {
    const fs::path gros = dossier / "gros";
    std::ofstream(gros).close();
    // resize_file makes the file one byte over the limit without writing its content.
    fs::resize_file(gros, TailleFichierMaximum + 1);
    EXPECT_EQ(LireFichier(gros), std::nullopt);
}

} // namespace
} // namespace velorne
