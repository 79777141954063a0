/*
 * Parses a RIFF/WAVE byte array into 16-bit PCM samples and plays them on ALSA's default playback
 * device. LireWav walks the chunks, keeping the last "fmt " chunk seen and stopping at the first
 * "data" chunk. jouerOctets then opens the device, sets the format, channel count and rate from
 * that header, writes every frame and drains before closing, so a call blocks until the sound
 * ends. ALSA's error printing is silenced once per process, before the first device is opened.
 */
#include "settings/lecteur_alsa.h"

#include <QFile>
#include <alsa/asoundlib.h>
#include <cstdint>
#include <cstring>

namespace velorne {

namespace {

// A latency of 100000 µs, that is 0.1 s, is what snd_pcm_set_params is asked for.
constexpr unsigned LatenceMicrosecondes = 100000;

// The value is read little-endian: bytes p[3] down to p[0] are shifted in, so the bytes 01 00 00
// 00 give 1.
std::uint32_t Lire32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    }
    return v;
}

std::uint16_t Lire16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) |
                                      (static_cast<std::uint8_t>(p[1]) << 8));
}

struct Format {
    std::uint16_t codage = 0;
    std::uint16_t canaux = 0;
    std::uint32_t taux = 0;
    std::uint16_t bits = 0;
};

// Codage 1 is PCM in the WAVE format header. Only 16-bit mono or stereo from 8 kHz to 192 kHz
// passes, matching the S16_LE interleaved format given to ALSA.
bool FormatJouable(const Format& f) {
    return f.codage == 1 && (f.canaux == 1 || f.canaux == 2) && f.bits == 16 && f.taux >= 8000 &&
           f.taux <= 192000;
}

// A device that cannot be found must not print anything: the program runs without sound.
void ErreurAlsaMuette(const char*, int, const char*, int, const char*, ...) {}

void FaireTaireAlsa() {
    // A function-local static, so the handler is installed only on the first call.
    static const bool fait = [] {
        snd_lib_error_set_handler(&ErreurAlsaMuette);
        return true;
    }();
    (void)fait;
}

void Ecrire(snd_pcm_t* pcm, const SonPcm& son) {
    // Each sample takes two bytes per channel, so a stereo frame is 4 bytes.
    const auto octetsParTrame = static_cast<qsizetype>(son.canaux * 2);
    const char* donnees = son.echantillons.constData();
    snd_pcm_uframes_t reste =
        static_cast<snd_pcm_uframes_t>(son.echantillons.size() / octetsParTrame);
    while (reste > 0) {
        snd_pcm_sframes_t ecrites = snd_pcm_writei(pcm, donnees, reste);
        if (ecrites < 0) {
            // snd_pcm_recover tries to restart the stream after an error such as an underrun. A
            // result that is still negative abandons the write, and the stream is not drained.
            ecrites = snd_pcm_recover(pcm, static_cast<int>(ecrites), 1);
        }
        if (ecrites < 0) {
            return;
        }
        reste -= static_cast<snd_pcm_uframes_t>(ecrites);
        // The pointer advances by the frames actually written, so a partial write loops on the
        // remainder.
        donnees += ecrites * octetsParTrame;
    }
    // Drain blocks until the queued frames have been played.
    snd_pcm_drain(pcm);
}

} // namespace

std::optional<SonPcm> LireWav(const QByteArray& octets) {
    const char* p = octets.constData();
    const qsizetype taille = octets.size();
    // A buffer shorter than 12 bytes, or one without "RIFF" at offset 0 and "WAVE" at offset 8, is
    // rejected.
    if (taille < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::optional<Format> format;
    // Each chunk is an 8-byte header, a 4-byte id and a 4-byte length, followed by its body; the
    // pos + 8 <= taille test keeps that header inside the buffer.
    for (qsizetype pos = 12; pos + 8 <= taille;) {
        const std::uint32_t longueur = Lire32(p + pos + 4);
        const qsizetype debut = pos + 8;
        // A chunk length that runs past the end of the buffer rejects the whole file.
        if (longueur > static_cast<std::uint64_t>(taille - debut)) {
            return std::nullopt;
        }
        // The fields are read at these offsets inside fmt: the codage at 0, the channels at 2, the
        // rate at 4 and the bits per sample at 14.
        if (std::memcmp(p + pos, "fmt ", 4) == 0 && longueur >= 16) {
            format = Format{Lire16(p + debut), Lire16(p + debut + 2), Lire32(p + debut + 4),
                            Lire16(p + debut + 14)};
        } else if (std::memcmp(p + pos, "data", 4) == 0) {
            // The file is rejected when data comes before any fmt chunk, when the format is
            // unsupported, or when the length is not a whole number of frames.
            if (!format || !FormatJouable(*format) || longueur % (format->canaux * 2U) != 0) {
                return std::nullopt;
            }
            return SonPcm{format->canaux, format->taux, octets.mid(debut, longueur)};
        }
        // An odd-length chunk is followed by a pad byte: a length of 5 at debut 20 gives the next
        // pos as 26.
        pos = debut + longueur + (longueur % 2);
    }
    return std::nullopt;
}

ResultatLecture LecteurAlsa::jouerOctets(const QByteArray& wav) {
    const auto son = LireWav(wav);
    if (!son) {
        return ResultatLecture::Illisible;
    }
    FaireTaireAlsa();
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
        return ResultatLecture::SansPeripherique;
    }
    const bool pret = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                         son->canaux, son->taux, 1, LatenceMicrosecondes) >= 0;
    if (pret) {
        Ecrire(pcm, *son);
    }
    snd_pcm_close(pcm);
    // A refused set_params is also reported as SansPeripherique.
    return pret ? ResultatLecture::Joue : ResultatLecture::SansPeripherique;
}

QByteArray LecteurAlsa::ressource(int numero) {
    InitialiserRessources();
    QFile fichier(QStringLiteral(":/velorne/sons/%1.wav").arg(numero));
    // A missing resource yields an empty array, which jouerOctets reports as Illisible.
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

void LecteurAlsa::jouer(int numero) {
    // The result is dropped, so a failure plays nothing and says nothing.
    jouerOctets(ressource(numero));
}

} // namespace velorne
