#pragma once

#include "document/couleur.h"
#include "document/fond_calque.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velorne {

class RasterSurface;

// The scanned layout shown under the drawing: its settings and its pixels.
struct CalqueFond {
    ReglagesFond reglages;
    QString chemin; // absolute path of the image file
    // Indexed8, Grayscale8, RGB888 or RGB32, as LireImageFond gives it (any other format is
    // shown too, at the cost of a converted copy); null when no image is loaded.
    QImage image;

    bool charge() const { return !image.isNull(); }
    bool montre() const { return charge() && reglages.Visible; }
};

struct Resolution {
    double x = 0;
    double y = 0;
};

// The resolutions an image may have, typed or stored, in dots per inch.
inline constexpr double ResolutionMinimum = 1;
inline constexpr double ResolutionMaximum = 100000;

// The most pixels a background image may have: an A3 page at 600 dpi (7016 x 9921) fits.
inline constexpr qint64 PixelsFondMaximum = 100'000'000;

enum class EchecImageFond {
    Aucun,
    Absente,
    PasOrdinaire, // a pipe, a device, a folder: refused before it is opened for reading
    TropGrande,   // more than PixelsFondMaximum pixels
    Illisible,
};

struct ImageFondLue {
    // Null on failure. Kept small: up to 256 colours (grey scans included) one byte a pixel,
    // else three bytes a pixel when the file is a PNG.
    QImage image;
    // The resolution the file stores (PNG pHYs, JPEG JFIF or EXIF through Qt, TIFF, BMP);
    // nothing when it stores none or one outside [ResolutionMinimum, ResolutionMaximum].
    std::optional<Resolution> resolution;
    EchecImageFond echec = EchecImageFond::Aucun;
    QSize taille;   // as the file gives it, when known
    QString raison; // in French, on failure
};

// The image file for a background. Nothing but a regular file is opened.
ImageFondLue LireImageFond(const QString& chemin);

// Settings for the image at that resolution: the centre of its top-left pixel lies where an
// element placed on the drawing's origin is centred, and so does every pixel (i, j) for the
// point (i, j) * 100 / dpi units away.
ReglagesFond ReglagesAResolution(const Resolution& dpi);

// The calibration: a and b are two points of the image as clicked, in drawing units, and
// `distance` their true distance in drawing units. The image is scaled about its own pixels
// so that they lie that far apart, then moved so that a lands on `noeud`, the grid point a
// click at a places an element on, at the centre of the unit cell where that element is
// drawn. Nothing when the points coincide or a value is not finite.
std::optional<ReglagesFond> CalerFond(const ReglagesFond& reglages, QPointF a, QPointF b,
                                      double distance, QPointF noeud);

// How a raster surface maps its pixels to drawing units.
struct VueDessin {
    double gauche = 0;
    double haut = 0;
    double largeur = 1; // user units across the picture; negative when mirrored
    double hauteur = 1;
    int largeurPixels = 1;
    int hauteurPixels = 1;

    friend bool operator==(const VueDessin&, const VueDessin&) = default;
};
VueDessin VueDe(const RasterSurface& surface);

// Puts the image under a drawing: every pixel of the drawing that has the background colour
// shows the image there instead, mixed with the background colour by the transparency. The
// drawing itself is never changed, so the pixels read back from it never see the image.
// Keeps what it can between calls (the lightened image and the pixel tables).
class ComposeurFond {
public:
    // The part `zone` of the composed picture (zone in the drawing's pixels), valid until the
    // next call.
    const QImage& composer(const QImage& dessin, const VueDessin& vue, Couleur fond,
                           const CalqueFond& calque, const QRect& zone);
    // The whole picture.
    const QImage& composer(const QImage& dessin, const VueDessin& vue, Couleur fond,
                           const CalqueFond& calque) {
        return composer(dessin, vue, fond, calque, dessin.rect());
    }

private:
    void preparerTeinte(const CalqueFond& calque, Couleur fond);
    void preparerTables(const CalqueFond& calque, const VueDessin& vue);

    // The image mixed with the background colour, by lookup: one table for the colours of an
    // image of one byte a pixel, one for each channel of the others.
    QImage convertie_; // an image in none of the formats read, in RGB32
    std::array<QRgb, 256> palette_{};
    std::array<QRgb, 256> rouges_{};
    std::array<QRgb, 256> verts_{};
    std::array<QRgb, 256> bleus_{};
    qint64 cleImage_ = 0;
    int transparence_ = -1;
    Couleur fond_{};
    QImage sortie_;
    std::vector<int> colonnes_; // image column under each pixel column, -1 outside
    int premiereColonne_ = 0;   // the columns over the image: [premiereColonne_, finColonnes_)
    int finColonnes_ = 0;
    std::vector<int> lignes_;
    VueDessin vue_;
    ReglagesFond reglagesTables_;
    QSize tailleTables_;
};

} // namespace velorne
