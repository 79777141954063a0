/*
 * Checks the WAV reader and player of LecteurAlsa. Each bundled sound resource must decode as a
 * short mono sound at 22050 Hz, and a built WAV with an extra chunk must still yield its samples.
 * Damaged or unsupported byte streams must be refused both by LireWav and by jouerOctets. The
 * local Wav helper assembles RIFF files byte by byte, so each refusal case differs from a valid
 * file in one respect.
 */
#include "settings/lecteur_alsa.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <string>

namespace velorne {
namespace {

TEST(LecteurAlsa, EveryResourceIsAShortSixteenBitSound) {
    for (const int numero : Sons::Numeros) {
        SCOPED_TRACE(numero);
        const auto son = LireWav(LecteurAlsa::ressource(numero));
        ASSERT_TRUE(son.has_value());
        EXPECT_EQ(son->canaux, 1U);
        EXPECT_EQ(son->taux, 22050U);
        // The samples are raw bytes, two per 16-bit mono frame, so the duration is bytes / 2 /
        // rate. For example, 4410 bytes give 4410 / 2 / 22050 = 0.1 s, inside the 0.02 to 0.6 s
        // window.
        const double secondes = static_cast<double>(son->echantillons.size()) / 2 / son->taux;
        EXPECT_GT(secondes, 0.02);
        EXPECT_LT(secondes, 0.6);
    }
}

// Builds a small RIFF/WAVE stream: a 16-byte fmt chunk, then a two-byte LIST chunk the reader has
// to skip, then the data chunk. Only the format code, channel count, rate and bit depth are filled
// in, and bytes 8 to 13 stay zero. A non-negative longueurAnnoncee is written as the data chunk's
// size in place of its real length.
QByteArray Wav(std::uint16_t codage, std::uint16_t canaux, std::uint16_t bits,
               const QByteArray& donnees, int longueurAnnoncee = -1) {
    QByteArray fmt(16, '\0');
    qToLittleEndian<std::uint16_t>(codage, fmt.data());
    qToLittleEndian<std::uint16_t>(canaux, fmt.data() + 2);
    qToLittleEndian<std::uint32_t>(22050, fmt.data() + 4);
    qToLittleEndian<std::uint16_t>(bits, fmt.data() + 14);
    // Each chunk is its four-letter name, then its length as a 32-bit little-endian value, then
    // its content.
    auto bloc = [](const char* nom, const QByteArray& contenu, int longueur) {
        QByteArray t(4, '\0');
        qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(longueur), t.data());
        return QByteArray(nom) + t + contenu;
    };
    const QByteArray corps =
        QByteArray("WAVE") + bloc("fmt ", fmt, 16) + bloc("LIST", "ab", 2) +
        bloc("data", donnees,
             longueurAnnoncee < 0 ? static_cast<int>(donnees.size()) : longueurAnnoncee);
    // The RIFF size covers everything after the size field, starting at "WAVE".
    return bloc("RIFF", corps, static_cast<int>(corps.size()));
}

TEST(LecteurAlsa, ReadsSamplesPastOtherChunks) {
    // Two channels of 16 bits make 4-byte frames, so the 8 bytes hold two whole frames.
    const auto son = LireWav(Wav(1, 2, 16, QByteArray("abcdefgh")));
    ASSERT_TRUE(son.has_value());
    EXPECT_EQ(son->canaux, 2U);
    EXPECT_EQ(son->echantillons, QByteArray("abcdefgh"));
}

TEST(LecteurAlsa, DamagedOrForeignFilesAreRefusedWithoutPlaying) {
    const QByteArray bon = Wav(1, 1, 16, QByteArray(64, 'x'));
    const struct {
        const char* nom;
        QByteArray octets;
    } cas[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("RIFX") + bon.mid(4)},
        {"header only", bon.left(12)},
        {"cut in the data", bon.left(bon.size() - 10)},
        {"data longer than the file", Wav(1, 1, 16, QByteArray(4, 'x'), 0x7ffffff0)},
        {"8-bit", Wav(1, 1, 8, QByteArray(64, 'x'))},
        {"compressed", Wav(2, 1, 16, QByteArray(64, 'x'))},
        {"six channels", Wav(1, 6, 16, QByteArray(60, 'x'))},
        {"half a frame", Wav(1, 2, 16, QByteArray(6, 'x'))},
    };
    // "header only" keeps 12 bytes: "RIFF", the size and "WAVE". "cut in the data" drops 10 bytes,
    // so the chunk claims 64 bytes but holds 54. Six channels get 60 bytes, a whole number of
    // 12-byte frames, so only the channel count differs. "half a frame" gives 6 bytes to 4-byte
    // stereo frames.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(LireWav(c.octets).has_value());
        EXPECT_EQ(LecteurAlsa::jouerOctets(c.octets), ResultatLecture::Illisible);
    }
}

// With or without a sound card the call returns, once the sound has played or at once.
TEST(LecteurAlsa, PlayingReturnsWhetherOrNotThereIsADevice) {
    // Any resource that decodes will do here: the outcome only has to be something other than
    // unreadable.
    const ResultatLecture r = LecteurAlsa::jouerOctets(LecteurAlsa::ressource(18));
    EXPECT_NE(r, ResultatLecture::Illisible);
    if (r == ResultatLecture::SansPeripherique) {
        GTEST_SKIP() << "no sound device on this machine: nothing was played";
    }
}

} // namespace
} // namespace velorne
