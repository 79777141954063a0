// Each copper layer as gerbv draws it against the PDF of the same face at 1:1: a board house
// gets the copper that would have been printed.
#include "fabrication_fixture.h"
#include "print/pdf_outils.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

namespace velorne::test {
namespace {

constexpr int Dpi = 300;
constexpr int Tuile = 1200; // gerbv draws no larger picture
// A drawing unit is 1/100 inch on paper: 100 units an inch from the page's top left corner,
// unit centres on whole units. The Gerber board's origin is the outer lower left corner of the
// sheet's cells, half a unit before the first centre on each axis.
constexpr double DemiUnite = 0.005; // inch
// Pad holes, drawn in the print and absent from the copper layer, left out of the count: a
// disc of this many units around each pad centre (the print's hole is one unit across).
constexpr double RayonExclu = 2.0;

// The picture of fichier over largeur x hauteur pixels matching the PDF's page from its top
// left corner, for a sheet hauteurUnites units high.
QImage RenduGerbv(const QString& gerbv, const fs::path& fichier, const fs::path& png, int largeur,
                  int hauteur, int hauteurUnites) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter peintre(&image);
    for (int y0 = 0; y0 < hauteur; y0 += Tuile) {
        for (int x0 = 0; x0 < largeur; x0 += Tuile) {
            const int l = std::min(Tuile, largeur - x0);
            const int h = std::min(Tuile, hauteur - y0);
            const double origineX = DemiUnite + static_cast<double>(x0) / Dpi;
            const double origineY =
                hauteurUnites / 100.0 - DemiUnite - static_cast<double>(y0 + h) / Dpi;
            QProcess process;
            process.start(gerbv,
                          {"-x", "png", "-D", QString::number(Dpi), "-B", "0", "-O",
                           QString("%1x%2").arg(origineX, 0, 'f', 6).arg(origineY, 0, 'f', 6), "-w",
                           QString("%1x%2").arg(l).arg(h), "-b", "#ffffff", "-f", "#000000ff", "-o",
                           QString::fromStdString(png.string()),
                           QString::fromStdString(fichier.string())});
            EXPECT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
            const QImage tuile(QString::fromStdString(png.string()));
            EXPECT_EQ(tuile.size(), QSize(l, h));
            peintre.drawImage(x0, y0, tuile);
        }
    }
    return image;
}

std::vector<std::pair<int, int>> TrousImprimes(const Document& doc, int face) {
    std::vector<std::pair<int, int>> pixels;
    const Magasin& pastilles = face == 1 ? doc.Pastilles1 : doc.Pastilles2;
    const double r = RayonExclu * Dpi / 100;
    for (int i = 1; i <= pastilles.Nb(); ++i) {
        if (!EstPastille(pastilles[i])) {
            continue;
        }
        const double cx = pastilles[i].X1 * Dpi / 100.0;
        const double cy = pastilles[i].Y1 * Dpi / 100.0;
        for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) {
                    pixels.emplace_back(x, y);
                }
            }
        }
    }
    return pixels;
}

struct CasCouche {
    int face;
    const char* couche;
};

class AccordGerberPdf : public Fabrication, public ::testing::WithParamInterface<CasCouche> {};

TEST_P(AccordGerberPdf, CuivreCommeLePdfAUnPourUn) {
    VELORNE_EXIGER_POPPLER();
    const QString gerbv = QStandardPaths::findExecutable("gerbv");
    if (gerbv.isEmpty()) {
        GTEST_SKIP() << "gerbv est introuvable (scripts/setup l'installe) : le rendu des couches "
                        "Gerber ne peut pas être comparé";
    }
    const CasCouche cas = GetParam();
    const Document doc = LireDocument(TyponGenere());
    const fs::path jeu = dossier() / "jeu";
    const fs::path pdf = dossier() / "face.pdf";
    const Resultat gerber = Exporter({"--format", "gerber", TyponGenere().string(), jeu.string()});
    ASSERT_EQ(gerber.code, 0) << gerber.err;
    const Resultat impression = Exporter({"--format", "pdf", "--face", std::to_string(cas.face),
                                          TyponGenere().string(), pdf.string()});
    ASSERT_EQ(impression.code, 0) << impression.err;

    // The board is 800 x 600 units; the A4 page holds it from its corner.
    const int largeur = doc.LargeurTypon * Dpi / 1440;
    const int hauteur = doc.HauteurTypon * Dpi / 1440;
    ASSERT_EQ(largeur, 8 * Dpi);
    const QImage papier = RasterPdf(pdf, dossier(), 1, Dpi, QRect(0, 0, largeur, hauteur));
    ASSERT_EQ(papier.size(), QSize(largeur, hauteur));
    const QImage rendu = RenduGerbv(gerbv, jeu / (std::string("carte_fabrication") + cas.couche),
                                    dossier() / "gerbv.png", largeur, hauteur, 600);
    const Accord accord = Comparer(papier, rendu, TrousImprimes(doc, cas.face));
    // Enough copper that a shift or a missing kind of element would show.
    EXPECT_GT(accord.sombresA, 20000) << accord;
    EXPECT_GE(accord.taux(), 0.99) << accord;
    // The two draw track edges half a pixel apart, each its own way: beyond that rim, little
    // differs. Pads a tenth of a millimetre larger all round would double the differences.
    EXPECT_LE(static_cast<double>(accord.total - accord.egaux),
              0.2 * static_cast<double>(accord.sombresA))
        << accord;
    RecordProperty("accord", std::to_string(accord.taux()));
}

INSTANTIATE_TEST_SUITE_P(Faces, AccordGerberPdf,
                         ::testing::Values(CasCouche{1, ".gbl"}, CasCouche{2, ".gtl"}));

} // namespace
} // namespace velorne::test
