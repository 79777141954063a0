#pragma once

#include "render/outils.h"

#include <array>
#include <optional>

namespace velorne {

// The classes the tools are made of; the tools of one family share one object.
enum class FamilleOutil {
    DeuxClics, // track and silkscreen line
    Pastille,  // the four pads
    Texte,
    Selection, // the three selection tools
    Forme,     // filled rectangle and triangle, silkscreen rectangle and circle
    Composant, // resistor, capacitor, DIL
    Zoom,
    DeplacerTexte,
    DeplacerTypon,
    Aucune,
};
inline constexpr std::size_t NombreFamilles = static_cast<std::size_t>(FamilleOutil::Aucune) + 1;

// Where the palette shows a tool.
enum class RangPalette {
    Aucun,       // not in the palette
    Principal,   // the tool buttons, `place` being the button
    Serigraphie, // the silkscreen icons, `place` being the icon
};

struct EntreePalette {
    RangPalette rang = RangPalette::Aucun;
    int place = -1;
    const char* infobulle = nullptr;
    // The palette's title on choosing the tool; nullptr: the title stays as it is.
    const char* titre = nullptr;
    // Component length bar value set on choosing; 0: the bar is off.
    int longueurSeri = 0;
    // The resistor thickness bar is on.
    bool epaisseurSeri = false;
};

struct DescripteurOutil {
    Outil outil;
    FamilleOutil famille;
    // The surface pointer code the pointer's moves set; nothing: moves leave it as it is.
    std::optional<int> pointeur;
    // A right press opens the floating menu.
    bool menuFlottant;
    EntreePalette palette;
};

// One row per tool, in the order of the enumeration.
const std::array<DescripteurOutil, NombreOutils>& TableOutils();
const DescripteurOutil& DescripteurDe(Outil outil);

// The tool of a palette button or silkscreen icon; nothing for a place no tool holds.
std::optional<Outil> OutilDeLaPalette(RangPalette rang, int place);
// The tool the state's code names; a code no tool has drops the tool.
Outil OutilDeLEtat(std::int16_t code);

} // namespace velorne
