#pragma once

#include "project/services_projet.h"

#include <QString>
#include <filesystem>
#include <string>

namespace velorne {

// What a file dialog gave: the name ("" when cancelled) and the folder of its OK, ending
// with the separator. The document's DossierTypon is left as it was: the command decides.
struct FichierChoisi {
    QString nom;
    std::string dossier;

    std::filesystem::path chemin() const {
        return std::filesystem::path(dossier) / nom.toStdString();
    }
};

// The open dialog on its typon type, shown modally.
FichierChoisi ChoisirFichierOuvrir(const ServicesDialoguesFichiers& s);
// The save dialog on its typon type with the name field preset, shown modally.
FichierChoisi ChoisirFichierEnregistrer(const ServicesDialoguesFichiers& s,
                                        const QString& nomPropose);

// The name the open dialog returns until it is shown again.
void FixerNomRetourne(const ServicesDialoguesFichiers& s, const QString& nom);

// Both dialogs read their lists again (a file was just written).
void RafraichirListesFichiers(const ServicesDialoguesFichiers& s);

} // namespace velorne
