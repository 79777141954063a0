#include "app/commande_export_png.h"
#include "render/raster_surface.h"

#include <QByteArray>
#include <QImage>
#include <cstdlib>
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

// Rows equal to the one above go into the file as runs: runs of every length up to past the
// largest block, at the top, in the middle and at the bottom, at each depth, must read back as
// drawn. Each case is the rows' pattern: a letter starts a new row, a number repeats the row
// above that many times.
struct CasLignes {
    const char* nom;
    int largeur;
    int nbCouleurs;
    const char* motif;
};

QImage Decoder(const std::string& png) {
    QImage relue;
    EXPECT_TRUE(relue.loadFromData(QByteArray::fromStdString(png), "PNG"));
    return relue.convertToFormat(QImage::Format_RGB32);
}

class ExportPngLignes : public ::testing::TestWithParam<CasLignes> {};

TEST_P(ExportPngLignes, RunsOfEqualRowsReadBackAsDrawn) {
    const CasLignes& cas = GetParam();
    std::vector<int> nouvelles; // for each row, the new row it repeats
    for (const char* c = cas.motif; *c != '\0';) {
        if (*c >= 'a' && *c <= 'z') {
            nouvelles.push_back(static_cast<int>(nouvelles.size()));
            ++c;
            continue;
        }
        char* fin = nullptr;
        const long n = std::strtol(c, &fin, 10);
        for (long i = 0; i < n; ++i) {
            nouvelles.push_back(nouvelles.back());
        }
        c = fin;
    }
    const int hauteur = static_cast<int>(nouvelles.size());
    ImageIndexee image;
    ASSERT_TRUE(image.commencer(cas.largeur, hauteur, CouleurNumero(0)));
    for (int n = 0; n < cas.nbCouleurs; ++n) {
        ASSERT_TRUE(image.indice(CouleurNumero(n)).has_value());
    }
    for (int y = 0; y < hauteur; ++y) {
        for (int x = 0; x < cas.largeur; ++x) {
            const int graine = nouvelles[static_cast<std::size_t>(y)];
            image.ligne(y)[x] =
                static_cast<std::uint8_t>((x / 2 + graine * 7 + x * graine) % cas.nbCouleurs);
        }
    }
    const std::optional<std::string> png = CoderPng(image, QSizeF(10, 10));
    ASSERT_TRUE(png.has_value());
    const QImage relue = Decoder(*png);
    ASSERT_EQ(relue.size(), QSize(cas.largeur, hauteur));
    int differents = 0;
    for (int y = 0; y < hauteur; ++y) {
        for (int x = 0; x < cas.largeur; ++x) {
            differents += relue.pixel(x, y) != (image.couleur(x, y) | 0xff000000U) ? 1 : 0;
        }
    }
    EXPECT_EQ(differents, 0);
    // A physical size is kept beside the data.
    EXPECT_EQ(relue.dotsPerMeterX(), cas.largeur * 100);
}

const CasLignes CasLignesRepetees[] = {
    {"UneLigneSeule", 9, 2, "a"},
    {"UneLigneRepetee", 9, 2, "a200"},
    {"PlusQueLePlusGrandBloc", 33, 3, "a64b65c127d128"},
    {"RepetitionsEnTeteEtEnFin", 70, 5, "a1b2c3d4e5f6g7h"},
    {"AlterneesUneAUne", 17, 16, "a1b1c1d1e1f1"},
    {"HuitBitsLargeurUn", 1, 200, "a31b33c"},
    {"QuatreBitsLargeurImpaire", 21, 9, "ab40cd"},
};

INSTANTIATE_TEST_SUITE_P(Cas, ExportPngLignes, ::testing::ValuesIn(CasLignesRepetees),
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
