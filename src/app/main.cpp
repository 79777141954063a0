#include "app/parties.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

// Loads no library of its own beyond the C and C++ ones: what a command needs comes with the
// part that runs it.

namespace {

// The folder this program was started from, where the build puts the parts; installed, they
// lie at VELORNE_PARTIES from it.
std::string DossierDuProgramme() {
    std::string chemin(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", chemin.data(), chemin.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= chemin.size()) {
        return ".";
    }
    chemin.resize(static_cast<std::size_t>(n));
    return chemin.substr(0, chemin.rfind('/'));
}

// The part's entry; nothing, with the loader's reason in `raison`, when it cannot be loaded.
velorne::EntreePartie Charger(const std::string& dossier, const velorne::Partie& partie,
                              std::string& raison) {
    for (const std::string& lieu : {dossier, dossier + "/" VELORNE_PARTIES}) {
        const std::string chemin = lieu + "/" + partie.module;
        if (access(chemin.c_str(), F_OK) != 0) {
            continue;
        }
        void* module = dlopen(chemin.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module == nullptr) {
            raison = dlerror();
            return nullptr;
        }
        void* entree = dlsym(module, partie.entree);
        if (entree == nullptr) {
            raison = dlerror();
        }
        return reinterpret_cast<velorne::EntreePartie>(entree);
    }
    raison = std::string(partie.module) + " introuvable près de " + dossier;
    return nullptr;
}

bool ExportPng(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "export") != 0) {
        return false;
    }
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--format") == 0 && std::strcmp(argv[i + 1], "png") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dossier = DossierDuProgramme();
    std::string raison;
    if (ExportPng(argc, argv)) {
        // Without its part, the whole program still makes the picture.
        if (const velorne::EntreePartie image = Charger(dossier, velorne::PartieImage, raison)) {
            const int code = image(argc, argv);
            if (code != velorne::PartieAutre) {
                return code;
            }
        }
    }
    const velorne::EntreePartie complete = Charger(dossier, velorne::PartieComplet, raison);
    if (complete == nullptr) {
        std::fprintf(stderr, "velorne : programme incomplet (%s).\n", raison.c_str());
        return 1;
    }
    return complete(argc, argv);
}
