#include "render/trace_piste.h"

#include "render/couleur_face.h"
#include "render/outils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace velorne {

namespace {

// The screen's band draws one line per unit of width: far beyond any real track a corrupt
// width would stall the program.
constexpr double LargeurMaximale = 1.0e6;

// A reaches to one side of the axis, B to the other: together they cover a whole width T.
struct DemiLargeurs {
    double A;
    double B;
};

DemiLargeurs demiLargeurs(double T) {
    const double moitie = T / 2;
    if (moitie == std::floor(moitie)) {
        return {moitie, moitie - 1};
    }
    return {std::floor(moitie), std::floor(moitie)};
}

bool coordonneesFinies(float X1, float Y1, float X2, float Y2) {
    return std::isfinite(X1) && std::isfinite(Y1) && std::isfinite(X2) && std::isfinite(Y2);
}

void disque(Surface& s, double x, double y, double rayon, Couleur couleur) {
    s.Circle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(rayon), couleur);
}

Surface::PiecePleine piecePleine(double x1, double y1, double x2, double y2, Couleur couleur) {
    return {false,
            static_cast<float>(x1),
            static_cast<float>(y1),
            static_cast<float>(x2),
            static_cast<float>(y2),
            couleur};
}

Surface::PiecePleine pieceDisque(double x, double y, double rayon, Couleur couleur) {
    return {true,   static_cast<float>(x), static_cast<float>(y), static_cast<float>(rayon), 1.0F,
            couleur};
}

// The band, then a disc at each end; an even width has one more row above the axis (left of
// it when upright), whose ends are rounded too.
void tracerDroite(Surface& s, DemiLargeurs d, float X1, float Y1, float X2, float Y2,
                  Couleur couleur, bool horizontale) {
    const double x = horizontale ? 0.0 : 1.0;
    const double y = horizontale ? 1.0 : 0.0;
    const std::array<Surface::PiecePleine, 5> pieces{{
        horizontale ? piecePleine(X1, Y1 - d.A, X2, Y2 + d.B, couleur)
                    : piecePleine(X1 - d.A, Y1, X2 + d.B, Y2, couleur),
        pieceDisque(X2, Y2, d.B, couleur),
        pieceDisque(X1, Y1, d.B, couleur),
        pieceDisque(X2 - x, Y2 - y, d.B, couleur),
        pieceDisque(X1 - x, Y1 - y, d.B, couleur),
    }};
    s.PiecesPleines(std::span(pieces).first(d.A != d.B ? 5 : 3));
}

// A band of parallel lines shifted horizontally; wide tracks keep square ends.
void tracerObliqueEcran(Surface& s, double T, DemiLargeurs d, float X1, float Y1, float X2,
                        float Y2, Couleur couleur) {
    const double premier = std::nearbyint(X1 - d.A);
    const double dernier = std::nearbyint(X1 + d.B);
    // Counted in integers: far from the origin adding 1 to a float may change nothing.
    const auto nbLignes = static_cast<long long>(std::min(dernier - premier, d.A + d.B + 1)) + 1;
    const double dx = static_cast<double>(X2) - X1;
    s.setDrawWidth(2);
    s.LignesDecalees(premier, Y1, dx, Y2, nbLignes, couleur);
    s.setDrawWidth(1);
    if (T >= 8) {
        return;
    }
    const double milieu = (d.A + d.B) / 2;
    const double rayon = T > 2 ? milieu : d.B;
    const double decalage = d.A - milieu;
    const std::array<Surface::PiecePleine, 2> bouts{{
        pieceDisque(X2 - decalage, Y2, rayon, couleur),
        pieceDisque(X1 - decalage, Y1, rayon, couleur),
    }};
    s.PiecesPleines(bouts);
}

void tracerContourImprimante(Surface& s, double T, float X1, float Y1, float X2, float Y2,
                             Couleur couleur);

// Beyond this many device pixels the printer's pen cannot draw the track in one line.
constexpr double CrayonMaximum = 1000;

// A track on paper is a stroke of width T with round ends: one line of a pen T wide, or, for a
// track wider than any pen, a bar along the axis and a disc at each end.
void tracerImprimante(Surface& s, double T, float X1, float Y1, float X2, float Y2,
                      Couleur couleur) {
    const double portee = 1.0e5;
    const double pixelsParUnite = std::abs(s.VersPixel(X1 + static_cast<float>(portee), Y1).first -
                                           s.VersPixel(X1, Y1).first) /
                                  portee;
    const double crayon = std::round(T * pixelsParUnite);
    if (crayon >= 1 && crayon <= CrayonMaximum) {
        s.setDrawWidth(static_cast<int>(crayon));
        s.Line(X1, Y1, X2, Y2, couleur);
        s.setDrawWidth(1);
        return;
    }
    tracerContourImprimante(s, T, X1, Y1, X2, Y2, couleur);
}

// The outline of a stroke of width T with round ends: a bar along the axis and a disc at each
// end, three shapes whatever the width.
void tracerContourImprimante(Surface& s, double T, float X1, float Y1, float X2, float Y2,
                             Couleur couleur) {
    const double dx = static_cast<double>(X2) - X1;
    const double dy = static_cast<double>(Y2) - Y1;
    const double longueur = std::hypot(dx, dy);
    const double rayon = T / 2;
    const double nx = -dy / longueur * rayon;
    const double ny = dx / longueur * rayon;
    const auto sommet = [](double x, double y) {
        return std::pair{static_cast<float>(x), static_cast<float>(y)};
    };
    s.FilledPolygon({sommet(X1 + nx, Y1 + ny), sommet(X2 + nx, Y2 + ny), sommet(X2 - nx, Y2 - ny),
                     sommet(X1 - nx, Y1 - ny)},
                    couleur);
    disque(s, X2, Y2, rayon, couleur);
    disque(s, X1, Y1, rayon, couleur);
}

} // namespace

void TracerPisteCourante(ContexteRendu& c, Surface& s) {
    const Tampon& t = c.tampon;
    TracerPiste(c, s, t.TailleElem, t.X1, t.Y1, t.X2, t.Y2, t.Texte);
    if (!c.etat.AffichageRapide) {
        s.Refresh();
    }
}

void TracerPiste(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                 const std::string& /*Texte*/) {
    AppliquerCouleurFace(c, s);
    const Couleur couleur = c.tampon.CouleurTrait;
    s.setFillStyle(0);
    s.setForeColor(couleur);
    s.setFillColor(couleur);
    s.setDrawWidth(1);

    // A zero width would ask for discs of negative radius and a box two rows high.
    if (!(T > 0) || T > LargeurMaximale || !coordonneesFinies(X1, Y1, X2, Y2)) {
        return;
    }
    if (s.kind() == GenreSurface::Imprimante) {
        tracerImprimante(s, T, X1, Y1, X2, Y2, couleur);
        return;
    }
    const DemiLargeurs d = demiLargeurs(T);
    if (Y1 == Y2 || X1 == X2) {
        tracerDroite(s, d, X1, Y1, X2, Y2, couleur, Y1 == Y2);
    } else {
        tracerObliqueEcran(s, T, d, X1, Y1, X2, Y2, couleur);
    }
}

} // namespace velorne
