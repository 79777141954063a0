#include "app/commandes.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

// No argument, or a typon to open: the editor's turn. Until its windows exist, say how to call
// the program.
int LancerEditeur(const std::vector<std::string>&) {
    velorne::EcrireUsage(std::cout);
    return velorne::SortieReussie;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (velorne::EstSousCommande(args)) {
        return velorne::ExecuterCommande(args, std::cout, std::cerr);
    }
    return LancerEditeur(args);
}
