/*
 * Holds the helpers shared by the print export tests. Exporter runs the export command in process
 * and captures its exit code and both streams. TyponFiltre and Fabrication::reference build the
 * screen's reference picture by exporting a filtered typon to PNG, and Comparer counts how many
 * pixels two pictures agree on, dark or light. Fabrication gives each test its own temporary
 * folder and points VELORNE_HOME at a "programme" folder inside it for the test's lifetime,
 * putting the old value back in its destructor.
 */
#pragma once

#include "app/commande_export.h"
#include "document/document.h"
#include "document/typon_io.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorne::test {

namespace fs = std::filesystem;

struct Resultat {
    int code;
    std::string out;
    std::string err;
};

inline Resultat Exporter(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    // The command's return value is the exit code. The tests read 0 as success, 1 as a failed
    // export and 2 as a usage error.
    const int code = CommandeExport(args, out, err);
    return {code, out.str(), err.str()};
}

inline std::string LireTout(const fs::path& chemin) {
    // Binary mode keeps CRLF line ends, so content compares byte for byte; a file that cannot be
    // opened reads as an empty string.
    std::ifstream lu(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(lu), {}};
}

// The typon generated for these tests: gen_typon.py --elements 400 --seed 7.
inline fs::path TyponGenere() {
    return fs::path(VELORNE_TEST_DATA) / "carte_fabrication.tpn";
}

inline Document LireDocument(const fs::path& chemin) {
    Document doc;
    doc.ModeFichier = 1;
    LireTyponDepuis(doc, chemin, CouleursParDefaut);
    return doc;
}

using Filtre = std::function<bool(const ElementTypon&)>;

// A typon file holding only the elements the filter keeps, on the same sheet.
inline std::string TyponFiltre(const Document& doc, const Filtre& garder) {
    std::string s;
    for (const Magasin* magasin : doc.magasins()) {
        // Stores are indexed from 1 to Nb inclusive.
        for (int i = 1; i <= magasin->Nb(); ++i) {
            if (garder((*magasin)[i])) {
                s += FormaterLigneElement((*magasin)[i]);
            }
        }
    }
    // Height comes before width, as in the sheet line of the PDF test's row.
    s += "\"Taille\",\"N\",0," + std::to_string(doc.HauteurTypon) + "," +
         std::to_string(doc.LargeurTypon) + ",0,0,0\r\n";
    return s;
}

inline bool EstPastille(const ElementTypon& e) {
    return e.Genre == "Cerc" || e.Genre == "Car" || e.Genre == "Cih" || e.Genre == "Civ";
}

// Pixels of the pad holes the screen paints (radius 1 around each centre of that face).
inline std::vector<std::pair<int, int>> PixelsDesTrous(const Document& doc, int face) {
    std::vector<std::pair<int, int>> pixels;
    const Magasin& pastilles = face == 1 ? doc.Pastilles1 : doc.Pastilles2;
    for (int i = 1; i <= pastilles.Nb(); ++i) {
        if (EstPastille(pastilles[i])) {
            const int x = static_cast<int>(pastilles[i].X1);
            const int y = static_cast<int>(pastilles[i].Y1);
            // The centre and its four neighbours, a plus of radius 1 around coordinates truncated
            // to integers.
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                pixels.emplace_back(x + dx, y + dy);
            }
        }
    }
    return pixels;
}

inline bool Sombre(QRgb p) {
    return qGray(p) < 128;
}

struct Accord {
    long egaux = 0;
    long total = 0;
    long sombresA = 0;
    long sombresB = 0;
    // With nothing compared the rate is 0, so an empty comparison can never pass a check such as ≥
    // 0.99.
    double taux() const { return total == 0 ? 0.0 : static_cast<double>(egaux) / total; }
};

// Pixels dark in both or light in both, the excluded ones left out.
inline Accord Comparer(const QImage& a, const QImage& b,
                       const std::vector<std::pair<int, int>>& exclus = {}) {
    Accord r;
    // Pictures of different sizes give all zeros, which fails any rate check.
    if (a.size() != b.size()) {
        return r;
    }
    // One flag per pixel in row order. Excluded points outside the picture are dropped.
    std::vector<bool> ignore(static_cast<std::size_t>(a.width() * a.height()), false);
    for (const auto& [x, y] : exclus) {
        if (x >= 0 && y >= 0 && x < a.width() && y < a.height()) {
            ignore[static_cast<std::size_t>(y * a.width() + x)] = true;
        }
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (ignore[static_cast<std::size_t>(y * a.width() + x)]) {
                continue;
            }
            const bool sa = Sombre(a.pixel(x, y));
            const bool sb = Sombre(b.pixel(x, y));
            ++r.total;
            r.egaux += sa == sb ? 1 : 0;
            r.sombresA += sa ? 1 : 0;
            r.sombresB += sb ? 1 : 0;
        }
    }
    return r;
}

inline std::ostream& operator<<(std::ostream& os, const Accord& a) {
    return os << a.egaux << " / " << a.total << " pixels d'accord (" << a.taux() * 100
              << " %), sombres " << a.sombresA << " et " << a.sombresB;
}

// A temporary folder and a program folder of its own, so the settings are the defaults.
class Fabrication : public ::testing::Test {
protected:
    Fabrication() {
        // qgetenv gives a null array when the variable is unset, which the destructor uses to
        // choose between unsetting and restoring.
        ancienHome_ = qgetenv("VELORNE_HOME");
        // The temporary directory member is built before this body runs, so dossier() already
        // names a real folder here.
        qputenv("VELORNE_HOME", QByteArray::fromStdString((dossier() / "programme").string()));
    }
    ~Fabrication() override {
        if (ancienHome_.isNull()) {
            qunsetenv("VELORNE_HOME");
        } else {
            qputenv("VELORNE_HOME", ancienHome_);
        }
    }

    // Each test gets a new QTemporaryDir, removed with it.
    fs::path dossier() const { return fs::path(temp_.path().toStdString()); }

    fs::path ecrire(const std::string& nom, const std::string& contenu) const {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the path is returned.
        std::ofstream(dossier() / nom, std::ios::binary) << contenu;
        return dossier() / nom;
    }

    // The screen's picture of the elements kept, at zoom 1 with no grid, for that face.
    QImage reference(const Document& doc, const Filtre& garder, int face) const {
        // Each call overwrites reference.tpn and reference.png in the test's folder.
        const fs::path typon = ecrire("reference.tpn", TyponFiltre(doc, garder));
        const fs::path png = dossier() / "reference.png";
        const Resultat r = Exporter({"--format", "png", "--grille", "aucune", "--face",
                                     std::to_string(face), typon.string(), png.string()});
        EXPECT_EQ(r.code, 0) << r.err;
        // If the PNG export failed, this loads a null image and the later comparison fails on
        // size.
        return QImage(QString::fromStdString(png.string()));
    }

    QTemporaryDir temp_;
    QByteArray ancienHome_;
};

} // namespace velorne::test
