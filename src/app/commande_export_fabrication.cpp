#include "app/commande_export_fabrication.h"

#include "app/commandes.h"
#include "app/execution_provisoire.h"
#include "app/fichier_entree.h"
#include "document/document.h"
#include "document/fichier_atomique.h"
#include "document/typon_io.h"
#include "print/export_gerber.h"
#include "print/export_svg.h"
#include "print/geometrie_typon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

namespace velorne {

namespace {

namespace fs = std::filesystem;

constexpr const char* UsageGerber =
    "usage : velorne export --format gerber [--percage MM] ENTREE.tpn DOSSIER";
constexpr const char* UsageSvg = "usage : velorne export --format svg [--face 1|2] [--serigraphie] "
                                 "[--miroir horizontal|vertical|sans] ENTREE.tpn SORTIE.svg";
// Drill diameters accepted, in millimetres.
constexpr double PercageMaximum = 10.0;

struct Options {
    std::string format;
    double percage = PercageParDefaut;
    OptionsSvg svg;
    fs::path entree;
    fs::path sortie;
};

std::optional<double> LireMillimetres(std::string_view texte) {
    double valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (ec != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(valeur) ||
        valeur <= 0 || valeur > PercageMaximum) {
        return std::nullopt;
    }
    return valeur;
}

using Appliquer = bool (*)(Options&, std::string_view);

// Options followed by a value, with the formats they belong to.
struct OptionAValeur {
    std::string_view nom;
    std::string_view formats;
    Appliquer appliquer;
};

const std::array<OptionAValeur, 4> OptionsAValeur{{
    {"--format", "gerber svg",
     [](Options& o, std::string_view v) {
         o.format = v;
         return true;
     }},
    {"--percage", "gerber",
     [](Options& o, std::string_view v) {
         const std::optional<double> mm = LireMillimetres(v);
         o.percage = mm.value_or(0);
         return mm.has_value();
     }},
    {"--face", "svg",
     [](Options& o, std::string_view v) {
         o.svg.face = v == "2" ? 2 : 1;
         return v == "1" || v == "2";
     }},
    {"--miroir", "svg",
     [](Options& o, std::string_view v) {
         o.svg.miroir = v == "horizontal" ? Miroir::Horizontal
                        : v == "vertical" ? Miroir::Vertical
                                          : Miroir::Sans;
         return v == "horizontal" || v == "vertical" || v == "sans";
     }},
}};

const char* Usage(std::string_view format) {
    return format == "gerber" ? UsageGerber : UsageSvg;
}

const OptionAValeur* TrouverOption(std::string_view nom) {
    const auto o = std::find_if(OptionsAValeur.begin(), OptionsAValeur.end(),
                                [nom](const OptionAValeur& option) { return option.nom == nom; });
    return o == OptionsAValeur.end() ? nullptr : &*o;
}

bool PourLeFormat(std::string_view formats, std::string_view format) {
    return formats.find(format) != std::string_view::npos;
}

// The format first, so that every other option is checked against it.
std::string FormatDe(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--format") {
            return args[i + 1];
        }
    }
    return {};
}

std::optional<Options> LireOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    const std::string format = FormatDe(args);
    const char* usage = Usage(format);
    std::vector<std::string> fichiers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& mot = args[i];
        const OptionAValeur* option = TrouverOption(mot);
        if (mot == "--serigraphie" && format == "svg") {
            options.svg.serigraphie = true;
        } else if (option != nullptr && PourLeFormat(option->formats, format)) {
            if (i + 1 == args.size()) {
                err << "velorne : valeur manquante pour " << mot << ".\n" << usage << "\n";
                return std::nullopt;
            }
            const std::string& valeur = args[++i];
            if (!option->appliquer(options, valeur)) {
                err << "velorne : valeur invalide pour " << mot << " « " << valeur << " ».\n"
                    << usage << "\n";
                return std::nullopt;
            }
        } else if (mot.size() > 1 && mot.front() == '-') {
            err << "velorne : option inconnue « " << mot << " ».\n" << usage << "\n";
            return std::nullopt;
        } else {
            fichiers.push_back(mot);
        }
    }
    if (fichiers.size() != 2) {
        err << usage << "\n";
        return std::nullopt;
    }
    // As printing: the silkscreen goes on the face-1 page only, and never under a mirror.
    if (options.svg.serigraphie && (options.svg.face != 1 || options.svg.miroir != Miroir::Sans)) {
        err << "velorne : --serigraphie ne s'imprime qu'avec la face 1, sans miroir.\n"
            << usage << "\n";
        return std::nullopt;
    }
    options.entree = fichiers[0];
    options.sortie = fichiers[1];
    return options;
}

