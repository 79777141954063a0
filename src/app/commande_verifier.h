#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velorne {

// Exit code of `verifier` when the typon has something to fix.
inline constexpr int SortieDefauts = 3;

// `verifier [--ecart MM] [--largeur MM] [--couronne MM] [--percage MM] [--face 1|2|1,2]
// [--json] FILE.tpn`: one French line per finding, or a JSON array.
int CommandeVerifier(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velorne
