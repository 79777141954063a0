#include "app/application_hors_ecran.h"

#include <QCoreApplication>

namespace velorne {

std::unique_ptr<QGuiApplication> ApplicationHorsEcran() {
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    // QGuiApplication keeps argc and argv for its whole life.
    static int argc = 3;
    static char nom[] = "velorne";
    static char plateforme[] = "-platform";
    static char horsEcran[] = "offscreen";
    static char* argv[] = {nom, plateforme, horsEcran, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace velorne
