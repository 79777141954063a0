/*
 * Parses a typed decimal number: the text is trimmed, commas become periods and one leading plus
 * sign is dropped, then std::from_chars in fixed format must consume all of it and give a finite
 * value; " 1,5 " gives 1.5, while "1e3", "" and "2x" give nothing.
 */
#include "editor/saisie_nombre.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velorne {

std::optional<double> LireNombreSaisi(const QString& texte) {
    std::string chiffres = texte.trimmed().toStdString();
    for (char& c : chiffres) {
        if (c == ',') {
            c = '.';
        }
    }
    // from_chars takes no leading plus sign.
    const char* debut = chiffres.data();
    const char* fin = debut + chiffres.size();
    if (debut != fin && *debut == '+') {
        ++debut;
    }
    double valeur = 0;
    const auto [reste, erreur] = std::from_chars(debut, fin, valeur, std::chars_format::fixed);
    if (debut == fin || erreur != std::errc() || reste != fin || !std::isfinite(valeur)) {
        return std::nullopt;
    }
    return valeur;
}

} // namespace velorne
