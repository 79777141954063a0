/*
 * Runs the export command in-process through CommandeExport and checks what it writes. For each
 * option it checks the PNG's size and chosen pixels, and it compares the whole picture pixel for
 * pixel with a direct RasterSurface redraw. It also checks exit codes and messages for bad command
 * lines, and that a failure leaves no file behind or keeps the old one. The PNG's pHYs physical
 * size is checked, and the output must match, byte for byte, the output of the built program run
 * as a child process. Each test gets a fresh temporary directory holding the typon, with
 * VELORNE_HOME pointed at a "programme" subfolder of it, and the fixture puts the variable back
 * afterwards.
 */
#include "app/commande_export.h"
#include "document/couleur.h"
#include "document/document.h"
#include "document/typon_io.h"
#include "render/etat_dessin.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "settings/core/code_acces.h"
#include "settings/core/fichier_reglages.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velorne {
namespace {

namespace fs = std::filesystem;

// A face-1 filled rectangle, a face-2 one and a face-1 silkscreen line on a sheet of
// 4500 x 3000 twips (300 x 200 pixels at 96 DPI).
const std::string Typon = "\"Lig\",\"N\",0,250,53,290,53,1\r\n"
                          "\"Plin\",\"N\",0,100,100,120,110,1\r\n"
                          "\"Plin\",\"N\",0,200,51,210,58,2\r\n"
                          "\"Taille\",\"N\",0,3000,4500,0,0,0\r\n"
                          "\"Copyright\",\"Razezod E03/12/202605/12/2026\"\r\n";

// Default colour table; the expected colours below hold only while no settings file under the
// VELORNE_HOME folder overrides it.
const TableCouleurs& C = CouleursParDefaut;

// What one run of the command reports: its exit code and all it wrote to the error stream;
// standard output is dropped.
struct Resultat {
    int code;
    std::string err;
};

// A pixel to check in the written PNG and the colour it must have, compared on red, green and blue
// only.
struct PixelAttendu {
    int x;
    int y;
    Couleur couleur;
};

class Export : public ::testing::Test {
protected:
    // Saves the caller's VELORNE_HOME before overriding it, then writes the default typon so every
    // test starts with an input; the "programme" folder is only named here, and a test that needs
    // it creates it.
    Export() {
        ancienHome_ = qgetenv("VELORNE_HOME");
        qputenv("VELORNE_HOME", QByteArray::fromStdString((dossier() / "programme").string()));
        entree_ = ecrire("carte.tpn", Typon);
    }
    ~Export() override {
        // qgetenv gives a null array when the variable was unset, so that case is unset again
        // rather than left set to an empty value.
        if (ancienHome_.isNull()) {
            qunsetenv("VELORNE_HOME");
        } else {
            qputenv("VELORNE_HOME", ancienHome_);
        }
    }

    // Root of the per-test temporary directory, removed together with temp_ when the fixture is
    // destroyed.
    fs::path dossier() const { return fs::path(temp_.path().toStdString()); }
    std::string entree() const { return entree_; }
    std::string sortie() const { return (dossier() / "carte.png").string(); }

    // Binary mode keeps the typon's CRLF line ends unchanged; the stream is a temporary, so it is
    // flushed and closed before the path is returned.
    std::string ecrire(const std::string& nom, const std::string& contenu) const {
        std::ofstream(dossier() / nom, std::ios::binary) << contenu;
        return (dossier() / nom).string();
    }

    // Calls the command directly with argv-like arguments, without starting a process.
    static Resultat exporter(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = CommandeExport(args, out, err);
        return {code, err.str()};
    }

    // Exports with the options, then checks the picture's size and pixels.
    void verifier(std::vector<std::string> options, int largeur, int hauteur,
                  const std::vector<PixelAttendu>& pixels) {
        // Format first and the two files last, the order every verified export uses; options is
        // taken by value so the caller's list stays untouched.
        options.insert(options.begin(), {"--format", "png"});
        options.push_back(entree());
        options.push_back(sortie());
        const Resultat r = exporter(options);
        ASSERT_EQ(r.code, 0) << r.err;
        // A successful export must also leave the error stream empty.
        EXPECT_EQ(r.err, "");
        const QImage image(QString::fromStdString(sortie()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), largeur);
        EXPECT_EQ(image.height(), hauteur);
        for (const PixelAttendu& p : pixels) {
            const QRgb rgb = image.pixel(p.x, p.y);
            const Couleur lu{static_cast<std::uint8_t>(qRed(rgb)),
                             static_cast<std::uint8_t>(qGreen(rgb)),
                             static_cast<std::uint8_t>(qBlue(rgb))};
            // Each mismatch reports its coordinates, so one failing pixel does not hide the
            // others.
            EXPECT_TRUE(lu == p.couleur) << "(" << p.x << ", " << p.y << ")";
        }
    }

