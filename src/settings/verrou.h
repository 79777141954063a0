#pragma once

#include "settings/core/code_acces.h"

namespace velorne {

class Dialogues;
struct ContexteApplication;

inline constexpr const char* TexteCodeNonEnregistre =
    "Le nouveau code n'a pas pu être enregistré : ";

// The start-up check when the lock is on: two tries; false when the program must end. A legacy
// plain code that opens the program is stored again as its hash.
bool VerifierCodeAcces(ContexteApplication& ctx,
                       const CoutHachage& coutHachage = CoutHachageInteractif);

// The check mark of mnuMotPasse and the state of mnuCode follow the lock.
void AfficherVerrou(ContexteApplication& ctx);
void mnuMotPasse_Click(ContexteApplication& ctx,
                       const CoutHachage& coutHachage = CoutHachageInteractif);
// Only the hash of the new code is kept; when the settings cannot be written the old code
// stays, in memory as on disk.
void mnuCode_Click(ContexteApplication& ctx,
                   const CoutHachage& coutHachage = CoutHachageInteractif);

// Connects mnuMotPasse and mnuCode of the drawing window.
void InstallerVerrou(ContexteApplication& ctx,
                     const CoutHachage& coutHachage = CoutHachageInteractif);

} // namespace velorne
