// Gerber and Excellon export of the typical and of the largest typon, files built in memory;
// then the whole command, the set written with its masks, job file and archive, beside
// `velorne info` of the same file.

#include "app/commande_export.h"
#include "app/commande_info.h"
#include "application_banc.h"
#include "document/document.h"
#include "document/typon_io.h"
#include "print/export_gerber.h"
#include "typons_banc.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

// The timed part builds the whole export set in memory and adds up its sizes, writing nothing to
// disk. Since the byte total is reset on each pass, the "octets" counter reports the size of one
// set, not a sum over iterations.
void ExporterDocument(benchmark::State& state, const Document& doc) {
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

void Exporter(benchmark::State& state, const fs::path& typon) {
    Document doc;
    doc.ModeFichier = 1;
    // The file is read once, before the loop, so only the export is timed.
    LireTyponDepuis(doc, typon, CouleursParDefaut);
    ExporterDocument(state, doc);
}

// Texts of state.range(1) characters, state.range(0) of them, spread over the default sheet.
void ExporterTextes(benchmark::State& state) {
    std::string typon;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Each text draws its letters from the alphabet by a fixed rule: for text i = 2 and letter k =
    // 1, (14 + 13) % 36 = 27, the character '1'. The positions follow i * 37 % 700 and i * 53 %
    // 560, so text 2 sits at 74, 106, and the last field alternates between 1 and 2.
    for (long i = 0; i < state.range(0); ++i) {
        std::string texte;
        for (long k = 0; k < state.range(1); ++k) {
            texte += alphabet[static_cast<std::size_t>(i * 7 + k * 13) % alphabet.size()];
        }
        typon += "\"Txt\",\"" + texte + "\",0," + std::to_string(i * 37 % 700) + "," +
                 std::to_string(i * 53 % 560) + ",0,0," + std::to_string(1 + i % 2) + "\r\n";
    }
    // This sheet line follows the texts, so it is parsed after them.
    typon += "\"Taille\",\"N\",0,8640,11520,0,0,0\r\n";
    Document doc;
    doc.ModeFichier = 1;
    // The typon is parsed from the string in memory, outside the timing, just as Exporter reads
    // its file before the loop.
    LireTyponTexte(doc, typon, CouleursParDefaut);
    ExporterDocument(state, doc);
}

// `velorne export --format gerber FILE FOLDER`, the set replacing the one written before.
void CommandeJeu(benchmark::State& state, const fs::path& typon) {
    const QTemporaryDir dossier;
    const std::vector<std::string> args{"--format", "gerber", typon.string(),
                                        dossier.path().toStdString() + "/jeu"};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        // New streams on each pass keep the captured output from growing from one iteration to the
        // next.
        benchmark::DoNotOptimize(CommandeExport(args, out, err));
    }
}

void CommandeInfoDe(benchmark::State& state, const fs::path& typon) {
    const std::vector<std::string> args{typon.string()};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(CommandeInfo(args, out, err));
    }
}

// Each command benchmark has a matching info benchmark under the same suffix, so the two can be
// compared file by file. Real time is the measure because the export command writes files.
void EnregistrerCommandes(const char* nom, const fs::path& typon) {
    const std::string suffixe = std::string("/") + nom;
    benchmark::RegisterBenchmark(("CommandeJeuGerber" + suffixe).c_str(), CommandeJeu, typon)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("CommandeInfo" + suffixe).c_str(), CommandeInfoDe, typon)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    const banc::ApplicationHorsEcran application("bench_fabrication");
    benchmark::Initialize(&argc, argv);
    const banc::Typons typons;
    // A typon that is missing only drops its own benchmarks; the rest still run.
    if (typons.typique) {
        benchmark::RegisterBenchmark("ExportGerber/typique", Exporter, *typons.typique)
            ->Unit(benchmark::kMillisecond);
    }
    if (typons.grand) {
        benchmark::RegisterBenchmark("ExportGerber/plus_grand", Exporter, *typons.grand)
            ->Unit(benchmark::kMillisecond);
    }
    // One long text, then the largest typon full of 20-character texts.
    benchmark::RegisterBenchmark("ExportGerber/textes", ExporterTextes)
        ->Args({1, 1000})
        ->Args({1, 2000})
        ->Args({1, 4000})
        ->Args({32767, 20})
        ->Unit(benchmark::kMillisecond);
    if (typons.typique) {
        EnregistrerCommandes("typique", *typons.typique);
    }
    if (typons.grand) {
        EnregistrerCommandes("plus_grand", *typons.grand);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The benchmarks that could be registered have run by now, but the exit status is 1 whenever
    // complets() is false.
    return typons.complets() ? 0 : 1;
}
