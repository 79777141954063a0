#pragma once

#include <ostream>
#include <string_view>

namespace velorne {

// The manual page velorne(1), in French and in roff, written from the same tables as
// "velorne --help" and each command's help; `date` heads it (AAAA-MM-JJ).
void EcrirePageManuel(std::ostream& flux, std::string_view date);

} // namespace velorne
