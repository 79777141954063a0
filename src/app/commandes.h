#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

inline constexpr int SortieReussie = 0;
inline constexpr int SortieEchec = 1; // a file could not be read or written
inline constexpr int SortieUsage = 2; // unknown command or wrong number of arguments

// A sub-command receives the arguments that follow its name.
using ExecutionCommande = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);

struct Commande {
    std::string_view nom;
    std::string_view syntaxe; // arguments, as the usage shows them
    std::string_view role;
    int nbArguments; // -1: the command checks its arguments itself
    ExecutionCommande executer;
};

// Every sub-command, in the order the usage lists them.
const std::vector<Commande>& Commandes();

// False for no argument or one typon to open (a name ending in "tpn"): the editor's cases.
// Anything else is for ExecuterCommande, which runs it or answers with the usage.
bool EstSousCommande(const std::vector<std::string>& args);

// Runs the sub-command named by args[0] (args excludes the program name); returns the exit code.
int ExecuterCommande(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

void EcrireUsage(std::ostream& flux);

} // namespace velorne
