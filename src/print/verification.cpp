/*
 * Checks the copper of a board's faces against design rules, and finds the copper connected to a
 * point. construirePlans turns each face's tracks, pads, shapes and texts into a Plan: filled
 * polygons and disc-swept segments, grouped into at most one shape per element. analyser indexes
 * those shapes in a grid of cells. It merges touching copper into pieces with Ensembles and lists
 * the pairs of shapes closer than a threshold, measured by Distances. verifierFace turns a plan
 * and its analysis into Defaut findings, which VerifierTypon gathers face by face and LigneDefaut
 * and DefautsJson format. SuivreConnexion reuses the same plan and analysis with a zero threshold.
 */
#include "print/verification.h"

#include "document/genres.h"
#include "print/geometrie_typon.h"
#include "print/surface_vectorielle.h"
#include "render/etat_dessin.h"
#include "render/trace_pastille.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

namespace velorne {

namespace {

// Drawing units under which two shapes are taken as touching: far below anything drawn.
constexpr double Contact = 1e-6;
// Millimetres under which a measure is taken as equal to its limit.
constexpr double Marge = 1e-9;
// As the track geometry: beyond this a width is corrupt, not a track.
constexpr double LargeurMaximale = 1.0e6;
// Cells of the spatial index along a side at most, so that a typon with far-flung coordinates
// keeps a small grid.
constexpr double CellulesParCote = 2048;
// Sides of the polygon an arc draw is followed by, for a whole turn.
constexpr int CotesTour = 48;

constexpr double Infini = std::numeric_limits<double>::infinity();

// What a shape came from. Texte shapes are never merged into copper pieces, and they are reported
// as their own kind of finding.
enum class Nature { Piste, Pastille, Forme, Texte };

// Starts inverted, from +infinity to -infinity, so the first ajouter sets the box exactly and an
// untouched box reports vide().
struct Boite {
    double x0 = Infini;
    double y0 = Infini;
    double x1 = -Infini;
    double y1 = -Infini;

    // Grows the box to hold a disc of radius r centred on p; with r = 0 it holds just the point.
    void ajouter(PointU p, double r = 0) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    }
    void ajouter(const Boite& b) {
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    // Written as a negation so that a box holding NaN bounds also counts as empty.
    bool vide() const { return !(x0 <= x1 && y0 <= y1); }
};

// Per-axis gap, zero where the boxes overlap, combined as a Euclidean length; it never exceeds the
// true distance between the contents. Example: boxes [0,1]x[0,1] and [4,5]x[5,6] give dx = 3, dy =
// 4, distance 5.
double distanceBoites(const Boite& a, const Boite& b) {
    const double dx = std::max({0.0, a.x0 - b.x1, b.x0 - a.x1});
    const double dy = std::max({0.0, a.y0 - b.y1, b.y0 - a.y1});
    return std::hypot(dx, dy);
}

// A segment swept by a disc (round draws, round and oblong pads), or a filled polygon when
// `fin > debut` (the points of the plan from debut to fin).
struct Primitive {
    PointU a;
    PointU b;
    double r = 0;
    // Half-open range [debut, fin) into Plan::points; both stay 0 for a segment.
    std::uint32_t debut = 0;
    std::uint32_t fin = 0;
    // For a segment it already includes the radius, so box distances stay lower bounds of real
    // gaps.
    Boite boite;
    bool polygone() const { return fin > debut; }
};

struct Forme {
    // Store and index of the element this shape was built from.
    RefElement ref;
    Nature nature = Nature::Forme;
    // Half-open range [p0, p1) of this shape's primitives in Plan::prims; p0 must be set to
    // prims.size() before objet is called.
    std::uint32_t p0 = 0;
    std::uint32_t p1 = 0;
    Boite boite;
    // A track's width, a pad's smallest extent, in drawing units.
    double mesure = 0;
};

// The copper of one face, element by element.
struct Plan {
    // Elements too far or too large for the board geometry: beyond the sheet by far.
    std::vector<std::pair<RefElement, PointU>> horsFormat;
    std::vector<Forme> formes;
    std::vector<Primitive> prims;
    std::vector<PointU> points;
    // Sheet edges in drawing units, used for the out-of-sheet check.
    Boite feuille;

