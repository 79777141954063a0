#pragma once

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace velorne::test {

// A test program works in a temporary folder of its own (TMPDIR, which the standard library and
// Qt both follow), so that whatever a test leaves behind fails the run instead of piling up in
// the system's temporary folder. Without XDG_RUNTIME_DIR, the folder also serves as Qt's runtime
// folder, which Qt would otherwise create there.
class TemporairesPrives {
public:
    TemporairesPrives() {
        std::error_code erreur;
        std::string modele =
            (std::filesystem::temp_directory_path(erreur) / "velorne-test-XXXXXX").string();
        if (erreur || ::mkdtemp(modele.data()) == nullptr) {
            return;
        }
        dossier_ = modele;
        ::setenv("TMPDIR", modele.c_str(), 1);
        const char* execution = std::getenv("XDG_RUNTIME_DIR");
        if (execution == nullptr || *execution == '\0') {
            ::setenv("XDG_RUNTIME_DIR", modele.c_str(), 1);
        }
    }
    TemporairesPrives(const TemporairesPrives&) = delete;
    TemporairesPrives& operator=(const TemporairesPrives&) = delete;

    // The exit code, made a failure when tests left files behind; removes the folder.
    int verifier(int code) const {
        if (dossier_.empty()) {
            return code;
        }
        std::error_code erreur;
        bool propre = true;
        for (const auto& entree : std::filesystem::directory_iterator(dossier_, erreur)) {
            std::cerr << "Laissé dans le dossier temporaire : " << entree.path().filename() << '\n';
            propre = false;
        }
        std::filesystem::remove_all(dossier_, erreur);
        return propre ? code : 1;
    }

private:
    std::filesystem::path dossier_;
};

} // namespace velorne::test
