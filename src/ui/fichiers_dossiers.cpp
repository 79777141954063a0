/*
 * Builds the lists the file dialogs show: the places of the drive list, the chain of folders from
 * the root to the current one followed by its subfolders, and the files that match a type filter.
 * LieuxDisponibles gathers the root, the home folder and the ready volumes, dropping any path
 * already listed once cleaned. LieuDuDossier then picks, among those places, the one with the
 * longest path containing a folder, so a volume mounted under the home folder wins over the home
 * folder itself.
 */
#include "ui/fichiers_dossiers.h"

#include "ui/fichiers_types.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace velorne {

namespace {

// The root contains every absolute path; any other place must equal the folder or be followed by a
// separator, so "/home/a" does not contain "/home/ab".
bool Contient(const QString& lieu, const QString& dossier) {
    if (lieu == QLatin1String("/")) {
        return dossier.startsWith(QLatin1Char('/'));
    }
    return dossier == lieu || dossier.startsWith(lieu + QLatin1Char('/'));
}

// A path already listed once cleaned is skipped, so a volume mounted at the root or at home is not
// shown twice; an empty text shows the path itself.
void AjouterLieu(std::vector<Lieu>& lieux, const QString& chemin, const QString& texte) {
    const QString net = QDir::cleanPath(chemin);
    const bool deja =
        std::any_of(lieux.begin(), lieux.end(), [&](const Lieu& l) { return l.chemin == net; });
    if (!net.isEmpty() && !deja) {
        lieux.push_back({net, texte.isEmpty() ? net : texte});
    }
}

} // namespace

std::vector<Lieu> LieuxDisponibles() {
    std::vector<Lieu> lieux;
    AjouterLieu(lieux, QDir::rootPath(), QString());
    AjouterLieu(lieux, QDir::homePath(), QString());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) {
            continue;
        }
        const QString chemin = volume.rootPath();
        const QString nom = volume.displayName();
        // The volume's name is added only when it says more than the path: at "/media/usb", a
        // volume named "usb" shows just the path, while one named "DATA" shows "/media/usb
        // [DATA]".
        const bool nomUtile =
            !nom.isEmpty() && nom != chemin && nom != QFileInfo(chemin).fileName();
        AjouterLieu(lieux, chemin,
                    nomUtile ? chemin + QStringLiteral("  [") + nom + QLatin1Char(']') : QString());
    }
    return lieux;
}

// With places "/", "/home/u" and "/home/u/disque", the folder "/home/u/disque/x" is contained by
// all three and the longest path gives index 2; -1 when no place contains it.
int LieuDuDossier(const std::vector<Lieu>& lieux, const QString& dossier) {
    int meilleur = -1;
    for (int i = 0; i < static_cast<int>(lieux.size()); ++i) {
        const QString& chemin = lieux[static_cast<std::size_t>(i)].chemin;
        if (Contient(chemin, dossier) &&
            (meilleur < 0 ||
             chemin.size() > lieux[static_cast<std::size_t>(meilleur)].chemin.size())) {
            meilleur = i;
        }
    }
    return meilleur;
}

bool DossierLisible(const QString& chemin) {
    const QFileInfo info(chemin);
    // On a folder, the executable right is the right to go through it, which listing its entries
    // needs along with read access.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// Each leading folder's level is its position in the list: for "/home/u", "/" gets 0, "home" 1 and
// "u" 2, and every subfolder gets 3, one level past the current folder.
std::vector<LigneDossier> ArborescenceDossier(const QString& dossier) {
    std::vector<LigneDossier> lignes;
    const QString net = QDir::cleanPath(dossier);
    const QStringList parties = net.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    lignes.push_back({QStringLiteral("/"), QStringLiteral("/"), 0, true});
    QString chemin;
    for (const QString& partie : parties) {
        chemin += QLatin1Char('/') + partie;
        lignes.push_back({partie, chemin, static_cast<int>(lignes.size()), true});
    }
    const int niveau = static_cast<int>(lignes.size());
    const QDir dir(net);
    // Only folders, sorted by name without regard to case; without QDir::Hidden, hidden folders
    // are left out.
    for (const QString& sous :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        lignes.push_back({sous, dir.filePath(sous), niveau, false});
    }
    return lignes;
}

// The patterns come from MotifsDuFiltre, so "*.*" lists every file, including names without a dot.
QStringList FichiersDuDossier(const QString& dossier, const QString& filtre) {
    return QDir(dossier).entryList(MotifsDuFiltre(filtre), QDir::Files,
                                   QDir::Name | QDir::IgnoreCase);
}

// "/" is returned as it is; "/home/u" becomes "/home/u/".
QString DossierAvecSeparateur(const QString& dossier) {
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}

} // namespace velorne
