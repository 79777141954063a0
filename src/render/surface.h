#pragma once

#include "document/couleur.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velorne {

// Which of the four surfaces a renderer draws on; colours and a few sizes depend on it.
enum class GenreSurface { FenetreDessin, VueAvant, Apercu, Imprimante };

// Cursor codes of the drawing window.
enum PointeurSouris : int { PointeurDefaut = 0, PointeurSablier = 11, PointeurPerso = 99 };

// The raster operations every renderer draws with, in the surface's own user units.
// Implementations: the raster surface (drawing window, front view, preview) and the printer.
class Surface {
public:
    virtual ~Surface() = default;

    virtual GenreSurface kind() const = 0;

    // Pen and fill attributes; renderers set what they need and restore nothing.
    virtual void setDrawWidth(int pixels) = 0;
    virtual int DrawWidth() const = 0;
    virtual void setForeColor(Couleur c) = 0;
    virtual Couleur ForeColor() const = 0;
    virtual void setFillStyle(int style) = 0; // 0 solid, 1 transparent
    virtual int FillStyle() const = 0;
    virtual void setFillColor(Couleur c) = 0;
    virtual Couleur FillColor() const = 0;
    virtual void setBackColor(Couleur c) = 0;
    virtual Couleur BackColor() const = 0;

    // Line, outline box (B) and filled box (BF); no colour means ForeColor.
    virtual void Line(float x1, float y1, float x2, float y2,
                      std::optional<Couleur> c = std::nullopt) = 0;
    virtual void Box(float x1, float y1, float x2, float y2,
                     std::optional<Couleur> c = std::nullopt) = 0;
    virtual void FilledBox(float x1, float y1, float x2, float y2,
                           std::optional<Couleur> c = std::nullopt) = 0;

    // Circle, arc or ellipse. Angles in radians, counter-clockwise, 0 to the right; an arc
    // is drawn when both are given. Aspect = height / width. Filled with FillColor when
    // FillStyle is 0 (whole circles and ellipses only).
    virtual void Circle(float x, float y, float rayon, std::optional<Couleur> c = std::nullopt,
                        std::optional<float> debut = std::nullopt,
                        std::optional<float> fin = std::nullopt, float aspect = 1.0F) = 0;

    virtual void PSet(float x, float y, Couleur c) = 0;
    // Colour last painted at (x, y); outside the surface gives the background colour.
    virtual Couleur Point(float x, float y) const = 0;

    virtual void Cls() = 0;
    virtual void Refresh() = 0;

    // Text.
    virtual void setCurrentX(float x) = 0;
    virtual void setCurrentY(float y) = 0;
    virtual float CurrentX() const = 0;
    virtual float CurrentY() const = 0;
    virtual void setFontName(const std::string& nom) = 0;
    virtual std::string FontName() const = 0;
    virtual void setFontSize(float points) = 0;
    virtual float FontSize() const = 0;
    virtual void setFontBold(bool gras) = 0;
    virtual bool FontBold() const = 0;
    virtual void setFontUnderline(bool souligne) = 0;
    virtual bool FontUnderline() const = 0;
    // Writes at the current position in ForeColor and moves CurrentY to the next line.
    virtual void Print(const std::string& texte) = 0;
    // Writes rotated 90 degrees, reading upwards, in a plain font of the given pixel height.
    virtual void PrintVertical(const std::string& texte, int hauteurPixels) = 0;
    virtual float TextWidth(const std::string& texte) const = 0;
    virtual float TextHeight(const std::string& texte) const = 0;

    // Border flood fill from a seed in device pixels, bounded by pixels of the border colour.
    virtual void FloodFill(int xPixel, int yPixel, Couleur bordure, Couleur remplissage) = 0;

    // Device pixel showing the user point (x, y); identity unless the surface says otherwise.
    virtual std::pair<int, int> VersPixel(float x, float y) const {
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }

    // Solid polygon in user units, for devices that cannot flood-fill (the printer).
    // Surfaces without it draw nothing.
    virtual void FilledPolygon(const std::vector<std::pair<float, float>>& /*sommets*/,
                               std::optional<Couleur> /*c*/ = std::nullopt) {}

    // Lines from (premierX + i, y1) to (premierX + i + dx, y2) for i = 0 .. nombre - 1 with the
    // current pen: the band of a slanted track. Surfaces that can, draw it as one shape.
    virtual void LignesDecalees(double premierX, float y1, double dx, float y2, long long nombre,
                                std::optional<Couleur> c = std::nullopt) {
        for (long long i = 0; i < nombre; ++i) {
            const double k = premierX + static_cast<double>(i);
            Line(static_cast<float>(k), y1, static_cast<float>(k + dx), y2, c);
        }
    }

    // One piece of a solid shape: a filled box from (x1, y1) to (x2, y2), or a filled disc or
    // ellipse of centre (x1, y1), radius x2 and aspect y2; inside and outline of one colour.
    struct PiecePleine {
        bool disque;
        float x1;
        float y1;
        float x2;
        float y2;
        Couleur couleur;
    };
    // The pieces in order, each painted as FilledBox or Circle paints it with a solid fill of its
    // colour (FillStyle 0 and FillColor left at the last one's): the parts of one track or pad.
    // Surfaces that can, paint them as one shape.
    virtual void PiecesPleines(std::span<const PiecePleine> pieces) {
        for (const PiecePleine& p : pieces) {
            setFillStyle(0);
            setFillColor(p.couleur);
            if (p.disque) {
                Circle(p.x1, p.y1, p.x2, p.couleur, std::nullopt, std::nullopt, p.y2);
            } else {
                FilledBox(p.x1, p.y1, p.x2, p.y2, p.couleur);
            }
        }
    }

    // Vertical lines from (x, y1) to (x, y2) with the current pen, each in its colour, later
    // ones over earlier ones: the columns of a grid. Surfaces that can, paint them row by row.
    struct Colonne {
        float x;
        Couleur couleur;
    };
    virtual void LignesVerticales(const std::vector<Colonne>& colonnes, float y1, float y2) {
        for (const Colonne& colonne : colonnes) {
            Line(colonne.x, y1, colonne.x, y2, colonne.couleur);
        }
    }

    // A whole redraw between the two: the surface may keep the pixels in a form of its own
    // meanwhile, as long as reads, texts and the picture asked for see every pixel as painted.
    // Batches may nest.
    virtual void commencerLot() {}
    virtual void terminerLot() {}

    // User scale: left, top, width, height; negative extents mirror.
    virtual void setScale(float gauche, float haut, float largeur, float hauteur) = 0;
    virtual float ScaleLeft() const = 0;
    virtual float ScaleTop() const = 0;
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;

    virtual void setMousePointer(int code) = 0;
    virtual int MousePointer() const = 0;
};

} // namespace velorne
