/*
 * Reads and writes the comma-separated line format declared in ligne_texte.h. It splits text into
 * lines and fields, and converts numbers, booleans and quoted strings to and from text. Field
 * scanning uses a 256-entry byte table whose flag bits let one look-up stop a loop at a comma, a
 * quote or a line end. LigneSuivanteDecoupee first looks for the line end within a bounded window,
 * so an overlong line is skipped with work that does not depend on its length. Numbers go through
 * from_chars and to_chars, and FormaterNombre rewrites the shortest scientific form into plain or
 * E notation.
 */
#include "ligne_texte.h"

#include "win1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace velorne {

namespace {

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; CR and LF are left for the line readers.
std::string_view SansBlancs(std::string_view texte) {
    while (!texte.empty() && EstBlanc(texte.front())) {
        texte.remove_prefix(1);
    }
    while (!texte.empty() && EstBlanc(texte.back())) {
        texte.remove_suffix(1);
    }
    return texte;
}

bool CaractereDeNombre(char c) {
    // This only checks the character set; the order of signs, digits and exponent is left to
    // from_chars.
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Plain notation for magnitudes from 1E-05 up to below 1E+15, where it stays short; an exponent
// part outside that range.
constexpr int ExposantPlainMin = -5;
constexpr int ExposantPlainMax = 14;

// chiffres holds the significant digits without a point, and exposant is the power of ten of the
// first digit. So '15' with 3 gives '1500', '12345' with 1 gives '12.345', and '25' with -3 gives
// '0.0025', with two zeros after the point.
std::string EcriturePlain(std::string_view chiffres, int exposant) {
    const int n = static_cast<int>(chiffres.size());
    std::string texte;
    if (exposant >= n - 1) {
        texte.append(chiffres);
        texte.append(static_cast<std::size_t>(exposant - (n - 1)), '0');
    } else if (exposant >= 0) {
        texte.append(chiffres.substr(0, exposant + 1));
        texte += '.';
        texte.append(chiffres.substr(exposant + 1));
    } else {
        texte = "0.";
        texte.append(static_cast<std::size_t>(-exposant - 1), '0');
        texte.append(chiffres);
    }
    return texte;
}

// The output has one digit before the point, then E, a sign and at least two exponent digits: '12'
// with 20 gives '1.2E+20', and '3' with -7 gives '3E-07'.
std::string EcritureExposant(std::string_view chiffres, int exposant) {
    std::string texte(1, chiffres[0]);
    if (chiffres.size() > 1) {
        texte += '.';
        texte.append(chiffres.substr(1));
    }
    texte += 'E';
    texte += exposant < 0 ? '-' : '+';
    const int absolu = std::abs(exposant);
    if (absolu < 10) {
        texte += '0';
    }
    texte += std::to_string(absolu);
    return texte;
}

// Tells an underflow from an overflow once a float could not hold the value.
bool TropPetitPourFloat(std::string_view texte) {
    // The text is read as a double first. A value out of float range that a double can hold is an
    // underflow exactly when its magnitude is below 1.
    double large = 0;
    const char* fin = texte.data() + texte.size();
    const auto [ptr, erreur] = std::from_chars(texte.data(), fin, large);
    if (erreur == std::errc{}) {
        return std::fabs(large) < 1.0;
    }
    // When even a double cannot hold the value, the exponent's sign decides: '1e-400' counts as
    // too small, '1e400' does not.
    const std::size_t e = texte.find_first_of("eE");
    return e != std::string_view::npos && e + 1 < texte.size() && texte[e + 1] == '-';
}

} // namespace

namespace {

bool FinDeLigne(std::string_view texte, std::size_t pos) {
    return pos >= texte.size() || texte[pos] == '\r' || texte[pos] == '\n';
}

// Byte tables for the scanning loops: one look-up per byte.
enum Arret : unsigned char {
    Suite = 0,
    ArretChamp = 1,
    ArretChaine = 2,
    // ArretLigne carries both the ArretChamp and ArretChaine bits, so the loops that stop at a
    // comma or at a closing quote also stop at CR or LF. FinLigne is a separate bit for the plain
    // line-end search.
    ArretLigne = 3,
    Blanc = 4,
    FinLigne = 8,
};

constexpr std::array<unsigned char, 256> TableArrets() {
    std::array<unsigned char, 256> table{};
    table[static_cast<unsigned char>(',')] = ArretChamp;
    table[static_cast<unsigned char>('"')] = ArretChaine;
    table[static_cast<unsigned char>('\r')] = ArretLigne | FinLigne;
    table[static_cast<unsigned char>('\n')] = ArretLigne | FinLigne;
    table[static_cast<unsigned char>(' ')] = Blanc;
    table[static_cast<unsigned char>('\t')] = Blanc;
    return table;
}
constexpr std::array<unsigned char, 256> Arrets = TableArrets();

// True when the byte at p has any of the given flag bits.
bool Est(const char* p, unsigned char arrets) {
    return (Arrets[static_cast<unsigned char>(*p)] & arrets) != 0;
}

// Splits the fields from pos up to the next line end; returns where that end is.
std::size_t DecouperJusquaFinDeLigne(std::string_view texte, std::size_t pos,
                                     std::vector<ChampBrut>& champs) {
    champs.clear();
    const char* const debutTexte = texte.data();
    const char* const fin = debutTexte + texte.size();
    const char* p = debutTexte + pos;
    // If the line is blank up to its end or the end of texte, it has no field, and the returned
    // position is that line end.
    while (p < fin && Est(p, Blanc)) {
        ++p;
    }
    if (p == fin || *p == '\r' || *p == '\n') {
        return static_cast<std::size_t>(p - debutTexte);
    }
    while (true) {
        while (p < fin && Est(p, Blanc)) {
            ++p;
        }
        // A quoted string runs to the next quote or to a line end, so an open string is cut at the
        // end of its line.
        if (p < fin && *p == '"') {
            const char* debut = ++p;
            while (p < fin && !Est(p, ArretChaine)) {
                ++p;
            }
            champs.push_back({std::string_view(debut, static_cast<std::size_t>(p - debut)), true});
            // Whatever follows the closing quote, up to the comma or line end, is skipped. p
            // starts on the quote itself, which is not a stop for this loop.
            while (p < fin && !Est(p, ArretChamp)) {
                ++p;
            }
        } else {
            const char* debut = p;
            while (p < fin && !Est(p, ArretChamp)) {
                ++p;
            }
            // Trailing blanks are dropped here; leading blanks were skipped at the top of the
            // loop.
            const char* finChamp = p;
            while (finChamp > debut && Est(finChamp - 1, Blanc)) {
                --finChamp;
            }
            champs.push_back(
                {std::string_view(debut, static_cast<std::size_t>(finChamp - debut)), false});
        }
        // A trailing comma goes round once more and yields an empty bare field, so 'a,' gives two
        // fields.
        if (p == fin || *p != ',') {
            return static_cast<std::size_t>(p - debutTexte);
        }
        ++p; // past the comma
    }
}

// Where the line starting at pos ends (its CR or LF, or the end of texte), looking no further
// than limite bytes; nothing when the line is longer.
std::optional<std::size_t> FinDeLigneProche(std::string_view texte, std::size_t pos,
                                            std::size_t limite) {
    // A line end inside the window is returned. A window that reaches the end of texte means the
    // line ends there. Otherwise the line is longer than limite.
    const std::size_t bout = std::min(texte.size(), pos + limite);
    for (std::size_t i = pos; i < bout; ++i) {
        if (Est(texte.data() + i, FinLigne)) {
            return i;
        }
    }
    if (bout == texte.size()) {
        return bout;
    }
    return std::nullopt;
}

std::size_t FinDeLigneLoin(std::string_view texte, std::size_t pos) {
    // The first LF bounds the search for a CR, so that long lines cost one pass each.
    const char* debut = texte.data() + pos;
    const std::size_t reste = texte.size() - pos;
    const auto* lf = static_cast<const char*>(std::memchr(debut, '\n', reste));
    const std::size_t avantLf = lf == nullptr ? reste : static_cast<std::size_t>(lf - debut);
    // CR is looked for only before the first LF, so a CR LF pair gives the CR and a lone LF gives
    // the LF.
    const auto* cr = static_cast<const char*>(std::memchr(debut, '\r', avantLf));
    return pos + (cr == nullptr ? avantLf : static_cast<std::size_t>(cr - debut));
}

} // namespace

void PasserFinDeLigne(std::string_view texte, std::size_t& pos) {
    // CR LF counts as one end, and so does CR or LF alone. LF followed by CR counts as two ends,
    // the CR ending an empty line.
    if (pos < texte.size() && texte[pos] == '\r') {
        ++pos;
    }
    if (pos < texte.size() && texte[pos] == '\n') {
        ++pos;
    }
}

void DecouperLigneBrute(std::string_view ligneWindows1252, std::vector<ChampBrut>& champs) {
    DecouperJusquaFinDeLigne(ligneWindows1252, 0, champs);
}

bool LigneSuivanteDecoupee(std::string_view contenu, std::size_t& pos,
                           std::vector<ChampBrut>& champs) {
    if (pos >= contenu.size()) {
        return false;
    }
    // The window is one byte longer than the limit, so a line of exactly 4096 bytes, whose end
    // sits at pos + 4096, is still split.
    if (!FinDeLigneProche(contenu, pos, LongueurLigneMax + 1)) {
        champs.assign(1, ChampBrut{});
        // The first 4097 bytes hold no line end, so the search resumes at pos + 4096 and passes
        // over the rest of the line with memchr, without splitting it.
        pos = FinDeLigneLoin(contenu, pos + LongueurLigneMax);
    } else {
        pos = DecouperJusquaFinDeLigne(contenu, pos, champs);
    }
    PasserFinDeLigne(contenu, pos);
    return true;
}

std::vector<Champ> DecouperLigne(std::string_view ligneWindows1252) {
    std::vector<ChampBrut> bruts;
    DecouperLigneBrute(ligneWindows1252, bruts);
    std::vector<Champ> champs;
    champs.reserve(bruts.size());
    for (const ChampBrut& brut : bruts) {
        // Each raw field is converted from Windows-1252 to UTF-8, keeping its quoted flag.
        champs.push_back({Windows1252VersUtf8(brut.brut), brut.chaine});
    }
    return champs;
}

bool LigneSuivante(std::string_view contenu, std::size_t& pos, std::string_view& ligne) {
    if (pos >= contenu.size()) {
        return false;
    }
    // One scan for either end: a file with CR alone must not be searched again for LF per line.
    std::size_t fin = pos;
    while (!FinDeLigne(contenu, fin)) {
        ++fin;
    }
    ligne = contenu.substr(pos, fin - pos);
    pos = fin;
    PasserFinDeLigne(contenu, pos);
    return true;
}

std::vector<std::string_view> LireLignes(std::string_view contenu) {
    std::vector<std::string_view> lignes;
    std::size_t pos = 0;
    std::string_view ligne;
    while (LigneSuivante(contenu, pos, ligne)) {
        lignes.push_back(ligne);
    }
    return lignes;
}

std::optional<float> LireNombreComplet(std::string_view texte) {
    // Trimming is skipped when neither end is blank, which is the usual case for a field the
    // splitter has already trimmed.
    if (!texte.empty() && (EstBlanc(texte.front()) || EstBlanc(texte.back()))) {
        texte = SansBlancs(texte);
    }
    bool negatif = false;
    // The sign is removed by hand because from_chars takes no leading '+'. A minus sign is applied
    // again at the end, so '-0' reads as negative zero.
    if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
        negatif = texte.front() == '-';
        texte.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" or hexadecimal digits.
    if (texte.empty() ||
        !(std::isdigit(static_cast<unsigned char>(texte.front())) || texte.front() == '.')) {
        return std::nullopt;
    }
    // Every remaining character must be a digit, a period, e, E or a sign; whether they are in a
    // valid order is checked by from_chars through ptr == fin.
    for (char c : texte) {
        if (!CaractereDeNombre(c)) {
            return std::nullopt;
        }
    }
    const char* fin = texte.data() + texte.size();
    float valeur = 0;
    auto [ptr, erreur] = std::from_chars(texte.data(), fin, valeur);
    // When the whole text is out of range, an underflow reads as a zero with the given sign and an
    // overflow gives nothing.
    if (erreur == std::errc::result_out_of_range && ptr == fin) {
        return TropPetitPourFloat(texte) ? std::optional<float>(negatif ? -0.0F : 0.0F)
                                         : std::nullopt;
    }
    if (erreur != std::errc{} || ptr != fin) {
        return std::nullopt;
    }
    return negatif ? -valeur : valeur;
}

std::string FormaterNombre(float valeur) {
    // NaN, infinities and both zeros are all written as '0'.
    if (!std::isfinite(valeur) || valeur == 0.0F) {
        return "0";
    }
    char tampon[32];
    // Scientific to_chars without a precision gives the shortest digits that read back as the same
    // float, so 1500 gives '1.5e+03'.
    auto resultat =
        std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::scientific);
    std::string_view scientifique(tampon, resultat.ptr - tampon);
    const bool negatif = scientifique.front() == '-';
    if (negatif) {
        scientifique.remove_prefix(1);
    }
    const std::size_t e = scientifique.find('e');
    std::string chiffres;
    // The digits are gathered without the point. from_chars takes no '+', so the '+' of an
    // exponent such as '+03' is dropped before the exponent is read.
    for (char c : scientifique.substr(0, e)) {
        if (c != '.') {
            chiffres += c;
        }
    }
    int exposant = 0;
    std::string_view texteExposant = scientifique.substr(e + 1);
    if (texteExposant.front() == '+') {
        texteExposant.remove_prefix(1);
    }
    std::from_chars(texteExposant.data(), texteExposant.data() + texteExposant.size(), exposant);

