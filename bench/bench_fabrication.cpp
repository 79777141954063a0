// Gerber and Excellon export of the typical and of the largest typon, files built in memory.

#include "application_banc.h"
#include "document/document.h"
#include "document/typon_io.h"
#include "print/export_gerber.h"
#include "typons_banc.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

void Exporter(benchmark::State& state, const fs::path& typon) {
    Document doc;
    doc.ModeFichier = 1;
    LireTyponDepuis(doc, typon, CouleursParDefaut);
    std::size_t octets = 0;
    for (auto _ : state) {
        const JeuGerber jeu = FichiersGerber(doc, "banc");
        octets = 0;
        for (const FichierAEcrire& f : jeu.fichiers) {
            octets += f.contenu.size();
        }
        benchmark::DoNotOptimize(octets);
    }
    state.counters["elements"] = TotalElements(doc);
    state.counters["octets"] = static_cast<double>(octets);
}

} // namespace

int main(int argc, char** argv) {
    const banc::ApplicationHorsEcran application("bench_fabrication");
    benchmark::Initialize(&argc, argv);
    const banc::Typons typons;
    if (typons.typique) {
        benchmark::RegisterBenchmark("ExportGerber/typique", Exporter, *typons.typique)
            ->Unit(benchmark::kMillisecond);
    }
    if (typons.grand) {
        benchmark::RegisterBenchmark("ExportGerber/plus_grand", Exporter, *typons.grand)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return typons.complets() ? 0 : 1;
}
