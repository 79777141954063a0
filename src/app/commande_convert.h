#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velorne {

// `convert IN.tpn OUT.tpn`: reads IN as a named typon and writes it to OUT as a save does.
int CommandeConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velorne
