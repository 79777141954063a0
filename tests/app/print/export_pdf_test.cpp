/*
 * Tests the PDF export through the same command entry point as the program, on a row of 20 pads
 * that SetUp writes into a fresh temporary folder before each test. The fixture's exporter puts
 * "--format pdf" first and the input and output paths last, so a test passes only its options.
 * RasterPdf turns a band of the output page into a 1200 dpi image, and the pad centres found in it
 * are turned into millimetres to check place, pitch, mirror, scale, offset and printer correction.
 * A parameterised suite runs bad options and failing exports, and checks the exit code, the
 * message and that the folder is left as it was.
 */
#include "fabrication_fixture.h"
#include "print/pdf_outils.h"

#include <QRegularExpression>
#include <set>

namespace velorne::test {
namespace {

// At 1200 dpi one device pixel is 25.4 / 1200 ≈ 0.0212 mm, so the 0.02 mm tolerances below are
// just under one pixel.
constexpr int Dpi = 1200;
constexpr double MmParPixel = 25.4 / Dpi;
constexpr double Pas254 = 2.54;

// A row of 20 DIL pads on the 2.54 mm grid, from (100, 200), and a title to print.
std::string RangeeDil() {
    std::string s;
    for (int n = 0; n < 20; ++n) {
        // X runs 100, 110, … 290 at y = 200. At 100 units to the inch a step of 10 is 2.54 mm, and
        // y = 200 is 50.8 mm, the values the tests expect.
        s += "\"Civ\",\"N\",3," + std::to_string(100 + 10 * n) + ",200,0,0,1\r\n";
    }
    // The sheet line gives height then width, the order TyponFiltre also writes: 11520 twips /
    // 1440 = 8 in (203.2 mm) wide and 8640 twips = 6 in (152.4 mm) tall.
    s += "\"Taille\",\"N\",0,8640,11520,0,0,0\r\n";
    return s;
}

class ExportPdf : public Fabrication {
protected:
    void SetUp() override {
        // The output is only named here and never created, so whether it exists after a run tells
        // whether that export wrote.
        entree_ = ecrire("rangee.tpn", RangeeDil());
        sortie_ = dossier() / "rangee.pdf";
    }

