#include "fichier_atomique.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorne {

namespace {

struct RaisonErreur {
    int code;
    const char* texte;
};

constexpr RaisonErreur RaisonsConnues[] = {
    {ENOENT, "dossier introuvable"},
    {ENOTDIR, "un élément du chemin n'est pas un dossier"},
    {EACCES, "accès refusé"},
    {EPERM, "opération non permise"},
    {EROFS, "support en lecture seule"},
    {ENOSPC, "disque plein"},
    {EDQUOT, "quota de disque dépassé"},
    {EISDIR, "un dossier porte déjà ce nom"},
    {ENAMETOOLONG, "nom trop long"},
    {EIO, "erreur d'entrée-sortie"},
};

std::string Raison(int code) {
    for (const RaisonErreur& raison : RaisonsConnues) {
        if (raison.code == code) {
            return raison.texte;
        }
    }
    return std::strerror(code);
}

bool Echec(std::string* erreur, const std::string& action, const std::filesystem::path& chemin,
           int code) {
    if (erreur != nullptr) {
        *erreur = "Impossible " + action + " « " + chemin.string() + " » : " + Raison(code) + ".";
    }
    return false;
}

bool ToutEcrire(int fd, std::string_view contenu) {
    while (!contenu.empty()) {
        const ssize_t ecrit = ::write(fd, contenu.data(), contenu.size());
        if (ecrit < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contenu.remove_prefix(static_cast<std::size_t>(ecrit));
    }
    return true;
}

// The new file keeps the permissions of the one it replaces, else the usual ones.
mode_t DroitsPour(const std::filesystem::path& cible) {
    struct stat etat {};
    if (::stat(cible.c_str(), &etat) == 0 && S_ISREG(etat.st_mode)) {
        return etat.st_mode & 07777;
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

void SynchroniserDossier(const std::filesystem::path& dossier) {
    const int fd = ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The content in a flushed temporary file beside cible; its path, or nothing after a failure
// that removed it.
std::optional<std::filesystem::path> EcrireTemporaire(const std::filesystem::path& cible,
                                                      std::string_view contenu,
                                                      std::string* erreur) {
    const std::filesystem::path dossier = cible.parent_path();
    std::string nomTemporaire = ".";
    nomTemporaire.append(cible.filename().string()).append(".XXXXXX");
    std::string modele = (dossier / nomTemporaire).string();
    const int fd = ::mkstemp(modele.data());
    if (fd < 0) {
        Echec(erreur, "de créer un fichier dans le dossier de", cible, errno);
        return std::nullopt;
    }
    const std::filesystem::path temporaire = modele;
    auto abandonner = [&](int code) -> std::optional<std::filesystem::path> {
        ::close(fd);
        ::unlink(temporaire.c_str());
        Echec(erreur, "d'écrire", cible, code);
        return std::nullopt;
    };
    if (!ToutEcrire(fd, contenu)) {
        return abandonner(errno);
    }
    if (::fchmod(fd, DroitsPour(cible)) != 0 || ::fsync(fd) != 0) {
        return abandonner(errno);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporaire.c_str());
        Echec(erreur, "d'écrire", cible, code);
        return std::nullopt;
    }
    return temporaire;
}

} // namespace

bool EcrireFichierAtomique(const std::filesystem::path& cible, std::string_view contenu,
                           std::string* erreur) {
    const std::filesystem::path dossier = cible.parent_path();
    const std::optional<std::filesystem::path> ecrit = EcrireTemporaire(cible, contenu, erreur);
    if (!ecrit) {
        return false;
    }
    const std::filesystem::path& temporaire = *ecrit;
    if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporaire.c_str());
        return Echec(erreur, "de remplacer", cible, code);
    }
    SynchroniserDossier(dossier);
    return true;
}

bool EcrireFichiersAtomiques(const std::filesystem::path& dossier,
                             const std::vector<FichierAEcrire>& fichiers, std::string* erreur) {
    struct stat etat {};
    bool cree = false;
    if (::stat(dossier.c_str(), &etat) != 0) {
        if (::mkdir(dossier.c_str(), 0777) != 0) {
            return Echec(erreur, "de créer le dossier", dossier, errno);
        }
        cree = true;
    } else if (!S_ISDIR(etat.st_mode)) {
        return Echec(erreur, "d'écrire dans", dossier, ENOTDIR);
    }
    std::vector<std::filesystem::path> temporaires;
    std::vector<std::filesystem::path> poses;
    auto abandonner = [&]() {
        for (const auto& chemin : temporaires) {
            ::unlink(chemin.c_str());
        }
        for (const auto& chemin : poses) {
            ::unlink(chemin.c_str());
        }
        if (cree) {
            ::rmdir(dossier.c_str());
        }
        return false;
    };
    for (const FichierAEcrire& fichier : fichiers) {
        auto temporaire = EcrireTemporaire(dossier / fichier.nom, fichier.contenu, erreur);
        if (!temporaire) {
            return abandonner();
        }
        temporaires.push_back(std::move(*temporaire));
    }
    for (std::size_t i = 0; i < fichiers.size(); ++i) {
        const std::filesystem::path cible = dossier / fichiers[i].nom;
        if (::rename(temporaires[i].c_str(), cible.c_str()) != 0) {
            const int code = errno;
            temporaires.erase(temporaires.begin(),
                              temporaires.begin() + static_cast<std::ptrdiff_t>(i));
            abandonner();
            return Echec(erreur, "de remplacer", cible, code);
        }
        poses.push_back(cible);
    }
    SynchroniserDossier(dossier);
    return true;
}

std::optional<std::string> LireFichier(const std::filesystem::path& chemin) {
    // Non-blocking open: a named pipe in place of the file must not hang the reader.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> contenu;
    struct stat etat {};
    if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) &&
        static_cast<std::size_t>(etat.st_size) <= TailleFichierMaximum) {
        std::string texte;
        texte.resize(static_cast<std::size_t>(etat.st_size));
        std::size_t lu = 0;
        bool ok = true;
        while (lu < texte.size()) {
            const ssize_t n = ::read(fd, texte.data() + lu, texte.size() - lu);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ok = n == 0; // the file shrank while read: keep what is there
                break;
            }
            lu += static_cast<std::size_t>(n);
        }
        if (ok) {
            texte.resize(lu);
            contenu = std::move(texte);
        }
    }
    ::close(fd);
    return contenu;
}

} // namespace velorne
