#pragma once

#include "settings/core/code_acces.h"
#include "settings/services_reglages.h"

namespace velorne {

inline constexpr const char* TexteCodeNonEnregistre =
    "Le nouveau code n'a pas pu être enregistré : ";

// The start-up check when the lock is on: two tries; false when the program must end. A legacy
// plain code that opens the program is stored again as its hash.
bool VerifierCodeAcces(const ServicesVerrou& s,
                       const CoutHachage& coutHachage = CoutHachageInteractif);

// The check mark of mnuMotPasse and the state of mnuCode follow the lock.
void AfficherVerrou(const ServicesVerrou& s);
void mnuMotPasse_Click(const ServicesVerrou& s,
                       const CoutHachage& coutHachage = CoutHachageInteractif);
// Only the hash of the new code is kept; when the settings cannot be written the old code
// stays, in memory as on disk.
void mnuCode_Click(const ServicesVerrou& s, const CoutHachage& coutHachage = CoutHachageInteractif);

// Connects mnuMotPasse and mnuCode of the drawing window.
void InstallerVerrou(const ServicesVerrou& s,
                     const CoutHachage& coutHachage = CoutHachageInteractif);

} // namespace velorne