    // A disc of radius r swept from a to b; with a == b it is a plain disc.
    void capsule(PointU a, PointU b, double r) {
        Primitive p{a, b, r, 0, 0, {}};
        p.boite.ajouter(a, r);
        p.boite.ajouter(b, r);
        prims.push_back(p);
    }
    void polygone(const std::vector<PointU>& contour) {
        // Fewer than three points enclose nothing, so no primitive is added.
        if (contour.size() < 3) {
            return;
        }
        Primitive p;
        p.debut = static_cast<std::uint32_t>(points.size());
        for (const PointU& q : contour) {
            points.push_back(q);
            p.boite.ajouter(q);
        }
        p.fin = static_cast<std::uint32_t>(points.size());
        prims.push_back(p);
    }
    void objet(Forme& f, const ObjetCouche& objet);
    // Closes the shape begun at f.p0 and gives it the union of its primitives' boxes. A shape that
    // produced no primitive is dropped, so indices in formes need not match the order of elements.
    void fermer(Forme& f) {
        f.p1 = static_cast<std::uint32_t>(prims.size());
        for (std::uint32_t i = f.p0; i < f.p1; ++i) {
            f.boite.ajouter(prims[i].boite);
        }
        if (f.p1 > f.p0) {
            formes.push_back(f);
        }
    }
};

// Turns one drawn object into primitives and sets f.mesure for straight draws and pads; arcs,
// glyph flashes and regions leave it at 0.
void Plan::objet(Forme& f, const ObjetCouche& objet) {
    if (const auto* t = std::get_if<Trait>(&objet)) {
        capsule(t->a, t->b, t->ouverture.largeur / 2);
        f.mesure = t->ouverture.largeur;
    } else if (const auto* arc = std::get_if<ArcTrait>(&objet)) {
        const double tour = 2 * std::numbers::pi;
        // The span is capped at one full turn, and the number of sides follows it: a quarter turn
        // gives ceil(48 × 0.25) = 12 sides, and a tiny arc still gets 2.
        const double etendue = std::min(arc->fin - arc->debut, tour);
        const int cotes = std::max(2, static_cast<int>(std::ceil(CotesTour * etendue / tour)));
        const auto point = [&](int i) {
            const double angle = arc->debut + etendue * i / cotes;
            // The sine is subtracted: the y axis of drawing units points the other way from the
            // angle's.
            return PointU{arc->centre.x + arc->rayon * std::cos(angle),
                          arc->centre.y - arc->rayon * std::sin(angle)};
        };
        for (int i = 0; i < cotes; ++i) {
            capsule(point(i), point(i + 1), arc->ouverture.largeur / 2);
        }
    } else if (const auto* e = std::get_if<Eclair>(&objet);
               e != nullptr && e->ouverture.forme == FormeOuverture::Glyphe) {
        // A glyph flash is a set of regions relative to its centre; with no regions it adds
        // nothing.
        for (const Region& r : e->ouverture.formes ? *e->ouverture.formes : std::vector<Region>{}) {
            std::vector<PointU> contour = r.contour;
            for (PointU& q : contour) {
                q = {q.x + e->centre.x, q.y + e->centre.y};
            }
            polygone(contour);
        }
    } else if (const auto* e = std::get_if<Eclair>(&objet)) {
        const double w = e->ouverture.largeur;
        const double h = e->ouverture.hauteur;
        const PointU c = e->centre;
        // A pad's measure is its smallest extent, later compared with the drill to get the ring.
        f.mesure = std::min(w, h);
        if (e->ouverture.forme == FormeOuverture::Rectangle) {
            polygone({{c.x - w / 2, c.y - h / 2},
                      {c.x + w / 2, c.y - h / 2},
                      {c.x + w / 2, c.y + h / 2},
                      {c.x - w / 2, c.y + h / 2}});
        } else if (w >= h) {
            capsule({c.x - (w - h) / 2, c.y}, {c.x + (w - h) / 2, c.y}, h / 2);
        } else {
            capsule({c.x, c.y - (h - w) / 2}, {c.x, c.y + (h - w) / 2}, w / 2);
        }
    } else if (const auto* region = std::get_if<Region>(&objet)) {
        polygone(region->contour);
    }
}

PointU moins(PointU a, PointU b) {
    return {a.x - b.x, a.y - b.y};
}
double scalaire(PointU a, PointU b) {
    return a.x * b.x + a.y * b.y;
}

// d2 is the squared distance between p, on the first segment, and q, on the second.
struct Proches {
    double d2 = Infini;
    PointU p;
    PointU q;
};

// The closest points of two segments.
Proches segments(PointU p1, PointU q1, PointU p2, PointU q2) {
    const PointU d1 = moins(q1, p1);
    const PointU d2 = moins(q2, p2);
    const PointU r = moins(p1, p2);
    const double a = scalaire(d1, d1);
    const double e = scalaire(d2, d2);
    const double f = scalaire(d2, r);
    const auto borne = [](double v) { return std::clamp(v, 0.0, 1.0); };
    double s = 0;
    double t = 0;
    if (a <= 0 && e <= 0) {
        s = t = 0;
    } else if (a <= 0) {
        t = borne(f / e);
    } else {
        const double c = scalaire(d1, r);
        if (e <= 0) {
            s = borne(-c / a);
        } else {
            const double b = scalaire(d1, d2);
            const double denominateur = a * e - b * b;
            // Parallel segments have a zero denominator: s starts at 0 and t is found from it.
            s = denominateur > 0 ? borne((b * f - c * e) / denominateur) : 0.0;
            // t follows from s; when it falls outside [0, 1] it is clamped and s is projected
            // again from that end.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = borne(-c / a);
            } else if (t > 1) {
                t = 1;
                s = borne((b - c) / a);
            }
        }
    }
    Proches res;
    res.p = {p1.x + d1.x * s, p1.y + d1.y * s};
    res.q = {p2.x + d2.x * t, p2.y + d2.y * t};
    const PointU ecart = moins(res.q, res.p);
    res.d2 = scalaire(ecart, ecart);
    return res;
}

// Even-odd test on a ray toward +x; needs n >= 1. The division never meets a zero, because a side
// is only used when its ends lie on opposite sides of p.y. Points exactly on an edge may count as
// either in or out.
bool dansPolygone(const PointU* points, std::size_t n, PointU p) {
    bool dedans = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointU a = points[i];
        const PointU b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            dedans = !dedans;
        }
    }
    return dedans;
}

