/*
 * Loads Qt's own French base translation from Qt's installed translations folder and installs it.
 * The application owns the translator; when loading fails the translator is deleted and nothing is
 * installed.
 */
#include "app/traductions_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velorne {

bool ChargerTraductionsQt(QCoreApplication& application) {
    auto* traducteur = new QTranslator(&application);
    const bool charge =
        traducteur->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (charge) {
        QCoreApplication::installTranslator(traducteur);
    } else {
        delete traducteur;
    }
    return charge;
}

} // namespace velorne
