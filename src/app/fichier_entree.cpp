/*
 * Turns the outcome of a bounded file read, or of a failed write, into one French message on the
 * given stream, so that commands report input and output trouble alike; the input's bytes come
 * back only when the read succeeded.
 */
#include "app/fichier_entree.h"

#include "document/fichier_atomique.h"

namespace velorne {

std::optional<std::string> LireFichierEntree(const std::filesystem::path& chemin,
                                             std::ostream& err) {
    // The read stops at TailleFichierMaximum; the TropGrand message shows that cap in whole Mio,
    // rounded down by the integer division.
    Lecture lecture = LireFichierBorne(chemin, TailleFichierMaximum);
    const std::string nom = "« " + chemin.string() + " »";
    switch (lecture.etat) {
    case EtatLecture::Lu:
        return std::move(lecture.contenu);
    case EtatLecture::Absent:
        err << "velorne : le fichier " << nom << " n'existe pas.\n";
        break;
    case EtatLecture::PasOrdinaire:
        err << "velorne : " << nom << " n'est pas un fichier ordinaire.\n";
        break;
    case EtatLecture::TropGrand:
        err << "velorne : le fichier " << nom << " est trop gros (plus de "
            << TailleFichierMaximum / (1024 * 1024) << " Mio).\n";
        break;
    case EtatLecture::Illisible:
        err << "velorne : impossible de lire le fichier " << nom << ".\n";
        break;
    }
    return std::nullopt;
}

void SignalerEcritureImpossible(const std::filesystem::path& sortie, const std::string& erreur,
                                std::ostream& err) {
    // An empty path gets its own message rather than a write failure naming an empty file.
    if (sortie.empty()) {
        err << "velorne : aucun nom de fichier de sortie donné.\n";
        return;
    }
    err << "velorne : impossible d'écrire le fichier « " << sortie.string()
        << " » : " << RaisonEchec(erreur) << ".\n";
}

} // namespace velorne
