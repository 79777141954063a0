// "velorne export --format png" with a background image, checked by the pixels written.
#include "app/commande_export.h"
#include "document/fond_calque.h"
#include "support/images_fond.h"
#include "support/png_par_lignes.h"
#include "support/tube_nomme.h"

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;

// 300 x 200 units, one face-1 filled rectangle.
const std::string Typon = "\"Plin\",\"N\",0,100,100,120,110,1\r\n"
                          "\"Taille\",\"N\",0,3000,4500,0,0,0\r\n"
                          "\"Copyright\",\"Razezod E03/12/202605/12/2026\"\r\n";

const QRgb MarqueMelangee = qRgb(128, 128, 128); // black mixed half with the white background
const QRgb Blanc = qRgb(255, 255, 255);

class ExportFond : public ::testing::Test {
protected:
    // Points the program's home at an unused path in the temporary folder and writes the typon
    // there; the destructor restores the previous value.
    ExportFond() {
        ancienHome_ = qgetenv("VELORNE_HOME");
        qputenv("VELORNE_HOME", QByteArray::fromStdString(chemin("programme")));
        std::ofstream(chemin("carte.tpn"), std::ios::binary) << Typon;
    }
    ~ExportFond() override {
        // isNull tells an unset variable from one set to empty, so each is restored as it was.
        if (ancienHome_.isNull()) {
            qunsetenv("VELORNE_HOME");
        } else {
            qputenv("VELORNE_HOME", ancienHome_);
        }
    }

    std::string chemin(const std::string& nom) const {
        return (fs::path(temp_.path().toStdString()) / nom).string();
    }
    // Two by two image pixels from (50, 66) and (122, 24): on cells (25, 33) and (61, 12)
    // at 200 dpi, two image pixels per unit.
    std::string image(const std::string& nom, double dpi) const {
        const QString c = QString::fromStdString(chemin(nom));
        EXPECT_TRUE(EnregistrerImage(ImageMarquee(300, 200, {{50, 66, 2}, {122, 24, 2}}, dpi), c));
        return c.toStdString();
    }
    // One image pixel on each of the cells (25, 33) and (61, 12), at 100 dpi.
    std::string imageCellules(const std::string& nom) const {
        const QString c = QString::fromStdString(chemin(nom));
        EXPECT_TRUE(EnregistrerImage(ImageMarquee(150, 100, {{25, 33}, {61, 12}}, 100), c));
        return c.toStdString();
    }

    struct Resultat {
        int code;
        std::string err;
        QImage png;
    };
    // Every export is to PNG, from carte.tpn to sortie.png. The test's options go between the two,
    // and the previous output is removed first. A run that writes nothing therefore leaves png as
    // a null QImage.
    Resultat exporter(std::vector<std::string> options) {
        options.insert(options.begin(), {"--format", "png"});
        options.push_back(chemin("carte.tpn"));
        options.push_back(chemin("sortie.png"));
        fs::remove(chemin("sortie.png"));
        std::ostringstream out;
        std::ostringstream err;
        const int code = CommandeExport(options, out, err);
        return {code, err.str(), QImage(QString::fromStdString(chemin("sortie.png")))};
    }

    QTemporaryDir temp_;
    QByteArray ancienHome_;
};

TEST_F(ExportFond, ImageUnderTheDrawingAtOneToOneAtZoomOneAndFour) {
    const std::string scan = imageCellules("scan.png");
    for (int zoom : {1, 4}) {
        SCOPED_TRACE(zoom);
        // Zoom multiplies the output size: each unit becomes zoom x zoom pixels.
        const Resultat r = exporter({"--zoom", std::to_string(zoom), "--fond", scan});
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_EQ(r.png.size(), QSize(300 * zoom, 200 * zoom));
        // The same export without the background, for a pixel-by-pixel comparison.
        const Resultat sans = exporter({"--zoom", std::to_string(zoom)});
        int melanges = 0;
        for (int y = 0; y < r.png.height(); ++y) {
            for (int x = 0; x < r.png.width(); ++x) {
                melanges += r.png.pixel(x, y) == MarqueMelangee;
                // Only background pixels may change.
                if (sans.png.pixel(x, y) != Blanc) {
                    ASSERT_EQ(r.png.pixel(x, y), sans.png.pixel(x, y)) << x << "," << y;
                }
            }
        }
        // Two marks of one unit each: 2 blended pixels at zoom 1, 2 x 16 = 32 at zoom 4.
        EXPECT_EQ(melanges, 2 * zoom * zoom);
        // Each mark fills its cell's zoom x zoom block; at zoom 4, cell (25, 33) covers pixels 100
        // to 103 by 132 to 135.
        for (auto [ux, uy] : {std::pair{25, 33}, std::pair{61, 12}}) {
            for (int dy = 0; dy < zoom; ++dy) {
                for (int dx = 0; dx < zoom; ++dx) {
                    EXPECT_EQ(r.png.pixel(ux * zoom + dx, uy * zoom + dy), MarqueMelangee);
                }
            }
        }
    }
}

