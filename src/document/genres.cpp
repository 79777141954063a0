#include "genres.h"

namespace velorne {

Genre GenreDuCode(std::string_view code) {
    // The first letter settles most codes before any whole comparison.
    if (code.empty()) {
        return Genre::Inconnu;
    }
    for (const DescripteurGenre& d : TableGenres) {
        if (!d.code.empty() && d.code[0] == code[0] && d.code == code) {
            return d.genre;
        }
    }
    return Genre::Inconnu;
}

} // namespace velorne
