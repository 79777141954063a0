/*
 * Counts minutes toward an automatic save. demarrer stores the interval as typed and resets the
 * count. tic adds one per call and returns true when the count equals the number read from that
 * text. reporter sets the count one below the interval, so the next tic fires again.
 */
#include "project/projet_enregistrement_auto.h"

#include <limits>

namespace velorne {

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Parses by hand, digit by digit. For example " -12.5 min" skips the blank, takes the sign, reads
// 12 and then .5, and returns -12.5. "abc" returns 0. An exponent or a decimal comma stops the
// reading.
double EnregistrementAuto::ValeurEnTete(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) {
        ++i;
    }
    double signe = 1;
    if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) {
        signe = texte[i] == '-' ? -1 : 1;
        ++i;
    }
    double valeur = 0;
    for (; i < texte.size() && EstChiffre(texte[i]); ++i) {
        valeur = valeur * 10 + (texte[i] - '0');
    }
    if (i < texte.size() && texte[i] == '.') {
        double poids = 0.1;
        for (++i; i < texte.size() && EstChiffre(texte[i]); ++i) {
            valeur += poids * (texte[i] - '0');
            poids /= 10;
        }
    }
    return signe * valeur;
}

void EnregistrementAuto::demarrer(std::string minutes) {
    minutes_ = std::move(minutes);
    compteur_ = 0;
    actif_ = true;
}

void EnregistrementAuto::arreter() {
    compteur_ = 0;
    actif_ = false;
}

bool EnregistrementAuto::tic() {
    if (!actif_) {
        return false;
    }
    // An interval never reached keeps the count at its top instead of overflowing.
    if (compteur_ < std::numeric_limits<std::int16_t>::max()) {
        ++compteur_;
    }
    // The text is parsed again on every tick. The count is at least 1 here, so an interval of 0, a
    // negative one or a fractional one such as 2.5 never matches, and the count only climbs to its
    // cap.
    if (static_cast<double>(compteur_) != ValeurEnTete(minutes_)) {
        return false;
    }
    compteur_ = 0;
    return true;
}

void EnregistrementAuto::reporter() {
    // With an interval of 5 the count becomes 4, so the next tic reaches 5 and returns true.
    compteur_ = static_cast<std::int16_t>(ValeurEnTete(minutes_) - 1);
}

} // namespace velorne
