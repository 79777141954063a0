#include "app/export_image.h"
#include "app/notes_qt.h"
#include "app/parties.h"

#include <iostream>
#include <string>
#include <variant>
#include <vector>

// "velorne export --format png ..." alone. A usage error is left to the whole program, which
// writes it with the command's usage.
extern "C" VELORNE_PARTIE int velorne_partie_image(int argc, char** argv) {
    if (argc < 2) {
        return velorne::PartieAutre;
    }
    velorne::TaireNotesDeQt();
    const std::vector<std::string> args(argv + 2, argv + argc);
    const auto fin = velorne::ExporterImage(args, std::cerr);
    const int* code = std::get_if<int>(&fin);
    return code != nullptr ? *code : velorne::PartieAutre;
}
