// Gerber and Excellon export of the typical and of the largest typon, files built in memory.
// VELORNE_BENCH_TYPICAL / VELORNE_BENCH_LARGEST name ready-made files; otherwise they are
// generated once per run with the shared generator.

#include "document/document.h"
#include "document/typon_io.h"
#include "print/export_gerber.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace velorne;

// Beside the clone (../shared) or beside its parent, for worktrees one level deeper.
fs::path Generateur() {
    const fs::path depot = VELORNE_SOURCE_DIR;
    for (const fs::path& candidat : {depot / ".." / "shared", depot / ".." / ".." / "shared"}) {
        if (fs::exists(candidat / "tools" / "gen_typon.py")) {
            return candidat / "tools" / "gen_typon.py";
        }
    }
    return depot / ".." / "shared" / "tools" / "gen_typon.py";
}

bool Generer(const std::vector<std::string>& options, const fs::path& sortie) {
    std::vector<std::string> mots{"python3", Generateur().string()};
    mots.insert(mots.end(), options.begin(), options.end());
    mots.push_back("--out");
    mots.push_back(sortie.string());
    std::vector<char*> argv;
    for (std::string& mot : mots) {
        argv.push_back(mot.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int statut = 0;
    return waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0 &&
           fs::exists(sortie);
}

std::optional<fs::path> Fichier(const char* variable, const std::vector<std::string>& options,
                                const std::string& nom, std::vector<fs::path>& aSupprimer) {
    if (const char* chemin = std::getenv(variable); chemin != nullptr && *chemin != '\0') {
        return fs::path(chemin);
    }
    const fs::path sortie =
        fs::temp_directory_path() / ("velorne_bench_fab_" + std::to_string(getpid()) + "_" + nom);
    if (!Generer(options, sortie)) {
        std::fprintf(stderr, "bench_fabrication : %s non généré (%s)\n", nom.c_str(),
                     Generateur().string().c_str());
        return std::nullopt;
    }
    aSupprimer.push_back(sortie);
    return sortie;
}

void Exporter(benchmark::State& state, const fs::path& typon) {
    Document doc;
    doc.ModeFichier = 1;
    LireTyponDepuis(doc, typon, CouleursParDefaut);
    std::size_t octets = 0;
    for (auto _ : state) {
        const std::vector<FichierAEcrire> fichiers = FichiersGerber(doc, "banc");
        octets = 0;
        for (const FichierAEcrire& f : fichiers) {
            octets += f.contenu.size();
        }
        benchmark::DoNotOptimize(octets);
    }
    state.counters["elements"] = TotalElements(doc);
    state.counters["octets"] = static_cast<double>(octets);
}

} // namespace

int main(int argc, char** argv) {
    // Texts take their glyphs from the fonts, which need an application.
    static char plateforme[] = "QT_QPA_PLATFORM=offscreen";
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        putenv(plateforme);
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<fs::path> aSupprimer;
    const auto typique =
        Fichier("VELORNE_BENCH_TYPICAL", {"--elements", "5000"}, "typique.tpn", aSupprimer);
    const auto grand = Fichier("VELORNE_BENCH_LARGEST", {"--largest"}, "grand.tpn", aSupprimer);
    if (typique) {
        benchmark::RegisterBenchmark("ExportGerber/typique", Exporter, *typique)
            ->Unit(benchmark::kMillisecond);
    }
    if (grand) {
        benchmark::RegisterBenchmark("ExportGerber/plus_grand", Exporter, *grand)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const fs::path& f : aSupprimer) {
        fs::remove(f);
    }
    return typique && grand ? 0 : 1;
}
