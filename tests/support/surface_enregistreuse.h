/*
 * Stands in for a drawing surface and records every call a renderer makes as an Appel, so that
 * tests can compare geometry and text instead of pixels. Shape calls go through Forme; Print also
 * records the current position, boldness and font size, then passes the text's height to
 * avancerLigne. Text measurements come from the inherited helpers applied to a 1×1 image, so they
 * depend on the fonts Qt finds. les() filters the recorded calls by operation name.
 */
#pragma once

#include "render/surface_commune.h"

#include <QFontMetricsF>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

namespace velorne::test {

// What a renderer asked of a surface, in its user units.
struct Appel {
    // Exactly these strings are what les() matches against.
    std::string operation; // "Line", "Box", "FilledBox", "Circle", "PSet", "Polygon", "Print",
                           // "PrintVertical"
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    // Holds a circle's radius, and for PrintVertical the height in pixels it was given.
    float rayon = 0;
    std::string texte;
    bool gras = false;
    float taillePolice = 0;
};

// Leaves texte, gras and taillePolice at their defaults, since only text calls fill those.
inline Appel Forme(std::string operation, float x1, float y1, float x2 = 0, float y2 = 0,
                   float rayon = 0) {
    Appel a;
    a.operation = std::move(operation);
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    a.rayon = rayon;
    return a;
}

// A surface of any kind that keeps every drawing call instead of drawing; its scale is that
// of an A4 page in twips unless the test sets another.
class SurfaceEnregistreuse : public SurfaceCommune {
public:
    // Defaults to a printer-kind surface of 11900 × 16840 units; mesure_ only serves for font
    // metrics and is never drawn on.
    explicit SurfaceEnregistreuse(GenreSurface genre = GenreSurface::Imprimante,
                                  float largeur = 11900, float hauteur = 16840)
        : SurfaceCommune(largeur, hauteur), genre_(genre), mesure_(1, 1, QImage::Format_RGB32) {}

    GenreSurface kind() const override { return genre_; }

    std::vector<Appel> appels;

    // Returns copies in the order the calls were made.
    std::vector<Appel> les(const std::string& operation) const {
        std::vector<Appel> r;
        for (const Appel& a : appels) {
            if (a.operation == operation) {
                r.push_back(a);
            }
        }
        return r;
    }

    // Colour arguments are ignored here and in the other shape calls; only coordinates are kept.
    void Line(float x1, float y1, float x2, float y2, std::optional<Couleur> = {}) override {
        appels.push_back(Forme("Line", x1, y1, x2, y2));
    }
    void Box(float x1, float y1, float x2, float y2, std::optional<Couleur> = {}) override {
        appels.push_back(Forme("Box", x1, y1, x2, y2));
    }
    void FilledBox(float x1, float y1, float x2, float y2, std::optional<Couleur> = {}) override {
        appels.push_back(Forme("FilledBox", x1, y1, x2, y2));
    }
    // The optional colour, the two optional floats and the last factor are all dropped; only
    // centre and radius are recorded.
    void Circle(float x, float y, float rayon, std::optional<Couleur> = {},
                std::optional<float> = {}, std::optional<float> = {}, float = 1.0F) override {
        appels.push_back(Forme("Circle", x, y, 0, 0, rayon));
    }
    void PSet(float x, float y, Couleur) override { appels.push_back(Forme("PSet", x, y)); }
    // Always reports white, since nothing is really painted.
    Couleur Point(float, float) const override { return Blanc; }
    void Cls() override {}
    void Refresh() override {}
    // The position recorded is the one before printing; the line advance that follows means a
    // second Print is recorded at the position avancerLigne leaves.
    void Print(const std::string& texte) override {
        appels.push_back({"Print", CurrentX(), CurrentY(), 0, 0, 0, texte, FontBold(), FontSize()});
        avancerLigne(TextHeight(texte));
    }
    // Unlike Print, this does not move the current position.
    void PrintVertical(const std::string& texte, int hauteurPixels) override {
        appels.push_back({"PrintVertical", CurrentX(), CurrentY(), 0, 0,
                          static_cast<float>(hauteurPixels), texte, FontBold(), FontSize()});
    }
    float TextWidth(const std::string& texte) const override {
        return largeurTexte(texte, mesure_);
    }
    float TextHeight(const std::string&) const override { return hauteurTexte(mesure_); }
    void FloodFill(int, int, Couleur, Couleur) override {}
    // Only the first two vertices are kept, in x1..y2; a polygon with fewer than three vertices
    // leaves no record at all.
    void FilledPolygon(const std::vector<std::pair<float, float>>& sommets,
                       std::optional<Couleur> = {}) override {
        if (sommets.size() >= 3) {
            appels.push_back(Forme("Polygon", sommets[0].first, sommets[0].second, sommets[1].first,
                                   sommets[1].second));
        }
    }

private:
    GenreSurface genre_;
    QImage mesure_;
};

} // namespace velorne::test
