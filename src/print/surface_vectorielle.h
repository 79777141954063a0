#pragma once

#include "print/geometrie.h"
#include "render/surface_commune.h"

#include <QImage>
#include <QRawFont>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace velorne {

// A surface that keeps what the renderers draw as vector objects instead of pixels, one
// drawing unit per unit, so that silkscreen and texts come out as the screen draws them at
// zoom 1: lines and outlines as draws of the pen width, texts as the outlines of the glyphs the
// screen paints. It is the front-view kind: the typon seen from the component side.
class SurfaceVectorielle : public SurfaceCommune {
public:
    SurfaceVectorielle(Couche& couche, int largeur, int hauteur);

    GenreSurface kind() const override { return GenreSurface::VueAvant; }

    void Line(float x1, float y1, float x2, float y2,
              std::optional<Couleur> c = std::nullopt) override;
    void Box(float x1, float y1, float x2, float y2,
             std::optional<Couleur> c = std::nullopt) override;
    void FilledBox(float x1, float y1, float x2, float y2,
                   std::optional<Couleur> c = std::nullopt) override;
    void Circle(float x, float y, float rayon, std::optional<Couleur> c = std::nullopt,
                std::optional<float> debut = std::nullopt, std::optional<float> fin = std::nullopt,
                float aspect = 1.0F) override;
    void PSet(float x, float y, Couleur c) override;
    Couleur Point(float x, float y) const override;
    void Cls() override {}
    void Refresh() override {}

    void Print(const std::string& texte) override;
    void PrintVertical(const std::string& texte, int hauteurPixels) override;
    float TextWidth(const std::string& texte) const override;
    float TextHeight(const std::string& texte) const override;

    void FloodFill(int xPixel, int yPixel, Couleur bordure, Couleur remplissage) override;
    void FilledPolygon(const std::vector<std::pair<float, float>>& sommets,
                       std::optional<Couleur> c = std::nullopt) override;

private:
    Ouverture crayon() const;
    void rectangle(double x1, double y1, double x2, double y2);
    void texte(const QFont& police, const std::string& texte, double angle);
    // The regions of one glyph about its origin, turned by angle, made once per font, glyph
    // and angle.
    std::shared_ptr<const std::vector<Region>> glyphe(const QRawFont& police, quint32 indice,
                                                      double angle);

    Couche& couche_;
    // The screen's 96 DPI picture the glyphs are measured and shaped for.
    QImage reference_;
    std::vector<std::pair<
        QRawFont, std::map<std::pair<quint32, double>, std::shared_ptr<const std::vector<Region>>>>>
        glyphes_;
};

} // namespace velorne
