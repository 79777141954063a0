#include "ui/fichiers_champ_nom.h"

namespace velorne {

namespace {

constexpr int LongueurExtension = 4; // the dot and "tpn"

// A typon's name keeps its ".tpn" out of the selection; an export's bare name is selected whole.
int LongueurSansExtension(const QString& nom) {
    const int longueur = static_cast<int>(nom.size());
    if (longueur <= LongueurExtension) {
        return 0;
    }
    const bool extension = nom.at(longueur - LongueurExtension) == QLatin1Char('.');
    return longueur - (extension ? LongueurExtension : 0);
}

} // namespace

void ChampNomFichier::selectionnerSansExtension() {
    const int longueur = LongueurSansExtension(text());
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
