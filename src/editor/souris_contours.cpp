/*
 * Writes the drawing window's rubber-band outlines. Each function fills some of the window's Shape
 * and Line slots from the press point and the pointer, then asks the window to repaint with
 * update. The slots are shared by all tools, and a function leaves alone the slots it does not
 * write, so hiding leftovers is up to the callers. ContourComposant picks the resistor, capacitor
 * or DIL outline from the tool and reads the step, length, thickness and orientation from the
 * drawing and edition state.
 */
#include "editor/souris_contours.h"

#include "editor/frm_typon.h"

#include <algorithm>
#include <cmath>

namespace velorne {

namespace {

// Height of the capacitor outline.
constexpr float EpaisseurCondensateur = 8;
// Overhang of the DIL outline past its end pins.
constexpr float DebordDil = 6;

void placer(FormeElastique& s, float gauche, float haut, float largeur, float hauteur,
            int forme = FormeRectangle) {
    // The whole slot is rebuilt, so fields not given here go back to their defaults.
    s = FormeElastique{true, gauche, haut, largeur, hauteur, forme};
}

void tracer(LigneElastique& l, float x1, float y1, float x2, float y2) {
    // Rebuilding the line also resets its width and colour, which is why ContourPiste sets them
    // after calling this.
    l = LigneElastique{true, x1, y1, x2, y2};
}

// Pin marks of a horizontal DIL row pair at x = a and x = b.
void marquesHorizontales(FrmTypon& f, float a, float b, float Y, float e) {
    // Two marks above the body and two below: with e = 5 and Y = 0, the upper marks run from -5 to
    // -10 and the lower from 15 to 20.
    tracer(f.Line[0], a, Y - e, a, Y - 2 * e);
    tracer(f.Line[1], b, Y - e, b, Y - 2 * e);
    tracer(f.Line[2], a, Y + 3 * e, a, Y + 4 * e);
    tracer(f.Line[3], b, Y + 3 * e, b, Y + 4 * e);
}

void marquesVerticales(FrmTypon& f, float a, float b, float X, float e) {
    tracer(f.Line[0], X - e, a, X - 2 * e, a);
    tracer(f.Line[1], X - e, b, X - 2 * e, b);
    tracer(f.Line[2], X + 3 * e, a, X + 4 * e, a);
    tracer(f.Line[3], X + 3 * e, b, X + 4 * e, b);
}

// Offset of the last pin from the reference corner: the package draws a pin every 2e
// while it stays within its length.
float DernierePin(float N, float e) {
    // A non-positive step, a length under one pin pitch, or a NaN gives 2e, the first pin's
    // offset, so both marks of a row coincide.
    if (!(e > 0) || !(N >= 2 * e)) {
        return 2 * e;
    }
    // N = 35 and e = 5 give 2e = 10 and floor(3.5) = 3, so the last pin is 30 from the corner.
    return 2 * e * std::floor(N / (2 * e));
}

} // namespace

void ContourPastille(FrmTypon& f, float taille, float X, float Y, bool ronde) {
    // A stored value of 8 gives a 16-unit square centred on the pointer.
    const float cote = 2 * taille;
    placer(f.Shape[0], X - cote / 2, Y - cote / 2, cote, cote, ronde ? FormeOvale : FormeRectangle);
    f.update();
}

void ContourRectangle(FrmTypon& f, float X1, float Y1, float X, float Y) {
    // min and abs cover every quadrant: a press at (10, 20) and the pointer at (4, 25) give left
    // 4, top 20, width 6 and height 5.
    placer(f.Shape[0], std::min(X, X1), std::min(Y, Y1), std::abs(X - X1), std::abs(Y - Y1));
    f.update();
}

void ContourRond(FrmTypon& f, float X1, float Y1, float X, float Y) {
    // Press at (0, 0) and pointer at (2, -5) give a diameter of 10, boxed from -5 to 5 on both
    // axes.
    const float d = 2 * std::max(std::abs(X - X1), std::abs(Y - Y1));
    placer(f.Shape[0], X1 - d / 2, Y1 - d / 2, d, d, FormeCercle);
    f.update();
}

void ContourTriangle(FrmTypon& f, float X1, float Y1, float X, float Y) {
    // Horizontal leg, hypotenuse, then vertical leg; the pointer fixes the far ends of both legs.
    tracer(f.Line[0], X1, Y1, X, Y1);
    tracer(f.Line[1], X, Y1, X1, Y);
    tracer(f.Line[2], X1, Y1, X1, Y);
    f.update();
}

void ContourLigne(FrmTypon& f, float X1, float Y1, float X, float Y) {
    tracer(f.Line[0], X1, Y1, X, Y);
    f.update();
}

void ContourPiste(FrmTypon& f, float largeur, Couleur teinte, float X1, float Y1, float X,
                  float Y) {
    tracer(f.Line[0], X1, Y1, X, Y);
    f.Line[0].Epaisseur = largeur;
    f.Line[0].Teinte = teinte;
    f.update();
}

void ContourResistance(FrmTypon& f, int orientation, float p, float L, float T, float X, float Y) {
    // Orientation 0 with p = 10, L = 40 and X = 100: right lead from 100 to 90, body from 50 to
    // 90, left lead from 50 to 40. Orientations other than 0 and 1 rewrite no slot and only
    // repaint.
    if (orientation == 0) {
        placer(f.Shape[0], X - p - L, Y - T / 2, L, T);
        tracer(f.Line[0], X, Y, X - p, Y);
        tracer(f.Line[1], X - p - L, Y, X - 2 * p - L, Y);
    } else if (orientation == 1) {
        placer(f.Shape[0], X - T / 2, Y - p - L, T, L);
        tracer(f.Line[0], X, Y, X, Y - p);
        tracer(f.Line[1], X, Y - p - L, X, Y - 2 * p - L);
    }
    f.update();
}

void ContourCondensateur(FrmTypon& f, int orientation, float L, float X, float Y) {
    constexpr float h = EpaisseurCondensateur;
    // The body ends at the pointer, 8 units thick with rounded corners; other orientations rewrite
    // nothing.
    if (orientation == 0) {
        placer(f.Shape[0], X - L, Y - h / 2, L, h, FormeArrondie);
    } else if (orientation == 1) {
        placer(f.Shape[0], X - h / 2, Y - L, h, L, FormeArrondie);
    }
    f.update();
}

void ContourDil(FrmTypon& f, int forme, float p, float N, float X, float Y) {
    const float e = p / 2;
    const float derniere = DernierePin(N, e);
    // The body as the recorded outline draws it, so that the package lands where it shows.
    const float corps = N + 2 * DebordDil;
    switch (forme) {
    case 0:
    case 2:
        // Forms 0 and 2 lie horizontally, two steps tall from half a step above the pointer;
        // Shape[1] is a half-step box flush with the right end in form 0 and the left end in form
        // 2.
        placer(f.Shape[0], X - N - DebordDil, Y - p / 2, corps, 2 * p);
        placer(f.Shape[1], forme == 0 ? X - p / 2 + DebordDil : X - N - DebordDil, Y, p / 2, p);
        marquesHorizontales(f, X - 2 * e, X - derniere, Y, e);
        break;
    case 1:
    case 3:
        // Forms 1 and 3 stand vertically; Shape[1] is flush with the lower end in form 1 and the
        // upper end in form 3.
        placer(f.Shape[0], X - p / 2, Y - N - DebordDil, 2 * p, corps);
        placer(f.Shape[1], X, forme == 1 ? Y - p / 2 + DebordDil : Y - N - DebordDil, p, p / 2);
        marquesVerticales(f, Y - 2 * e, Y - derniere, X, e);
        break;
    // Any other form leaves every slot alone and only repaints.
    default:
        break;
    }
    f.update();
}

void ContourComposant(FrmTypon& f, Outil outil, const EtatDessin& dessin,
                      const EtatEdition& edition, float X, float Y) {
    const float p = dessin.Pas254X;
    const float longueur = static_cast<float>(edition.LongueurSeri) * p;
    // The orientation is stored as a float and truncated here.
    const int orientation = static_cast<int>(edition.OrientationComposant);
    switch (outil) {
    case Outil::Resistance:
        ContourResistance(f, orientation, p, longueur, static_cast<float>(edition.EpaisseurSeri), X,
                          Y);
        break;
    case Outil::Condensateur:
        ContourCondensateur(f, orientation, longueur, X, Y);
        break;
    case Outil::Dil:
        ContourDil(f, orientation, p, longueur, X, Y);
        break;
    // Other tools draw nothing and do not repaint.
    default:
        break;
    }
}

} // namespace velorne
