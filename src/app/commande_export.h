#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velorne {

// "velorne export": draws a typon file exactly as the drawing window shows it and saves the
// picture. args are the words after "export". Returns the exit code: 0 on success; 1 with a
// message on err and no file written on any failure.
int CommandeExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velorne
