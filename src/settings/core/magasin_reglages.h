#pragma once

#include "settings/core/code_acces.h"
#include "settings/core/reglages.h"

#include <filesystem>
#include <functional>
#include <string>

namespace velorne {

// The one writer of "Velorne.ini": every change of a preference goes through here and the whole
// record is written at once. A failed write leaves every value in memory, so the next write that
// succeeds carries them all; it is reported once, not again while the file stays unwritable.
class MagasinReglages {
public:
    // Receives the French text of a failed write.
    using Signalement = std::function<void(const std::string& texte)>;

    // The record and the folder are the caller's and outlive the store.
    MagasinReglages(Reglages& reglages, const std::filesystem::path& dossierProgramme,
                    Signalement signaler = {});
    MagasinReglages(const MagasinReglages&) = delete;
    MagasinReglages& operator=(const MagasinReglages&) = delete;

    const Reglages& valeurs() const { return reglages_; }

    // Applies the change and writes the record when it changed anything. False when the file
    // could not be written; the change stays in memory.
    bool modifier(const std::function<void(Reglages&)>& changement);
    // Writes the record as it is in memory, for a window that showed its changes live before
    // keeping them.
    bool enregistrer();
    // Writes a candidate record and takes it only once it is on disk: on failure the record
    // stays as it was and the caller, given the reason, reports it itself.
    bool remplacer(const Reglages& candidat, std::string* erreur = nullptr);

    void signalerAvec(Signalement signaler) { signaler_ = std::move(signaler); }
    void utiliserCoutHachage(const CoutHachage& cout) { coutHachage_ = cout; }
    // True between a failed write and the next one that succeeds.
    bool enEchec() const { return enEchec_; }

private:
    Reglages& reglages_;
    const std::filesystem::path& dossier_;
    Signalement signaler_;
    CoutHachage coutHachage_ = CoutHachageInteractif;
    bool enEchec_ = false;
};

// "Impossible d'enregistrer les réglages dans « FICHIER » : RAISON.", the reason taken from the
// writer's own message.
std::string TexteEchecReglages(const std::filesystem::path& fichier,
                               const std::string& messageEcriture);

} // namespace velorne
