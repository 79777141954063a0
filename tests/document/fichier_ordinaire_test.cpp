// Files read only when they are regular files: the others refused before they are opened.
#include "document/fichier_ordinaire.h"
#include "support/tube_nomme.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;
using Etat = FichierOrdinaire::Etat;

// The folder is named from the pid and is created in the constructor and removed in the
// destructor, so each test starts with fresh contents.
class FichierOrdinaireTest : public ::testing::Test {
protected:
    FichierOrdinaireTest() {
        dossier_ = fs::temp_directory_path() / ("velorne-ordinaire-" + std::to_string(::getpid()));
        fs::create_directories(dossier_);
    }
    ~FichierOrdinaireTest() override { fs::remove_all(dossier_); }
    fs::path dossier_;
};

TEST_F(FichierOrdinaireTest, OnlyARegularFileIsOpened) {
    std::ofstream(dossier_ / "a.txt", std::ios::binary) << "bonjour";
    TubeNomme tube((dossier_ / "tube").string());
    ASSERT_TRUE(tube.cree());
    struct Cas {
        fs::path chemin;
        Etat etat;
    };
    // A regular file opens. A missing name and a path through a regular file are Absent. A folder,
    // /dev/null and a named pipe are PasOrdinaire. In every case, descripteur() is non-negative
    // exactly when ouvert() is true.
    for (const Cas& c :
         {Cas{dossier_ / "a.txt", Etat::Ouvert}, Cas{dossier_ / "b.txt", Etat::Absent},
          Cas{dossier_ / "a.txt" / "x", Etat::Absent}, Cas{dossier_, Etat::PasOrdinaire},
          Cas{"/dev/null", Etat::PasOrdinaire}, Cas{tube.chemin(), Etat::PasOrdinaire}}) {
        SCOPED_TRACE(c.chemin.string());
        const FichierOrdinaire f(c.chemin);
        EXPECT_EQ(f.etat(), c.etat);
        EXPECT_EQ(f.ouvert(), f.descripteur() >= 0);
    }
    // A reader that had opened the pipe would have been seen by its writer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The pause gives the pipe's writer side time to notice a reader before lu() is checked.
    EXPECT_FALSE(tube.lu());
}

TEST_F(FichierOrdinaireTest, AnOpenFileReadsWholeAndClosesWithTheObject) {
    std::ofstream(dossier_ / "a.txt", std::ios::binary) << "bonjour";
    int fd = -1;
    {
        const FichierOrdinaire f(dossier_ / "a.txt");
        ASSERT_TRUE(f.ouvert());
        // 7 is the length of "bonjour".
        EXPECT_EQ(f.taille(), 7U);
        fd = f.descripteur();
        char octets[16] = {};
        // The buffer is zeroed and larger than the file, so the 7 bytes read are followed by a
        // NUL, which EXPECT_STREQ needs.
        EXPECT_EQ(::read(fd, octets, sizeof octets), 7);
        EXPECT_STREQ(octets, "bonjour");
    }
    // The descriptor was taken inside the scope; once the object is gone, F_GETFD fails on it.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1); // closed
}

} // namespace
} // namespace velorne::test
