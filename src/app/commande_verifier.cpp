/*
 * Parses the `verifier` command line into checking rules, an output choice and one typon path,
 * then reads and parses the typon, runs the copper checks and reports each finding. LireOptions
 * returns either the filled options or the exit code of an error it has already printed, and
 * CommandeVerifier stops on that code before touching any file. The application from
 * ApplicationHorsEcran is created before the checks and kept until the command returns. The exit
 * code separates success, an unreadable file, and findings reported.
 */
#include "app/commande_verifier.h"

#include "app/application_hors_ecran.h"
#include "app/commandes.h"
#include "app/fichier_entree.h"
#include "document/typon_io.h"
#include "print/verification.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

namespace velorne {

namespace {

// Beyond this a minimum in millimetres is a typing slip, not a rule.
constexpr double MillimetresMaximum = 100.0;

// A decimal point or a decimal comma, as a French user may type it.
std::optional<double> LireMillimetres(std::string texte) {
    // Accepts "0,3" as 0.3. The whole text must be read, so "0.3mm" and "" give nothing;
    // from_chars takes no leading '+' or blank, and the isfinite test rejects "inf" and "nan".
    std::replace(texte.begin(), texte.end(), ',', '.');
    double valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (texte.empty() || ec != std::errc() || fin != texte.data() + texte.size() ||
        !std::isfinite(valeur)) {
        return std::nullopt;
    }
    return valeur;
}

struct OptionMm {
    std::string_view nom;
    // Pointer to the ReglesVerification member this option sets, so one loop serves all four
    // millimetre options.
    double ReglesVerification::*valeur;
    // A drill must have a size; a minimum may be zero (nothing checked).
    bool strictementPositif;
};

constexpr std::array<OptionMm, 4> OptionsMm{{
    {"--ecart", &ReglesVerification::ecart, false},
    {"--largeur", &ReglesVerification::largeur, false},
    {"--couronne", &ReglesVerification::couronne, false},
    {"--percage", &ReglesVerification::percage, true},
}};

struct Lecture {
    ReglesVerification regles;
    bool json = false;
    std::string fichier;
};

// The code to exit with on an error, the options otherwise.
struct Resultat {
    std::optional<Lecture> lecture;
    int code = SortieUsage;
};

// Words not starting with '-', and a lone "-", are file names; each option may appear once; every
// option except --json takes the next word as its value. Unknown, repeated or value-less options
// are usage errors (SortieUsage plus the usage line), while a value that is not a number or is out
// of range gives SortieEchec.
Resultat LireOptions(const std::vector<std::string>& args, std::ostream& err) {
    Lecture l;
    std::vector<std::string> fichiers;
    std::vector<std::string_view> vues;
    const auto usage = [&err](const std::string& message) {
        return Resultat{std::nullopt, ErreurUsageCommande(err, "verifier", message)};
    };
    const auto valeurFausse = [&err](const std::string& message) {
        err << "velorne : " << message << ".\n";
        return Resultat{std::nullopt, SortieEchec};
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& mot = args[i];
        if (mot.size() < 2 || mot.front() != '-') {
            fichiers.push_back(mot);
            continue;
        }
        const auto option = std::find_if(OptionsMm.begin(), OptionsMm.end(),
                                         [&](const OptionMm& o) { return o.nom == mot; });
        if (option == OptionsMm.end() && mot != "--face" && mot != "--json") {
            return usage("option inconnue « " + mot + " »");
        }
        // Checked before the value is read, so "--ecart 1 --ecart 2" fails on the second --ecart.
        if (std::find(vues.begin(), vues.end(), mot) != vues.end()) {
            return usage("option répétée « " + mot + " »");
        }
        vues.push_back(mot);
        if (mot == "--json") {
            l.json = true;
            continue;
        }
        if (i + 1 == args.size()) {
            return usage("valeur manquante pour " + mot);
        }
        const std::string& valeur = args[++i];
        if (mot == "--face") {
            if (valeur != "1" && valeur != "2" && valeur != "1,2") {
                return usage("face inconnue « " + valeur + " » (1, 2 ou 1,2)");
            }
            // The first flag selects face 1 and the second face 2: "1" gives {true, false}, "2"
            // gives {false, true}, "1,2" sets both.
            l.regles.faces = {valeur != "2", valeur != "1"};
            continue;
        }
        const std::optional<double> mm = LireMillimetres(valeur);
        if (!mm) {
            return valeurFausse("la valeur de " + mot + " n'est pas un nombre : « " + valeur +
                                " »");
        }
        // Only reached for OptionsMm entries, because --face and --json have already continued, so
        // option is not the end iterator here. Example: --percage 0 is rejected, --ecart 0
        // accepted, and 150 rejected for every option.
        if (*mm < 0 || (option->strictementPositif && *mm == 0) || *mm > MillimetresMaximum) {
            return valeurFausse("la valeur de " + mot + " doit être " +
                                (option->strictementPositif ? "positive" : "positive ou nulle") +
                                " et d'au plus 100 mm : « " + valeur + " »");
        }
        l.regles.*(option->valeur) = *mm;
    }
    // Checked after all options were accepted: no typon, or several, is a usage error.
    if (fichiers.size() != 1) {
        return usage(fichiers.empty() ? "typon à vérifier manquant" : "un seul typon à la fois");
    }
    l.fichier = fichiers.front();
    return {l, SortieReussie};
}

} // namespace

int CommandeVerifier(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Resultat r = LireOptions(args, err);
    if (!r.lecture) {
        return r.code;
    }
    const Lecture& l = *r.lecture;
    const auto contenu = LireFichierEntree(l.fichier, err);
    if (!contenu) {
        return SortieEchec;
    }
    Document doc;
    doc.ModeFichier = 1;
    LireTyponTexte(doc, *contenu, CouleursParDefaut);
    // Created before VerifierTypon and held until the function returns.
    const std::unique_ptr<QGuiApplication> application = ApplicationHorsEcran();
    const std::vector<Defaut> defauts = VerifierTypon(doc, l.regles);
    if (l.json) {
        out << DefautsJson(defauts);
    } else if (defauts.empty()) {
        out << "Aucun défaut trouvé.\n";
    } else {
        for (const Defaut& d : defauts) {
            out << LigneDefaut(d) << '\n';
        }
    }
    // Findings give SortieDefauts (3) whichever output form was chosen.
    return defauts.empty() ? SortieReussie : SortieDefauts;
}

} // namespace velorne
