// Runs of the program exporting a set over an older one, killed at moments spread over the
// run: what is left never mixes the two sets, and once taken up it is one set whole.
#include "fabrication_fixture.h"
#include "print/export_gerber.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <sys/types.h>
#include <thread>
#include <zip.h>

namespace velorne::test {
namespace {

// A file's content less its creation date, which differs from run to run; an archive's
// entries, each so.
std::string SansDate(const std::string& nom, const std::string& contenu);

std::string LignesSansDate(const std::string& contenu) {
    std::istringstream lignes(contenu);
    std::string resultat;
    std::string l;
    while (std::getline(lignes, l)) {
        if (l.find("CreationDate") == std::string::npos) {
            resultat += l + '\n';
        }
    }
    return resultat;
}

std::string EntreesSansDate(const fs::path& archive) {
    int erreur = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &erreur);
    if (z == nullptr) {
        return "(archive illisible)";
    }
    std::string resultat;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::string contenu(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (f != nullptr) {
            zip_fread(f, contenu.data(), st.size);
            zip_fclose(f);
        }
        resultat += std::string(st.name) + ":" + SansDate(st.name, contenu);
    }
    zip_close(z);
    return resultat;
}

std::string SansDate(const std::string& nom, const std::string& contenu) {
    return nom.ends_with(".zip") ? contenu : LignesSansDate(contenu);
}

using Jeu = std::map<std::string, std::string>; // visible file name -> content less its date

Jeu LireJeu(const fs::path& dossier) {
    Jeu jeu;
    for (const auto& f : fs::directory_iterator(dossier)) {
        const std::string n = f.path().filename().string();
        if (n.starts_with(".") || !n.starts_with("carte")) {
            continue;
        }
        jeu[n] = n.ends_with(".zip") ? EntreesSansDate(f.path()) : SansDate(n, LireTout(f.path()));
    }
    return jeu;
}

bool ToutDe(const Jeu& vu, const Jeu& jeu) {
    for (const auto& [n, contenu] : vu) {
        const auto trouve = jeu.find(n);
        if (trouve == jeu.end() || trouve->second != contenu) {
            return false;
        }
    }
    return true;
}

class JeuTue : public Fabrication {
protected:
    void SetUp() override {
        sortie_ = dossier() / "fab";
        // The old set: both faces and the silkscreen; the new one: face 1 alone, so that it
        // also takes three layers of the old one away.
        ancienTypon_ = ecrire("ancien.tpn", LireTout(TyponGenere()));
        fs::create_directories(dossier() / "nouveau");
        nouveauTypon_ = dossier() / "nouveau" / "carte.tpn";
        std::ofstream(nouveauTypon_, std::ios::binary)
            << TyponFiltre(LireDocument(TyponGenere()), [](const ElementTypon& e) {
                   return e.Face == 1 && GroupeDuGenre(e.Genre) != Groupe::Seri;
               });
        fs::create_directories(dossier() / "ancien");
        fs::copy_file(ancienTypon_, dossier() / "ancien" / "carte.tpn");
        ancienTypon_ = dossier() / "ancien" / "carte.tpn";
    }

    void poserAncien() {
        fs::remove_all(sortie_);
        const Resultat r =
            Exporter({"--format", "gerber", ancienTypon_.string(), sortie_.string()});
        ASSERT_EQ(r.code, 0) << r.err;
    }

    // The program exporting the new set, killed after attente (never, when nothing).
    std::optional<int> lancer(std::optional<std::chrono::microseconds> attente) {
        QProcess p;
        p.setProgram(VELORNE_BINARY);
        p.setArguments({"export", "--format", "gerber",
                        QString::fromStdString(nouveauTypon_.string()),
                        QString::fromStdString(sortie_.string())});
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        if (attente) {
            std::this_thread::sleep_for(*attente);
            ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        }
        EXPECT_TRUE(p.waitForFinished(120000));
        if (p.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        return p.exitCode();
    }

    fs::path sortie_;
    fs::path ancienTypon_;
    fs::path nouveauTypon_;
};

TEST_F(JeuTue, UnExportTueNeMelangeJamaisDeuxJeux) {
    poserAncien();
    const Jeu ancien = LireJeu(sortie_);
    QElapsedTimer chrono;
    chrono.start();
    ASSERT_EQ(lancer(std::nullopt), 0);
    const auto duree = std::chrono::microseconds(chrono.nsecsElapsed() / 1000);
    const Jeu nouveau = LireJeu(sortie_);
    ASSERT_EQ(ancien.size(), 9U);
    ASSERT_EQ(nouveau.size(), 6U);
    ASSERT_NE(ancien.at("carte.gbl"), nouveau.at("carte.gbl"));

    std::mt19937 hasard(27);
    constexpr int Essais = 24;
    int tues = 0;
    int anciensEntiers = 0;
    int nouveauxEntiers = 0;
    for (int essai = 0; essai < Essais; ++essai) {
        SCOPED_TRACE(essai);
        poserAncien();
        // Half spread over the whole run, half over its end, where the files are swapped and
        // the hidden folder removed; each moment a little moved at random.
        std::uniform_real_distribution<double> part(0.0, 1.0);
        const double fraction = essai % 2 == 0 ? (essai + part(hasard)) / Essais
                                               : 0.6 + 0.4 * (essai + part(hasard)) / Essais;
        const auto attente = std::chrono::microseconds(
            static_cast<long long>(static_cast<double>(duree.count()) * fraction));
        const std::optional<int> code = lancer(attente);
        tues += code ? 0 : 1;
        const Jeu vu = LireJeu(sortie_);
        std::string restes;
        for (const auto& f : fs::recursive_directory_iterator(sortie_)) {
            restes += fs::relative(f.path(), sortie_).string() + " ";
        }
        // At every moment the files shown come from one set.
        EXPECT_TRUE(ToutDe(vu, ancien) || ToutDe(vu, nouveau)) << vu.size() << " fichiers";
        ReprendreJeu(sortie_, "carte");
        const Jeu repris = LireJeu(sortie_);
        EXPECT_TRUE(repris == ancien || repris == nouveau)
            << repris.size() << " fichiers; " << restes;
        anciensEntiers += repris == ancien ? 1 : 0;
        nouveauxEntiers += repris == nouveau ? 1 : 0;
        // Nothing hidden stays.
        for (const auto& f : fs::directory_iterator(sortie_)) {
            EXPECT_FALSE(f.path().filename().string().starts_with(".")) << f.path();
        }
        // The next export goes through whatever was left.
        ASSERT_EQ(lancer(std::nullopt), 0);
        EXPECT_EQ(LireJeu(sortie_), nouveau);
    }
    std::cout << tues << " exportations tuées sur " << Essais << " : " << anciensEntiers
              << " fois l'ancien jeu entier, " << nouveauxEntiers << " fois le nouveau\n";
    RecordProperty("tues", tues);
    EXPECT_GE(tues, Essais / 4) << "the kills came after the runs had ended";
}

} // namespace
} // namespace velorne::test