TEST_F(ExportFond, ResolutionGivenOrStoredElseRefused) {
    // A PPM file stores no resolution, so this image carries none and needs --fond-dpi.
    const std::string brute = image("brute.ppm", 0);
    const Resultat refus = exporter({"--fond", brute});
    EXPECT_EQ(refus.code, 1);
    EXPECT_EQ(refus.err, "velorne : l'image de fond « " + brute +
                             " » n'indique pas sa résolution : donnez-la avec --fond-dpi N.\n");
    // A refused export writes no output at all.
    EXPECT_FALSE(fs::exists(chemin("sortie.png")));

    const Resultat donnee = exporter({"--fond", brute, "--fond-dpi", "200"});
    ASSERT_EQ(donnee.code, 0) << donnee.err;
    // With 200 dpi given, image pixel (50, 66) lands on cell (25, 33), as it would with a stored
    // resolution.
    EXPECT_EQ(donnee.png.pixel(25, 33), MarqueMelangee);
    // A given resolution wins over the stored one: 100 dpi puts the marks twice as far.
    const Resultat double_ = exporter({"--fond", image("scan.png", 200), "--fond-dpi", "100"});
    ASSERT_EQ(double_.code, 0) << double_.err;
    // At 100 dpi each image pixel is one unit, so the mark from (50, 66) covers cells 50 to 51 by
    // 66 to 67: (51, 67) is inside it, and (25, 33) is left white.
    EXPECT_EQ(double_.png.pixel(51, 67), MarqueMelangee);
    EXPECT_EQ(double_.png.pixel(25, 33), Blanc);

    struct Cas {
        std::vector<std::string> options;
        std::string debut;
        int code; // 2: a usage error, followed by the usage of the PNG export
    };
    // In the last case --fond, given last, takes the typon's path as its value, which leaves a
    // single file and brings the "deux fichiers" message.
    for (const Cas& c :
         {Cas{{"--fond-dpi", "200"}, "velorne : --fond-dpi ne va qu'avec", 2},
          Cas{{"--fond", brute, "--fond-dpi", "abc"},
              "velorne : valeur invalide pour --fond-dpi « abc » (de 1 à 100000 points par pouce)",
              2},
          Cas{{"--fond", brute, "--fond-dpi", "0"},
              "velorne : valeur invalide pour --fond-dpi « 0 »",
              2},
          Cas{{"--fond", brute, "--fond", brute}, "velorne : option répétée « --fond »", 2},
          Cas{{"--fond", chemin("absente.png")},
              "velorne : image de fond illisible « " + chemin("absente.png") +
                  " » : fichier introuvable.\n",
              1},
          Cas{{"--fond"}, "velorne : il faut deux fichiers", 2}}) {
        // Only usage errors (code 2) are followed by the PNG export's usage text; an unreadable
        // image (code 1) is not, and no case writes the output.
        const Resultat r = exporter(c.options);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.err.substr(0, c.debut.size()), c.debut) << r.err;
        EXPECT_EQ(r.err.find("\nUsage : velorne export --format png ") != std::string::npos,
                  c.code == 2)
            << r.err;
        EXPECT_FALSE(fs::exists(chemin("sortie.png")));
    }
}

TEST_F(ExportFond, TyponsOwnSettingsFileServesWithoutTheOption) {
    image("scan.png", 200);
    // A settings file named after the typon plus ".fond" gives the image, its scale, offset,
    // transparency and visibility; the image name is taken beside the typon.
    std::ofstream(chemin("carte.tpn.fond"), std::ios::binary)
        << "image=scan.png\nechelle=1 1\ndecalage=10 20\ntransparence=0\nvisible=1\n";
    const Resultat r = exporter({});
    ASSERT_EQ(r.code, 0) << r.err;
    // Image pixels (50, 66) to (51, 67) at one unit a pixel, moved by (10, 20).
    EXPECT_EQ(r.png.pixel(61, 87), qRgb(0, 0, 0));
    // (35, 53) is where the mark would sit if the image's 200 dpi set its size: the file's scale
    // is used instead, and transparence=0 draws the mark black rather than blended.
    EXPECT_EQ(r.png.pixel(35, 53), Blanc);

    // Hidden, it is not drawn; missing, it is said and the typon drawn without it.
    std::ofstream(chemin("carte.tpn.fond"), std::ios::binary | std::ios::trunc)
        << "image=scan.png\nechelle=1 1\ndecalage=10 20\nvisible=0\n";
    // visible=0: the background is not drawn at all.
    const Resultat cache = exporter({});
    ASSERT_EQ(cache.code, 0);
    EXPECT_EQ(cache.png.pixel(61, 87), Blanc);
    // With the image gone, the settings file names a missing file: the export still succeeds,
    // warns on stderr and draws exactly as when hidden.
    fs::remove(chemin("scan.png"));
    std::ofstream(chemin("carte.tpn.fond"), std::ios::binary | std::ios::trunc)
        << "image=scan.png\nechelle=1 1\ndecalage=10 20\n";
    const Resultat absente = exporter({});
    EXPECT_EQ(absente.code, 0);
    EXPECT_NE(absente.err.find("image de fond introuvable ou illisible"), std::string::npos);
    EXPECT_EQ(absente.png, cache.png);
}

