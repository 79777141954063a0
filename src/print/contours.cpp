/*
 * Turns the area filled by a painter path into regions that each consist of a single contour. The
 * subpaths of the simplified path become contours with repeated points removed. Nesting depth,
 * found with point-in-polygon tests, separates outlines from holes. Each outline is turned to
 * positive orientation, and each of its holes is turned the other way and spliced into it along a
 * horizontal cut, leftmost hole first.
 */
#include "print/contours.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cstddef>
#include <limits>

namespace velorne {

namespace {

using Contour = std::vector<PointU>;

// Consecutive duplicates are dropped and closing points equal to the first are removed, so a
// closed square given as five points with the start repeated becomes four.
Contour VersContour(const QPolygonF& polygone) {
    Contour c;
    c.reserve(static_cast<std::size_t>(polygone.size()));
    for (const QPointF& p : polygone) {
        const PointU u{p.x(), p.y()};
        if (c.empty() || !(c.back() == u)) {
            c.push_back(u);
        }
    }
    while (c.size() > 1 && c.front() == c.back()) {
        c.pop_back();
    }
    return c;
}

// Shoelace formula: the cross products of consecutive vertices sum to twice the area. The unit
// square (0,0),(1,0),(1,1),(0,1) gives 0+1+1+0 = 2, so 1. The result is positive when the turn is
// counterclockwise with Y up.
double AireSignee(const Contour& c) {
    double somme = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const PointU& a = c[i];
        const PointU& b = c[(i + 1) % c.size()];
        somme += a.x * b.y - b.x * a.y;
    }
    return somme / 2;
}

// Even-odd ray cast to the right: each edge that straddles p.y and crosses right of p flips the
// answer. The straddle test excludes horizontal edges, so b.y - a.y is never zero. c must not be
// empty, because j starts at size - 1.
bool Contient(const Contour& c, PointU p) {
    bool dedans = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        const PointU& a = c[i];
        const PointU& b = c[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            dedans = !dedans;
        }
    }
    return dedans;
}

// Outer contours one way, holes the other.
void Orienter(Contour& c, bool sensDirect) {
    if ((AireSignee(c) > 0) != sensDirect) {
        std::reverse(c.begin(), c.end());
    }
}

// The hole starting from its leftmost point.
Contour DepuisLaGauche(const Contour& trou) {
    // Ties on x go to the lower y, so the start point is unique.
    const auto gauche = std::min_element(trou.begin(), trou.end(), [](PointU a, PointU b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    Contour c(gauche, trou.end());
    c.insert(c.end(), trou.begin(), gauche);
    return c;
}

// Splices the hole in at the nearest edge met by a ray going left from its leftmost point;
// holes taken from left to right so the ray only meets what is already joined.
void Joindre(Contour& exterieur, const Contour& trou) {
    const Contour h = DepuisLaGauche(trou);
    const PointU p = h.front();
    // A value equal to the size means that no edge has been found yet.
    std::size_t meilleur = exterieur.size();
    double xMeilleur = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < exterieur.size(); ++i) {
        const PointU& a = exterieur[i];
        const PointU& b = exterieur[(i + 1) % exterieur.size()];
        // An edge counts only when exactly one end lies at or below p.y, so a vertex at that
        // height is met once and horizontal edges never are.
        if ((a.y <= p.y) == (b.y <= p.y)) {
            continue;
        }
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        // Keeps the crossing closest to p on its left, which is the first edge the leftward ray
        // hits.
        if (x <= p.x && x > xMeilleur) {
            xMeilleur = x;
            meilleur = i;
        }
    }
    if (meilleur == exterieur.size()) {
        // Only on degenerate input: join at the nearest vertex instead.
        double d = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < exterieur.size(); ++i) {
            const double dx = exterieur[i].x - p.x;
            const double dy = exterieur[i].y - p.y;
            if (dx * dx + dy * dy < d) {
                d = dx * dx + dy * dy;
                meilleur = i;
            }
        }
        xMeilleur = exterieur[meilleur].x;
    }
    const PointU q{xMeilleur, p.y};
    // Splice: the outer contour up to vertex meilleur, then q, the hole from p all the way round,
    // p again, q again, then the rest. For outer A B C D with meilleur 1 this gives A B q p … p q
    // C D.
    Contour joint(exterieur.begin(), exterieur.begin() + static_cast<std::ptrdiff_t>(meilleur) + 1);
    joint.push_back(q);
    joint.insert(joint.end(), h.begin(), h.end());
    joint.push_back(p);
    joint.push_back(q);
    joint.insert(joint.end(), exterieur.begin() + static_cast<std::ptrdiff_t>(meilleur) + 1,
                 exterieur.end());
    exterieur = std::move(joint);
}

// The leftmost x of a contour, used to order its holes.
double GaucheDe(const Contour& c) {
    double x = std::numeric_limits<double>::infinity();
    for (const PointU& p : c) {
        x = std::min(x, p.x);
    }
    return x;
}

} // namespace

std::vector<Region> RegionsDuChemin(const QPainterPath& chemin) {
    std::vector<Contour> contours;
    // simplified() removes crossings and overlaps. Contours with fewer than three points or zero
    // area are dropped, so the area test never runs on a degenerate contour.
    for (const QPolygonF& polygone : chemin.simplified().toSubpathPolygons()) {
        Contour c = VersContour(polygone);
        if (c.size() >= 3 && AireSignee(c) != 0) {
            contours.push_back(std::move(c));
        }
    }
    // Depth = how many contours hold this one: even is filled, odd is a hole of the deepest
    // contour around it. The simplified path has no crossing edges, so one vertex tells.
    const std::size_t n = contours.size();
    std::vector<int> profondeur(n, 0);
    std::vector<std::vector<std::size_t>> autour(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (i != j && Contient(contours[j], contours[i].front())) {
                ++profondeur[i];
                autour[i].push_back(j);
            }
        }
    }
    std::vector<std::vector<std::size_t>> trous(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A hole is attached to each contour around it that lies exactly one level shallower.
        if (profondeur[i] % 2 == 1) {
            for (std::size_t j : autour[i]) {
                if (profondeur[j] == profondeur[i] - 1) {
                    trous[j].push_back(i);
                }
            }
        }
    }
    std::vector<Region> regions;
    for (std::size_t i = 0; i < n; ++i) {
        // Contours at even depth become regions, including islands inside holes, which become
        // regions of their own.
        if (profondeur[i] % 2 == 1) {
            continue;
        }
        Contour exterieur = contours[i];
        Orienter(exterieur, true);
        std::sort(trous[i].begin(), trous[i].end(), [&](std::size_t a, std::size_t b) {
            return GaucheDe(contours[a]) < GaucheDe(contours[b]);
        });
        for (std::size_t t : trous[i]) {
            Contour trou = contours[t];
            Orienter(trou, false);
            Joindre(exterieur, trou);
        }
        regions.push_back(Region{std::move(exterieur)});
    }
    return regions;
}

} // namespace velorne
