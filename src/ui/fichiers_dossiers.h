#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace velorne {

// A place of the drive list: the file system root, the home folder or a mounted volume.
struct Lieu {
    QString chemin;
    QString texte;
};

// The root, then the home folder, then every other mounted volume ready to be read.
std::vector<Lieu> LieuxDisponibles();

// Index of the place holding `dossier` (the deepest one), or -1.
int LieuDuDossier(const std::vector<Lieu>& lieux, const QString& dossier);

// A folder the lists can show: it exists and its entries can be listed.
bool DossierLisible(const QString& chemin);

// One line of the folder list: the folders leading to the current one, then its subfolders.
struct LigneDossier {
    QString nom;
    QString chemin;
    int niveau = 0;
    bool ouvert = false; // the current folder or one leading to it
};
std::vector<LigneDossier> ArborescenceDossier(const QString& dossier);

// The files of `dossier` matching `filtre`, sorted without regard to case. Hidden files and
// folders are left out.
QStringList FichiersDuDossier(const QString& dossier, const QString& filtre);

// The folder path as the project commands keep it: ending with the separator.
QString DossierAvecSeparateur(const QString& dossier);

} // namespace velorne
