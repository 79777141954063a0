/*
 * Keeps the in-memory settings and Velorne.ini in step. modifier and enregistrer write the live
 * record and track a failure flag, so a failure is reported only when it begins. remplacer writes
 * a copy first and adopts it only after success.
 */
#include "settings/core/magasin_reglages.h"

#include "document/fichier_atomique.h"
#include "settings/core/fichier_reglages.h"

#include <utility>

namespace velorne {

MagasinReglages::MagasinReglages(Reglages& reglages, const std::filesystem::path& dossierProgramme,
                                 Signalement signaler)
    : reglages_(reglages), dossier_(dossierProgramme), signaler_(std::move(signaler)) {}

bool MagasinReglages::modifier(const std::function<void(Reglages&)>& changement) {
    // A full copy is taken so that the defaulted operator== can tell whether the change altered
    // anything.
    const Reglages avant = reglages_;
    changement(reglages_);
    // A record still waiting for a write that failed is written whatever the change.
    if (reglages_ == avant && !enEchec_) {
        return true;
    }
    return enregistrer();
}

bool MagasinReglages::enregistrer() {
    std::string message;
    if (EcrireReglages(dossier_, reglages_, &message, coutHachage_)) {
        enEchec_ = false;
        return true;
    }
    // Only the move into failure is signalled; further failures stay silent until a write
    // succeeds.
    if (!enEchec_ && signaler_) {
        signaler_(TexteEchecReglages(dossier_ / NomFichierReglages, message));
    }
    enEchec_ = true;
    return false;
}

bool MagasinReglages::remplacer(const Reglages& candidat, std::string* erreur) {
    // The copy absorbs the hashing of a plain code, so both the candidate and the current record
    // stay untouched on failure.
    Reglages copie = candidat;
    if (!EcrireReglages(dossier_, copie, erreur, coutHachage_)) {
        return false;
    }
    reglages_ = std::move(copie);
    enEchec_ = false;
    return true;
}

std::string TexteEchecReglages(const std::filesystem::path& fichier,
                               const std::string& messageEcriture) {
    // An empty reason from RaisonEchec becomes "erreur inconnue".
    const std::string cause = RaisonEchec(messageEcriture);
    return "Impossible d'enregistrer les réglages dans « " + fichier.string() +
           " » : " + (cause.empty() ? std::string("erreur inconnue") : cause) + ".";
}

} // namespace velorne
