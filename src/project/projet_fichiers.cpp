/*
 * Helpers for a project's files: the author prompt as a DemandeTexte callback, the path of the
 * unnamed typon's working file, a check that a path is one of the program's own files, the reset
 * of that working file, and the loading of a typon with a check that every element was kept.
 */
#include "project/projet_fichiers.h"

#include "document/fichier_atomique.h"
#include "ui/dialogues.h"

#include <QString>
#include <system_error>

namespace velorne {

namespace {

// Paths are compared after resolving the parts that exist. If resolution fails, the path is only
// normalised lexically, so "a/./b" and "a/b" still compare equal.
std::filesystem::path Canonique(const std::filesystem::path& chemin) {
    std::error_code erreur;
    std::filesystem::path resultat = std::filesystem::weakly_canonical(chemin, erreur);
    return erreur ? chemin.lexically_normal() : resultat;
}

} // namespace

DemandeTexte DemandeAuteur(Dialogues& dialogues) {
    // Captures dialogues by reference, so the returned callable must not outlive it. A dialog
    // closed without an answer gives nullopt.
    return [&dialogues](const std::string& invite, const std::string& titre,
                        const std::string& defaut) -> std::optional<std::string> {
        const auto reponse =
            dialogues.saisie(QString::fromStdString(invite), QString::fromStdString(titre),
                             QString::fromStdString(defaut));
        if (!reponse) {
            return std::nullopt;
        }
        return reponse->toStdString();
    };
}

std::filesystem::path FichierTravail(const Document& doc) {
    return doc.DossierProgramme / NomTyponSansNom;
}

bool CheminReserve(const Document& doc, const std::filesystem::path& chemin) {
    const std::filesystem::path cible = Canonique(chemin);
    return cible == Canonique(FichierTravail(doc)) ||
           cible == Canonique(doc.DossierProgramme / NomFichierTemporaire);
}

bool ReinitialiserFichierTravail(const Document& doc) {
    // For example, height 300 and width 200 give "Taille","N",0,300,200,0,0,0 followed by CRLF.
    const std::string ligne = "\"Taille\",\"N\",0," + std::to_string(doc.HauteurFeuille) + "," +
                              std::to_string(doc.LargeurFeuille) + ",0,0,0\r\n";
    return EcrireFichierAtomique(FichierTravail(doc), ligne);
}

bool ChargerTypon(Document& doc, std::string_view contenu, const TableCouleurs& couleurs) {
    const int lignes = LireTyponTexte(doc, contenu, couleurs);
    // Loading counts as successful only when the number of lines the reader reported equals the
    // number of elements now in the document.
    return TotalElements(doc) == lignes;
}

} // namespace velorne