// The middle of the gap between two shapes whose nearest axis points are p and q and which
// reach ra and rb beyond them.
PointU milieuEcart(PointU p, PointU q, double ra, double rb) {
    const double longueur = std::sqrt(scalaire(moins(q, p), moins(q, p)));
    if (longueur <= 0) {
        return p;
    }
    const double k = (ra + (longueur - ra - rb) / 2) / longueur;
    return {p.x + (q.x - p.x) * k, p.y + (q.y - p.y) * k};
}

// d is in drawing units; it is negative when a disc-swept segment overlaps something, and infinite
// when nothing was measured.
struct Mesure {
    double d = Infini;
    PointU milieu;
};

class Distances {
public:
    explicit Distances(const Plan& plan) : plan_(plan) {}

    // The distance of two primitives, exact when under `seuil`; anything above otherwise.
    Mesure primitives(const Primitive& A, const Primitive& B, double seuil) const {
        // Two disc-swept segments are always measured exactly: axis distance minus both radii.
        if (!A.polygone() && !B.polygone()) {
            const Proches pr = segments(A.a, A.b, B.a, B.b);
            const double axe = std::sqrt(pr.d2);
            return {axe - A.r - B.r, milieuEcart(pr.p, pr.q, A.r, B.r)};
        }
        if (!A.polygone()) {
            return capsulePolygone(A, B, seuil);
        }
        if (!B.polygone()) {
            return capsulePolygone(B, A, seuil);
        }
        return polygones(A, B, seuil);
    }

    // Smallest distance over all primitive pairs of two shapes. Primitives are skipped when their
    // boxes are farther than the threshold or than the best found so far. The search stops at the
    // first contact, so a touching result carries the first touching point, not the deepest.
    Mesure formes(const Forme& A, const Forme& B, double seuil) const {
        Mesure meilleure;
        for (std::uint32_t i = A.p0; i < A.p1; ++i) {
            const Primitive& a = plan_.prims[i];
            if (distanceBoites(a.boite, B.boite) > seuil) {
                continue;
            }
            for (std::uint32_t j = B.p0; j < B.p1; ++j) {
                const Primitive& b = plan_.prims[j];
                if (distanceBoites(a.boite, b.boite) > std::min(seuil, meilleure.d)) {
                    continue;
                }
                const Mesure m = primitives(a, b, std::min(seuil, meilleure.d));
                if (m.d < meilleure.d) {
                    meilleure = m;
                    if (meilleure.d <= Contact) {
                        return meilleure;
                    }
                }
            }
        }
        return meilleure;
    }

