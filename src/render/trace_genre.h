#pragma once

#include "document/genres.h"

#include <cstdint>
#include <string>

namespace velorne {

// The kind of a file code. Stores hold long runs of one code: the last one looked up is kept,
// its length and bytes packed in a number, which costs less than the search of the table.
inline Genre GenreDuCodeRecent(const std::string& code) {
    // The length takes the last byte: seven bytes of code at most.
    constexpr std::size_t Octets = sizeof(std::uint64_t) - 1;
    if (code.empty() || code.size() > Octets) {
        return GenreDuCode(code);
    }
    std::uint64_t empreinte = code.size();
    for (const char c : code) {
        empreinte = empreinte << 8 | static_cast<unsigned char>(c);
    }
    thread_local std::uint64_t derniere = 0; // no code packs to 0
    thread_local Genre genre = Genre::Inconnu;
    if (empreinte != derniere) {
        derniere = empreinte;
        genre = GenreDuCode(code);
    }
    return genre;
}

} // namespace velorne
