/*
 * Holds the table of sub-commands and exit codes, sends a command line to one entry, and writes
 * the French help from the same table. ExecuterCommande looks up args[0], answers "--help" among a
 * command's arguments with that command's help, checks a fixed argument count when the entry has
 * one, then calls the entry's function with the remaining arguments. The help writers wrap text to
 * LargeurAide characters, counting UTF-8 characters rather than bytes, and set option rows in two
 * columns sized by the widest short form. Usage errors print a message and a usage line on the
 * error stream and return SortieUsage.
 */
#include "app/commandes.h"

#include "app/commande_convert.h"
#include "app/commande_export.h"
#include "app/commande_info.h"
#include "app/commande_verifier.h"

#include <algorithm>

namespace velorne {

namespace {

// Widest form column before a role moves to its own line.
constexpr std::size_t LargeurFormeMaximum = 30;
// Indent of every table row, and the blank columns between a form and its role.
constexpr std::size_t Retrait = 2;
constexpr std::size_t Ecart = 2;

int CommandeAide(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    EcrireUsage(out);
    return SortieReussie;
}

int CommandeVersion(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    out << "velorne " << VELORNE_VERSION << '\n';
    return SortieReussie;
}

// Linear search on the exact name; nullptr when no entry matches.
const Commande* TrouverCommande(std::string_view nom) {
    const auto& commandes = Commandes();
    const auto trouvee = std::find_if(commandes.begin(), commandes.end(),
                                      [nom](const Commande& c) { return c.nom == nom; });
    return trouvee == commandes.end() ? nullptr : &*trouvee;
}

// The "--help" and "--version" entries share the table but are listed under Options and get no
// help of their own.
bool EstOptionProgramme(const Commande& commande) {
    return commande.nom.starts_with("--");
}

bool DemandeAide(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--help") != args.end();
}

// Characters on screen, not bytes: the help is UTF-8.
std::size_t Largeur(std::string_view texte) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "é", two bytes, counts as
    // one.
    return static_cast<std::size_t>(std::count_if(texte.begin(), texte.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// End of the word that starts texte: its first blank outside brackets, so that an optional
// part of a usage line "[--option VALEUR]" stays whole.
std::size_t FinMot(std::string_view texte) {
    // An unmatched ']' is ignored rather than making the depth negative, and an unclosed '[' runs
    // the word to the end of the text. Example: "[--face 1|2] X" ends at index 12, the blank after
    // ']'.
    int profondeur = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '[') {
            ++profondeur;
        } else if (texte[i] == ']' && profondeur > 0) {
            --profondeur;
        } else if (texte[i] == ' ' && profondeur == 0) {
            return i;
        }
    }
    return texte.size();
}

// Words of texte in lines of at most largeur characters.
std::vector<std::string> Couper(std::string_view texte, std::size_t largeur) {
    // Starts with one empty line, so an empty text still gives one (empty) line to print.
    std::vector<std::string> lignes(1);
    while (!texte.empty()) {
        const std::size_t fin = FinMot(texte);
        const std::string_view mot = texte.substr(0, fin);
        // Skips the word and the single blank after it; a doubled blank then yields an empty word,
        // so both blanks survive in the line.
        texte.remove_prefix(std::min(fin + 1, texte.size()));
        std::string& ligne = lignes.back();
        // A word longer than largeur still gets a line of its own and is never split. Example with
        // largeur 10: "aaaa bbbb cc" gives "aaaa bbbb" (9), then "cc", since 9 + 1 + 2 > 10.
        if (!ligne.empty() && Largeur(ligne) + 1 + Largeur(mot) > largeur) {
            lignes.emplace_back(mot);
        } else {
            ligne += (ligne.empty() ? "" : " ") + std::string(mot);
        }
    }
    return lignes;
}

void EcrirePaddee(std::ostream& flux, std::string_view texte, std::size_t largeur) {
    // A text already at or past largeur gets no padding; the min keeps the unsigned subtraction
    // from wrapping round.
    flux << texte << std::string(largeur - std::min(largeur, Largeur(texte)), ' ');
}

// Two columns: each form, then its role wrapped to the help's width; a form too wide for its
// column puts its role on the next lines.
void EcrireTableau(std::ostream& flux, const std::vector<LigneAide>& lignes) {
    // The column fits the widest form of at most LargeurFormeMaximum characters; wider forms are
    // left out so that one long form does not push every role to the right.
    std::size_t colonne = 0;
    for (const LigneAide& ligne : lignes) {
        if (Largeur(ligne.forme) <= LargeurFormeMaximum) {
            colonne = std::max(colonne, Largeur(ligne.forme));
        }
    }
    // Example: a widest form of 12 starts roles at 2 + 12 + 2 = 16 and wraps them to 80 - 16 = 64
    // characters.
    const std::size_t debutRole = Retrait + colonne + Ecart;
    for (const LigneAide& ligne : lignes) {
        const std::vector<std::string> role = Couper(ligne.role, LargeurAide - debutRole);
        flux << std::string(Retrait, ' ');
        std::size_t suivante = 0;
        // Only the forms left out of the column width can exceed it; their role starts on the next
        // line at debutRole.
        if (Largeur(ligne.forme) > colonne) {
            flux << ligne.forme << '\n';
        } else {
            EcrirePaddee(flux, ligne.forme, colonne + Ecart);
            // Couper returns at least one line, so front() exists even for an empty role.
            flux << role.front() << '\n';
            suivante = 1;
        }
        for (std::size_t i = suivante; i < role.size(); ++i) {
            flux << std::string(debutRole, ' ') << role[i] << '\n';
        }
    }
}

void EcrireParagraphe(std::ostream& flux, std::string_view texte) {
    for (const std::string& ligne : Couper(texte, LargeurAide)) {
        flux << ligne << '\n';
    }
}

// A text whose later lines start under its first word after `entete`.
void EcrireAvecEntete(std::ostream& flux, std::string_view entete, std::string_view texte) {
    // Later lines are indented by the header's width in characters, e.g. 8 for "Usage : ".
    const std::size_t retrait = Largeur(entete);
    const std::vector<std::string> lignes = Couper(texte, LargeurAide - retrait);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (i == 0) {
            flux << entete;
        } else {
            flux << std::string(retrait, ' ');
        }
        flux << lignes[i] << '\n';
    }
}

void EcrireLigneUsage(std::ostream& flux, std::string_view nom, std::string_view syntaxe) {
    EcrireAvecEntete(flux, "Usage : ", "velorne " + std::string(nom) + ' ' + std::string(syntaxe));
}

int ErreurUsageGenerale(std::ostream& err, std::string_view message, std::string_view nom,
                        const Commande* commande) {
    err << "velorne : " << message << " « " << nom << " ».\n";
    // A known command gets its full help after the message; otherwise the general usage follows.
    if (commande != nullptr) {
        EcrireAideCommande(*commande, err);
    } else {
        EcrireUsage(err);
    }
    return SortieUsage;
}

} // namespace

