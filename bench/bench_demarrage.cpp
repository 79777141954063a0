// Start-up with the start-up window turned off, as a whole process: from the spawn of the editor
// with the largest typon on its command line to that typon painted in the drawing window, paired
// run by run with a process running `velorne info` of the same file (which reads it whole).
//
// The open's drawing notice holds the drawing for two ticks of its timer on purpose; the figures
// split the whole time around it so that what the program controls shows:
//   avant_avis  spawn to the notice opening,
//   avis        the notice shown,
//   apres_avis  the notice closed to the drawing painted,
//   hors_avis   avant_avis + apres_avis,
//   processeur  processor time of the editor up to the drawing,
//   info        the paired `velorne info` process, wall time,
//   fois_info, hors_avis_fois_info  the whole and the outside-the-notice time over info's,
//   charge      the 1-minute load average when the run began.
// Each repetition is one pair; --benchmark_repetitions=5 gives the medians. Times in ms. The
// editor runs offscreen; VELORNE_BENCH_PLATEFORME=xcb puts it on the display of DISPLAY.
//
// Also Info/grand: `velorne info` of the same file inside this process, for comparison with the
// earlier figures.

#include "app/commandes.h"
#include "app/lancer_editeur.h"
#include "editor/frm_typon.h"
#include "frame/frm_velorne.h"
#include "settings/core/code_acces.h"
#include "settings/core/fichier_reglages.h"
#include "typons_banc.h"
#include "ui/contexte_application.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace velorne;

constexpr const char* ModeEditeur = "--enfant-editeur";
constexpr const char* ModeInfo = "--enfant-info";
// Writes those settings into a folder, to follow a start by hand with VELORNE_HOME set to it.
constexpr const char* ModePreparer = "--preparer";

std::int64_t Maintenant() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t Processeur(const rusage& r) {
    return (static_cast<std::int64_t>(r.ru_utime.tv_sec) + r.ru_stime.tv_sec) * 1000000000 +
           (static_cast<std::int64_t>(r.ru_utime.tv_usec) + r.ru_stime.tv_usec) * 1000;
}

// --- Inside the child editor ---------------------------------------------------------------

// Notes the notice's opening and closing, and the first paint of the drawing window once the
// typon is named and the notice gone; then writes the instants and ends the process at once.
class Suivi : public QObject {
public:
    explicit Suivi(ContexteApplication& ctx) : ctx_(ctx) {}

    void brancher(FrmVelorne& frame) {
        avis_ = ctx_.dessin.AfficherAvisDessin;
        ctx_.dessin.AfficherAvisDessin = [this] {
            if (avisOuvert_ == 0) {
                avisOuvert_ = Maintenant();
            }
            enAvis_ = true;
            if (avis_) {
                avis_();
            }
            enAvis_ = false;
            avisFerme_ = Maintenant();
        };
        frame.frmTypon()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::Paint || enAvis_ || ctx_.doc.ModeFichier == 0) {
            return QObject::eventFilter(objet, evenement);
        }
        static_cast<QWidget*>(objet)->removeEventFilter(this);
        QCoreApplication::sendEvent(objet, evenement);
        const std::int64_t dessin = Maintenant();
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        std::printf("%lld %lld %lld %lld\n", static_cast<long long>(avisOuvert_),
                    static_cast<long long>(avisFerme_), static_cast<long long>(dessin),
                    static_cast<long long>(Processeur(r)));
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    ContexteApplication& ctx_;
    std::function<void()> avis_;
    bool enAvis_ = false;
    std::int64_t avisOuvert_ = 0;
    std::int64_t avisFerme_ = 0;
};

int EnfantEditeur(int argc, char** argv, const fs::path& fichier) {
    std::optional<Suivi> suivi;
    return LancerEditeur(argc, argv, fichier, [&suivi](ContexteApplication& ctx, FrmVelorne& f) {
        suivi.emplace(ctx);
        suivi->brancher(f);
        // A start that never paints the typon (a message waiting for an answer) must not hold
        // the benchmark.
        QTimer::singleShot(60000, [] { std::_Exit(3); });
    });
}

// --- In the benchmark ----------------------------------------------------------------------

struct Processus {
    std::int64_t debut = 0;
    std::int64_t fin = 0;
    std::int64_t processeur = 0;
    std::string sortie;
    bool ok = false;
};

