/*
 * Tests atomic saves under hostile conditions: leftovers from killed saves, another save holding a
 * shared flock on the folder, names that are no file name, bounded reads, a vanished folder, and
 * full or read-only filesystems. Each test gets a private mkdtemp folder, which is removed on
 * teardown. A temporary has the shape dot, target name, dot, six letters or digits, and
 * EstTemporaireDe recognises it. A save removes matching leftovers only while no other holder
 * keeps the folder's shared lock. The tmpfs tests skip when mounting is not possible.
 */
#include "document/document.h"
#include "document/fichier_atomique.h"
#include "document/typon_io.h"
#include "support/tmpfs_monte.h"

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;

class SauvegardeRobuste : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's mutable buffer;
        // afterwards modele holds the name of the folder it created.
        std::string modele = (fs::temp_directory_path() / "velorne_robuste_XXXXXX").string();
        ASSERT_NE(::mkdtemp(modele.data()), nullptr);
        dossier = modele;
    }
    void TearDown() override { fs::remove_all(dossier); }

    // Binary mode writes the bytes exactly as given; an existing file is truncated and replaced.
    void Poser(const fs::path& chemin, const std::string& contenu) const {
        std::ofstream(chemin, std::ios::binary) << contenu;
    }
    // Only direct entries are listed, files and folders alike, so tests can compare the full
    // contents of a folder.
    std::set<std::string> Noms(const fs::path& d) const {
        std::set<std::string> noms;
        for (const auto& entree : fs::directory_iterator(d)) {
            noms.insert(entree.path().filename().string());
        }
        return noms;
    }

    fs::path dossier;
};

