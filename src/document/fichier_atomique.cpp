/*
 * Replaces files atomically. The content goes into a hidden temporary beside the target ("." +
 * name + "." + six characters filled in by mkostemp), which is flushed and given the old file's
 * permissions. It is then renamed over the target, and the folder is synced. A shared flock on the
 * folder marks a save in progress, and a cleanup that obtains the exclusive lock removes leftover
 * temporaries of the same target names. EcrireFichiersAtomiques writes every temporary before
 * renaming any and removes what it made when something fails. Failures become French messages of
 * the form "Impossible <action> « path » : reason.", which RaisonEchec takes apart again; the
 * readers check a file's size before reading it.
 */
#include "fichier_atomique.h"

#include "document/fichier_ordinaire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <span>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorne {

namespace {

struct RaisonErreur {
    int code;
    const char* texte;
};

// French reasons for the errors a save commonly meets; EISDIR and ENOTEMPTY share a text because
// both mean a folder stands where the file should go. Other codes fall back to strerror.
constexpr RaisonErreur RaisonsConnues[] = {
    {ENOENT, "dossier introuvable"},
    {ENOTDIR, "un élément du chemin n'est pas un dossier"},
    {EACCES, "accès refusé"},
    {EPERM, "opération non permise"},
    {EROFS, "support en lecture seule"},
    {ENOSPC, "disque plein"},
    {EDQUOT, "quota de disque dépassé"},
    {EISDIR, "un dossier porte déjà ce nom"},
    {ENOTEMPTY, "un dossier porte déjà ce nom"},
    {ENAMETOOLONG, "nom trop long"},
    {EIO, "erreur d'entrée-sortie"},
};

// mkstemp replaces these six characters.
constexpr std::string_view SuffixeTemporaire = "XXXXXX";

// Both overloads return false, so a caller can fail with a single return statement.
bool Echec(std::string* erreur, const std::string& action, const std::filesystem::path& chemin,
           const std::string& raison) {
    return EchecFichier(erreur, action, chemin, raison);
}

bool Echec(std::string* erreur, const std::string& action, const std::filesystem::path& chemin,
           int code) {
    return EchecFichier(erreur, action, chemin, RaisonSysteme(code));
}

bool ToutEcrire(int fd, std::string_view contenu) {
    // write may take only part of the buffer, so the rest is written on the next pass; an
    // interrupted call is simply repeated.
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
        // Only the permission bits are kept, setuid, setgid and sticky included; the mask strips
        // the file type.
        return etat.st_mode & 07777;
    }
    // umask can only be read by setting it, so it is set to 0 and put back at once; a umask of 022
    // gives 0644.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

// Only a cleanup holds the exclusive lock, and briefly; a folder that a foreign program keeps
// locked must not stop the save, which then goes on without the lock and cleans nothing.
bool VerrouillerPartage(int fd) {
    // 200 tries 10 ms apart, about two seconds in all, before the save goes on without the lock.
    constexpr int Essais = 200;
    for (int essai = 0; essai < Essais; ++essai) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            return true;
        }
        ::usleep(10'000);
    }
    return false;
}

// Every save holds a shared lock on its folder while its temporary file exists. A save killed
// meanwhile loses its lock with its process, so the exclusive lock, once granted, proves that
// every temporary left in the folder belongs to no running save.
class DossierDeSauvegarde {
public:
    explicit DossierDeSauvegarde(const std::filesystem::path& dossier)
        : fd_(::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Without the folder or its lock, verrouille_ stays false and both cleanups do nothing.
        verrouille_ = fd_ >= 0 && VerrouillerPartage(fd_);
    }
    ~DossierDeSauvegarde() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    DossierDeSauvegarde(const DossierDeSauvegarde&) = delete;
    DossierDeSauvegarde& operator=(const DossierDeSauvegarde&) = delete;

    void synchroniser() const {
        if (fd_ >= 0) {
            ::fsync(fd_);
        }
    }

    // Removes what killed saves of these files left, unless another save in the folder is
    // running.
    void nettoyer(std::span<const std::string_view> nomsCibles) const {
        // Non-blocking: while any other save holds its shared lock, the exclusive request is
        // refused and nothing is removed.
        if (!verrouille_ || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            return;
        }
        // fdopendir takes ownership of the duplicate and closedir closes it, which leaves fd_ open
        // for the locks and for unlinkat.
        const int fdListe = ::dup(fd_);
        DIR* liste = fdListe >= 0 ? ::fdopendir(fdListe) : nullptr;
        if (liste == nullptr) {
            if (fdListe >= 0) {
                ::close(fdListe);
            }
            return;
        }
        while (const dirent* entree = ::readdir(liste)) {
            retirerSiTemporaire(entree->d_name, nomsCibles);
        }
        ::closedir(liste);
    }

