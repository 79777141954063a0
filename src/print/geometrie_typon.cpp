#include "print/geometrie_typon.h"

#include "document/genres.h"
#include "print/surface_vectorielle.h"
#include "render/etat_dessin.h"
#include "render/trace_pastille.h"
#include "render/trace_seri.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velorne {

namespace {

// Twips per pixel of the screen the drawing window's size is counted on.
constexpr double TwipsParPixelEcran = 15.0;
// As the track renderer: beyond this a width is corrupt, not a track.
constexpr double LargeurMaximale = 1.0e6;
// Depth of the rounded ends of oblong pads, as a part of T.
constexpr double AspectCIH = 2.2;
constexpr double AspectCIV = 0.5;

// The bar of a track reaches A units to one side of its axis and B to the other.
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

bool fini(double v) {
    return std::isfinite(v);
}

Ouverture ouverture(FormeOuverture forme, double largeur, double hauteur,
                    FonctionOuverture fonction) {
    return {forme, largeur, hauteur, fonction};
}

// The axis sits where the screen's rows or columns of the track are centred: half a unit
// up or left for an even width; the slanted band of two-pixel lines reaches half a unit
// further right and down.
void ajouterPiste(Couche& couche, const ElementTypon& e) {
    const double T = e.TailleElem;
    if (!(T > 0) || T > LargeurMaximale || !fini(e.X1) || !fini(e.Y1) || !fini(e.X2) ||
        !fini(e.Y2)) {
        return;
    }
    const DemiLargeurs d = demiLargeurs(T);
    const double decalage = (d.B - d.A) / 2;
    double dx = 0;
    double dy = 0;
    if (e.Y1 == e.Y2) {
        dy = decalage;
    } else if (e.X1 == e.X2) {
        dx = decalage;
    } else {
        dx = decalage + 0.5;
        dy = 0.5;
    }
    const double largeur = d.A + d.B + 1;
    couche.objets.emplace_back(
        Trait{{e.X1 + dx, e.Y1 + dy},
              {e.X2 + dx, e.Y2 + dy},
              ouverture(FormeOuverture::Cercle, largeur, largeur, FonctionOuverture::Conducteur)});
}

void eclair(Couche& couche, const ElementTypon& e, FormeOuverture forme, double largeur,
            double hauteur) {
    couche.objets.emplace_back(
        Eclair{{e.X1, e.Y1}, ouverture(forme, largeur, hauteur, FonctionOuverture::Pastille)});
    couche.trous.push_back({e.X1, e.Y1});
}

void pastRonde(Couche& couche, const ElementTypon& e) {
    if (e.TailleElem >= 0) {
        const double d = std::max(2.0 * e.TailleElem, 1.0);
        eclair(couche, e, FormeOuverture::Cercle, d, d);
    }
}

void pastCarree(Couche& couche, const ElementTypon& e) {
    const double cote = 2.0 * std::abs(e.TailleElem) + 1;
    eclair(couche, e, FormeOuverture::Rectangle, cote, cote);
}

// The square body with two elliptic ends, taken whole as an obround of the same extent.
void pastCIH(Couche& couche, const ElementTypon& e) {
    const double T = e.TailleElem;
    if (T < 0) {
        pastCarree(couche, e);
        return;
    }
    eclair(couche, e, FormeOuverture::Oblong, 2 * T + 2 * T / AspectCIH + 1, 2 * T + 1);
}

void pastCIV(Couche& couche, const ElementTypon& e) {
    const double T = e.TailleElem;
    if (T < 0) {
        pastCarree(couche, e);
        return;
    }
    eclair(couche, e, FormeOuverture::Oblong, 2 * T + 1, 2 * T + 2 * T * AspectCIV + 1);
}

void formePleine(Couche& couche, const ElementTypon& e) {
    const double g = std::min(e.X1, e.X2) - 0.5;
    const double d = std::max(e.X1, e.X2) + 0.5;
    const double h = std::min(e.Y1, e.Y2) - 0.5;
    const double b = std::max(e.Y1, e.Y2) + 0.5;
    couche.objets.emplace_back(Region{{{g, h}, {d, h}, {d, b}, {g, b}}});
}

// The three one-pixel sides and the flood inside them: each side moved out by the half cell
// its pixels reach across their minor axis.
void triangle(Couche& couche, const ElementTypon& e) {
    const double X1 = e.X1;
    const double Y1 = e.Y1;
    const double dx = static_cast<double>(e.X2) - X1;
    const double dy = static_cast<double>(e.Y2) - Y1;
    if (dx == 0 || dy == 0) {
        formePleine(couche, e);
        return;
    }
    const double sx = dx > 0 ? 1 : -1;
    const double sy = dy > 0 ? 1 : -1;
    const double a = 1 / dx;
    const double b = 1 / dy;
    const double longueur = std::hypot(dx, dy);
    const double ecart = 0.5 * std::max(std::abs(dx), std::abs(dy)) / longueur;
    // Hypotenuse: a (x - X1) + b (y - Y1) = k, pushed out by ecart.
    const double k = 1 + ecart * std::hypot(a, b);
    const double yHaut = Y1 - 0.5 * sy;
    const double xGauche = X1 - 0.5 * sx;
    couche.objets.emplace_back(Region{{{xGauche, yHaut},
                                       {X1 + (k - b * (yHaut - Y1)) / a, yHaut},
                                       {xGauche, Y1 + (k - a * (xGauche - X1)) / b}}});
}

using Ajout = void (*)(Couche&, const ElementTypon&);

struct GenreAjout {
    std::string_view genre;
    Ajout ajout;
};

constexpr GenreAjout Pastilles[] = {
    {"Cerc", &pastRonde}, {"Car", &pastCarree},   {"Cih", &pastCIH},
    {"Civ", &pastCIV},    {"Plin", &formePleine}, {"Tri", &triangle},
};

bool elementFini(const ElementTypon& e) {
    return fini(e.TailleElem) && fini(e.X1) && fini(e.Y1) && fini(e.X2) && fini(e.Y2);
}

// Texts go through the text renderer so size, weight and orientation are the screen's.
void ajouterPastille(ContexteRendu& c, SurfaceVectorielle& surface, Couche& couche,
                     const ElementTypon& e) {
    if (e.Genre == Genres::Texte) {
        ChargerTampon(c.tampon, e);
        TracerPastille(c, surface);
        return;
    }
    if (!elementFini(e)) {
        return;
    }
    for (const GenreAjout& g : Pastilles) {
        if (g.genre == e.Genre) {
            g.ajout(couche, e);
            return;
        }
    }
}

template <typename F> void pourChaqueVivant(const Magasin& magasin, F&& faire) {
    for (int i = 1; i <= magasin.Nb(); ++i) {
        if (magasin[i].Etape != EtapeEffacee) {
            faire(magasin[i]);
        }
    }
}

} // namespace