// One row of an A4 scan: white, a black square on each 2.54 mm grid point, red beside.
void LignePage(int y, std::vector<png_byte>& octets) {
    // Each row holds 3 bytes per pixel, white by default; the period of 60 pixels is 2.54 mm at
    // 600 dpi.
    std::fill(octets.begin(), octets.end(), png_byte{255});
    for (std::size_t x = 0; x < octets.size() / 3; ++x) {
        // A 3 x 3 black square at each multiple of 60 in both directions, and one red pixel
        // halfway between, with only its red channel left.
        if (x % 60 < 3 && y % 60 < 3) {
            octets[3 * x] = octets[3 * x + 1] = octets[3 * x + 2] = 0;
        } else if (x % 60 == 30 && y % 60 == 30) {
            octets[3 * x + 1] = octets[3 * x + 2] = 0;
        }
    }
}

TEST_F(ExportFond, A4ScanAt600DpiInRgbIsDrawnAndA30000PixelOneRefusedWithItsSize) {
    const std::string a4 = chemin("a4.png");
    // 4961 x 7016 pixels is an A4 page at 600 dpi (210 and 297 mm), written in 8-bit RGB row by
    // row through LignePage.
    ASSERT_TRUE(EcrirePng(a4, 4961, 7016, {PNG_COLOR_TYPE_RGB, 8, false, 600}, &LignePage));
    const Resultat r = exporter({"--zoom", "4", "--fond", a4});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The square on the scan's grid point (20, 30), half mixed with the white background,
    // beside the grid line through it.
    EXPECT_EQ(r.png.pixel(83, 123), MarqueMelangee);
    EXPECT_EQ(r.png.pixel(85, 125), Blanc);

    const std::string grande = chemin("grande.png");
    // 30000 x 30000 is 900 million pixels, above the 100 million limit; one bit per grey pixel
    // keeps the file small, and the message reports the size.
    ASSERT_TRUE(EcrirePng(grande, 30000, 30000, {PNG_COLOR_TYPE_GRAY, 1, false, 600},
                          [](int, std::vector<png_byte>& o) { std::fill(o.begin(), o.end(), 0); }));
    const Resultat refus = exporter({"--fond", grande});
    EXPECT_EQ(refus.code, 1);
    EXPECT_EQ(refus.err, "velorne : image de fond illisible « " + grande +
                             " » : 30000 x 30000 pixels, plus que les 100 millions de pixels "
                             "qu'une image de fond peut avoir.\n");
    EXPECT_FALSE(fs::exists(chemin("sortie.png")));
}

TEST_F(ExportFond, NamedPipeIsRefusedAtOnceGivenOrNamedByTheSettingsFile) {
    // A named pipe at an image path: opening it for reading would block until a writer appears, so
    // it must be refused before any read.
    TubeNomme tube(chemin("tube.png"));
    ASSERT_TRUE(tube.cree());
    const Resultat donne = exporter({"--fond", tube.chemin(), "--fond-dpi", "300"});
    EXPECT_EQ(donne.code, 1);
    EXPECT_EQ(donne.err, "velorne : image de fond illisible « " + tube.chemin() +
                             " » : ce n'est pas un fichier ordinaire.\n");
    EXPECT_FALSE(fs::exists(chemin("sortie.png")));

    std::ofstream(chemin("carte.tpn.fond"), std::ios::binary)
        << "image=tube.png\nechelle=1 1\ndecalage=10 20\n";
    // Named by the settings file, the pipe only brings a warning: the export succeeds without the
    // background.
    const Resultat nomme = exporter({});
    EXPECT_EQ(nomme.code, 0);
    EXPECT_EQ(nomme.err, "velorne : image de fond introuvable ou illisible « " + tube.chemin() +
                             " » (ce n'est pas un fichier ordinaire) : le typon est dessiné sans "
                             "elle.\n");
    // The pipe was never read from.
    EXPECT_FALSE(tube.lu());
    fs::remove(chemin("carte.tpn.fond"));
    EXPECT_EQ(nomme.png, exporter({}).png); // drawn without it
}

} // namespace
} // namespace velorne::test
