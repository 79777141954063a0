#include "app/commandes.h"
#include "app/lancer_editeur.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (velorne::EstSousCommande(args)) {
        return velorne::ExecuterCommande(args, std::cout, std::cerr);
    }
    std::optional<std::filesystem::path> fichier;
    if (!args.empty()) {
        fichier = args.front();
    }
    return velorne::LancerEditeur(argc, argv, fichier);
}
