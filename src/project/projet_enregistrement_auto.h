#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velorne {

// Counting of the automatic save: the interval typed by the user and the minutes counted
// since the last automatic save.
class EnregistrementAuto {
public:
    // The number a typed text starts with (blanks skipped, optional sign, digits, optional
    // decimals); 0 when it starts with no number.
    static double ValeurEnTete(std::string_view texte);

    void demarrer(std::string minutes);
    void arreter();
    bool actif() const { return actif_; }

    // One minute has passed: true when a save is due now (the count then starts again).
    bool tic();
    // The due save could not run now: it is due again at the next tick.
    void reporter();

    const std::string& MinutesAuto() const { return minutes_; }
    std::int16_t CompteurMinutes() const { return compteur_; }

private:
    std::string minutes_;
    std::int16_t compteur_ = 0;
    bool actif_ = false;
};

} // namespace velorne
