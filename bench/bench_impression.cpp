// "velorne export --format pdf" (the printout) beside "--format png" (the drawing window) of
// the typical and of the largest typon, each run reading the typon and writing its file.

#include "app/commande_export.h"
#include "application_banc.h"
#include "typons_banc.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

void Exporter(benchmark::State& state, const fs::path& typon, const std::string& format) {
    const fs::path sortie =
        fs::temp_directory_path() / ("velorne_bench_" + std::to_string(getpid()) + "." + format);
    const std::vector<std::string> args{"--format", format, typon.string(), sortie.string()};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (CommandeExport(args, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    std::error_code ec;
    state.counters["octets"] = static_cast<double>(fs::file_size(sortie, ec));
    fs::remove(sortie, ec);
}

void Enregistrer(const char* nom, const fs::path& typon) {
    for (const char* format : {"pdf", "png"}) {
        benchmark::RegisterBenchmark((std::string("Export/") + format + "/" + nom).c_str(),
                                     Exporter, typon, std::string(format))
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    const banc::ApplicationHorsEcran application("bench_impression");
    benchmark::Initialize(&argc, argv);
    const banc::Typons typons;
    if (typons.typique) {
        Enregistrer("typique", *typons.typique);
    }
    if (typons.grand) {
        Enregistrer("plus_grand", *typons.grand);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return typons.complets() ? 0 : 1;
}
