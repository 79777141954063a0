/*
 * Tests the SVG export against the screen: the generated typon is exported with "--format svg" and
 * drawn with QSvgRenderer at one pixel per drawing unit. That picture is compared pixel by pixel
 * with the screen's PNG made by Fabrication::reference, with the pad holes left out. Other tests
 * build a Document in memory and call DessinerSvg directly to check the page size in millimetres
 * and a pad's place. The failure cases check the code, the message and that only the older file
 * stays in the folder.
 */
#include "fabrication_fixture.h"
#include "print/export_svg.h"

#include <QPainter>
#include <QSvgRenderer>
#include <regex>
#include <set>

namespace velorne::test {
namespace {

// One pixel per drawing unit, as the viewBox counts them. The screen paints unit k in the pixel
// whose centre is k + 0.5: laid over the screen, the picture goes half a pixel further.
QImage Rendu(const fs::path& svg, double decalage = 0.5) {
    QSvgRenderer lecteur(QString::fromStdString(svg.string()));
    EXPECT_TRUE(lecteur.isValid());
    // The image is as large as the viewBox, giving one pixel per unit.
    QImage image(lecteur.viewBox().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The mirror test passes 0 so that the picture stays on the sheet's own pixel grid. With a
    // half-pixel shift, a flipped picture would land one pixel off its mirrored twin.
    p.translate(decalage, decalage);
    lecteur.render(&p);
    return image;
}

class ExportSvg : public Fabrication {
protected:
    void SetUp() override {
        // The document is read once for the filters and hole pixels. Each export rereads the same
        // file from the test data.
        doc_ = LireDocument(TyponGenere());
        sortie_ = dossier() / "carte.svg";
    }

    // Each call rewrites carte.svg and returns its rendering, so earlier images stay valid while
    // the file changes.
    QImage exporter(const std::vector<std::string>& options, double decalage = 0.5) {
        std::vector<std::string> args{"--format", "svg"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(TyponGenere().string());
        args.push_back(sortie_.string());
        const Resultat r = Exporter(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return Rendu(sortie_, decalage);
    }

    Document doc_;
    fs::path sortie_;
};

bool CuivreDeLaFace(const ElementTypon& e, int face) {
    // Copper is everything on that face outside the silkscreen group.
    return e.Face == face && GroupeDuGenre(e.Genre) != Groupe::Seri;
}

TEST_F(ExportSvg, VraieTailleEnMillimetresEtViewBoxEnUnites) {
    exporter({});
    const std::string svg = LireTout(sortie_);
    // The sheet as the file holds it: 800 x 600 units of 0.254 mm.
    EXPECT_NE(svg.find("width=\"203.2mm\" height=\"152.4mm\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 800 600\""), std::string::npos);
    // The title is the input file's stem.
    EXPECT_NE(svg.find("<title>carte_fabrication</title>"), std::string::npos);
}

struct CasPage {
    int largeur; // twips
    int hauteur;
    double largeurMm; // as the user typed it
    double hauteurMm;
};

// The page is the sheet the file holds, as the Gerber outline: twips / 56.6929 mm, whatever
// the screen's size of the drawing window.
TEST(ExportSvgPage, LaPageALaTailleTapee) {
    // 11520 / 56.6929 = 203.2, 2550 / 56.6929 ≈ 44.98 and 5669 / 56.6929 ≈ 100.0; the heights work
    // the same way.
    const CasPage cas[] = {
        {11520, 8640, 203.2, 152.4},
        {2550, 3405, 44.98, 60.06},
        {5669, 9071, 100.0, 160.0},
    };
    for (const CasPage& c : cas) {
        SCOPED_TRACE(c.largeur);
        Document doc;
        doc.LargeurTypon = c.largeur;
        doc.HauteurTypon = c.hauteur;
        // One pad, so the drawing has an element.
        ASSERT_TRUE(AjouterElement(doc, {"Cerc", "N", 5, 20, 20, 0, 0, 1, 1}));
        const std::optional<std::string> svg = DessinerSvg(doc, OptionsSvg{});
        ASSERT_TRUE(svg.has_value());
        const std::regex taille(R"re(width="([0-9.]+)mm" height="([0-9.]+)mm")re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(*svg, m, taille));
        EXPECT_NEAR(std::stod(m[1]), c.largeurMm, 0.01);
        EXPECT_NEAR(std::stod(m[2]), c.hauteurMm, 0.01);
        // The tighter tolerance pins the size to the twips-to-mm formula rather than to the
        // rounded figures.
        EXPECT_NEAR(std::stod(m[1]), c.largeur / 56.6929, 0.0005);
        EXPECT_NEAR(std::stod(m[2]), c.hauteur / 56.6929, 0.0005);
        // The viewBox spans the same at 0.254 mm a unit.
        QSvgRenderer lecteur(QByteArray::fromStdString(*svg));
        ASSERT_TRUE(lecteur.isValid());
        // For 2550 twips, the viewBox is 2550 / 14.4 ≈ 177.08 units, and 177.08 × 0.254 ≈ 44.98
        // mm.
        EXPECT_NEAR(lecteur.viewBoxF().width() * 0.254, std::stod(m[1]), 0.001);
        EXPECT_NEAR(lecteur.viewBoxF().height() * 0.254, std::stod(m[2]), 0.001);
    }
}

TEST_F(ExportSvg, CuivreDeChaqueFaceCommeLEcranEnNoirSurBlanc) {
    for (int face : {1, 2}) {
        const QImage attendu = reference(
            doc_, [face](const ElementTypon& e) { return CuivreDeLaFace(e, face); }, face);
        // The screen's drawing window is a little smaller than the sheet.
        const QImage rendu =
            exporter({"--face", std::to_string(face)}).copy(QRect(QPoint(), attendu.size()));
        // The screen paints the holes of pads with a radius of 1 while the export does not, so
        // those pixels are left out.
        const Accord accord = Comparer(attendu, rendu, PixelsDesTrous(doc_, face));
        // Requiring over 2000 dark pixels keeps two blank pictures from passing as a match.
        EXPECT_GT(accord.sombresA, 2000) << accord;
        EXPECT_GE(accord.taux(), 0.99) << "face " << face << " : " << accord;
        // Two corners of the cropped picture stay white, so no background is painted.
        for (const QRgb p : {rendu.pixel(0, 0), rendu.pixel(767, 575)}) {
            EXPECT_EQ(p, qRgb(255, 255, 255));
        }
    }
}

TEST_F(ExportSvg, TrousDesPastillesCommeLImprimante) {
    const QImage rendu = exporter({});
    // The first square pad of the board, at (205, 280): its centre shows the hole, two units
    // away is copper.
    EXPECT_FALSE(Sombre(rendu.pixel(205, 280)));
    EXPECT_TRUE(Sombre(rendu.pixel(207, 280)));
    EXPECT_TRUE(Sombre(rendu.pixel(205, 278)));
}

TEST_F(ExportSvg, SerigraphieFace1PorteeSurLeCuivre) {
    const QImage attendu = reference(
        doc_, [](const ElementTypon& e) { return e.Face == 1; }, 1);
    const QRect ecran(QPoint(), attendu.size());
    const QImage rendu = exporter({"--serigraphie"}).copy(ecran);
    const Accord accord = Comparer(attendu, rendu, PixelsDesTrous(doc_, 1));
    EXPECT_GE(accord.taux(), 0.99) << accord;
    const Accord sansSerigraphie =
        Comparer(attendu, exporter({}).copy(ecran), PixelsDesTrous(doc_, 1));
    // The silkscreen must add more than 5000 dark pixels to the plain copper export.
    EXPECT_LT(sansSerigraphie.sombresB + 5000, accord.sombresB);
}

// Read at the sheet's own coordinates, where the mirror is exact.
TEST_F(ExportSvg, MiroirsRetournentLaFeuilleCommeLImpression) {
    const QImage droit = exporter({"--miroir", "sans"}, 0);
    const struct {
        const char* miroir;
        bool horizontal;
    } cas[] = {{"horizontal", true}, {"vertical", false}};
    for (const auto& c : cas) {
        const QImage retourne = exporter({"--miroir", c.miroir}, 0);
        // QImage::mirrored takes (horizontal, vertical), so each case flips the straight picture
        // along one axis only.
        const Accord accord = Comparer(droit.mirrored(c.horizontal, !c.horizontal), retourne);
        EXPECT_GE(accord.taux(), 0.999) << c.miroir << " : " << accord;
        // Below 97 % against the straight picture proves the flip really changed it.
        EXPECT_LT(Comparer(droit, retourne).taux(), 0.97) << c.miroir;
    }
}

// A pad at X1 lies X1 x 0.254 mm from the sheet's left, as on paper and in the Gerber.
TEST(ExportSvgPlace, UnePastilleEnX1EstAX1Fois0_254Millimetre) {
    Document doc;
    doc.LargeurTypon = 11520;
    doc.HauteurTypon = 8640;
    ASSERT_TRUE(AjouterElement(doc, {"Cerc", "N", 5, 100, 60, 0, 0, 1, 1}));
    const std::optional<std::string> svg = DessinerSvg(doc, OptionsSvg{});
    ASSERT_TRUE(svg.has_value());
    QSvgRenderer lecteur(QByteArray::fromStdString(*svg));
    ASSERT_TRUE(lecteur.isValid());
    // Ten dots per unit, the sheet's corner on the picture's.
    constexpr int Points = 10;
    // Ten pixels per unit, drawn with no shift, so the sheet's corner is the image's corner.
    QImage image(lecteur.viewBox().size() * Points, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    lecteur.render(&p);
    p.end();
    double sx = 0;
    double sy = 0;
    long n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Sombre(image.pixel(x, y))) {
                // Each dark pixel counts at its centre. The mean is the pad's centre in pixels:
                // divide by 10 for units, then multiply by 0.254, giving 100 → 25.4 mm and 60 →
                // 15.24 mm.
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
        }
    }
    ASSERT_GT(n, 0);
    EXPECT_NEAR(sx / n / Points * 0.254, 100 * 0.254, 0.01);
    EXPECT_NEAR(sy / n / Points * 0.254, 60 * 0.254, 0.01);
}

struct CasEchec {
    const char* nom;
    int code; // 2 for a usage error, 1 for a failure of the export itself
    // Here the options leave out --format, which the test adds.
    std::vector<std::string> options;
    const char* sortie;
    const char* message;
};

class ExportSvgEchec : public ExportSvg, public ::testing::WithParamInterface<CasEchec> {};

TEST_P(ExportSvgEchec, CodeMessageClairEtRienDEcrit) {
    const CasEchec& cas = GetParam();
    ecrire("ancienne.svg", "ancienne");
    std::vector<std::string> args{"--format", "svg"};
    args.insert(args.end(), cas.options.begin(), cas.options.end());
    args.push_back(TyponGenere().string());
    args.push_back((dossier() / cas.sortie).string());
    const Resultat r = Exporter(args);
    EXPECT_EQ(r.code, cas.code);
    EXPECT_NE(r.err.find(cas.message), std::string::npos) << r.err;
    std::set<std::string> restes;
    for (const auto& f : fs::directory_iterator(dossier())) {
        restes.insert(f.path().filename().string());
    }
    restes.erase("programme");
    // The input stays in the test data folder, so only the older file may remain.
    EXPECT_EQ(restes, std::set<std::string>{"ancienne.svg"});
    EXPECT_EQ(LireTout(dossier() / "ancienne.svg"), "ancienne");
}

const CasEchec CasEchecs[] = {
    {"face3", 2, {"--face", "3"}, "ancienne.svg", "valeur invalide pour --face « 3 »"},
    {"miroir", 2, {"--miroir", "diagonal"}, "ancienne.svg", "valeur invalide pour --miroir"},
    {"serigraphieFace2",
     2,
     {"--face", "2", "--serigraphie"},
     "ancienne.svg",
     "--serigraphie ne s'imprime qu'avec la face 1, sans miroir"},
    {"serigraphieMiroir",
     2,
     {"--serigraphie", "--miroir", "vertical"},
     "ancienne.svg",
     "--serigraphie ne s'imprime qu'avec la face 1, sans miroir"},
    {"optionDuGerber", 2, {"--percage", "1"}, "ancienne.svg", "option inconnue « --percage »"},
    {"dossierAbsent", 1, {}, "absent/carte.svg", "Impossible de créer un fichier"},
    {"sortieDossier", 1, {}, ".", "Impossible de remplacer"},
};

INSTANTIATE_TEST_SUITE_P(Cas, ExportSvgEchec, ::testing::ValuesIn(CasEchecs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ExportSvg, NeRemplaceJamaisLeTyponLu) {
    // A copy in the temporary folder serves as both paths, so the data file itself is never given
    // as an output.
    const fs::path typon = ecrire("carte.tpn", LireTout(TyponGenere()));
    const Resultat r = Exporter({"--format", "svg", typon.string(), typon.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("remplacerait le typon lu"), std::string::npos) << r.err;
    EXPECT_EQ(LireTout(typon), LireTout(TyponGenere()));
}

} // namespace
} // namespace velorne::test
