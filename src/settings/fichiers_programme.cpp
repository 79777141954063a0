/*
 * Installs the welcome text and the help from Qt resources into the program folder, and reads the
 * welcome text back. Text resources are converted to Windows-1252 when written and back to UTF-8
 * when read, so the file on disk keeps the program's encoding while Qt works in UTF-8.
 */
#include "settings/fichiers_programme.h"

#include "document/fichier_atomique.h"
#include "document/win1252.h"
#include "ui/lecteur_sons.h"

#include <QFile>
#include <string>
#include <system_error>

namespace velorne {

namespace {

struct FichierLivre {
    const char* nom;
    const char* ressource;
    bool windows1252; // text files of the program are Windows-1252 on disk
};

const FichierLivre FichiersLivres[] = {
    {NomFichierAccueil, ":/velorne/accueil.txt", true},
    {NomFichierAide, ":/velorne/aide/Aide Velorne.html", false},
};

QByteArray Ressource(const char* chemin) {
    InitialiserRessources();
    QFile fichier(QString::fromUtf8(chemin));
    // A resource that cannot be opened gives empty contents.
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

} // namespace

void CopierFichiersProgramme(const std::filesystem::path& dossierProgramme) {
    for (const FichierLivre& f : FichiersLivres) {
        const std::filesystem::path cible = dossierProgramme / f.nom;
        std::error_code erreur;
        // When existence cannot be determined, the file is skipped rather than overwritten.
        if (std::filesystem::exists(cible, erreur) || erreur) {
            continue;
        }
        const QByteArray contenu = Ressource(f.ressource);
        const std::string texte = contenu.toStdString();
        // A failed copy leaves the file missing: its window says so when it is asked for.
        EcrireFichierAtomique(cible, f.windows1252 ? Utf8VersWindows1252(texte) : texte, nullptr);
    }
}

QString LireAccueil(const std::filesystem::path& dossierProgramme) {
    const auto contenu = LireFichier(dossierProgramme / NomFichierAccueil);
    if (!contenu) {
        return {};
    }
    // The conversion runs before QString::fromStdString, which reads its input as UTF-8.
    return QString::fromStdString(Windows1252VersUtf8(*contenu));
}

} // namespace velorne