    // Holds the files of one test and goes away with the fixture.
    QTemporaryDir temp_;
    // VELORNE_HOME as found before the test, null when it was unset.
    QByteArray ancienHome_;
    // The typon path that verifier passes; a test may replace it before calling verifier.
    std::string entree_;
};

// At zoom 1 a sheet of 4500 x 3000 twips gives 300 x 200 pixels, one pixel per file unit. The
// face-1 rectangle from (100,100) to (120,110) covers both corners, and (121,111) just past it is
// background. The face-2 rectangle takes the far colour because face 1 is shown, and the
// silkscreen line is black. Column 3 shows the separator on row 40, the grid on row 30 and the
// background on row 33.
TEST_F(Export, Zoom1TailleDuFichierEtElementsAuxBonsPixels) {
    verifier({}, 300, 200,
             {{105, 105, C[CouleurFace1]},
              {120, 110, C[CouleurFace1]},
              {205, 55, C[CouleurFace2Loin]},
              {273, 53, Noir},
              {3, 40, C[CouleurSeparateur]},
              {3, 30, C[CouleurGrille]},
              {3, 33, C[CouleurFond]},
              {121, 111, C[CouleurFond]}});
}

// Every kind of element on both faces, texts included, over the grid: the file holds, pixel for
// pixel, what a whole redraw paints on a white picture whose colours it writes.
TEST_F(Export, ChaquePixelCommeLeRedessinDUneImageBlanche) {
    // Each line is one element with its face as the last field; the Taille line gives 3000 x 4500
    // twips, so zoom 2 yields 600 x 400.
    const std::string typon = "\"Txt\",\"+12V\",0,28,23,1,1,1\r\n"
                              "\"Txt\",\"GND\",0,60,40,0,0,2\r\n"
                              "\"Car\",\"N\",3,65,70,0,0,1\r\n"
                              "\"Cerc\",\"N\",3,100,50,0,0,2\r\n"
                              "\"Civ\",\"N\",4,130,60,0,0,1\r\n"
                              "\"Cih\",\"N\",4,160,60,0,0,2\r\n"
                              "\"Pist\",\"N\",4,20,100,120,100,1\r\n"
                              "\"Pist\",\"N\",6,30,110,90,150,2\r\n"
                              "\"Tri\",\"N\",0,150,100,170,120,1\r\n"
                              "\"Plin\",\"N\",0,180,20,200,40,2\r\n"
                              "\"Lig\",\"N\",0,10,150,100,180,1\r\n"
                              "\"Taille\",\"N\",0,3000,4500,0,0,0\r\n";
    const std::string entree = ecrire("plein.tpn", typon);
    const Resultat r = exporter({"--format", "png", "--zoom", "2", entree, sortie()});
    ASSERT_EQ(r.code, 0) << r.err;
    // Converted to RGB32 so that the comparison does not depend on the format the decoder picks,
    // such as a palette image.
    const QImage lue =
        QImage(QString::fromStdString(sortie())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(lue.size(), QSize(600, 400));

    // The expected picture: the same typon parsed into a Document and redrawn whole at zoom 2 on
    // face 1 with grid step 254, which must agree with what the command uses when given only
    // --zoom 2.
    Document doc;
    doc.ModeFichier = 1;
    LireTyponTexte(doc, typon, C);
    RasterSurface surface(GenreSurface::FenetreDessin, 600, 400);
    surface.setScale(0, 0, 300, 200);
    EtatDessin etat;
    // Both bounds sit at the centre of the 300 x 200 scale set above.
    etat.MiniX = etat.MaxiX = 150;
    etat.MiniY = etat.MaxiY = 100;
    etat.PasGrille = 254;
    TableCouleurs couleurs = C;
    ContexteRendu ctx{doc, etat, couleurs};
    ctx.ZoomImpose = 2.0F;
    ctx.FaceImposee = 1;
    RedessinerTypon(ctx, surface);
    const QImage& attendue = surface.image();
    int differents = 0;
    std::set<QRgb> couleursVues;
    for (int y = 0; y < attendue.height(); ++y) {
        for (int x = 0; x < attendue.width(); ++x) {
            differents += lue.pixel(x, y) == attendue.pixel(x, y) ? 0 : 1;
            couleursVues.insert(attendue.pixel(x, y));
        }
    }
    EXPECT_EQ(differents, 0);
    // Background, grid, both faces and the texts at least: the board was drawn.
    EXPECT_GE(couleursVues.size(), 5U);
}

// At zoom 2 each file unit is a 2 x 2 cell. The rectangle from 100 to 120 covers pixels 200 to 241
// across (120 x 2 + 1) and 200 to 221 down, so (242,222) and (199,203) are background. The
// separator row moves from 40 to 81, and row 80 is background.
TEST_F(Export, Zoom2DoubleLImageEtCouvreDesCellulesDe2Pixels) {
    verifier({"--zoom", "2"}, 600, 400,
             {{200, 200, C[CouleurFace1]},
              {241, 221, C[CouleurFace1]},
              {242, 222, C[CouleurFond]},
              {199, 203, C[CouleurFond]},
              {411, 105, C[CouleurFace2Loin]},
              {547, 107, Noir},
              {7, 81, C[CouleurSeparateur]},
              {7, 80, C[CouleurFond]}});
}

// Face 2 swaps the roles: the face-1 rectangle takes the far colour and the face-2 one the near
// colour. With a dot grid of step 127 only marks are painted, so (3,40), a separator pixel with
// lines at zoom 1, is background here.
TEST_F(Export, Face2GrillePointsPas127EtFantaisie) {
    verifier({"--face", "2", "--grille", "points", "--pas", "127"}, 300, 200,
             {{105, 105, C[CouleurFace1Loin]},
              {205, 55, C[CouleurFace2]},
              {40, 40, C[CouleurSeparateur]},
              {50, 40, C[CouleurGrille]},
              {45, 40, C[CouleurFond]},
              {3, 40, C[CouleurFond]}});
    // A second export over the same output with only --fantaisie: the fantaisie colours fill both
    // faces and some background points, while (76,100), (10,10) and (3,40) keep the plain
    // background.
    verifier({"--fantaisie"}, 300, 200,
             {{105, 105, FantaisieFace1},
              {205, 55, FantaisieFace2},
              {95, 95, FantaisieFond},
              {81, 32, FantaisieFond},
              {269, 129, FantaisieFond},
              {76, 100, C[CouleurFond]},
              {10, 10, C[CouleurFond]},
              {3, 40, C[CouleurFond]}});
}

// Zoom 3 gives 900 x 600 and puts the rectangle at pixels 300 to 362, so (315,315) lies inside it;
// with no grid, the other points checked keep the background.
TEST_F(Export, GrilleAucuneLaisseLeFondNu) {
    verifier({"--grille", "aucune", "--zoom", "3"}, 900, 600,
             {{1, 1, C[CouleurFond]},
              {121, 121, C[CouleurFond]},
              {121, 10, C[CouleurFond]},
              {315, 315, C[CouleurFace1]}});
}

// Replaces the fixture's typon before verifier reads entree_; with no Taille line the sheet is 768
// x 576, and its bottom-right pixel is background.
TEST_F(Export, SansLigneTailleLaFeuilleParDefaut) {
    entree_ = ecrire("sans_taille.tpn", "\"Plin\",\"N\",0,700,500,760,570,1\r\n");
    verifier({}, 768, 576, {{730, 560, C[CouleurFace1]}, {767, 575, C[CouleurFond]}});
}

// Settings written to the folder VELORNE_HOME points at replace the background and face-1 colours
// in the export.
TEST_F(Export, CouleursLuesDansLesReglages) {
    Reglages reglages;
    reglages.Couleurs[CouleurFond] = Couleur{10, 20, 30};
    reglages.Couleurs[CouleurFace1] = Couleur{40, 50, 60};
    // Created here, since the fixture only names this folder.
    fs::create_directories(dossier() / "programme");
    ASSERT_TRUE(EcrireReglages(dossier() / "programme", reglages, nullptr, CoutHachageMinimal));
    verifier({}, 300, 200, {{3, 33, Couleur{10, 20, 30}}, {105, 105, Couleur{40, 50, 60}}});
}

// One refused export: the options placed before the files, an input name inside the temporary
// directory, the start of the expected message, and the exit code.
struct CasErreur {
    const char* nom;
    std::vector<std::string> options; // before the two files
    const char* entree;               // "" for the fixture's typon
    const char* message;
    int code; // 1: the files; 2: the command line, whose usage follows the message
};

// Reuses the temporary directory and VELORNE_HOME handling of Export, with one CasErreur per
// instance.
class ExportErreur : public Export, public ::testing::WithParamInterface<CasErreur> {};

TEST_P(ExportErreur, CodeMessageEtAucunFichier) {
    const CasErreur& cas = GetParam();
    std::vector<std::string> args = cas.options;
    // An empty name keeps the fixture's typon; "." resolves to the temporary directory itself, so
    // the input is a directory.
    args.push_back(*cas.entree == '\0' ? entree() : (dossier() / cas.entree).string());
    args.push_back(sortie());
    const Resultat r = exporter(args);
    EXPECT_EQ(r.code, cas.code);
    // Every message starts with the program name.
    EXPECT_TRUE(r.err.starts_with(std::string("velorne : ") + cas.message)) << r.err;
    // The usage text follows the message exactly when the code is 2, so a file error must not
    // print it.
    EXPECT_EQ(r.err.find("\nUsage : velorne export --format ") != std::string::npos, cas.code == 2)
        << r.err;
    EXPECT_FALSE(fs::exists(sortie()));
    std::vector<fs::path> restes;
    for (const auto& f : fs::directory_iterator(dossier())) {
        restes.push_back(f.path().filename());
    }
    // Only the typon, plus the settings folder if it exists, may remain: a failed export leaves
    // neither the output nor any working file.
    EXPECT_EQ(restes.size(), 1U + (fs::exists(dossier() / "programme") ? 1U : 0U));
}

// Code 1 only for an input that is missing or is a directory; every option problem is code 2. The
// cases for svg, pdf and gerber show that those formats reject their own repeated or invalid
// options too.
const CasErreur CasErreurs[] = {
    {"entreeAbsente", {"--format", "png"}, "absent.tpn", "le fichier", 1},
    {"entreeDossier", {"--format", "png"}, ".", "« ", 1},
    {"zoom5", {"--format", "png", "--zoom", "5"}, "", "valeur invalide pour --zoom « 5 »", 2},
    {"zoom1_5", {"--format", "png", "--zoom", "1.5"}, "", "valeur invalide pour --zoom", 2},
    {"face3", {"--format", "png", "--face", "3"}, "", "valeur invalide pour --face", 2},
    {"grille", {"--format", "png", "--grille", "carre"}, "", "valeur invalide pour --grille", 2},
    {"pas", {"--format", "png", "--pas", "100"}, "", "valeur invalide pour --pas", 2},
    {"eps", {"--format", "eps"}, "", "format non pris en charge « eps »", 2},
    {"dxf", {"--format", "dxf"}, "", "format non pris en charge « dxf »", 2},
    {"sansFormat", {}, "", "option --format manquante", 2},
    {"optionInconnue", {"--format", "png", "--miroir"}, "", "option inconnue « --miroir »", 2},
    // A repeated option is refused, whichever value comes last.
    {"formatRepete",
     {"--format", "gerber", "--format", "png"},
     "",
     "option répétée « --format »",
     2},
    {"formatPngRepete",
     {"--format", "png", "--format", "svg"},
     "",
     "option répétée « --format »",
     2},
    {"zoomRepete",
     {"--format", "png", "--zoom", "2", "--zoom", "2"},
     "",
     "option répétée « --zoom »",
     2},
    {"drapeauRepete",
     {"--format", "png", "--fantaisie", "--fantaisie"},
     "",
     "option répétée « --fantaisie »",
     2},
    {"faceSvgRepetee",
     {"--format", "svg", "--face", "1", "--face", "2"},
     "",
     "option répétée « --face »",
     2},
    {"titreRepete", {"--format", "pdf", "--titre", "--titre"}, "", "option répétée « --titre »", 2},
    {"percageRepete",
     {"--format", "gerber", "--percage", "1", "--percage", "2"},
     "",
     "option répétée « --percage »",
     2},
    {"percageInvalide",
     {"--format", "gerber", "--percage", "0"},
     "",
     "valeur invalide pour --percage « 0 »",
     2},
    {"serigraphieMiroir",
     {"--format", "svg", "--serigraphie", "--miroir", "vertical"},
     "",
     "--serigraphie ne s'imprime qu'avec la face 1",
     2},
    {"echelle", {"--format", "pdf", "--echelle", "5"}, "", "valeur invalide pour --echelle", 2},
};

// Each instance is named after its nom field.
INSTANTIATE_TEST_SUITE_P(Cas, ExportErreur, ::testing::ValuesIn(CasErreurs),
                         [](const auto& info) { return std::string(info.param.nom); });

// A flag with no value at the end, a third file and a missing second file are all command-line
// errors. The usage printed depends on the format (SORTIE.png for png, DOSSIER for gerber), and
// the count agrees with its word: "1 donné", "3 donnés".
TEST_F(Export, ValeurManquanteOuFichiersEnTrop) {
    Resultat r = exporter({"--format", "png", entree(), "--zoom"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("valeur manquante pour --zoom"), std::string::npos) << r.err;
    r = exporter({"--format", "png", entree(), sortie(), "autre.png"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "velorne : il faut deux fichiers, ENTREE.tpn et SORTIE.png (3 donnés).\n"
                     "Usage : velorne export --format png [--zoom 1|2|3|4] [--face 1|2]\n"
                     "        [--grille lignes|points|aucune] [--pas 254|127] [--fantaisie]\n"
                     "        [--fond IMAGE [--fond-dpi N]] ENTREE.tpn SORTIE.png\n"
                     "« velorne export --help » en dit plus.\n");
    r = exporter({"--format", "gerber", entree()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.starts_with("velorne : il faut deux fichiers, ENTREE.tpn et DOSSIER (1 donné)"
                                  ".\nUsage : velorne export --format gerber [--percage MM] "
                                  "[--masque MM] ENTREE.tpn\n        DOSSIER\n"))
        << r.err;
    EXPECT_FALSE(fs::exists(sortie()));
}

TEST_F(Export, SortieImpossibleAEcrireRienNEstCree) {
    // The parent folder does not exist: the command must fail with code 1 and must not create it.
    const std::string cible = (dossier() / "absent" / "carte.png").string();
    const Resultat r = exporter({"--format", "png", entree(), cible});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("impossible d'écrire"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dossier() / "absent"));
}

TEST_F(Export, NeRemplaceJamaisLeTyponLu) {
    // Input and output are the same path: refused with code 1, and the typon stays byte for byte
    // as written.
    const Resultat r = exporter({"--format", "png", entree(), entree()});
    EXPECT_EQ(r.code, 1);
    std::ifstream lu(entree(), std::ios::binary);
    const std::string contenu((std::istreambuf_iterator<char>(lu)), {});
    EXPECT_EQ(contenu, Typon);
}

TEST_F(Export, UnEchecLaisseLAncienneImageIntacte) {
    ecrire("carte.png", "ancienne");
    // Zoom 9 is refused while the options are read, code 2, so the existing file is never touched;
    // the export that follows shows the same path is still written and replaced.
    const Resultat r = exporter({"--format", "png", "--zoom", "9", entree(), sortie()});
    EXPECT_EQ(r.code, 2);
    std::ifstream lu(sortie(), std::ios::binary);
    const std::string contenu((std::istreambuf_iterator<char>(lu)), {});
    EXPECT_EQ(contenu, "ancienne");

    ASSERT_EQ(exporter({"--format", "png", entree(), sortie()}).code, 0);
    EXPECT_EQ(QImage(QString::fromStdString(sortie())).width(), 300);
}

// The pHYs chunk of a PNG file: pixels per metre across and down, and its unit byte.
struct Phys {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    // Stays -1 when no chunk is found, a value no unit byte can take.
    int unite = -1;
};

Phys LirePhys(const std::string& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(flux)),
                             std::istreambuf_iterator<char>());
    // The chunk type is followed by 9 data bytes: X and Y as 4-byte big-endian counts, then a unit
    // byte, so 13 bytes from the tag must be present.
    const std::size_t ou = octets.find("pHYs");
    if (ou == std::string::npos || ou + 13 > octets.size()) {
        return {};
    }
    // Reads a big-endian 32-bit word: bytes 00 00 0E C4 give 0x0EC4 = 3780.
    auto mot = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            v = (v << 8) | static_cast<unsigned char>(octets[i + k]);
        }
        return v;
    };
    // In PNG, unit 1 means the counts are pixels per metre.
    return {mot(ou + 4), mot(ou + 8), static_cast<unsigned char>(octets[ou + 12])};
}