Processus Lancer(const std::vector<std::string>& mots, const std::vector<std::string>& env) {
    Processus p;
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) {
        return p;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
    std::vector<std::string> copie = mots;
    std::vector<char*> argv;
    for (std::string& mot : copie) {
        argv.push_back(mot.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = env;
    for (char** e = environ; *e != nullptr; ++e) {
        variables.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    p.debut = Maintenant();
    const int erreur = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    if (erreur != 0) {
        close(tube[0]);
        return p;
    }
    std::array<char, 512> tampon{};
    ssize_t lu = 0;
    while ((lu = read(tube[0], tampon.data(), tampon.size())) > 0) {
        p.sortie.append(tampon.data(), static_cast<std::size_t>(lu));
    }
    close(tube[0]);
    int statut = 0;
    rusage r{};
    p.ok = wait4(pid, &statut, 0, &r) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    p.fin = Maintenant();
    p.processeur = Processeur(r);
    return p;
}

std::string Programme;

// Settings of a user who turned the start-up window, the welcome and the access code off.
bool PreparerDossier(const fs::path& dossier) {
    Reglages reglages;
    reglages.EtatVerrou = 2;
    reglages.AfficherAccueil = false;
    reglages.EcranDemarrage = false;
    return EcrireReglages(dossier, reglages, nullptr, CoutHachageMinimal);
}

double Ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

void BM_Info(benchmark::State& state, const fs::path* fichier) {
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(ExecuterCommande({"info", fichier->string()}, out, err));
    }
}

void BM_DemarrageJusquAuDessin(benchmark::State& state, const fs::path* fichier) {
    QTemporaryDir dossier;
    if (!PreparerDossier(dossier.path().toStdString())) {
        state.SkipWithError("réglages non écrits");
        return;
    }
    // VELORNE_BENCH_PLATEFORME=xcb follows the start on the display of DISPLAY instead.
    const char* plateforme = std::getenv("VELORNE_BENCH_PLATEFORME");
    const std::vector<std::string> env{
        "VELORNE_HOME=" + dossier.path().toStdString(),
        std::string("QT_QPA_PLATFORM=") +
            (plateforme != nullptr && *plateforme != '\0' ? plateforme : "offscreen")};
    // The first start copies the program's files into the new folder: not counted.
    Lancer({Programme, ModeEditeur, fichier->string()}, env);
    std::array<double, 9> sommes{};
    for (auto _ : state) {
        double charge[1] = {0};
        getloadavg(charge, 1);
        const Processus info = Lancer({Programme, ModeInfo, fichier->string()}, env);
        const Processus editeur = Lancer({Programme, ModeEditeur, fichier->string()}, env);
        long long avisOuvert = 0;
        long long avisFerme = 0;
        long long dessin = 0;
        long long processeur = 0;
        if (!info.ok || !editeur.ok ||
            std::sscanf(editeur.sortie.c_str(), "%lld %lld %lld %lld", &avisOuvert, &avisFerme,
                        &dessin, &processeur) != 4 ||
            avisOuvert == 0) {
            state.SkipWithError("l'éditeur n'a pas montré le dessin après l'avis");
            return;
        }
        const double tout = Ms(dessin - editeur.debut);
        const double avant = Ms(avisOuvert - editeur.debut);
        const double avis = Ms(avisFerme - avisOuvert);
        const double apres = Ms(dessin - avisFerme);
        const double dureeInfo = Ms(info.fin - info.debut);
        const std::array<double, 9> valeurs{avant,
                                            avis,
                                            apres,
                                            avant + apres,
                                            Ms(processeur),
                                            dureeInfo,
                                            tout / dureeInfo,
                                            (avant + apres) / dureeInfo,
                                            charge[0]};
        for (std::size_t i = 0; i < valeurs.size(); ++i) {
            sommes[i] += valeurs[i];
        }
        state.SetIterationTime(tout / 1000.0);
    }
    const char* noms[] = {"avant_avis", "avis", "apres_avis", "hors_avis",
                          "processeur", "info", "fois_info",  "hors_avis_fois_info",
                          "charge"};
    for (std::size_t i = 0; i < sommes.size(); ++i) {
        state.counters[noms[i]] = benchmark::Counter(sommes[i], benchmark::Counter::kAvgIterations);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], ModeEditeur) == 0) {
        const fs::path fichier = argv[2];
        int argcQt = 1;
        return EnfantEditeur(argcQt, argv, fichier);
    }
    if (argc == 3 && std::strcmp(argv[1], ModeInfo) == 0) {
        std::ostringstream out;
        return ExecuterCommande({"info", argv[2]}, out, std::cerr);
    }
    if (argc == 3 && std::strcmp(argv[1], ModePreparer) == 0) {
        return PreparerDossier(argv[2]) ? 0 : 1;
    }
    Programme = fs::canonical("/proc/self/exe").string();
    const banc::Typons typons;
    if (!typons.grand) {
        return 1;
    }
    const fs::path grand = *typons.grand;
    int argcQt = 3;
    std::array<char*, 4> argvQt{argv[0], const_cast<char*>("-platform"),
                                const_cast<char*>("offscreen"), nullptr};
    const QApplication application(argcQt, argvQt.data());
    benchmark::RegisterBenchmark("Info/grand", BM_Info, &grand)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DemarrageJusquAuDessin/grand", BM_DemarrageJusquAuDessin, &grand)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
