/*
 * Draws the palette's size previews through Surface calls: a set of separator-coloured grid lines
 * and one black element of the chosen sized tool, all placed from the box's centre. The helpers
 * compute the element's geometry from the size: a bar of exact thickness, a disc, a square, or a
 * square flanked by two discs for the IC rows.
 */
#include "frame/palette_apercu.h"

#include <cmath>

namespace velorne {

namespace {

// Example: taille 5 gives moitie 2.5, so a = b = 2 and rows cy-2..cy+2, five rows; taille 4 gives
// moitie 2, so a = 2 and b = 1, rows cy-2..cy+1, four rows.
void Barre(Surface& s, float taille) {
    const float cy = s.ScaleHeight() / 2;
    const float moitie = taille / 2;
    // Rows cy - a to cy + b, both included, so the bar is exactly `taille` rows thick.
    float a = std::trunc(moitie);
    float b = a;
    if (moitie == std::trunc(moitie)) {
        b = a - 1;
    }
    s.FilledBox(0, cy - a, s.ScaleWidth(), cy + b);
}

// Sets the fill style and a black fill just before the circle, so the disc never depends on fill
// settings left by earlier drawing; RangeeCI puts the fill colour back to white after its discs.
void Disque(Surface& s, float x, float y, float rayon) {
    s.setFillStyle(0);
    s.setFillColor(Noir);
    s.Circle(x, y, rayon);
}

// demi is a half-width: a size passed here gives a square 2 * size across, the same span as a disc
// of radius size.
void Carre(Surface& s, float x, float y, float demi) {
    s.FilledBox(x - demi, y - demi, x + demi, y + demi);
}

// The centre is truncated to whole pixels; the square is drawn first, then one disc a full size
// away on each side, along x for horizontale and along y otherwise.
void RangeeCI(Surface& s, float taille, bool horizontale) {
    const float cx = std::trunc(s.ScaleWidth() / 2);
    const float cy = std::trunc(s.ScaleHeight() / 2);
    Carre(s, cx, cy, taille);
    const float dx = horizontale ? taille : 0;
    const float dy = horizontale ? 0 : taille;
    Disque(s, cx - dx, cy - dy, taille);
    Disque(s, cx + dx, cy + dy, taille);
    s.setFillColor(Blanc);
}

} // namespace

// The centre lines sit one pixel left of and above the exact middle; the loop draws them first
// (sens 0), then one Pas254 step to each side in both directions.
void GrilleApercu(Surface& s, const EtatDessin& etat, const TableCouleurs& couleurs) {
    s.setForeColor(couleurs[CouleurSeparateur]);
    s.setDrawWidth(1);
    const float largeur = s.ScaleWidth();
    const float hauteur = s.ScaleHeight();
    const float cx = largeur / 2 - 1;
    const float cy = hauteur / 2 - 1;
    for (int sens : {0, 1, -1}) {
        const float y = cy + static_cast<float>(sens * etat.Pas254Y);
        const float x = cx + static_cast<float>(sens * etat.Pas254X);
        s.Line(0, y, largeur, y);
        s.Line(x, 0, x, hauteur);
    }
}

// Any outil outside 0..4 leaves the surface untouched.
void ApercuTaille(Surface& s, int outil, float taille) {
    s.setForeColor(Noir);
    s.setDrawWidth(1);
    const float cx = s.ScaleWidth() / 2;
    const float cy = s.ScaleHeight() / 2;
    switch (outil) {
    case 0:
        Barre(s, taille);
        break;
    case 1:
        Disque(s, cx, cy, taille);
        break;
    case 2:
        Carre(s, cx, cy, taille);
        break;
    case 3:
    case 4:
        RangeeCI(s, taille, outil == 3);
        break;
    default:
        break;
    }
}

} // namespace velorne
