/*
 * Handles the fabrication export: it reads the words after export into Options, reads the typon,
 * then writes Gerber files into a folder, or writes an SVG or a PDF file. Options are looked up in
 * two tables by name and by the format taken from --format, so one option can behave differently
 * for each format and is refused for a format its row does not list. LireOptions must succeed
 * before the offscreen application and the document are set up. LireTypon then turns away an
 * unreadable file, a sheet of non-positive size or a typon with no elements. Each writer refuses
 * an output that is the same file as the input.
 */
#include "app/commande_export_fabrication.h"

#include "app/application_hors_ecran.h"
#include "app/commandes.h"
#include "app/execution_provisoire.h"
#include "app/fichier_entree.h"
#include "app/mots_commande.h"
#include "document/document.h"
#include "document/fichier_atomique.h"
#include "document/typon_io.h"
#include "print/export_gerber.h"
#include "print/export_svg.h"
#include "print/geometrie_typon.h"
#include "print/impression.h"
#include "render/etat_dessin.h"
#include "render/raster_surface.h"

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

// Everything the command line sets, starting from the defaults; percage and masque only matter for
// gerber, and svg and pdf only for their own format.
struct Options {
    std::string format;
    double percage = PercageParDefaut;
    double masque = MasqueParDefaut;
    OptionsSvg svg;
    OptionsImpression pdf;
    fs::path entree;
    fs::path sortie;
};

// Accepts a number only when the whole text is one and it lies within [minimum, maximum]. An empty
// text, a trailing character ("0.2x") or NaN, which fails both comparisons, gives nothing. The
// decimal point is '.', as from_chars reads it.
std::optional<double> LireNombre(std::string_view texte, double minimum, double maximum) {
    double valeur = 0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (ec != std::errc() || fin != texte.data() + texte.size() || !(valeur >= minimum) ||
        !(valeur <= maximum)) {
        return std::nullopt;
    }
    return valeur;
}

std::optional<double> LireMillimetres(std::string_view texte) {
    return LireNombre(texte, PercageMinimum, PercageMaximum);
}

std::optional<MiroirImpression> LireMiroir(std::string_view v) {
    if (v == "horizontal") {
        return MiroirImpression::Horizontal;
    }
    if (v == "vertical") {
        return MiroirImpression::Vertical;
    }
    if (v == "sans") {
        return MiroirImpression::Sans;
    }
    return std::nullopt;
}

// Only "1", "2" or "1,2" are accepted; any other value clears both faces and returns false.
bool LireFacesPdf(OptionsImpression& o, std::string_view v) {
    o.faceCuivre = v == "1" || v == "1,2";
    o.faceComposants = v == "2" || v == "1,2";
    return o.faceCuivre || o.faceComposants;
}

// Needs X,Y with a comma, each part within ±DecalageMaximum. A bad part stores 0 but the whole
// value is refused: "3,abc" sets X=3 and Y=0 and returns false.
bool LireDecalage(OptionsImpression& o, std::string_view v) {
    const std::size_t virgule = v.find(',');
    if (virgule == std::string_view::npos) {
        return false;
    }
    const auto x = LireNombre(v.substr(0, virgule), -DecalageMaximum, DecalageMaximum);
    const auto y = LireNombre(v.substr(virgule + 1), -DecalageMaximum, DecalageMaximum);
    o.decalageX = static_cast<float>(x.value_or(0));
    o.decalageY = static_cast<float>(y.value_or(0));
    return x && y;
}

using Appliquer = bool (*)(Options&, std::string_view);

// Options followed by a value, with the formats they belong to.
struct OptionAValeur {
    std::string_view nom;
    std::string_view formats;
    Appliquer appliquer;
    std::string_view bornes = {}; // said after a refused value
};

