#include "render/raster_surface.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>
#include <vector>

namespace velorne {
namespace {

constexpr Couleur Vert{0, 160, 0};

// A filled disc painted while only a part of the picture may be painted: inside the part the
// pixels of the disc painted on the whole picture, outside it the picture untouched.
struct CasDisque {
    int zoom;   // pixels per unit
    float x, y; // centre, units
    float rayon;
    QRect partie; // pixels
};

std::ostream& operator<<(std::ostream& os, const CasDisque& c) {
    return os << "zoom " << c.zoom << " disque (" << c.x << ", " << c.y << ") r " << c.rayon
              << " partie " << c.partie.x() << "," << c.partie.y() << " " << c.partie.width() << "x"
              << c.partie.height();
}

QImage Peindre(const CasDisque& cas, bool partie) {
    constexpr int Largeur = 40;
    constexpr int Hauteur = 30;
    RasterSurface s(GenreSurface::FenetreDessin, Largeur * cas.zoom, Hauteur * cas.zoom);
    s.setScale(0, 0, Largeur, Hauteur);
    s.setBackColor(Blanc);
    s.Cls();
    if (partie) {
        s.setDecoupe(cas.partie);
    }
    s.setFillStyle(0);
    s.setFillColor(Vert);
    s.Circle(cas.x, cas.y, cas.rayon, Vert);
    s.setDecoupe(std::nullopt);
    return s.image().copy();
}

// Pixels that differ from the expected picture: the whole disc inside the part, the untouched
// background outside it.
int Ecarts(const QImage& entier, const QImage& partiel, const QRect& partie) {
    int ecarts = 0;
    for (int py = 0; py < entier.height(); ++py) {
        const auto* e = reinterpret_cast<const QRgb*>(entier.constScanLine(py));
        const auto* p = reinterpret_cast<const QRgb*>(partiel.constScanLine(py));
        for (int px = 0; px < entier.width(); ++px) {
            const QRgb attendu = partie.contains(px, py) ? e[px] : qRgb(255, 255, 255);
            ecarts += p[px] != attendu ? 1 : 0;
        }
    }
    return ecarts;
}

int PixelsPeints(const QImage& image, const QRect& partie) {
    int n = 0;
    for (int py = partie.top(); py <= partie.bottom(); ++py) {
        for (int px = partie.left(); px <= partie.right(); ++px) {
            n += image.pixel(px, py) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    return n;
}

// Bands of rows and of columns at every pixel across the disc and a little beyond, so that
// each edge of the part meets each edge of a row or column of cells.
TEST(DisqueDansUnePartie, PixelsDuDisqueEntierDansLaPartieSeulement) {
    for (const int zoom : {1, 2, 3, 4}) {
        for (const auto& [x, y, rayon] :
             {std::tuple{20.5F, 15.5F, 6.0F}, std::tuple{10.3F, 7.7F, 4.0F},
              std::tuple{1.0F, 28.0F, 3.0F}, std::tuple{30.0F, 12.0F, 1.0F}}) {
            CasDisque cas{zoom, x, y, rayon, {}};
            const QImage entier = Peindre(cas, false);
            const int hautDisque = static_cast<int>((y - rayon - 2) * static_cast<float>(zoom));
            const int basDisque = static_cast<int>((y + rayon + 2) * static_cast<float>(zoom));
            const int gaucheDisque = static_cast<int>((x - rayon - 2) * static_cast<float>(zoom));
            const int droiteDisque = static_cast<int>((x + rayon + 2) * static_cast<float>(zoom));
            for (const int epaisseur : {1, 3}) {
                std::vector<QRect> parties;
                for (int py = hautDisque; py <= basDisque; ++py) {
                    parties.emplace_back(gaucheDisque, py, droiteDisque - gaucheDisque, epaisseur);
                }
                for (int px = gaucheDisque; px <= droiteDisque; ++px) {
                    parties.emplace_back(px, hautDisque, epaisseur, basDisque - hautDisque);
                }
                for (const QRect& partie : parties) {
                    cas.partie = partie;
                    ASSERT_EQ(Ecarts(entier, Peindre(cas, true), partie), 0) << cas;
                }
            }
            // Not a picture where the disc was never painted.
            const QRect centre(static_cast<int>(x * static_cast<float>(zoom)) - 1,
                               static_cast<int>(y * static_cast<float>(zoom)) - 1, 3, 3);
            EXPECT_GT(PixelsPeints(entier, centre & entier.rect()), 0);
        }
    }
}

} // namespace
} // namespace velorne
