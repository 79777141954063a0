#pragma once

#include <array>
#include <cstdint>

namespace velorne {

// A 24-bit RGB colour; the files and the settings store its three parts.
struct Couleur {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(Couleur, Couleur) = default;
};

inline constexpr Couleur Noir{0, 0, 0};
inline constexpr Couleur Blanc{255, 255, 255};
// Marker colours: the erase finds marked elements by reading these back from the screen.
inline constexpr Couleur Jaune{255, 255, 0};
inline constexpr Couleur Cyan{0, 255, 255};
inline constexpr Couleur Magenta{255, 0, 255};
inline constexpr Couleur FantaisieFace1{255, 230, 110};
inline constexpr Couleur FantaisieFace2{210, 250, 220};
inline constexpr Couleur FantaisieFond{255, 0, 100};

// Roles of the seven entries of the colour table, in file order.
enum RoleCouleur : int {
    CouleurGrille = 0,
    CouleurSeparateur = 1,
    CouleurFond = 2,
    CouleurFace1 = 3,
    CouleurFace2 = 4,
    CouleurFace1Loin = 5,
    CouleurFace2Loin = 6,
};

using TableCouleurs = std::array<Couleur, 7>;

inline constexpr TableCouleurs CouleursParDefaut{{
    {180, 180, 180},
    {100, 100, 100},
    {255, 255, 255},
    {0, 0, 0},
    {255, 0, 0},
    {0, 255, 0},
    {255, 0, 255},
}};

} // namespace velorne