// An option may take other values for another format: it then has a row per format.
const std::array<OptionAValeur, 11> OptionsAValeur{{
    {"--format", "gerber svg pdf",
     [](Options& o, std::string_view v) {
         // The format was already taken by FormatDe to choose the rows; this stores it for the
         // dispatch in CommandeExportFabrication.
         o.format = v;
         return true;
     }},
    {"--percage", "gerber",
     [](Options& o, std::string_view v) {
         const std::optional<double> mm = LireMillimetres(v);
         // A refused value still stores 0, but the false return marks the value as refused.
         o.percage = mm.value_or(0);
         return mm.has_value();
     },
     " : le diamètre de perçage va de 0,1 à 6,35 mm"},
    {"--masque", "gerber",
     [](Options& o, std::string_view v) {
         const std::optional<double> mm = LireNombre(v, 0, MasqueMaximum);
         o.masque = mm.value_or(0);
         return mm.has_value();
     },
     " : l'agrandissement du masque va de 0 à 0,5 mm"},
    {"--face", "svg",
     [](Options& o, std::string_view v) {
         // Any value other than "2" stores face 1, but only "1" and "2" are accepted.
         o.svg.face = v == "2" ? 2 : 1;
         return v == "1" || v == "2";
     }},
    {"--face", "pdf", [](Options& o, std::string_view v) { return LireFacesPdf(o.pdf, v); }},
    {"--miroir", "svg pdf",
     [](Options& o, std::string_view v) {
         const std::optional<MiroirImpression> miroir = LireMiroir(v);
         // One value sets both the svg and pdf mirrors; only the row of the current format is
         // reached.
         o.svg.miroir = o.pdf.miroir = miroir.value_or(MiroirImpression::Sans);
         return miroir.has_value();
     }},
    {"--echelle", "pdf",
     [](Options& o, std::string_view v) {
         const std::optional<double> pourcent = LireNombre(v, EchelleMinimum, EchelleMaximum);
         // Percent to factor: 150 becomes 1.5, and 100 percent is kept on refusal.
         o.pdf.echelle = static_cast<float>(pourcent.value_or(100) / 100);
         return pourcent.has_value();
     }},
    {"--decalage", "pdf", [](Options& o, std::string_view v) { return LireDecalage(o.pdf, v); }},
    {"--correction", "pdf",
     [](Options& o, std::string_view v) {
         const std::optional<CorrectionImpression> correction = LireCorrection(v);
         o.pdf.correction = correction.value_or(CorrectionImpression{});
         return correction.has_value();
     },
     " : deux pourcentages X,Y de 95 à 105"},
    {"--copies", "pdf",
     [](Options& o, std::string_view v) {
         const std::optional<double> n = LireNombre(v, 1, CopiesMaximum);
         o.pdf.copies = static_cast<int>(n.value_or(1));
         // Only whole numbers pass: 2.5 is in range but refused, although the int cast has already
         // stored 2.
         return n && *n == std::floor(*n);
     },
     " : un nombre entier de copies de 1 à 999"},
}};

// Options without a value, with the formats they belong to.
struct Drapeau {
    std::string_view nom;
    std::string_view formats;
    void (*appliquer)(Options&);
};

const std::array<Drapeau, 3> Drapeaux{{
    {"--serigraphie", "svg pdf", [](Options& o) { o.svg.serigraphie = o.pdf.serigraphie = true; }},
    {"--titre", "pdf", [](Options& o) { o.pdf.titre = true; }},
    {"--paysage", "pdf", [](Options& o) { o.pdf.paysage = true; }},
}};

// An empty format matches no row, so no option is found without --format.
bool PourLeFormat(std::string_view formats, std::string_view format) {
    return !format.empty() && formats.find(format) != std::string_view::npos;
}

// Returns the first row whose name and formats match, or null; each name therefore needs at most
// one row per format.
template <typename Table>
auto TrouverDans(const Table& table, std::string_view nom, std::string_view format) {
    const auto o = std::find_if(table.begin(), table.end(), [&](const auto& option) {
        return option.nom == nom && PourLeFormat(option.formats, format);
    });
    return o == table.end() ? nullptr : &*o;
}

// The format first, so that every other option is checked against it.
std::string FormatDe(const std::vector<std::string>& args) {
    // Takes the value after the first --format; a --format given as the last word has no value and
    // is skipped.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--format") {
            return args[i + 1];
        }
    }
    return {};
}

