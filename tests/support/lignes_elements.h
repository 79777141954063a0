#pragma once

#include "document/ligne_texte.h"

#include <string_view>
#include <vector>

namespace velorne {

// The element lines of a typon file's content, counted with the general line splitter: every
// line but the empty ones, the sheet size and the header.
inline int LignesElements(std::string_view contenu) {
    int nombre = 0;
    std::vector<ChampBrut> champs;
    std::size_t pos = 0;
    while (LigneSuivanteDecoupee(contenu, pos, champs)) {
        if (!champs.empty() && champs[0].brut != "Taille" && champs[0].brut != "Copyright") {
            ++nombre;
        }
    }
    return nombre;
}

} // namespace velorne