// Text needs a GUI application for its fonts; the command line may run without one.
std::unique_ptr<QGuiApplication> ApplicationSansAffichage() {
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    static int argc = 3;
    static char nom[] = "velorne";
    static char plateforme[] = "-platform";
    static char horsEcran[] = "offscreen";
    static char* argv[] = {nom, plateforme, horsEcran, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The typon as the drawing window reads it at zoom 1; nothing when there is nothing to make.
std::optional<Document> LireTypon(const Options& options, std::ostream& err) {
    const std::optional<std::string> contenu = LireFichierEntree(options.entree, err);
    if (!contenu) {
        return std::nullopt;
    }
    std::optional<Document> doc(std::in_place);
    doc->ModeFichier = 1;
    doc->Zoom = 1.0F;
    LireTyponTexte(*doc, *contenu, CouleursParDefaut);
    if (UnitesDeTwips(doc->LargeurTypon) <= 0 || UnitesDeTwips(doc->HauteurTypon) <= 0) {
        err << "velorne : taille de feuille invalide dans « " << options.entree.string() << " ».\n";
        return std::nullopt;
    }
    if (TotalElements(*doc) == 0) {
        err << "velorne : « " << options.entree.string()
            << " » ne contient aucun élément de typon.\n";
        return std::nullopt;
    }
    return doc;
}

bool RemplaceLEntree(const Options& options, const fs::path& sortie, std::ostream& err) {
    std::error_code ec;
    if (fs::equivalent(options.entree, sortie, ec)) {
        err << "velorne : la sortie « " << sortie.string() << " » remplacerait le typon lu.\n";
        return true;
    }
    return false;
}

int EcrireTout(const fs::path& dossier, const std::vector<FichierAEcrire>& fichiers,
               std::ostream& err) {
    std::string erreur;
    if (!EcrireFichiersAtomiques(dossier, fichiers, &erreur)) {
        err << "velorne : " << erreur << '\n';
        return SortieEchec;
    }
    return SortieReussie;
}

int ExporterGerber(const Options& options, Document& doc, std::ostream& out, std::ostream& err) {
    const std::vector<FichierAEcrire> fichiers =
        FichiersGerber(doc, options.entree.stem().string(), options.percage);
    for (const FichierAEcrire& f : fichiers) {
        if (RemplaceLEntree(options, options.sortie / f.nom, err)) {
            return SortieEchec;
        }
    }
    const int code = EcrireTout(options.sortie, fichiers, err);
    if (code == SortieReussie) {
        for (const FichierAEcrire& f : fichiers) {
            out << (options.sortie / f.nom).string() << '\n';
        }
    }
    return code;
}

int ExporterSvg(Options options, Document& doc, std::ostream& err) {
    if (RemplaceLEntree(options, options.sortie, err)) {
        return SortieEchec;
    }
    options.svg.titre = options.entree.stem().string();
    const std::optional<std::string> svg = DessinerSvg(doc, options.svg);
    if (!svg) {
        err << "velorne : codage SVG impossible.\n";
        return SortieEchec;
    }
    std::string erreur;
    if (!EcrireFichierAtomique(options.sortie, *svg, &erreur)) {
        err << "velorne : " << erreur << '\n';
        return SortieEchec;
    }
    return SortieReussie;
}

} // namespace

bool ExportFabricationDemande(const std::vector<std::string>& args) {
    const std::string format = FormatDe(args);
    return format == "gerber" || format == "svg";
}

int CommandeExportFabrication(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err) {
    const std::optional<Options> options = LireOptions(args, err);
    if (!options) {
        return SortieEchec;
    }
    const ExecutionProvisoire execution;
    const std::unique_ptr<QGuiApplication> application = ApplicationSansAffichage();
    std::optional<Document> doc = LireTypon(*options, err);
    if (!doc) {
        return SortieEchec;
    }
    if (options->format == "gerber") {
        return ExporterGerber(*options, *doc, out, err);
    }
    return ExporterSvg(*options, *doc, err);
}

} // namespace velorne
