#pragma once

#include <array>
#include <cstdint>

namespace velorne {

// Editing state shared by the drawing window and the palette.
struct EtatEdition {
    std::int16_t PointEnAttente = 0;
    std::int16_t ZoomActif = 0;
    bool RedessinAuPaint = false;
    std::int16_t RendreFocus = 1;
    float OrientationComposant = 0;

    // Sized tools: 0 track, 1 round pad, 2 square pad, 3 IC row horizontal, 4 IC row
    // vertical; 5 none.
    std::int16_t OutilTaille = 5;
    std::array<float, 5> TaillesOutils{3, 5, 4, 3, 3};
    float TailleCourante = 0;

    // Options of the popup menus: DIL drawn with square pads, text vertical, text bold.
    bool DilPastilles = false;
    // Half the side of the square pads a DIL is drawn with.
    float TaillePastilleDil = 3;
    bool TexteVertical = false;
    bool TexteGras = false;
};

} // namespace velorne
