/*
 * Checks that saving through the command line fails with exactly one French message, a failing
 * exit code and no stray files, and that the old target survives a full disk, a read-only mount, a
 * vanished folder or a kill in the middle of a write. Each test gets its own QTemporaryDir.
 * executer runs ExecuterCommande inside the test process and captures both streams into strings.
 * lancer starts the built binary with its temporary files sent to tmp() and its settings folder
 * set to a chosen home. Most tests compare folder listings taken before and after a run, to show
 * that nothing was left behind.
 */
#include "app/commandes.h"
#include "document/fichier_atomique.h"
#include "support/tmpfs_monte.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace velorne {
namespace {

namespace fs = std::filesystem;

// A small valid input with CRLF line ends. Several tests compare a target against it byte for byte
// to tell whether the old file or the new one is on disk.
const std::string Typon = "\"Pist\",\"N\",6,100,100,220,100,1\r\n"
                          "\"Taille\",\"N\",0,7200,10080,0,0,0\r\n"
                          "\"Copyright\",\"Auteur03/12/202605/12/2026\"\r\n";

// Holds the exit code and the captured standard output and standard error of one run, whether it
// ran in the test process or as a child.
struct Processus {
    int code;
    std::string out;
    std::string err;
};

class SauvegardeCommande : public ::testing::Test {
protected:
    // The QTemporaryDir is removed with the fixture, so every test starts from an empty folder.
    fs::path dossier() const { return temp_.path().toStdString(); }

    fs::path poser(const std::string& nom, const std::string& contenu) const {
        // Writes in binary mode so the CRLF ends stay as given. The stream is a temporary, so it
        // is flushed and closed before the path is returned.
        std::ofstream(dossier() / nom, std::ios::binary) << contenu;
        return dossier() / nom;
    }
    static std::string lire(const fs::path& chemin) {
        std::ifstream entree(chemin, std::ios::binary);
        std::ostringstream contenu;
        contenu << entree.rdbuf();
        return contenu.str();
    }
    // Lists file names only, without recursing. A set makes the comparisons independent of
    // directory order.
    static std::set<std::string> noms(const fs::path& d) {
        std::set<std::string> resultat;
        for (const auto& entree : fs::directory_iterator(d)) {
            resultat.insert(entree.path().filename().string());
        }
        return resultat;
    }
    // Runs the command in this process against string streams, so the tests can compare the output
    // exactly.
    Processus executer(const std::vector<std::string>& args) const {
        std::ostringstream out;
        std::ostringstream err;
        const int code = ExecuterCommande(args, out, err);
        return {code, out.str(), err.str()};
    }

    // The program as a user starts it: no runtime folder named, its own temporary folder.
    Processus lancer(const QStringList& args, const fs::path& home) const {
        QProcess processus;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // TMPDIR points at tmp(), which this helper does not create, so callers must create it
        // first. Apart from the variables removed and inserted here, the child gets the test's own
        // environment.
        env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(tmp().string()));
        env.insert(QStringLiteral("VELORNE_HOME"), QString::fromStdString(home.string()));
        processus.setProcessEnvironment(env);
        processus.start(QStringLiteral(VELORNE_BINARY), args);
        // If the child does not end within 60000 ms, the expectation fails, but the exit code and
        // the streams are still read.
        EXPECT_TRUE(processus.waitForFinished(60000));
        return {processus.exitCode(), processus.readAllStandardOutput().toStdString(),
                processus.readAllStandardError().toStdString()};
    }
    fs::path tmp() const { return dossier() / "tmp"; }

private:
    QTemporaryDir temp_;
};

// Turns a path into the QString form that QProcess arguments need.
QString Q(const fs::path& chemin) {
    return QString::fromStdString(chemin.string());
}

// Every case must end with SortieEchec, print nothing on standard output, print exactly its one
// message on standard error, and leave the folder listing unchanged.
TEST_F(SauvegardeCommande, EachFailureSaysItsReasonOnce) {
    const fs::path entree = poser("plan.tpn", Typon);
    const fs::path gros = dossier() / "gros.tpn";
    poser("gros.tpn", Typon);
    // Pads the file with zeros to one byte past TailleFichierMaximum, so the size check rejects it
    // before its content matters, both for convert and for info.
    fs::resize_file(gros, TailleFichierMaximum + 1);
    // The parent folder "absent" is never created, so the write must fail with "dossier
    // introuvable".
    const fs::path absente = dossier() / "absent" / "sortie.tpn";
    struct Cas {
        std::vector<std::string> args;
        std::string message;
    };
    const Cas cas[] = {
        {{"convert", entree.string(), ""}, "velorne : aucun nom de fichier de sortie donné.\n"},
        {{"convert", entree.string(), absente.string()},
         "velorne : impossible d'écrire le fichier « " + absente.string() +
             " » : dossier introuvable.\n"},
        {{"convert", gros.string(), (dossier() / "sortie.tpn").string()},
         "velorne : le fichier « " + gros.string() + " » est trop gros (plus de 64 Mio).\n"},
        {{"info", gros.string()},
         "velorne : le fichier « " + gros.string() + " » est trop gros (plus de 64 Mio).\n"},
    };
    const std::set<std::string> avant = noms(dossier());
    for (const Cas& c : cas) {
        // The last argument differs in each case, so it names the failing case in the trace.
        SCOPED_TRACE(c.args.back());
        const Processus r = executer(c.args);
        EXPECT_EQ(r.code, SortieEchec);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
        // An unchanged listing shows that no partial output or temporary file was left behind.
        EXPECT_EQ(noms(dossier()), avant);
    }
}

