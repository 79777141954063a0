/*
 * Tests RegionsDuChemin, which turns a QPainterPath of nested rectangles into regions, each with
 * one contour. In that contour each hole is joined to the outer edge by a cut, so a hole stays
 * unfilled under the non-zero rule. Aire gives the shoelace area of a contour and Enroulement its
 * winding number around a point, so the tests can check both the area kept and which points are
 * filled.
 */
#include "print/contours.h"

#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// Shoelace formula: the sign follows the contour's direction, so the tests compare absolute
// values.
double Aire(const Region& r) {
    double somme = 0;
    for (std::size_t i = 0; i < r.contour.size(); ++i) {
        const PointU& a = r.contour[i];
        const PointU& b = r.contour[(i + 1) % r.contour.size()];
        somme += a.x * b.y - b.x * a.y;
    }
    return somme / 2;
}

// Winding number of the contour around p: what a non-zero fill reads.
int Enroulement(const Region& r, PointU p) {
    // An edge crossing p's line upwards with p on its left adds 1, and one crossing downwards with
    // p on its right takes 1 away.
    int n = 0;
    for (std::size_t i = 0; i < r.contour.size(); ++i) {
        const PointU& a = r.contour[i];
        const PointU& b = r.contour[(i + 1) % r.contour.size()];
        const double cote = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y && b.y > p.y && cote > 0) {
            ++n;
        } else if (a.y > p.y && b.y <= p.y && cote < 0) {
            --n;
        }
    }
    return n;
}

// The frame keeps 100 - 16 = 84, and the 2 x 2 island makes the second region. (1, 1) is filled,
// while (3.5, 5) in the hole and (5, 5) on the island give zero for the frame.
TEST(RegionsDuChemin, UnTrouEstJointParUneEntailleEtResteVide) {
    QPainterPath chemin;
    chemin.addRect(0, 0, 10, 10);
    chemin.addRect(3, 3, 4, 4);
    // An island inside the hole is a region of its own.
    chemin.addRect(4, 4, 2, 2);
    const std::vector<Region> regions = RegionsDuChemin(chemin);
    ASSERT_EQ(regions.size(), 2U);
    // The frame is picked as the region with the larger area, whatever order RegionsDuChemin
    // returns.
    const Region& cadre =
        std::abs(Aire(regions[0])) > std::abs(Aire(regions[1])) ? regions[0] : regions[1];
    EXPECT_DOUBLE_EQ(std::abs(Aire(cadre)), 100 - 16);
    EXPECT_NE(Enroulement(cadre, {1, 1}), 0);
    EXPECT_EQ(Enroulement(cadre, {3.5, 5}), 0);
    EXPECT_EQ(Enroulement(cadre, {5, 5}), 0);
}

// Both 4 x 4 holes sit in the one region: 200 - 32 = 168. The point (9, 5) between them is filled.
TEST(RegionsDuChemin, DeuxTrousCoteACote) {
    QPainterPath chemin;
    chemin.addRect(0, 0, 20, 10);
    chemin.addRect(2, 2, 4, 4);
    chemin.addRect(12, 3, 4, 4);
    const std::vector<Region> regions = RegionsDuChemin(chemin);
    ASSERT_EQ(regions.size(), 1U);
    EXPECT_DOUBLE_EQ(std::abs(Aire(regions[0])), 200 - 32);
    EXPECT_EQ(Enroulement(regions[0], {4, 4}), 0);
    EXPECT_EQ(Enroulement(regions[0], {14, 5}), 0);
    EXPECT_NE(Enroulement(regions[0], {9, 5}), 0);
}

} // namespace
} // namespace velorne
