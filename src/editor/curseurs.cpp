/*
 * Draws the zoom tool's magnifying-glass picture and picks the Qt cursor for each pointer code;
 * only the zoom code uses the drawn picture.
 */
#include "editor/curseurs.h"

#include "render/surface.h"

#include <QPainter>
#include <array>

namespace velorne {

namespace {

// Side of the square picture, in pixels.
constexpr int TailleCurseur = 32;
// The centre of the lens: where the click zooms.
constexpr int CentreLoupe = 12;
constexpr int RayonLoupe = 9;

QPixmap DessinerLoupe() {
    QPixmap image(TailleCurseur, TailleCurseur);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A white rim under every black stroke keeps the cursor readable on any colour.
    for (const auto& [couleur, epaisseur] :
         std::array{std::pair{QColor(Qt::white), 5.0}, std::pair{QColor(Qt::black), 2.5}}) {
        p.setPen(QPen(couleur, epaisseur, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(CentreLoupe, CentreLoupe), RayonLoupe, RayonLoupe);
        p.setPen(QPen(couleur, epaisseur + 1.5, Qt::SolidLine, Qt::RoundCap));
        // The handle starts just outside the ring, whose diagonal edge lies near (18.4, 18.4).
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(couleur, epaisseur - 0.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(CentreLoupe - 4, CentreLoupe, CentreLoupe + 4, CentreLoupe);
        p.drawLine(CentreLoupe, CentreLoupe - 4, CentreLoupe, CentreLoupe + 4);
    }
    return image;
}

} // namespace

const QPixmap& ImageCurseurZoom() {
    // A function-local static, built on the first call and shared by every later one.
    static const QPixmap image = DessinerLoupe();
    return image;
}

QCursor CurseurDuPointeur(int code) {
    switch (code) {
    case PointeurSablier:
        return QCursor(Qt::WaitCursor);
    case PointeurPerso:
        // The hotspot is the lens centre, so a click zooms at the middle of the ring.
        return QCursor(ImageCurseurZoom(), CentreLoupe, CentreLoupe);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace velorne
