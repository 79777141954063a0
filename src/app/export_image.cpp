#include "app/export_image.h"

#include "app/application_hors_ecran.h"
#include "app/commande_export_fond.h"
#include "app/commande_export_png.h"
#include "app/commandes.h"
#include "app/execution_provisoire.h"
#include "app/fichier_entree.h"
#include "app/mots_commande.h"
#include "document/document.h"
#include "document/fichier_atomique.h"
#include "document/genres.h"
#include "document/typon_io.h"
#include "render/etat_dessin.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "settings/core/dossier_programme.h"
#include "settings/core/fichier_reglages.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

namespace velorne {

namespace {

namespace fs = std::filesystem;

// Outer size of the drawing window when the file has no sheet-size line, in twips.
constexpr int LargeurParDefaut = 11520;
constexpr int HauteurParDefaut = 8640;
// Screen twips per pixel at 96 DPI.
constexpr double TwipsParPixel = 15.0;

enum class Grille { Lignes, Points, Aucune };

struct OptionsExport {
    std::string format;
    int zoom = 1;
    int face = 1;
    Grille grille = Grille::Lignes;
    std::int16_t pas = 254;
    bool fantaisie = false;
    OptionsFondExport fond;
    fs::path entree;
    fs::path sortie;
};

using Appliquer = void (*)(OptionsExport&, std::string_view);

// Options followed by a value: the values allowed (none listed means any non-empty one, or
// those `valide` accepts), what a refusal adds, and how each sets the options.
struct OptionAValeur {
    std::string_view nom;
    std::array<std::string_view, 4> valeurs;
    Appliquer appliquer;
    bool (*valide)(std::string_view) = nullptr;
    std::string_view bornes = {};
};

int Chiffre(std::string_view valeur) {
    return valeur.front() - '0';
}

const std::array<OptionAValeur, 7> OptionsAValeur{{
    {"--format", {}, [](OptionsExport& o, std::string_view v) { o.format = v; }},
    {"--zoom",
     {"1", "2", "3", "4"},
     [](OptionsExport& o, std::string_view v) { o.zoom = Chiffre(v); }},
    {"--face", {"1", "2"}, [](OptionsExport& o, std::string_view v) { o.face = Chiffre(v); }},
    {"--grille",
     {"lignes", "points", "aucune"},
     [](OptionsExport& o, std::string_view v) {
         o.grille = v == "lignes"   ? Grille::Lignes
                    : v == "points" ? Grille::Points
                                    : Grille::Aucune;
     }},
    {"--pas",
     {"254", "127"},
     [](OptionsExport& o, std::string_view v) { o.pas = v == "127" ? 127 : 254; }},
    {"--fond", {}, [](OptionsExport& o, std::string_view v) { o.fond.image = v; }},
    {"--fond-dpi",
     {},
     [](OptionsExport& o, std::string_view v) { o.fond.dpi = v; },
     [](std::string_view v) { return LireResolutionFond(std::string(v)).has_value(); },
     " (de 1 à 100000 points par pouce)"},
}};

bool ValeurPermise(const OptionAValeur& option, std::string_view valeur) {
    if (option.valide != nullptr) {
        return option.valide(valeur);
    }
    if (option.valeurs.front().empty()) {
        return !valeur.empty();
    }
    return std::find(option.valeurs.begin(), option.valeurs.end(), valeur) != option.valeurs.end();
}

const OptionAValeur* TrouverOption(std::string_view nom) {
    for (const OptionAValeur& option : OptionsAValeur) {
        if (option.nom == nom) {
            return &option;
        }
    }
    return nullptr;
}

using LectureOptions = std::variant<OptionsExport, RefusExport>;

LectureOptions LireOptions(const std::vector<std::string>& args) {
    const auto refuser = [](const std::string& message) -> LectureOptions {
        return RefusExport{message, true};
    };
    OptionsExport options;
    const auto trouver = [&options](const std::string& mot) -> std::optional<OptionLue> {
        if (mot == "--fantaisie") {
            return OptionLue{false, [&options](std::string_view) {
                                 options.fantaisie = true;
                                 return true;
                             }};
        }
        const OptionAValeur* option = TrouverOption(mot);
        if (option == nullptr) {
            return std::nullopt;
        }
        return OptionLue{true,
                         [&options, option](std::string_view valeur) {
                             if (!ValeurPermise(*option, valeur)) {
                                 return false;
                             }
                             option->appliquer(options, valeur);
                             return true;
                         },
                         option->bornes};
    };
    std::vector<std::string> fichiers;
    if (const std::optional<std::string> refus = LireMots(args, trouver, fichiers)) {
        return refuser(*refus);
    }
    if (options.format.empty()) {
        return RefusExport{"option --format manquante", false};
    }
    if (options.format != "png") {
        return RefusExport{"format non pris en charge « " + options.format + " »", false};
    }
    if (!options.fond.dpi.empty() && options.fond.image.empty()) {
        return refuser("--fond-dpi ne va qu'avec --fond IMAGE");
    }
    if (fichiers.size() != 2) {
        return refuser("il faut deux fichiers, ENTREE.tpn et SORTIE.png (" +
                       std::to_string(fichiers.size()) +
                       (fichiers.size() > 1 ? " donnés)" : " donné)"));
    }
    options.entree = fichiers[0];
    options.sortie = fichiers[1];
    return options;
}

// The bytes of the input, refused when the picture would be written over it.
std::optional<std::string> LireEntree(const OptionsExport& options, std::ostream& err) {
    std::optional<std::string> contenu = LireFichierEntree(options.entree, err);
    std::error_code ec;
    if (contenu && fs::equivalent(options.entree, options.sortie, ec)) {
        err << "velorne : la sortie « " << options.sortie.string()
            << " » remplacerait le typon lu.\n";
        return std::nullopt;
    }
    return contenu;
}

// Reads the settings without creating the program folder: a command writes nothing but its
// output.
TableCouleurs CouleursDuProgramme(std::ostream& err) {
    try {
        std::string avertissement;
        const TableCouleurs couleurs =
            LireReglages(CheminDossierProgramme(), &avertissement).Couleurs;
        if (!avertissement.empty()) {
            err << "velorne : " << avertissement << '\n';
        }
        return couleurs;
    } catch (const std::exception&) {
        return CouleursParDefaut;
    }
}

int EnPixels(std::int16_t twips) {
    return static_cast<int>(std::lround(twips / TwipsParPixel));
}

// Only a text needs the font database, and a background image the image plugins: without
// them the GUI application, its platform plugin and fonts would be most of the export's cost.
bool FautApplication(const OptionsExport& options, const Document& doc) {
    if (!options.fond.image.empty()) {
        return true;
    }
    for (const Magasin* magasin : doc.magasins()) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            if (GenreDuCode((*magasin)[i].Genre) == Genre::Texte) {
                return true;
            }
        }
    }
    return false;
}

