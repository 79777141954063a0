// Random use of the editor: velorne_soak [SECONDS] [SEED] [--actions N] [--bavard]
// Runs sessions of N random user actions (default 2000), seed after seed from SEED (default 1),
// until SECONDS have passed (0: one session). Each session is played a second time from the
// same seed on a fresh context, and both must end on the same document. A failed check names
// the seed and the actions that led to it, and the run goes on with the next seed; the exit
// status is 1 when any seed failed.

#include "soak/session.h"

#include <QApplication>
#include <QLocale>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace velorne::soak;

namespace {

// The offscreen platform's notices about what it cannot do would bury the report.
void Filtrer(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (texte.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    if (type != QtDebugMsg) {
        std::cerr << texte.toStdString() << '\n';
    }
    if (type == QtFatalMsg) {
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(&Filtrer);
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    double secondes = 0;
    std::uint64_t graine = 1;
    std::int64_t nbActions = 2000;
    bool bavard = false;
    int position = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--actions" && i + 1 < argc) {
            nbActions = std::atoll(argv[++i]);
        } else if (arg == "--bavard") {
            bavard = true;
        } else if (position == 0) {
            secondes = std::atof(arg.c_str());
            ++position;
        } else if (position == 1) {
            graine = std::strtoull(arg.c_str(), nullptr, 10);
            ++position;
        } else {
            std::cerr << "usage : velorne_soak [SECONDES] [GRAINE] [--actions N] [--bavard]\n";
            return 2;
        }
    }

    const std::uint64_t grainePremiere = graine;
    const auto debut = std::chrono::steady_clock::now();
    const auto ecoule = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    };
    std::int64_t total = 0;
    std::int64_t rejouees = 0;
    std::int64_t enregistrements = 0;
    std::int64_t dialogues = 0;
    int sessions = 0;
    int defauts = 0;
    const auto bilanGraine = [&] {
        std::cout << "soak : graine finie, " << total << " actions en tout" << std::endl;
    };
    do {
        if (graine != grainePremiere) {
            bilanGraine();
        }
        std::cout << "soak : graine " << graine << std::endl;
        const BilanSession premier = JouerSession(graine, nbActions, bavard);
        total += premier.actions;
        enregistrements += premier.enregistrementsVerifies;
        dialogues += premier.dialogues;
        if (premier.defaut) {
            std::cout << "soak : DÉFAUT, graine " << graine << " : " << *premier.defaut
                      << std::endl;
            ++defauts;
            ++graine;
            continue;
        }
        const BilanSession second = JouerSession(graine, nbActions, false);
        rejouees += second.actions;
        if (second.defaut) {
            std::cout << "soak : DÉFAUT au second passage, graine " << graine << " : "
                      << *second.defaut << std::endl;
            ++defauts;
            ++graine;
            continue;
        }
        if (second.empreinte != premier.empreinte) {
            std::size_t i = 0;
            while (i < premier.trace.size() && i < second.trace.size() &&
                   premier.trace[i] == second.trace[i]) {
                ++i;
            }
            const std::size_t debutTrace = i > 8 ? i - 8 : 0;
            std::cout << "soak : les deux passages se séparent à l'action " << i + 1 << "\n";
            for (std::size_t k = debutTrace; k <= i && k < premier.trace.size(); ++k) {
                std::cout << "  premier " << premier.trace[k] << '\n';
            }
            if (i < second.trace.size()) {
                std::cout << "  second  " << second.trace[i] << '\n';
            }
            std::cout << "soak : DÉFAUT, graine " << graine
                      << " : le second passage finit sur un autre document\n--- premier\n"
                      << premier.empreinte.substr(0, 3000) << "--- second\n"
                      << second.empreinte.substr(0, 3000) << std::endl;
            ++defauts;
            ++graine;
            continue;
        }
        ++sessions;
        ++graine;
    } while (ecoule() < secondes);
    bilanGraine();
    const int code = defauts == 0 ? 0 : 1;

    std::cout << "soak : " << total << " actions (" << rejouees << " rejouées), " << sessions
              << " graines sans défaut, " << defauts << " en défaut, " << enregistrements
              << " enregistrements relus, " << dialogues << " dialogues, "
              << static_cast<int>(ecoule()) << " s" << std::endl;
    return code;
}
