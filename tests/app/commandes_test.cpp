/*
 * Tests the info and convert subcommands on a sample typon, both in process through
 * ExecuterCommande and by running the built program with QProcess. The fixture gives each test a
 * fresh temporary folder with helpers to write, read and list files in it. The checks cover the
 * output text, the three exit codes (success, failure, usage) and that failures leave the folder
 * untouched. EstSousCommande decides which argument lists go to the commands rather than the
 * editor.
 */
#include "app/commandes.h"
#include "document/date.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace velorne {
namespace {

// Written in walk order, so that a save gives back the same lines.
const std::string Typon = "\"Lig\",\"N\",0,40,40,160,40,1\r\n"
                          "\"Rond\",\"N\",12.5,10,10,0,0,2\r\n"
                          "\"Pist\",\"N\",6,100,100,220,100,1\r\n"
                          "\"Cerc\",\"N\",8,100,100,0,0,1\r\n"
                          "\"Txt\",\"Caf\xe9, 1\",0,30,30,1,0,2\r\n"
                          "\"Taille\",\"N\",0,7200,10080,0,0,0\r\n"
                          "\"Copyright\",\"Raz\xe9zod E03/12/202605/12/2026\"\r\n";

const std::string InfoTypon = "Seri1 1\n"
                              "Seri2 1\n"
                              "Pistes1 1\n"
                              "Pistes2 0\n"
                              "Pastilles1 1\n"
                              "Pastilles2 1\n"
                              "HauteurTypon 7200\n"
                              "LargeurTypon 10080\n"
                              "Auteur Raz\xc3\xa9zod E\n"
                              "DateCreation 03/12/2026\n"
                              "DateModif 05/12/2026\n";

struct Resultat {
    int code;
    std::string out;
    std::string err;
};

// Runs a command in process, capturing its exit code and both streams as strings.
Resultat Executer(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = ExecuterCommande(args, out, err);
    return {code, out.str(), err.str()};
}

class CommandesTest : public ::testing::Test {
protected:
    // Each fixture owns a fresh QTemporaryDir, removed with it, so tests never see each other's
    // files.
    std::filesystem::path dossier() const { return temp_.path().toStdString(); }

