/*
 * Entry of the whole program. A subcommand runs with Qt's notes silenced and writes to standard
 * output and standard error. Otherwise the editor starts, opening the first argument as a file
 * when one is given.
 */
#include "app/commandes.h"
#include "app/lancer_editeur.h"
#include "app/notes_qt.h"
#include "app/parties.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// The whole program: the editor, and every command.
extern "C" VELORNE_PARTIE int velorne_partie_complet(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (velorne::EstSousCommande(args)) {
        velorne::TaireNotesDeQt();
        return velorne::ExecuterCommande(args, std::cout, std::cerr);
    }
    std::optional<std::filesystem::path> fichier;
    if (!args.empty()) {
        fichier = args.front();
    }
    return velorne::LancerEditeur(argc, argv, fichier);
}
