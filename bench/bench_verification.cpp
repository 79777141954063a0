// The board check of the typical and of the largest typon, beside `velorne info` of the same
// file: the check reads the file as info does, then measures its copper.

#include "app/commande_info.h"
#include "app/commande_verifier.h"
#include "app/commandes.h"
#include "application_banc.h"
#include "document/document.h"
#include "document/typon_io.h"
#include "print/verification.h"
#include "typons_banc.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

// The check alone, on the typon already in memory.
void Verifier(benchmark::State& state, const fs::path& typon) {
    Document doc;
    doc.ModeFichier = 1;
    LireTyponDepuis(doc, typon, CouleursParDefaut);
    std::size_t defauts = 0;
    for (auto _ : state) {
        defauts = VerifierTypon(doc, ReglesVerification{}).size();
        benchmark::DoNotOptimize(defauts);
    }
    state.counters["elements"] = TotalElements(doc);
    state.counters["defauts"] = static_cast<double>(defauts);
}

// A whole command: `velorne info FILE` or `velorne verifier FILE`, output kept in memory.
void Commande(benchmark::State& state, ExecutionCommande commande, const fs::path& typon) {
    const std::vector<std::string> args{typon.string()};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(commande(args, out, err));
    }
}

void Enregistrer(const char* nom, const fs::path& typon) {
    const std::string suffixe = std::string("/") + nom;
    benchmark::RegisterBenchmark(("Verification" + suffixe).c_str(), Verifier, typon)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("CommandeInfo" + suffixe).c_str(), Commande, &CommandeInfo, typon)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("CommandeVerifier" + suffixe).c_str(), Commande,
                                 &CommandeVerifier, typon)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    const banc::ApplicationHorsEcran application("bench_verification");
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
