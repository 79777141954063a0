#pragma once

#include "document/document.h"
#include "print/geometrie.h"

#include <array>

namespace velorne {

// Everything a board is made from, in drawing units as the screen draws it at zoom 1.
struct GeometrieTypon {
    // Sheet in drawing units: the drawing window's size on the 15 twips-per-pixel screen.
    int largeur = 0;
    int hauteur = 0;
    // The board as the file holds it and the user typed it, 14.4 twips a drawing unit: its top
    // left corner is the outer corner of the sheet's first cell, (-0.5, -0.5).
    double largeurCarte = 0;
    double hauteurCarte = 0;
    // Copper of face 1 and face 2: tracks, then pads, shapes and texts, in store order.
    std::array<Couche, 2> cuivre;
    // Silkscreen of face 1, the only one ever printed.
    Couche serigraphie;
    // Elements left out: beyond what a file's coordinates can hold, or drawing nothing.
    int horsFormat = 0;
    int tailleNulle = 0;
    // Elements kept that reach beyond the board.
    int horsCarte = 0;
};

// Sheet size in drawing units from the drawing window's size in twips.
int UnitesDeTwips(int twips);

// Board size in drawing units from the sheet size in twips, as typed (1440 twips an inch).
double UnitesCarteDeTwips(int twips);

// Largest coordinate or size, in drawing units, that files of four whole digits of
// millimetres hold with room to spare.
inline constexpr double UnitesMaximum = 39000.0;

// Whether the board files' number format can hold the element's size and points; those it
// cannot are left out of the geometry and counted.
bool ElementDansLeFormat(const ElementTypon& e);

// Reads every live element of the document, at zoom 1 whatever the editor's zoom.
GeometrieTypon GeometrieDuTypon(const Document& doc);

} // namespace velorne
