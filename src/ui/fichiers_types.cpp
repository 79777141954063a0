/*
 * Holds the constant type lists of the open, save and image dialogs, returned as spans over static
 * arrays that live for the whole program, and turns a filter into the name patterns used to list
 * files.
 */
#include "ui/fichiers_types.h"

#include <array>

namespace velorne {

namespace {

// The third entry, index 2, is the one TypeProgrammes names.
constexpr std::array<TypeFichier, 4> Ouvrir{{
    {"Fichiers Typon (*.tpn)", "*.tpn"},
    {"Fichiers Texte (*.txt)", "*.txt"},
    {"Fichiers programmes (*.exe)", "*.exe"},
    {"Tous les fichiers (*.*)", "*.*"},
}};

constexpr std::array<TypeFichier, 3> Enregistrer{{
    {"Fichiers Typon (*.tpn)", "*.tpn"},
    {"Fichiers Texte (*.txt)", "*.txt"},
    {"Tous les fichiers (*.*)", "*.*"},
}};

// Each extension is listed in lower and upper case so both spellings match, even where patterns
// are case-sensitive.
constexpr std::array<TypeFichier, 2> Images{{
    {"Images (*.png, *.jpg, *.bmp, *.tif)",
     "*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.PNG;*.JPG;*.JPEG;*.BMP;*.TIF;*.TIFF"},
    {"Tous les fichiers (*.*)", "*.*"},
}};

} // namespace

std::span<const TypeFichier> TypesImages() {
    return Images;
}

std::span<const TypeFichier> TypesOuvrir() {
    return Ouvrir;
}

std::span<const TypeFichier> TypesEnregistrer() {
    return Enregistrer;
}

// "*.png; *.jpg" gives "*.png" and "*.jpg"; "*.*" gives "*"; an empty filter or ";;" gives just
// "*", so the list is never empty.
QStringList MotifsDuFiltre(const QString& filtre) {
    QStringList motifs;
    for (const QString& motif : filtre.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString net = motif.trimmed();
        motifs << (net == QLatin1String("*.*") ? QStringLiteral("*") : net);
    }
    if (motifs.isEmpty()) {
        motifs << QStringLiteral("*");
    }
    return motifs;
}

} // namespace velorne
