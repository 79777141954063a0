#pragma once

#include "document/element_typon.h"

#include <cstdint>
#include <string>

namespace velorne::test {

// An element of step 1, as the print tests place them.
inline ElementTypon Element(const std::string& genre, float T, float x1, float y1, float x2,
                            float y2, std::int16_t face = 1, const std::string& texte = "N") {
    return {genre, texte, T, x1, y1, x2, y2, face, 1};
}

} // namespace velorne::test
