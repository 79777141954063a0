#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velorne {

// The drawing tools, as EtatDessin::Outil holds them. The codes never reach a file.
namespace Outils {
inline constexpr std::int16_t Piste = 0;
inline constexpr std::int16_t PastRonde = 1;
inline constexpr std::int16_t PastCarree = 2;
inline constexpr std::int16_t PastCIH = 3;
inline constexpr std::int16_t PastCIV = 4;
inline constexpr std::int16_t Texte = 5;
inline constexpr std::int16_t SelectPistes = 6;
inline constexpr std::int16_t SelectPastilles = 7;
inline constexpr std::int16_t SelectTextes = 8;
inline constexpr std::int16_t FormePleine = 9;
inline constexpr std::int16_t Ligne = 10;
inline constexpr std::int16_t Rectangle = 11;
inline constexpr std::int16_t Rond = 12;
inline constexpr std::int16_t Resistance = 13;
inline constexpr std::int16_t Condensateur = 14;
inline constexpr std::int16_t Dil = 15;
inline constexpr std::int16_t Triangle = 16;
inline constexpr std::int16_t Zoom = 17;
inline constexpr std::int16_t PrendreTexte = 18;
inline constexpr std::int16_t GlisserTexte = 19;
// No tool: after the load, a face change, a refresh and the file icons.
inline constexpr std::int16_t Aucun = 20;
inline constexpr std::int16_t DeplacerTypon = 21;
// No tool either: the text tool once its input box was cancelled.
inline constexpr std::int16_t TexteAnnule = 31;

struct Entree {
    std::int16_t code;
    std::string_view nom;
};

// Every tool once.
inline constexpr std::array<Entree, 23> Liste{{
    {Piste, "Piste"},
    {PastRonde, "PastRonde"},
    {PastCarree, "PastCarree"},
    {PastCIH, "PastCIH"},
    {PastCIV, "PastCIV"},
    {Texte, "Texte"},
    {SelectPistes, "SelectPistes"},
    {SelectPastilles, "SelectPastilles"},
    {SelectTextes, "SelectTextes"},
    {FormePleine, "FormePleine"},
    {Ligne, "Ligne"},
    {Rectangle, "Rectangle"},
    {Rond, "Rond"},
    {Resistance, "Resistance"},
    {Condensateur, "Condensateur"},
    {Dil, "Dil"},
    {Triangle, "Triangle"},
    {Zoom, "Zoom"},
    {PrendreTexte, "PrendreTexte"},
    {GlisserTexte, "GlisserTexte"},
    {Aucun, "Aucun"},
    {DeplacerTypon, "DeplacerTypon"},
    {TexteAnnule, "TexteAnnule"},
}};

// The sized tools (tracks and pads) take their size from the size bar.
constexpr bool EstOutilTaille(std::int16_t outil) {
    return outil >= Piste && outil <= PastCIV;
}
} // namespace Outils

} // namespace velorne
