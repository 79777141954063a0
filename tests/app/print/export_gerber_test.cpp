#include "fabrication_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <unistd.h>
#include <zip.h>

namespace velorne::test {
namespace {

constexpr int Finesse = 4; // gerbv pixels per drawing unit

constexpr int Tuile = 256; // cells per side of one gerbv picture (its size is bounded)

// Sheet of the generated typon, 11520 x 8640 twips: 800 x 600 units of 14.4 twips.
constexpr double HauteurCarte = 600;

// One cell per drawing unit, centred on it, each from the majority of its Finesse x Finesse
// gerbv pixels: gerbv rounds aperture sizes down to whole pixels, so it draws finer. The board's
// origin is the outer lower left corner of the sheet's cells: cell x spans [x, x + 1] in
// hundredths of an inch, and cell y spans [H - 1 - y, H - y] counting up.
void RenduTuile(const QString& gerbv, const fs::path& fichier, const fs::path& png, int x0, int y0,
                int largeur, int hauteur, QImage& image) {
    const int l = std::min(Tuile, largeur - x0);
    const int h = std::min(Tuile, hauteur - y0);
    const double origineX = x0 / 100.0;
    const double origineY = (HauteurCarte - (y0 + h)) / 100;
    QProcess process;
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
            const bool noir = 2 * sombres >= Finesse * Finesse;
            image.setPixel(x0 + x, y0 + y, noir ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
}

QImage RenduGerbv(const QString& gerbv, const fs::path& fichier, const fs::path& png, int largeur,
                  int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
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
        gerbv_ = QStandardPaths::findExecutable("gerbv");
        doc_ = LireDocument(TyponGenere());
        sortie_ = dossier() / "fab";
    }

    bool exporter(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args{"--format", "gerber"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(TyponGenere().string());
        args.push_back(sortie_.string());
        const Resultat r = Exporter(args);
        // Two silkscreen outlines of the generated board reach above its top edge.
        EXPECT_EQ(r.err, "velorne : 2 éléments dépassent du contour de la carte.\n");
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
        const std::vector<std::pair<int, int>> exclus =
            trous ? PixelsDesTrous(doc_, face) : std::vector<std::pair<int, int>>{};
        const Accord accord = Comparer(attendu, rendu, exclus);
        EXPECT_GT(accord.sombresA, 2000) << accord;
        EXPECT_GE(accord.taux(), 0.99) << accord;
        RecordProperty("accord", std::to_string(accord.taux()));
    }

    QString gerbv_;
    Document doc_;
    fs::path sortie_;
};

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
    const std::regex motif(R"(X(-?\d+)Y(-?\d+)D0[123]\*)");
    for (auto it = std::sregex_iterator(gerber.begin(), gerber.end(), motif);
         it != std::sregex_iterator(); ++it) {
        points.emplace_back(std::stoll((*it)[1].str()), std::stoll((*it)[2].str()));
    }
    return points;
}

TEST_F(ExportGerber, FichiersNommesDApresLeTyponAvecLeursAttributsX2) {
    ASSERT_TRUE(exporter());
    const std::set<std::string> attendus{
        "carte_fabrication.gtl", "carte_fabrication.gbl",    "carte_fabrication.gts",
        "carte_fabrication.gbs", "carte_fabrication.gto",    "carte_fabrication.gko",
        "carte_fabrication.drl", "carte_fabrication.gbrjob", "carte_fabrication-fabrication.zip"};
    EXPECT_EQ(fichiers(), attendus);
    const std::map<std::string, std::string> fonctions{
        {"carte_fabrication.gtl", "%TF.FileFunction,Copper,L1,Top*%"},
        {"carte_fabrication.gbl", "%TF.FileFunction,Copper,L2,Bot*%"},
        {"carte_fabrication.gto", "%TF.FileFunction,Legend,Top*%"},
        {"carte_fabrication.gko", "%TF.FileFunction,Profile,NP*%"},
        {"carte_fabrication.gts", "%TF.FileFunction,Soldermask,Top*%"},
        {"carte_fabrication.gbs", "%TF.FileFunction,Soldermask,Bot*%"},
    };
    for (const auto& [nom, fonction] : fonctions) {
        const std::string gerber = LireTout(sortie_ / nom);
        EXPECT_TRUE(gerber.starts_with("%TF.GenerationSoftware,Velorne,velorne,")) << nom;
        // Masks in negative: their objects are the openings.
        const std::string polarite =
            nom.ends_with("s") ? "%TF.FilePolarity,Negative*%" : "%TF.FilePolarity,Positive*%";
        for (const std::string& ligne :
             {fonction, polarite, std::string("%FSLAX46Y46*%"), std::string("%MOMM*%")}) {
            EXPECT_NE(gerber.find(ligne + "\n"), std::string::npos) << nom << " : " << ligne;
        }
        EXPECT_TRUE(gerber.ends_with("M02*\n")) << nom;
    }
    const std::string cuivre = LireTout(sortie_ / "carte_fabrication.gbl");
    EXPECT_NE(cuivre.find("%TA.AperFunction,Conductor*%"), std::string::npos);
    EXPECT_NE(cuivre.find("%TA.AperFunction,ComponentPad*%"), std::string::npos);
    // A square pad of half side 3 prints 6 units wide; a track of width 4 is a 1.016 mm draw.
    EXPECT_NE(cuivre.find("R,1.524000X1.524000*%"), std::string::npos);
    EXPECT_NE(cuivre.find("C,1.016000*%"), std::string::npos);
    // Filled shapes are conductor regions; texts are glyph apertures that conduct nothing.
    const std::regex region(R"(%TA\.AperFunction,(\w+)\*%\nG36\*)");
    std::set<std::string> fonctionsRegions;
    for (auto it = std::sregex_iterator(cuivre.begin(), cuivre.end(), region);
         it != std::sregex_iterator(); ++it) {
        fonctionsRegions.insert((*it)[1].str());
    }
    EXPECT_EQ(fonctionsRegions, (std::set<std::string>{"Conductor"}));
    EXPECT_NE(cuivre.find("%TA.AperFunction,NonConductor*%\n%AMG"), std::string::npos);
    EXPECT_EQ(cuivre.find("%TD*%\nG36*"), std::string::npos) << "région sans fonction";
}

TEST_F(ExportGerber, ChaqueFichierDitSaDateEtLeMemeRepere) {
    ASSERT_TRUE(exporter());
    const std::regex date(
        R"(%TF\.CreationDate,(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)\*%\n)");
    std::set<std::string> dates;
    for (const std::string& nom : fichiers()) {
        if (nom.ends_with(".zip")) {
            continue;
        }
        const std::string contenu = LireTout(sortie_ / nom);
        if (nom.ends_with(".drl") || nom.ends_with(".gbrjob")) {
            const std::regex dateDrl(
                R"((?:; #@! TF\.CreationDate,|"CreationDate": ")(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)[\n"])");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(contenu, m, dateDrl)) << nom;
            dates.insert(m[1].str());
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_search(contenu, m, date)) << nom;
        dates.insert(m[1].str());
        EXPECT_NE(contenu.find("%TF.SameCoordinates*%\n"), std::string::npos) << nom;
    }
    EXPECT_EQ(dates.size(), 1U) << "un jeu, une date";
}

TEST_F(ExportGerber, UnTrouParPositionDePastilleAuDiametreChoisi) {
    ASSERT_TRUE(exporter({"--percage", "1.2"}));
    const std::string excellon = LireTout(sortie_ / "carte_fabrication.drl");
    for (const char* ligne : {"M48\n", "METRIC", "\nT1C1.200\n", "\nM95\n", "\nT1\n", "\nM30\n",
                              "; #@! TF.FileFunction,Plated,1,2,PTH\n",
                              "; #@! TA.AperFunction,Plated,PTH,ComponentDrill\nT1C1.200\n"}) {
        EXPECT_NE(excellon.find(ligne), std::string::npos) << ligne;
    }
    EXPECT_EQ(excellon.find("\nT2"), std::string::npos);
    // No tool 0 before the end: some readers take it for an undefined tool.
    EXPECT_EQ(excellon.find("\nT0"), std::string::npos);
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
    EXPECT_EQ(trous.size(), positions.size());
    for (const auto& [x, y] : positions) {
        // The board's origin is the outer corner of the sheet's lower left cell.
        const std::pair<long long, long long> attendu{std::llround((x + 0.5) * 254.0),
                                                      std::llround((599.5 - y) * 254.0)};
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
    // Sheet 3000 twips high: the row at y = 90 lies 208.33 - 0.5 - 90 units up.
    const long long yRangee = std::llround((3000 / 14.4 - 0.5 - 90) * 254);
    std::vector<long long> rangee;
    for (const auto& [x, y] : trous) {
        if (y == yRangee) {
            rangee.push_back(x);
        }
    }
    ASSERT_EQ(rangee.size(), 20U);
    std::sort(rangee.begin(), rangee.end());
    for (std::size_t n = 0; n < rangee.size(); ++n) {
        EXPECT_EQ(rangee[n], static_cast<long long>(n + 5) * 2540 + 127) << n; // x = 50 ... 240
    }
    // One copper face: its layer is the only one, under the board; holes are not plated.
    EXPECT_NE(excellon.find("NonPlated,1,1,NPTH"), std::string::npos);
    EXPECT_NE(LireTout(sortie_ / "dil.gbl").find("Copper,L1,Bot*%"), std::string::npos);
    EXPECT_FALSE(fs::exists(sortie_ / "dil.gtl"));
}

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

TEST_F(ExportGerber, AnnonceLesFichiersEcrits) {
    const Resultat r = Exporter({"--format", "gerber", TyponGenere().string(), sortie_.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find((sortie_ / "carte_fabrication.gbl").string() + "\n"), std::string::npos);
    EXPECT_NE(r.out.find((sortie_ / "carte_fabrication.drl").string() + "\n"), std::string::npos);
}

struct CasEchec {
    const char* nom;
    int code; // 2 for a usage error, 1 for a failure of the export itself
    std::vector<std::string> options;
    const char* entree; // "" for the generated typon
    const char* sortie; // inside the temporary folder
    const char* message;
};

class ExportGerberEchec : public ExportGerber, public ::testing::WithParamInterface<CasEchec> {};

// Everything in the temporary folder but the program folder, as relative paths.
std::set<std::string> Contenu(const fs::path& dossier) {
    std::set<std::string> noms;
    for (const auto& f : fs::recursive_directory_iterator(dossier)) {
        const std::string relatif = fs::relative(f.path(), dossier).string();
        if (!relatif.starts_with("programme")) {
            noms.insert(relatif);
        }
    }
    return noms;
}

// Usage errors exit 2 with the usage line, everything else 1.
TEST_P(ExportGerberEchec, CodeMessageClairEtRienDEcrit) {
    const CasEchec& cas = GetParam();
    ecrire("fichier", "ceci n'est pas un dossier");
    ecrire("illisible.tpn", std::string("\x00\x01\x02\xff binaire", 11));
    fs::create_directories(dossier() / "plein" / "carte_fabrication.gko");
    const std::set<std::string> avant = Contenu(dossier());
    std::vector<std::string> args{"--format", "gerber"};
    args.insert(args.end(), cas.options.begin(), cas.options.end());
    args.push_back(*cas.entree == '\0' ? TyponGenere().string()
                                       : (dossier() / cas.entree).string());
    args.push_back((dossier() / cas.sortie).string());
    const Resultat r = Exporter(args);
    EXPECT_EQ(r.code, cas.code);
    EXPECT_EQ(r.err.find("Usage : velorne export") != std::string::npos, cas.code == 2) << r.err;
    EXPECT_NE(r.err.find(cas.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Contenu(dossier()), avant);
}

const CasEchec CasEchecs[] = {
    {"entreeAbsente", 1, {}, "absent.tpn", "fab", "n'existe pas"},
    {"entreeDossier", 1, {}, "plein", "fab", "n'est pas un fichier ordinaire"},
    {"entreeSansElement", 1, {}, "illisible.tpn", "fab", "ne contient aucun élément de typon"},
    {"percageTexte",
     2,
     {"--percage", "gros"},
     "",
     "fab",
     "valeur invalide pour --percage « gros »"},
    {"percageNul", 2, {"--percage", "0"}, "", "fab", "valeur invalide pour --percage"},
    {"percageNegatif", 2, {"--percage", "-0.8"}, "", "fab", "valeur invalide pour --percage"},
    {"percageVirgule", 2, {"--percage", "0,8"}, "", "fab", "valeur invalide pour --percage"},
    {"percageEnorme", 2, {"--percage", "25"}, "", "fab", "valeur invalide pour --percage"},
    {"percageMinuscule",
     2,
     {"--percage", "0.0004"},
     "",
     "fab",
     "« 0.0004 » : le diamètre de perçage va de 0,1 à 6,35 mm"},
    {"percageInfime", 2, {"--percage", "1e-300"}, "", "fab", "va de 0,1 à 6,35 mm"},
    {"percageSousLeMinimum", 2, {"--percage", "0.09"}, "", "fab", "va de 0,1 à 6,35 mm"},
    {"percageTropGros", 2, {"--percage", "6.36"}, "", "fab", "va de 0,1 à 6,35 mm"},
    {"masqueNegatif",
     2,
     {"--masque", "-0.01"},
     "",
     "fab",
     "l'agrandissement du masque va de 0 à 0,5 mm"},
    {"masqueTropGrand", 2, {"--masque", "0.6"}, "", "fab", "va de 0 à 0,5 mm"},
    {"percageManquant", 2, {"--percage"}, "", "fab", "Usage : velorne export --format gerber"},
    {"optionDuSvg", 2, {"--face", "1"}, "", "fab", "option inconnue « --face »"},
    {"parentAbsent", 1, {}, "", "absent/fab", "Impossible de créer le dossier"},
    {"sortieFichier", 1, {}, "", "fichier", "n'est pas un dossier"},
    {"sousUnFichier", 1, {}, "", "fichier/fab", "Impossible de créer le dossier"},
    // The outline cannot take the place of a folder: the files renamed before it go again.
    {"renommageImpossible", 1, {}, "", "plein", "Impossible de remplacer"},
};

INSTANTIATE_TEST_SUITE_P(Cas, ExportGerberEchec, ::testing::ValuesIn(CasEchecs),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ExportGerber, DossierEnLectureSeuleRienNEstEcrit) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root écrit partout : un dossier en lecture seule ne peut pas être essayé";
    }
    fs::create_directories(sortie_);
    fs::permissions(sortie_, fs::perms::owner_read | fs::perms::owner_exec);
    const Resultat r = Exporter({"--format", "gerber", TyponGenere().string(), sortie_.string()});
    fs::permissions(sortie_, fs::perms::owner_all);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("accès refusé"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(sortie_));
}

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

namespace velorne::test {
namespace {

// A typon file of the given lines on a sheet of largeur x hauteur twips.
std::string Typon(const std::vector<std::string>& lignes, int largeur = 4500, int hauteur = 3000) {
    std::string s;
    for (const std::string& l : lignes) {
        s += l + "\r\n";
    }
    return s + "\"Taille\",\"N\",0," + std::to_string(hauteur) + "," + std::to_string(largeur) +
           ",0,0,0\r\n";
}

class JeuGerber : public ExportGerber {
protected:
    Resultat exporterTypon(const std::string& nom, const std::string& contenu,
                           std::vector<std::string> options = {}) {
        const fs::path typon = ecrire(nom + ".tpn", contenu);
        std::vector<std::string> args{"--format", "gerber"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(typon.string());
        args.push_back(sortie_.string());
        return Exporter(args);
    }
};

struct CasFeuille {
    const char* nom;
    int largeur; // twips
    int hauteur;
    double largeurMm; // as the user typed it
    double hauteurMm;
};

// The outline's corners lie at the size the file holds, 1440 twips an inch, whatever the screen.
TEST_F(JeuGerber, ContourALaTailleTapee) {
    const CasFeuille cas[] = {
        {"defaut", 11520, 8640, 203.2, 152.4},
        {"quatreEtDemiSurSix", 2550, 3405, 44.98, 60.06},
        {"dixSurSeize", 5669, 9071, 100.0, 160.0},
    };
    for (const CasFeuille& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat r =
            exporterTypon(c.nom, Typon({"\"Cerc\",\"N\",5,20,20,0,0,1"}, c.largeur, c.hauteur));
        ASSERT_EQ(r.code, 0) << r.err;
        const auto points = PointsGerber(LireTout(sortie_ / (std::string(c.nom) + ".gko")));
        ASSERT_EQ(points.size(), 5U);
        std::set<std::pair<long long, long long>> coins(points.begin(), points.end());
        ASSERT_EQ(coins.size(), 4U);
        const long long l = std::llround(c.largeur * 25.4e6 / 1440);
        const long long h = std::llround(c.hauteur * 25.4e6 / 1440);
        EXPECT_EQ(coins,
                  (std::set<std::pair<long long, long long>>{{0, 0}, {l, 0}, {l, h}, {0, h}}));
        EXPECT_NEAR(l / 1e6, c.largeurMm, 0.01);
        EXPECT_NEAR(h / 1e6, c.hauteurMm, 0.01);
    }
}

// The apertures a layer defines: code, then shape and size in millimetres. An outline macro
// (the oblong pads) counts as 'O' of its extent.
std::map<int, std::tuple<char, double, double>> OuverturesDefinies(const std::string& gerber) {
    std::map<int, std::tuple<char, double, double>> ouvertures;
    const std::regex definition(R"(%ADD(\d+)([CRO]),([\d.]+)(?:X([\d.]+))?\*%)");
    for (auto it = std::sregex_iterator(gerber.begin(), gerber.end(), definition);
         it != std::sregex_iterator(); ++it) {
        const double l = std::stod((*it)[3].str());
        ouvertures[std::stoi((*it)[1].str())] = {(*it)[2].str()[0], l,
                                                 (*it)[4].matched ? std::stod((*it)[4].str()) : l};
    }
    const std::regex macro(R"(%AMP(\d+)\*\n4,1,\d+,([-\d.,]+),0\*%)");
    for (auto it = std::sregex_iterator(gerber.begin(), gerber.end(), macro);
         it != std::sregex_iterator(); ++it) {
        std::istringstream nombres((*it)[2].str());
        std::string n;
        double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
        for (int i = 0; std::getline(nombres, n, ','); ++i) {
            const double v = std::stod(n);
            double& mini = i % 2 == 0 ? xMin : yMin;
            double& maxi = i % 2 == 0 ? xMax : yMax;
            mini = std::min(mini, v);
            maxi = std::max(maxi, v);
        }
        ouvertures[std::stoi((*it)[1].str())] = {'O', xMax - xMin, yMax - yMin};
    }
    return ouvertures;
}

struct CasPastille {
    const char* ligne;
    char forme;
    double largeurMm; // the printed copper: 14.4 twips a unit at 1:1
    double hauteurMm;
};

// Each pad's aperture is the copper the print lays at 1:1; the screen's cells are wider by one.
TEST_F(JeuGerber, OuverturesDesPastillesCommeLImpression) {
    const CasPastille cas[] = {
        {"\"Car\",\"N\",4,100,100,0,0,1", 'R', 2.032, 2.032},
        {"\"Civ\",\"N\",3,100,100,0,0,1", 'O', 1.524, 2.286},
        {"\"Cih\",\"N\",3,100,100,0,0,1", 'O', 0.254 * (6 + 6 / 2.2), 1.524},
        {"\"Cerc\",\"N\",5,100,100,0,0,1", 'C', 2.54, 2.54},
    };
    for (const CasPastille& c : cas) {
        SCOPED_TRACE(c.ligne);
        const Resultat r = exporterTypon("pastille", Typon({c.ligne}));
        ASSERT_EQ(r.code, 0) << r.err;
        const auto ouvertures = OuverturesDefinies(LireTout(sortie_ / "pastille.gbl"));
        ASSERT_EQ(ouvertures.size(), 1U);
        const auto& [forme, largeur, hauteur] = ouvertures.begin()->second;
        EXPECT_EQ(forme, c.forme);
        EXPECT_NEAR(largeur, c.largeurMm, 0.01);
        EXPECT_NEAR(hauteur, c.hauteurMm, 0.01);
    }
}

// The oblong's ends are the print's half ellipses, not half circles: the outline passes through
// the square's corners, where a half circle of the same extent would cut in.
TEST_F(JeuGerber, OblongAuxBoutsElliptiques) {
    const Resultat r = exporterTypon("civ", Typon({"\"Civ\",\"N\",4,100,100,0,0,1"}));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string gerber = LireTout(sortie_ / "civ.gbl");
    // T = 4 units: the square reaches 1.016 mm from the centre both ways.
    for (const char* coin :
         {",1.016,1.016,", ",-1.016,1.016,", ",-1.016,-1.016,", ",1.016,-1.016,"}) {
        EXPECT_NE(gerber.find(coin), std::string::npos) << coin << "\n" << gerber;
    }
}

// Draws of zero length and arcs of no radius are never written: the track becomes a flash of
// its round aperture, silkscreen of no size goes and is counted.
TEST_F(JeuGerber, RienDeDegenere) {
    const Resultat r = exporterTypon(
        "degenere", Typon({"\"Pist\",\"N\",5,100,100,100,100,1", "\"Lig\",\"N\",1,50,50,50,50,1",
                           "\"Rond\",\"N\",0,80,80,0,0,1", "\"Lig\",\"N\",1,60,60,90,60,1",
                           "\"Txt\",\"Velorne\",0,20,20,0,0,1"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "velorne : 2 éléments de taille nulle ont été laissés de côté.\n");
    const std::string cuivre = LireTout(sortie_ / "degenere.gbl");
    // The track at (100, 100) on a 3000-twip sheet: one flash, no draw.
    const std::string flash = "X" + std::to_string(std::llround(100.5 * 254000)) + "Y" +
                              std::to_string(std::llround((3000 / 14.4 - 100.5) * 254000)) + "D03*";
    EXPECT_NE(cuivre.find(flash), std::string::npos) << cuivre;
    for (const std::string& nom : fichiers()) {
        if (nom.ends_with(".zip")) {
            continue;
        }
        const std::string contenu = LireTout(sortie_ / nom);
        EXPECT_EQ(contenu.find("I0J0"), std::string::npos) << nom;
        // A draw to the point the pen is at: the same coordinates twice in a row.
        std::string precedent;
        const std::regex point(R"((X-?\d+Y-?\d+)D0([123])\*)");
        for (auto it = std::sregex_iterator(contenu.begin(), contenu.end(), point);
             it != std::sregex_iterator(); ++it) {
            if ((*it)[2].str() == "1") {
                EXPECT_NE((*it)[1].str(), precedent) << nom;
            }
            precedent = (*it)[1].str();
        }
    }
    // The one silkscreen line left.
    EXPECT_EQ(PointsGerber(LireTout(sortie_ / "degenere.gto")).size(), 2U);
}

// What format 4.6 cannot hold is left out and counted; the rest is written as usual.
TEST_F(JeuGerber, CoordonneesLointainesLaisseesDeCote) {
    const Resultat r = exporterTypon(
        "loin", Typon({"\"Car\",\"N\",1E+30,100,100,0,0,1", "\"Cerc\",\"N\",5,1E+30,100,0,0,1",
                       "\"Pist\",\"N\",4,10,10,-1E+30,10,1", "\"Cerc\",\"N\",5,60,60,0,0,1"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err,
              "velorne : 3 éléments trop éloignés pour les fichiers ont été laissés de côté.\n");
    for (const std::string& nom : fichiers()) {
        if (nom.ends_with(".zip")) {
            continue; // compressed; its files are the others
        }
        const std::string contenu = LireTout(sortie_ / nom);
        EXPECT_EQ(contenu.find("922337"), std::string::npos) << nom;
        EXPECT_EQ(contenu.find('\''), std::string::npos) << nom;
    }
    EXPECT_EQ(TrousLus(LireTout(sortie_ / "loin.drl")).size(), 1U);
    EXPECT_EQ(PointsGerber(LireTout(sortie_ / "loin.gbl")).size(), 1U);
}

TEST_F(JeuGerber, CompteCeQuiDepasseDuContour) {
    const Resultat r = exporterTypon(
        "petite", Typon({"\"Cerc\",\"N\",5,20,20,0,0,1", "\"Cerc\",\"N\",5,400,20,0,0,1",
                         "\"Pist\",\"N\",4,20,40,20,250,2", "\"Plin\",\"N\",0,-10,5,10,15,1"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "velorne : 3 éléments dépassent du contour de la carte.\n");
    // Still written: the board house decides.
    EXPECT_EQ(PointsGerber(LireTout(sortie_ / "petite.gtl")).size(), 2U);
    EXPECT_EQ(TrousLus(LireTout(sortie_ / "petite.drl")).size(), 2U);
}

TEST_F(JeuGerber, PercageAuxBornesAccepte) {
    for (const char* diametre : {"0.1", "6.35"}) {
        const Resultat r = exporterTypon("bornes", Typon({"\"Cerc\",\"N\",5,20,20,0,0,1"}),
                                         {"--percage", diametre});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(LireTout(sortie_ / "bornes.drl").find(std::string("T1C") + diametre),
                  std::string::npos)
            << diametre;
    }
}

// The boards every reader goes through: one of each element kind on each face, one-sided on
// face 1 and on face 2, texts alone, a sheet smaller than what it holds, the generated board
// and a typical one of 5000 elements (when the generator is there).
std::vector<std::pair<std::string, std::string>> CartesALire(const fs::path& dossier) {
    std::vector<std::pair<std::string, std::string>> cartes{
        {"generee", LireTout(TyponGenere())},
        {"face1", TyponDil(1)},
        {"face2", TyponDil(2)},
        {"chaqueGenre",
         Typon({"\"Pist\",\"N\",4,20,20,60,20,1", "\"Pist\",\"N\",4,20,40,60,70,2",
                "\"Cerc\",\"N\",5,80,80,0,0,1", "\"Car\",\"N\",4,100,80,0,0,2",
                "\"Cih\",\"N\",3,120,80,0,0,1", "\"Civ\",\"N\",3,140,80,0,0,2",
                "\"Plin\",\"N\",0,20,100,40,110,1", "\"Tri\",\"N\",0,60,100,80,120,2",
                "\"Txt\",\"Velorne\",0,20,130,0,0,1", "\"Txt\",\"Face 2\",0,90,130,1,0,2",
                "\"Lig\",\"N\",1,150,20,180,20,1", "\"Rect\",\"N\",1,150,40,180,60,1",
                "\"Rond\",\"N\",10,200,50,0,0,1"})},
        {"chaqueGenreFace2",
         Typon({"\"Pist\",\"N\",4,20,20,60,20,2", "\"Cerc\",\"N\",5,80,80,0,0,2",
                "\"Car\",\"N\",4,100,80,0,0,1", "\"Cih\",\"N\",3,120,80,0,0,2",
                "\"Civ\",\"N\",3,140,80,0,0,1", "\"Plin\",\"N\",0,20,100,40,110,2",
                "\"Tri\",\"N\",0,60,100,80,120,1", "\"Txt\",\"Velorne\",0,20,130,0,0,2",
                "\"Dil0\",\"N\",200,250,100,5,0,1"})},
        {"textesSeuls", Typon({"\"Txt\",\"Texte\",0,20,20,0,0,2"})},
        {"petiteFeuille",
         Typon({"\"Cerc\",\"N\",5,20,20,0,0,1", "\"Cerc\",\"N\",5,400,20,0,0,1"}, 300, 300)},
    };
    const std::string generateur = VELORNE_GEN_TYPON;
    if (!generateur.empty()) {
        const fs::path typique = dossier / "typique.tpn";
        QProcess process;
        process.start("python3",
                      {QString::fromStdString(generateur), "--elements", "5000", "--seed", "3",
                       "--out", QString::fromStdString(typique.string())});
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        cartes.emplace_back("typique", LireTout(typique));
    }
    return cartes;
}

class LecteursDuJeu : public JeuGerber {
protected:
    // Exports each board of the table and gives its layers and drill file to lire, together.
    void lireChaqueCarte(const std::function<void(const std::vector<fs::path>&)>& lire) {
        const std::string generateur = VELORNE_GEN_TYPON;
        if (generateur.empty()) {
            std::cout << "gen_typon.py est introuvable : la carte typique n'est pas lue\n";
        }
        for (const auto& [nom, contenu] : CartesALire(dossier())) {
            SCOPED_TRACE(nom);
            fs::remove_all(sortie_);
            const Resultat r = exporterTypon(nom, contenu);
            ASSERT_EQ(r.code, 0) << r.err;
            std::vector<fs::path> couches;
            for (const std::string& fichier : fichiers()) {
                // The job file and the archive are read by FichierDeTravailDuJeu and
                // ArchiveDuJeu.
                if (!fichier.ends_with(".gbrjob") && !fichier.ends_with(".zip")) {
                    couches.push_back(sortie_ / fichier);
                }
            }
            // At least a copper layer and the outline.
            EXPECT_GE(couches.size(), 2U);
            lire(couches);
        }
    }
};

// gerbv reads every layer; beside the X2 attributes it does not know, it says nothing.
TEST_F(LecteursDuJeu, GerbvLitChaqueCoucheSansAvertissement) {
    if (gerbv_.isEmpty()) {
        GTEST_SKIP() << "gerbv est introuvable (scripts/setup l'installe)";
    }
    lireChaqueCarte([this](const std::vector<fs::path>& couches) {
        for (const fs::path& fichier : couches) {
            SCOPED_TRACE(fichier.filename().string());
            QProcess process;
            process.start(gerbv_, {"-x", "rs274x", "-o",
                                   QString::fromStdString((dossier() / "relu.gbr").string()),
                                   QString::fromStdString(fichier.string())});
            ASSERT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitCode(), 0);
            std::istringstream erreurs(process.readAllStandardError().toStdString());
            std::string ligne;
            while (std::getline(erreurs, ligne)) {
                const bool connu =
                    ligne.find("Unknown RS-274X extension found %T") != std::string::npos;
                EXPECT_TRUE(ligne.empty() || connu) << ligne;
            }
        }
    });
}

// The tracespace parser, written apart from gerbv, reads every layer to its end: every tool
// it changes to defined, every coordinate a number, nothing it does not know beside the X2
// attributes and comments.
TEST_F(LecteursDuJeu, TracespaceLitChaqueCoucheSansAvertissement) {
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty() || !fs::exists(fs::path(VELORNE_TRACESPACE) / "@tracespace" / "parser")) {
        GTEST_SKIP() << "node ou @tracespace/parser est introuvable (scripts/setup les installe) : "
                        "le second lecteur ne peut pas relire le jeu";
    }
    lireChaqueCarte([&node](const std::vector<fs::path>& couches) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("NODE_PATH", VELORNE_TRACESPACE);
        process.setProcessEnvironment(env);
        QStringList args{VELORNE_LIRE_TRACESPACE};
        for (const fs::path& fichier : couches) {
            args << QString::fromStdString(fichier.string());
        }
        process.start(node, args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        std::istringstream sortie(process.readAllStandardOutput().toStdString());
        std::string ligne;
        std::size_t lus = 0;
        while (std::getline(sortie, ligne)) {
            if (ligne.starts_with("LU ")) {
                ++lus;
                continue;
            }
            EXPECT_TRUE(ligne.starts_with("EXTENSION ")) << ligne;
        }
        EXPECT_EQ(lus, couches.size());
    });
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

// Every file of a folder with its content, hidden ones included.
std::map<std::string, std::string> Instantane(const fs::path& dossier) {
    std::map<std::string, std::string> contenu;
    for (const auto& f : fs::recursive_directory_iterator(dossier)) {
        contenu[fs::relative(f.path(), dossier).string()] =
            f.is_regular_file() ? LireTout(f.path()) : "(dossier)";
    }
    return contenu;
}

class RemplacementDuJeu : public ExportGerber {
protected:
    // The generated board, two-sided with silkscreen, under the name "carte".
    Resultat exporterCarte(const std::string& contenu) {
        const fs::path typon = ecrire("carte.tpn", contenu);
        return Exporter({"--format", "gerber", typon.string(), sortie_.string()});
    }
    std::string carte() const { return LireTout(TyponGenere()); }
};

// The export owns its names: a later set without face 2 or silkscreen takes the old ones away.
TEST_F(RemplacementDuJeu, LesCouchesQuiNeSontPlusDuJeuPartent) {
    ASSERT_EQ(exporterCarte(carte()).code, 0);
    ecrire("autre.txt", "");
    fs::copy_file(dossier() / "autre.txt", sortie_ / "notes.txt");
    const Resultat r = exporterCarte(TyponFiltre(doc_, [](const ElementTypon& e) {
        return e.Face == 1 && GroupeDuGenre(e.Genre) != Groupe::Seri;
    }));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(fichiers(),
              (std::set<std::string>{"carte.gbl", "carte.gbs", "carte.gko", "carte.drl",
                                     "carte.gbrjob", "carte-fabrication.zip", "notes.txt"}));
    for (const char* nom : {"carte.gtl", "carte.gts", "carte.gto"}) {
        EXPECT_NE(r.err.find("« " + (sortie_ / nom).string() + " » ne fait plus partie du jeu"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_NE(LireTout(sortie_ / "carte.drl").find("NonPlated"), std::string::npos);
}

struct CasReste {
    const char* nom;
    bool decide; // the killed run had moved every old file aside
};

class RestesDUnExportTue : public RemplacementDuJeu,
                           public ::testing::WithParamInterface<CasReste> {};

// A folder in the way of one name stops the export before anything moves; what a killed run
// left is first finished (it had decided) or undone, so the folder holds one whole set.
TEST_P(RestesDUnExportTue, UnJeuEntierResteEnPlace) {
    ASSERT_EQ(exporterCarte(carte()).code, 0);
    const auto ancien = Instantane(sortie_);
    // A run that no longer exists (no process has this number) left its hidden folder.
    const fs::path reste = sortie_ / ".carte.fabrication-999999999-abcdef";
    fs::create_directories(reste / "nouveaux");
    fs::create_directories(reste / "anciens");
    std::ofstream(reste / "nouveaux" / "carte.gto") << "nouveau";
    fs::rename(sortie_ / "carte.gbl", reste / "anciens" / "carte.gbl");
    fs::rename(sortie_ / "carte.gto", reste / "anciens" / "carte.gto");
    if (GetParam().decide) {
        std::ofstream(reste / "decide");
    }
    // A run still going (this process) is left alone.
    const fs::path vivant = sortie_ / (".carte.fabrication-" + std::to_string(::getpid()) + "-x");
    fs::create_directories(vivant);
    // The drill file's name taken by a folder.
    fs::remove(sortie_ / "carte.drl");
    fs::create_directories(sortie_ / "carte.drl" / "dedans");

    const Resultat r = exporterCarte(carte());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Impossible de remplacer « " + (sortie_ / "carte.drl").string() +
                         " » : ce n'est pas un fichier ordinaire."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    auto attendu = ancien;
    attendu.erase("carte.drl");
    attendu["carte.drl"] = "(dossier)";
    attendu["carte.drl/dedans"] = "(dossier)";
    attendu[vivant.filename().string()] = "(dossier)";
    if (GetParam().decide) {
        // Finished: the new files it had in hand are in, the old ones aside are gone.
        attendu.erase("carte.gbl");
        attendu["carte.gto"] = "nouveau";
    }
    EXPECT_EQ(Instantane(sortie_), attendu);
    fs::remove_all(vivant);
}

const CasReste CasRestes[] = {{"tueAvantDeDecider", false}, {"tueApresAvoirDecide", true}};

INSTANTIATE_TEST_SUITE_P(Cas, RestesDUnExportTue, ::testing::ValuesIn(CasRestes),
                         [](const auto& info) { return std::string(info.param.nom); });

// Written again over itself, the set is the same files, and nothing hidden stays behind.
TEST_F(RemplacementDuJeu, UnSecondExportNeLaisseRienDeCache) {
    ASSERT_EQ(exporterCarte(carte()).code, 0);
    const Resultat r = exporterCarte(carte());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(fichiers(), (std::set<std::string>{"carte.gtl", "carte.gbl", "carte.gts", "carte.gbs",
                                                 "carte.gto", "carte.gko", "carte.drl",
                                                 "carte.gbrjob", "carte-fabrication.zip"}));
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

// A text costs its length: each glyph's outline is defined once, then flashed at every place.
TEST_F(JeuGerber, ChaqueGlypheDefiniUneFoisPuisPlace) {
    std::string texte;
    for (int i = 0; i < 400; ++i) {
        texte += "ABCAB ";
    }
    const Resultat r =
        exporterTypon("texte", Typon({"\"Txt\",\"" + texte + "\",0,20,20,0,0,1"}, 11520, 8640));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string gerber = LireTout(sortie_ / "texte.gbl");
    std::size_t macros = 0;
    for (std::size_t p = gerber.find("%AMG"); p != std::string::npos;
         p = gerber.find("%AMG", p + 1)) {
        ++macros;
    }
    EXPECT_EQ(macros, 3U); // A, B and C; the blank draws nothing
    std::size_t eclairs = 0;
    for (std::size_t p = gerber.find("D03*"); p != std::string::npos;
         p = gerber.find("D03*", p + 1)) {
        ++eclairs;
    }
    EXPECT_EQ(eclairs, 400U * 5);
    EXPECT_EQ(gerber.find("G36*"), std::string::npos);
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

struct Flash {
    long long x;
    long long y;
    char forme;
    double largeur; // millimetres
    double hauteur;
};

// The flashes of a layer with their apertures.
std::vector<Flash> Flashs(const std::string& gerber) {
    auto ouvertures = OuverturesDefinies(gerber);
    std::vector<Flash> flashs;
    int courante = 0;
    const std::regex commande(R"((?:^|\n)(?:D(\d+)|X(-?\d+)Y(-?\d+)D03)\*)");
    for (auto it = std::sregex_iterator(gerber.begin(), gerber.end(), commande);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched) {
            courante = std::stoi((*it)[1].str());
        } else if (ouvertures.contains(courante)) {
            const auto& [forme, l, h] = ouvertures[courante];
            flashs.push_back({std::stoll((*it)[2].str()), std::stoll((*it)[3].str()), forme, l, h});
        }
    }
    return flashs;
}

struct CasMasque {
    const char* nom;
    std::vector<std::string> lignes;
    bool dessus;
    bool dessous;
};

// One opening per pad, on its side only, centred on it and the pad grown by the expansion.
TEST_F(JeuGerber, MasqueUneOuvertureParPastille) {
    const std::vector<std::string> face1{
        "\"Car\",\"N\",4,50,50,0,0,1", "\"Civ\",\"N\",3,80,50,0,0,1",
        "\"Cih\",\"N\",3,110,50,0,0,1", "\"Cerc\",\"N\",5,140,50,0,0,1",
        "\"Pist\",\"N\",4,50,50,140,50,1"};
    const std::vector<std::string> face2{"\"Cerc\",\"N\",5,50,100,0,0,2",
                                         "\"Car\",\"N\",4,80,100,0,0,2"};
    std::vector<std::string> deux = face1;
    deux.insert(deux.end(), face2.begin(), face2.end());
    const CasMasque cas[] = {
        {"face1", face1, false, true},
        {"face2", face2, true, false},
        {"deuxFaces", deux, true, true},
    };
    for (const CasMasque& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(sortie_);
        const Resultat r = exporterTypon(c.nom, Typon(c.lignes), {"--masque", "0.1"});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string nom = c.nom;
        EXPECT_EQ(fs::exists(sortie_ / (nom + ".gts")), c.dessus);
        EXPECT_EQ(fs::exists(sortie_ / (nom + ".gbs")), c.dessous);
        for (const auto& [cuivre, masque] :
             {std::pair{".gtl", ".gts"}, std::pair{".gbl", ".gbs"}}) {
            if (!fs::exists(sortie_ / (nom + masque))) {
                continue;
            }
            const std::string gerber = LireTout(sortie_ / (nom + masque));
            EXPECT_NE(gerber.find("%TF.FilePolarity,Negative*%"), std::string::npos);
            const auto pastilles = Flashs(LireTout(sortie_ / (nom + cuivre)));
            const auto ouvertures = Flashs(gerber);
            ASSERT_FALSE(pastilles.empty());
            ASSERT_EQ(ouvertures.size(), pastilles.size()) << masque;
            for (const Flash& p : pastilles) {
                const auto o =
                    std::find_if(ouvertures.begin(), ouvertures.end(), [&](const Flash& f) {
                        return std::llabs(f.x - p.x) <= 1000 && std::llabs(f.y - p.y) <= 1000;
                    });
                ASSERT_NE(o, ouvertures.end()) << p.x << ", " << p.y;
                EXPECT_EQ(std::count_if(ouvertures.begin(), ouvertures.end(),
                                        [&](const Flash& f) { return f.x == o->x && f.y == o->y; }),
                          1);
                EXPECT_EQ(o->forme, p.forme);
                EXPECT_NEAR(o->largeur, p.largeur + 0.2, 0.001);
                EXPECT_NEAR(o->hauteur, p.hauteur + 0.2, 0.001);
            }
        }
    }
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

// The job file names every other file of the set with the function and polarity its header
// states, the board's size from the outline and the finished thickness.
TEST_F(JeuGerber, FichierDeTravailDuJeu) {
    const Resultat r = exporterTypon("carte \"x\"", LireTout(TyponGenere()));
    ASSERT_EQ(r.code, 0);
    QFile fichier(QString::fromStdString((sortie_ / "carte \"x\".gbrjob").string()));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    QJsonParseError erreur{};
    const QJsonDocument job = QJsonDocument::fromJson(fichier.readAll(), &erreur);
    ASSERT_EQ(erreur.error, QJsonParseError::NoError) << erreur.errorString().toStdString();
    const QJsonObject racine = job.object();
    EXPECT_EQ(racine["Header"]["GenerationSoftware"]["Vendor"].toString(), "Velorne");
    EXPECT_FALSE(racine["Header"]["CreationDate"].toString().isEmpty());
    const QJsonValue specs = racine["GeneralSpecs"];
    EXPECT_EQ(specs["ProjectId"]["Name"].toString(), "carte \"x\"");
    EXPECT_NEAR(specs["Size"]["X"].toDouble(), 203.2, 0.001);
    EXPECT_NEAR(specs["Size"]["Y"].toDouble(), 152.4, 0.001);
    EXPECT_EQ(specs["LayerNumber"].toInt(), 2);
    EXPECT_DOUBLE_EQ(specs["BoardThickness"].toDouble(), 1.6);
    std::set<std::string> listes;
    for (const QJsonValue& f : racine["FilesAttributes"].toArray()) {
        const std::string nom = f["Path"].toString().toStdString();
        listes.insert(nom);
        const std::string contenu = LireTout(sortie_ / nom);
        const std::string fonction = f["FileFunction"].toString().toStdString();
        const std::string polarite = f["FilePolarity"].toString().toStdString();
        EXPECT_TRUE(contenu.find("TF.FileFunction," + fonction +
                                 (nom.ends_with(".drl") ? "\n" : "*%")) != std::string::npos)
            << nom << " : " << fonction;
        EXPECT_EQ(polarite, nom.ends_with("s") ? "Negative" : "Positive") << nom;
    }
    std::set<std::string> autres = fichiers();
    autres.erase("carte \"x\".gbrjob");
    autres.erase("carte \"x\"-fabrication.zip");
    EXPECT_EQ(listes, autres);
}

} // namespace
} // namespace velorne::test

namespace velorne::test {
namespace {

// The archive to upload holds every other file of the set, byte for byte.
TEST_F(JeuGerber, ArchiveDuJeu) {
    const Resultat r = exporterTypon("carte", LireTout(TyponGenere()));
    ASSERT_EQ(r.code, 0);
    int code = 0;
    zip_t* archive = zip_open((sortie_ / "carte-fabrication.zip").c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr) << code;
    std::set<std::string> dedans;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const std::string nom = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        dedans.insert(nom);
        zip_stat_t etat;
        ASSERT_EQ(zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &etat), 0);
        std::string contenu(etat.size, '\0');
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(zip_fread(f, contenu.data(), etat.size), static_cast<zip_int64_t>(etat.size));
        zip_fclose(f);
        EXPECT_EQ(contenu, LireTout(sortie_ / nom)) << nom;
        EXPECT_EQ(etat.comp_method, ZIP_CM_DEFLATE) << nom;
    }
    zip_close(archive);
    std::set<std::string> autres = fichiers();
    autres.erase("carte-fabrication.zip");
    EXPECT_EQ(dedans, autres);
}

} // namespace
} // namespace velorne::test