    // True when p lies in one of the shape's polygons or within the radius (plus Contact) of one
    // of its segments.
    bool contient(const Forme& f, PointU p) const {
        for (std::uint32_t i = f.p0; i < f.p1; ++i) {
            const Primitive& a = plan_.prims[i];
            if (a.polygone()) {
                if (dansPolygone(&plan_.points[a.debut], a.fin - a.debut, p)) {
                    return true;
                }
            } else if (std::sqrt(segments(a.a, a.b, p, p).d2) <= a.r + Contact) {
                return true;
            }
        }
        return false;
    }

private:
    // If the segment's first end lies inside the polygon, it returns the overlap −C.r at once.
    // Otherwise it takes the nearest side to the axis minus the radius, so an axis that crosses a
    // side gives −C.r too.
    Mesure capsulePolygone(const Primitive& C, const Primitive& P, double seuil) const {
        const PointU* pts = &plan_.points[P.debut];
        const std::size_t n = P.fin - P.debut;
        if (dansPolygone(pts, n, C.a)) {
            return {-C.r, C.a};
        }
        Boite axe;
        axe.ajouter(C.a);
        axe.ajouter(C.b);
        Mesure m;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            Boite cote;
            cote.ajouter(pts[i]);
            cote.ajouter(pts[j]);
            // The axis box against the side box, less the radius, is a lower bound of this side's
            // distance.
            if (distanceBoites(axe, cote) - C.r > std::min(seuil, m.d)) {
                continue;
            }
            const Proches pr = segments(C.a, C.b, pts[j], pts[i]);
            const double d = std::sqrt(pr.d2) - C.r;
            if (d < m.d) {
                m = {d, milieuEcart(pr.p, pr.q, C.r, 0)};
            }
        }
        return m;
    }

    // A first vertex of either polygon inside the other means containment or overlap, reported as
    // 0 at that vertex. Crossing polygons are caught by sides that intersect, which also give 0.
    Mesure polygones(const Primitive& A, const Primitive& B, double seuil) const {
        const PointU* pa = &plan_.points[A.debut];
        const PointU* pb = &plan_.points[B.debut];
        const std::size_t na = A.fin - A.debut;
        const std::size_t nb = B.fin - B.debut;
        if (dansPolygone(pb, nb, pa[0])) {
            return {0, pa[0]};
        }
        if (dansPolygone(pa, na, pb[0])) {
            return {0, pb[0]};
        }
        Mesure m;
        for (std::size_t i = 0, j = na - 1; i < na; j = i++) {
            Boite cote;
            cote.ajouter(pa[i]);
            cote.ajouter(pa[j]);
            // The box of the whole other polygon is tested first, so that a side that is far from
            // it skips the inner loop.
            if (distanceBoites(cote, B.boite) > std::min(seuil, m.d)) {
                continue;
            }
            for (std::size_t k = 0, l = nb - 1; k < nb; l = k++) {
                Boite autre;
                autre.ajouter(pb[k]);
                autre.ajouter(pb[l]);
                if (distanceBoites(cote, autre) > std::min(seuil, m.d)) {
                    continue;
                }
                const Proches pr = segments(pa[j], pa[i], pb[l], pb[k]);
                const double d = std::sqrt(pr.d2);
                if (d < m.d) {
                    m = {d, milieuEcart(pr.p, pr.q, 0, 0)};
                }
            }
        }
        return m;
    }

    const Plan& plan_;
};

// Union-find over shape indices, with path halving in racine. unir hangs the larger root under the
// smaller, so a set's root is always its smallest index.
class Ensembles {
public:
    explicit Ensembles(std::size_t n) : parent_(n) {
        for (std::size_t i = 0; i < n; ++i) {
            parent_[i] = static_cast<std::uint32_t>(i);
        }
    }
    std::uint32_t racine(std::uint32_t i) {
        while (parent_[i] != i) {
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    void unir(std::uint32_t a, std::uint32_t b) {
        a = racine(a);
        b = racine(b);
        if (a != b) {
            parent_[std::max(a, b)] = std::min(a, b);
        }
    }

private:
    std::vector<std::uint32_t> parent_;
};

struct Proximite {
    // Indices into Plan::formes, with i < j as analyser produces them.
    std::uint32_t i = 0;
    std::uint32_t j = 0;
    Mesure mesure;
};

// Which pieces of copper the shapes of a plan make, and the pairs of shapes closer than
// `seuil` units that are not one piece, found through a grid of cells.
struct Analyse {
    Ensembles pieces;
    std::vector<Proximite> proches;
};

// Each pair is looked at once, in index order. Copper pairs found touching are merged, and the
// rest closer than seuil are recorded. A pair recorded early may end up in one piece after later
// merges, so users of proches must check pieces again.
Analyse analyser(const Plan& plan, double seuil) {
    const std::size_t n = plan.formes.size();
    Analyse res{Ensembles(n), {}};
    if (n == 0) {
        return res;
    }
    Boite tout;
    for (const Forme& f : plan.formes) {
        tout.ajouter(f.boite);
    }
    const double largeur = tout.x1 - tout.x0;
    const double hauteur = tout.y1 - tout.y0;
    // Cells are at least 8 units and at least seuil wide, and big enough that no side has more
    // than 2048 cells. Example: a 1000-unit-wide plan with seuil 10 gets cells of 10, so nx = 101.
    const double cote =
        std::max({8.0, seuil, largeur / CellulesParCote, hauteur / CellulesParCote});
    const int nx = static_cast<int>(largeur / cote) + 1;
    const int ny = static_cast<int>(hauteur / cote) + 1;
    const auto colonne = [&](double x) {
        return std::clamp(static_cast<int>((x - tout.x0) / cote), 0, nx - 1);
    };
    const auto rangee = [&](double y) {
        return std::clamp(static_cast<int>((y - tout.y0) / cote), 0, ny - 1);
    };
    // Visits every cell a box overlaps once it is grown by marge; out-of-grid coordinates are
    // clamped to the edge cells.
    const auto pourCellules = [&](const Boite& b, double marge, auto&& faire) {
        const int c0 = colonne(b.x0 - marge);
        const int c1 = colonne(b.x1 + marge);
        const int r0 = rangee(b.y0 - marge);
        const int r1 = rangee(b.y1 + marge);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                faire(static_cast<std::size_t>(r) * nx + c);
            }
        }
    };
    // Cells as one array: the shapes of cell k from debut[k] to debut[k + 1].
    std::vector<std::uint32_t> debut(static_cast<std::size_t>(nx) * ny + 1, 0);
    for (const Forme& f : plan.formes) {
        // Counting sort: each cell's count goes one slot ahead, so the prefix sum below turns
        // debut[k] into the start of cell k.
        pourCellules(f.boite, 0, [&](std::size_t k) { ++debut[k + 1]; });
    }
    for (std::size_t k = 1; k < debut.size(); ++k) {
        debut[k] += debut[k - 1];
    }
    std::vector<std::uint32_t> contenu(debut.back());
    // A write cursor per cell, starting at each cell's start.
    std::vector<std::uint32_t> place(debut.begin(), debut.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        pourCellules(plan.formes[i].boite, 0, [&](std::size_t k) { contenu[place[k]++] = i; });
    }

