/*
 * Paints the palette's button pictures: main tools, silkscreen icons and the two grid-pitch
 * pickers. Each public function hands a drawing callback to Peindre, which makes an opaque image
 * filled with the palette background, draws a grey 1-pixel border and runs the callback with
 * antialiasing on. Tools and silkscreen icons come from two fixed tables read with at(), so an
 * index past a table throws std::out_of_range. The grid picker instead builds its callback from
 * the pitch and label its index selects.
 */
#include "frame/palette_icones.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <functional>

namespace velorne {

namespace {

using Dessin = std::function<void(QPainter&)>;

const QColor Cuivre(150, 60, 20);
const QColor Trait(0, 0, 0);
const QColor Marque(200, 0, 160);
const QColor Fond(236, 233, 216);

// Format_RGB32 has no alpha, so the Fond fill makes the picture match the palette background; the
// border is drawn at width-1 and height-1 so the 1-pixel pen stays inside the image, and end()
// finishes painting before the image is converted.
QPixmap Peindre(int largeur, int hauteur, const Dessin& dessin) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Fond);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(0, 0, largeur - 1, hauteur - 1);
    dessin(p);
    p.end();
    return QPixmap::fromImage(image);
}

// carree picks a square pad of side 2 * rayon, otherwise a round one; the white hole is always a
// third of the radius.
void Pastille(QPainter& p, QPointF centre, double rayon, bool carree) {
    p.setPen(Qt::NoPen);
    p.setBrush(Cuivre);
    if (carree) {
        p.drawRect(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon));
    } else {
        p.drawEllipse(centre, rayon, rayon);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(centre, rayon / 3, rayon / 3);
}

// Pad of 10 by 5 (or 5 by 10) whose corner radius 2.5 is half the short side, so its ends are
// fully round; the hole has radius 1.2.
void Oblong(QPainter& p, QPointF centre, bool horizontale) {
    const QSizeF taille = horizontale ? QSizeF(10, 5) : QSizeF(5, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Cuivre);
    const QRectF r(centre.x() - taille.width() / 2, centre.y() - taille.height() / 2,
                   taille.width(), taille.height());
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 1.2, 1.2);
}

// Three pads 7.5 pixels apart, centred at 6, 13.5 and 21 along the varying axis and at 14 on the
// other; horizontales stacks horizontal pads down the picture, otherwise vertical pads run across
// it.
void Rangees(QPainter& p, bool horizontales) {
    for (int k = 0; k < 3; ++k) {
        const double pas = 6 + 7.5 * k;
        Oblong(p, horizontales ? QPointF(14, pas) : QPointF(pas, 14), horizontales);
    }
}

