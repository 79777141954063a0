// Replays corpus files through a fuzz entry point without libFuzzer: each argument is a file or
// a folder walked recursively. A fault aborts under the sanitizers of the build.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);

namespace {

namespace fs = std::filesystem;

void Rejouer(const fs::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(flux)),
                             std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
}

} // namespace

int main(int argc, char** argv) {
    std::size_t nombre = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path racine = argv[i];
        if (fs::is_regular_file(racine)) {
            Rejouer(racine);
            ++nombre;
            continue;
        }
        for (const auto& entree : fs::recursive_directory_iterator(racine)) {
            if (entree.is_regular_file()) {
                Rejouer(entree.path());
                ++nombre;
            }
        }
    }
    std::cout << nombre << " fichiers rejoués\n";
    return nombre > 0 ? 0 : 1;
}
