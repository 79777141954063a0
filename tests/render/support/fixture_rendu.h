#pragma once

#include "document/couleur.h"
#include "document/document.h"
#include "render/etat_dessin.h"
#include "render/qt_couleur.h"
#include "render/raster_surface.h"

#include <QImage>
#include <algorithm>
#include <ostream>

namespace velorne {

// gtest prints colours as r,g,b.
inline void PrintTo(const Couleur& c, std::ostream* os) {
    *os << "(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << ")";
}

namespace test {

// Smallest box of device pixels holding a colour; vide when none holds it.
struct Cadre {
    int gauche = 0;
    int haut = 0;
    int droite = -1;
    int bas = -1;
    bool vide() const { return droite < gauche; }
    int largeur() const { return droite - gauche + 1; }
    int hauteur() const { return bas - haut + 1; }
};

inline Couleur Pixel(const QImage& image, int x, int y) {
    return DepuisQRgb(image.pixel(x, y));
}

inline int CompterCouleur(const QImage& image, Couleur c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += Pixel(image, x, y) == c ? 1 : 0;
        }
    }
    return n;
}

inline Cadre CadreCouleur(const QImage& image, Couleur c) {
    Cadre cadre{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Pixel(image, x, y) == c) {
                cadre.gauche = std::min(cadre.gauche, x);
                cadre.haut = std::min(cadre.haut, y);
                cadre.droite = std::max(cadre.droite, x);
                cadre.bas = std::max(cadre.bas, y);
            }
        }
    }
    if (cadre.droite < 0) {
        return Cadre{};
    }
    return cadre;
}

// What a renderer needs: a fresh document, drawing state and colour table, and a white
// drawing-window surface of 400 x 300 pixels with one unit per pixel.
struct FixtureRendu {
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    RasterSurface surface{GenreSurface::FenetreDessin, 400, 300};
    ContexteRendu ctx{doc, etat, couleurs};

    Couleur pixel(int x, int y) const { return Pixel(surface.image(), x, y); }
    Couleur point(float x, float y) const { return surface.Point(x, y); }
    int compter(Couleur c) const { return CompterCouleur(surface.image(), c); }
    Cadre cadre(Couleur c) const { return CadreCouleur(surface.image(), c); }
};

} // namespace test
} // namespace velorne