int UnitesDeTwips(int twips) {
    return static_cast<int>(std::lround(twips / TwipsParPixelEcran));
}

GeometrieTypon GeometrieDuTypon(const Document& doc) {
    GeometrieTypon g;
    g.largeur = UnitesDeTwips(doc.LargeurTypon);
    g.hauteur = UnitesDeTwips(doc.HauteurTypon);
    EtatDessin etat;
    const TableCouleurs couleurs = CouleursParDefaut;
    ContexteRendu c{doc, etat, couleurs};
    c.ZoomImpose = 1.0F;

    const Magasin* pistes[] = {&doc.Pistes1, &doc.Pistes2};
    const Magasin* pastilles[] = {&doc.Pastilles1, &doc.Pastilles2};
    for (std::size_t f = 0; f < 2; ++f) {
        Couche& couche = g.cuivre[f];
        SurfaceVectorielle surface(couche, g.largeur, g.hauteur);
        pourChaqueVivant(*pistes[f], [&](const ElementTypon& e) { ajouterPiste(couche, e); });
        pourChaqueVivant(*pastilles[f],
                         [&](const ElementTypon& e) { ajouterPastille(c, surface, couche, e); });
    }
    SurfaceVectorielle surface(g.serigraphie, g.largeur, g.hauteur);
    pourChaqueVivant(doc.Seri1, [&](const ElementTypon& e) {
        ChargerTampon(c.tampon, e);
        TracerSeri(c, surface);
    });
    return g;
}

} // namespace velorne
