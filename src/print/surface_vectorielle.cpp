/*
 * Records drawing calls as vector objects appended to a Couche instead of painting pixels. Lines
 * and box sides become Trait strokes with a round pen of DrawWidth; filled boxes, points and
 * polygons become Region contours; circles become flashes or ArcTrait strokes; and ellipses become
 * 72-sided polygons. Texts are laid out at 96 DPI on a 1x1 reference image, and each glyph is
 * flashed as a cached set of regions. Every drawing call ignores non-finite coordinates.
 */
#include "print/surface_vectorielle.h"

#include "print/contours.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velorne {

namespace {

// 96 dots per inch, the screen the point sizes of texts are chosen for.
constexpr int PointsParMetre = 3780;
// Polygon sides of an ellipse that is not a circle.
constexpr int CotesEllipse = 72;

bool fini(double v) {
    return std::isfinite(v);
}

PointU P(double x, double y) {
    return {x, y};
}

} // namespace

SurfaceVectorielle::SurfaceVectorielle(Couche& couche, int largeur, int hauteur)
    : SurfaceCommune(largeur, hauteur), couche_(couche), reference_(1, 1, QImage::Format_RGB32) {
    // The 1x1 image serves only as a paint device, and both axes get the same resolution so that
    // glyphs are neither measured nor shaped stretched.
    reference_.setDotsPerMeterX(PointsParMetre);
    reference_.setDotsPerMeterY(PointsParMetre);
}

// The pen is DrawWidth device pixels, one unit each at zoom 1.
Ouverture SurfaceVectorielle::crayon() const {
    // DrawWidth 3 gives a round aperture 3 units across.
    const double d = DrawWidth();
    return {FormeOuverture::Cercle, d, d, FonctionOuverture::Aucune};
}

