#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// Line syntax shared by the typon files and the settings file: comma-separated fields,
// strings in double quotes without escapes, numbers with a period, booleans #TRUE# / #FALSE#,
// records ended by CR LF, Windows-1252 on disk.

// One field of a line. valeur is UTF-8; chaine tells a quoted string from a bare field.
struct Champ {
    std::string valeur;
    bool chaine = false;
};

// One field as raw Windows-1252 bytes, pointing into the line (no copy).
struct ChampBrut {
    std::string_view brut;
    bool chaine = false;
};

// Splits one line (without its line end). A comma between quotes belongs to the string; a
// string left open runs to the end of the line; anything between a closing quote and the next
// comma is ignored; blanks around a bare field are dropped. An empty or blank line has no field.
std::vector<Champ> DecouperLigne(std::string_view ligneWindows1252);
// Same, filling a caller's vector so that a reader can reuse it from line to line. A line end
// inside the text ends the line.
void DecouperLigneBrute(std::string_view ligneWindows1252, std::vector<ChampBrut>& champs);

// The lines of a file: CR LF, LF alone or CR alone end a line; a last line without ending is
// included; a final line end adds no empty line.
std::vector<std::string_view> LireLignes(std::string_view contenu);
// Same, one line at a time: takes the line starting at pos and moves pos past its end.
// Returns false when pos is at the end of contenu.
bool LigneSuivante(std::string_view contenu, std::size_t& pos, std::string_view& ligne);
// Longest line a typon file holds: a record is a few short fields, and even a text typed in
// the drawing window stays far below. Longer lines are corrupt data.
inline constexpr std::size_t LongueurLigneMax = 4096;

// Same, splitting the line into fields in the same pass. A line longer than LongueurLigneMax
// is not split: it gives a single empty field, so that readers skip it as a bad line, with
// work and memory that do not grow with its length.
bool LigneSuivanteDecoupee(std::string_view contenu, std::size_t& pos,
                           std::vector<ChampBrut>& champs);
// Moves pos past the line end found at pos, if any: CR LF, LF or CR.
void PasserFinDeLigne(std::string_view contenu, std::size_t& pos);

// A number: optional sign, digits with an optional period, optional exponent ("1E+05",
// "2.5e-3"); blanks around it are allowed. Anything else, or a value beyond the float range,
// gives nothing; a value too small for a float gives zero.
inline std::optional<float> LireNombre(std::string_view texte);
// The general case of LireNombre, out of line.
std::optional<float> LireNombreComplet(std::string_view texte);
// The shortest text that reads back as the same float.
std::string FormaterNombre(float valeur);

// #TRUE# / #FALSE# (any case); a number is also accepted, non-zero meaning true.
std::optional<bool> LireBooleen(std::string_view texte);
std::string FormaterBooleen(bool valeur);

// The quoted field, in Windows-1252. The format cannot carry a double quote: it becomes an
// apostrophe; a line break becomes a blank; a character the code page lacks becomes '?'.
std::string FormaterChaine(std::string_view utf8);

// Appending forms for writers that build a whole file in one string.
void AjouterChaine(std::string& sortie, std::string_view utf8);
void AjouterNombre(std::string& sortie, float valeur);

// Most numbers of a file are short decimals: with at most seven significant digits and ten
// decimals both parts are exact floats, so one division gives the correctly rounded value.
// Kept inline because readers call it for every field.
inline constexpr float PuissancesDeDix[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                            1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

inline std::optional<float> LireNombre(std::string_view texte) {
    const std::size_t n = texte.size();
    std::size_t i = n > 0 && texte[0] == '-' ? 1 : 0;
    const std::size_t debut = i;
    std::uint32_t mantisse = 0;
    // Integer part, then decimals; an eighth significant digit leaves the short form.
    for (; i < n; ++i) {
        const auto chiffre = static_cast<unsigned>(texte[i] - '0');
        if (chiffre > 9) {
            break;
        }
        if (mantisse >= 1000000) {
            return LireNombreComplet(texte);
        }
        mantisse = mantisse * 10 + chiffre;
    }
    std::size_t decimales = 0;
    bool chiffres = i > debut;
    if (i < n && texte[i] == '.') {
        const std::size_t virgule = ++i;
        for (; i < n; ++i) {
            const auto chiffre = static_cast<unsigned>(texte[i] - '0');
            if (chiffre > 9) {
                break;
            }
            if (mantisse >= 1000000) {
                return LireNombreComplet(texte);
            }
            mantisse = mantisse * 10 + chiffre;
        }
        decimales = i - virgule;
        chiffres = chiffres || decimales > 0;
    }
    if (i != n || !chiffres || decimales > 10) {
        return LireNombreComplet(texte);
    }
    float valeur = static_cast<float>(mantisse);
    valeur = decimales > 0 ? valeur / PuissancesDeDix[decimales] : valeur;
    return texte[0] == '-' ? -valeur : valeur;
}

} // namespace velorne
