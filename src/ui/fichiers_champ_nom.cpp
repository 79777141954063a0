#include "ui/fichiers_champ_nom.h"

namespace velorne {

namespace {

constexpr int LongueurExtension = 4; // the dot and "tpn"

} // namespace

void ChampNomFichier::selectionnerSansExtension() {
    const int longueur = static_cast<int>(text().size()) - LongueurExtension;
    if (longueur > 0) {
        setSelection(0, longueur);
    } else {
        deselect();
        setCursorPosition(0);
    }
}

void ChampNomFichier::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the base handler, which may have selected everything.
    if (sansExtension_) {
        selectionnerSansExtension();
    }
}

} // namespace velorne
