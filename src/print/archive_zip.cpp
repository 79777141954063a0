/*
 * Builds zip archives entirely in memory with libzip. Each file is first compressed alone into its
 * own one-entry archive by EntreeZip. ArchiveDesEntrees then opens those small archives read-only
 * and copies each entry's deflated bytes into the final archive. ArchiveEnMemoire pairs a growable
 * buffer source with the archive written into it: ouvrir must succeed before ajouter or archive
 * are used, and fermer writes the archive and reads the finished bytes back. Every failure returns
 * nothing and, when erreur is not null, leaves a French reason through Echec.
 */
#include "print/archive_zip.h"

#include <cstdio>
#include <memory>
#include <zip.h>

namespace velorne {

namespace {

struct LibererSource {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

struct Jeter {
    void operator()(zip_t* z) const { zip_discard(z); }
};

std::optional<std::string> Echec(std::string* erreur, const char* raison) {
    if (erreur != nullptr) {
        *erreur = std::string("Impossible de construire l'archive : ") + raison + ".";
    }
    return std::nullopt;
}

// An archive written into memory: the buffer outlives the archive's handle, to be read back
// once the archive is closed.
class ArchiveEnMemoire {
public:
    bool ouvrir() {
        zip_error_t ze;
        zip_error_init(&ze);
        // A buffer source created with no data and zero length starts empty and receives
        // everything the archive writes.
        tampon_.reset(zip_source_buffer_create(nullptr, 0, 0, &ze));
        zip_error_fini(&ze);
        if (!tampon_) {
            return false;
        }
        // zip_source_keep adds a reference so the buffer survives zip_close, which drops the
        // archive's reference; tampon_ owns the remaining one and LibererSource frees it.
        zip_source_keep(tampon_.get());
        zip_error_init(&ze);
        archive_ = zip_open_from_source(tampon_.get(), ZIP_TRUNCATE, &ze);
        zip_error_fini(&ze);
        if (archive_ == nullptr) {
            zip_source_free(tampon_.get()); // the reference kept for the archive
            return false;
        }
        return true;
    }

    // archive_ is null only after a successful fermer, so an archive abandoned on an error path is
    // discarded here without being written.
    ~ArchiveEnMemoire() {
        if (archive_ != nullptr) {
            zip_discard(archive_);
        }
    }

    zip_t* archive() const { return archive_; }

    // Adds a source under nom, the source taken in every case; false when refused.
    bool ajouter(const char* nom, zip_source_t* source, zip_int64_t* indice) {
        if (source == nullptr) {
            return false;
        }
        *indice = zip_file_add(archive_, nom, source, ZIP_FL_ENC_UTF_8);
        // A negative index means the archive did not take the source, so it is freed here to keep
        // the promise that the source is consumed either way.
        if (*indice < 0) {
            zip_source_free(source);
            return false;
        }
        return true;
    }

    std::optional<std::string> fermer(std::string* erreur) {
        // On failure archive_ stays set, so the destructor discards the half-written archive.
        if (zip_close(archive_) != 0) {
            return Echec(erreur, "compression impossible");
        }
        // A successful zip_close frees the handle itself; clearing it keeps the destructor from
        // discarding it a second time.
        archive_ = nullptr;
        zip_source_t* s = tampon_.get();
        if (zip_source_open(s) != 0) {
            return Echec(erreur, "relecture impossible");
        }
        std::string contenu;
        // Seeking to the end and reading the position gives the archive's length in bytes.
        zip_source_seek(s, 0, SEEK_END);
        const zip_int64_t taille = zip_source_tell(s);
        zip_source_seek(s, 0, SEEK_SET);
        if (taille > 0) {
            contenu.resize(static_cast<std::size_t>(taille));
            if (zip_source_read(s, contenu.data(), static_cast<zip_uint64_t>(taille)) != taille) {
                zip_source_close(s);
                return Echec(erreur, "relecture impossible");
            }
        }
        zip_source_close(s);
        return contenu;
    }

private:
    std::unique_ptr<zip_source_t, LibererSource> tampon_;
    zip_t* archive_ = nullptr;
};

} // namespace

std::optional<std::string> EntreeZip(std::string_view nom, std::string_view contenu,
                                     std::string* erreur) {
    ArchiveEnMemoire a;
    if (!a.ouvrir()) {
        return Echec(erreur, "mémoire insuffisante");
    }
    // The data in contenu is read when the archive is written at the end of this function, so the
    // caller's bytes must stay valid for the whole call.
    zip_source_t* source = zip_source_buffer(a.archive(), contenu.data(), contenu.size(), 0);
    if (source == nullptr) {
        return Echec(erreur, "mémoire insuffisante");
    }
    zip_int64_t indice = -1;
    // std::string gives the name the terminating null that libzip needs.
    if (!a.ajouter(std::string(nom).c_str(), source, &indice)) {
        return Echec(erreur, "nom de fichier refusé");
    }
    // The fastest level: layers are text that any level shrinks about fivefold.
    zip_set_file_compression(a.archive(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 1);
    return a.fermer(erreur);
}

std::optional<std::string> ArchiveDesEntrees(const std::vector<std::string>& entrees,
                                             std::string* erreur) {
    // The entries' archives stay open until the whole one is written from them.
    std::vector<std::unique_ptr<zip_t, Jeter>> sources;
    ArchiveEnMemoire a;
    if (!a.ouvrir()) {
        return Echec(erreur, "mémoire insuffisante");
    }
    for (const std::string& entree : entrees) {
        zip_error_t ze;
        zip_error_init(&ze);
        // Each entry's bytes are wrapped as a read-only archive, whose single file is the one at
        // index 0.
        zip_source_t* octets = zip_source_buffer_create(entree.data(), entree.size(), 0, &ze);
        zip_t* source = octets == nullptr ? nullptr : zip_open_from_source(octets, ZIP_RDONLY, &ze);
        zip_error_fini(&ze);
        if (source == nullptr) {
            // The buffer source is freed here because no archive took it.
            zip_source_free(octets);
            return Echec(erreur, "entrée illisible");
        }
        // Each small archive must stay open until fermer, since its entry is only read when the
        // final archive is written; Jeter discards all of them on return.
        sources.emplace_back(source);
        // The raw name is the stored byte string, which EntreeZip wrote as UTF-8.
        const char* nom = zip_get_name(source, 0, ZIP_FL_ENC_RAW);
        zip_int64_t indice = -1;
        // Compressed data asked for: the deflated bytes and their checksum are copied as they
        // are, the method being the one the whole archive uses.
        if (nom == nullptr ||
            !a.ajouter(nom, zip_source_zip(a.archive(), source, 0, ZIP_FL_COMPRESSED, 0, -1),
                       &indice)) {
            return Echec(erreur, "entrée illisible");
        }
        zip_set_file_compression(a.archive(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 1);
    }
    return a.fermer(erreur);
}

// Files are compressed one after another; the first that fails stops everything, with *erreur
// already set by EntreeZip.
std::optional<std::string> ArchiveZip(const std::vector<FichierAEcrire>& fichiers,
                                      std::string* erreur) {
    std::vector<std::string> entrees;
    for (const FichierAEcrire& f : fichiers) {
        std::optional<std::string> entree = EntreeZip(f.nom, f.contenu, erreur);
        if (!entree) {
            return std::nullopt;
        }
        entrees.push_back(std::move(*entree));
    }
    return ArchiveDesEntrees(entrees, erreur);
}

} // namespace velorne