// Only the exact shape matches: a leading dot, the exact target name, a dot, then exactly six
// letters or digits. A missing dot, five or seven characters, a hyphen, or a different separator
// all fail; ".plan.tpn.XXXXXX" matches because X is a letter.
TEST(TemporaireDeSauvegarde, IsRecognisedByItsExactShape) {
    struct Cas {
        const char* nom;
        bool attendu;
    };
    const Cas cas[] = {
        {".plan.tpn.aB3xY9", true},  {".plan.tpn.XXXXXX", true},   {"plan.tpn.aB3xY9", false},
        {".plan.tpn.aB3xY", false},  {".plan.tpn.aB3xY9z", false}, {".plan.tpnXaB3xY9", false},
        {".plan.tpn.aB-xY9", false}, {".autre.tpn.aB3xY9", false}, {".plan.tpn", false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(EstTemporaireDe(c.nom, "plan.tpn"), c.attendu) << c.nom;
    }
}

// Each stranger breaks one part of the shape and survives. Both matching leftovers are removed
// whatever they hold. The folder ".plan.tpn.Dossie" has the right shape but is kept, because it is
// a directory.
TEST_F(SauvegardeRobuste, NextSaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse) {
    const fs::path cible = dossier / "plan.tpn";
    Poser(cible, "ancien");
    const std::set<std::string> etrangers = {".autre.tpn.aB3xY9", ".plan.tpn.court",
                                             "plan.tpn.aB3xY9", ".plan.tpn.aB3xY9.bak"};
    for (const std::string& nom : etrangers) {
        Poser(dossier / nom, "à garder");
    }
    Poser(dossier / ".plan.tpn.aB3xY9", "partiel");
    Poser(dossier / ".plan.tpn.Qw12Er", "complet");
    fs::create_directory(dossier / ".plan.tpn.Dossie");

    ASSERT_TRUE(EcrireFichierAtomique(cible, "nouveau"));

    // After the save the folder holds exactly the strangers, the replaced target and the folder
    // that looked like a temporary; no temporary of this save remains.
    std::set<std::string> attendus = etrangers;
    attendus.insert({"plan.tpn", ".plan.tpn.Dossie"});
    EXPECT_EQ(Noms(dossier), attendus);
    std::ifstream lu(cible, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "nouveau");
}

TEST_F(SauvegardeRobuste, LeftoversStayWhileAnotherSaveInTheFolderIsRunning) {
    const fs::path cible = dossier / "plan.tpn";
    Poser(dossier / ".plan.tpn.aB3xY9", "partiel");
    // A save under way holds the shared lock on its folder.
    const int enCours = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(enCours, 0);
    // This descriptor stands for a concurrent save. While it holds LOCK_SH, the first write must
    // still succeed but must leave the leftover alone.
    ASSERT_EQ(::flock(enCours, LOCK_SH), 0);

    ASSERT_TRUE(EcrireFichierAtomique(cible, "un"));
    EXPECT_TRUE(fs::exists(dossier / ".plan.tpn.aB3xY9"));

    ::close(enCours);
    ASSERT_TRUE(EcrireFichierAtomique(cible, "deux"));
    // Once the lock is released, the next save clears the leftover, and its own temporary is gone
    // too, leaving only the target.
    EXPECT_EQ(Noms(dossier), std::set<std::string>{"plan.tpn"});
}

// The three targets are an empty path, a path ending in a separator (empty file name) and "..".
// Each one is refused with its own wording before anything is created, which the empty folder
// check at the end confirms.
TEST_F(SauvegardeRobuste, NamesThatAreNoFileNameAreRefusedWithTheirOwnMessage) {
    struct Cas {
        fs::path cible;
        std::string message;
    };
    const Cas cas[] = {
        {"", "Impossible d'écrire : aucun nom de fichier donné."},
        {dossier / "", "Impossible de remplacer « " + (dossier / "").string() +
                           " » : ce n'est pas un nom de fichier."},
        {dossier / "..", "Impossible de remplacer « " + (dossier / "..").string() +
                             " » : ce n'est pas un nom de fichier."},
    };
    for (const Cas& c : cas) {
        std::string erreur;
        EXPECT_FALSE(EcrireFichierAtomique(c.cible, "x", &erreur)) << c.cible;
        EXPECT_EQ(erreur, c.message);
    }
    EXPECT_TRUE(Noms(dossier).empty());
}

// RaisonEchec returns the text between the last " : " and the final period. The first case puts "
// : " inside the folder name, so splitting at the first occurrence would give the wrong reason.
TEST_F(SauvegardeRobuste, ReasonAloneComesOutOfEveryFailureMessage) {
    struct Cas {
        fs::path cible;
        std::string raison;
    };
    const Cas cas[] = {
        {dossier / "absent : x" / "a.tpn", "dossier introuvable"},
        {dossier / "..", "ce n'est pas un nom de fichier"},
        {"", "aucun nom de fichier donné"},
    };
    for (const Cas& c : cas) {
        std::string erreur;
        ASSERT_FALSE(EcrireFichierAtomique(c.cible, "x", &erreur));
        EXPECT_EQ(RaisonEchec(erreur), c.raison) << erreur;
    }
}

// The limit is 100. Exactly 100 bytes reads as Lu, and 101 is TropGrand. A path that goes through
// a regular file counts as Absent, and a directory is PasOrdinaire. Content is empty in every
// state except Lu.
TEST_F(SauvegardeRobuste, BoundedReadTellsWhyAFileWasNotRead) {
    Poser(dossier / "juste.txt", std::string(100, 'a'));
    Poser(dossier / "gros.txt", std::string(101, 'a'));
    fs::create_directory(dossier / "rep");
    struct Cas {
        fs::path chemin;
        EtatLecture etat;
    };
    const Cas cas[] = {
        {dossier / "juste.txt", EtatLecture::Lu},
        {dossier / "gros.txt", EtatLecture::TropGrand},
        {dossier / "absent.txt", EtatLecture::Absent},
        {dossier / "juste.txt" / "x", EtatLecture::Absent},
        {dossier / "rep", EtatLecture::PasOrdinaire},
    };
    for (const Cas& c : cas) {
        const Lecture lecture = LireFichierBorne(c.chemin, 100);
        EXPECT_EQ(lecture.etat, c.etat) << c.chemin;
        EXPECT_EQ(lecture.contenu.size(), c.etat == EtatLecture::Lu ? 100u : 0u) << c.chemin;
    }
}

TEST_F(SauvegardeRobuste, VanishedFolderFailsAndIsNotCreatedAgain) {
    const fs::path sousDossier = dossier / "projet";
    fs::create_directory(sousDossier);
    Poser(sousDossier / "plan.tpn", "ancien");
    // The folder disappears after a file was placed in it, so the save must fail rather than
    // recreate the parent; the last check makes sure the folder was not recreated.
    fs::remove_all(sousDossier);

    std::string erreur;
    EXPECT_FALSE(EcrireFichierAtomique(sousDossier / "plan.tpn", "nouveau", &erreur));

    EXPECT_EQ(erreur, "Impossible de créer un fichier dans le dossier de « " +
                          (sousDossier / "plan.tpn").string() + " » : dossier introuvable.");
    EXPECT_FALSE(fs::exists(sousDossier));
}

// A board of many elements: its file is far larger than 64 KiB.
Document GrandTypon() {
    Document doc;
    doc.ModeFichier = 1;
    // With 4000 elements whose coordinates cycle over 0 to 499, the written file is far larger
    // than the 64 KiB tmpfs used below.
    for (int i = 0; i < 4000; ++i) {
        const auto c = static_cast<float>(i % 500);
        EXPECT_TRUE(AjouterElement(doc, {"Pist", "N", 6, c, c, c + 40, c, 1, 0}));
    }
    return doc;
}

// Returns no answer to any question, so EcrireTypon runs without interaction.
const DemandeTexte SansQuestion = [](const std::string&, const std::string&, const std::string&) {
    return std::nullopt;
};

TEST_F(SauvegardeRobuste, FullDiskKeepsTheOldFileAndLeavesNoPartialFile) {
    // The 64 KiB tmpfs makes the write run out of space. The skip covers environments where
    // mounting is impossible, and raison() says why.
    const test::TmpfsMonte disque(dossier / "disque", "size=64k");
    if (!disque.monte()) {
        GTEST_SKIP() << disque.raison();
    }
    const fs::path cible = dossier / "disque" / "plan.tpn";
    Poser(cible, "ancien");
    Document doc = GrandTypon();

    const ResultatEcriture resultat = EcrireTypon(doc, cible, SansQuestion);

    EXPECT_FALSE(resultat.ok);
    EXPECT_EQ(resultat.erreur, "Impossible d'écrire « " + cible.string() + " » : disque plein.");
    // After the failure only the old target remains, with its old content; the partial temporary
    // has been removed.
    EXPECT_EQ(Noms(dossier / "disque"), std::set<std::string>{"plan.tpn"});
    std::ifstream lu(cible, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "ancien");
}

// A save killed with its temporary almost filling the disk: the next save of the same files
// must find the room again rather than fail with "disque plein" for good.
TEST_F(SauvegardeRobuste, LeftoverOfAKilledSaveNeverMakesTheDiskFull) {
    const test::TmpfsMonte disque(dossier / "disque", "size=64k");
    if (!disque.monte()) {
        GTEST_SKIP() << disque.raison();
    }
    const fs::path d = dossier / "disque";
    // The sizes are chosen so that 40 KiB left over plus a new 40 KiB temporary make 81920 bytes,
    // more than the 65536-byte disk. The write can therefore only succeed if the leftover is
    // removed first.
    const std::string contenu(40 * 1024, 'x');
    struct Cas {
        const char* laisse;
        std::function<bool(std::string*)> ecrire;
    };
    const Cas cas[] = {
        {".plan.tpn.aB3xY9",
         [&](std::string* e) { return EcrireFichierAtomique(d / "plan.tpn", contenu, e); }},
        {".carte.gtl.Qw12Er",
         [&](std::string* e) {
             return EcrireFichiersAtomiques(d, {{"carte.gtl", contenu}, {"carte.drl", "M30\n"}}, e);
         }},
    };
    // Each case empties the disk, plants a leftover named after the first file it writes, and
    // expects the save to succeed and the leftover to be gone. This holds for the single write and
    // for the group write alike.
    for (const Cas& c : cas) {
        for (const auto& e : fs::directory_iterator(d)) {
            fs::remove(e.path());
        }
        Poser(d / c.laisse, contenu);
        std::string erreur;
        EXPECT_TRUE(c.ecrire(&erreur)) << c.laisse << " : " << erreur;
        EXPECT_FALSE(fs::exists(d / c.laisse)) << c.laisse;
    }
}

// The cleanup before a save takes the folder's lock for itself a moment: the save under way
// keeps its own shared lock back, so that a cleanup by another save never takes its temporary.
TEST_F(SauvegardeRobuste, CleanupBeforeWritingLeavesLeftoversOfAWriterStillRunning) {
    Poser(dossier / ".plan.tpn.aB3xY9", "partiel");
    const int enCours = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(enCours, 0);
    ASSERT_EQ(::flock(enCours, LOCK_SH), 0);

    // The group write behaves like the single one: with another shared lock held on the folder, it
    // succeeds but keeps the leftover.
    ASSERT_TRUE(EcrireFichiersAtomiques(dossier, {{"plan.tpn", "un"}}));
    EXPECT_TRUE(fs::exists(dossier / ".plan.tpn.aB3xY9"));
    ::close(enCours);
}

TEST_F(SauvegardeRobuste, ReadOnlyFolderKeepsTheOldFile) {
    const test::TmpfsMonte support(dossier / "support", "size=1m");
    const fs::path cible = dossier / "support" / "plan.tpn";
    std::string raison;
    // As root, the tmpfs is remounted read-only and the expected reason is "support en lecture
    // seule". Otherwise the folder loses write permission and the reason is "accès refusé".
    if (support.monte()) {
        Poser(cible, "ancien");
        ASSERT_TRUE(support.lectureSeule());
        raison = "support en lecture seule";
    } else {
        // Without root, a folder without write permission is what can be had.
        fs::create_directories(cible.parent_path());
        Poser(cible, "ancien");
        fs::permissions(cible.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        raison = "accès refusé";
    }
    Document doc = GrandTypon();

    const ResultatEcriture resultat = EcrireTypon(doc, cible, SansQuestion);

    if (!support.monte()) {
        // Write permission is restored right after the write, before any check, so that TearDown
        // can always remove the folder.
        fs::permissions(cible.parent_path(), fs::perms::owner_all);
    }
    EXPECT_FALSE(resultat.ok);
    EXPECT_EQ(resultat.erreur, "Impossible de créer un fichier dans le dossier de « " +
                                   cible.string() + " » : " + raison + ".");
    // The refused save leaves the folder holding only the old file, with its old content.
    EXPECT_EQ(Noms(cible.parent_path()), std::set<std::string>{"plan.tpn"});
    std::ifstream lu(cible, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "ancien");
}

} // namespace
} // namespace velorne