    const Distances distances(plan);
    // vu[j] == i marks j as already handled for shape i, since a pair can share many cells.
    std::vector<std::uint32_t> vu(n, std::numeric_limits<std::uint32_t>::max());
    for (std::uint32_t i = 0; i < n; ++i) {
        const Forme& A = plan.formes[i];
        pourCellules(A.boite, seuil, [&](std::size_t k) {
            for (std::uint32_t c = debut[k]; c < debut[k + 1]; ++c) {
                const std::uint32_t j = contenu[c];
                // j <= i means the pair is handled when the smaller index is the outer one.
                if (j <= i || vu[j] == i) {
                    continue;
                }
                vu[j] = i;
                const Forme& B = plan.formes[j];
                if (distanceBoites(A.boite, B.boite) > seuil) {
                    continue;
                }
                const bool cuivre = A.nature != Nature::Texte && B.nature != Nature::Texte;
                // Shapes already in one copper piece need no measuring; texts are always measured.
                if (cuivre && res.pieces.racine(i) == res.pieces.racine(j)) {
                    continue;
                }
                const Mesure m = distances.formes(A, B, seuil);
                // Touching copper becomes one piece. Touching texts are kept as close pairs even
                // when seuil is 0.
                if (cuivre && m.d <= Contact) {
                    res.pieces.unir(i, j);
                } else if (m.d < seuil || m.d <= Contact) {
                    res.proches.push_back({i, j, m});
                }
            }
        });
    }
    return res;
}

// The genres whose ring is checked; the other drawn pads count as plain shapes.
bool genrePastille(Genre g) {
    return g == Genre::PastRonde || g == Genre::PastCarree || g == Genre::PastCIH ||
           g == Genre::PastCIV;
}

bool fini(const ElementTypon& e) {
    return std::isfinite(e.TailleElem) && std::isfinite(e.X1) && std::isfinite(e.Y1) &&
           std::isfinite(e.X2) && std::isfinite(e.Y2);
}

// The elements the board geometry gives exactly one object for, as it decides it.
bool pisteTracee(const ElementTypon& e) {
    return e.TailleElem > 0 && e.TailleElem <= LargeurMaximale && fini(e);
}
// Round pads need a size of zero or more; the other listed genres are drawn whatever their size.
bool pastilleTracee(const ElementTypon& e, Genre g) {
    if (!fini(e)) {
        return false;
    }
    switch (g) {
    case Genre::PastRonde:
        return e.TailleElem >= 0;
    case Genre::PastCarree:
    case Genre::PastCIH:
    case Genre::PastCIV:
    case Genre::FormePleine:
    case Genre::Triangle:
        return true;
    default:
        return false;
    }
}

// The magasins() indices of the tracks and pads of a face.
constexpr int MagasinPistes(int f) {
    return 2 + f;
}
constexpr int MagasinPastilles(int f) {
    return 4 + f;
}

