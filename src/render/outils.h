#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The tools as the editor dispatches them, in the order of Outils::Liste. The numeric codes
// stay where the state is set and read by the other windows.
enum class Outil : std::uint8_t {
    Piste,
    PastRonde,
    PastCarree,
    PastCIH,
    PastCIV,
    Texte,
    SelectPistes,
    SelectPastilles,
    SelectTextes,
    FormePleine,
    Ligne,
    Rectangle,
    Rond,
    Resistance,
    Condensateur,
    Dil,
    Triangle,
    Zoom,
    PrendreTexte,
    GlisserTexte,
    Aucun,
    DeplacerTypon,
    TexteAnnule,
};
inline constexpr std::size_t NombreOutils = Outils::Liste.size();
static_assert(static_cast<std::size_t>(Outil::TexteAnnule) + 1 == NombreOutils);

constexpr std::int16_t CodeDeLOutil(Outil outil) {
    return Outils::Liste[static_cast<std::size_t>(outil)].code;
}

// The tool of a code; nothing for a code no tool has.
constexpr std::optional<Outil> OutilDuCode(std::int16_t code) {
    for (std::size_t i = 0; i < Outils::Liste.size(); ++i) {
        if (Outils::Liste[i].code == code) {
            return static_cast<Outil>(i);
        }
    }
    return std::nullopt;
}

} // namespace velorne