// Round caps make the track's ends rounded, like a drawn track.
void Piste(QPainter& p, QPointF a, QPointF b, double largeur, const QColor& couleur) {
    p.setPen(QPen(couleur, largeur, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// Dashed frame with a cross in its lower-right corner, added to the three selection tool pictures.
void Selection(QPainter& p) {
    p.setPen(QPen(Marque, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 3.5, 21, 21));
    p.setPen(QPen(Marque, 2));
    p.drawLine(QPointF(17, 17), QPointF(24, 24));
    p.drawLine(QPointF(24, 17), QPointF(17, 24));
}

// The font size is set in pixels, so the text fills the same share of the picture whatever the
// screen's resolution; the text is centred in cadre.
void Texte(QPainter& p, const QString& texte, const QRectF& cadre, int pixels, bool gras) {
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(pixels);
    police.setBold(gras);
    p.setFont(police);
    p.setPen(Trait);
    p.drawText(cadre, Qt::AlignCenter, texte);
}

// One picture per main button 0..8: track, round pad, square pad, the two pad rows, text, then
// track, pad and text each with the selection mark.
const std::array<Dessin, 9> DessinsOutils{{
    [](QPainter& p) {
        Piste(p, {6, 22}, {22, 6}, 4, Cuivre);
    },
    [](QPainter& p) {
        Pastille(p, {14, 14}, 8, false);
    },
    [](QPainter& p) {
        Pastille(p, {14, 14}, 8, true);
    },
    [](QPainter& p) { Rangees(p, true); },
    [](QPainter& p) { Rangees(p, false); },
    [](QPainter& p) {
        Texte(p, QStringLiteral("Abc"), {0, 0, 28, 28}, 11, true);
    },
    [](QPainter& p) {
        Piste(p, {6, 12}, {20, 12}, 3, Cuivre);
        Selection(p);
    },
    [](QPainter& p) {
        Pastille(p, {11, 11}, 6, false);
        Selection(p);
    },
    [](QPainter& p) {
        Texte(p, QStringLiteral("T"), {2, 2, 16, 16}, 13, true);
        Selection(p);
    },
}};

// Resistor outline: two leads and the rectangular body between them, unfilled.
void Resistance(QPainter& p) {
    p.setPen(QPen(Trait, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2, 13), QPointF(7, 13));
    p.drawLine(QPointF(19, 13), QPointF(24, 13));
    p.drawRect(QRectF(7, 9.5, 12, 7));
}

void Condensateur(QPainter& p) {
    p.setPen(QPen(Trait, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 9, 18, 8), 3, 3);
}

// Arc angles are in sixteenths of a degree: starting at -90 and sweeping 180 draws the half of a
// 3-pixel circle that bulges into the body from its left edge. Pins are 4.3 apart, at x = 6.5,
// 10.8, 15.1 and 19.4, above and below the body.
void Dil(QPainter& p) {
    p.setPen(QPen(Trait, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 7, 18, 12));
    p.drawArc(QRectF(1, 10, 6, 6), -90 * 16, 180 * 16);
    for (int k = 0; k < 4; ++k) {
        const double x = 6.5 + 4.3 * k;
        p.drawLine(QPointF(x, 4), QPointF(x, 7));
        p.drawLine(QPointF(x, 19), QPointF(x, 22));
    }
}

// One picture per silkscreen icon 0..7: filled rectangle, filled triangle, line, square, circle,
// resistor, capacitor and DIL outline.
const std::array<Dessin, 8> DessinsSeri{{
    [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Cuivre);
        p.drawRect(QRectF(5, 7, 16, 12));
    },
    [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Cuivre);
        p.drawPolygon(QPolygonF({QPointF(4, 21), QPointF(22, 21), QPointF(13, 5)}));
    },
    [](QPainter& p) {
        p.setPen(QPen(Trait, 1.5));
        p.drawLine(QPointF(5, 20), QPointF(21, 6));
    },
    [](QPainter& p) {
        p.setPen(QPen(Trait, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(6, 6, 14, 14));
    },
    [](QPainter& p) {
        p.setPen(QPen(Trait, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(13, 13), 7.5, 7.5);
    },
    Resistance,
    Condensateur,
    Dil,
}};

// Antialiasing is off so the 1-pixel grid lines land on whole pixels. Lines start at 2 and repeat
// every pas pixels: pas 8 gives 2, 10, 18, 26; pas 4 gives 2, 6, ..., 30. A band under the label
// is refilled with Fond so the text stays readable, and the chosen pitch gets bold text and a
// copper frame.
void Grille(QPainter& p, int pas, const QString& texte, bool choisi) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(170, 170, 170));
    for (int v = 2; v < PaletteIcones::LargeurGrille - 1; v += pas) {
        p.drawLine(v, 1, v, 26);
    }
    for (int v = 2; v < 27; v += pas) {
        p.drawLine(1, v, PaletteIcones::LargeurGrille - 2, v);
    }
    p.fillRect(QRectF(3, 9, 26, 11), Fond);
    Texte(p, texte, {0, 8, PaletteIcones::LargeurGrille, 12}, 10, choisi);
    if (choisi) {
        p.setPen(QPen(Cuivre, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, PaletteIcones::LargeurGrille - 3, 25);
    }
}

} // namespace

// at() throws for any index outside 0..8.
QPixmap PaletteIcones::outil(int indice) {
    return Peindre(TailleBouton, TailleBouton, DessinsOutils.at(indice));
}

QPixmap PaletteIcones::seri(int indice) {
    return Peindre(TailleSeri, TailleSeri, DessinsSeri.at(indice));
}

// Any index other than 0 gives the 1,27 picture; its 4-pixel line spacing is half the 8 pixels of
// the 2,54 one, as the pitches are.
QPixmap PaletteIcones::grille(int indice, bool choisi) {
    const int pas = indice == 0 ? 8 : 4;
    const QString texte = indice == 0 ? QStringLiteral("2,54") : QStringLiteral("1,27");
    return Peindre(LargeurGrille, 28, [&](QPainter& p) { Grille(p, pas, texte, choisi); });
}

} // namespace velorne
