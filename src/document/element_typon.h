#pragma once

#include <cstdint>
#include <string>

namespace velorne {

// Step number that marks an erased element; never a real undo step.
inline constexpr std::int16_t EtapeEffacee = 10000;

// One drawn element. Texts are held in UTF-8; files carry them in Windows-1252.
struct ElementTypon {
    std::string Genre;
    std::string Texte;
    float TailleElem = 0;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    std::int16_t Face = 0;
    std::int16_t Etape = 0;
    // Not in the file: who the element is while it lives in memory (kept through undo, redo
    // and erase, given by its store when 0), and whether a selection click marked it.
    std::uint64_t Id = 0;
    bool Marque = false;
};

} // namespace velorne
