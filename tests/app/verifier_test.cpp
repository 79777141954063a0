/*
 * Tests the verifier command run in-process. The exit codes are SortieReussie when nothing is
 * found, SortieDefauts when something is found, SortieEchec for bad values or unreadable input,
 * and SortieUsage for bad syntax. Findings print as French text with decimal commas, or as JSON
 * with decimal points. The last test loads a generated typon and checks that VerifierTypon agrees
 * with itself under two gap rules.
 */
#include "app/commande_verifier.h"
#include "app/commandes.h"
#include "document/document.h"
#include "document/typon_io.h"
#include "print/verification.h"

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

struct Resultat {
    int code;
    std::string out;
    std::string err;
};

Resultat Executer(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = ExecuterCommande(args, out, err);
    return {code, out.str(), err.str()};
}

// Two pads 2.54 mm wide, 0.29 mm apart on face 1 (0.29 / 0.254 = 1.1417 units).
const std::string TyponEcart = "\"Cerc\",\"N\",5,100,100,0,0,1\r\n"
                               "\"Cerc\",\"N\",5,111.1417,100,0,0,1\r\n"
                               "\"Taille\",\"N\",0,8640,11520,0,0,0\r\n"
                               "\"Copyright\",\"Essai01/01/202601/01/2026\"\r\n";

class VerifierTest : public ::testing::Test {
protected:
    std::string ecrire(const std::string& nom, const std::string& contenu) const {
        const std::filesystem::path chemin =
            std::filesystem::path(temp_.path().toStdString()) / nom;
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin.string();
    }
    QTemporaryDir temp_;
};

