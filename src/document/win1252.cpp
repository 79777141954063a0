/*
 * Converts text between Windows-1252 bytes and UTF-8 strings. Reading maps each byte to a code
 * point through CaractereWindows1252 and encodes it with AjouterUtf8. Writing decodes with
 * LireUtf8 and maps each code point back with OctetWindows1252, so both directions share the
 * PlageHaute table. Text that is entirely ASCII is copied unchanged in both directions, since its
 * bytes are the same in either encoding.
 */
#include "win1252.h"

#include <array>
#include <cstdint>

namespace velorne {

namespace {

// Code points of bytes 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> PlageHaute{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80 to 0x9F differ from Latin-1; every other byte is its own code point.
char32_t CaractereWindows1252(unsigned char octet) {
    if (octet >= 0x80 && octet <= 0x9F) {
        return PlageHaute[octet - 0x80];
    }
    return octet;
}

// The Windows-1252 byte of a code point, or -1.
int OctetWindows1252(char32_t c) {
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point; anything else must be found
    // in PlageHaute.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < PlageHaute.size(); ++i) {
        if (PlageHaute[i] == c) {
            // The index in the table gives the byte: index i is byte 0x80 + i.
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// Its input comes only from CaractereWindows1252, whose values all stay below 0x10000, so three
// bytes always suffice. For example, 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void AjouterUtf8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// This lies outside every code point, so it cannot collide with a decoded character.
constexpr char32_t Invalide = 0xFFFFFFFF;

// Decodes one character at texte[pos] and advances pos; an invalid sequence consumes one byte.
char32_t LireUtf8(std::string_view texte, std::size_t& pos) {
    const auto premier = static_cast<unsigned char>(texte[pos]);
    ++pos;
    if (premier < 0x80) {
        return premier;
    }
    int suite = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 could only
    // give values past 0x10FFFF, so all of these are refused at once.
    if (premier >= 0xC2 && premier <= 0xDF) {
        suite = 1, c = premier & 0x1F, minimum = 0x80;
    } else if (premier >= 0xE0 && premier <= 0xEF) {
        suite = 2, c = premier & 0x0F, minimum = 0x800;
    } else if (premier >= 0xF0 && premier <= 0xF4) {
        suite = 3, c = premier & 0x07, minimum = 0x10000;
    } else {
        return Invalide;
    }
    // pos already points past the lead byte, so a sequence cut off at the end consumes only that
    // byte.
    if (pos + suite > texte.size()) {
        return Invalide;
    }
    for (int i = 0; i < suite; ++i) {
        const auto octet = static_cast<unsigned char>(texte[pos + i]);
        if ((octet & 0xC0) != 0x80) {
            return Invalide;
        }
        c = (c << 6) | (octet & 0x3F);
    }
    // For example, 0xE0 0x80 0x80 decodes to 0, which is below 0x800 and so is refused as an
    // overlong form. Surrogate values are refused as well.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return Invalide;
    }
    // The continuation bytes are consumed only once the whole sequence has been checked.
    pos += suite;
    return c;
}

bool ToutAscii(std::string_view texte) {
    for (char c : texte) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string Windows1252VersUtf8(std::string_view windows1252) {
    if (ToutAscii(windows1252)) {
        return std::string(windows1252);
    }
    std::string sortie;
    // Each byte becomes one to three UTF-8 bytes.
    sortie.reserve(windows1252.size() * 2);
    for (char octet : windows1252) {
        AjouterUtf8(sortie, CaractereWindows1252(static_cast<unsigned char>(octet)));
    }
    return sortie;
}

void AffecterWindows1252(std::string& utf8, std::string_view windows1252) {
    if (ToutAscii(windows1252)) {
        utf8.assign(windows1252);
    } else {
        utf8 = Windows1252VersUtf8(windows1252);
    }
}

std::string Utf8VersWindows1252(std::string_view utf8, bool* perte) {
    if (perte != nullptr) {
        *perte = false;
    }
    if (ToutAscii(utf8)) {
        return std::string(utf8);
    }
    std::string sortie;
    // Each character uses at least one UTF-8 byte and gives exactly one output byte, and an
    // invalid byte also gives one '?', so the output never grows past the input.
    sortie.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = LireUtf8(utf8, pos);
        const int octet = c == Invalide ? -1 : OctetWindows1252(c);
        if (octet < 0) {
            sortie += '?';
            if (perte != nullptr) {
                *perte = true;
            }
        } else {
            sortie += static_cast<char>(octet);
        }
    }
    return sortie;
}

bool RepresentableEnWindows1252(std::string_view utf8) {
    bool perte = false;
    // The conversion is run in full only for its loss flag; the text is thrown away.
    Utf8VersWindows1252(utf8, &perte);
    return !perte;
}

} // namespace velorne
