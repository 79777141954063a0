/*
 * Rescales a window's direct child controls after a resize by the ratio of the new width and
 * height to the old ones. The Redimensionnement record carries the old size from one call to the
 * next, so each call scales from the layout the previous call left.
 */
#include "settings/ajuster_controles.h"

#include <QComboBox>
#include <QWidget>
#include <cmath>

namespace velorne {

namespace {

// Rounds half away from zero: 33 at a ratio of 1.5 gives 49.5, hence 50.
int Echelle(int valeur, float rapport) {
    return static_cast<int>(std::lround(static_cast<float>(valeur) * rapport));
}

} // namespace

void AjusterControles(QWidget& fenetre, Redimensionnement& r) {
    if (fenetre.isMinimized() || r.AncienneLargeur <= 0 || r.AncienneHauteur <= 0) {
        return;
    }
    r.RapportX = static_cast<float>(r.NouvelleLargeur) / static_cast<float>(r.AncienneLargeur);
    r.RapportY = static_cast<float>(r.NouvelleHauteur) / static_cast<float>(r.AncienneHauteur);
    for (QWidget* controle : fenetre.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = controle->geometry();
        const int hauteur = qobject_cast<QComboBox*>(controle) != nullptr
                                ? g.height()
                                : Echelle(g.height(), r.RapportY);
        controle->setGeometry(Echelle(g.x(), r.RapportX), Echelle(g.y(), r.RapportY),
                              Echelle(g.width(), r.RapportX), hauteur);
    }
    // Adopting the new size as the old one makes the next call's ratio relative to this layout,
    // not to the original one.
    r.AncienneLargeur = r.NouvelleLargeur;
    r.AncienneHauteur = r.NouvelleHauteur;
}

} // namespace velorne