TEST_F(SauvegardeCommande, ExportLeavesNothingButItsPictureAndSaysNothingElse) {
    fs::create_directory(tmp());
    const fs::path entree = poser("plan.tpn", Typon);
    const fs::path home = dossier() / "programme";

    // The first run must succeed silently and produce a.png. The second must fail only because its
    // target folder does not exist.
    const Processus reussi =
        lancer({"export", "--format", "png", Q(entree), Q(dossier() / "a.png")}, home);
    EXPECT_EQ(reussi.code, SortieReussie);
    EXPECT_EQ(reussi.err, "");
    EXPECT_TRUE(fs::exists(dossier() / "a.png"));

    const Processus rate =
        lancer({"export", "--format", "png", Q(entree), Q(dossier() / "absent" / "b.png")}, home);
    EXPECT_EQ(rate.code, SortieEchec);
    EXPECT_EQ(rate.err, "velorne : impossible d'écrire le fichier « " +
                            (dossier() / "absent" / "b.png").string() +
                            " » : dossier introuvable.\n");

    // home was never created, and neither run may create it.
    EXPECT_FALSE(fs::exists(home));
    EXPECT_TRUE(noms(tmp()).empty());
    // The only names left are the input, the picture and the tmp folder that the test made itself.
    EXPECT_EQ(noms(dossier()), (std::set<std::string>{"a.png", "plan.tpn", "tmp"}));
}

TEST_F(SauvegardeCommande, ExportSaysWhenTheSettingsFileIsTooLargeAndUsesTheDefaults) {
    fs::create_directory(tmp());
    const fs::path home = dossier() / "programme";
    fs::create_directory(home);
    // Writes a short settings file and then pads it with zeros to 60 MiB. The export must still
    // succeed, with a single warning that the defaults are used.
    std::ofstream(home / "Velorne.ini", std::ios::binary) << "\"code\",1";
    fs::resize_file(home / "Velorne.ini", 60u * 1024u * 1024u);
    const fs::path entree = poser("plan.tpn", Typon);

    const Processus r =
        lancer({"export", "--format", "png", Q(entree), Q(dossier() / "a.png")}, home);

    EXPECT_EQ(r.code, SortieReussie);
    EXPECT_EQ(r.err, "velorne : Le fichier de réglages « " + (home / "Velorne.ini").string() +
                         " » est trop gros pour en être un : réglages par défaut.\n");
}

TEST_F(SauvegardeCommande, FullDiskKeepsTheOldFileAndLeavesNoPartialFile) {
    // Mounts a 64k tmpfs. When mounting is not possible, raison() explains why and the test is
    // skipped.
    const test::TmpfsMonte disque(dossier() / "disque", "size=64k");
    if (!disque.monte()) {
        GTEST_SKIP() << disque.raison();
    }
    std::string grand;
    // Builds 4000 lines of about 31 bytes each, roughly 124 KB of input, close to twice the size
    // of the 64k disk.
    for (int i = 0; i < 4000; ++i) {
        grand += "\"Pist\",\"N\",6," + std::to_string(i % 500) + ",100,220,100,1\r\n";
    }
    const fs::path entree = poser("grand.tpn", grand);
    const fs::path cible = dossier() / "disque" / "plan.tpn";
    // The target already holds Typon, and after the failed convert it must still hold exactly
    // that.
    std::ofstream(cible, std::ios::binary) << Typon;

    const Processus r = executer({"convert", entree.string(), cible.string()});

    EXPECT_EQ(r.code, SortieEchec);
    EXPECT_EQ(r.err, "velorne : impossible d'écrire le fichier « " + cible.string() +
                         " » : disque plein.\n");
    EXPECT_EQ(lire(cible), Typon);
    // The disk must hold only the target, which shows that the partial temporary file was removed.
    EXPECT_EQ(noms(cible.parent_path()), std::set<std::string>{"plan.tpn"});
}

