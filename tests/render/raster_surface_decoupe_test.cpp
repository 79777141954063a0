/*
 * Checks how RasterSurface clips lines that reach far outside its picture. Random lines drawn with
 * Line must equal the same lines walked step by step by a reference that paints only pixels inside
 * the picture. The banded LignesDecalees override must give the same picture as the base Surface
 * version. The pixel-operation counter must stay bounded for ends near 1e30. Random values come
 * from a seeded generator, so every run draws the same lines.
 */
#include "render/support/fixture_rendu.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace velorne {
namespace {

constexpr Couleur Rouge{255, 0, 0};

// The incremental walk of a pen line from one end to the other, painting every step: what the
// clipped line must reproduce, far from the picture or not.
void LigneParReference(QImage& image, int x1, int y1, int x2, int y2, int pen, QRgb rgb) {
    const long dx = std::abs(static_cast<long>(x2) - x1);
    const long dy = -std::abs(static_cast<long>(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    long erreur = dx + dy;
    long x = x1;
    long y = y1;
    const int avant = (pen - 1) / 2;
    while (true) {
        for (long py = y - avant; py < y - avant + pen; ++py) {
            for (long px = x - avant; px < x - avant + pen; ++px) {
                if (px >= 0 && py >= 0 && px < image.width() && py < image.height()) {
                    image.setPixel(static_cast<int>(px), static_cast<int>(py), rgb);
                }
            }
        }
        if (x == x2 && y == y2) {
            break;
        }
        const long e2 = 2 * erreur;
        if (e2 >= dy) {
            erreur += dy;
            x += sx;
        }
        if (e2 <= dx) {
            erreur += dx;
            y += sy;
        }
    }
}

// A linear congruential step on the seed; the bits from 8 up are reduced to the inclusive range
// lo..hi, which holds 261 values for -30..230.
int Tirer(std::uint32_t& graine, int lo, int hi) {
    graine = graine * 1664525U + 1013904223U;
    return lo + static_cast<int>((graine >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
}

// Lines whose ends lie anywhere, up to far outside the picture, in every direction and pen.
TEST(RasterSurfaceDecoupe, LignesLointainesIdentiquesAuParcoursComplet) {
    std::uint32_t graine = 7;
    // Ends reach 30, 400 and 5000 pixels past the 200 by 150 picture.
    for (const int portee : {30, 400, 5000}) {
        RasterSurface s(GenreSurface::FenetreDessin, 200, 150);
        QImage attendue = s.image();
        for (int i = 0; i < 300; ++i) {
            const int x1 = Tirer(graine, -portee, 200 + portee);
            const int y1 = Tirer(graine, -portee, 150 + portee);
            const int x2 = i % 7 == 0 ? x1 : Tirer(graine, -portee, 200 + portee);
            const int y2 = i % 11 == 0 ? y1 : Tirer(graine, -portee, 150 + portee);
            const int pen = 1 + i % 5;
            s.setDrawWidth(pen);
            s.Line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                   static_cast<float>(y2), Rouge);
            LigneParReference(attendue, x1, y1, x2, y2, pen, VersQRgb(Rouge));
        }
        EXPECT_EQ(s.image(), attendue) << "portée " << portee;
    }
}

// One slanted band: the scale starts at gauche and spans largeur units over 240 pixels, and the
// other fields go to LignesDecalees unchanged.
struct CasBande {
    const char* nom;
    float gauche;
    float largeur; // user units across 240 pixels; negative mirrors
    double dx;
    float y1;
    float y2;
    long long nombre;
};

// The band of a slanted track, drawn at once, is the union of its lines drawn one by one.
class BandeDecalee : public ::testing::TestWithParam<CasBande> {};

TEST_P(BandeDecalee, MemeImageQueLigneParLigne) {
    const CasBande& cas = GetParam();
    auto dessiner = [&](bool bande) {
        RasterSurface s(GenreSurface::FenetreDessin, 240, 180);
        // The height keeps the 240 by 180 ratio, so a largeur of 60 gives zoom 4 on both axes and
        // 160 gives 1.5 pixels per unit.
        s.setScale(cas.gauche, 0, cas.largeur, std::abs(cas.largeur) * 0.75F);
        s.setDrawWidth(2);
        for (const double premier : {-40.0, 3.0, 17.0, 55.0}) {
            if (bande) {
                s.LignesDecalees(premier, cas.y1, cas.dx, cas.y2, cas.nombre, Rouge);
            } else {
                // The qualified call runs the base Surface version rather than the RasterSurface
                // override; its output is the reference picture.
                s.Surface::LignesDecalees(premier, cas.y1, cas.dx, cas.y2, cas.nombre, Rouge);
            }
        }
        return s.image();
    };
    const QImage attendue = dessiner(false);
    // The case must paint something, or the equal pictures would prove nothing.
    EXPECT_GT(test::CompterCouleur(attendue, Rouge), 0);
    EXPECT_EQ(dessiner(true), attendue);
}

const CasBande CasBandes[] = {
    {"raideZoom1", 0, 240, 9, 10, 120, 5},    {"raideZoom4", 0, 60, 7, 3, 40, 6},
    {"douceZoom4", 0, 60, 50, 8, 14, 4},      {"diagonaleZoom2", 0, 120, -30, 50, 20, 9},
    {"miroirZoom4", 60, -60, 11, 2, 37, 5},   {"miroirDouceZoom3", 80, -80, -60, 30, 26, 3},
    {"largeZoom4", 0, 60, 20, -10, 90, 60},   {"dxFractionnaire", 0, 60, 12.25, 5, 33, 7},
    {"zoomNonEntier", 0, 160, 25, 10, 60, 8}, {"bordNonEntier", 0.5F, 60, 18, 10, 40, 5},
    {"uneSeuleLigne", 0, 60, 13, 4, 30, 1},
};

INSTANTIATE_TEST_SUITE_P(Cas, BandeDecalee, ::testing::ValuesIn(CasBandes),
                         [](const auto& info) { return std::string(info.param.nom); });

// However far the ends, a line costs about the pixels it may paint.
TEST(RasterSurfaceDecoupe, TravailBorneParLImagePourDesExtremitesImmenses) {
    RasterSurface s(GenreSurface::FenetreDessin, 200, 150);
    const std::uint64_t avant = s.OperationsPixels();
    s.setDrawWidth(3);
    // Pen 3 is used. The third line lies wholly right of the picture, and the band holds 2000001
    // lines.
    s.Line(-1e30F, -1e30F, 1e30F, 1e30F, Rouge);
    s.Line(-1e30F, 70, 1e30F, 71, Rouge);
    s.Line(1e30F, 1e29F, 2e30F, -3e29F, Rouge); // never on the picture
    s.LignesDecalees(-1e6, -1e7F, 1e8, 1e7F, 2000001, Rouge);
    const std::uint64_t travail = s.OperationsPixels() - avant;
    EXPECT_GT(travail, 0U);
    // The bound is twenty times the 30000 pixels of the picture, far below the cost of walking
    // these lines end to end.
    EXPECT_LT(travail, 20U * 200U * 150U);
    EXPECT_GT(test::CompterCouleur(s.image(), Rouge), 0);
}

} // namespace
} // namespace velorne
