/*
 * Keeps the access code as an Argon2id hash string from libsodium and still accepts a plain code
 * from older settings. CodeEstHache decides which form the stored text has, and that decision
 * steers both checking and migration. A hash is checked by libsodium's verification and a plain
 * code by a fixed-time byte compare. HacherCodeStocke and ChangerCodeAcces hash the code and
 * replace the stored text, zeroing the old bytes. libsodium is initialised once, on first need,
 * through SodiumPret.
 */
#include "settings/core/code_acces.h"

#include <array>
#include <charconv>
#include <optional>
#include <sodium.h>
#include <utility>

namespace velorne {

const CoutHachage CoutHachageInteractif{crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE};
const CoutHachage CoutHachageMinimal{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

namespace {

using TamponHache = std::array<char, crypto_pwhash_STRBYTES>;

constexpr std::string_view PrefixeHache = "$argon2id$";

bool SodiumPret() {
    // The function-local static runs sodium_init only once, so a failed start is never retried and
    // keeps hashing and checking refused for the rest of the run.
    static const bool pret = sodium_init() >= 0;
    return pret;
}

// libsodium reads a fixed-size, NUL-terminated buffer.
std::optional<TamponHache> VersTampon(const std::string& texte) {
    // Text that fills the buffer leaves no room for the terminating NUL, and an embedded NUL would
    // cut the string short when libsodium reads it, so both are refused.
    if (texte.size() >= crypto_pwhash_STRBYTES || texte.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    TamponHache tampon{};
    texte.copy(tampon.data(), texte.size());
    return tampon;
}

std::optional<unsigned long long> LireEntier(std::string_view texte) {
    unsigned long long valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // A parse error and trailing characters both refuse the number: "12x" stops at the x and is
    // rejected, and so is an empty string.
    if (erreur != std::errc() || fin != texte.data() + texte.size()) {
        return std::nullopt;
    }
    return valeur;
}

// "m=<KiB>,t=<passes>,p=<lanes>": a file could ask for a cost that would hang the check.
bool CoutRaisonnable(std::string_view parametres) {
    constexpr std::string_view m = "m=";
    const auto virgule1 = parametres.find(",t=");
    const auto virgule2 = parametres.find(",p=");
    // The three keys must appear in this order: "m=65536,p=1,t=2" fails because p comes before t.
    if (!parametres.starts_with(m) || virgule1 == std::string_view::npos ||
        virgule2 == std::string_view::npos || virgule2 < virgule1) {
        return false;
    }
    const auto memoire = LireEntier(parametres.substr(2, virgule1 - 2));
    const auto passes = LireEntier(parametres.substr(virgule1 + 3, virgule2 - virgule1 - 3));
    const auto voies = LireEntier(parametres.substr(virgule2 + 3));
    // m is in KiB, so the sensitive memory limit, which is in bytes, is divided by 1024 before the
    // comparison; only a single lane is accepted.
    return memoire && passes && voies && *memoire <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 &&
           *passes <= crypto_pwhash_OPSLIMIT_SENSITIVE && *voies == 1;
}

// Parameter block of "$argon2id$v=19$m=...,t=...,p=...$salt$hash".
std::string_view BlocParametres(std::string_view hache) {
    // The caller has already checked the prefix. Skipping it leaves "v=19$m=...", whose first
    // dollar sign ends the version field.
    hache.remove_prefix(PrefixeHache.size());
    const auto debut = hache.find('$');
    if (debut == std::string_view::npos) {
        return {};
    }
    hache.remove_prefix(debut + 1);
    // With no second dollar sign, find gives npos and substr keeps the rest of the string.
    return hache.substr(0, hache.find('$'));
}

std::string_view CodeEnClair(const Reglages& reglages) {
    // An empty stored code stands for the default code.
    return reglages.CodeAccesStocke.empty() ? std::string_view(CodeAccesParDefaut)
                                            : std::string_view(reglages.CodeAccesStocke);
}

std::optional<std::string> Hacher(std::string_view code, const CoutHachage& coutHachage) {
    TamponHache tampon{};
    if (!SodiumPret() || crypto_pwhash_str(tampon.data(), code.data(), code.size(),
                                           coutHachage.operations, coutHachage.memoire) != 0) {
        return std::nullopt;
    }
    // crypto_pwhash_str writes a NUL-terminated string into the zeroed buffer, so building from
    // the data pointer stops at that NUL.
    return std::string(tampon.data());
}

void Remplacer(std::string& ancien, std::string nouveau) {
    // The old contents are zeroed in place before the assignment, so the plain code does not stay
    // in that storage.
    sodium_memzero(ancien.data(), ancien.size());
    ancien = std::move(nouveau);
}

} // namespace

bool CodeEstHache(const std::string& stocke) {
    const auto tampon = VersTampon(stocke);
    if (!tampon || !stocke.starts_with(PrefixeHache) || !CoutRaisonnable(BlocParametres(stocke))) {
        return false;
    }
    // needs_rehash returns -1 only for a string that is not a valid hash for this algorithm. Both
    // 0 and 1 count as checkable, so a hash made at an older cost still counts as hashed.
    return SodiumPret() &&
           crypto_pwhash_str_needs_rehash(tampon->data(), CoutHachageInteractif.operations,
                                          CoutHachageInteractif.memoire) != -1;
}

bool CodeAccesValide(const Reglages& reglages, std::string_view saisi) {
    if (CodeEstHache(reglages.CodeAccesStocke)) {
        // CodeEstHache has just built this buffer successfully, so the optional holds a value.
        const auto tampon = VersTampon(reglages.CodeAccesStocke);
        return crypto_pwhash_str_verify(tampon->data(), saisi.data(), saisi.size()) == 0;
    }
    const std::string_view code = CodeEnClair(reglages);
    // The lengths are compared first because sodium_memcmp compares a fixed count of bytes; its
    // time does not depend on where the bytes differ.
    return SodiumPret() && saisi.size() == code.size() &&
           sodium_memcmp(saisi.data(), code.data(), code.size()) == 0;
}

bool ChangerCodeAcces(Reglages& reglages, std::string_view nouveau,
                      const CoutHachage& coutHachage) {
    if (nouveau.empty()) {
        return false;
    }
    auto hache = Hacher(nouveau, coutHachage);
    if (!hache) {
        return false;
    }
    Remplacer(reglages.CodeAccesStocke, std::move(*hache));
    return true;
}

bool HacherCodeStocke(Reglages& reglages, const CoutHachage& coutHachage) {
    if (CodeEstHache(reglages.CodeAccesStocke)) {
        return true;
    }
    // For an empty stored code this hashes the default code, so the stored result then verifies
    // against the default.
    auto hache = Hacher(CodeEnClair(reglages), coutHachage);
    if (!hache) {
        return false;
    }
    Remplacer(reglages.CodeAccesStocke, std::move(*hache));
    return true;
}

} // namespace velorne