const std::vector<Commande>& Commandes() {
    // Built once on the first call and returned by reference, so the string_views in every row
    // point at literals that outlive any caller. The order here is the order of the help listings.
    // nbArguments -1 leaves counting to the command, as verifier and export take a variable number
    // of options.
    static const std::vector<Commande> commandes{
        {"--help",
         "",
         "affiche cette aide",
         "Affiche l'aide du programme.",
         0,
         &CommandeAide,
         {},
         {}},
        {"--version",
         "",
         "affiche la version",
         "Affiche la version du programme.",
         0,
         &CommandeVersion,
         {},
         {}},
        {"info",
         "FICHIER.tpn",
         "nombres d'éléments, taille, auteur et dates d'un typon",
         "Écrit une ligne « nom valeur » par magasin d'éléments, puis la taille de la feuille, "
         "l'auteur et les dates du typon.",
         1,
         &CommandeInfo,
         {{"FICHIER.tpn", "le typon à décrire"}},
         {}},
        {"verifier",
         "[--ecart MM] [--largeur MM] [--couronne MM] [--percage MM] [--face 1|2|1,2] [--json] "
         "FICHIER.tpn",
         "cherche ce qui empêcherait de graver un typon",
         "Cherche sur le cuivre du typon les écarts trop faibles entre deux morceaux de cuivre "
         "qui ne se touchent pas, les pistes trop fines, les couronnes trop faibles autour du "
         "trou des pastilles, le cuivre hors de la feuille et les textes de cuivre sur ou contre "
         "le cuivre ; écrit une ligne par défaut et sort avec le code 3 s'il en trouve.",
         -1,
         &CommandeVerifier,
         {
             {"--ecart MM", "écart minimal entre deux cuivres, en mm (0,30 par défaut)"},
             {"--largeur MM", "largeur minimale d'une piste, en mm (0,40 par défaut)"},
             {"--couronne MM", "couronne minimale autour d'un trou, en mm (0,25 par défaut)"},
             {"--percage MM", "diamètre des trous, en mm (0,8 par défaut)"},
             {"--face 1|2|1,2", "faces vérifiées (1,2 par défaut)"},
             {"--json", "écrit les défauts en un tableau JSON"},
             {"FICHIER.tpn", "le typon vérifié"},
         },
         {}},
        {"convert",
         "ENTREE.tpn SORTIE.tpn",
         "réécrit un typon dans un autre fichier, comme un enregistrement",
         "Lit ENTREE et l'écrit dans SORTIE comme le fait un enregistrement ; SORTIE n'est "
         "remplacé qu'une fois le nouveau fichier complet.",
         2,
         &CommandeConvert,
         {{"ENTREE.tpn", "le typon lu"}, {"SORTIE.tpn", "le fichier écrit (remplacé s'il existe)"}},
         {}},
        {"export",
         "--format FORMAT [OPTIONS] ENTREE.tpn SORTIE",
         "dessine un typon dans un fichier",
         "Dessine ENTREE et écrit le résultat dans SORTIE, qui n'est remplacé qu'une fois "
         "complet.",
         -1,
         &CommandeExport,
         {
             {"--format png", "image du typon, comme dans la fenêtre de dessin"},
             {"--format svg", "le typon comme l'impression le trace, en SVG"},
             {"--format gerber",
              "fichiers Gerber et Excellon de fabrication, dans le dossier SORTIE"},
             {"--format pdf", "l'impression du typon, sur une feuille A4 en PDF"},
             {"--zoom 1|2|3|4", "png : grossissement (1 par défaut)"},
             {"--face 1|2", "png, svg : face principale ou opposée (1 par défaut)"},
             {"--face 1|2|1,2", "pdf : faces imprimées, une page chacune (1 par défaut)"},
             {"--grille lignes|points|aucune", "png : grille dessinée (lignes par défaut)"},
             {"--pas 254|127", "png : pas de grille, 1/100 mm (254 par défaut)"},
             {"--fantaisie", "png : affichage fantaisie, sans grille"},
             {"--fond IMAGE",
              "png : image de fond à l'échelle 1, coin haut gauche sur l'origine (sans elle : "
              "le fichier ENTREE.tpn.fond s'il existe)"},
             {"--fond-dpi N", "png : résolution de l'image de fond, points par pouce (celle "
                              "du fichier par défaut)"},
             {"--serigraphie",
              "svg : ajoute la sérigraphie (face 1, sans miroir) ; pdf : sur la page de la face 1"},
             {"--miroir horizontal|vertical|sans",
              "svg, pdf : miroir de l'impression (sans par défaut)"},
             {"--titre", "pdf : imprime le cartouche sous le dessin"},
             {"--paysage", "pdf : feuille en paysage (portrait par défaut)"},
             {"--echelle POURCENT", "pdf : échelle de 10 à 400 (100 par défaut)"},
             {"--decalage X,Y", "pdf : décalage en dizaines de twips, de -1000 à 1000 (0,0)"},
             {"--correction X,Y",
              "pdf : correction d'échelle de l'imprimante en %, de 95 à 105 (100,100)"},
             {"--copies N", "pdf : copies du typon sur la feuille, autant qu'il en tient (1)"},
             {"--percage MM", "gerber : diamètre des trous en mm, de 0,1 à 6,35 (0,8 par défaut)"},
             {"--masque MM",
              "gerber : agrandissement des ouvertures du masque de soudure en mm, de 0 à 0,5 "
              "(0,05 par défaut)"},
             {"ENTREE.tpn", "le typon dessiné"},
             {"SORTIE", "le fichier écrit (un dossier pour gerber)"},
         },
         {
             "--format png [--zoom 1|2|3|4] [--face 1|2] [--grille lignes|points|aucune] "
             "[--pas 254|127] [--fantaisie] [--fond IMAGE [--fond-dpi N]] ENTREE.tpn SORTIE.png",
             "--format gerber [--percage MM] [--masque MM] ENTREE.tpn DOSSIER",
             "--format svg [--face 1|2] [--serigraphie] [--miroir horizontal|vertical|sans] "
             "ENTREE.tpn SORTIE.svg",
             "--format pdf [--face 1|2|1,2] [--serigraphie] [--titre] "
             "[--miroir horizontal|vertical|sans] [--paysage] [--echelle POURCENT] "
             "[--decalage X,Y] [--correction X,Y] [--copies N] ENTREE.tpn SORTIE.pdf",
         }},
    };
    return commandes;
}

