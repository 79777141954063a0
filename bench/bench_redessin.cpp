// Whole redraw of a generated typon against one plain fill of the same picture.
// VELORNE_BENCH_TYPICAL / VELORNE_BENCH_LARGEST name ready-made files; otherwise they are
// generated once per run with the shared generator.

#include "document/document.h"
#include "document/typon_io.h"
#include "render/etat_dessin.h"
#include "render/grilles.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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

fs::path Generateur() {
    const fs::path depot = fs::path(__FILE__).parent_path().parent_path();
    return depot / ".." / "shared" / "tools" / "gen_typon.py";
}

// Runs the generator without a shell; true when it wrote the file.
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
    if (waitpid(pid, &statut, 0) != pid) {
        return false;
    }
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 && fs::exists(sortie);
}

// The file named by the variable, else a freshly generated one (removed at the end).
std::optional<fs::path> Fichier(const char* variable, const std::vector<std::string>& options,
                                const std::string& nom, std::vector<fs::path>& aSupprimer) {
    if (const char* chemin = std::getenv(variable); chemin != nullptr && *chemin != '\0') {
        return fs::path(chemin);
    }
    const fs::path sortie =
        fs::temp_directory_path() / ("velorne_bench_" + std::to_string(getpid()) + "_" + nom);
    if (!Generer(options, sortie)) {
        std::fprintf(stderr, "bench_redessin : %s non généré (%s)\n", nom.c_str(),
                     Generateur().string().c_str());
        return std::nullopt;
    }
    aSupprimer.push_back(sortie);
    return sortie;
}

struct Scene {
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    std::unique_ptr<RasterSurface> surface;

    Scene(const fs::path& fichier, int zoom) {
        LireTyponDepuis(doc, fichier, couleurs);
        doc.Zoom = static_cast<float>(zoom);
        surface =
            std::make_unique<RasterSurface>(GenreSurface::FenetreDessin, 768 * zoom, 576 * zoom);
        surface->setScale(0, 0, 768, 576);
    }
    ContexteRendu ctx() { return ContexteRendu{doc, etat, couleurs}; }
};

void Redessin(benchmark::State& state, const fs::path& fichier, int zoom) {
    Scene scene(fichier, zoom);
    ContexteRendu ctx = scene.ctx();
    state.counters["elements"] = TotalElements(scene.doc);
    for (auto _ : state) {
        RedessinerTypon(ctx, *scene.surface);
        benchmark::DoNotOptimize(scene.surface->image().constBits());
    }
}

void Remplissage(benchmark::State& state, int zoom) {
    RasterSurface surface(GenreSurface::FenetreDessin, 768 * zoom, 576 * zoom);
    const QColor fond(255, 255, 255);
    for (auto _ : state) {
        surface.image().fill(fond);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

void Grille(benchmark::State& state, int zoom, bool points) {
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    RasterSurface surface(GenreSurface::FenetreDessin, 768 * zoom, 576 * zoom);
    surface.setScale(0, 0, 768, 576);
    ContexteRendu ctx{doc, etat, couleurs};
    for (auto _ : state) {
        if (points) {
            DessinerGrillePoints(ctx, surface);
        } else {
            DessinerGrilleLignes(ctx, surface);
        }
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

} // namespace

int main(int argc, char** argv) {
    static int qtArgc = 3;
    static char nom[] = "bench_redessin";
    static char plateforme[] = "-platform";
    static char horsEcran[] = "offscreen";
    static char* qtArgv[] = {nom, plateforme, horsEcran, nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    benchmark::Initialize(&argc, argv);
    std::vector<fs::path> aSupprimer;
    const auto typique =
        Fichier("VELORNE_BENCH_TYPICAL", {"--elements", "5000"}, "typique.tpn", aSupprimer);
    const auto plusGrand =
        Fichier("VELORNE_BENCH_LARGEST", {"--largest"}, "plus_grand.tpn", aSupprimer);
    for (int zoom : {1, 4}) {
        const std::string z = "/zoom" + std::to_string(zoom);
        benchmark::RegisterBenchmark(("Remplissage" + z).c_str(), Remplissage, zoom)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GrilleLignes" + z).c_str(), Grille, zoom, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GrillePoints" + z).c_str(), Grille, zoom, true)
            ->Unit(benchmark::kMicrosecond);
        if (typique) {
            benchmark::RegisterBenchmark(("Redessin/typique" + z).c_str(), Redessin, *typique, zoom)
                ->Unit(benchmark::kMillisecond);
        }
        if (plusGrand) {
            benchmark::RegisterBenchmark(("Redessin/plus_grand" + z).c_str(), Redessin, *plusGrand,
                                         zoom)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const fs::path& fichier : aSupprimer) {
        std::error_code ec;
        fs::remove(fichier, ec);
    }
    return 0;
}
