// Writes the manual page velorne(1) from the program's own table of commands, at build time.
// Usage: page_manuel OUT.1 DATE

#include "app/page_manuel.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: page_manuel OUT.1 DATE\n");
        return 2;
    }
    std::ofstream sortie(argv[1], std::ios::binary | std::ios::trunc);
    velorne::EcrirePageManuel(sortie, argv[2]);
    sortie.close();
    if (!sortie) {
        std::fprintf(stderr, "page_manuel: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
