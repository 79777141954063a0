#pragma once

#include <QPixmap>

namespace velorne {

// Pictures of the palette's buttons, drawn by the program itself.
class PaletteIcones {
public:
    static constexpr int TailleBouton = 28;
    static constexpr int TailleSeri = 26;
    static constexpr int LargeurGrille = 32;

    // Main tool buttons 0 to 8.
    static QPixmap outil(int indice);
    // Silkscreen and filled-shape icons 0 to 7.
    static QPixmap seri(int indice);
    // Grid pitch picker: 0 for 2.54 mm, 1 for 1.27 mm; `choisi` marks the pitch in use.
    static QPixmap grille(int indice, bool choisi);
};

} // namespace velorne
