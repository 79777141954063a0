#pragma once

#include <string>

struct passwd;

namespace velorne {

// The default answer to the author question: the full name of the account when its comment
// field holds one, else the login name ($USER, or the account's name when it is unset).
std::string NomAuteurParDefaut();

// The same from given values: user is $USER (null when unset), compte the process's account
// (null when the system has none).
std::string NomAuteur(const char* user, const passwd* compte);

} // namespace velorne
