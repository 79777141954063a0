#include "render/printer_surface.h"

#include "render/qt_couleur.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace velorne {

namespace {

constexpr double TwipsParPouce = 1440.0;
constexpr double PointsParPouce = 72.0;
// The screen the pixel sizes of vertical texts are counted on.
constexpr double PixelsEcranParPouce = 96.0;
// Segments of an arc per full turn.
constexpr int SegmentsParTour = 360;
// Radii this close make a circle.
constexpr double EcartRond = 1e-9;

bool fini(double v) {
    return std::isfinite(v);
}

double angleNormalise(double a) {
    return std::fmod(std::abs(a), 2 * std::numbers::pi);
}

// A page's printable area is not a whole number of device pixels: its true extent keeps the
// mirror axis and the twips exact.
QSizeF EtendueDevice(const QPaintDevice& device) {
    const auto* page = dynamic_cast<const QPagedPaintDevice*>(&device);
    if (page == nullptr) {
        return {static_cast<double>(device.width()), static_cast<double>(device.height())};
    }
    // Paged devices lay their pages out in points.
    const QRectF points = page->pageLayout().paintRect(QPageLayout::Point);
    return {points.width() * device.logicalDpiX() / PointsParPouce,
            points.height() * device.logicalDpiY() / PointsParPouce};
}

} // namespace

PrinterSurface::PrinterSurface(QPaintDevice& device)
    : SurfaceCommune(EtendueDevice(device).width(), EtendueDevice(device).height()),
      device_(device) {
    const double dpiX = std::max(1, device.logicalDpiX());
    const double dpiY = std::max(1, device.logicalDpiY());
    setScale(0, 0, static_cast<float>(largeurDevice() * TwipsParPouce / dpiX),
             static_cast<float>(hauteurDevice() * TwipsParPouce / dpiY));
    if (peintre_.begin(&device_)) {
        peintre_.setRenderHint(QPainter::Antialiasing, false);
        peintre_.setRenderHint(QPainter::TextAntialiasing, false);
        pointsRonds_ = peintre_.paintEngine() != nullptr &&
                       peintre_.paintEngine()->type() == QPaintEngine::Pdf;
    }
}

PrinterSurface::~PrinterSurface() {
    Terminer();
}

// Every subpath runs clockwise on the page, as rectangles and ellipses do, so that with the
// non-zero rule overlapping shapes add up and never cut holes in each other.
QPainterPath& PrinterSurface::lot(const QColor& couleur, double crayon, bool plein) {
    auto l = std::find_if(lots_.begin(), lots_.end(), [&](const Lot& x) {
        return x.couleur == couleur && x.crayon == crayon && x.plein == plein;
    });
    if (l != lots_.end()) {
        return l->chemin;
    }
    auto place = lots_.end();
    if (plein) {
        const auto dernier = std::find_if(lots_.rbegin(), lots_.rend(), [&](const Lot& x) {
            return x.couleur == couleur && x.plein;
        });
        place = dernier == lots_.rend() ? lots_.end() : dernier.base();
    }
    l = lots_.insert(place, {couleur, crayon, plein, QPainterPath()});
    l->chemin.setFillRule(Qt::WindingFill);
    return l->chemin;
}

void PrinterSurface::remplir(const QPainterPath& forme, const QColor& couleur) {
    lot(couleur, 0, true).addPath(forme);
}

void PrinterSurface::ecrireLots() {
    for (const Lot& l : lots_) {
        if (!actif()) {
            break;
        }
        if (l.crayon == 0) {
            peintre_.fillPath(l.chemin, l.couleur);
            continue;
        }
        QPen pen(l.couleur);
        pen.setWidthF(l.crayon);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        peintre_.strokePath(l.chemin, pen);
    }
    lots_.clear();
}

bool PrinterSurface::NouvellePage() {
    viderLot();
    auto* pages = dynamic_cast<QPagedPaintDevice*>(&device_);
    return actif() && pages != nullptr && pages->newPage();
}

bool PrinterSurface::Terminer() {
    viderLot();
    return actif() && peintre_.end();
}

void PrinterSurface::setEchelleTextes(double facteurX, double facteurY) {
    if (std::isfinite(facteurX) && facteurX > 0 && std::isfinite(facteurY) && facteurY > 0) {
        echelleTextesX_ = facteurX;
        echelleTextesY_ = facteurY;
    }
}