    // The same before the save writes anything, so that what killed saves left never makes
    // it fail for want of room; then the save holds its shared lock again. A refused exclusive
    // lock drops the shared one as well (flock converts by unlocking first).
    void nettoyerAvantEcriture(std::span<const std::string_view> nomsCibles) {
        if (!verrouille_) {
            return;
        }
        nettoyer(nomsCibles);
        // Whether the cleanup ran or its refused request dropped the lock, the shared lock is
        // asked for again; if that fails, the cleanup after the save is skipped.
        verrouille_ = VerrouillerPartage(fd_);
    }

private:
    void retirerSiTemporaire(const char* nom, std::span<const std::string_view> nomsCibles) const {
        const bool temporaire =
            std::any_of(nomsCibles.begin(), nomsCibles.end(),
                        [nom](std::string_view c) { return EstTemporaireDe(nom, c); });
        struct stat etat {};
        // Removes a file only if its name fits a target's temporary pattern, it is a regular file
        // found without following a symbolic link, and it belongs to this user.
        if (temporaire && ::fstatat(fd_, nom, &etat, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(etat.st_mode) && etat.st_uid == ::geteuid()) {
            ::unlinkat(fd_, nom, 0);
        }
    }

    int fd_;
    bool verrouille_ = false;
};

bool EstCaractereTemporaire(char c) {
    // The suffix mkostemp wrote is checked against ASCII letters and digits only.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool NomCibleValide(const std::filesystem::path& cible) {
    const std::filesystem::path nom = cible.filename();
    // A path ending in "/", "." or ".." names a folder, not a file to replace.
    return !nom.empty() && nom != "." && nom != "..";
}

// The content in a flushed temporary file beside cible; its path, or nothing after a failure
// that removed it.
std::optional<std::filesystem::path> EcrireTemporaire(const std::filesystem::path& cible,
                                                      std::string_view contenu,
                                                      std::string* erreur) {
    // Same folder as the target, so the rename stays on one file system; "/d/x.tpn" gives
    // "/d/.x.tpn.XXXXXX".
    std::string modele = (cible.parent_path() /
                          ("." + cible.filename().string() + "." + std::string(SuffixeTemporaire)))
                             .string();
    // mkostemp creates the file exclusively and rewrites the last six characters of modele in
    // place, which is why modele is a mutable string.
    const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0) {
        Echec(erreur, "de créer un fichier dans le dossier de", cible, errno);
        return std::nullopt;
    }
    const std::filesystem::path temporaire = modele;
    // Each failure after creation closes and removes the temporary before reporting, so no partial
    // file is left.
    auto abandonner = [&](int code) -> std::optional<std::filesystem::path> {
        ::close(fd);
        ::unlink(temporaire.c_str());
        Echec(erreur, "d'écrire", cible, code);
        return std::nullopt;
    };
    if (!ToutEcrire(fd, contenu)) {
        return abandonner(errno);
    }
    // Flushed before the rename, so that the target name never points at data not yet on disk.
    if (::fchmod(fd, DroitsPour(cible)) != 0 || ::fsync(fd) != 0) {
        return abandonner(errno);
    }
    // close can report a delayed write error. abandonner is not used here because the descriptor
    // is already released and must not be closed twice.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporaire.c_str());
        Echec(erreur, "d'écrire", cible, code);
        return std::nullopt;
    }
    return temporaire;
}

} // namespace

std::string RaisonSysteme(int code) {
    for (const RaisonErreur& raison : RaisonsConnues) {
        if (raison.code == code) {
            return raison.texte;
        }
    }
    return std::strerror(code);
}

bool EchecFichier(std::string* erreur, const std::string& action,
                  const std::filesystem::path& chemin, const std::string& raison) {
    // With a null erreur, the failure is only returned.
    if (erreur != nullptr) {
        *erreur = "Impossible " + action + " « " + chemin.string() + " » : " + raison + ".";
    }
    return false;
}

std::string RaisonEchec(std::string_view message) {
    // Every message ends with " : " and its reason, then a period.
    const std::size_t debut = message.rfind(" : ");
    std::string_view raison = debut == std::string_view::npos ? message : message.substr(debut + 3);
    if (raison.ends_with('.')) {
        raison.remove_suffix(1);
    }
    return std::string(raison);
}

bool EstTemporaireDe(std::string_view nom, std::string_view nomCible) {
    // The length is checked first, which also keeps front() and the indexing below in range; for
    // "x.tpn", only a 13-character name such as ".x.tpn.ab12CD" can match.
    const std::size_t longueur = 1 + nomCible.size() + 1 + SuffixeTemporaire.size();
    if (nom.size() != longueur || nom.front() != '.' ||
        nom.substr(1, nomCible.size()) != nomCible || nom[1 + nomCible.size()] != '.') {
        return false;
    }
    const std::string_view suffixe = nom.substr(longueur - SuffixeTemporaire.size());
    for (const char c : suffixe) {
        if (!EstCaractereTemporaire(c)) {
            return false;
        }
    }
    return true;
}

