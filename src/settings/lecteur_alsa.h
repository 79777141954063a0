#pragma once

#include "ui/lecteur_sons.h"

#include <QByteArray>
#include <optional>

namespace velorne {

// 16-bit little-endian PCM samples, interleaved.
struct SonPcm {
    unsigned canaux = 0;
    unsigned taux = 0;
    QByteArray echantillons;
};

// The samples of a WAV file holding 16-bit PCM; nothing for anything else or a damaged file.
std::optional<SonPcm> LireWav(const QByteArray& octets);

enum class ResultatLecture { Joue, SansPeripherique, Illisible };

// Plays the program's WAV resources on the default ALSA device, waiting until they end. No
// device, or one that refuses the format, plays nothing and says nothing.
class LecteurAlsa : public LecteurSons {
public:
    void jouer(int numero) override;
    static ResultatLecture jouerOctets(const QByteArray& wav);
    static QByteArray ressource(int numero);
};

} // namespace velorne
