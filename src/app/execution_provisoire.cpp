#include "app/execution_provisoire.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace velorne {

ExecutionProvisoire::ExecutionProvisoire() {
    if (const char* existant = std::getenv("XDG_RUNTIME_DIR"); existant != nullptr && *existant) {
        return;
    }
    std::error_code erreur;
    std::string modele = (std::filesystem::temp_directory_path(erreur) / "velorne-XXXXXX").string();
    // mkdtemp makes the folder private (0700), as Qt requires of a runtime folder.
    if (!erreur && ::mkdtemp(modele.data()) != nullptr) {
        dossier_ = modele;
        ::setenv("XDG_RUNTIME_DIR", modele.c_str(), 1);
    }
}

ExecutionProvisoire::~ExecutionProvisoire() {
    if (!dossier_.empty()) {
        ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code erreur;
        std::filesystem::remove_all(dossier_, erreur);
    }
}

} // namespace velorne
