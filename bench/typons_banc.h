#pragma once

// The typical and the largest typon for the benchmarks: VELORNE_BENCH_TYPICAL and
// VELORNE_BENCH_LARGEST name ready-made files; otherwise they are generated once per run with
// the shared generator.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace velorne::banc {

namespace fs = std::filesystem;

// Beside the clone (../shared) or beside its parent, for worktrees one level deeper.
inline fs::path Generateur() {
    const fs::path depot = VELORNE_SOURCE_DIR;
    for (const fs::path& candidat : {depot / ".." / "shared", depot / ".." / ".." / "shared"}) {
        if (fs::exists(candidat / "tools" / "gen_typon.py")) {
            return candidat / "tools" / "gen_typon.py";
        }
    }
    return depot / ".." / "shared" / "tools" / "gen_typon.py";
}

inline bool Generer(const std::vector<std::string>& options, const fs::path& sortie) {
    std::vector<std::string> mots{"python3", Generateur().string()};
    mots.insert(mots.end(), options.begin(), options.end());
    mots.push_back("--out");
    mots.push_back(sortie.string());
    std::vector<char*> argv;
    for (std::string& mot : mots) {
        argv.push_back(mot.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int statut = 0;
    return waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0 &&
           fs::exists(sortie);
}

inline std::optional<fs::path> Fichier(const char* variable,
                                       const std::vector<std::string>& options,
                                       const std::string& nom, std::vector<fs::path>& aSupprimer) {
    if (const char* chemin = std::getenv(variable); chemin != nullptr && *chemin != '\0') {
        return fs::path(chemin);
    }
    const fs::path sortie =
        fs::temp_directory_path() / ("velorne_bench_" + std::to_string(getpid()) + "_" + nom);
    if (!Generer(options, sortie)) {
        std::fprintf(stderr, "banc : %s non généré (%s)\n", nom.c_str(),
                     Generateur().string().c_str());
        return std::nullopt;
    }
    aSupprimer.push_back(sortie);
    return sortie;
}

// Both typons, or nothing for those that could not be had; aSupprimer gets the generated ones.
struct Typons {
    std::optional<fs::path> typique;
    std::optional<fs::path> grand;
    std::vector<fs::path> aSupprimer;

    Typons() {
        typique =
            Fichier("VELORNE_BENCH_TYPICAL", {"--elements", "5000"}, "typique.tpn", aSupprimer);
        grand = Fichier("VELORNE_BENCH_LARGEST", {"--largest"}, "grand.tpn", aSupprimer);
    }
    ~Typons() {
        for (const fs::path& f : aSupprimer) {
            fs::remove(f);
        }
    }
    Typons(const Typons&) = delete;
    Typons& operator=(const Typons&) = delete;
    bool complets() const { return typique && grand; }
};

} // namespace velorne::banc