    Resultat exporter(const std::vector<std::string>& options) {
        std::vector<std::string> args{"--format", "pdf"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(entree_.string());
        args.push_back(sortie_.string());
        return Exporter(args);
    }

    // Pad centres of the row in millimetres from the page's top left, read on a 1200 dpi
    // raster of the band the row lies in (x from gauche, in device pixels).
    std::vector<QPointF> centres(int gauche) {
        // The band is 2500 px (≈ 52.9 mm) wide and covers device rows 2300–2500. The row's y of
        // 50.8 mm is pixel 2400, in the middle of the band, and the 19 × 2.54 = 48.26 mm row fits
        // across it.
        const QRect bande(gauche, 2300, 2500, 200);
        const QImage image = RasterPdf(sortie_, dossier(), 1, Dpi, bande);
        EXPECT_FALSE(image.isNull());
        std::vector<QPointF> mm;
        for (const QPointF& c : CentresDesTaches(image)) {
            // Centres come back relative to the band, so the band's origin is added before
            // converting. For example, page pixel 1200 is 1200 × 0.0212 = 25.4 mm.
            mm.emplace_back((c.x() + bande.x()) * MmParPixel, (c.y() + bande.y()) * MmParPixel);
        }
        return mm;
    }

    fs::path entree_;
    fs::path sortie_;
};

TEST_F(ExportPdf, RangeeDeVingtPastillesAuPasExactDe254) {
    VELORNE_EXIGER_POPPLER();
    const Resultat r = exporter({});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(PagesPdf(sortie_), 1);
    // The band starts at 1100 px (23.3 mm), so the first pad at 1200 px and the last at 73.66 mm ≈
    // 3480 px both fall inside it.
    const std::vector<QPointF> c = centres(1100);
    ASSERT_EQ(c.size(), 20U);
    // 100 units are one inch from the printable area's corner, the whole sheet here.
    EXPECT_NEAR(c[0].x(), 25.4, 0.02);
    for (std::size_t n = 0; n < c.size(); ++n) {
        EXPECT_NEAR(c[n].x() - c[0].x(), static_cast<double>(n) * Pas254, 0.02) << "pad " << n;
        EXPECT_NEAR(c[n].y(), 50.8, 0.02) << "pad " << n;
    }
}

TEST_F(ExportPdf, MiroirHorizontalRetourneLaRangeeSurLaLargeurImprimable) {
    VELORNE_EXIGER_POPPLER();
    const Resultat r = exporter({"--miroir", "horizontal"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The page size is in PDF points, at 72 to the inch, so it is converted to millimetres. droite
    // is then the page's right edge in device pixels.
    const double largeurMm = TaillePagePdf(sortie_).width() * 25.4 / 72;
    const int droite = static_cast<int>(largeurMm / MmParPixel);
    // Starting 3600 px (76.2 mm) left of the right edge, the band reaches to 23.3 mm from that
    // edge. It therefore holds pads mirrored to between largeurMm − 73.66 and largeurMm − 25.4 mm.
    const std::vector<QPointF> c = centres(droite - 3600);
    ASSERT_EQ(c.size(), 20U);
    // Met from left to right: the last pad of the row comes first.
    for (std::size_t i = 0; i < c.size(); ++i) {
        // For i = 0, n = 19: the first centre found is the row's last pad, at largeurMm − 25.4 −
        // 48.26 mm.
        const double n = static_cast<double>(c.size() - 1 - i);
        EXPECT_NEAR(c[i].x(), largeurMm - 25.4 - n * Pas254, 0.02) << "pad " << n;
    }
}

TEST_F(ExportPdf, DeuxFacesPaysageTitreEtEchelle) {
    VELORNE_EXIGER_POPPLER();
    const Resultat r = exporter(
        {"--face", "1,2", "--paysage", "--titre", "--echelle", "50", "--decalage", "10,0"});
    ASSERT_EQ(r.code, 0) << r.err;
    // One page per face asked for.
    EXPECT_EQ(PagesPdf(sortie_), 2);
    const QSizeF page = TaillePagePdf(sortie_);
    EXPECT_GT(page.width(), page.height());
    // At 50 % and shifted by 100 twips the first pad is at 720 + 100 twips.
    const QImage image = RasterPdf(sortie_, dossier(), 1, Dpi, QRect(0, 1100, 2000, 200));
    const std::vector<QPointF> c = CentresDesTaches(image);
    ASSERT_EQ(c.size(), 20U);
    // 820 twips / 1440 × 25.4 ≈ 14.46 mm, about 683 px.
    EXPECT_NEAR(c[0].x() * MmParPixel, 820 / 1440.0 * 25.4, 0.02);
    // At 50 % the 2.54 mm pitch becomes 1.27 mm, about 60 px. The tolerance is converted to pixels
    // too.
    EXPECT_NEAR(c[1].x() - c[0].x(), Pas254 / 2 / MmParPixel, 0.02 / MmParPixel);
    const QStringList lignes = LignesPdf(MotsPdf(sortie_), 2);
    ASSERT_FALSE(lignes.isEmpty());
    // The printed title is expected to be the input file's stem.
    EXPECT_EQ(lignes.front(), "rangee");
}

TEST_F(ExportPdf, LaCorrectionDeLImprimanteEtireLaRangee) {
    VELORNE_EXIGER_POPPLER();
    const Resultat r = exporter({"--correction", "99.5,102"});
    ASSERT_EQ(r.code, 0) << r.err;
    // With 99.5 % across and 102 % down, the first pad sits at 25.4 × 0.995 ≈ 25.27 mm (≈ 1194 px)
    // and the row at 50.8 × 1.02 ≈ 51.82 mm (≈ 2448 px). Both are inside a band starting at 1000
    // px.
    const std::vector<QPointF> c = centres(1000);
    ASSERT_EQ(c.size(), 20U);
    for (std::size_t n = 0; n < c.size(); ++n) {
        EXPECT_NEAR(c[n].x(), (25.4 + static_cast<double>(n) * Pas254) * 0.995, 0.02) << n;
        EXPECT_NEAR(c[n].y(), 50.8 * 1.02, 0.02) << n;
    }
}

// The row is 190 units long: copies stack down the sheet, as many as fit and no more.
TEST_F(ExportPdf, CopiesLeNombreQuiTientEtPasUneDePlus) {
    VELORNE_EXIGER_POPPLER();
    const Resultat trop = exporter({"--copies", "999"});
    // Too many copies is an export failure (1), not a usage error (2), and its message tells how
    // many fit.
    ASSERT_EQ(trop.code, 1);
    const auto m = QRegularExpression(R"(il en tient (\d+) au plus\.)")
                       .match(QString::fromStdString(trop.err));
    ASSERT_TRUE(m.hasMatch()) << trop.err;
    const int tiennent = m.captured(1).toInt();
    EXPECT_GT(tiennent, 4);
    // A refused export leaves no output file behind.
    EXPECT_FALSE(fs::exists(sortie_));
    const Resultat juste = exporter({"--copies", std::to_string(tiennent)});
    EXPECT_EQ(juste.code, 0) << juste.err;
    EXPECT_TRUE(fs::exists(sortie_));
    // The file is removed so the next check shows whether the one-too-many run wrote anything.
    fs::remove(sortie_);
    const Resultat unDePlus = exporter({"--copies", std::to_string(tiennent + 1)});
    EXPECT_EQ(unDePlus.code, 1);
    EXPECT_FALSE(fs::exists(sortie_));
}

// One failing run. options is the whole option list, --format included, and sortie is taken
// relative to the temporary folder. message only needs to appear somewhere in the error text.
struct CasEchec {
    const char* nom;
    int code; // 2 for a usage error, 1 for a failure of the export itself
    std::vector<std::string> options;
    const char* sortie;
    const char* message;
};

class ExportPdfEchec : public ExportPdf, public ::testing::WithParamInterface<CasEchec> {};

TEST_P(ExportPdfEchec, CodeMessageClairEtRienDEcrit) {
    const CasEchec& cas = GetParam();
    // A file already in place, which most cases name as output, shows whether a failure touches an
    // existing file.
    ecrire("ancienne.pdf", "ancienne");
    std::vector<std::string> args(cas.options);
    args.push_back(entree_.string());
    args.push_back((dossier() / cas.sortie).string());
    const Resultat r = Exporter(args);
    EXPECT_EQ(r.code, cas.code);
    EXPECT_NE(r.err.find(cas.message), std::string::npos) << r.err;
    std::set<std::string> restes;
    for (const auto& f : fs::directory_iterator(dossier())) {
        restes.insert(f.path().filename().string());
    }
    // The settings folder the fixture points VELORNE_HOME at is dropped from the listing, whether
    // or not the program created it.
    restes.erase("programme");
    // Any leftover, such as a partial or temporary output, makes the set differ.
    EXPECT_EQ(restes, (std::set<std::string>{"ancienne.pdf", "rangee.tpn"}));
    EXPECT_EQ(LireTout(dossier() / "ancienne.pdf"), "ancienne");
}

// Bad option values and options unknown to the chosen format give code 2. A count that does not
// fit, an output in a missing folder and an output that is the folder itself give code 1.
const CasEchec CasEchecs[] = {
    {"face3", 2, {"--format", "pdf", "--face", "3"}, "ancienne.pdf", "valeur invalide pour --face"},
    {"faces21", 2, {"--format", "pdf", "--face", "2,1"},
     "ancienne.pdf",
     "valeur invalide pour --face"},
    {"miroir", 2, {"--format", "pdf", "--miroir", "diagonal"},
     "ancienne.pdf",
     "valeur invalide pour --miroir"},
    {"echelleNulle", 2, {"--format", "pdf", "--echelle", "0"},
     "ancienne.pdf",
     "valeur invalide pour --echelle « 0 »"},
    {"echelleTexte", 2, {"--format", "pdf", "--echelle", "grand"},
     "ancienne.pdf",
     "valeur invalide pour --echelle"},
    {"echelleInfinie", 2, {"--format", "pdf", "--echelle", "inf"},
     "ancienne.pdf",
     "valeur invalide pour --echelle"},
    {"decalageSansVirgule", 2, {"--format", "pdf", "--decalage", "10"},
     "ancienne.pdf",
     "valeur invalide pour --decalage"},
    {"decalageTropGrand", 2, {"--format", "pdf", "--decalage", "0,5000"},
     "ancienne.pdf",
     "valeur invalide pour --decalage"},
    {"decalageNonNumerique", 2, {"--format", "pdf", "--decalage", "a,b"},
     "ancienne.pdf",
     "valeur invalide pour --decalage « a,b »"},
    {"correctionNulle", 2, {"--format", "pdf", "--correction", "0,100"},
     "ancienne.pdf",
     "valeur invalide pour --correction « 0,100 »"},
    {"correctionSousLeMinimum", 2, {"--format", "pdf", "--correction", "94,100"},
     "ancienne.pdf",
     "valeur invalide pour --correction « 94,100 »"},
    {"correctionTexte", 2, {"--format", "pdf", "--correction", "abc"},
     "ancienne.pdf",
     "valeur invalide pour --correction « abc » : deux pourcentages X,Y de 95 à 105"},
    {"correctionEnSvg", 2, {"--format", "svg", "--correction", "100,100"},
     "ancienne.pdf",
     "option inconnue « --correction »"},
    {"copiesNulles", 2, {"--format", "pdf", "--copies", "0"},
     "ancienne.pdf",
     "valeur invalide pour --copies « 0 »"},
    {"copiesFractionnaires", 2, {"--format", "pdf", "--copies", "2.5"},
     "ancienne.pdf",
     "valeur invalide pour --copies « 2.5 »"},
    {"copiesAuDelaDuMaximum", 2, {"--format", "pdf", "--copies", "1000"},
     "ancienne.pdf",
     "valeur invalide pour --copies « 1000 » : un nombre entier de copies de 1 à 999"},
    {"copiesQuiNeTiennentPas", 1, {"--format", "pdf", "--copies", "999"},
     "ancienne.pdf",
     "999 copies ne tiennent pas sur la feuille ; il en tient "},
    {"copiesNegatives", 2, {"--format", "pdf", "--copies", "-3"},
     "ancienne.pdf",
     "valeur invalide pour --copies « -3 »"},
    {"correctionAuDelaDuMaximum", 2, {"--format", "pdf", "--correction", "100,105.5"},
     "ancienne.pdf",
     "valeur invalide pour --correction « 100,105.5 » : deux pourcentages X,Y de 95 à 105"},
    {"correctionUnSeulNombre", 2, {"--format", "pdf", "--correction", "100"},
     "ancienne.pdf",
     "valeur invalide pour --correction « 100 »"},
    {"optionDuGerber", 2, {"--format", "pdf", "--percage", "1"},
     "ancienne.pdf",
     "option inconnue « --percage »"},
    {"titreEnSvg", 2, {"--format", "svg", "--titre"}, "ancienne.pdf", "option inconnue « --titre »"},
    {"facesEnSvg", 2, {"--format", "svg", "--face", "1,2"},
     "ancienne.pdf",
     "valeur invalide pour --face"},
    {"dossierAbsent", 1, {"--format", "pdf"}, "absent/rangee.pdf", "Impossible de créer un fichier"},
    {"sortieDossier", 1, {"--format", "pdf"}, ".", "Impossible de remplacer"},
};

// Each instance is named after its case's nom.
INSTANTIATE_TEST_SUITE_P(Cas, ExportPdfEchec, ::testing::ValuesIn(CasEchecs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ExportPdf, NeRemplaceJamaisLeTyponLu) {
    // The same path as input and output.
    const Resultat r = Exporter({"--format", "pdf", entree_.string(), entree_.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("remplacerait le typon lu"), std::string::npos) << r.err;
    // The input keeps the exact bytes SetUp wrote.
    EXPECT_EQ(LireTout(entree_), RangeeDil());
}

TEST_F(ExportPdf, UnEchecLaisseLAncienPdfIntact) {
    ecrire("rangee.pdf", "ancien");
    // A file with only a sheet line has no elements to print, so the export fails while an older
    // rangee.pdf already exists.
    const fs::path vide = ecrire("vide.tpn", "\"Taille\",\"N\",0,8640,11520,0,0,0\r\n");
    const Resultat r = Exporter({"--format", "pdf", vide.string(), sortie_.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("aucun élément"), std::string::npos) << r.err;
    EXPECT_EQ(LireTout(sortie_), "ancien");
}

} // namespace
} // namespace velorne::test