QPointF PrinterSurface::versDevice(double x, double y) const {
    return {versDeviceX(x), versDeviceY(y)};
}

void PrinterSurface::crayon(Couleur c) {
    viderLot();
    QPen pen(VersQColor(c));
    pen.setWidth(DrawWidth());
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    peintre_.setPen(pen);
}

void PrinterSurface::Line(float x1, float y1, float x2, float y2, std::optional<Couleur> c) {
    if (!actif() || !fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    QPainterPath& chemin =
        lot(VersQColor(c.value_or(ForeColor())), std::max(1, DrawWidth()), false);
    chemin.moveTo(versDevice(x1, y1));
    chemin.lineTo(versDevice(x2, y2));
    setCurrentX(x2);
    setCurrentY(y2);
}

void PrinterSurface::Box(float x1, float y1, float x2, float y2, std::optional<Couleur> c) {
    if (!actif() || !fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    crayon(c.value_or(ForeColor()));
    peintre_.setBrush(Qt::NoBrush);
    peintre_.drawRect(QRectF(versDevice(x1, y1), versDevice(x2, y2)).normalized());
    setCurrentX(x2);
    setCurrentY(y2);
}

void PrinterSurface::FilledBox(float x1, float y1, float x2, float y2, std::optional<Couleur> c) {
    if (!actif() || !fini(x1) || !fini(y1) || !fini(x2) || !fini(y2)) {
        return;
    }
    const Couleur couleur = c.value_or(ForeColor());
    const QRectF rect = QRectF(versDevice(x1, y1), versDevice(x2, y2)).normalized();
    QPainterPath forme;
    forme.addRect(rect);
    remplir(forme, VersQColor(couleur));
    if (DrawWidth() > 1) {
        crayon(couleur);
        peintre_.setBrush(Qt::NoBrush);
        peintre_.drawRect(rect);
    }
    setCurrentX(x2);
    setCurrentY(y2);
}

void PrinterSurface::Circle(float x, float y, float rayon, std::optional<Couleur> c,
                            std::optional<float> debut, std::optional<float> fin, float aspect) {
    if (!actif() || !fini(x) || !fini(y) || !fini(rayon) || !fini(aspect) || rayon < 0 ||
        aspect <= 0) {
        return;
    }
    const Couleur contour = c.value_or(ForeColor());
    setCurrentX(x);
    setCurrentY(y);
    const double rx = aspect > 1 ? rayon / aspect : rayon;
    const double ry = aspect > 1 ? rayon : rayon * aspect;
    if (debut && fin && fini(*debut) && fini(*fin)) {
        // Sampled in user space, so a mirrored scale mirrors the arc too.
        const double a0 = angleNormalise(*debut);
        double a1 = angleNormalise(*fin);
        if (a1 <= a0) {
            a1 += 2 * std::numbers::pi;
        }
        const int n =
            std::max(2, static_cast<int>((a1 - a0) / (2 * std::numbers::pi) * SegmentsParTour));
        crayon(contour);
        QPolygonF arc;
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + (a1 - a0) * i / n;
            arc << versDevice(x + rx * std::cos(a), y - ry * std::sin(a));
        }
        peintre_.drawPolyline(arc);
        return;
    }
    const QPointF centre = versDevice(x, y);
    // A disc whose outline is its own colour is only its inside, one pen width wider.
    if (FillStyle() == 0 && FillColor() == contour) {
        const double bord = DrawWidth() / 2.0;
        const double ex = rx * facteurX() + bord;
        const double ey = ry * facteurY() + bord;
        if (pointsRonds_ && ex > 0 && std::abs(ex - ey) <= ex * EcartRond) {
            // The dot's end lies closer than the page writes its numbers, so the page holds a
            // point, which a round cap paints as a disc of the pen's width.
            QPainterPath& points = lot(VersQColor(contour), 2 * ex, true);
            points.moveTo(centre);
            points.lineTo(centre.x(), centre.y() + std::max(1.0, std::abs(centre.y())) * 1e-10);
            return;
        }
        QPainterPath disque;
        disque.addEllipse(centre, ex, ey);
        remplir(disque, VersQColor(contour));
        return;
    }
    crayon(contour);
    if (FillStyle() == 0) {
        peintre_.setBrush(VersQColor(FillColor()));
    } else {
        peintre_.setBrush(Qt::NoBrush);
    }
    peintre_.drawEllipse(centre, rx * facteurX(), ry * facteurY());
}

void PrinterSurface::PSet(float x, float y, Couleur c) {
    if (!actif() || !fini(x) || !fini(y)) {
        return;
    }
    viderLot();
    const QPointF p = versDevice(x, y);
    const double cote = DrawWidth();
    peintre_.fillRect(QRectF(p.x() - (cote - 1) / 2, p.y() - (cote - 1) / 2, cote, cote),
                      VersQColor(c));
    setCurrentX(x);
    setCurrentY(y);
}

Couleur PrinterSurface::Point(float /*x*/, float /*y*/) const {
    return Blanc;
}

// Paper cannot be wiped: only the text position goes back to the corner.
void PrinterSurface::Cls() {
    setCurrentX(ScaleLeft());
    setCurrentY(ScaleTop());
}

// A mirrored scale mirrors the letters about their anchor too: the page is turned over.
void PrinterSurface::texte(const QFont& police, const std::string& texte, double angle,
                           double agrandir) {
    if (!actif()) {
        return;
    }
    viderLot();
    const QFontMetricsF mesure(police, &device_);
    peintre_.save();
    peintre_.setFont(police);
    peintre_.setPen(VersQColor(ForeColor()));
    peintre_.translate(versDevice(CurrentX(), CurrentY()));
    const double kx = agrandir * echelleTextesX_;
    const double ky = agrandir * echelleTextesY_;
    peintre_.scale(ScaleWidth() < 0 ? -kx : kx, ScaleHeight() < 0 ? -ky : ky);
    peintre_.rotate(angle);
    peintre_.drawText(QPointF(0, mesure.ascent()), QString::fromStdString(texte));
    peintre_.restore();
}

void PrinterSurface::Print(const std::string& t) {
    texte(policeTexte(), t, 0, 1);
    avancerLigne(TextHeight(t));
}

// The pixel height is the screen's: on paper the letters are as many screen pixels high.
void PrinterSurface::PrintVertical(const std::string& t, int hauteurPixels) {
    texte(policeVerticale(hauteurPixels), t, -90,
          std::max(1, device_.logicalDpiY()) / PixelsEcranParPouce);
    avancerLigne(TextHeight(t));
}

float PrinterSurface::TextWidth(const std::string& texte) const {
    return largeurTexte(texte, device_);
}

float PrinterSurface::TextHeight(const std::string& /*texte*/) const {
    return hauteurTexte(device_);
}

void PrinterSurface::FloodFill(int /*xPixel*/, int /*yPixel*/, Couleur /*bordure*/,
                               Couleur /*remplissage*/) {}

std::pair<int, int> PrinterSurface::VersPixel(float x, float y) const {
    const QPointF p = versDevice(x, y);
    return {static_cast<int>(std::lround(std::clamp(p.x(), -1e8, 1e8))),
            static_cast<int>(std::lround(std::clamp(p.y(), -1e8, 1e8)))};
}

void PrinterSurface::FilledPolygon(const std::vector<std::pair<float, float>>& sommets,
                                   std::optional<Couleur> c) {
    if (!actif() || sommets.size() < 3) {
        return;
    }
    QPolygonF polygone;
    for (const auto& [x, y] : sommets) {
        if (!fini(x) || !fini(y)) {
            return;
        }
        polygone << versDevice(x, y);
    }
    // Clockwise on the page, as the other shapes of a batch.
    double aire = 0;
    for (qsizetype i = 0; i < polygone.size(); ++i) {
        const QPointF& a = polygone[i];
        const QPointF& b = polygone[(i + 1) % polygone.size()];
        aire += a.x() * b.y() - b.x() * a.y();
    }
    if (aire < 0) {
        std::reverse(polygone.begin(), polygone.end());
    }
    // The pen's half width all round, as a stroked outline would add.
    QPainterPath forme;
    forme.addPolygon(polygone);
    forme.closeSubpath();
    if (DrawWidth() > 1) {
        QPainterPathStroker bord;
        bord.setWidth(DrawWidth());
        bord.setJoinStyle(Qt::RoundJoin);
        forme = forme.united(bord.createStroke(forme));
    }
    remplir(forme, VersQColor(c.value_or(ForeColor())));
}

} // namespace velorne
