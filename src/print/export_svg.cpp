/*
 * Turns the typon's geometry into an SVG string. DessinerSvg sizes the generator so the sheet, in
 * twips, maps onto a viewBox in drawing units, fills it white, then paints one face's copper and
 * its holes under the print mirror and, when asked, the silkscreen unmirrored. Peintre visits each
 * ObjetCouche variant. Because every object shares one QPainter, each overload sets its own pen or
 * brush before drawing rather than trusting the state the previous object left. Holes are painted
 * after all the copper, so their white discs cut through the pads.
 */
#include "print/export_svg.h"

#include "print/ecrire_gerber.h"
#include "print/geometrie_typon.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QTransform>
#include <cmath>
#include <numbers>
#include <variant>

namespace velorne {

namespace {

// The page is the sheet the file holds, as the user typed it, in twips (1440 an inch), as the
// Gerber outline; the viewBox counts drawing units of 0.254 mm over it.
constexpr int TwipsParPouce = 1440;
// The printer's pad hole, in drawing units.
constexpr double RayonTrou = 0.8;
// A sweep at least this close to a full turn is drawn as a whole ellipse, so an arc from 0 to 2π
// that lost a little to rounding still closes.
constexpr double TourComplet = 2 * std::numbers::pi - 1e-9;

// No scaling here: the viewBox maps drawing units onto the page.
QPointF Q(PointU p) {
    return {p.x, p.y};
}

// Bounding box of a shape centred on centre; e.g. centre (10, 4) with 2 by 1 gives the rectangle
// from (9, 3.5), 2 wide and 1 high.
QRectF Cadre(PointU centre, double largeur, double hauteur) {
    return {centre.x - largeur / 2, centre.y - hauteur / 2, largeur, hauteur};
}

class Peintre {
public:
    explicit Peintre(QPainter& p) : p_(p) {}

    void operator()(const Trait& t) const {
        trait(t.ouverture.largeur);
        // A trace whose two ends coincide is drawn as a filled disc of the trace's width, the mark
        // a round-capped pen leaves at a single point.
        if (t.a == t.b) {
            point(t.a, t.ouverture.largeur);
        } else {
            p_.drawLine(Q(t.a), Q(t.b));
        }
    }

    void operator()(const ArcTrait& a) const {
        trait(a.ouverture.largeur);
        const QRectF cadre = Cadre(a.centre, 2 * a.rayon, 2 * a.rayon);
        if (a.fin - a.debut >= TourComplet) {
            p_.drawEllipse(cadre);
            return;
        }
        // QPainterPath counts angles in degrees, the arc in radians; e.g. debut π/2 and fin π give
        // a start of 90° and a sweep of 90°.
        const double debut = a.debut * 180 / std::numbers::pi;
        const double etendue = (a.fin - a.debut) * 180 / std::numbers::pi;
        QPainterPath chemin;
        // Moving to the arc's start first keeps arcTo from drawing a line to it from the path's
        // origin.
        chemin.arcMoveTo(cadre, debut);
        chemin.arcTo(cadre, debut, etendue);
        p_.drawPath(chemin);
    }

    void operator()(const Eclair& e) const {
        plein(Qt::black);
        const Ouverture& o = e.ouverture;
        const QRectF cadre = Cadre(e.centre, o.largeur, o.hauteur);
        switch (o.forme) {
        case FormeOuverture::Cercle:
            p_.drawEllipse(cadre);
            break;
        case FormeOuverture::Rectangle:
            p_.drawRect(cadre);
            break;
        case FormeOuverture::Oblong: {
            // A corner radius of half the shorter side rounds the ends fully; e.g. 3 by 1 gives r
            // = 0.5.
            const double r = std::min(o.largeur, o.hauteur) / 2;
            p_.drawRoundedRect(cadre, r, r);
            break;
        }
        // A glyph's regions are relative to the flash centre: each is moved by the centre, keeps
        // its fonction, and is filled as a region.
        case FormeOuverture::Glyphe:
            for (const Region& r : *o.formes) {
                Region placee{{}, r.fonction};
                for (const PointU& q : r.contour) {
                    placee.contour.push_back({e.centre.x + q.x, e.centre.y + q.y});
                }
                (*this)(placee);
            }
            break;
        }
    }

