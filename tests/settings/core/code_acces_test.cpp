/*
 * Checks how access codes are stored and matched. ChangerCodeAcces replaces the stored code with
 * an Argon2id hash, and HacherCodeStocke hashes whatever code is stored. CodeEstHache tells a hash
 * this program can check from anything else. CodeAccesValide compares a typed code with the stored
 * value in either form, exactly and with case counting. Each test builds its own Reglages, so no
 * state passes from one test to the next.
 */
#include "settings/core/code_acces.h"

#include <gtest/gtest.h>
#include <string>

namespace velorne {
namespace {

TEST(CodeAcces, HashedCodeAcceptsOnlyTheExactCode) {
    Reglages reglages;
    ASSERT_TRUE(ChangerCodeAcces(reglages, "Sesame", CoutHachageMinimal));

    EXPECT_TRUE(CodeEstHache(reglages.CodeAccesStocke));
    EXPECT_EQ(reglages.CodeAccesStocke.find("Sesame"), std::string::npos);
    EXPECT_TRUE(CodeAccesValide(reglages, "Sesame"));
    // The default code %%%%%% is among the refused ones: once the code is changed, the default no
    // longer opens. So do a change of case, a missing last letter and a trailing space.
    for (const char* faux : {"sesame", "SESAME", "Sesam", "Sesame ", "", "%%%%%%"}) {
        EXPECT_FALSE(CodeAccesValide(reglages, faux)) << faux;
    }
}

// A stored value that is not a hash is taken as the code itself and compared byte for byte, so
// both case and length count.
TEST(CodeAcces, PlainCodeComparesExactly) {
    Reglages reglages;
    reglages.CodeAccesStocke = "Abc";

    EXPECT_TRUE(CodeAccesValide(reglages, "Abc"));
    for (const char* faux : {"abc", "Ab", "Abcd", ""}) {
        EXPECT_FALSE(CodeAccesValide(reglages, faux)) << faux;
    }
}

TEST(CodeAcces, EmptyNewCodeIsRefusedAndTheOldOneKept) {
    Reglages reglages;
    ASSERT_TRUE(ChangerCodeAcces(reglages, "abc", CoutHachageMinimal));
    const std::string avant = reglages.CodeAccesStocke;

    // A refused change must leave the stored value untouched, so the old code still opens.
    EXPECT_FALSE(ChangerCodeAcces(reglages, "", CoutHachageMinimal));

    EXPECT_EQ(reglages.CodeAccesStocke, avant);
    EXPECT_TRUE(CodeAccesValide(reglages, "abc"));
}

// The first call hashes the default plain code. The second call sees a hash and leaves it as it is
// rather than hashing the hash, so the default code still opens.
TEST(CodeAcces, HashingAStoredHashKeepsIt) {
    Reglages reglages;
    ASSERT_TRUE(HacherCodeStocke(reglages, CoutHachageMinimal));
    const std::string hache = reglages.CodeAccesStocke;

    ASSERT_TRUE(HacherCodeStocke(reglages, CoutHachageMinimal));

    EXPECT_EQ(reglages.CodeAccesStocke, hache);
    EXPECT_TRUE(CodeAccesValide(reglages, "%%%%%%"));
}

// Anything that is not a hash this program can check quickly is a plain code: a tampered file
// must not make the start-up check hang or exhaust memory.
TEST(CodeAcces, DamagedOrCostlyHashStringsAreNotHashes) {
    Reglages reference;
    ASSERT_TRUE(ChangerCodeAcces(reference, "x", CoutHachageMinimal));
    const std::string vrai = reference.CodeAccesStocke;
    const std::string salt = "$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g";

    // In order, the cases are: no hash at all, a bare prefix, a real hash cut in half, a huge t
    // (iterations), a huge m (memory), p of 8, a real hash with 200 extra characters, and
    // parameters followed by an embedded NUL, which the explicit length 27 keeps inside the
    // string.
    const std::string cas[] = {
        "%%%%%%",
        "$argon2id$",
        vrai.substr(0, vrai.size() / 2),
        "$argon2id$v=19$m=65536,t=4294967295,p=1" + salt,
        "$argon2id$v=19$m=4294967295,t=2,p=1" + salt,
        "$argon2id$v=19$m=65536,t=2,p=8" + salt,
        vrai + std::string(200, 'A'),
        std::string("$argon2id$v=19$m=8,t=1,p=1\0", 27) + salt,
    };
    for (const std::string& stocke : cas) {
        SCOPED_TRACE(stocke);
        Reglages reglages;
        reglages.CodeAccesStocke = stocke;
        EXPECT_FALSE(CodeEstHache(stocke));
        // Each rejected string then behaves as a plain code: it opens with itself, and the real
        // code x is refused.
        EXPECT_TRUE(CodeAccesValide(reglages, stocke));
        EXPECT_FALSE(CodeAccesValide(reglages, "x"));
    }
    EXPECT_TRUE(CodeEstHache(vrai));
}

} // namespace
} // namespace velorne
