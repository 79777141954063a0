/*
 * Tests the command-line Gerber export through the Fabrication fixture: exporter runs "--format
 * gerber" on the generated typon and writes into the folder fab. Three layers are rendered with
 * gerbv and compared cell by cell with the screen's own picture of the same elements. The other
 * tests read the written files for their names, X2 attributes, outline coordinates and Excellon
 * holes. Failure cases check the exit code, the message on stderr, an empty stdout and that no
 * file was added or removed.
 */
#include "fabrication_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace velorne::test {
namespace {

constexpr int Finesse = 4; // gerbv pixels per drawing unit

constexpr int Tuile = 256; // cells per side of one gerbv picture (its size is bounded)

// One cell per drawing unit, centred on it, each from the majority of its Finesse x Finesse
// gerbv pixels: gerbv rounds aperture sizes down to whole pixels, so it draws finer. The lower
// left corner of a tile at cells (x0, y0) lies half a unit (0.005 inch) left of x = x0 and
// below the tile's last row, y' counting up from the sheet's bottom edge.
void RenduTuile(const QString& gerbv, const fs::path& fichier, const fs::path& png, int x0, int y0,
                int largeur, int hauteur, QImage& image) {
    // The last tile on each axis is clipped: for a width of 768 the tiles start at 0, 256 and 512,
    // each 256 wide, and for a height of 576 the tile at y0 = 512 is 64 high.
    const int l = std::min(Tuile, largeur - x0);
    const int h = std::min(Tuile, hauteur - y0);
    // Origins are in inches, at 100 cells per inch. With a height of 576, the tile at y0 = 0, h =
    // 256 has origin Y (576 - 256 + 0.5) / 100 = 3.205.
    const double origineX = (x0 - 0.5) / 100;
    const double origineY = (hauteur - (y0 + h) + 0.5) / 100;
    QProcess process;
    // -D 400 dpi puts Finesse pixels on each 0.01 inch. The other options give no border, the
    // window size in pixels, a white background and an opaque black foreground.
    process.start(gerbv, {"-x", "png", "-D", QString::number(100 * Finesse), "-B", "0", "-O",
                          QString("%1x%2").arg(origineX).arg(origineY), "-w",
                          QString("%1x%2").arg(l * Finesse).arg(h * Finesse), "-b", "#ffffff", "-f",
                          "#000000ff", "-o", QString::fromStdString(png.string()),
                          QString::fromStdString(fichier.string())});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage fin(QString::fromStdString(png.string()));
    ASSERT_EQ(fin.size(), QSize(l * Finesse, h * Finesse));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l; ++x) {
            int sombres = 0;
            for (int j = 0; j < Finesse; ++j) {
                for (int i = 0; i < Finesse; ++i) {
                    sombres += Sombre(fin.pixel(x * Finesse + i, y * Finesse + j)) ? 1 : 0;
                }
            }
            // At least 8 dark pixels out of 16 make a cell black, so a tie counts as black.
            const bool noir = 2 * sombres >= Finesse * Finesse;
            image.setPixel(x0 + x, y0 + y, noir ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
}

QImage RenduGerbv(const QString& gerbv, const fs::path& fichier, const fs::path& png, int largeur,
                  int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    // Gray is neither black nor white, so cells left unwritten, such as those of a tile whose
    // picture had the wrong size, do not count as a match.
    image.fill(Qt::gray);
    for (int y0 = 0; y0 < hauteur; y0 += Tuile) {
        for (int x0 = 0; x0 < largeur; x0 += Tuile) {
            RenduTuile(gerbv, fichier, png, x0, y0, largeur, hauteur, image);
        }
    }
    return image;
}

class ExportGerber : public Fabrication {
protected:
    void SetUp() override {
        // The path is empty when gerbv is not installed, and comparer then skips the test.
        gerbv_ = QStandardPaths::findExecutable("gerbv");
        doc_ = LireDocument(TyponGenere());
        sortie_ = dossier() / "fab";
    }

    // Options go between the format and the two paths. Any stderr output fails the test, and the
    // result is whether the exit code was 0.
    bool exporter(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args{"--format", "gerber"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(TyponGenere().string());
        args.push_back(sortie_.string());
        const Resultat r = Exporter(args);
        EXPECT_EQ(r.err, "");
        return r.code == 0;
    }

    std::set<std::string> fichiers() const {
        std::set<std::string> noms;
        for (const auto& f : fs::directory_iterator(sortie_)) {
            noms.insert(f.path().filename().string());
        }
        return noms;
    }

    // The gerbv picture of one layer against the screen's picture of what it holds.
    void comparer(const std::string& fichier, const Filtre& garder, int face, bool trous) {
        // The skip comes before the export, so without gerbv nothing is written.
        if (gerbv_.isEmpty()) {
            GTEST_SKIP() << "gerbv est introuvable (scripts/setup l'installe) : le rendu des "
                            "couches Gerber ne peut pas être vérifié";
        }
        ASSERT_TRUE(exporter());
        const QImage attendu = reference(doc_, garder, face);
        ASSERT_FALSE(attendu.isNull());
        const QImage rendu = RenduGerbv(gerbv_, sortie_ / fichier, dossier() / "gerbv.png",
                                        attendu.width(), attendu.height());
        ASSERT_EQ(rendu.size(), attendu.size());
        // On copper layers, the hole pixels for this face are left out of the comparison.
        const std::vector<std::pair<int, int>> exclus =
            trous ? PixelsDesTrous(doc_, face) : std::vector<std::pair<int, int>>{};
        const Accord accord = Comparer(attendu, rendu, exclus);
        // More than 2000 dark expected pixels keep an empty layer from passing, and at least 99%
        // of the cells must agree.
        EXPECT_GT(accord.sombresA, 2000) << accord;
        EXPECT_GE(accord.taux(), 0.99) << accord;
        RecordProperty("accord", std::to_string(accord.taux()));
    }

    QString gerbv_;
    Document doc_;
    fs::path sortie_;
};

// Copper of a face is every element on that face whose kind is not in the silkscreen group.
bool CuivreDeLaFace(const ElementTypon& e, int face) {
    return e.Face == face && GroupeDuGenre(e.Genre) != Groupe::Seri;
}

TEST_F(ExportGerber, CuivreFace1CommeLEcran) {
    comparer(
        "carte_fabrication.gbl", [](const ElementTypon& e) { return CuivreDeLaFace(e, 1); }, 1,
        true);
}

TEST_F(ExportGerber, CuivreFace2CommeLEcran) {
    comparer(
        "carte_fabrication.gtl", [](const ElementTypon& e) { return CuivreDeLaFace(e, 2); }, 2,
        true);
}

TEST_F(ExportGerber, SerigraphieFace1CommeLEcran) {
    comparer(
        "carte_fabrication.gto",
        [](const ElementTypon& e) { return e.Face == 1 && GroupeDuGenre(e.Genre) == Groupe::Seri; },
        1, false);
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

// Coordinates of the lines "X...Y..." of a drill file, in micrometres.
std::vector<std::pair<long long, long long>> TrousLus(const std::string& excellon) {
    std::vector<std::pair<long long, long long>> trous;
    // Each number needs exactly three decimals. value gives the integer part times 1000 plus the
    // decimals, then applies the sign: "X-1.234" becomes -1234.
    const std::regex ligne(R"(^X(-?)(\d+)\.(\d{3})Y(-?)(\d+)\.(\d{3})$)");
    std::istringstream flux(excellon);
    std::string l;
    auto valeur = [](const std::smatch& m, int i) {
        const long long v = std::stoll(m[i + 1].str()) * 1000 + std::stoll(m[i + 2].str());
        return m[i].str().empty() ? v : -v;
    };
    while (std::getline(flux, l)) {
        std::smatch m;
        if (std::regex_match(l, m, ligne)) {
            trous.emplace_back(valeur(m, 1), valeur(m, 4));
        }
    }
    return trous;
}

// Coordinates of a Gerber layer, in nanometres.
std::vector<std::pair<long long, long long>> PointsGerber(const std::string& gerber) {
    std::vector<std::pair<long long, long long>> points;
    // Catches every X..Y.. pair drawn with D01, D02 or D03; under the %FSLAX46Y46*% and %MOMM*%
    // lines checked below, the integers are millionths of a millimetre.
    const std::regex motif(R"(X(-?\d+)Y(-?\d+)D0[123]\*)");
    for (auto it = std::sregex_iterator(gerber.begin(), gerber.end(), motif);
         it != std::sregex_iterator(); ++it) {
        points.emplace_back(std::stoll((*it)[1].str()), std::stoll((*it)[2].str()));
    }
    return points;
}

// Five files are named after the typon. Every Gerber layer starts with the generation attribute,
// holds its function, positive polarity, the 4.6 format and millimetre units, and ends with M02.
TEST_F(ExportGerber, FichiersNommesDApresLeTyponAvecLeursAttributsX2) {
    ASSERT_TRUE(exporter());
    const std::set<std::string> attendus{"carte_fabrication.gtl", "carte_fabrication.gbl",
                                         "carte_fabrication.gto", "carte_fabrication.gko",
                                         "carte_fabrication.drl"};
    EXPECT_EQ(fichiers(), attendus);
    const std::map<std::string, std::string> fonctions{
        {"carte_fabrication.gtl", "%TF.FileFunction,Copper,L1,Top*%"},
        {"carte_fabrication.gbl", "%TF.FileFunction,Copper,L2,Bot*%"},
        {"carte_fabrication.gto", "%TF.FileFunction,Legend,Top*%"},
        {"carte_fabrication.gko", "%TF.FileFunction,Profile,NP*%"},
    };
    for (const auto& [nom, fonction] : fonctions) {
        const std::string gerber = LireTout(sortie_ / nom);
        EXPECT_TRUE(gerber.starts_with("%TF.GenerationSoftware,Velorne,velorne,")) << nom;
        for (const std::string& ligne : {fonction, std::string("%TF.FilePolarity,Positive*%"),
                                         std::string("%FSLAX46Y46*%"), std::string("%MOMM*%")}) {
            EXPECT_NE(gerber.find(ligne + "\n"), std::string::npos) << nom << " : " << ligne;
        }
        EXPECT_TRUE(gerber.ends_with("M02*\n")) << nom;
    }
    const std::string cuivre = LireTout(sortie_ / "carte_fabrication.gbl");
    EXPECT_NE(cuivre.find("%TA.AperFunction,Conductor*%"), std::string::npos);
    EXPECT_NE(cuivre.find("%TA.AperFunction,ComponentPad*%"), std::string::npos);
    // A square pad of half side 3 is a 7-unit square; a track of width 4 a 1.016 mm draw.
    EXPECT_NE(cuivre.find("R,1.778000X1.778000*%"), std::string::npos);
    EXPECT_NE(cuivre.find("C,1.016000*%"), std::string::npos);
    EXPECT_NE(cuivre.find("G36*"), std::string::npos); // texts and filled shapes
}

TEST_F(ExportGerber, ContourAutourDeLaFeuille) {
    ASSERT_TRUE(exporter());
    const auto points = PointsGerber(LireTout(sortie_ / "carte_fabrication.gko"));
    // Five points: the outline is closed by returning to its first corner.
    ASSERT_EQ(points.size(), 5U);
    // minmax_element orders pairs by x first, so it is right for x only; y is scanned on its own
    // below.
    const auto [xMin, xMax] = std::minmax_element(points.begin(), points.end());
    long long yMin = points[0].second;
    long long yMax = yMin;
    for (const auto& p : points) {
        yMin = std::min(yMin, p.second);
        yMax = std::max(yMax, p.second);
    }
    // 11520 x 8640 twips on the 15-twips screen: 768 x 576 units of 0.254 mm.
    EXPECT_EQ(xMin->first, -127000);
    // The outline starts half a 0.254 mm unit (127000 nm) from the origin on both axes, and its
    // sides are 768 and 576 units long.
    EXPECT_EQ(xMax->first - xMin->first, 768LL * 254000);
    EXPECT_EQ(yMin, 127000);
    EXPECT_EQ(yMax - yMin, 576LL * 254000);
}

TEST_F(ExportGerber, UnTrouParPositionDePastilleAuDiametreChoisi) {
    // With --percage 1.2 there is one tool, T1 of 1.2 mm, and no T2; the file is marked plated
    // through on layers 1 to 2.
    ASSERT_TRUE(exporter({"--percage", "1.2"}));
    const std::string excellon = LireTout(sortie_ / "carte_fabrication.drl");
    for (const char* ligne : {"M48\n", "METRIC", "\nT1C1.200\n", "\n%\n", "\nT1\n", "\nM30\n",
                              "; #@! TF.FileFunction,Plated,1,2,PTH\n"}) {
        EXPECT_NE(excellon.find(ligne), std::string::npos) << ligne;
    }
    EXPECT_EQ(excellon.find("T2"), std::string::npos);
    // Overlapping DIL outlines of the generated board put six pads on places already taken.
    int pastilles = 0;
    std::set<std::pair<float, float>> positions;
    for (const Magasin* magasin : {&doc_.Pastilles1, &doc_.Pastilles2}) {
        for (int i = 1; i <= magasin->Nb(); ++i) {
            if (EstPastille((*magasin)[i])) {
                ++pastilles;
                positions.emplace((*magasin)[i].X1, (*magasin)[i].Y1);
            }
        }
    }
    EXPECT_EQ(pastilles, 186);
    EXPECT_EQ(positions.size(), 180U);
    const auto trous = TrousLus(excellon);
    // One hole per distinct pad position, not per pad.
    EXPECT_EQ(trous.size(), positions.size());
    for (const auto& [x, y] : positions) {
        // Drill coordinates are in micrometres with y counted up from 576: a pad at y 90 lies at
        // (576 - 90) * 254 = 123444.
        const std::pair<long long, long long> attendu{std::llround(x * 254.0),
                                                      std::llround((576 - y) * 254.0)};
        EXPECT_EQ(std::count(trous.begin(), trous.end(), attendu), 1) << x << ", " << y;
    }
}

// A 40-pin DIL as the DIL command records it: the outline, then 20 square pads per row.
std::string TyponDil(int faceDesPastilles) {
    std::string s = "\"Dil0\",\"N\",200,250,100,5,0,1\r\n";
    for (int v = 1; v <= 20; ++v) {
        const std::string x = std::to_string(250 - 10 * v);
        const std::string face = std::to_string(faceDesPastilles);
        s += "\"Car\",\"N\",3," + x + ",90,0,0," + face + "\r\n";
        s += "\"Car\",\"N\",3," + x + ",120,0,0," + face + "\r\n";
    }
    return s + "\"Taille\",\"N\",0,3000,4500,0,0,0\r\n";
}

TEST_F(ExportGerber, LesVingtTrousDUneRangeeDilTombentSurLePas254) {
    const fs::path typon = ecrire("dil.tpn", TyponDil(1));
    ASSERT_EQ(Exporter({"--format", "gerber", typon.string(), sortie_.string()}).code, 0);
    const std::string excellon = LireTout(sortie_ / "dil.drl");
    const auto trous = TrousLus(excellon);
    ASSERT_EQ(trous.size(), 40U);
    // Sheet 200 units high: the row at y = 90 lies 110 units = 27.94 mm up.
    std::vector<long long> rangee;
    for (const auto& [x, y] : trous) {
        // 27940 micrometres picks the row at y = 90.
        if (y == 27940) {
            rangee.push_back(x);
        }
    }
    ASSERT_EQ(rangee.size(), 20U);
    std::sort(rangee.begin(), rangee.end());
    for (std::size_t n = 0; n < rangee.size(); ++n) {
        EXPECT_EQ(rangee[n], static_cast<long long>(n + 5) * 2540) << n; // x = 50, 60, ... 240
    }
    // One copper face: its layer is the only one, under the board; holes are not plated.
    EXPECT_NE(excellon.find("NonPlated,1,1,NPTH"), std::string::npos);
    EXPECT_NE(LireTout(sortie_ / "dil.gbl").find("Copper,L1,Bot*%"), std::string::npos);
    EXPECT_FALSE(fs::exists(sortie_ / "dil.gtl"));
}

// The face 2 circle at 240, 90 sits on the first DIL pad: there are still 40 holes, but with two
// copper faces the holes are plated and a top layer is written.
TEST_F(ExportGerber, DesPastillesSurLesDeuxFacesAuMemeEndroitFontUnSeulTrou) {
    std::string typon = TyponDil(1);
    typon.insert(0, "\"Cerc\",\"N\",5,240,90,0,0,2\r\n");
    const fs::path chemin = ecrire("deux.tpn", typon);
    ASSERT_EQ(Exporter({"--format", "gerber", chemin.string(), sortie_.string()}).code, 0);
    const std::string excellon = LireTout(sortie_ / "deux.drl");
    EXPECT_EQ(TrousLus(excellon).size(), 40U);
    EXPECT_NE(excellon.find("Plated,1,2,PTH"), std::string::npos);
    EXPECT_NE(LireTout(sortie_ / "deux.gtl").find("Copper,L1,Top*%"), std::string::npos);
}

// Each written file's path appears on its own line in stdout.
TEST_F(ExportGerber, AnnonceLesFichiersEcrits) {
    const Resultat r = Exporter({"--format", "gerber", TyponGenere().string(), sortie_.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find((sortie_ / "carte_fabrication.gbl").string() + "\n"), std::string::npos);
    EXPECT_NE(r.out.find((sortie_ / "carte_fabrication.drl").string() + "\n"), std::string::npos);
}

// One refused invocation, with the exit code and a piece of the stderr message it must produce.
struct CasEchec {
    const char* nom;
    int code; // 2 for a usage error, 1 for a failure of the export itself
    std::vector<std::string> options;
    const char* entree; // "" for the generated typon
    const char* sortie; // inside the temporary folder
    const char* message;
};

// Each CasEchecs entry runs with the full export fixture.
class ExportGerberEchec : public ExportGerber, public ::testing::WithParamInterface<CasEchec> {};

// Everything in the temporary folder but the program folder, as relative paths.
std::set<std::string> Contenu(const fs::path& dossier) {
    std::set<std::string> noms;
    for (const auto& f : fs::recursive_directory_iterator(dossier)) {
        const std::string relatif = fs::relative(f.path(), dossier).string();
        // Any path starting with "programme" is skipped.
        if (!relatif.starts_with("programme")) {
            noms.insert(relatif);
        }
    }
    return noms;
}

// Sets up a plain file, an unreadable typon and a folder "plein" that holds a directory named like
// the outline file. The set of paths taken before the run must match the set after it.
TEST_P(ExportGerberEchec, CodeMessageClairEtRienDEcrit) {
    const CasEchec& cas = GetParam();
    ecrire("fichier", "ceci n'est pas un dossier");
    // The explicit length of 11 keeps the leading NUL byte, where a plain char pointer would end
    // the string.
    ecrire("illisible.tpn", std::string("\x00\x01\x02\xff binaire", 11));
    fs::create_directories(dossier() / "plein" / "carte_fabrication.gko");
    const std::set<std::string> avant = Contenu(dossier());
    std::vector<std::string> args{"--format", "gerber"};
    args.insert(args.end(), cas.options.begin(), cas.options.end());
    // An empty entree means the generated typon.
    args.push_back(*cas.entree == '\0' ? TyponGenere().string()
                                       : (dossier() / cas.entree).string());
    args.push_back((dossier() / cas.sortie).string());
    const Resultat r = Exporter(args);
    EXPECT_EQ(r.code, cas.code);
    EXPECT_NE(r.err.find(cas.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Contenu(dossier()), avant);
}

const CasEchec CasEchecs[] = {
    {"entreeAbsente", 1, {}, "absent.tpn", "fab", "n'existe pas"},
    {"entreeDossier", 1, {}, "plein", "fab", "n'est pas un fichier ordinaire"},
    {"entreeSansElement", 1, {}, "illisible.tpn", "fab", "ne contient aucun élément de typon"},
    {"percageTexte", 2, {"--percage", "gros"}, "", "fab", "valeur invalide pour --percage « gros »"},
    {"percageNul", 2, {"--percage", "0"}, "", "fab", "valeur invalide pour --percage"},
    {"percageNegatif", 2, {"--percage", "-0.8"}, "", "fab", "valeur invalide pour --percage"},
    {"percageVirgule", 2, {"--percage", "0,8"}, "", "fab", "valeur invalide pour --percage"},
    {"percageEnorme", 2, {"--percage", "25"}, "", "fab", "valeur invalide pour --percage"},
    {"percageManquant", 2, {"--percage"}, "", "fab", "Usage : velorne export --format gerber"},
    {"optionDuSvg", 2, {"--face", "1"}, "", "fab", "option inconnue « --face »"},
    {"parentAbsent", 1, {}, "", "absent/fab", "Impossible de créer le dossier"},
    {"sortieFichier", 1, {}, "", "fichier", "n'est pas un dossier"},
    {"sousUnFichier", 1, {}, "", "fichier/fab", "Impossible de créer le dossier"},
    // The outline cannot take the place of a folder: the files renamed before it go again.
    {"renommageImpossible", 1, {}, "", "plein", "Impossible de remplacer"},
};

// Each instance is named after its nom field.
INSTANTIATE_TEST_SUITE_P(Cas, ExportGerberEchec, ::testing::ValuesIn(CasEchecs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ExportGerber, DossierEnLectureSeuleRienNEstEcrit) {
    // As root the folder would stay writable, so the test is skipped.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root écrit partout : un dossier en lecture seule ne peut pas être essayé";
    }
    fs::create_directories(sortie_);
    fs::permissions(sortie_, fs::perms::owner_read | fs::perms::owner_exec);
    const Resultat r = Exporter({"--format", "gerber", TyponGenere().string(), sortie_.string()});
    // Permissions are restored straight after the run, before the checks, so the temporary folder
    // can be cleaned whatever they find.
    fs::permissions(sortie_, fs::perms::owner_all);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("accès refusé"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(sortie_));
}

// The typon is named carte.gko inside the output folder, where the outline layer would be written
// over it. The export is refused with code 1, the typon is left byte for byte, and no copper layer
// appears.
TEST_F(ExportGerber, NeRemplaceJamaisLeTyponLu) {
    const std::string typon = TyponDil(1);
    const fs::path chemin = ecrire("carte.gko", typon);
    const Resultat r = Exporter({"--format", "gerber", chemin.string(), dossier().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("remplacerait le typon lu"), std::string::npos) << r.err;
    EXPECT_EQ(LireTout(chemin), typon);
    EXPECT_FALSE(fs::exists(dossier() / "carte.gbl"));
}

} // namespace
} // namespace velorne::test
