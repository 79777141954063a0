/*
 * Reads and writes the fixed ten-character day format. texte pads with zeros after clamping each
 * field. lire accepts only two digits, a slash, two digits, a slash and four digits, then checks
 * the day against the length of its month, Gregorian leap years included.
 */
#include "date.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace velorne {

namespace {

bool Bissextile(int annee) {
    // Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

int JoursDuMois(int mois, int annee) {
    constexpr int Jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // lire's short-circuit checks mois against 1..12 before calling this, which keeps the index in
    // range.
    return mois == 2 && Bissextile(annee) ? 29 : Jours[mois - 1];
}

bool Chiffres(std::string_view texte, int& valeur) {
    valeur = 0;
    for (char c : texte) {
        // Signs and spaces are refused, so neither "+1" nor " 1" parses.
        if (c < '0' || c > '9') {
            return false;
        }
        valeur = valeur * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::string Date::texte() const {
    // Clamped so that the text keeps its ten characters whatever the fields hold.
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%02d/%02d/%04d", std::clamp(jour, 0, 99),
                  std::clamp(mois, 0, 99), std::clamp(annee, 0, 9999));
    return tampon;
}

std::optional<Date> Date::lire(std::string_view texte) {
    if (texte.size() != 10 || texte[2] != '/' || texte[5] != '/') {
        return std::nullopt;
    }
    Date date;
    if (!Chiffres(texte.substr(0, 2), date.jour) || !Chiffres(texte.substr(3, 2), date.mois) ||
        !Chiffres(texte.substr(6, 4), date.annee)) {
        return std::nullopt;
    }
    if (date.annee < 1 || date.mois < 1 || date.mois > 12 || date.jour < 1 ||
        date.jour > JoursDuMois(date.mois, date.annee)) {
        return std::nullopt;
    }
    return date;
}

Date Date::aujourdhui() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct; tm_mon counts from 0 and tm_year from 1900.
    localtime_r(&maintenant, &local);
    return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

} // namespace velorne