// The plans of the faces asked for. Tracks, pads and shapes come from the board geometry of a
// copy holding only them, one object each in store order; texts are drawn one by one on the
// same vector surface the board geometry uses, so that each keeps its own glyphs.
std::array<Plan, 2> construirePlans(const Document& doc, std::array<bool, 2> faces) {
    Document copie;
    copie.LargeurTypon = doc.LargeurTypon;
    copie.HauteurTypon = doc.HauteurTypon;
    Magasin* pistes[] = {&copie.Pistes1, &copie.Pistes2};
    Magasin* pastilles[] = {&copie.Pastilles1, &copie.Pastilles2};
    const auto magasins = doc.magasins();
    std::array<std::vector<std::pair<RefElement, Nature>>, 2> refs;
    std::array<std::vector<RefElement>, 2> textes;
    std::array<std::vector<std::pair<RefElement, PointU>>, 2> horsFormat;
    for (int f = 0; f < 2; ++f) {
        if (!faces[f]) {
            continue;
        }
        const Magasin& mp = *magasins[MagasinPistes(f)];
        for (int i = 1; i <= mp.Nb(); ++i) {
            // The out-of-format test comes first, so a track off the sheet is reported even when
            // its width would not be drawn.
            if (mp[i].Etape != EtapeEffacee && !ElementDansLeFormat(mp[i])) {
                horsFormat[f].push_back({{MagasinPistes(f), i}, {mp[i].X1, mp[i].Y1}});
            } else if (mp[i].Etape != EtapeEffacee && pisteTracee(mp[i])) {
                pistes[f]->ajouter(mp[i]);
                refs[f].push_back({{MagasinPistes(f), i}, Nature::Piste});
            }
        }
        const Magasin& ma = *magasins[MagasinPastilles(f)];
        for (int i = 1; i <= ma.Nb(); ++i) {
            const ElementTypon& e = ma[i];
            if (e.Etape == EtapeEffacee) {
                continue;
            }
            const Genre g = GenreDuCode(e.Genre);
            // Texts skip the format test and are always drawn.
            if (g != Genre::Texte && !ElementDansLeFormat(e)) {
                horsFormat[f].push_back({{MagasinPastilles(f), i}, {e.X1, e.Y1}});
            } else if (g == Genre::Texte) {
                textes[f].push_back({MagasinPastilles(f), i});
            } else if (pastilleTracee(e, g)) {
                pastilles[f]->ajouter(e);
                refs[f].push_back({{MagasinPastilles(f), i},
                                   genrePastille(g) ? Nature::Pastille : Nature::Forme});
            }
        }
    }
    // The geometry is computed from the copy, so it holds only the elements listed in refs.
    const GeometrieTypon geometrie = GeometrieDuTypon(copie);

    std::array<Plan, 2> plans;
    EtatDessin etat;
    const TableCouleurs couleurs = CouleursParDefaut;
    ContexteRendu c{doc, etat, couleurs};
    c.ZoomImpose = 1.0F;
    Couche glyphes;
    SurfaceVectorielle surface(glyphes, geometrie.largeur, geometrie.hauteur);
    for (int f = 0; f < 2; ++f) {
        Plan& plan = plans[f];
        plan.horsFormat = std::move(horsFormat[f]);
        // Cells of the sheet span half a unit either side of their centres.
        plan.feuille = {-0.5, -0.5, geometrie.largeur - 0.5, geometrie.hauteur - 0.5};
        const std::vector<ObjetCouche>& objets = geometrie.cuivre[f].objets;
        const std::size_t n = std::min(objets.size(), refs[f].size());
        for (std::size_t k = 0; k < n; ++k) {
            Forme forme;
            forme.ref = refs[f][k].first;
            forme.nature = refs[f][k].second;
            forme.p0 = static_cast<std::uint32_t>(plan.prims.size());
            plan.objet(forme, objets[k]);
            plan.fermer(forme);
        }
        for (const RefElement& ref : textes[f]) {
            // Cleared before each text, so that the shape built from it holds only that text's
            // glyphs.
            glyphes.objets.clear();
            // Loads the text element into the context, then draws it onto the surface, whose
            // objects land in glyphes.
            ChargerTampon(c.tampon, (*magasins[ref.magasin])[ref.indice]);
            TracerPastille(c, surface);
            Forme forme;
            forme.ref = ref;
            forme.nature = Nature::Texte;
            forme.p0 = static_cast<std::uint32_t>(plan.prims.size());
            for (const ObjetCouche& objet : glyphes.objets) {
                plan.objet(forme, objet);
            }
            plan.fermer(forme);
        }
    }
    return plans;
}

double enMm(double unites) {
    return unites * MmParUnite;
}

PointU centre(const Boite& b) {
    return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
}

// Stores the face 1-based and the position in millimetres; valeur and minimum are passed in
// millimetres already.
Defaut defaut(GenreDefaut genre, int f, PointU ou, double valeur, double minimum,
              RefElement element, RefElement autre = {}) {
    return {
        genre, static_cast<std::int16_t>(f + 1), enMm(ou.x), enMm(ou.y), valeur, minimum, element,
        autre};
}

