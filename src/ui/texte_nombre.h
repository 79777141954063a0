#pragma once

#include <QString>

namespace velorne {

// A number in the shortest general form, with the user's decimal separator (3 x 0.254 shows
// as 0,762 under a French locale). Single-precision values keep 7 significant digits,
// double-precision ones 15.
QString TexteNombre(double valeur, int chiffres = 15);
QString TexteNombre(float valeur);

// A size typed by the user, read with the user's decimal separator, or with a period;
// nothing when the text is not a finite number.
bool LireNombre(const QString& texte, double& valeur);

} // namespace velorne
