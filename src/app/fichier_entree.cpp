#include "app/fichier_entree.h"

#include "document/fichier_atomique.h"

#include <system_error>

namespace velorne {

std::optional<std::string> LireFichierEntree(const std::filesystem::path& chemin,
                                             std::ostream& err) {
    std::error_code erreur;
    const auto statut = std::filesystem::status(chemin, erreur);
    if (!std::filesystem::exists(statut)) {
        err << "velorne : le fichier « " << chemin.string() << " » n'existe pas.\n";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(statut)) {
        err << "velorne : « " << chemin.string() << " » n'est pas un fichier ordinaire.\n";
        return std::nullopt;
    }
    auto contenu = LireFichier(chemin);
    if (!contenu) {
        err << "velorne : impossible de lire le fichier « " << chemin.string() << " ».\n";
    }
    return contenu;
}

} // namespace velorne
