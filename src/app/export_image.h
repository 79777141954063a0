#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace velorne {

// A usage error of the PNG export: what is wrong, and whether the usage of the PNG form
// follows it.
struct RefusExport {
    std::string message;
    bool formePng;
};

// "velorne export --format png ...": draws the typon as the drawing window shows it and writes
// the picture, which replaces SORTIE only once complete. args are the words after "export".
// The exit code, failures written to err; or the usage error, with nothing read or written.
// It needs Qt's GUI module and none of the editor's, so that it runs apart from them.
std::variant<int, RefusExport> ExporterImage(const std::vector<std::string>& args,
                                             std::ostream& err);

} // namespace velorne