// Appends out-of-sheet, width, ring and spacing findings for one face, then sorts only this face's
// share.
void verifierFace(const Plan& plan, int f, const ReglesVerification& regles,
                  std::vector<Defaut>& defauts) {
    const std::size_t debutFace = defauts.size();
    for (const auto& [ref, ancre] : plan.horsFormat) {
        // Keeps anchors finite and within ±1e9 units, so that findings always carry usable
        // coordinates.
        const auto borne = [](double v) {
            return std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 1e9;
        };
        const PointU ou{borne(ancre.x), borne(ancre.y)};
        const Boite& s = plan.feuille;
        // How far the anchor lies past the nearest edge, 0 if inside. Example: right edge 99.5 and
        // x = 120 give 20.5 units.
        const double depasse = std::max({s.x0 - ou.x, ou.x - s.x1, s.y0 - ou.y, ou.y - s.y1, 0.0});
        defauts.push_back(defaut(GenreDefaut::HorsFeuille, f, ou, enMm(depasse), 0, ref));
    }
    for (const Forme& forme : plan.formes) {
        const Boite& b = forme.boite;
        const Boite& s = plan.feuille;
        // Negative when the shape lies fully inside; only an overrun beyond Contact is reported.
        const double depasse = std::max({s.x0 - b.x0, b.x1 - s.x1, s.y0 - b.y0, b.y1 - s.y1});
        if (depasse > Contact) {
            defauts.push_back(
                defaut(GenreDefaut::HorsFeuille, f, centre(b), enMm(depasse), 0, forme.ref));
        }
        // Marge keeps a width exactly at the limit from being reported through rounding. A track
        // has one segment, and its midpoint locates the finding.
        if (forme.nature == Nature::Piste && enMm(forme.mesure) < regles.largeur - Marge) {
            const Primitive& p = plan.prims[forme.p0];
            defauts.push_back(defaut(GenreDefaut::Largeur, f,
                                     {(p.a.x + p.b.x) / 2, (p.a.y + p.b.y) / 2}, enMm(forme.mesure),
                                     regles.largeur, forme.ref));
        }
        if (forme.nature == Nature::Pastille) {
            // Ring = (smallest pad extent − regles.percage) / 2. Example: 1.6 mm and 0.8 mm give
            // 0.4 mm.
            const double couronne = (enMm(forme.mesure) - regles.percage) / 2;
            if (couronne < regles.couronne - Marge) {
                defauts.push_back(defaut(GenreDefaut::Couronne, f, centre(b), couronne,
                                         regles.couronne, forme.ref));
            }
        }
    }

    // The spacing rule turned into drawing units; a negative rule is treated as 0.
    Analyse analyse = analyser(plan, std::max(regles.ecart, 0.0) / MmParUnite);
    // One finding per pair of pieces (a text is a piece of its own): where they come closest.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Proximite> paires;
    // Copper uses its piece's root, always below 2^32. A text gets bit 32 plus its own index, so
    // it never matches copper or another text.
    const auto piece = [&](std::uint32_t i) -> std::uint64_t {
        return plan.formes[i].nature == Nature::Texte ? (std::uint64_t{1} << 32) | i
                                                      : analyse.pieces.racine(i);
    };
    for (const Proximite& p : analyse.proches) {
        const bool texte =
            plan.formes[p.i].nature == Nature::Texte || plan.formes[p.j].nature == Nature::Texte;
        const std::uint64_t a = piece(p.i);
        const std::uint64_t b = piece(p.j);
        // Skips pairs whose pieces merged after they were recorded, and copper pairs that touch,
        // which are one piece; a text touching copper stays a finding.
        if (a == b || (!texte && p.mesure.d <= Contact)) {
            continue;
        }
        const auto cle = std::minmax(a, b);
        const auto [it, nouvelle] = paires.try_emplace({cle.first, cle.second}, p);
        // Parallel sides come equally close at many places: the same one is reported whatever
        // order the cells gave the pairs in.
        const Mesure& garde = it->second.mesure;
        const bool egal = std::abs(p.mesure.d - garde.d) <= 1e-9;
        // Keeps the smallest distance. Distances within 1e-9 of each other count as equal, and the
        // one whose midpoint has the smaller y, then x, wins.
        if (!nouvelle && (p.mesure.d < garde.d - 1e-9 ||
                          (egal && std::tie(p.mesure.milieu.y, p.mesure.milieu.x) <
                                       std::tie(garde.milieu.y, garde.milieu.x)))) {
            it->second = p;
        }
    }
    for (const auto& [cle, p] : paires) {
        const Forme& A = plan.formes[p.i];
        const Forme& B = plan.formes[p.j];
        const bool texte = A.nature == Nature::Texte || B.nature == Nature::Texte;
        // A text is put first, so that the finding names the text and then the copper it meets;
        // for two texts or two copper shapes the lower index comes first.
        const Forme& premier = B.nature == Nature::Texte && A.nature != Nature::Texte ? B : A;
        const Forme& second = &premier == &A ? B : A;
        // Overlaps have a negative distance and are reported as 0 mm.
        defauts.push_back(defaut(texte ? GenreDefaut::Texte : GenreDefaut::Ecart, f,
                                 p.mesure.milieu, enMm(std::max(p.mesure.d, 0.0)), regles.ecart,
                                 premier.ref, second.ref));
    }
    // Stable, so findings equal in kind and position keep the order in which they were added.
    std::stable_sort(defauts.begin() + static_cast<std::ptrdiff_t>(debutFace), defauts.end(),
                     [](const Defaut& a, const Defaut& b) {
                         return std::tie(a.genre, a.y, a.x) < std::tie(b.genre, b.y, b.x);
                     });
}

// A number of millimetres with a decimal comma, two decimals.
std::string mm(double v) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.2f", v);
    std::string texte = tampon;
    std::replace(texte.begin(), texte.end(), '.', ',');
    return texte == "-0,00" ? "0,00" : texte;
}

// Four decimals with a decimal point, as JSON needs, unlike mm().
std::string nombreJson(double v) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.4f", v);
    return tampon;
}

} // namespace

