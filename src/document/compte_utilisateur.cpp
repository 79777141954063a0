#include "document/compte_utilisateur.h"

#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace velorne {

namespace {

// The comment field is "full name,office,phones..."; an '&' in the name stands for the login
// name with a capital letter.
std::string NomComplet(const passwd& compte) {
    if (compte.pw_gecos == nullptr) {
        return {};
    }
    const std::string_view gecos = compte.pw_gecos;
    const std::string_view nom = gecos.substr(0, gecos.find(','));
    std::string login = compte.pw_name != nullptr ? compte.pw_name : "";
    if (!login.empty()) {
        login.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(login.front())));
    }
    std::string complet;
    for (const char c : nom) {
        complet += c == '&' ? login : std::string(1, c);
    }
    const auto debut = complet.find_first_not_of(' ');
    const auto fin = complet.find_last_not_of(' ');
    return debut == std::string::npos ? std::string() : complet.substr(debut, fin - debut + 1);
}

} // namespace

std::string NomAuteur(const char* user, const passwd* compte) {
    const bool userDonne = user != nullptr && *user != '\0';
    const std::string compteNom =
        compte != nullptr && compte->pw_name != nullptr ? compte->pw_name : "";
    const std::string login = userDonne ? user : compteNom;
    // The comment belongs to the account only when $USER names that account.
    if (compte != nullptr && login == compteNom) {
        if (std::string complet = NomComplet(*compte); !complet.empty()) {
            return complet;
        }
    }
    return login;
}

std::string NomAuteurParDefaut() {
    return NomAuteur(std::getenv("USER"), ::getpwuid(::geteuid()));
}

} // namespace velorne