void SurfaceVectorielle::Line(float x1, float y1, float x2, float y2, std::optional<Couleur>) {
    // Any non-finite coordinate drops the whole line and leaves the current position unchanged.
    if (!fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    couche_.objets.emplace_back(Trait{P(x1, y1), P(x2, y2), crayon()});
    setCurrentX(x2);
    setCurrentY(y2);
}

void SurfaceVectorielle::Box(float x1, float y1, float x2, float y2, std::optional<Couleur>) {
    if (!fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    const Ouverture o = crayon();
    // Each side is its own stroke with the same round pen, so the round ends cover the corners.
    couche_.objets.emplace_back(Trait{P(x1, y1), P(x2, y1), o});
    couche_.objets.emplace_back(Trait{P(x2, y1), P(x2, y2), o});
    couche_.objets.emplace_back(Trait{P(x2, y2), P(x1, y2), o});
    couche_.objets.emplace_back(Trait{P(x1, y2), P(x1, y1), o});
    setCurrentX(x2);
    setCurrentY(y2);
}

// Cells from a to c, ends included.
void SurfaceVectorielle::rectangle(double x1, double y1, double x2, double y2) {
    // Coordinates name cell centres, so the region reaches half a unit past each end: corners at 2
    // and 4 give 1.5 to 4.5, three cells, in either order.
    const double g = std::min(x1, x2) - 0.5;
    const double d = std::max(x1, x2) + 0.5;
    const double h = std::min(y1, y2) - 0.5;
    const double b = std::max(y1, y2) + 0.5;
    couche_.objets.emplace_back(Region{{P(g, h), P(d, h), P(d, b), P(g, b)}});
}

void SurfaceVectorielle::FilledBox(float x1, float y1, float x2, float y2, std::optional<Couleur>) {
    if (!fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    rectangle(x1, y1, x2, y2);
    setCurrentX(x2);
    setCurrentY(y2);
}

void SurfaceVectorielle::Circle(float x, float y, float rayon, std::optional<Couleur>,
                                std::optional<float> debut, std::optional<float> fin,
                                float aspect) {
    // Negative radii, zero or negative aspects and non-finite values are ignored before the
    // position moves.
    if (!fini(x) || !fini(y) || !fini(rayon) || !fini(aspect) || rayon < 0 || aspect <= 0) {
        return;
    }
    setCurrentX(x);
    setCurrentY(y);
    // The larger semi-axis is always the radius: with radius 10, aspect 2 gives rx 5 and ry 10,
    // while aspect 0.5 gives rx 10 and ry 5.
    const double rx = aspect > 1 ? rayon / aspect : rayon;
    const double ry = aspect > 1 ? rayon : rayon * aspect;
    const bool arc = debut && fin && fini(*debut) && fini(*fin);
    // Only a whole circle or ellipse is filled, and only when FillStyle is 0; an arc is always
    // outlined.
    const bool plein = !arc && FillStyle() == 0;
    if (rx == ry) {
        if (plein) {
            // A filled circle is one round flash at least one unit wide, so radius 0 still marks a
            // cell.
            const double d = std::max(2.0 * rayon, 1.0);
            couche_.objets.emplace_back(
                Eclair{P(x, y), {FormeOuverture::Cercle, d, d, FonctionOuverture::Aucune}});
            return;
        }
        const double tour = 2 * std::numbers::pi;
        // Angles are taken by magnitude and brought within one turn; without an arc the outline
        // runs from 0 to 2π.
        const double a0 = arc ? std::fmod(std::abs(*debut), tour) : 0.0;
        double a1 = arc ? std::fmod(std::abs(*fin), tour) : tour;
        // An end at or before the start goes on past 2π: a start of 5 and an end of 1 give 1 + 2π.
        if (a1 <= a0) {
            a1 += tour;
        }
        // The screen's outline is the ring of cells just inside the radius.
        const double milieu = std::max(0.0, rayon - 0.5);
        couche_.objets.emplace_back(ArcTrait{P(x, y), milieu, a0, a1, crayon()});
        return;
    }
    // Ellipses: a polygon, filled or drawn.
    std::vector<PointU> points;
    for (int i = 0; i < CotesEllipse; ++i) {
        const double a = 2 * std::numbers::pi * i / CotesEllipse;
        // Y is subtracted because screen y grows downward, so increasing angles run
        // counter-clockwise on screen.
        points.push_back(P(x + rx * std::cos(a), y - ry * std::sin(a)));
    }
    if (plein) {
        couche_.objets.emplace_back(Region{std::move(points)});
        return;
    }
    // The modulo joins the last point back to the first, which closes the outline.
    for (std::size_t i = 0; i < points.size(); ++i) {
        couche_.objets.emplace_back(Trait{points[i], points[(i + 1) % points.size()], crayon()});
    }
}

void SurfaceVectorielle::PSet(float x, float y, Couleur) {
    if (fini(x) && fini(y)) {
        rectangle(x, y, x, y);
    }
}

// No pixels are kept, so any point reads as the background colour.
Couleur SurfaceVectorielle::Point(float, float) const {
    return BackColor();
}

std::shared_ptr<const std::vector<Region>>
SurfaceVectorielle::glyphe(const QRawFont& police, quint32 indice, double angle) {
    // Fonts are compared one by one, with one map per distinct font, keyed by glyph index and
    // angle.
    auto p = std::find_if(glyphes_.begin(), glyphes_.end(),
                          [&](const auto& g) { return g.first == police; });
    if (p == glyphes_.end()) {
        glyphes_.emplace_back(police, decltype(p->second){});
        p = std::prev(glyphes_.end());
    }
    // try_emplace inserts only for a new key; the outline is then built once and shared by every
    // later flash of that glyph.
    auto [g, nouveau] = p->second.try_emplace({indice, angle});
    if (nouveau) {
        QTransform tour;
        tour.rotate(angle);
        g->second = std::make_shared<const std::vector<Region>>(
            RegionsDuChemin(tour.map(police.pathForGlyph(indice))));
    }
    return g->second;
}

// Where the screen puts the top left of the text: the cell of the current position. Each glyph
// is shaped once and flashed where the text's layout puts it, so a text costs its length.
void SurfaceVectorielle::texte(const QFont& police, const std::string& t, double angle) {
    if (!fini(CurrentX()) || !fini(CurrentY())) {
        return;
    }
    // The font is resolved again for the reference device, so point sizes become 96 DPI pixels.
    const QFont surEcran(police, &reference_);
    QTextLayout mise(QString::fromStdString(t), surEcran, &reference_);
    mise.beginLayout();
    // Only one line is created, so the whole string stays on a single line.
    mise.createLine();
    mise.endLayout();
    QTransform placement;
    // Painter coordinates count from cell corners, drawing units from cell centres.
    placement.translate(std::floor(CurrentX()) - 0.5, std::floor(CurrentY()) - 0.5);
    placement.rotate(angle);
    for (const QGlyphRun& suite : mise.glyphRuns()) {
        const QRawFont fonte = suite.rawFont();
        const QList<quint32> indices = suite.glyphIndexes();
        const QList<QPointF> positions = suite.positions();
        // Both lists are walked together, stopping at the shorter one.
        for (qsizetype i = 0; i < indices.size() && i < positions.size(); ++i) {
            auto formes = glyphe(fonte, indices[i], angle);
            // Glyphs with no outline, such as spaces, add nothing; the glyphs that follow keep
            // their own layout positions.
            if (formes->empty()) {
                continue;
            }
            const QPointF origine = placement.map(positions[i]);
            Ouverture o{FormeOuverture::Glyphe, 0, 0, FonctionOuverture::Aucune, std::move(formes)};
            couche_.objets.emplace_back(Eclair{{origine.x(), origine.y()}, std::move(o)});
        }
    }
}

void SurfaceVectorielle::Print(const std::string& t) {
    texte(policeTexte(), t, 0);
    avancerLigne(TextHeight(t));
}

void SurfaceVectorielle::PrintVertical(const std::string& t, int hauteurPixels) {
    // A -90 degree turn, with y downward, makes the text read upward.
    texte(policeVerticale(hauteurPixels), t, -90);
    avancerLigne(TextHeight(t));
}

float SurfaceVectorielle::TextWidth(const std::string& t) const {
    return largeurTexte(t, reference_);
}

float SurfaceVectorielle::TextHeight(const std::string&) const {
    return hauteurTexte(reference_);
}

// A flood fill reads pixels, which this surface does not keep, so it draws nothing.
void SurfaceVectorielle::FloodFill(int, int, Couleur, Couleur) {}

void SurfaceVectorielle::FilledPolygon(const std::vector<std::pair<float, float>>& sommets,
                                       std::optional<Couleur>) {
    // Fewer than three vertices enclose no area.
    if (sommets.size() < 3) {
        return;
    }
    Region r;
    for (const auto& [x, y] : sommets) {
        // One non-finite vertex discards the whole polygon.
        if (!fini(x) || !fini(y)) {
            return;
        }
        r.contour.push_back(P(x, y));
    }
    couche_.objets.emplace_back(std::move(r));
}

} // namespace velorne
