// "velorne export --format pdf" (the printout) beside "--format png" (the drawing window) of
// the typical and of the largest typon, each run reading the typon and writing its file; the
// PDF rows also count the bytes of its streams once inflated, what a reader has to parse.

#include "app/commande_export.h"
#include "application_banc.h"
#include "typons_banc.h"

#include <QByteArray>
#include <QFile>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

double FluxInflates(const fs::path& pdf) {
    QFile f(QString::fromStdString(pdf.string()));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray octets = f.readAll();
    double total = 0;
    for (qsizetype mot = octets.indexOf(">>\nstream\n"); mot >= 0;
         mot = octets.indexOf(">>\nstream\n", mot + 1)) {
        const qsizetype debut = mot + 10;
        const qsizetype fin = octets.indexOf("endstream", debut);
        if (fin < 0) {
            break;
        }
        const QByteArray brut = octets.mid(debut, fin - debut);
        // qUncompress wants a size first; it grows its buffer when that is too small.
        const auto attendu = static_cast<quint32>(brut.size() * 8);
        QByteArray entete(4, 0);
        for (int i = 0; i < 4; ++i) {
            entete[i] = static_cast<char>((attendu >> (24 - 8 * i)) & 0xFF);
        }
        const QByteArray inflate = qUncompress(entete + brut);
        total += static_cast<double>(inflate.isEmpty() ? brut.size() : inflate.size());
    }
    return total;
}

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
    if (format == "pdf") {
        state.counters["flux"] = FluxInflates(sortie);
    }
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
