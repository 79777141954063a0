#pragma once

#include "document.h"

#include <cstdint>

namespace velorne {

// A 64-bit digest of what the typon writer puts in a file: every live element in walk order,
// the sheet size, the author and the creation date. Two documents that would be written the
// same way give the same digest; undo steps and the view do not count.
std::uint64_t EmpreinteDocument(const Document& doc);

} // namespace velorne
