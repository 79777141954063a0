#include "app/commandes.h"

#include "app/commande_convert.h"
#include "app/commande_export.h"
#include "app/commande_info.h"

#include <algorithm>
#include <iomanip>

namespace velorne {

namespace {

int CommandeAide(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    EcrireUsage(out);
    return SortieReussie;
}

int CommandeVersion(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    out << "velorne " << VELORNE_VERSION << '\n';
    return SortieReussie;
}

const Commande* TrouverCommande(std::string_view nom) {
    const auto& commandes = Commandes();
    const auto trouvee = std::find_if(commandes.begin(), commandes.end(),
                                      [nom](const Commande& c) { return c.nom == nom; });
    return trouvee == commandes.end() ? nullptr : &*trouvee;
}

int ErreurUsage(std::ostream& err, std::string_view message, std::string_view nom) {
    err << "velorne : " << message << " « " << nom << " ».\n";
    EcrireUsage(err);
    return SortieUsage;
}

struct LigneUsage {
    std::string forme;
    std::string_view role;
};

std::vector<LigneUsage> LignesUsage() {
    std::vector<LigneUsage> lignes{
        {"velorne", "ouvre l'éditeur"},
        {"velorne FICHIER.tpn", "ouvre l'éditeur sur ce typon"},
    };
    for (const Commande& commande : Commandes()) {
        std::string forme = "velorne " + std::string(commande.nom);
        if (!commande.syntaxe.empty()) {
            forme += ' ' + std::string(commande.syntaxe);
        }
        lignes.push_back({std::move(forme), commande.role});
    }
    return lignes;
}

} // namespace

const std::vector<Commande>& Commandes() {
    static const std::vector<Commande> commandes{
        {"--help", "", "affiche cette aide", 0, &CommandeAide},
        {"--version", "", "affiche la version", 0, &CommandeVersion},
        {"info", "FICHIER.tpn", "nombres d'éléments, taille, auteur et dates du typon", 1,
         &CommandeInfo},
        {"convert", "ENTREE.tpn SORTIE.tpn", "réécrit ENTREE dans SORTIE comme un enregistrement",
         2, &CommandeConvert},
        {"export",
         "--format png [--zoom 1|2|3|4] [--face 1|2] [--grille lignes|points|aucune] "
         "[--pas 254|127] [--fantaisie] ENTREE.tpn SORTIE.png",
         "dessine le typon comme la fenêtre de dessin, en PNG", -1, &CommandeExport},
    };
    return commandes;
}

bool EstSousCommande(const std::vector<std::string>& args) {
    // The editor opens one typon, taken for one by its name as the open command does.
    const bool typonAOuvrir = args.size() == 1 && args[0].ends_with("tpn") &&
                              !args[0].starts_with('-') && TrouverCommande(args[0]) == nullptr;
    return !args.empty() && !typonAOuvrir;
}

int ExecuterCommande(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        EcrireUsage(err);
        return SortieUsage;
    }
    const Commande* commande = TrouverCommande(args[0]);
    if (commande == nullptr) {
        return ErreurUsage(err, "commande inconnue", args[0]);
    }
    const std::vector<std::string> suite(args.begin() + 1, args.end());
    if (commande->nbArguments >= 0 &&
        suite.size() != static_cast<std::size_t>(commande->nbArguments)) {
        return ErreurUsage(err, "nombre d'arguments incorrect pour", commande->nom);
    }
    return commande->executer(suite, out, err);
}

void EcrireUsage(std::ostream& flux) {
    const std::vector<LigneUsage> lignes = LignesUsage();
    std::size_t largeur = 0;
    for (const LigneUsage& ligne : lignes) {
        largeur = std::max(largeur, ligne.forme.size());
    }
    flux << "Usage :\n";
    for (const LigneUsage& ligne : lignes) {
        flux << "  " << std::left << std::setw(static_cast<int>(largeur + 2)) << ligne.forme
             << ligne.role << '\n';
    }
    flux << "Codes de sortie : 0 réussite, 1 fichier illisible ou impossible à écrire, 2 "
            "commande ou arguments incorrects.\n";
}

} // namespace velorne