// Both plans are built in one pass; findings come face 1 first, then face 2, each face sorted by
// its own rules.
std::vector<Defaut> VerifierTypon(const Document& doc, const ReglesVerification& regles) {
    const std::array<Plan, 2> plans = construirePlans(doc, regles.faces);
    std::vector<Defaut> defauts;
    for (int f = 0; f < 2; ++f) {
        if (regles.faces[f]) {
            verifierFace(plans[f], f, regles, defauts);
        }
    }
    return defauts;
}

// Labels shown to users; any value outside the listed kinds gives an empty string.
std::string NomDefaut(GenreDefaut genre) {
    switch (genre) {
    case GenreDefaut::Ecart:
        return "Écart trop faible";
    case GenreDefaut::Largeur:
        return "Piste trop fine";
    case GenreDefaut::Couronne:
        return "Couronne trop faible";
    case GenreDefaut::HorsFeuille:
        return "Cuivre hors de la feuille";
    case GenreDefaut::Texte:
        return "Texte contre le cuivre";
    }
    return {};
}

// Stable codes for the JSON output, with the same empty fallback as NomDefaut.
std::string CodeDefaut(GenreDefaut genre) {
    switch (genre) {
    case GenreDefaut::Ecart:
        return "ecart";
    case GenreDefaut::Largeur:
        return "largeur";
    case GenreDefaut::Couronne:
        return "couronne";
    case GenreDefaut::HorsFeuille:
        return "hors-feuille";
    case GenreDefaut::Texte:
        return "texte";
    }
    return {};
}

// Example: "Piste trop fine : face 1, x 12,30 mm, y 4,00 mm, 0,15 mm (minimum 0,20 mm)".
// Out-of-sheet findings have no minimum, so they name the overrun instead.
std::string LigneDefaut(const Defaut& d) {
    std::string ligne = NomDefaut(d.genre) + " : face " + std::to_string(d.face) + ", x " +
                        mm(d.x) + " mm, y " + mm(d.y) + " mm, " + mm(d.valeur) + " mm";
    if (d.genre != GenreDefaut::HorsFeuille) {
        ligne += " (minimum " + mm(d.minimum) + " mm)";
    } else {
        ligne += " au-delà du bord";
    }
    return ligne;
}

// One object per line, without the element references; an empty list gives "[]" on its own line.
std::string DefautsJson(const std::vector<Defaut>& defauts) {
    std::string json = "[";
    for (std::size_t i = 0; i < defauts.size(); ++i) {
        const Defaut& d = defauts[i];
        json += i == 0 ? "\n" : ",\n";
        json += "  {\"genre\": \"" + CodeDefaut(d.genre) +
                "\", \"face\": " + std::to_string(d.face) + ", \"x\": " + nombreJson(d.x) +
                ", \"y\": " + nombreJson(d.y) + ", \"valeur\": " + nombreJson(d.valeur) +
                ", \"minimum\": " + nombreJson(d.minimum) + "}";
    }
    json += defauts.empty() ? "]\n" : "\n]\n";
    return json;
}

// face is 1 or 2, and point is in drawing units. Returns every copper element of the piece under
// the point and counts its pads; on a text, it returns just that text; with nothing hit, or a bad
// face, it returns an empty result.
Connexion SuivreConnexion(const Document& doc, std::int16_t face, PointU point) {
    Connexion res;
    if (face != 1 && face != 2) {
        return res;
    }
    std::array<bool, 2> faces{face == 1, face == 2};
    const std::array<Plan, 2> plans = construirePlans(doc, faces);
    const Plan& plan = plans[face - 1];
    const Distances distances(plan);
    // The topmost shape under the point, copper before texts: the last drawn.
    std::optional<std::uint32_t> touche;
    for (std::uint32_t i = 0; i < plan.formes.size(); ++i) {
        const Forme& f = plan.formes[i];
        const Boite& b = f.boite;
        if (point.x < b.x0 || point.x > b.x1 || point.y < b.y0 || point.y > b.y1 ||
            !distances.contient(f, point)) {
            continue;
        }
        // Among shapes containing the point, a later one replaces the current pick, except that a
        // text never replaces copper.
        if (!touche || f.nature != Nature::Texte || plan.formes[*touche].nature == Nature::Texte) {
            touche = i;
        }
    }
    if (!touche) {
        return res;
    }
    const auto ajouter = [&](const Forme& f) {
        res.elements.push_back(f.ref);
        res.pastilles += f.nature == Nature::Pastille ? 1 : 0;
    };
    if (plan.formes[*touche].nature == Nature::Texte) {
        ajouter(plan.formes[*touche]);
        return res;
    }
    // A zero threshold: only touching copper is merged, and the close-pair list is not used.
    Analyse analyse = analyser(plan, 0);
    const std::uint32_t racine = analyse.pieces.racine(*touche);
    for (std::uint32_t i = 0; i < plan.formes.size(); ++i) {
        if (plan.formes[i].nature != Nature::Texte && analyse.pieces.racine(i) == racine) {
            ajouter(plan.formes[i]);
        }
    }
    return res;
}

} // namespace velorne