    std::string texte = negatif ? "-" : "";
    // Exponents from -5 to 14 are written plain: 1.5e+03 becomes 1500 and 2.5e-03 becomes 0.0025,
    // while 1e+20 becomes 1E+20.
    if (exposant >= ExposantPlainMin && exposant <= ExposantPlainMax) {
        texte += EcriturePlain(chiffres, exposant);
    } else {
        texte += EcritureExposant(chiffres, exposant);
    }
    return texte;
}

std::optional<bool> LireBooleen(std::string_view texte) {
    texte = SansBlancs(texte);
    // Each byte of texte is upper-cased and compared with the upper-case word, so '#true#' also
    // reads as true.
    auto egal = [texte](std::string_view mot) {
        if (texte.size() != mot.size()) {
            return false;
        }
        for (std::size_t i = 0; i < mot.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(texte[i])) != mot[i]) {
                return false;
            }
        }
        return true;
    };
    if (egal("#TRUE#")) {
        return true;
    }
    if (egal("#FALSE#")) {
        return false;
    }
    // A number such as 1 or 0 also works as a boolean; texte is already trimmed here.
    if (const auto nombre = LireNombre(texte)) {
        return *nombre != 0.0F;
    }
    return std::nullopt;
}

std::string FormaterBooleen(bool valeur) {
    return valeur ? "#TRUE#" : "#FALSE#";
}

