// Start-up with the start-up window turned off: from nothing to the largest typon painted in the
// drawing window, against the command-line summary of the same file (which reads it whole).
// The ratio is reported as the counter "fois_info" of the start-up run.

#include "app/commandes.h"
#include "app/installer_commandes.h"
#include "editor/frm_typon.h"
#include "frame/frm_velorne.h"
#include "project/commandes_projet.h"
#include "typons_banc.h"
#include "ui/contexte_application.h"
#include "ui/dialogues_qt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace velorne;

class Peint : public QObject {
public:
    bool fait = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            fait = true;
        }
        return QObject::eventFilter(objet, evenement);
    }
};

double SecondesInfo = 0;

void BM_Info(benchmark::State& state, const fs::path* fichier) {
    QElapsedTimer chrono;
    double total = 0;
    for (auto _ : state) {
        chrono.start();
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(ExecuterCommande({"info", fichier->string()}, out, err));
        total += static_cast<double>(chrono.nsecsElapsed()) / 1e9;
    }
    SecondesInfo = total / static_cast<double>(state.iterations());
}

void BM_DemarrageJusquAuDessin(benchmark::State& state, const fs::path* fichier) {
    QElapsedTimer chrono;
    double total = 0;
    for (auto _ : state) {
        QTemporaryDir dossier;
        chrono.start();
        {
            ContexteApplication ctx;
            ctx.doc.DossierProgramme = dossier.path().toStdString();
            ctx.reglages.EtatVerrou = 2;
            ctx.reglages.AfficherAccueil = false;
            ctx.reglages.EcranDemarrage = false;
            DialoguesQt dialogues;
            ctx.dialogues = &dialogues;
            FrmVelorne frame(ctx);
            dialogues.setParent(&frame);
            InstallerCommandes(ctx);
            Peint peint;
            frame.frmTypon()->installEventFilter(&peint);
            frame.afficher();
            OuvrirFichier(ctx, *fichier);
            peint.fait = false;
            frame.frmTypon()->update();
            while (!peint.fait) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            const double secondes = static_cast<double>(chrono.nsecsElapsed()) / 1e9;
            total += secondes;
            state.SetIterationTime(secondes);
        }
    }
    if (SecondesInfo > 0) {
        state.counters["fois_info"] =
            total / static_cast<double>(state.iterations()) / SecondesInfo;
    }
}

} // namespace

int main(int argc, char** argv) {
    int argcQt = 3;
    std::array<char*, 4> argvQt{argv[0], const_cast<char*>("-platform"),
                                const_cast<char*>("offscreen"), nullptr};
    QApplication application(argcQt, argvQt.data());
    const banc::Typons typons;
    if (!typons.grand) {
        return 1;
    }
    const fs::path grand = *typons.grand;
    benchmark::RegisterBenchmark("Info/grand", BM_Info, &grand)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DemarrageJusquAuDessin/grand", BM_DemarrageJusquAuDessin, &grand)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
