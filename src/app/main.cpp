#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("velorne %s\n", VELORNE_VERSION);
        return 0;
    }
    std::printf("Usage: velorne --help | --version\n");
    return 0;
}