    std::string ecrire(const std::string& nom, const std::string& contenu) const {
        // Binary mode keeps the \r\n line ends exactly as given; the temporary stream is flushed
        // and closed before the path is returned.
        std::ofstream(dossier() / nom, std::ios::binary) << contenu;
        return (dossier() / nom).string();
    }
    std::string lire(const std::filesystem::path& chemin) const {
        std::ifstream entree(chemin, std::ios::binary);
        std::ostringstream contenu;
        contenu << entree.rdbuf();
        return contenu.str();
    }
    std::vector<std::filesystem::path> contenuDossier(const std::filesystem::path& d) const {
        std::vector<std::filesystem::path> noms;
        for (const auto& entree : std::filesystem::recursive_directory_iterator(d)) {
            noms.push_back(entree.path());
        }
        // Sorted, so two listings compare equal whatever order the directory iterator yields.
        std::sort(noms.begin(), noms.end());
        return noms;
    }

private:
    QTemporaryDir temp_;
};

TEST_F(CommandesTest, InfoListsCountsSizeAuthorAndDates) {
    const Resultat r = Executer({"info", ecrire("plan.tpn", Typon)});

    EXPECT_EQ(r.code, SortieReussie);
    EXPECT_EQ(r.out, InfoTypon);
    EXPECT_EQ(r.err, "");
}

TEST_F(CommandesTest, ConvertRewritesTheTyponWithTodayAsModificationDate) {
    const std::string entree = ecrire("plan.tpn", Typon);
    const std::filesystem::path sortie = dossier() / "copie.tpn";
    // Today's date is read before and after the run, so a run spanning midnight still matches one
    // of them.
    const std::string avant = Date::aujourdhui().texte();

    const Resultat r = Executer({"convert", entree, sortie.string()});

    const std::string apres = Date::aujourdhui().texte();
    EXPECT_EQ(r.code, SortieReussie);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const std::string ecrit = lire(sortie);
    // The last 13 characters of Typon are the modification date (10) plus the closing quote, \r
    // and \n (3); everything before must come back unchanged.
    const std::string debut = Typon.substr(0, Typon.size() - 13);
    EXPECT_TRUE(ecrit == debut + avant + "\"\r\n" || ecrit == debut + apres + "\"\r\n") << ecrit;
    // The input file is left as it was.
    EXPECT_EQ(lire(entree), Typon);
}

TEST_F(CommandesTest, ConvertOntoItsOwnInputRewritesItInPlace) {
    const std::string chemin = ecrire("plan.tpn", Typon);

    EXPECT_EQ(Executer({"convert", chemin, chemin}).code, SortieReussie);

    // Only the text before the modification date is compared, since converting in place rewrites
    // that date.
    EXPECT_EQ(lire(chemin).substr(0, Typon.size() - 13), Typon.substr(0, Typon.size() - 13));
}

struct CasEchec {
    const char* nom;
    std::size_t fautif; // argument naming the file at fault
    // Builds the argument list from the test's folder, which is known only at run time.
    std::vector<std::string> (*args)(const std::filesystem::path& dossier);
};

TEST_F(CommandesTest, UnreadableInputOrUnwritableOutputFailsAndWritesNothing) {
    ecrire("plan.tpn", Typon);
    // A folder with a typon's name, used both as an unreadable input and as an unwritable output.
    std::filesystem::create_directory(dossier() / "rep.tpn");
    const CasEchec cas[] = {
        {"missing input", 1,
         [](const std::filesystem::path& d) {
             return std::vector<std::string>{"convert", (d / "absent.tpn").string(),
                                             (d / "sortie.tpn").string()};
         }},
        {"input is a folder", 1,
         [](const std::filesystem::path& d) {
             return std::vector<std::string>{"convert", (d / "rep.tpn").string(),
                                             (d / "sortie.tpn").string()};
         }},
        {"output in a missing folder", 2,
         [](const std::filesystem::path& d) {
             return std::vector<std::string>{"convert", (d / "plan.tpn").string(),
                                             (d / "absent" / "sortie.tpn").string()};
         }},
        {"output is a folder", 2,
         [](const std::filesystem::path& d) {
             return std::vector<std::string>{"convert", (d / "plan.tpn").string(),
                                             (d / "rep.tpn").string()};
         }},
        {"info on a missing file", 1,
         [](const std::filesystem::path& d) {
             return std::vector<std::string>{"info", (d / "absent.tpn").string()};
         }},
        {"info on a folder", 1,
         [](const std::filesystem::path& d) {
             return std::vector<std::string>{"info", (d / "rep.tpn").string()};
         }},
    };
    // The listing taken before the cases; each case must leave it, and plan.tpn, exactly as they
    // were, so no partial output may remain.
    const auto avant = contenuDossier(dossier());
    for (const CasEchec& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<std::string> args = c.args(dossier());

        const Resultat r = Executer(args);

        EXPECT_EQ(r.code, SortieEchec);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("velorne : ")) << r.err;
        // The message must name the faulty file, picked by its index in the arguments: 1 for the
        // input, 2 for the output.
        EXPECT_NE(r.err.find(args.at(c.fautif)), std::string::npos) << r.err;
        // These are run-time failures, not usage errors, so no usage text follows the message.
        EXPECT_EQ(r.err.find("Usage"), std::string::npos) << r.err;
        EXPECT_EQ(contenuDossier(dossier()), avant);
        EXPECT_EQ(lire(dossier() / "plan.tpn"), Typon);
    }
}

