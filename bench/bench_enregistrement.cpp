// Cost of one recording command on an empty typon and on the largest one (every store one
// element short of full), drawn on a picture of the drawing window's size at zoom 1.
// Each iteration takes its element back off the store and the step list, so the store
// never fills; that bookkeeping is a few integer operations inside the timing.
// Then, on the generated largest typon at zoom 1 and 4: a round pad recorded, a track recorded
// and one undo, each repainting its own cells, beside the whole redraw of the same picture.

#include "application_banc.h"
#include "document/historique.h"
#include "document/typon_io.h"
#include "editor/enregistrement.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "typons_banc.h"
#include "ui/contexte_application.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using namespace velorne;

constexpr int LargeurFenetre = 768;
constexpr int HauteurFenetre = 576;

// Kinds of each store of a typical drawing, repeated in turn.
constexpr std::array<const char*, 5> GenresPastilles{"Cerc", "Car", "Cih", "Txt", "Plin"};
constexpr std::array<const char*, 3> GenresSeri{"Lig", "Rect", "Res0"};

// A position on the 2.54 mm grid, spread over the window by a fixed sequence.
float Grille(std::uint32_t& graine, int etendue) {
    graine = graine * 1664525U + 1013904223U;
    return static_cast<float>((graine >> 8) % static_cast<std::uint32_t>(etendue / 10) * 10);
}

void Remplir(Magasin& magasin, std::int16_t face, const char* const* genres, std::size_t nb,
             std::uint32_t graine) {
    ElementTypon e;
    e.Texte = "N";
    e.Face = face;
    e.TailleElem = 4;
    for (int i = 0; magasin.Nb() < Magasin::Capacite - 1; ++i) {
        e.Genre = genres[static_cast<std::size_t>(i) % nb];
        e.X1 = Grille(graine, LargeurFenetre);
        e.Y1 = Grille(graine, HauteurFenetre);
        e.X2 = e.X1 + 20;
        e.Y2 = e.Y1;
        magasin.ajouter(e);
    }
}

void RemplirTout(Document& doc) {
    const char* piste = "Pist";
    for (std::int16_t face : {1, 2}) {
        const std::uint32_t graine = static_cast<std::uint32_t>(face) * 7919U;
        Remplir(face == 1 ? doc.Seri1 : doc.Seri2, face, GenresSeri.data(), GenresSeri.size(),
                graine);
        Remplir(face == 1 ? doc.Pistes1 : doc.Pistes2, face, &piste, 1, graine + 1);
        Remplir(face == 1 ? doc.Pastilles1 : doc.Pastilles2, face, GenresPastilles.data(),
                GenresPastilles.size(), graine + 2);
    }
}

void Reprendre(Document& doc, Magasin& magasin) {
    magasin.retirerDernier();
    doc.Lst.pop_back();
    --doc.NumEtape;
}

void Commande(benchmark::State& state, CommandeEnregistrement commande, bool plusGrand) {
    ContexteApplication ctx;
    RasterSurface surface(GenreSurface::FenetreDessin, LargeurFenetre, HauteurFenetre);
    if (plusGrand) {
        RemplirTout(ctx.doc);
    }
    const bool piste = commande == &DessinPiste;
    Magasin& cible = piste ? ctx.doc.Pistes1 : ctx.doc.Pastilles1;
    state.counters["elements"] = TotalElements(ctx.doc);
    const int avant = cible.Nb();
    for (auto _ : state) {
        commande(ctx, surface, 4, 300, 200, piste ? 420 : 0, piste ? 260 : 0, "N");
        benchmark::DoNotOptimize(surface.image().constBits());
        if (cible.Nb() != avant + 1) {
            state.SkipWithError("the command did not record its element");
            break;
        }
        Reprendre(ctx.doc, cible);
    }
}

enum class Geste { PastRonde, Piste, Annuler, RedessinComplet };

