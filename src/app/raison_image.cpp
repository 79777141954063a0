/*
 * Turns the image reader's English failure reasons into French by comparing each with a fixed
 * table, ignoring case. An empty reason becomes "erreur inconnue", and a reason not in the table
 * is returned unchanged.
 */
#include "app/raison_image.h"

#include <array>
#include <utility>

namespace velorne {

QString RaisonImageEnFrancais(const QString& raison) {
    // Every reason the image reader gives, as it writes them.
    static const std::array<std::pair<const char*, const char*>, 5> Traductions{{
        {"File not found", "fichier introuvable"},
        {"Invalid device", "fichier impossible à ouvrir"},
        {"Unsupported image format", "format d'image non reconnu"},
        {"Unable to read image data", "données de l'image illisibles ou incomplètes"},
        {"Unknown error", "erreur inconnue"},
    }};
    if (raison.isEmpty()) {
        return QStringLiteral("erreur inconnue");
    }
    for (const auto& [anglais, francais] : Traductions) {
        // The match is on the whole string only, so a reason with extra words, such as a file
        // name, is not translated.
        if (raison.compare(QLatin1String(anglais), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(francais);
        }
    }
    return raison;
}

} // namespace velorne
