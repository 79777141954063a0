#pragma once

#include "render/surface_commune.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <utility>
#include <vector>

namespace velorne {

// Drawing on paper (a printer, a PDF writer, or any paint device) with user units in twips.
// Paper cannot be read back: Point gives white and FloodFill does nothing.
class PrinterSurface : public SurfaceCommune {
public:
    // Starts painting on the device; the scale is twips from its top left.
    explicit PrinterSurface(QPaintDevice& device);
    ~PrinterSurface() override;
    PrinterSurface(const PrinterSurface&) = delete;
    PrinterSurface& operator=(const PrinterSurface&) = delete;

    GenreSurface kind() const override { return GenreSurface::Imprimante; }

    // False when the device refused to start (for example an output file that cannot be made).
    bool actif() const { return peintre_.isActive(); }
    // Next sheet on a paged device; false elsewhere or on failure.
    bool NouvellePage();
    // Ends the document; nothing can be drawn afterwards.
    bool Terminer();
    // Paper twips a screen twip of text becomes: the typon's texts keep their size against
    // the copper drawn around them. 1 for the title block.
    void setEchelleTextes(double facteurX, double facteurY);
    // Writes what is held in batches, so that what comes next is painted over it.
    void ecrireLots();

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
    void Cls() override;
    void Refresh() override {}

    void Print(const std::string& texte) override;
    void PrintVertical(const std::string& texte, int hauteurPixels) override;
    float TextWidth(const std::string& texte) const override;
    float TextHeight(const std::string& texte) const override;

    void FloodFill(int xPixel, int yPixel, Couleur bordure, Couleur remplissage) override;
    std::pair<int, int> VersPixel(float x, float y) const override;
    void FilledPolygon(const std::vector<std::pair<float, float>>& sommets,
                       std::optional<Couleur> c = std::nullopt) override;

private:
    QPointF versDevice(double x, double y) const;
    void crayon(Couleur c);
    void texte(const QFont& police, const std::string& texte, double angle, double agrandir);
    // Solid shapes go to the page as one path per colour, discs drawn as dots as one path per
    // colour and size, and lines as one path per colour and pen, written when anything else is
    // drawn, in the order each batch began; a new size of disc joins the solid batches of its
    // colour: so the pad holes stay on top of the copper, as the drill will make them.
    struct Lot {
        QColor couleur;
        double crayon; // pen width of the lines and dots; 0 for the other solid shapes
        bool plein;    // solid shapes and dots, not lines
        QPainterPath chemin;
    };
    QPainterPath& lot(const QColor& couleur, double crayon, bool plein);
    void remplir(const QPainterPath& forme, const QColor& couleur);
    void viderLot() { ecrireLots(); }

    QPaintDevice& device_;
    QPainter peintre_;
    // A PDF page draws a disc as a dot of a round pen: a few bytes instead of four curves.
    bool pointsRonds_ = false;
    std::vector<Lot> lots_;
    double echelleTextesX_ = 1.0;
    double echelleTextesY_ = 1.0;
};

} // namespace velorne
