/*
 * Gives the process a private runtime folder for Qt when XDG_RUNTIME_DIR is unset, and removes
 * such folders left in the temporary directory by processes that have exited. Each folder name
 * carries the id of the process that created it; the creator holds a shared flock on the folder
 * for its lifetime, and cleanup deletes a folder only when its process is gone and an exclusive
 * lock succeeds. Construction sweeps first, then creates; destruction unsets the variable and
 * deletes the folder.
 */
#include "app/execution_provisoire.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velorne {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Prefixe = "velorne-";
// mkdtemp replaces these six characters.
constexpr std::string_view Aleatoire = "XXXXXX";

// The process id in "velorne-PID-XXXXXX"; 0 for any other name.
pid_t ProcessusDuDossier(std::string_view nom) {
    // Requires at least one pid character, the '-' and six random characters after the prefix.
    // Example: "velorne-1234-a1B2c3" gives 1234, "velorne-x-abcdef" gives 0.
    if (!nom.starts_with(Prefixe) || nom.size() < Prefixe.size() + 2 + Aleatoire.size()) {
        return 0;
    }
    nom.remove_prefix(Prefixe.size());
    const std::string_view pid = nom.substr(0, nom.size() - Aleatoire.size() - 1);
    if (nom[pid.size()] != '-') {
        return 0;
    }
    for (const char c : nom.substr(pid.size() + 1)) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return 0;
        }
    }
    long valeur = 0;
    const auto [fin, erreur] = std::from_chars(pid.data(), pid.data() + pid.size(), valeur);
    return erreur == std::errc() && fin == pid.data() + pid.size() && valeur > 0
               ? static_cast<pid_t>(valeur)
               : 0;
}

bool ProcessusDisparu(pid_t pid) {
    // Signal 0 only probes; EPERM means the process exists under another user, so it counts as
    // alive.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The process gone and its lock free (a process of another pid namespace sharing this folder
// still holds it): nobody uses the folder any more.
void RetirerSiAbandonne(const fs::path& chemin, pid_t pid) {
    struct stat etat {};
    // lstat does not follow a link, and the entry must be a real directory owned by this effective
    // user.
    if (pid == ::getpid() || !ProcessusDisparu(pid) || ::lstat(chemin.c_str(), &etat) != 0 ||
        !S_ISDIR(etat.st_mode) || etat.st_uid != ::geteuid()) {
        return;
    }
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // Non-blocking: a process still holding the shared lock makes this fail at once, and the
    // folder stays.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        std::error_code erreur;
        fs::remove_all(chemin, erreur);
    }
    ::close(fd);
}

} // namespace

void NettoyerExecutionsProvisoires(const fs::path& dossier) {
    std::error_code erreur;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        if (const pid_t pid = ProcessusDuDossier(it->path().filename().string()); pid != 0) {
            RetirerSiAbandonne(it->path(), pid);
        }
    }
}

ExecutionProvisoire::ExecutionProvisoire() {
    std::error_code erreur;
    const fs::path temporaire = fs::temp_directory_path(erreur);
    if (erreur) {
        return;
    }
    NettoyerExecutionsProvisoires(temporaire);
    // An existing runtime folder is kept as it is; the sweep above has still run.
    if (const char* existant = std::getenv("XDG_RUNTIME_DIR"); existant != nullptr && *existant) {
        return;
    }
    std::string modele = (temporaire / (std::string(Prefixe) + std::to_string(::getpid()) + "-" +
                                        std::string(Aleatoire)))
                             .string();
    // mkdtemp makes the folder private (0700), as Qt requires of a runtime folder.
    if (::mkdtemp(modele.data()) == nullptr) {
        return;
    }
    dossier_ = modele;
    // This shared lock is what stops another process's sweep from deleting the folder while this
    // one runs.
    verrou_ = ::open(modele.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (verrou_ >= 0) {
        ::flock(verrou_, LOCK_SH);
    }
    ::setenv("XDG_RUNTIME_DIR", modele.c_str(), 1);
}

ExecutionProvisoire::~ExecutionProvisoire() {
    if (!dossier_.empty()) {
        ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code erreur;
        std::filesystem::remove_all(dossier_, erreur);
    }
    if (verrou_ >= 0) {
        ::close(verrou_);
    }
}

} // namespace velorne
