/*
 * Checks conversion between Windows-1252 bytes and UTF-8: all 256 bytes survive a round trip,
 * high-range bytes map to their characters, and UTF-8 that cannot be carried or is malformed
 * becomes question marks with the loss flag set.
 */
#include "document/win1252.h"

#include <gtest/gtest.h>

namespace velorne {
namespace {

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
    std::string tous;
    for (int octet = 0; octet < 256; ++octet) {
        tous += static_cast<char>(octet);
    }
    // Starts true, so the check below shows that the conversion itself clears the flag.
    bool perte = true;
    EXPECT_EQ(Utf8VersWindows1252(Windows1252VersUtf8(tous), &perte), tous);
    EXPECT_FALSE(perte);
}

TEST(Win1252, MapsTheHighRangeToItsCharacters) {
    EXPECT_EQ(Windows1252VersUtf8("\x80\x8C\x92\x99\x9F\xE9"),
              "\xE2\x82\xAC\xC5\x92\xE2\x80\x99\xE2\x84\xA2\xC5\xB8\xC3\xA9");
    EXPECT_EQ(Utf8VersWindows1252("\xE2\x80\x94"), "\x97");
}

TEST(Win1252, UnrepresentableAndInvalidTextBecomesQuestionMarks) {
    const struct {
        const char* utf8;
        const char* attendu;
    } cas[] = {
        {"\xE4\xB8\xAD", "?"},       // CJK
        {"\xF0\x9F\x98\x80x", "?x"}, // emoji
        {"\xC3", "?"},               // truncated
        {"\xC0\xAF", "??"},          // overlong
        {"\xED\xA0\x80", "???"},     // surrogate
        {"\xFF\xFE", "??"},
    };
    for (const auto& c : cas) {
        // Starts false, so only the conversion can set it.
        bool perte = false;
        EXPECT_EQ(Utf8VersWindows1252(c.utf8, &perte), c.attendu) << c.utf8;
        EXPECT_TRUE(perte);
        EXPECT_FALSE(RepresentableEnWindows1252(c.utf8));
    }
    EXPECT_TRUE(RepresentableEnWindows1252("Entr\xC3\xA9"
                                           "e \xE2\x82\xAC"));
}

} // namespace
} // namespace velorne
