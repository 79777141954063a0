#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

inline constexpr int SortieReussie = 0;
inline constexpr int SortieEchec = 1; // a file could not be read or written
inline constexpr int SortieUsage = 2; // unknown command, wrong or repeated option or argument

// Lines of the help are at most this many characters wide.
inline constexpr std::size_t LargeurAide = 80;

// A sub-command receives the arguments that follow its name.
using ExecutionCommande = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);

// One row of a command's help: an option or argument form and what it does.
struct LigneAide {
    std::string_view forme;
    std::string_view role;
};

struct Commande {
    std::string_view nom;
    std::string_view syntaxe;     // arguments, as the command's usage line shows them
    std::string_view role;        // one line in the list of commands
    std::string_view description; // the paragraph that opens the command's own help
    int nbArguments;              // -1: the command checks its arguments itself
    ExecutionCommande executer;
    std::vector<LigneAide> options;       // rows of the command's own help, in order
    std::vector<std::string_view> formes; // one full usage per variant, when it has several
};

// One row of the exit codes the help and the manual list.
struct CodeSortie {
    int code;
    std::string_view sens;
};

// Every sub-command, in the order the help lists them; names starting with "--" are the
// program's own options.
const std::vector<Commande>& Commandes();

const std::vector<CodeSortie>& CodesSortie();

// The words that open the help: how the program is called without a command, and what it does.
inline constexpr std::string_view SyntaxeEditeur = "[FICHIER.tpn]";
inline constexpr std::string_view RoleEditeur =
    "Sans argument, ouvre l'éditeur ; avec un typon, l'ouvre dans l'éditeur.";

// False for no argument or one typon to open (a name ending in "tpn"): the editor's cases.
// Anything else is for ExecuterCommande, which runs it or answers with the usage.
bool EstSousCommande(const std::vector<std::string>& args);

// Runs the sub-command named by args[0] (args excludes the program name); returns the exit code.
// "--help" among a command's arguments prints that command's help instead.
int ExecuterCommande(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

void EcrireUsage(std::ostream& flux);
void EcrireAideCommande(const Commande& commande, std::ostream& flux);

// A usage error of a command: "velorne : MESSAGE." then the usage line of the variant whose form
// starts with `debutForme` (the command's general one when none does). Returns SortieUsage.
int ErreurUsageCommande(std::ostream& err, std::string_view commande, std::string_view message,
                        std::string_view debutForme = {});

} // namespace velorne
