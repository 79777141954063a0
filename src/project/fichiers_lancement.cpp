/*
 * Decides whether a picked file may be launched, and starts it as a detached process with no
 * arguments, working in its own folder.
 */
#include "project/fichiers_lancement.h"

#include <QFileInfo>
#include <QProcess>

namespace velorne {

bool LancementAccepte(const QString& chemin) {
    if (chemin.right(3).compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QFileInfo info(chemin);
    return info.isFile() && info.isExecutable();
}

bool DemarrerProgramme(const QString& chemin) {
    const QFileInfo info(chemin);
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

} // namespace velorne
