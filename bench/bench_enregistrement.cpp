// Cost of one recording command on an empty typon and on the largest one (every store one
// element short of full), drawn on a picture of the drawing window's size at zoom 1.
// Each iteration takes its element back off the store and the step list, so the store
// never fills; that bookkeeping is a few integer operations inside the timing.

#include "application_banc.h"
#include "editor/enregistrement.h"
#include "render/raster_surface.h"
#include "ui/contexte_application.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