// The offscreen GUI application and its runtime folder, for as long as the export lasts.
struct ApplicationExport {
    std::optional<ExecutionProvisoire> execution;
    std::unique_ptr<QGuiApplication> application;

    void demarrer() {
        execution.emplace();
        application = ApplicationHorsEcran();
    }
};

std::optional<std::string> Dessiner(const OptionsExport& options, std::string_view contenu,
                                    ApplicationExport& application, std::ostream& err) {
    Document doc;
    doc.ModeFichier = 1;
    doc.LargeurTypon = LargeurParDefaut;
    doc.HauteurTypon = HauteurParDefaut;
    TableCouleurs couleurs = CouleursDuProgramme(err);
    LireTyponTexte(doc, contenu, couleurs);
    if (FautApplication(options, doc)) {
        application.demarrer();
    }

    const int base = EnPixels(doc.LargeurTypon);
    const int baseHauteur = EnPixels(doc.HauteurTypon);
    if (base <= 0 || baseHauteur <= 0) {
        err << "velorne : taille de feuille invalide dans « " << options.entree.string() << " ».\n";
        return std::nullopt;
    }
    // The redraw begins with a clear: inside the batch the colours are then never written, and
    // their memory never touched.
    RasterSurface surface(GenreSurface::FenetreDessin, base * options.zoom,
                          baseHauteur * options.zoom, false);
    surface.setScale(0, 0, static_cast<float>(base), static_cast<float>(baseHauteur));

    EtatDessin etat;
    // The window drew the empty typon before the file was opened: the frame starts centred.
    etat.MiniX = etat.MaxiX = static_cast<std::int16_t>(base / 2);
    etat.MiniY = etat.MaxiY = static_cast<std::int16_t>(baseHauteur / 2);
    etat.PasGrille = options.pas;
    etat.mnuPoints = options.grille == Grille::Points;
    etat.mnuEncadre = options.fantaisie;
    if (options.grille == Grille::Aucune) {
        // The grid is still drawn, in the background colour.
        couleurs[CouleurGrille] = couleurs[CouleurFond];
        couleurs[CouleurSeparateur] = couleurs[CouleurFond];
    }
    bool echec = false;
    const std::optional<CalqueFond> calque =
        FondDeLExport(options.fond, options.entree, err, echec);
    if (echec) {
        return std::nullopt;
    }
    ContexteRendu ctx{doc, etat, couleurs};
    ctx.ZoomImpose = static_cast<float>(options.zoom);
    ctx.FaceImposee = static_cast<std::int16_t>(options.face);
    // The file's physical size is the sheet as typed, as the board outline is.
    constexpr double TwipsParMm = 1440 / 25.4;
    const QSizeF feuille(doc.LargeurTypon / TwipsParMm, doc.HauteurTypon / TwipsParMm);
    std::optional<std::string> png;
    if (calque) {
        RedessinerTypon(ctx, surface);
        png = CoderPng(ComposeurFond().composer(surface.image(), VueDe(surface),
                                                couleurs[CouleurFond], *calque),
                       feuille);
    } else {
        // The batch left open keeps the picture as palette indices, encoded as they are: its
        // colours are never written. The surface goes with this pass.
        surface.commencerLot();
        RedessinerTypon(ctx, surface);
        const ImageIndexee* indices = surface.imageIndexee();
        png = indices != nullptr ? CoderPng(*indices, feuille) : CoderPng(surface.image(), feuille);
    }
    if (!png) {
        err << "velorne : codage PNG impossible.\n";
    }
    return png;
}

} // namespace

std::variant<int, RefusExport> ExporterImage(const std::vector<std::string>& args,
                                             std::ostream& err) {
    LectureOptions lecture = LireOptions(args);
    if (auto* refus = std::get_if<RefusExport>(&lecture)) {
        return std::move(*refus);
    }
    const OptionsExport& options = std::get<OptionsExport>(lecture);
    const std::optional<std::string> contenu = LireEntree(options, err);
    if (!contenu) {
        return SortieEchec;
    }
    ApplicationExport application;
    const std::optional<std::string> png = Dessiner(options, *contenu, application, err);
    if (!png) {
        return SortieEchec;
    }
    std::string erreur;
    if (!EcrireFichierAtomique(options.sortie, *png, &erreur)) {
        SignalerEcritureImpossible(options.sortie, erreur, err);
        return SortieEchec;
    }
    return SortieReussie;
}

} // namespace velorne
