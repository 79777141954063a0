#pragma once

#include "render/raster_surface.h"

#include <QWidget>

namespace velorne {

// A picture box: shows the persistent picture of a raster surface it owns, repainted when the
// surface is refreshed.
class ImageSurface : public QWidget {
    Q_OBJECT
public:
    ImageSurface(GenreSurface genre, QWidget* parent);

    RasterSurface& surface() { return surface_; }
    const RasterSurface& surface() const { return surface_; }

    // The picture follows the widget's size; the scale goes back to pixels.
    void ajusterImage();

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    RasterSurface surface_;
};

} // namespace velorne