// A 4,5 x 6,0 cm sheet as the file holds it, 2550 x 3405 twips: 44.98 x 60.06 mm at any zoom.
TEST_F(Export, TaillePhysiqueDuPngLaFeuilleDuFichier) {
    // The Taille line gives height then width: 3405 and 2550 twips, so 227 x 170 pixels at zoom 1
    // (twips / 15).
    const std::string typon =
        ecrire("feuille.tpn", "\"Plin\",\"N\",0,10,10,20,20,1\r\n"
                              "\"Taille\",\"N\",0,3405,2550,0,0,0\r\n"
                              "\"Copyright\",\"Razezod E03/12/202605/12/2026\"\r\n");
    for (const int zoom : {1, 4}) {
        const Resultat r =
            exporter({"--format", "png", "--zoom", std::to_string(zoom), typon, sortie()});
        ASSERT_EQ(r.code, 0) << r.err;
        const QImage image(QString::fromStdString(sortie()));
        ASSERT_EQ(image.width(), 170 * zoom);
        ASSERT_EQ(image.height(), 227 * zoom);
        const Phys phys = LirePhys(sortie());
        ASSERT_EQ(phys.unite, 1) << "zoom " << zoom; // per metre
        // Millimetres = pixels * 1000 / pixels per metre; 2550 twips / 1440 * 25.4 gives 44.98 mm,
        // so at zoom 4 the density must grow fourfold along with the pixels.
        EXPECT_NEAR(image.width() * 1000.0 / phys.x, 44.98, 0.02) << "zoom " << zoom;
        EXPECT_NEAR(image.height() * 1000.0 / phys.y, 60.06, 0.02) << "zoom " << zoom;
    }
}

