/*
 * Tests how NomAuteur picks an author name from a USER value and a passwd entry. The full name
 * comes from the first comma field of the comment when USER is unset, empty or names that account.
 * Otherwise the name falls back to USER or the login name. NomAuteurParDefaut is checked against
 * the effective user's real account.
 */
#include "document/compte_utilisateur.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace velorne {
namespace {

// Fills in only the login name and the comment, leaving every other field zero. The const_cast is
// needed because passwd fields are plain char pointers.
passwd Compte(const char* nom, const char* commentaire) {
    passwd compte{};
    compte.pw_name = const_cast<char*>(nom);
    compte.pw_gecos = const_cast<char*>(commentaire);
    return compte;
}

TEST(NomAuteur, FullNameFromTheAccountElseTheLoginName) {
    const passwd marie = Compte("marie", "Marie Curie,Bureau 3,0102,0304");
    const passwd vide = Compte("marie", ",,,");
    const passwd sansCommentaire = Compte("marie", nullptr);
    const passwd esperluette = Compte("marie", "& Curie");
    const passwd blancs = Compte("marie", "  Marie Curie  ,x");
    struct Cas {
        const char* nom;
        const char* user;
        const passwd* compte;
        std::string attendu;
    };
    // The cases show the rules. Blanks around the full name are trimmed. An ampersand becomes the
    // login name with its first letter in capitals. An empty first field falls back to the login
    // name. A USER naming another account wins as it is. With neither USER nor an account the
    // result is empty.
    const Cas cas[] = {
        {"comment field", "marie", &marie, "Marie Curie"},
        {"USER unset", nullptr, &marie, "Marie Curie"},
        {"USER empty", "", &marie, "Marie Curie"},
        {"empty comment, USER unset", nullptr, &vide, "marie"},
        {"no comment", "marie", &sansCommentaire, "marie"},
        {"ampersand", nullptr, &esperluette, "Marie Curie"},
        {"blanks", nullptr, &blancs, "Marie Curie"},
        {"USER names another account", "pierre", &marie, "pierre"},
        {"no account", "pierre", nullptr, "pierre"},
        {"nothing at all", nullptr, nullptr, ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(NomAuteur(c.user, c.compte), c.attendu) << c.nom;
    }
}

TEST(NomAuteur, SystemAccountAnswersWhenUserIsUnset) {
    // USER is saved and then unset for the call, and restored afterwards only if it was set, so
    // the other tests see the environment unchanged.
    const char* avant = std::getenv("USER");
    const std::string sauve = avant != nullptr ? avant : "";
    ::unsetenv("USER");
    const std::string nom = NomAuteurParDefaut();
    if (avant != nullptr) {
        ::setenv("USER", sauve.c_str(), 1);
    }
    const passwd* compte = ::getpwuid(::geteuid());
    ASSERT_NE(compte, nullptr);
    // The default must equal the name derived from the effective user's account, and must not be
    // empty.
    EXPECT_EQ(nom, NomAuteur(nullptr, compte));
    EXPECT_FALSE(nom.empty());
}

} // namespace
} // namespace velorne
