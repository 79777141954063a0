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
    // Copper of face 1 and face 2: tracks, then pads, shapes and texts, in store order.
    std::array<Couche, 2> cuivre;
    // Silkscreen of face 1, the only one ever printed.
    Couche serigraphie;
};

// Sheet size in drawing units from the drawing window's size in twips.
int UnitesDeTwips(int twips);

// Reads every live element of the document, at zoom 1 whatever the editor's zoom.
GeometrieTypon GeometrieDuTypon(const Document& doc);

} // namespace velorne