// The largest typon read from its file, its face-1 pad and track stores one short of full, the
// picture drawn whole once as the window shows it.
struct ScenePlusGrande {
    ContexteApplication ctx;
    RasterSurface surface;

    ScenePlusGrande(const std::filesystem::path& fichier, int zoom)
        : surface(GenreSurface::FenetreDessin, LargeurFenetre * zoom, HauteurFenetre * zoom) {
        LireTyponDepuis(ctx.doc, fichier, ctx.reglages.Couleurs);
        ctx.doc.Face = 1;
        ctx.doc.Zoom = static_cast<float>(zoom);
        for (Magasin* m : {&ctx.doc.Pastilles1, &ctx.doc.Pistes1}) {
            while (m->Nb() >= Magasin::Capacite) {
                m->retirerDernier();
            }
        }
        surface.setScale(0, 0, LargeurFenetre, HauteurFenetre);
        ContexteRendu rendu = ctx.rendu();
        RedessinerTypon(rendu, surface);
    }
};

// Undo is timed alone: the pad it takes back is recorded before the clock starts.
void SurLePlusGrand(benchmark::State& state, std::filesystem::path fichier, int zoom, Geste geste) {
    using Horloge = std::chrono::steady_clock;
    ScenePlusGrande scene(fichier, zoom);
    ContexteApplication& ctx = scene.ctx;
    state.counters["elements"] = TotalElements(ctx.doc);
    for (auto _ : state) {
        const bool annuler = geste == Geste::Annuler;
        if (annuler) {
            DessinPastRonde(ctx, scene.surface, 4, 300, 200, 0, 0, "N");
        }
        const auto debut = Horloge::now();
        switch (geste) {
        case Geste::PastRonde:
            DessinPastRonde(ctx, scene.surface, 4, 300, 200, 0, 0, "N");
            break;
        case Geste::Piste:
            DessinPiste(ctx, scene.surface, 4, 300, 200, 420, 200, "N");
            break;
        case Geste::Annuler:
            AnnulerDerniereEtape(ctx.doc);
            RepeindreEtapeAnnulee(ctx, scene.surface);
            ctx.doc.EtapeAnnulee = EtapeEffacee;
            break;
        case Geste::RedessinComplet: {
            ContexteRendu rendu = ctx.rendu();
            RedessinerTypon(rendu, scene.surface);
            break;
        }
        }
        benchmark::DoNotOptimize(scene.surface.image().constBits());
        state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
        if (geste == Geste::PastRonde) {
            Reprendre(ctx.doc, ctx.doc.Pastilles1);
        } else if (geste == Geste::Piste) {
            Reprendre(ctx.doc, ctx.doc.Pistes1);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const banc::ApplicationHorsEcran application("bench_enregistrement");

    benchmark::Initialize(&argc, argv);
    for (const bool plusGrand : {false, true}) {
        const std::string typon = plusGrand ? "/plus_grand" : "/vide";
        benchmark::RegisterBenchmark(("DessinPastRonde" + typon).c_str(), Commande,
                                     &DessinPastRonde, plusGrand)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DessinPiste" + typon).c_str(), Commande, &DessinPiste,
                                     plusGrand)
            ->Unit(benchmark::kMicrosecond);
    }
    const banc::Typons typons;
    if (typons.grand) {
        for (const int zoom : {1, 4}) {
            const std::string z = "/zoom" + std::to_string(zoom);
            for (const auto& [nom, geste] :
                 {std::pair{"PlusGrand/PastRonde", Geste::PastRonde},
                  std::pair{"PlusGrand/Piste", Geste::Piste},
                  std::pair{"PlusGrand/Annuler", Geste::Annuler},
                  std::pair{"PlusGrand/RedessinComplet", Geste::RedessinComplet}}) {
                benchmark::RegisterBenchmark((nom + z).c_str(), SurLePlusGrand, *typons.grand, zoom,
                                             geste)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
