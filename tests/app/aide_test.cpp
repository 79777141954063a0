/*
 * Tests the command-line help. The program's help and each command's help must succeed on standard
 * output, with no line wider than LargeurAide characters. Each export option must start a row,
 * long rows must wrap between words, and a wrong argument count must print that command's usage on
 * standard error. Widths are counted in UTF-8 characters, not bytes.
 */
#include "app/commandes.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace velorne {
namespace {

std::size_t Caracteres(const std::string& ligne) {
    std::size_t n = 0;
    for (const char c : ligne) {
        // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so "rôle" counts 4
        // characters though it takes 5 bytes.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    // getline drops each newline and yields no empty last line after a final newline.
    for (std::string ligne; std::getline(flux, ligne);) {
        lignes.push_back(ligne);
    }
    return lignes;
}

void VerifierLargeur(const std::string& texte) {
    for (const std::string& ligne : Lignes(texte)) {
        EXPECT_LE(Caracteres(ligne), LargeurAide) << ligne;
    }
}

TEST(Aide, ProgramAndEveryCommandHelpFitEightyColumns) {
    std::vector<std::vector<std::string>> demandes = {{"--help"}};
    for (const Commande& commande : Commandes()) {
        // Entries starting with "--" are program options rather than commands, so they get no
        // "NAME --help" request.
        if (!commande.nom.starts_with("--")) {
            demandes.push_back({std::string(commande.nom), "--help"});
        }
    }
    // The program help plus four commands; adding or removing a command changes this count.
    ASSERT_EQ(demandes.size(), 5u);
    for (const auto& args : demandes) {
        SCOPED_TRACE(args.front());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(ExecuterCommande(args, out, err), SortieReussie);
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(out.str().starts_with("Usage : velorne ")) << out.str();
        VerifierLargeur(out.str());
    }
}

TEST(Aide, CommandHelpListsEachOptionWithItsRole) {
    const Commande& exporter = Commandes().back();
    ASSERT_EQ(exporter.nom, "export");
    std::ostringstream out;
    std::ostringstream err;
    // --help placed after another option with its value still wins: the help is printed and the
    // run succeeds without any file.
    ASSERT_EQ(ExecuterCommande({"export", "--zoom", "2", "--help"}, out, err), SortieReussie);

    EXPECT_NE(
        out.str().find("Usage : velorne export --format FORMAT [OPTIONS] ENTREE.tpn SORTIE\n"),
        std::string::npos);
    for (const char* forme :
         {"--format png", "--format svg", "--format gerber", "--zoom 1|2|3|4", "--face 1|2",
          "--grille lignes|points|aucune", "--pas 254|127", "--fantaisie", "--serigraphie",
          "--miroir horizontal|vertical|sans", "--percage MM", "--masque MM"}) {
        // A form too wide for its column has its role on the next line.
        const std::string ligne = std::string("\n  ") + forme;
        const std::string aide = out.str();
        EXPECT_TRUE(aide.find(ligne + "  ") != std::string::npos ||
                    aide.find(ligne + "\n") != std::string::npos)
            << forme;
    }
}

TEST(Aide, LongRowsWrapWithinTheWidthAndKeepEveryWord) {
    const std::string role = "un rôle bien plus long que la place qui reste à droite de la "
                             "colonne des formes, coupé entre ses mots";
    const Commande commande{
        "essai",
        "ARGUMENTS",
        "essai",
        "Une description assez longue pour tenir sur plusieurs lignes de "
        "quatre-vingts caractères au plus, sans couper aucun mot en deux.",
        0,
        nullptr,
        {{"--court", role}, {"--une-forme-bien-trop-large-pour-la-colonne", "rôle court"}},
        {}};
    std::ostringstream flux;

    EcrireAideCommande(commande, flux);

    VerifierLargeur(flux.str());
    std::string mots;
    // Joining the lines with spaces turns every line break into a word gap, so a word is found
    // whether or not it ended a line.
    for (std::string ligne : Lignes(flux.str())) {
        mots += ligne + ' ';
    }
    // Every word of the long role must survive the wrapping, and "quatre-vingts" must not be split
    // at its hyphen.
    std::istringstream attendus(role + " rôle court quatre-vingts");
    for (std::string mot; attendus >> mot;) {
        EXPECT_NE(mots.find(" " + mot + " "), std::string::npos) << mot;
    }
    EXPECT_NE(flux.str().find("\n  --une-forme-bien-trop-large-pour-la-colonne\n"),
              std::string::npos);
}

TEST(Aide, WrongArgumentCountShowsThatCommandsUsage) {
    std::ostringstream out;
    std::ostringstream err;

    // convert needs two files; with one it returns SortieUsage and writes the error and that
    // command's usage to stderr only.
    EXPECT_EQ(ExecuterCommande({"convert", "a.tpn"}, out, err), SortieUsage);

    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(err.str().starts_with("velorne : nombre d'arguments incorrect pour « convert ».\n"
                                      "Usage : velorne convert ENTREE.tpn SORTIE.tpn\n"))
        << err.str();
}

} // namespace
} // namespace velorne
