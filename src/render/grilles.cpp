/*
 * Draws the background grid onto a Surface, as lines or as points, at pitches read from the
 * drawing state and in the grid and separator colours of the colour table.
 */
#include "render/grilles.h"

#include <cmath>
#include <vector>

namespace velorne {

namespace {

// Pitch and separator spacing along one axis, in drawing units.
struct PasAxe {
    int pas;
    int separateur;
};

PasAxe PasLignes(const EtatDessin& etat, bool horizontal) {
    const int pas254 = horizontal ? etat.Pas254X : etat.Pas254Y;
    const int pas127 = horizontal ? etat.Pas127X : etat.Pas127Y;
    // At the 127 setting each axis uses its Pas127 pitch with a separator every eighth line;
    // otherwise Pas254 with one every fourth. A pitch of 10 then puts separators at 0, 40 and 80.
    if (etat.PasGrille == 127) {
        return {pas127, 8 * pas127};
    }
    return {pas254, 4 * pas254};
}

Couleur CouleurLigne(const TableCouleurs& couleurs, int position, int separateur) {
    // Position 0 is always a separator. separateur is positive here, since each caller checks the
    // pitch first.
    return position % separateur == 0 ? couleurs[CouleurSeparateur] : couleurs[CouleurGrille];
}

} // namespace

void DessinerGrilleLignes(ContexteRendu& ctx, Surface& surface) {
    // Absolute values, because a mirrored surface has a negative scale.
    const float largeur = std::fabs(surface.ScaleWidth());
    const float hauteur = std::fabs(surface.ScaleHeight());
    const PasAxe enY = PasLignes(ctx.etat, false);
    const PasAxe enX = PasLignes(ctx.etat, true);
    surface.setDrawWidth(1);
    // A pitch of 0 (an odd screen scale) would never leave the loops.
    if (enY.pas > 0) {
        for (int y = 0; static_cast<float>(y) < hauteur; y += enY.pas) {
            const auto yf = static_cast<float>(y);
            surface.Line(0, yf, largeur, yf, CouleurLigne(ctx.couleurs, y, enY.separateur));
        }
    }
    if (enX.pas > 0) {
        // The vertical lines are gathered and handed over in one call.
        std::vector<Surface::Colonne> colonnes;
        for (int x = 0; static_cast<float>(x) < largeur; x += enX.pas) {
            colonnes.push_back(
                {static_cast<float>(x), CouleurLigne(ctx.couleurs, x, enX.separateur)});
        }
        surface.LignesVerticales(colonnes, 0, hauteur);
    }
}

void DessinerGrillePoints(ContexteRendu& ctx, Surface& surface) {
    const float largeur = std::fabs(surface.ScaleWidth());
    const float hauteur = std::fabs(surface.ScaleHeight());
    const int pasX = ctx.etat.Pas254X;
    const int pasY = ctx.etat.Pas254Y;
    surface.setDrawWidth(1);
    if (pasX <= 0 || pasY <= 0) {
        return;
    }
    const Couleur grille = ctx.couleurs[CouleurGrille];
    const Couleur separateur = ctx.couleurs[CouleurSeparateur];
    for (int y = 0; static_cast<float>(y) < hauteur; y += pasY) {
        // A point is a separator only where both its row and its column are multiples of four
        // pitches: with both pitches 10, (40, 0) is one and (40, 10) is not.
        const bool ligneSeparateur = y % (4 * pasY) == 0;
        for (int x = 0; static_cast<float>(x) < largeur; x += pasX) {
            const bool separe = ligneSeparateur && x % (4 * pasX) == 0;
            surface.PSet(static_cast<float>(x), static_cast<float>(y),
                         separe ? separateur : grille);
        }
    }
}

} // namespace velorne
