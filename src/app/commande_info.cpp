/*
 * Reads the typon file named by the single argument, parses it as text with the default colours,
 * and prints its store counts, sheet size, author and dates as "name value" lines on the output
 * stream. A file that cannot be read ends the command with SortieEchec before any parsing.
 */
#include "app/commande_info.h"

#include "app/commandes.h"
#include "app/fichier_entree.h"
#include "document/typon_io.h"

#include <array>

namespace velorne {

namespace {

// Store names in walk order, matching Document::magasins().
constexpr std::array<const char*, 6> NomsMagasins{"Seri1",   "Seri2",      "Pistes1",
                                                  "Pistes2", "Pastilles1", "Pastilles2"};

void EcrireInfo(const Document& doc, std::ostream& out) {
    const auto magasins = doc.magasins();
    for (std::size_t i = 0; i < magasins.size(); ++i) {
        // Names are taken by index, so the document must not hold more stores than the six names
        // here.
        out << NomsMagasins[i] << ' ' << magasins[i]->Nb() << '\n';
    }
    out << "HauteurTypon " << doc.HauteurTypon << '\n'
        << "LargeurTypon " << doc.LargeurTypon << '\n'
        << "Auteur " << doc.Auteur << '\n'
        << "DateCreation " << doc.DateCreation.texte() << '\n'
        << "DateModif " << doc.DateModif.texte() << '\n';
}

} // namespace

int CommandeInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto contenu = LireFichierEntree(args.at(0), err);
    if (!contenu) {
        return SortieEchec;
    }
    Document doc;
    doc.ModeFichier = 1;
    LireTyponTexte(doc, *contenu, CouleursParDefaut);
    EcrireInfo(doc, out);
    return SortieReussie;
}

} // namespace velorne
