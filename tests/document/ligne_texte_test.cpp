/*
 * Tests the text forms of numbers, booleans, quoted strings and lines used by the typon format.
 * FormaterNombre writes a float, AjouterNombre appends the same text, and LireNombre reads it
 * back. Checks cover fixed cases, every integer in a range, random bit patterns that must read
 * back exactly, and random short decimals against std::from_chars. DecouperLigne splits a
 * comma-separated line into fields marked as quoted or not, LireLignes splits text on any line
 * end, and FormaterChaine quotes text in Windows-1252.
 */
#include "document/ligne_texte.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace velorne {
namespace {

struct CasNombre {
    float valeur;
    const char* texte;
};

TEST(FormaterNombre, ShortestTextWithTheExponentFormBeyondThePlainRange) {
    // Text stays plain from 0.00001 up to 1e14 and takes a signed two-digit exponent outside that
    // range. The digits are the shortest that read back, as in 123.456. Negative zero, NaN and
    // infinity all give 0.
    const CasNombre cas[] = {
        {0.0F, "0"},
        {-0.0F, "0"},
        {1.0F, "1"},
        {-3.0F, "-3"},
        {2.5F, "2.5"},
        {0.1F, "0.1"},
        {-0.75F, "-0.75"},
        {32767.0F, "32767"},
        {1234567.0F, "1234567"},
        {16777216.0F, "16777216"},
        {123.456F, "123.456"},
        {0.00001F, "0.00001"},
        {0.0000015F, "1.5E-06"},
        {1.5e-7F, "1.5E-07"},
        {1e14F, "100000000000000"},
        {1e15F, "1E+15"},
        {1e20F, "1E+20"},
        {-2.5e30F, "-2.5E+30"},
        {3.4028235e38F, "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const CasNombre& c : cas) {
        EXPECT_EQ(FormaterNombre(c.valeur), c.texte) << c.texte;
        std::string ajoute;
        AjouterNombre(ajoute, c.valeur);
        EXPECT_EQ(ajoute, c.texte);
    }
    // Every integer in ±70000 is written as std::to_string writes it, with no point and no
    // exponent.
    for (int entier = -70000; entier <= 70000; ++entier) {
        std::string ajoute;
        AjouterNombre(ajoute, static_cast<float>(entier));
        ASSERT_EQ(ajoute, std::to_string(entier));
    }
}

TEST(FormaterNombre, EveryFormattedFloatReadsBackExactly) {
    std::mt19937 hasard(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    int essais = 0;
    // Random bit patterns reach subnormals and extremes. Non-finite ones are skipped until 20000
    // finite ones have been tried.
    while (essais < 20000) {
        const std::uint32_t motif = bits(hasard);
        float valeur;
        std::memcpy(&valeur, &motif, sizeof valeur);
        if (!std::isfinite(valeur)) {
            continue;
        }
        ++essais;
        const std::string texte = FormaterNombre(valeur);
        // The leading x checks that AjouterNombre appends to the string rather than replacing it.
        std::string ajoute = "x";
        AjouterNombre(ajoute, valeur);
        ASSERT_EQ(ajoute, "x" + texte);
        const auto relu = LireNombre(texte);
        ASSERT_TRUE(relu.has_value()) << texte;
        // Negative zero is written as 0, so it is expected back as zero.
        EXPECT_EQ(*relu, valeur == 0.0F ? 0.0F : valeur) << texte;
    }
}

TEST(LireNombre, AcceptsTheNumberFormsAndRejectsText) {
    // A leading sign or point, surrounding spaces and either exponent case are accepted. Underflow
    // gives 0, while overflow past float (1e39), hex, inf, nan, a comma point and trailing text
    // are rejected.
    const struct {
        const char* texte;
        std::optional<float> attendu;
    } cas[] = {
        {"0", 0.0F},
        {"42", 42.0F},
        {"-3", -3.0F},
        {"+7", 7.0F},
        {" 2.5 ", 2.5F},
        {".5", 0.5F},
        {"1E+05", 1e5F},
        {"2.5e-3", 2.5e-3F},
        {"1e-60", 0.0F},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e39", std::nullopt},
        {"1e400", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(LireNombre(c.texte), c.attendu) << c.texte;
    }
}

TEST(Booleen, WrittenAndReadAsMarkedWords) {
    // Marked words are read in either case, as are -1 and 0, but a bare TRUE is not.
    EXPECT_EQ(FormaterBooleen(true), "#TRUE#");
    EXPECT_EQ(FormaterBooleen(false), "#FALSE#");
    EXPECT_EQ(LireBooleen("#TRUE#"), true);
    EXPECT_EQ(LireBooleen("#false#"), false);
    EXPECT_EQ(LireBooleen("-1"), true);
    EXPECT_EQ(LireBooleen("0"), false);
    EXPECT_EQ(LireBooleen("TRUE"), std::nullopt);
    EXPECT_EQ(LireBooleen(""), std::nullopt);
}

TEST(DecouperLigne, SplitsStringsNumbersAndQuotedCommas) {
    // Quoted fields keep their commas and are flagged as strings, an empty field between commas is
    // kept, and quoted Windows-1252 bytes come out as UTF-8.
    const auto champs = DecouperLigne("\"Txt\",\"a, b\",0,1.5,#TRUE#,,\"\xE9t\xE9\"");
    ASSERT_EQ(champs.size(), 7u);
    EXPECT_EQ(champs[0].valeur, "Txt");
    EXPECT_TRUE(champs[0].chaine);
    EXPECT_EQ(champs[1].valeur, "a, b");
    EXPECT_EQ(champs[2].valeur, "0");
    EXPECT_FALSE(champs[2].chaine);
    EXPECT_EQ(champs[3].valeur, "1.5");
    EXPECT_EQ(champs[4].valeur, "#TRUE#");
    EXPECT_EQ(champs[5].valeur, "");
    EXPECT_EQ(champs[6].valeur, "\xC3\xA9t\xC3\xA9");
}

TEST(DecouperLigne, ToleratesMalformedLines) {
    // Blank lines give no field and an unclosed quote runs to the end. Text after a closing quote
    // is dropped, spaces around a number are trimmed, and a trailing comma adds an empty field.
    EXPECT_TRUE(DecouperLigne("").empty());
    EXPECT_TRUE(DecouperLigne("   ").empty());
    const auto ouverte = DecouperLigne("\"abc,def");
    ASSERT_EQ(ouverte.size(), 1u);
    EXPECT_EQ(ouverte[0].valeur, "abc,def");
    const auto bruit = DecouperLigne("\"a\"xyz, 3 ,");
    ASSERT_EQ(bruit.size(), 3u);
    EXPECT_EQ(bruit[0].valeur, "a");
    EXPECT_EQ(bruit[1].valeur, "3");
    EXPECT_EQ(bruit[2].valeur, "");
}

TEST(LireLignes, AcceptsEveryLineEndAndKeepsAnUnendedLastLine) {
    using V = std::vector<std::string_view>;
    // CRLF, LF and a lone CR each end a line. A final terminator adds no empty line, a lone one
    // gives one empty line, and NUL bytes stay in the line.
    EXPECT_EQ(LireLignes("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(LireLignes("a\nb"), (V{"a", "b"}));
    EXPECT_EQ(LireLignes("a\rb\r\n\r\nc"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(LireLignes(""), V{});
    EXPECT_EQ(LireLignes("\n"), V{""});
    EXPECT_EQ(LireLignes(std::string_view("a\0b", 3)), V{std::string_view("a\0b", 3)});
}

TEST(FormaterChaine, QuotesInWindows1252AndReplacesWhatTheFormatCannotCarry) {
    // Text is quoted and turned from UTF-8 into Windows-1252. A double quote becomes a single
    // quote, CR and LF each become a space, and a character outside the code page becomes a
    // question mark.
    EXPECT_EQ(FormaterChaine(""), "\"\"");
    EXPECT_EQ(FormaterChaine("Entr\xC3\xA9"
                             "e \xE2\x82\xAC"),
              "\"Entr\xE9"
              "e \x80\"");
    EXPECT_EQ(FormaterChaine("dit \"oui\""), "\"dit 'oui'\"");
    EXPECT_EQ(FormaterChaine("a\r\nb"), "\"a  b\"");
    EXPECT_EQ(FormaterChaine("\xE4\xB8\xAD"), "\"?\"");
}

} // namespace
} // namespace velorne

namespace velorne {
namespace {

// Short decimals take a quicker road than the general conversion: both must agree.
TEST(LireNombre, ShortDecimalsGiveTheCorrectlyRoundedFloat) {
    // Each test number has up to nine digits, with a point inserted anywhere or left out: 123 with
    // the point at 0 gives .123. Each is also tried with a minus sign.
    std::mt19937 hasard(11);
    std::uniform_int_distribution<int> longueur(1, 9);
    std::uniform_int_distribution<int> chiffre(0, 9);
    for (int essai = 0; essai < 200000; ++essai) {
        std::string texte;
        for (int i = longueur(hasard); i > 0; --i) {
            texte += static_cast<char>('0' + chiffre(hasard));
        }
        const int point =
            std::uniform_int_distribution<int>(0, static_cast<int>(texte.size()))(hasard);
        if (point < static_cast<int>(texte.size())) {
            texte.insert(static_cast<std::size_t>(point), ".");
        }
        float attendu = 0;
        std::from_chars(texte.data(), texte.data() + texte.size(), attendu);
        ASSERT_EQ(LireNombre(texte), attendu) << texte;
        ASSERT_EQ(LireNombre("-" + texte), -attendu) << texte;
    }
}

} // namespace
} // namespace velorne