bool EcrireFichierAtomique(const std::filesystem::path& cible, std::string_view contenu,
                           std::string* erreur) {
    // An empty path has neither a folder nor a name, so it gets its own message.
    if (cible.empty()) {
        if (erreur != nullptr) {
            *erreur = "Impossible d'écrire : aucun nom de fichier donné.";
        }
        return false;
    }
    if (!NomCibleValide(cible)) {
        return Echec(erreur, "de remplacer", cible, "ce n'est pas un nom de fichier");
    }
    // The shared lock is taken before the temporary exists, so a concurrent cleanup never sees
    // this save's file as a leftover.
    DossierDeSauvegarde verrou(cible.parent_path());
    const std::string nomCible = cible.filename().string();
    const std::string_view noms[] = {nomCible};
    verrou.nettoyerAvantEcriture(noms);
    const std::optional<std::filesystem::path> ecrit = EcrireTemporaire(cible, contenu, erreur);
    if (!ecrit) {
        return false;
    }
    const std::filesystem::path& temporaire = *ecrit;
    // rename replaces the target in one step: readers see either the old content or the new, never
    // a mix.
    if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporaire.c_str());
        return Echec(erreur, "de remplacer", cible, code);
    }
    // Syncing the folder makes the rename itself durable.
    verrou.synchroniser();
    verrou.nettoyer(noms);
    return true;
}

bool EcrireFichiersAtomiques(const std::filesystem::path& dossier,
                             const std::vector<FichierAEcrire>& fichiers, std::string* erreur) {
    struct stat etat {};
    bool cree = false;
    if (::stat(dossier.c_str(), &etat) != 0) {
        // Only one level is created, and a missing parent fails with ENOENT's reason; umask
        // applies to the 0777 mode.
        if (::mkdir(dossier.c_str(), 0777) != 0) {
            return Echec(erreur, "de créer le dossier", dossier, errno);
        }
        cree = true;
    } else if (!S_ISDIR(etat.st_mode)) {
        // A file standing in the folder's place is reported with ENOTDIR's reason.
        return Echec(erreur, "d'écrire dans", dossier, ENOTDIR);
    }
    DossierDeSauvegarde verrou(dossier);
    std::vector<std::string_view> noms;
    for (const FichierAEcrire& fichier : fichiers) {
        noms.push_back(fichier.nom);
    }
    // A folder this call has just created holds no leftovers, so the first cleanup is skipped.
    if (!cree) {
        verrou.nettoyerAvantEcriture(noms);
    }
    std::vector<std::filesystem::path> temporaires;
    std::vector<std::filesystem::path> poses;
    // Removes the temporaries not yet renamed, the target files already renamed into place, and
    // the folder if this call created it.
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
    // Every temporary is written before any rename, so a write failure leaves all targets
    // untouched.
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
            // Temporaries before i have already been renamed and are listed in poses, so only
            // those from i on remain to be removed.
            temporaires.erase(temporaires.begin(),
                              temporaires.begin() + static_cast<std::ptrdiff_t>(i));
            abandonner();
            return Echec(erreur, "de remplacer", cible, code);
        }
        poses.push_back(cible);
    }
    verrou.synchroniser();
    verrou.nettoyer(noms);
    return true;
}

Lecture LireFichierBorne(const std::filesystem::path& chemin, std::size_t tailleMaximum) {
    const FichierOrdinaire fichier(chemin);
    switch (fichier.etat()) {
    case FichierOrdinaire::Etat::Absent:
        return {EtatLecture::Absent, {}};
    case FichierOrdinaire::Etat::PasOrdinaire:
        return {EtatLecture::PasOrdinaire, {}};
    case FichierOrdinaire::Etat::Illisible:
        return {EtatLecture::Illisible, {}};
    case FichierOrdinaire::Etat::Ouvert:
        break;
    }
    // The size is checked before any allocation, so an oversized file never makes the buffer grow.
    if (fichier.taille() > tailleMaximum) {
        return {EtatLecture::TropGrand, {}};
    }
    std::string texte;
    // The buffer is sized from the size at opening; a file that grows meanwhile is read only up to
    // that size.
    texte.resize(static_cast<std::size_t>(fichier.taille()));
    std::size_t lu = 0;
    while (lu < texte.size()) {
        const ssize_t n = ::read(fichier.descripteur(), texte.data() + lu, texte.size() - lu);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return {EtatLecture::Illisible, {}};
        }
        if (n == 0) {
            break; // the file shrank while read: keep what is there
        }
        lu += static_cast<std::size_t>(n);
    }
    texte.resize(lu);
    return {EtatLecture::Lu, std::move(texte)};
}

std::optional<std::string> LireFichier(const std::filesystem::path& chemin) {
    Lecture lecture = LireFichierBorne(chemin, TailleFichierMaximum);
    // Every state other than Lu, TropGrand included, gives nothing; the cap is
    // TailleFichierMaximum.
    if (lecture.etat != EtatLecture::Lu) {
        return std::nullopt;
    }
    return std::move(lecture.contenu);
}

} // namespace velorne
