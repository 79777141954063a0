/*
 * Paints the eight icon-bar pictures with QPainter and supplies their tooltips, both looked up by
 * the same index. image() makes a transparent Taille by Taille pixmap, turns on antialiasing and
 * calls the drawing function at that index in Dessins; infoBulle() decodes the matching UTF-8 text
 * from InfoBulles. The two tables share one order (new, open, save, print, zoom, erase selection,
 * quit, front view), so reordering one without the other pairs a picture with the wrong tooltip.
 * An index outside 0..Nombre-1 gives an empty transparent pixmap or an empty string.
 */
#include "frame/icones_barre.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace velorne {

namespace {

// Kept in the same order as Dessins; each entry is UTF-8 and decoded by infoBulle().
constexpr std::array<const char*, IconesBarre::Nombre> InfoBulles{
    "Nouveau Projet",
    "Ouvrir un ancien projet",
    "Enregistrer le projet",
    "Imprimer le typon",
    "Click gauche : zoom avant ; click droit : zoom arrière",
    "Effacer la sélection",
    "Quitter Velorne",
    "Vue avant impression",
};

// Outline colour for the 1-pixel pens shared by most of the pictures.
const QColor Contour(40, 40, 40);

// Draws a white sheet whose top-right corner is cut by a 7-pixel diagonal, then the two short
// lines that show the folded flap. With r = (7, 3, 18, 25), right() is 25, so the cut runs from
// (18, 3) to (25, 10).
void PageBlanche(QPainter& p, QRectF r) {
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - 7, r.top());
    page.lineTo(r.right(), r.top() + 7);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(Contour, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7));
    p.drawLine(QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7));
}

// A page with an orange plus sign; the small filled dot covers the crossing of the two strokes.
void Nouveau(QPainter& p) {
    PageBlanche(p, QRectF(7, 3, 18, 25));
    p.setPen(QPen(QColor(200, 120, 0), 2));
    p.drawLine(QPointF(11, 20), QPointF(21, 20));
    p.drawLine(QPointF(16, 15), QPointF(16, 25));
    p.setBrush(QColor(200, 120, 0));
    p.drawEllipse(QPointF(16, 20), 1.5, 1.5);
}

// The back panel and tab come first, then the lighter front is drawn as a slanted quadrilateral
// over them, hiding the lower part of the back.
void Ouvrir(QPainter& p) {
    p.setPen(QPen(Contour, 1));
    p.setBrush(QColor(230, 190, 70));
    p.drawRect(QRectF(3, 9, 22, 17));
    p.drawRect(QRectF(3, 6, 9, 3));
    QPolygonF devant{QPointF(7, 14), QPointF(29, 14), QPointF(25, 26), QPointF(3, 26)};
    p.setBrush(QColor(250, 215, 110));
    p.drawPolygon(devant);
}

// Later rectangles paint over earlier ones: blue body, white label along the top edge, grey
// shutter, then a blue slot inside the shutter.
void Enregistrer(QPainter& p) {
    p.setPen(QPen(Contour, 1));
    p.setBrush(QColor(50, 80, 160));
    p.drawRect(QRectF(4, 4, 24, 24));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 16, 10));
    p.setBrush(QColor(180, 180, 190));
    p.drawRect(QRectF(9, 19, 14, 9));
    p.setBrush(QColor(50, 80, 160));
    p.drawRect(QRectF(18, 21, 3, 5));
}

// Paper feeding in at the top, the grey body over it, then the printed sheet coming out at the
// front with two grey text lines and a green light.
void Imprimer(QPainter& p) {
    p.setPen(QPen(Contour, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 170, 175));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20, 14, 9));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(11, 24), QPointF(21, 24));
    p.drawLine(QPointF(11, 26.5), QPointF(19, 26.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 40));
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

// The handle is drawn first with a round cap so that the lens, drawn after it, covers the handle's
// inner end; the plus sign sits in the lens.
void Loupe(QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    p.setPen(QPen(Contour, 2));
    p.setBrush(QColor(215, 235, 255));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(9, 13), QPointF(17, 13));
    p.drawLine(QPointF(13, 9), QPointF(13, 17));
}

// The eraser is drawn in a frame moved to (18, 18) and turned by -35 degrees; save() and restore()
// keep that turn from reaching anything the painter draws afterwards.
void EffacerSelection(QPainter& p) {
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(4, 8), QPointF(16, 8));
    p.setPen(QPen(QColor(255, 255, 0), 3));
    p.drawLine(QPointF(4, 14), QPointF(16, 14));
    p.save();
    p.translate(18, 18);
    p.rotate(-35);
    p.setPen(QPen(Contour, 1));
    p.setBrush(QColor(240, 130, 150));
    p.drawRect(QRectF(-10, -5, 12, 10));
    p.setBrush(QColor(90, 120, 200));
    p.drawRect(QRectF(2, -5, 8, 10));
    p.restore();
}

// A door with its knob and a red arrow pointing out past its right edge, drawn with round caps and
// joins so the arrowhead meets cleanly.
void Quitter(QPainter& p) {
    p.setPen(QPen(Contour, 1));
    p.setBrush(QColor(150, 95, 50));
    p.drawRect(QRectF(4, 3, 15, 26));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(16, 16), 1.5, 1.5);
    p.setPen(QPen(QColor(190, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 22), QPointF(29, 22));
    p.drawLine(QPointF(25, 18), QPointF(29, 22));
    p.drawLine(QPointF(25, 26), QPointF(29, 22));
}

// A green board with a dark chip, a small part, a gold trace bending up to the part, and a grey
// stand under the board.
void VueAvant(QPainter& p) {
    p.setPen(QPen(Contour, 1));
    p.setBrush(QColor(40, 130, 60));
    p.drawRect(QRectF(3, 5, 26, 20));
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(8, 9, 10, 6));
    p.setBrush(QColor(220, 180, 120));
    p.drawRect(QRectF(20, 17, 6, 3));
    p.setPen(QPen(QColor(230, 190, 80), 1.5));
    p.drawLine(QPointF(5, 21), QPointF(18, 21));
    p.drawLine(QPointF(18, 21), QPointF(20, 18.5));
    p.setPen(QPen(Contour, 1));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(12, 25, 8, 3));
}

using Dessin = void (*)(QPainter&);
// Indexed exactly as InfoBulles; image() calls the entry at the requested position.
constexpr std::array<Dessin, IconesBarre::Nombre> Dessins{
    Nouveau, Ouvrir, Enregistrer, Imprimer, Loupe, EffacerSelection, Quitter, VueAvant,
};

} // namespace

// The fill comes before the range check so an out-of-range index still returns a valid, fully
// transparent image; the painter lives only inside the if, so it has finished before the pixmap is
// returned.
QPixmap IconesBarre::image(int indice) {
    QPixmap image(Taille, Taille);
    image.fill(Qt::transparent);
    if (indice >= 0 && indice < Nombre) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        Dessins[static_cast<std::size_t>(indice)](p);
    }
    return image;
}

// An out-of-range index returns an empty string instead of reading past the table.
QString IconesBarre::infoBulle(int indice) {
    if (indice < 0 || indice >= Nombre) {
        return {};
    }
    return QString::fromUtf8(InfoBulles[static_cast<std::size_t>(indice)]);
}

} // namespace velorne
