#include "app/commande_export_png.h"
#include "render/raster_surface.h"

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace velorne {
namespace {

struct CasPng {
    const char* nom;
    int largeur;
    int hauteur;
    int nbCouleurs; // distinct colours painted in stripes and spots
    int profondeur; // bits per pixel expected in the file
};

// Colours spread over the three channels so that no two are alike.
QRgb CouleurNumero(int n) {
    return qRgb((n * 37) % 256, (n * 91 + 13) % 256, (n / 7 * 53 + n) % 256);
}

QImage Image(const CasPng& cas) {
    QImage image(cas.largeur, cas.hauteur, QImage::Format_RGB32);
    for (int y = 0; y < cas.hauteur; ++y) {
        for (int x = 0; x < cas.largeur; ++x) {
            // Runs of a colour, broken by lone pixels, so that run and palette caches are tried.
            const int n = (x / 3 + y * 5 + (x % 7 == 0 ? y : 0)) % cas.nbCouleurs;
            image.setPixel(x, y, CouleurNumero(n));
        }
    }
    return image;
}

class ExportPng : public ::testing::TestWithParam<CasPng> {};

TEST_P(ExportPng, RelitChaquePixelALIdentique) {
    const CasPng& cas = GetParam();
    const QImage source = Image(cas);
    const std::optional<std::string> png = CoderPng(source);
    ASSERT_TRUE(png.has_value());
    QImage relue;
    ASSERT_TRUE(relue.loadFromData(QByteArray::fromStdString(*png), "PNG"));
    // Depth as stored: byte 24 of the file is the bit depth of the header.
    EXPECT_EQ(static_cast<unsigned char>((*png)[24]), cas.profondeur == 24 ? 8 : cas.profondeur);
    EXPECT_EQ(static_cast<unsigned char>((*png)[25]), cas.profondeur == 24 ? 2 : 3);
    const QImage rvb = relue.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rvb.size(), source.size());
    int differents = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            differents += rvb.pixel(x, y) != source.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differents, 0);
    EXPECT_EQ(relue.dotsPerMeterX(), source.dotsPerMeterX());
}

const CasPng CasPngs[] = {
    {"UneCouleur", 5, 3, 1, 1},
    {"DeuxCouleursLargeurImpaire", 13, 9, 2, 1},
    {"TroisCouleurs", 31, 17, 3, 2},
    {"CinqCouleurs", 64, 40, 5, 4},
    {"SeizeCouleurs", 61, 33, 16, 4},
    {"DixSeptCouleurs", 70, 20, 17, 8},
    {"DeuxCentCinquanteSix", 257, 50, 256, 8},
    {"TropPourUnePalette", 300, 40, 300, 24},
};

INSTANTIATE_TEST_SUITE_P(Cas, ExportPng, ::testing::ValuesIn(CasPngs),
                         [](const auto& info) { return std::string(info.param.nom); });

// A batch still held as palette indices gives the file its colours give, pixel for pixel.
TEST(ExportPngIndices, MemesPixelsQueDepuisLesCouleurs) {
    RasterSurface surface(GenreSurface::FenetreDessin, 160, 120);
    surface.commencerLot();
    surface.setBackColor({250, 250, 240});
    surface.Cls();
    for (int i = 0; i < 40; ++i) {
        const Couleur c{static_cast<std::uint8_t>(i * 6), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(i * 3)};
        const auto x = static_cast<float>((i * 37) % 150);
        const auto y = static_cast<float>((i * 53) % 110);
        surface.FilledBox(x, y, x + 9, y + 7, c);
    }
    surface.setForeColor(Noir);
    surface.setFontSize(12);
    surface.setCurrentX(10);
    surface.setCurrentY(40);
    surface.Print("Entrée 12V");
    const ImageIndexee* indices = surface.imageIndexee();
    ASSERT_NE(indices, nullptr);
    const QSizeF feuille(42.3, 31.7);
    const std::optional<std::string> depuisIndices = CoderPng(*indices, feuille);
    surface.terminerLot();
    ASSERT_EQ(surface.imageIndexee(), nullptr);
    const std::optional<std::string> depuisCouleurs = CoderPng(surface.image(), feuille);
    ASSERT_TRUE(depuisIndices && depuisCouleurs);
    QImage a;
    QImage b;
    ASSERT_TRUE(a.loadFromData(QByteArray::fromStdString(*depuisIndices), "PNG"));
    ASSERT_TRUE(b.loadFromData(QByteArray::fromStdString(*depuisCouleurs), "PNG"));
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), surface.image());
    EXPECT_EQ(a.dotsPerMeterX(), b.dotsPerMeterX());
    EXPECT_EQ(a.dotsPerMeterY(), b.dotsPerMeterY());
    EXPECT_NEAR(160 * 1000.0 / a.dotsPerMeterX(), 42.3, 0.05);
}

} // namespace
} // namespace velorne