TEST_F(SauvegardeCommande, ReadOnlyAndVanishedFoldersKeepTheOldFile) {
    // The input is Typon twice, so a write that got through would change the target's content.
    const fs::path entree = poser("plan.tpn", Typon + Typon);
    const test::TmpfsMonte support(dossier() / "support", "size=1m");
    if (!support.monte()) {
        GTEST_SKIP() << support.raison();
    }
    const fs::path cible = dossier() / "support" / "plan.tpn";
    std::ofstream(cible, std::ios::binary) << Typon;
    // The target is written before the mount is switched to read-only, and the rest of the test
    // depends on that switch succeeding.
    ASSERT_TRUE(support.lectureSeule());

    const Processus seule = executer({"convert", entree.string(), cible.string()});
    EXPECT_EQ(seule.code, SortieEchec);
    EXPECT_EQ(seule.err, "velorne : impossible d'écrire le fichier « " + cible.string() +
                             " » : support en lecture seule.\n");
    EXPECT_EQ(lire(cible), Typon);

    const fs::path disparu = dossier() / "disparu";
    // Creating and then removing the folder yields a path that surely does not exist.
    fs::create_directory(disparu);
    fs::remove(disparu);
    const Processus absent =
        executer({"convert", entree.string(), (disparu / "plan.tpn").string()});
    EXPECT_EQ(absent.code, SortieEchec);
    EXPECT_EQ(absent.err, "velorne : impossible d'écrire le fichier « " +
                              (disparu / "plan.tpn").string() + " » : dossier introuvable.\n");
    // The failed save must not create the folder again.
    EXPECT_FALSE(fs::exists(disparu));
}

// The largest typon: from the shared board generator when it is beside the project, else every
// store filled to its limit with plain elements.
void PoserTyponMaximal(const fs::path& chemin) {
    // VELORNE_GEN_TYPON is a build-time string, and an empty value means there is no generator. A
    // non-zero exit from python3 also falls back to the loop below.
    const std::string generateur = VELORNE_GEN_TYPON;
    if (!generateur.empty() &&
        QProcess::execute(QStringLiteral("python3"),
                          {QString::fromStdString(generateur), QStringLiteral("--largest"),
                           QStringLiteral("--out"), Q(chemin)}) == 0) {
        return;
    }
    std::ofstream flux(chemin, std::ios::binary);
    // Writes three genres times two faces times 32767 lines, one full store for each genre and
    // face pair. Each line is a 40-unit horizontal segment on a 5-unit grid of 400 columns. For
    // example, i = 401 gives x 5 to 45 at y 5.
    for (const char* genre : {"Lig", "Pist", "Cerc"}) {
        for (int face = 1; face <= 2; ++face) {
            for (int i = 0; i < 32767; ++i) {
                flux << '"' << genre << "\",\"N\",6," << 5 * (i % 400) << ',' << 5 * (i / 400)
                     << ',' << 5 * (i % 400) + 40 << ',' << 5 * (i / 400) << ',' << face << "\r\n";
            }
        }
    }
    flux << "\"Taille\",\"N\",0,8640,11520,0,0,0\r\n\"Copyright\",\"Auteur01/01/202601/01/"
            "2026\"\r\n";
}

// Killed at any moment, a save leaves the old file or the whole new one, never a mix; the next
// good save removes the temporary files the killed ones left.
TEST_F(SauvegardeCommande, SaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    const fs::path grand = dossier() / "grand.tpn";
    PoserTyponMaximal(grand);
    const fs::path cible = poser("cible.tpn", Typon);
    const fs::path reference = dossier() / "reference.tpn";

    // Times one full in-process convert so the kills below can be spread over about that duration.
    const auto debut = std::chrono::steady_clock::now();
    ASSERT_EQ(executer({"convert", grand.string(), reference.string()}).code, SortieReussie);
    const auto duree = std::chrono::steady_clock::now() - debut;
    const std::string nouveau = lire(reference);

    constexpr int Moments = 20;
    int anciens = 0;
    for (int i = 1; i <= Moments; ++i) {
        // Puts the old content back before each run, so every moment starts from the same target.
        std::ofstream(cible, std::ios::binary | std::ios::trunc) << Typon;
        QProcess processus;
        processus.start(QStringLiteral(VELORNE_BINARY),
                        {QStringLiteral("convert"), Q(grand), Q(cible)});
        ASSERT_TRUE(processus.waitForStarted());
        // The run inside the process lasts about as long as the one measured above.
        std::this_thread::sleep_for(duree * i / Moments);
        processus.kill();
        ASSERT_TRUE(processus.waitForFinished());
        const std::string apres = lire(cible);
        EXPECT_TRUE(apres == Typon || apres == nouveau)
            << "moment " << i << " : " << apres.size() << " octets";
        // Counts how many kills left the old file. The count is only printed; no split between old
        // and new is required.
        anciens += apres == Typon ? 1 : 0;
    }
    std::cout << "[          ] " << anciens << " fois l'ancien fichier, " << Moments - anciens
              << " fois le nouveau\n";

    ASSERT_EQ(executer({"convert", grand.string(), cible.string()}).code, SortieReussie);
    EXPECT_EQ(lire(cible), nouveau);
    // This test never creates tmp() and runs the child with the test's own environment, so the
    // listing covers the temporary files written beside the target.
    EXPECT_EQ(noms(dossier()), (std::set<std::string>{"cible.tpn", "grand.tpn", "reference.tpn"}));
}

} // namespace
} // namespace velorne
