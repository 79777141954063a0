/*
 * Resolves the program's folder from VELORNE_HOME, or else from the per-user application data
 * location, and makes it absolute. DossierProgramme also creates the folder, while
 * CheminDossierProgramme only computes it.
 */
#include "settings/core/dossier_programme.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>
#include <system_error>

namespace velorne {

namespace {

std::filesystem::path DossierDonneesUtilisateur() {
    // The data folder is named after the application, whatever program asks for it.
    if (QCoreApplication::applicationName() != QStringLiteral("Velorne")) {
        // Changing the application name changes what QStandardPaths returns for the whole process,
        // not only for this call.
        QCoreApplication::setApplicationName(QStringLiteral("Velorne"));
    }
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(QFile::encodeName(dossier).toStdString());
}

} // namespace

std::filesystem::path CheminDossierProgramme() {
    const QByteArray home = qgetenv("VELORNE_HOME");
    const std::filesystem::path choisi =
        home.isEmpty() ? DossierDonneesUtilisateur() : std::filesystem::path(home.toStdString());
    std::error_code erreur;
    std::filesystem::path dossier = std::filesystem::absolute(choisi, erreur);
    // When absolute() fails, the path is kept as it was chosen, and it may then be relative.
    if (erreur) {
        dossier = choisi;
    }
    return dossier;
}

std::filesystem::path DossierProgramme() {
    const std::filesystem::path dossier = CheminDossierProgramme();
    std::error_code erreur;
    // An existing folder is not an error, and any other failure is dropped without a report.
    std::filesystem::create_directories(dossier, erreur);
    return dossier;
}

} // namespace velorne
