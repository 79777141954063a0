#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velorne {

// `info FILE.tpn`: one "name value" line per store count, sheet size, author and date.
int CommandeInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velorne
