#pragma once

#include "settings/core/reglages.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velorne {

// Work asked of the password hash. The editor always uses the interactive cost; tests may pass
// the minimal one so that hashing takes no time.
struct CoutHachage {
    unsigned long long operations;
    std::size_t memoire;
};

extern const CoutHachage CoutHachageInteractif;
extern const CoutHachage CoutHachageMinimal;

// True when the stored text is a password hash string this program can check in bounded time;
// anything else in the settings file is a legacy plain code.
bool CodeEstHache(const std::string& stocke);

// Exact, case-sensitive check of a typed code against the stored hash or legacy plain code.
bool CodeAccesValide(const Reglages& reglages, std::string_view saisi);

// Stores the hash of a new code. An empty code is refused (an empty answer means Cancel at
// start-up, so such a code could never be entered); nothing changes then.
bool ChangerCodeAcces(Reglages& reglages, std::string_view nouveau,
                      const CoutHachage& coutHachage = CoutHachageInteractif);

// Replaces a legacy plain code by its hash; a stored hash is left as it is.
bool HacherCodeStocke(Reglages& reglages, const CoutHachage& coutHachage = CoutHachageInteractif);

} // namespace velorne