TEST_F(VerifierTest, FindingsInFrenchExitThree) {
    const Resultat r = Executer({"verifier", ecrire("ecart.tpn", TyponEcart)});
    EXPECT_EQ(r.code, SortieDefauts) << r.err;
    // Between the pads the gap is 11.1417 units × 0.254 = 2.83 mm minus the 2.54 mm width, which
    // gives 0.29 mm, below the 0.30 mm minimum. The x is the midpoint of 25.40 mm and 28.23 mm,
    // that is 26.81 mm.
    EXPECT_EQ(r.out, "Écart trop faible : face 1, x 26,81 mm, y 25,40 mm, 0,29 mm "
                     "(minimum 0,30 mm)\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(VerifierTest, OptionsChangeTheRulesAndTheFaces) {
    const std::string typon = ecrire("ecart.tpn", TyponEcart);
    // Accepts a decimal comma. Since 0.29 ≥ 0.25, no finding remains.
    Resultat r = Executer({"verifier", "--ecart", "0,25", typon});
    EXPECT_EQ(r.code, SortieReussie) << r.err;
    EXPECT_EQ(r.out, "Aucun défaut trouvé.\n");
    // Both pads are on face 1, so checking face 2 finds nothing.
    r = Executer({"verifier", "--face", "2", typon});
    EXPECT_EQ(r.code, SortieReussie);
    // A 1.8 mm drill leaves a ring of 0.37 mm on 2.54 mm pads.
    r = Executer({"verifier", "--ecart", "0.2", "--percage", "1.8", "--couronne", "0.4", typon});
    EXPECT_EQ(r.code, SortieDefauts);
    EXPECT_NE(r.out.find("Couronne trop faible : face 1, x 25,40 mm, y 25,40 mm, 0,37 mm"),
              std::string::npos)
        << r.out;
    r = Executer({"verifier", "--json", typon});
    EXPECT_EQ(r.code, SortieDefauts);
    // JSON uses decimal points with four places, and the minimum is the default 0.30.
    EXPECT_EQ(r.out, "[\n  {\"genre\": \"ecart\", \"face\": 1, \"x\": 26.8150, \"y\": 25.4000, "
                     "\"valeur\": 0.2900, \"minimum\": 0.3000}\n]\n");
}

struct CasMauvais {
    std::vector<std::string> options;
    int code;
    std::string message;
};

TEST_F(VerifierTest, BadInputIsSaidInFrench) {
    const std::string typon = ecrire("ecart.tpn", TyponEcart);
    // Going by the messages, --ecart takes 0 to 100 mm and --percage takes more than 0 up to 100
    // mm. "nan" is refused as not a number.
    const CasMauvais cas[] = {
        {{"--ecart", "-0.1"},
         SortieEchec,
         "velorne : la valeur de --ecart doit être positive ou nulle et d'au plus 100 mm : "
         "« -0.1 ».\n"},
        {{"--largeur", "fin"},
         SortieEchec,
         "velorne : la valeur de --largeur n'est pas un nombre : « fin ».\n"},
        {{"--percage", "0"},
         SortieEchec,
         "velorne : la valeur de --percage doit être positive et d'au plus 100 mm : « 0 ».\n"},
        {{"--couronne", "nan"},
         SortieEchec,
         "velorne : la valeur de --couronne n'est pas un nombre : « nan ».\n"},
    };
    for (const CasMauvais& c : cas) {
        std::vector<std::string> args{"verifier"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(typon);
        const Resultat r = Executer(args);
        EXPECT_EQ(r.code, c.code) << c.options[0];
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
    // For a missing file only the prefix is checked, since the rest of the message comes from the
    // reading error.
    const Resultat absent = Executer({"verifier", typon + ".absent"});
    EXPECT_EQ(absent.code, SortieEchec);
    EXPECT_NE(absent.err.find("velorne : "), std::string::npos) << absent.err;
    EXPECT_EQ(absent.out, "");
    const Resultat dossier = Executer({"verifier", temp_.path().toStdString()});
    EXPECT_EQ(dossier.code, SortieEchec);
    // Usage errors are a face outside 1 and 2, an unknown option, a repeated option, a missing
    // file and an extra file.
    EXPECT_EQ(Executer({"verifier", "--face", "3", typon}).code, SortieUsage);
    EXPECT_EQ(Executer({"verifier", "--tout", typon}).code, SortieUsage);
    EXPECT_EQ(Executer({"verifier", "--json", "--json", typon}).code, SortieUsage);
    EXPECT_EQ(Executer({"verifier"}).code, SortieUsage);
    EXPECT_EQ(Executer({"verifier", typon, typon}).code, SortieUsage);
}

TEST_F(VerifierTest, InTheHelp) {
    const Resultat aide = Executer({"--help"});
    EXPECT_NE(aide.out.find("verifier"), std::string::npos);
    const Resultat sienne = Executer({"verifier", "--help"});
    EXPECT_EQ(sienne.code, SortieReussie);
    EXPECT_NE(sienne.out.find("--couronne MM"), std::string::npos) << sienne.out;
}

// The generated typical typon, checked with the default gap and with a gap ten times wider:
// the pieces do not depend on the gap, so the first findings are exactly those of the second
// under 0.30 mm, although the grid's cells differ.
TEST(Verifier, TypicalTyponAgreesAcrossGapsAndCells) {
    const std::string generateur = VELORNE_GEN_TYPON;
    if (generateur.empty()) {
        GTEST_SKIP() << "gen_typon.py introuvable à côté du dépôt";
    }
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("typique.tpn"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), {QString::fromStdString(generateur),
                                                            QStringLiteral("--out"), chemin}),
              0);
    Document doc;
    doc.ModeFichier = 1;
    LireTyponDepuis(doc, chemin.toStdString(), CouleursParDefaut);
    // The typon must have more than 4000 elements, so the comparison covers many grid cells.
    ASSERT_GT(TotalElements(doc), 4000);

    ReglesVerification etroit;
    ReglesVerification large;
    large.ecart = 3.0;
    const std::vector<Defaut> a = VerifierTypon(doc, etroit);
    const std::vector<Defaut> b = VerifierTypon(doc, large);
    std::vector<Defaut> attendus;
    // Derives the narrow findings from the wide ones. Gap and text findings are kept only below
    // the narrow gap, with their minimum rewritten. For example, 0.29 stays with minimum 0.30,
    // while 1.2 is dropped. Other kinds are kept as they are, so the two lists must also match in
    // order.
    for (Defaut d : b) {
        if (d.genre == GenreDefaut::Ecart || d.genre == GenreDefaut::Texte) {
            if (d.valeur >= etroit.ecart) {
                continue;
            }
            d.minimum = etroit.ecart;
        }
        attendus.push_back(d);
    }
    ASSERT_EQ(a.size(), attendus.size());
    std::size_t ecarts = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compares the printed lines, so both sides go through the same rounding.
        EXPECT_EQ(LigneDefaut(a[i]), LigneDefaut(attendus[i]));
        ecarts += a[i].genre == GenreDefaut::Ecart ? 1 : 0;
        if (a[i].genre == GenreDefaut::Ecart) {
            EXPECT_GT(a[i].valeur, 0);
            EXPECT_LT(a[i].valeur, 0.30);
        }
    }
    // At least one gap finding is required, so the comparison is never made on gap-free lists
    // only.
    EXPECT_GT(ecarts, 0U);
}

} // namespace
} // namespace velorne
