#include "render/trace_genre.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velorne {
namespace {

// The kept code never answers for another: every kind, codes of no kind, a code and the same
// bytes with a zero byte more, codes too long to pack, in runs and alternating.
TEST(GenreDuCodeRecent, SameKindAsTheTableForEveryCodeInAnyOrder) {
    std::vector<std::string> codes;
    for (const DescripteurGenre& d : TableGenres) {
        codes.emplace_back(d.code);
    }
    codes.insert(codes.end(), {"", "X", "Lig2", std::string("Lig\0", 4), std::string("\0Lig", 4),
                               "cerc", "Condensateur", "Cond0Cond0", std::string(7, '\0')});
    std::vector<std::string> suite;
    for (const std::string& code : codes) {
        suite.insert(suite.end(), {code, code, "Lig", code, "Cerc"});
    }
    for (const std::string& code : suite) {
        EXPECT_EQ(GenreDuCodeRecent(code), GenreDuCode(code))
            << "code of " << code.size() << " bytes: " << code;
    }
}

} // namespace
} // namespace velorne
