#pragma once

class QWidget;

namespace velorne {

// A window's size before and after a resize, and their ratios.
struct Redimensionnement {
    int AncienneLargeur = 0;
    int AncienneHauteur = 0;
    int NouvelleLargeur = 0;
    int NouvelleHauteur = 0;
    float RapportX = 1;
    float RapportY = 1;
};

// Moves and sizes every control of the window by the ratio of the new size to the old one
// (combo boxes keep their height), then the new size becomes the old one. Nothing happens to
// a minimised window or from a size of zero.
void AjusterControles(QWidget& fenetre, Redimensionnement& r);

} // namespace velorne
