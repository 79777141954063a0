// Reading and writing the largest typon (every store full), beside a plain line count over the
// same bytes; and what the recovery copy costs on it: the digest taken every two seconds while
// the typon is unsaved, and a whole copy written when it changed.
// VELORNE_BENCH_TYPON names the input file; otherwise it is generated.
#include "document/empreinte.h"
#include "document/fichier_atomique.h"
#include "document/typon_io.h"
#include "typons_banc.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

// A folder named after the process id, created on first call and shared by every benchmark through
// the static; main removes it after all have run.
fs::path DossierBanc() {
    static const fs::path dossier = [] {
        fs::path d = fs::temp_directory_path() / ("velorne_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dossier;
}

// Reads the largest typon once per process. It comes from VELORNE_BENCH_TYPON or from the
// generator with --largest. Any failure ends the process with status 1, before any benchmark uses
// an empty text.
const std::string& Contenu() {
    static const std::string contenu = [] {
        std::vector<fs::path> aSupprimer;
        const std::optional<fs::path> chemin =
            banc::Fichier("VELORNE_BENCH_TYPON", {"--largest"}, "largest.tpn", aSupprimer);
        if (!chemin) {
            std::exit(1);
        }
        auto texte = LireFichier(*chemin);
        // The generated file is removed before the read result is checked, so it is cleaned up
        // even when reading it failed; only the text in memory is kept.
        for (const fs::path& f : aSupprimer) {
            fs::remove(f);
        }
        if (!texte) {
            std::fprintf(stderr, "impossible de lire %s\n", chemin->c_str());
            std::exit(1);
        }
        return *texte;
    }();
    return contenu;
}

// A lower bound for any reader: one memchr scan for newlines over the same bytes. Text after the
// last newline is not counted as a line.
void CompterLignes(benchmark::State& state) {
    const std::string& contenu = Contenu();
    for (auto _ : state) {
        std::size_t lignes = 0;
        const char* p = contenu.data();
        const char* fin = p + contenu.size();
        while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(fin - p))) {
            ++lignes;
            p = static_cast<const char*>(lf) + 1;
        }
        benchmark::DoNotOptimize(lignes);
    }
    // Bytes per iteration times iterations lets the library report a throughput to compare with
    // the reader rows.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * contenu.size()));
}
BENCHMARK(CompterLignes)->Unit(benchmark::kMillisecond);

void LireTyponEnMemoire(benchmark::State& state) {
    const std::string& contenu = Contenu();
    Document doc;
    for (auto _ : state) {
        // The same Document is given to the reader on every iteration, and the element count after
        // the loop comes from the last read.
        LireTyponTexte(doc, contenu, CouleursParDefaut);
        benchmark::DoNotOptimize(doc.Pastilles2.Nb());
    }
    state.counters["elements"] = TotalElements(doc);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * contenu.size()));
}
BENCHMARK(LireTyponEnMemoire)->Unit(benchmark::kMillisecond);

void LireTyponFichier(benchmark::State& state) {
    const fs::path chemin = DossierBanc() / "lecture.tpn";
    // The file is written once, outside the timed loop, so each iteration measures only reading
    // and parsing it.
    EcrireFichierAtomique(chemin, Contenu());
    Document doc;
    for (auto _ : state) {
        LireTyponDepuis(doc, chemin, CouleursParDefaut);
        benchmark::DoNotOptimize(doc.Pastilles2.Nb());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Contenu().size()));
}
BENCHMARK(LireTyponFichier)->Unit(benchmark::kMillisecond);

// A parsed copy of the full typon, marked ModeFichier = 1 like a named document, so the writer
// asks no author.
Document DocumentPlein() {
    Document doc;
    LireTyponTexte(doc, Contenu(), CouleursParDefaut);
    doc.ModeFichier = 1;
    return doc;
}

void FormaterTypon(benchmark::State& state) {
    const Document doc = DocumentPlein();
    std::size_t octets = 0;
    for (auto _ : state) {
        // Only the element lines are formatted here; octets keeps the size from the last pass for
        // the throughput.
        const std::string texte = FormaterLignesElements(doc);
        octets = texte.size();
        benchmark::DoNotOptimize(texte.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * octets));
}
BENCHMARK(FormaterTypon)->Unit(benchmark::kMillisecond);

void EcrireTyponFichier(benchmark::State& state) {
    Document doc = DocumentPlein();
    const fs::path chemin = DossierBanc() / "ecriture.tpn";
    for (auto _ : state) {
        // The empty question callback is enough because DocumentPlein marks the document as named.
        if (!EcrireTypon(doc, chemin, {}).ok) {
            state.SkipWithError("écriture impossible");
            break;
        }
    }
    // The throughput uses the size of the file left by the last write.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(chemin)));
}
BENCHMARK(EcrireTyponFichier)->Unit(benchmark::kMillisecond);

void EmpreinteTypon(benchmark::State& state) {
    const Document doc = DocumentPlein();
    for (auto _ : state) {
        // The cost of the digest, which the recovery copy takes every two seconds while the typon
        // is unsaved.
        benchmark::DoNotOptimize(EmpreinteDocument(doc));
    }
    state.counters["elements"] = TotalElements(doc);
}
BENCHMARK(EmpreinteTypon)->Unit(benchmark::kMillisecond);

void CopieRecuperation(benchmark::State& state) {
    const Document doc = DocumentPlein();
    for (auto _ : state) {
        // One recovery copy: the whole typon with its author and dates, plus a small name file,
        // written together into the benchmark folder. Each iteration overwrites the same two
        // names.
        const std::vector<FichierAEcrire> fichiers = {
            {".recuperation-banc.tpn",
             velorne::FormaterTypon(doc, doc.Auteur, doc.DateCreation, doc.DateModif)},
            {".recuperation-banc.nom", "nom"},
        };
        if (!EcrireFichiersAtomiques(DossierBanc(), fichiers)) {
            state.SkipWithError("écriture impossible");
            break;
        }
    }
}
BENCHMARK(CopieRecuperation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after Shutdown, so files written by the benchmarks stay in place until all have
    // finished.
    fs::remove_all(DossierBanc());
    return 0;
}
