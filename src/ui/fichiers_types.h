#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace velorne {

// One entry of a file dialog's type list: the text shown and the file filter it sets.
struct TypeFichier {
    const char* texte;
    const char* filtre;
};

// The open dialog's types, in list order.
std::span<const TypeFichier> TypesOuvrir();
// The save dialog's types, in list order.
std::span<const TypeFichier> TypesEnregistrer();

// The image types of the background image's open dialog, in list order.
std::span<const TypeFichier> TypesImages();

// Index of the program type in the open dialog's list.
inline constexpr int TypeProgrammes = 2;

// Name patterns matching a filter such as "*.tpn". "*.*" means every file, as it did on the
// system the filters come from, even a name without a dot.
QStringList MotifsDuFiltre(const QString& filtre);

} // namespace velorne