const std::vector<CodeSortie>& CodesSortie() {
    // Listed in this order under "Codes de sortie" in the general help.
    static const std::vector<CodeSortie> codes{
        {SortieReussie, "réussite"},
        {SortieEchec, "fichier illisible ou impossible à écrire, ou aucun affichage pour "
                      "l'éditeur"},
        {SortieUsage, "commande, option ou argument incorrect"},
        {SortieDefauts, "verifier : le typon a des défauts"},
    };
    return codes;
}

// Only the suffix "tpn" is tested, so "plan.tpn" and "xtpn" both go to the editor, while a name
// starting with '-' or equal to a command name goes to ExecuterCommande.
bool EstSousCommande(const std::vector<std::string>& args) {
    // The editor opens one typon, taken for one by its name as the open command does.
    const bool typonAOuvrir = args.size() == 1 && args[0].ends_with("tpn") &&
                              !args[0].starts_with('-') && TrouverCommande(args[0]) == nullptr;
    return !args.empty() && !typonAOuvrir;
}

int ExecuterCommande(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The usage then goes to the error stream, with SortieUsage.
    if (args.empty()) {
        EcrireUsage(err);
        return SortieUsage;
    }
    const Commande* commande = TrouverCommande(args[0]);
    if (commande == nullptr) {
        return ErreurUsageGenerale(err, "commande inconnue", args[0], nullptr);
    }
    const std::vector<std::string> suite(args.begin() + 1, args.end());
    // Program options do not treat --help as a help request: "velorne --version --help" reaches
    // the count check and fails with one argument for none expected.
    if (!EstOptionProgramme(*commande) && DemandeAide(suite)) {
        EcrireAideCommande(*commande, out);
        return SortieReussie;
    }
    // Example: "info a.tpn b.tpn" has 2 arguments for 1 expected and prints the message, then
    // info's full help.
    if (commande->nbArguments >= 0 &&
        suite.size() != static_cast<std::size_t>(commande->nbArguments)) {
        return ErreurUsageGenerale(err, "nombre d'arguments incorrect pour", commande->nom,
                                   EstOptionProgramme(*commande) ? nullptr : commande);
    }
    return commande->executer(suite, out, err);
}

