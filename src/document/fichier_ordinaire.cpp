#include "document/fichier_ordinaire.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorne {

FichierOrdinaire::FichierOrdinaire(const std::filesystem::path& chemin) {
    struct stat avant {};
    if (::stat(chemin.c_str(), &avant) == 0 && !S_ISREG(avant.st_mode)) {
        etat_ = Etat::PasOrdinaire;
        return;
    }
    // A pipe put in its place since is caught by fstat; O_NONBLOCK keeps its open from
    // waiting for a writer that may never come.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        etat_ = errno == ENOENT || errno == ENOTDIR ? Etat::Absent : Etat::Illisible;
        return;
    }
    struct stat infos {};
    if (::fstat(fd, &infos) != 0) {
        etat_ = Etat::Illisible;
    } else if (!S_ISREG(infos.st_mode)) {
        etat_ = Etat::PasOrdinaire;
    } else {
        const int drapeaux = ::fcntl(fd, F_GETFL);
        if (drapeaux != -1) {
            ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
        }
        etat_ = Etat::Ouvert;
        taille_ = static_cast<std::uint64_t>(infos.st_size);
        fd_ = fd;
        return;
    }
    ::close(fd);
}

FichierOrdinaire::~FichierOrdinaire() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace velorne
