#pragma once

#include "couleur.h"
#include "document.h"

#include <array>
#include <functional>

namespace velorne {

// Stores in the order a rewrite walks them, as indexes into Document::magasins().
using OrdreMagasins = std::array<int, 6>;
inline constexpr OrdreMagasins OrdreFace1{0, 1, 2, 3, 4, 5};
inline constexpr OrdreMagasins OrdreFace2{0, 1, 2, 3, 5, 4};

// Whether the rewrite keeps an element of the store at that index of Document::magasins().
using FiltreElement = std::function<bool(const ElementTypon& element, int magasin)>;

// Rebuilds the stores from the elements `garder` keeps (never those removed by undo), walked
// in `ordre`, exactly as writing their element lines to a file and reading that file back
// would: texts as the file carries them, steps restarted, the record buffer on the last line.
// Done in memory, so no file can fail. False, with the document left whole, when the reader
// would not give back every line written.
bool ReecrireTypon(Document& doc, const TableCouleurs& couleurs, const OrdreMagasins& ordre,
                   const FiltreElement& garder);

} // namespace velorne
