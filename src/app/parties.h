#pragma once

// The program is a small launcher that loads the part a command needs: the PNG export alone
// needs Qt's GUI module and none of the editor's libraries, whose loading would cost it more
// than its own work. Each part is a loadable module with one entry, called with main's
// arguments.

#define VELORNE_PARTIE __attribute__((visibility("default")))

namespace velorne {

using EntreePartie = int (*)(int argc, char** argv);

// What a part returns when the command is not its own: the launcher goes on to the whole
// program.
inline constexpr int PartieAutre = -1;

struct Partie {
    const char* module;
    const char* entree;
};

inline constexpr Partie PartieComplet{"velorne_complet.so", "velorne_partie_complet"};
inline constexpr Partie PartieImage{"velorne_image.so", "velorne_partie_image"};

} // namespace velorne