// Nothing after a usage error, which is written to err with the usage of the format.
std::optional<Options> LireOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    const std::string format = FormatDe(args);
    // A usage prefix such as "--format svg ", so the usage error shows that format's form.
    const std::string forme = "--format " + format + ' ';
    const auto refuser = [&err, &forme](const std::string& message) {
        ErreurUsageCommande(err, "export", message, forme);
        return std::nullopt;
    };
    // Maps a word to an OptionLue: flags take no value, while options with a value carry their
    // bornes for the refusal message; a word unknown for this format gives nothing.
    const auto trouver = [&](const std::string& mot) -> std::optional<OptionLue> {
        if (const Drapeau* drapeau = TrouverDans(Drapeaux, mot, format)) {
            // These lambdas hold references to the local options and to the table row, so they
            // must not outlive this call.
            return OptionLue{false, [&options, drapeau](std::string_view) {
                                 drapeau->appliquer(options);
                                 return true;
                             }};
        }
        const OptionAValeur* option = TrouverDans(OptionsAValeur, mot, format);
        if (option == nullptr) {
            return std::nullopt;
        }
        return OptionLue{true,
                         [&options, option](std::string_view valeur) {
                             return option->appliquer(options, valeur);
                         },
                         option->bornes};
    };
    std::vector<std::string> fichiers;
    if (const std::optional<std::string> refus = LireMots(args, trouver, fichiers)) {
        return refuser(*refus);
    }
    // Exactly an input and an output are needed: with gerber and a single word the message ends
    // "ENTREE.tpn et DOSSIER (1 donné)".
    if (fichiers.size() != 2) {
        const std::string sortie = format == "gerber" ? "DOSSIER" : "SORTIE." + format;
        return refuser("il faut deux fichiers, ENTREE.tpn et " + sortie + " (" +
                       std::to_string(fichiers.size()) +
                       (fichiers.size() > 1 ? " donnés)" : " donné)"));
    }
    // As printing: the silkscreen goes on the face-1 page only, and never under a mirror.
    if (format == "svg" && options.svg.serigraphie &&
        (options.svg.face != 1 || options.svg.miroir != MiroirImpression::Sans)) {
        return refuser("--serigraphie ne s'imprime qu'avec la face 1, sans miroir");
    }
    options.entree = fichiers[0];
    options.sortie = fichiers[1];
    return options;
}

