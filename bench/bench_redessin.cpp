// Whole redraw of the typical and the largest typon against one plain fill of the same picture.

#include "application_banc.h"
#include "document/document.h"
#include "document/typon_io.h"
#include "render/etat_dessin.h"
#include "render/grilles.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "typons_banc.h"

#include <QColor>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

// A typon loaded from disk, drawn onto a surface of 768×576 pixels times the zoom. setScale maps
// the same 768×576 logical area onto it, so zoom 4 draws the same picture on 3072×2304 pixels.
struct Scene {
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    std::unique_ptr<RasterSurface> surface;

    Scene(const fs::path& fichier, int zoom) {
        LireTyponDepuis(doc, fichier, couleurs);
        // The document's zoom must match the surface's pixel factor for the drawing to fill the
        // surface.
        doc.Zoom = static_cast<float>(zoom);
        surface =
            std::make_unique<RasterSurface>(GenreSurface::FenetreDessin, 768 * zoom, 576 * zoom);
        surface->setScale(0, 0, 768, 576);
    }
    ContexteRendu ctx() { return ContexteRendu{doc, etat, couleurs}; }
};

// Each redraw is paired with a plain fill of the same picture just before it, so that the
// "remplissages" counter (redraw time over fill time) holds while the machine's speed drifts.
void Redessin(benchmark::State& state, const fs::path& fichier, int zoom) {
    using Horloge = std::chrono::steady_clock;
    Scene scene(fichier, zoom);
    ContexteRendu ctx = scene.ctx();
    const QColor fond(255, 255, 255);
    std::chrono::duration<double> remplissage{0};
    std::chrono::duration<double> redessin{0};
    // Set once before the loop; it tells how much the redraw had to draw.
    state.counters["elements"] = TotalElements(scene.doc);
    for (auto _ : state) {
        const auto t0 = Horloge::now();
        scene.surface->image().fill(fond);
        // Reading the pixels after the fill keeps the compiler from dropping it, so the t0–t1 span
        // really covers one fill.
        benchmark::DoNotOptimize(scene.surface->image().constBits());
        const auto t1 = Horloge::now();
        RedessinerTypon(ctx, *scene.surface);
        benchmark::DoNotOptimize(scene.surface->image().constBits());
        const auto t2 = Horloge::now();
        remplissage += t1 - t0;
        redessin += t2 - t1;
        // With UseManualTime at registration, the reported time is only the redraw span t1–t2; the
        // paired fill is left out of it.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    // Skips the ratio when no fill time was measured. Otherwise, for example, 24 ms of redraw over
    // 2 ms of fill gives remplissages = 12.
    if (remplissage.count() > 0) {
        state.counters["remplissages"] = redessin / remplissage;
    }
}

// The plain fill alone on a surface of the same size, as a standalone figure beside the fill
// paired inside Redessin.
void Remplissage(benchmark::State& state, int zoom) {
    RasterSurface surface(GenreSurface::FenetreDessin, 768 * zoom, 576 * zoom);
    const QColor fond(255, 255, 255);
    for (auto _ : state) {
        surface.image().fill(fond);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

// Draws only the grid, over an empty document. The surface is not cleared between iterations, so
// each pass draws over the last one.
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
    const banc::ApplicationHorsEcran application("bench_redessin");

    benchmark::Initialize(&argc, argv);
    const banc::Typons typons;
    const auto& typique = typons.typique;
    const auto& plusGrand = typons.grand;
    // Zoom 1 and zoom 4: the second surface has 16 times the pixels of the first.
    for (int zoom : {1, 4}) {
        const std::string z = "/zoom" + std::to_string(zoom);
        benchmark::RegisterBenchmark(("Remplissage" + z).c_str(), Remplissage, zoom)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GrilleLignes" + z).c_str(), Grille, zoom, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GrillePoints" + z).c_str(), Grille, zoom, true)
            ->Unit(benchmark::kMicrosecond);
        // A redraw is registered only for typons that were found or generated; a missing one just
        // leaves its rows out.
        if (typique) {
            benchmark::RegisterBenchmark(("Redessin/typique" + z).c_str(), Redessin, *typique, zoom)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        if (plusGrand) {
            benchmark::RegisterBenchmark(("Redessin/plus_grand" + z).c_str(), Redessin, *plusGrand,
                                         zoom)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
