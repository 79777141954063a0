/*
 * Shows a raster surface in a widget: the surface asks for a repaint through its refresh callback,
 * and paintEvent copies its picture at the top-left corner.
 */
#include "ui/image_surface.h"

#include <QPainter>
#include <algorithm>

namespace velorne {

ImageSurface::ImageSurface(GenreSurface genre, QWidget* parent)
    : QWidget(parent), surface_(genre, 1, 1) {
    surface_.setRafraichir([this] { update(); });
}

void ImageSurface::ajusterImage() {
    surface_.setTaille(std::max(1, width()), std::max(1, height()));
    surface_.setScalePixels();
    update();
}

void ImageSurface::paintEvent(QPaintEvent* /*evenement*/) {
    QPainter p(this);
    p.drawImage(0, 0, surface_.image());
}

} // namespace velorne