// The typon as the drawing window reads it at zoom 1; nothing when there is nothing to make.
std::optional<Document> LireTypon(const Options& options, std::ostream& err) {
    const std::optional<std::string> contenu = LireFichierEntree(options.entree, err);
    if (!contenu) {
        return std::nullopt;
    }
    // ModeFichier and Zoom are set before LireTyponTexte so that the text is read with them, as
    // the drawing window reads a file at zoom 1.
    std::optional<Document> doc(std::in_place);
    doc->ModeFichier = 1;
    doc->Zoom = 1.0F;
    LireTyponTexte(*doc, *contenu, CouleursParDefaut);
    // Sheet sizes are converted from twips; a size of zero or less stops here before any drawing.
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

// True, with a message, when the output is the same existing file as the input. An error from
// equivalent, such as an output that does not exist yet, counts as different.
bool RemplaceLEntree(const Options& options, const fs::path& sortie, std::ostream& err) {
    std::error_code ec;
    if (fs::equivalent(options.entree, sortie, ec)) {
        err << "velorne : la sortie « " << sortie.string() << " » remplacerait le typon lu.\n";
        return true;
    }
    return false;
}

// The set replaces the one of the same name in the folder: files it no longer holds go too.
int ExporterGerber(const Options& options, const Document& doc, std::ostream& out,
                   std::ostream& err) {
    // Set file names are built from the input's stem: board.tpn gives board plus each extension.
    const std::string nom = options.entree.stem().string();
    const JeuGerber jeu = FichiersGerber(doc, nom, options.percage, options.masque);
    if (!jeu.erreur.empty()) {
        err << "velorne : " << jeu.erreur << '\n';
        return SortieEchec;
    }
    // Every file the set can hold is checked against the input before anything is written.
    for (const std::string_view extension : ExtensionsDuJeu()) {
        if (RemplaceLEntree(options, options.sortie / (nom + std::string(extension)), err)) {
            return SortieEchec;
        }
    }
    std::vector<std::string> retires;
    std::string erreur;
    // RemplacerJeu writes the new files and lists in retires the old files of that name it
    // removed.
    if (!RemplacerJeu(options.sortie, nom, jeu.fichiers, &retires, &erreur)) {
        err << "velorne : " << erreur << '\n';
        return SortieEchec;
    }
    // Written files go to out one per line; removed files and notices go to err.
    for (const FichierAEcrire& f : jeu.fichiers) {
        out << (options.sortie / f.nom).string() << '\n';
    }
    for (const std::string& n : retires) {
        err << "velorne : « " << (options.sortie / n).string()
            << " » ne fait plus partie du jeu : retiré.\n";
    }
    for (const std::string& avis : AvisDuJeu(jeu)) {
        err << "velorne : " << avis << ".\n";
    }
    return SortieReussie;
}

// Options are taken by copy so the title can be set from the input's stem without touching the
// caller's.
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

// The drawing window the title block is placed under: the sheet at zoom 1.
RasterSurface FenetreDessin(const Document& doc) {
    return RasterSurface(GenreSurface::FenetreDessin, UnitesDeTwips(doc.LargeurDessin),
                         UnitesDeTwips(doc.HauteurDessin));
}

int ExporterPdf(const Options& options, Document& doc, std::ostream& err) {
    if (RemplaceLEntree(options, options.sortie, err)) {
        return SortieEchec;
    }
    // The PDF title block shows the input's file name, so it is put in the document before
    // drawing.
    doc.NomTypon = options.entree.filename().string();
    EtatDessin etat;
    ContexteRendu c{doc, etat, CouleursParDefaut};
    const RasterSurface fenetre = FenetreDessin(doc);
    // Checked before encoding: asking for more copies than the sheet grid holds fails; 4 copies
    // where 2 fit reports "il en tient 2 au plus".
    const int tiennent = GrilleDesCopiesFeuille(c, options.pdf).tiennent();
    if (options.pdf.copies > tiennent) {
        err << "velorne : " << options.pdf.copies
            << " copies ne tiennent pas sur la feuille ; il en tient " << tiennent
            << (tiennent > 1 ? " au plus.\n" : ", le typon seul.\n");
        return SortieEchec;
    }
    const std::optional<QByteArray> pdf = ImprimerPdf(c, options.pdf, fenetre);
    if (!pdf) {
        err << "velorne : codage PDF impossible.\n";
        return SortieEchec;
    }
    std::string erreur;
    // Written to disk atomically, as the SVG is.
    if (!EcrireFichierAtomique(options.sortie, std::string_view(pdf->constData(), pdf->size()),
                               &erreur)) {
        err << "velorne : " << erreur << '\n';
        return SortieEchec;
    }
    return SortieReussie;
}

} // namespace

bool ExportFabricationDemande(const std::vector<std::string>& args) {
    // Uses the same format lookup as LireOptions, so only these three values reach this file's
    // parsing.
    const std::string format = FormatDe(args);
    return format == "gerber" || format == "svg" || format == "pdf";
}

int CommandeExportFabrication(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err) {
    // Options are checked before the offscreen application is made, so a usage error sets up
    // nothing else.
    const std::optional<Options> options = LireOptions(args, err);
    if (!options) {
        return SortieUsage;
    }
    // The ExecutionProvisoire and the application live until return, covering the reading and
    // every writer.
    const ExecutionProvisoire execution;
    const std::unique_ptr<QGuiApplication> application = ApplicationHorsEcran();
    std::optional<Document> doc = LireTypon(*options, err);
    if (!doc) {
        return SortieEchec;
    }
    if (options->format == "gerber") {
        return ExporterGerber(*options, *doc, out, err);
    }
    if (options->format == "pdf") {
        return ExporterPdf(*options, *doc, err);
    }
    // Any other format is written as SVG.
    return ExporterSvg(*options, *doc, err);
}

} // namespace velorne
