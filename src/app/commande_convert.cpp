/*
 * Converts a typon by reading the input file through the shared input reader, parsing it into a
 * document marked as named, and writing it back through the same writer a save uses. Any question
 * the writer asks is declined, and a failed read or write is reported on err and returns
 * SortieEchec.
 */
#include "app/commande_convert.h"

#include "app/commandes.h"
#include "app/fichier_entree.h"
#include "document/typon_io.h"

namespace velorne {

// args.at throws std::out_of_range when fewer than two paths are given; the output stream is
// unused.
int CommandeConvert(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    const std::filesystem::path entree = args.at(0);
    const std::filesystem::path sortie = args.at(1);
    const auto contenu = LireFichierEntree(entree, err);
    if (!contenu) {
        return SortieEchec;
    }
    Document doc;
    doc.ModeFichier = 1; // a named document: the writer asks no author
    LireTyponTexte(doc, *contenu, CouleursParDefaut);
    // Answers every question with nullopt, so the write never waits on a user.
    const DemandeTexte sansQuestion = [](const std::string&, const std::string&,
                                         const std::string&) { return std::nullopt; };
    const ResultatEcriture resultat = EcrireTypon(doc, sortie, sansQuestion);
    if (!resultat.ok) {
        SignalerEcritureImpossible(sortie, resultat.erreur, err);
        return SortieEchec;
    }
    return SortieReussie;
}

} // namespace velorne