TEST(Commandes, WrongCommandOrArgumentCountShowsUsageOnStderr) {
    // Each list is an unknown command or option, or a known one with the wrong argument count;
    // --version takes no argument.
    const std::vector<std::vector<std::string>> cas = {
        {},
        {"bogus"},
        {"-x"},
        {"info"},
        {"info", "a.tpn", "b.tpn"},
        {"convert", "a.tpn"},
        {"convert", "a.tpn", "b.tpn", "c.tpn"},
        {"--version", "x"},
    };
    for (const auto& args : cas) {
        SCOPED_TRACE(args.empty() ? std::string("(none)") : args.front());
        const Resultat r = Executer(args);

        EXPECT_EQ(r.code, SortieUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage :"), std::string::npos);
        if (!args.empty()) {
            // The message quotes the first argument between « and ».
            EXPECT_NE(r.err.find("« " + args.front() + " »"), std::string::npos) << r.err;
        }
    }
}

TEST(Commandes, HelpListsEveryCommandAndVersionNamesIt) {
    const Resultat aide = Executer({"--help"});
    EXPECT_EQ(aide.code, SortieReussie);
    EXPECT_EQ(aide.err, "");
    for (const Commande& commande : Commandes()) {
        // The name, then its role on the same line.
        const std::size_t nom = aide.out.find("\n  " + std::string(commande.nom) + " ");
        ASSERT_NE(nom, std::string::npos) << commande.nom;
        // If the role is missing, find gives npos, which is above any line end, so the check fails
        // as well.
        const std::size_t role = aide.out.find(std::string(commande.role), nom);
        EXPECT_LT(role, aide.out.find('\n', nom + 1)) << commande.nom;
    }
    EXPECT_NE(Executer({"info", "--help"}).out.find("Usage : velorne info FICHIER.tpn\n"),
              std::string::npos);
    EXPECT_NE(
        Executer({"convert", "--help"}).out.find("Usage : velorne convert ENTREE.tpn SORTIE.tpn\n"),
        std::string::npos);

    const Resultat version = Executer({"--version"});
    EXPECT_EQ(version.code, SortieReussie);
    EXPECT_EQ(version.out, std::string("velorne ") + VELORNE_VERSION + "\n");
}

TEST(Commandes, OnlyNoArgumentOrOneTyponGoToTheEditor) {
    // Only no argument or a single .tpn path opens the editor, even a path with a space. A
    // mistyped command such as "inof", anything starting with "-", and two files are all handled
    // as commands.
    const std::vector<std::vector<std::string>> editeur = {{}, {"plan.tpn"}, {"/a b/c.tpn"}};
    const std::vector<std::vector<std::string>> commande = {
        {"info", "a.tpn"}, {"--help"}, {"--bogus"}, {"-x.tpn"}, {"inof"}, {"a.tpn", "b.tpn"}};
    for (const auto& args : editeur) {
        EXPECT_FALSE(EstSousCommande(args)) << (args.empty() ? "(none)" : args.front());
    }
    for (const auto& args : commande) {
        EXPECT_TRUE(EstSousCommande(args)) << args.front();
    }
}

struct Processus {
    int code;
    QByteArray out;
    QByteArray err;
};

// Runs the built program directly, not through a shell; a run not finished within 30 seconds fails
// the test, but whatever it produced is still returned.
Processus Lancer(const QStringList& args) {
    QProcess processus;
    processus.start(QStringLiteral(VELORNE_BINARY), args);
    EXPECT_TRUE(processus.waitForFinished(30000));
    return {processus.exitCode(), processus.readAllStandardOutput(),
            processus.readAllStandardError()};
}

TEST_F(CommandesTest, ProgramTakesItsArgumentsAsIsWithoutAShell) {
    // The file name holds shell syntax: were the arguments passed through a shell, the command
    // substitution would create the file "pris".
    const std::string chemin = ecrire("plan; $(touch pris) 'x'.tpn", Typon);

    const Processus info = Lancer({"info", QString::fromStdString(chemin)});

    EXPECT_EQ(info.code, SortieReussie);
    EXPECT_EQ(info.out.toStdString(), InfoTypon);
    EXPECT_TRUE(info.err.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(dossier() / "pris"));
}

TEST_F(CommandesTest, ProgramReportsFailuresThroughItsExitCode) {
    const Processus manquant =
        Lancer({"convert", QString::fromStdString((dossier() / "absent.tpn").string()),
                QString::fromStdString((dossier() / "b.tpn").string())});
    EXPECT_EQ(manquant.code, SortieEchec);
    EXPECT_FALSE(manquant.err.isEmpty());
    // A failed convert must not create its output file.
    EXPECT_FALSE(std::filesystem::exists(dossier() / "b.tpn"));

    // An unknown command gives the usage exit code, distinct from the failure code.
    const Processus inconnu = Lancer({"bogus"});
    EXPECT_EQ(inconnu.code, SortieUsage);
    EXPECT_TRUE(inconnu.err.contains("Usage :"));

    const Processus aide = Lancer({"--help"});
    EXPECT_EQ(aide.code, SortieReussie);
    EXPECT_TRUE(aide.out.contains("Usage :"));
}

} // namespace
} // namespace velorne
