/*
 * Formats numbers in general notation with the user's locale but no group separators, and reads
 * them back with the user's locale first, then the C locale, rejecting infinities and NaN.
 */
#include "ui/texte_nombre.h"

#include <QLocale>
#include <cmath>

namespace velorne {

QString TexteNombre(double valeur, int chiffres) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(valeur, 'g', chiffres);
}

QString TexteNombre(float valeur) {
    return TexteNombre(static_cast<double>(valeur), 7);
}

bool LireNombre(const QString& texte, double& valeur) {
    const QString propre = texte.trimmed();
    bool ok = false;
    double lu = QLocale().toDouble(propre, &ok);
    if (!ok) {
        lu = QLocale::c().toDouble(propre, &ok);
    }
    if (!ok || !std::isfinite(lu)) {
        return false;
    }
    valeur = lu;
    return true;
}

} // namespace velorne
