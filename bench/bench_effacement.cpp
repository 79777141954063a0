// The erase of about a thousand marked elements on the largest typon, beside one read plus one
// write of that typon in the same run. VELORNE_BENCH_LARGEST names a ready-made file; otherwise
// it is generated with the shared generator.
#include "application_banc.h"
#include "document/typon_io.h"
#include "editor/selection.h"
#include "render/marques.h"
#include "render/outils.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "typons_banc.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

// Distinct pad centres marked: each carries about two pads of the largest typon's face 1.
constexpr std::size_t PointsMarques = 500;

fs::path DossierBanc() {
    static const fs::path dossier = [] {
        fs::path d =
            fs::temp_directory_path() / ("velorne_bench_effacement_" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dossier;
}

// Generated typons, removed at the end of the run.
std::vector<fs::path>& Generes() {
    static std::vector<fs::path> generes;
    return generes;
}

const fs::path& Typon() {
    static const fs::path chemin = [] {
        const std::optional<fs::path> f =
            banc::Fichier("VELORNE_BENCH_LARGEST", {"--largest"}, "plus_grand.tpn", Generes());
        if (!f) {
            std::exit(1);
        }
        return *f;
    }();
    return chemin;
}

// The typon drawn on a window-sized picture, face 1 current, with the pads of the first
// PointsMarques distinct pad centres of face 1 marked as the pad selection tool marks them.
struct Scene {
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    RasterSurface surface{GenreSurface::FenetreDessin, 768, 576};

    Scene() {
        doc.ModeFichier = 1;
        LireTyponDepuis(doc, Typon(), couleurs);
        ContexteRendu rendu{doc, etat, couleurs};
        RedessinerTypon(rendu, surface);
        for (int i = 1; i <= doc.Pastilles1.Nb() && points.size() < PointsMarques; ++i) {
            points.insert({doc.Pastilles1[i].X1, doc.Pastilles1[i].Y1});
        }
        marquer();
    }
    void marquer() {
        for (int i = 1; i <= doc.Pastilles1.Nb(); ++i) {
            ElementTypon& e = doc.Pastilles1[i];
            e.Marque = points.count({e.X1, e.Y1}) != 0;
        }
    }

    std::set<std::pair<float, float>> points;
};

void EffacerLaScene(benchmark::State& state, bool redessin) {
    Scene scene;
    const Document original = scene.doc;
    const std::int32_t avant = TotalElements(original);
    std::int32_t apres = avant;
    for (auto _ : state) {
        state.PauseTiming();
        scene.doc = original;
        scene.marquer();
        state.ResumeTiming();
        if (EffacerMarques(scene.doc) != velorne::Effacement::Fait) {
            state.SkipWithError("effacement refusé");
            break;
        }
        if (redessin) {
            ContexteRendu rendu{scene.doc, scene.etat, scene.couleurs};
            RedessinerTypon(rendu, scene.surface);
            benchmark::DoNotOptimize(scene.surface.image().constBits());
        }
        apres = TotalElements(scene.doc);
    }
    state.counters["elements"] = avant;
    state.counters["effaces"] = avant - apres;
}

// One click of the pad selection tool on a pad of the largest typon, marking then unmarking
// it: the hit test over the face's pad store and the repaint of what it hit.
void ClicSelection(benchmark::State& state) {
    Scene scene;
    OterMarques(scene.doc);
    const ElementTypon& cible = scene.doc.Pastilles1[scene.doc.Pastilles1.Nb() / 2];
    const float x = cible.X1;
    const float y = cible.Y1;
    std::size_t touches = 0;
    for (auto _ : state) {
        const ClicMarques clic = BasculerMarques(scene.doc, Outils::SelectPastilles, x, y);
        ContexteRendu rendu{scene.doc, scene.etat, scene.couleurs};
        for (const ElementTypon* e : clic.touches) {
            PeindreMarque(rendu, scene.surface, *e, clic.marque);
        }
        touches = clic.touches.size();
    }
    state.counters["touches"] = static_cast<double>(touches);
    state.counters["pastilles"] = scene.doc.Pastilles1.Nb();
}

void LecturePlusEcriture(benchmark::State& state) {
    const fs::path sortie = DossierBanc() / "ecriture.tpn";
    Document doc;
    doc.ModeFichier = 1;
    for (auto _ : state) {
        LireTyponDepuis(doc, Typon(), CouleursParDefaut);
        if (!EcrireTypon(doc, sortie, {}).ok) {
            state.SkipWithError("écriture impossible");
            break;
        }
    }
    state.counters["elements"] = TotalElements(doc);
}

} // namespace

int main(int argc, char** argv) {
    const banc::ApplicationHorsEcran application("bench_effacement");

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("LecturePlusEcriture/plus_grand", LecturePlusEcriture)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Effacement/plus_grand", EffacerLaScene, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EffacementPuisRedessin/plus_grand", EffacerLaScene, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClicSelection/plus_grand", ClicSelection)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(DossierBanc());
    for (const fs::path& f : Generes()) {
        fs::remove(f);
    }
    return 0;
}