void EcrireUsage(std::ostream& flux) {
    std::vector<LigneAide> commandes;
    std::vector<LigneAide> options;
    // Sorts the table by name, with "--" entries under Options and the rest under Commandes, each
    // keeping table order.
    for (const Commande& commande : Commandes()) {
        (EstOptionProgramme(commande) ? options : commandes)
            .push_back({commande.nom, commande.role});
    }
    flux << "Usage : velorne " << SyntaxeEditeur
         << "\n"
            "        velorne COMMANDE [ARGUMENTS]\n";
    EcrireParagraphe(flux, RoleEditeur);
    flux << "\nCommandes :\n";
    EcrireTableau(flux, commandes);
    flux << "\nOptions :\n";
    EcrireTableau(flux, options);
    flux << '\n';
    EcrireParagraphe(flux, "« velorne COMMANDE --help » détaille une commande.");
    // The codes are first turned into strings kept in nombres, because LigneAide holds
    // string_views, which must point at strings still alive when the table is written.
    std::vector<std::string> nombres;
    for (const CodeSortie& code : CodesSortie()) {
        nombres.push_back(std::to_string(code.code));
    }
    std::vector<LigneAide> codes;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        // CodesSortie() returns the same static vector on each call, so index i matches
        // nombres[i].
        codes.push_back({nombres[i], CodesSortie()[i].sens});
    }
    flux << "\nCodes de sortie :\n";
    EcrireTableau(flux, codes);
}

void EcrireAideCommande(const Commande& commande, std::ostream& flux) {
    EcrireLigneUsage(flux, commande.nom, commande.syntaxe);
    flux << '\n';
    EcrireParagraphe(flux, commande.description);
    // Commands with no rows, like the program options, print no arguments section.
    if (!commande.options.empty()) {
        flux << "\nArguments et options :\n";
        EcrireTableau(flux, commande.options);
    }
}

int ErreurUsageCommande(std::ostream& err, std::string_view commande, std::string_view message,
                        std::string_view debutForme) {
    err << "velorne : " << message << ".\n";
    // An unknown command name falls back to the general usage and still returns SortieUsage.
    const Commande* trouvee = TrouverCommande(commande);
    if (trouvee == nullptr) {
        EcrireUsage(err);
        return SortieUsage;
    }
    // Example: export with debutForme "--format svg" shows the svg variant; a start that matches
    // no form keeps the general syntax.
    std::string_view syntaxe = trouvee->syntaxe;
    if (!debutForme.empty()) {
        for (std::string_view forme : trouvee->formes) {
            if (forme.starts_with(debutForme)) {
                syntaxe = forme;
                break;
            }
        }
    }
    EcrireLigneUsage(err, trouvee->nom, syntaxe);
    EcrireParagraphe(err, "« velorne " + std::string(trouvee->nom) + " --help » en dit plus.");
    return SortieUsage;
}

} // namespace velorne