    void operator()(const Region& r) const {
        // Fewer than three points enclose no area, so such a contour draws nothing.
        if (r.contour.size() < 3) {
            return;
        }
        QPainterPath chemin;
        chemin.moveTo(Q(r.contour.front()));
        for (std::size_t i = 1; i < r.contour.size(); ++i) {
            chemin.lineTo(Q(r.contour[i]));
        }
        chemin.closeSubpath();
        // fillPath takes its own brush, so the pen and brush left by an earlier object do not
        // matter here.
        p_.fillPath(chemin, Qt::black);
    }

    void trou(PointU centre) const {
        plein(Qt::white);
        // One disc of 2 × RayonTrou = 1.6 drawing units at each pad position, whatever the pad's
        // size.
        p_.drawEllipse(Cadre(centre, 2 * RayonTrou, 2 * RayonTrou));
    }

private:
    void trait(double largeur) const {
        QPen crayon(Qt::black);
        crayon.setWidthF(largeur);
        crayon.setCapStyle(Qt::RoundCap);
        crayon.setJoinStyle(Qt::RoundJoin);
        p_.setPen(crayon);
        // Strokes only: without clearing the brush, a full-circle arc would come out filled.
        p_.setBrush(Qt::NoBrush);
    }

    void point(PointU centre, double diametre) const {
        plein(Qt::black);
        p_.drawEllipse(Cadre(centre, diametre, diametre));
    }

    void plein(Qt::GlobalColor couleur) const {
        p_.setPen(Qt::NoPen);
        p_.setBrush(couleur);
    }

    QPainter& p_;
};

// A point at X1 lies X1 drawing units from the sheet's corner, as on paper and in the Gerber;
// the mirror turns the sheet over as the printer turns the page.
QTransform Placement(MiroirImpression miroir, double largeur, double hauteur) {
    return TransformMiroir(miroir, largeur, hauteur);
}

void Dessiner(QPainter& p, const Couche& couche) {
    const Peintre peintre(p);
    for (const ObjetCouche& objet : couche.objets) {
        std::visit(peintre, objet);
    }
}

void Trous(QPainter& p, const Couche& couche) {
    const Peintre peintre(p);
    for (const PointU& centre : couche.trous) {
        peintre.trou(centre);
    }
}

} // namespace

std::optional<std::string> DessinerSvg(const Document& doc, const OptionsSvg& options) {
    const GeometrieTypon g = GeometrieDuTypon(doc);
    // Clamped to 1 twip so the generator never gets an empty size.
    const int largeurTwips = std::max(1, static_cast<int>(doc.LargeurTypon));
    const int hauteurTwips = std::max(1, static_cast<int>(doc.HauteurTypon));
    const double largeur = UnitesCarteDeTwips(largeurTwips);
    const double hauteur = UnitesCarteDeTwips(hauteurTwips);
    QByteArray octets;
    QBuffer tampon(&octets);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    // With the resolution set to 1440 per inch, a size in twips reads as the sheet's true size;
    // e.g. 2880 twips wide is 2 inches.
    svg.setResolution(TwipsParPouce);
    svg.setSize(QSize(largeurTwips, hauteurTwips));
    svg.setViewBox(QRectF(0, 0, largeur, hauteur));
    svg.setTitle(QString::fromStdString(options.titre));
    svg.setDescription(QStringLiteral("Velorne " VELORNE_VERSION));
    QPainter p;
    if (!p.begin(&svg)) {
        return std::nullopt;
    }
    p.fillRect(QRectF(0, 0, largeur, hauteur), Qt::white);
    // Face 2 reads the second copper layer; any other value of face, 1 included, reads the first.
    const Couche& cuivre = g.cuivre[options.face == 2 ? 1 : 0];
    p.setTransform(Placement(options.miroir, largeur, hauteur));
    Dessiner(p, cuivre);
    Trous(p, cuivre);
    if (options.serigraphie) {
        // The silkscreen always gets the unmirrored placement, whatever mirror the copper used.
        p.setTransform(Placement(MiroirImpression::Sans, largeur, hauteur));
        Dessiner(p, g.serigraphie);
    }
    if (!p.end()) {
        return std::nullopt;
    }
    return octets.toStdString();
}

} // namespace velorne
