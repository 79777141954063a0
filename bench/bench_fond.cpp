// Whole redraw of the typical typon at zoom 4 with a full-sheet background image shown under
// it, beside the same redraw without it. VELORNE_BENCH_TYPICAL names a ready-made file;
// otherwise it is generated once per run with the shared generator.

#include "application_banc.h"
#include "document/document.h"
#include "document/typon_io.h"
#include "render/etat_dessin.h"
#include "render/fond_image.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "typons_banc.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace velorne;
namespace fs = std::filesystem;

constexpr int Zoom = 4;
constexpr int LargeurUnites = 768;
constexpr int HauteurUnites = 576;
// A 300 dpi scan of the whole sheet: three image pixels per unit.
constexpr int Dpi = 300;

struct Scene {
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    RasterSurface surface{GenreSurface::FenetreDessin, LargeurUnites* Zoom, HauteurUnites* Zoom};
    CalqueFond calque;

    explicit Scene(const fs::path& fichier) {
        LireTyponDepuis(doc, fichier, couleurs);
        doc.Zoom = Zoom;
        surface.setScale(0, 0, LargeurUnites, HauteurUnites);
        calque.reglages = ReglagesAResolution({Dpi, Dpi});
        calque.image = Scan();
    }
    ContexteRendu ctx() { return ContexteRendu{doc, etat, couleurs}; }

    // Grey paper with dark dots and lines, so that no row repeats.
    static QImage Scan() {
        const int largeur = LargeurUnites * Dpi / 100;
        const int hauteur = HauteurUnites * Dpi / 100;
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        for (int y = 0; y < hauteur; ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < largeur; ++x) {
                const int v = (x * 7 + y * 13) % 29 == 0 || y % 75 < 2 ? 40 : 200 + (x ^ y) % 40;
                ligne[x] = qRgb(v, v, v);
            }
        }
        return image;
    }
};

void SansFond(benchmark::State& state, const fs::path& fichier) {
    Scene scene(fichier);
    ContexteRendu ctx = scene.ctx();
    for (auto _ : state) {
        RedessinerTypon(ctx, scene.surface);
        benchmark::DoNotOptimize(scene.surface.image().constBits());
    }
}

// The redraw and the picture the window shows, the composer kept from one redraw to the next
// as the window keeps it.
void AvecFond(benchmark::State& state, const fs::path& fichier) {
    Scene scene(fichier);
    ContexteRendu ctx = scene.ctx();
    ComposeurFond composeur;
    for (auto _ : state) {
        RedessinerTypon(ctx, scene.surface);
        const QImage montre = composeur.composer(scene.surface.image(), VueDe(scene.surface),
                                                 scene.couleurs[CouleurFond], scene.calque);
        benchmark::DoNotOptimize(montre.constBits());
    }
}

// The same with everything the composer keeps made again: the first redraw after a change of
// zoom, mirror, transparency or image.
void AvecFondNeuf(benchmark::State& state, const fs::path& fichier) {
    Scene scene(fichier);
    ContexteRendu ctx = scene.ctx();
    for (auto _ : state) {
        RedessinerTypon(ctx, scene.surface);
        const QImage montre = ComposeurFond().composer(scene.surface.image(), VueDe(scene.surface),
                                                       scene.couleurs[CouleurFond], scene.calque);
        benchmark::DoNotOptimize(montre.constBits());
    }
}

} // namespace

int main(int argc, char** argv) {
    const banc::ApplicationHorsEcran application("bench_fond");

    benchmark::Initialize(&argc, argv);
    std::vector<fs::path> aSupprimer;
    const auto typique = banc::Fichier("VELORNE_BENCH_TYPICAL", {"--elements", "5000"},
                                       "typique_fond.tpn", aSupprimer);
    if (typique) {
        benchmark::RegisterBenchmark("Redessin/typique/zoom4/sans_fond", SansFond, *typique)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Redessin/typique/zoom4/avec_fond", AvecFond, *typique)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Redessin/typique/zoom4/avec_fond_neuf", AvecFondNeuf,
                                     *typique)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const fs::path& f : aSupprimer) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    return typique ? 0 : 1;
}
