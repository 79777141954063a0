#pragma once

#include <QPixmap>
#include <QString>

namespace velorne {

// The eight pictures of the frame's icon bar, drawn by the program itself, and their tooltips.
class IconesBarre {
public:
    static constexpr int Nombre = 8;
    static constexpr int Taille = 32;

    static QPixmap image(int indice);
    static QString infoBulle(int indice);
};

} // namespace velorne