std::string FormaterChaine(std::string_view utf8) {
    std::string texte;
    AjouterChaine(texte, utf8);
    return texte;
}

void AjouterChaine(std::string& sortie, std::string_view utf8) {
    sortie += '"';
    // Plain ASCII without a quote or line break reads the same in Windows-1252, so it is appended
    // as it is.
    const bool simple = std::none_of(utf8.begin(), utf8.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\r' || c == '\n';
    });
    if (simple) {
        sortie.append(utf8);
    } else {
        const std::size_t debut = sortie.size();
        sortie += Utf8VersWindows1252(utf8);
        // Replacements run only over the converted bytes, which start after the opening quote, so
        // that quote and earlier output are kept.
        for (std::size_t i = debut; i < sortie.size(); ++i) {
            if (sortie[i] == '"') {
                sortie[i] = '\'';
            } else if (sortie[i] == '\r' || sortie[i] == '\n') {
                sortie[i] = ' ';
            }
        }
    }
    sortie += '"';
}

void AjouterNombre(std::string& sortie, float valeur) {
    // Whole numbers, most of a typon, go straight to integer digits.
    if (valeur > -1e7F && valeur < 1e7F) {
        const auto entier = static_cast<std::int32_t>(valeur);
        if (static_cast<float>(entier) == valeur) {
            char tampon[16];
            sortie.append(tampon, std::to_chars(tampon, tampon + sizeof tampon, entier).ptr);
            return;
        }
    }
    sortie += FormaterNombre(valeur);
}

} // namespace velorne
