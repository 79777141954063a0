/*
 * Tests zip building from entries compressed one at a time. EntreeZip turns one named file into an
 * entry string, ArchiveDesEntrees joins such entries into an archive, and ArchiveZip does both
 * from a list of files. Relire opens the result with libzip under its consistency check and reads
 * every entry to its end, so each checksum is verified. The tests check names, order, content and
 * the deflate method, and that joining copies the entries' compressed bytes. They also run the
 * external unzip -t when it is installed and check the French error for an unreadable entry.
 */
#include "print/archive_zip.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <zip.h>

namespace velorne {
namespace {

// One entry as read back: its name, its bytes and libzip's compression method code.
struct Lu {
    std::string nom;
    std::string contenu;
    zip_uint16_t methode;
};

// Every entry read back through its checksum, in the archive's order.
std::vector<Lu> Relire(const std::string& octets) {
    std::vector<Lu> lus;
    zip_error_t ze;
    zip_error_init(&ze);
    // A freep of 0 means libzip never frees the buffer, so octets must outlive the archive, which
    // is discarded before this function returns.
    zip_source_t* source = zip_source_buffer_create(octets.data(), octets.size(), 0, &ze);
    // ZIP_CHECKCONS makes the open fail when the central directory and the local headers disagree.
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_CHECKCONS, &ze);
    zip_error_fini(&ze);
    if (archive == nullptr) {
        // The open failed, so the source is still the caller's and is freed here.
        zip_source_free(source);
        ADD_FAILURE() << "archive illisible";
        return lus;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const auto n = static_cast<zip_uint64_t>(i);
        zip_stat_t etat;
        EXPECT_EQ(zip_stat_index(archive, n, 0, &etat), 0);
        std::string contenu(etat.size + 1, '\0');
        zip_file_t* f = zip_fopen_index(archive, n, 0);
        EXPECT_NE(f, nullptr);
        // One byte more asked than held: the end of the data, where the checksum is compared.
        const zip_int64_t lus_ = f == nullptr ? -1 : zip_fread(f, contenu.data(), contenu.size());
        EXPECT_EQ(lus_, static_cast<zip_int64_t>(etat.size)) << etat.name;
        if (f != nullptr) {
            zip_fclose(f);
        }
        // The buffer is cut back to the stored size after the read.
        contenu.resize(etat.size);
        lus.push_back({etat.name, contenu, etat.comp_method});
    }
    zip_discard(archive);
    return lus;
}

// Four files: a layer of 40000 Gerber-like lines, repetitive enough to deflate to well under half
// its size; an empty file; 3000 bytes produced by multiplying by 7919 modulo 256; and a name with
// an accented letter.
std::vector<FichierAEcrire> Fichiers() {
    std::string couche;
    for (int i = 0; i < 40000; ++i) {
        couche += "X" + std::to_string(i * 2540) + "Y" + std::to_string(i * 127 % 90000) + "D03*\n";
    }
    std::string octets;
    for (int i = 0; i < 3000; ++i) {
        octets += static_cast<char>((i * 7919) % 256);
    }
    return {{"carte.gtl", couche},
            {"vide.gko", ""},
            {"carte.drl", octets},
            {"carte é.gbrjob", "{\"Header\": {}}\n"}};
}

// Each file is first made into its own entry, then the entries are joined. Reading back must give
// the same names, order and bytes, with every entry deflated.
TEST(ArchiveDesEntrees, ChaqueFichierReluDansSonOrdreCompresse) {
    const std::vector<FichierAEcrire> fichiers = Fichiers();
    std::vector<std::string> entrees;
    std::string erreur;
    for (const FichierAEcrire& f : fichiers) {
        std::optional<std::string> e = EntreeZip(f.nom, f.contenu, &erreur);
        ASSERT_TRUE(e.has_value()) << erreur;
        entrees.push_back(std::move(*e));
    }
    const std::optional<std::string> archive = ArchiveDesEntrees(entrees, &erreur);
    ASSERT_TRUE(archive.has_value()) << erreur;
    const std::vector<Lu> lus = Relire(*archive);
    ASSERT_EQ(lus.size(), fichiers.size());
    for (std::size_t i = 0; i < lus.size(); ++i) {
        EXPECT_EQ(lus[i].nom, fichiers[i].nom);
        EXPECT_EQ(lus[i].contenu, fichiers[i].contenu) << fichiers[i].nom;
        EXPECT_EQ(lus[i].methode, ZIP_CM_DEFLATE) << fichiers[i].nom;
    }
    // Copied, not compressed again: the layer's deflated bytes are those of its own entry.
    EXPECT_LT(archive->size(), fichiers[0].contenu.size() / 2);
    // A 200-byte slice from the middle of the layer's entry must appear verbatim in the archive.
    EXPECT_NE(archive->find(entrees[0].substr(entrees[0].size() / 2, 200)), std::string::npos);
}

// Skipped when unzip is not on the path.
TEST(ArchiveDesEntrees, UnzipLaTesteSansErreur) {
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty()) {
        GTEST_SKIP() << "unzip n'est pas installé : l'archive n'est pas testée par lui";
    }
    std::string erreur;
    const std::vector<FichierAEcrire> fichiers = Fichiers();
    const std::optional<std::string> archive = ArchiveZip(fichiers, &erreur);
    ASSERT_TRUE(archive.has_value()) << erreur;
    EXPECT_EQ(Relire(*archive).size(), fichiers.size());
    const QTemporaryDir dossier;
    const std::string chemin = dossier.filePath("jeu.zip").toStdString();
    // The archive is written to a temporary folder and unzip -t checks every entry. The run may
    // take up to 30 seconds, and its output is shown if the exit code is not 0.
    std::ofstream(chemin, std::ios::binary) << *archive;
    QProcess p;
    p.start(unzip, {"-t", QString::fromStdString(chemin)});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

// Garbage bytes and an empty string are both refused beside a valid entry, each with the same
// French message.
TEST(ArchiveDesEntrees, UneEntreeIllisibleEstRefuseeEnFrancais) {
    std::string erreur;
    std::optional<std::string> bonne = EntreeZip("a.gtl", "G04*\n", &erreur);
    ASSERT_TRUE(bonne.has_value());
    for (const std::string& mauvaise : {std::string("pas une archive"), std::string()}) {
        erreur.clear();
        EXPECT_FALSE(ArchiveDesEntrees({*bonne, mauvaise}, &erreur).has_value());
        EXPECT_EQ(erreur, "Impossible de construire l'archive : entrée illisible.");
    }
}

} // namespace
} // namespace velorne
