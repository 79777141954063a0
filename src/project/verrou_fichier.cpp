#include "project/verrou_fichier.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velorne {

namespace {

// The id written in the file, or 0 when it holds none.
pid_t ProcessusInscrit(int fd) {
    std::array<char, 32> tampon{};
    const ssize_t lu = ::pread(fd, tampon.data(), tampon.size() - 1, 0);
    if (lu <= 0) {
        return 0;
    }
    long pid = 0;
    const auto [fin, erreur] = std::from_chars(tampon.data(), tampon.data() + lu, pid);
    (void)fin;
    return erreur == std::errc() && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

bool ProcessusVivant(pid_t pid) {
    return pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
}

// True when this open file now holds the lock.
bool Verrouiller(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno == EWOULDBLOCK || errno == EINTR) {
        return false;
    }
    // No open-file locks on this file system: the id in the file decides.
    return !ProcessusVivant(ProcessusInscrit(fd));
}

bool InscrireProcessus(int fd) {
    const std::string texte = std::to_string(::getpid()) + "\n";
    return ::ftruncate(fd, 0) == 0 &&
           ::pwrite(fd, texte.data(), texte.size(), 0) == static_cast<ssize_t>(texte.size());
}

bool MemeFichier(int fd, const std::filesystem::path& chemin) {
    struct stat ouvert {};
    struct stat nomme {};
    return ::fstat(fd, &ouvert) == 0 && ::stat(chemin.c_str(), &nomme) == 0 &&
           ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino;
}

} // namespace

VerrouFichier::~VerrouFichier() {
    liberer();
}

bool VerrouFichier::prendre(const std::filesystem::path& chemin) {
    liberer();
    // A lock taken on a file that another run removed meanwhile guards nothing: try again on
    // the file that now has the name.
    for (int essai = 0; essai < 8; ++essai) {
        // Close-on-exec: a program started from the editor must not keep the lock after it.
        const int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            return false;
        }
        if (!Verrouiller(fd)) {
            ::close(fd);
            return false;
        }
        if (!MemeFichier(fd, chemin)) {
            ::close(fd);
            continue;
        }
        if (!InscrireProcessus(fd)) {
            ::close(fd);
            return false;
        }
        fd_ = fd;
        chemin_ = chemin;
        return true;
    }
    return false;
}

void VerrouFichier::liberer() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void VerrouFichier::supprimer() {
    if (fd_ >= 0) {
        std::error_code erreur;
        std::filesystem::remove(chemin_, erreur);
    }
    liberer();
}

} // namespace velorne