// The program starts its GUI application only for a text: the same file comes out of a
// process that drew without it as out of this one, which has it, and a text is still drawn.
TEST_F(Export, LeProgrammeSansTexteEcritLeMemeFichier) {
    struct Cas {
        const char* nom;
        std::string typon;
    };
    // A board with no text, the same board with one text, and a sheet with no elements.
    const std::vector<Cas> cas{
        {"sans_texte", Typon},
        {"texte", "\"Txt\",\"+12V\",0,28,23,1,1,1\r\n" + Typon},
        {"vide", "\"Taille\",\"N\",0,3000,4500,0,0,0\r\n"},
    };
    for (const Cas& c : cas) {
        const std::string typon = ecrire(std::string(c.nom) + ".tpn", c.typon);
        const fs::path ici = dossier() / (std::string(c.nom) + "_ici.png");
        const fs::path processus = dossier() / (std::string(c.nom) + "_processus.png");
        const Resultat r =
            exporter({"--format", "png", "--zoom", "2", "--fantaisie", typon, ici.string()});
        ASSERT_EQ(r.code, 0) << c.nom << r.err;

        // The child inherits this process's environment, VELORNE_HOME included, so both runs read
        // the same settings folder.
        QProcess programme;
        // VELORNE_BINARY is the built program's path, a macro fixed at compile time; it runs the
        // same export as a separate process.
        programme.start(QStringLiteral(VELORNE_BINARY),
                        {"export", "--format", "png", "--zoom", "2", "--fantaisie",
                         QString::fromStdString(typon),
                         QString::fromStdString(processus.string())});
        // A child that takes more than thirty seconds fails the test.
        ASSERT_TRUE(programme.waitForFinished(30000)) << c.nom;
        ASSERT_EQ(programme.exitCode(), 0)
            << c.nom << programme.readAllStandardError().toStdString();

        std::ifstream a(ici, std::ios::binary);
        std::ifstream b(processus, std::ios::binary);
        const std::string octetsIci{std::istreambuf_iterator<char>(a), {}};
        const std::string octetsProcessus{std::istreambuf_iterator<char>(b), {}};
        EXPECT_FALSE(octetsIci.empty()) << c.nom;
        // Byte equality, not pixel equality: headers, chunks and compressed data must match too.
        EXPECT_TRUE(octetsIci == octetsProcessus) << c.nom;
    }
}

} // namespace
} // namespace velorne
