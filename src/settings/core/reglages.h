#pragma once

#include "document/couleur.h"

#include <array>
#include <cstdint>
#include <string>

namespace velorne {

inline constexpr const char* CodeAccesParDefaut = "%%%%%%";

// The user's preferences, mirrored whole in "Velorne.ini" after every change.
struct Reglages {
    // Field 1 of the file: a password hash string, or a plain code (the default one, or a legacy
    // file's) that the next write replaces by its hash.
    std::string CodeAccesStocke = CodeAccesParDefaut;
    std::int16_t EtatVerrou = 1; // 1 = code asked at start-up, 2 = not asked
    bool ChoixDirect = true;
    std::int16_t CoordMasquees = 0;
    TableCouleurs Couleurs = CouleursParDefaut;
    float Grossissement = 1.0F;
    bool SonActif = false;
    bool AfficherAccueil = true;
    // The print's scale calibration in percent, across and down the sheet (95 to 105).
    float CorrectionX = 100.0F;
    float CorrectionY = 100.0F;
    // Fields added later, at the end of the record so that older files still read.
    bool PistesContinues = false;
    bool EcranDemarrage = true;
    // Most recent first; empty entries unused.
    std::array<std::string, 4> FichiersRecents{};
    std::string DernierDossier;
    // The fabrication export's last drill diameter (0.1 to 6.35) and mask expansion (0 to 0.5),
    // in millimetres.
    float PercageFabrication = 0.8F;
    float MasqueFabrication = 0.05F;

    friend bool operator==(const Reglages&, const Reglages&) = default;
};

} // namespace velorne
