#include "print/archive_zip.h"

#include <cstdio>
#include <memory>
#include <zip.h>

namespace velorne {

namespace {

struct LibererSource {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

std::optional<std::string> Echec(std::string* erreur, const char* raison) {
    if (erreur != nullptr) {
        *erreur = std::string("Impossible de construire l'archive : ") + raison + ".";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ArchiveZip(const std::vector<FichierAEcrire>& fichiers,
                                      std::string* erreur) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The buffer outlives the archive's handle: it is read back once the archive is closed.
    std::unique_ptr<zip_source_t, LibererSource> tampon(
        zip_source_buffer_create(nullptr, 0, 0, &ze));
    zip_error_fini(&ze);
    if (!tampon) {
        return Echec(erreur, "mémoire insuffisante");
    }
    zip_source_keep(tampon.get());
    zip_error_init(&ze);
    zip_t* archive = zip_open_from_source(tampon.get(), ZIP_TRUNCATE, &ze);
    zip_error_fini(&ze);
    if (archive == nullptr) {
        zip_source_free(tampon.get()); // the reference kept for the archive
        return Echec(erreur, "mémoire insuffisante");
    }
    for (const FichierAEcrire& f : fichiers) {
        zip_source_t* source = zip_source_buffer(archive, f.contenu.data(), f.contenu.size(), 0);
        if (source == nullptr) {
            zip_discard(archive);
            return Echec(erreur, "mémoire insuffisante");
        }
        const zip_int64_t indice = zip_file_add(archive, f.nom.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return Echec(erreur, "nom de fichier refusé");
        }
        // The fastest level: layers are text that any level shrinks about fivefold.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return Echec(erreur, "compression impossible");
    }
    zip_source_t* s = tampon.get();
    if (zip_source_open(s) != 0) {
        return Echec(erreur, "relecture impossible");
    }
    std::string contenu;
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

} // namespace velorne
