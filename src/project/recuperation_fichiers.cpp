/*
 * Names, lists, encodes and cleans up the recovery files in the program folder. All of a run's
 * files share a base made of the prefix, the process id and a time in microseconds, and differ by
 * extension: the copy, the name file, the lock and the background settings. The name file holds a
 * header line, then the percent-encoded typon name and folder, then optional lines for the file
 * digest and a removed background. The cleanup removes name, background and temporary files left
 * without a copy, once their lock can be taken.
 */
#include "project/recuperation_fichiers.h"

#include "document/document.h"
#include "document/fichier_atomique.h"
#include "project/verrou_fichier.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <map>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace velorne {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Prefixe = ".recuperation-";
constexpr std::string_view ExtCopie = ".tpn";
constexpr std::string_view ExtNom = ".nom";
constexpr std::string_view ExtVerrou = ".verrou";
constexpr std::string_view ExtFond = ".tpn.fond";
// First line of a name file; any other first line makes LireIdentite return the unnamed identity.
constexpr std::string_view EnTete = "Velorne récupération 1";
constexpr std::string_view CleEmpreinte = "fichier=";
constexpr std::string_view FondRetire = "fond=retire";

// The base of a file of dossier named PREFIX...EXT; empty for any other file.
std::string BaseDe(const std::string& nom, std::string_view extension) {
    // The name must be longer than the prefix and the extension together, so ".recuperation-.tpn",
    // with nothing between them, is rejected.
    if (nom.size() <= Prefixe.size() + extension.size() || !nom.starts_with(Prefixe) ||
        !nom.ends_with(extension)) {
        return {};
    }
    // The base keeps the prefix: ".recuperation-12-34.tpn" with ".tpn" gives
    // ".recuperation-12-34".
    return nom.substr(0, nom.size() - extension.size());
}

// The base of a temporary that the atomic writer left for one of a run's files, named
// ".TARGET.XXXXXX"; empty for any other file.
std::string BaseDeTemporaire(const std::string& nom) {
    constexpr std::size_t Suffixe = 7; // ".XXXXXX"
    if (nom.size() <= 1 + Suffixe || nom.front() != '.') {
        return {};
    }
    // For "..recuperation-1-2.tpn.Ab3xYz", dropping the leading dot and the seven-character suffix
    // gives the target ".recuperation-1-2.tpn".
    const std::string cible = nom.substr(1, nom.size() - 1 - Suffixe);
    if (!EstTemporaireDe(nom, cible)) {
        return {};
    }
    // Lock files have no temporaries to match, so only the copy, name and background targets are
    // tried.
    for (std::string_view extension : {ExtCopie, ExtNom, ExtFond}) {
        if (std::string base = BaseDe(cible, extension); !base.empty()) {
            return base;
        }
    }
    return {};
}

std::string Coder(const QByteArray& octets) {
    // Percent-encoding keeps line breaks in a name or folder from splitting the line-based name
    // file.
    return octets.toPercentEncoding().toStdString();
}

QByteArray Decoder(std::string_view texte) {
    return QByteArray::fromPercentEncoding(QByteArray(texte.data(), qsizetype(texte.size())));
}

bool NomSimple(const QString& nom) {
    // Rejects names that are empty, dot names, or names with a slash or NUL, which could point
    // elsewhere once joined to the folder.
    return !nom.isEmpty() && nom != QStringLiteral(".") && nom != QStringLiteral("..") &&
           !nom.contains(QLatin1Char('/')) && !nom.contains(QChar(0));
}

} // namespace

FichiersRecuperation FichiersRecuperation::pour(const fs::path& dossier, const std::string& base) {
    // The paths come in the field order copy, name, lock, background.
    return {dossier / (base + std::string(ExtCopie)), dossier / (base + std::string(ExtNom)),
            dossier / (base + std::string(ExtVerrou)), dossier / (base + std::string(ExtFond))};
}

void FichiersRecuperation::supprimerCopie() const {
    // Each removal ignores its error so that a missing file does not stop the others; the lock
    // file is not touched.
    std::error_code erreur;
    fs::remove(copie, erreur);
    fs::remove(nom, erreur);
    fs::remove(fond, erreur);
}

std::string NouvelleBaseRecuperation() {
    // The process id and the time in microseconds keep two runs apart, even a later run that gets
    // the same process id.
    const auto instant = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return std::string(Prefixe) + std::to_string(::getpid()) + "-" +
           std::to_string(instant.count());
}

std::vector<std::string> CopiesRecuperation(const fs::path& dossier) {
    std::vector<std::pair<fs::file_time_type, std::string>> trouvees;
    std::error_code erreur;
    // Listing stops at the first error; the copies found so far are kept.
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        std::string base = BaseDe(it->path().filename().string(), ExtCopie);
        std::error_code e;
        if (!base.empty() && it->is_regular_file(e)) {
            trouvees.emplace_back(it->last_write_time(e), std::move(base));
        }
    }
    std::sort(trouvees.begin(), trouvees.end(), [](const auto& a, const auto& b) {
        // Newest first; copies with the same time are ordered by base so the order is stable.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::string> bases;
    for (auto& [instant, base] : trouvees) {
        bases.push_back(std::move(base));
    }
    return bases;
}

IdentiteTypon LireIdentite(std::string_view contenu) {
    IdentiteTypon identite{QString::fromUtf8(NomTyponSansNom), {}};
    QList<QByteArray> lignes = QByteArray(contenu.data(), qsizetype(contenu.size())).split('\n');
    // A file written by FormaterIdentite ends with a line break, so even a minimal one splits into
    // at least three pieces.
    if (lignes.size() < 3 || lignes[0] != QByteArray(EnTete.data(), qsizetype(EnTete.size()))) {
        return identite;
    }
    const QString nom = QString::fromUtf8(Decoder(lignes[1].toStdString()));
    const std::string dossier = Decoder(lignes[2].toStdString()).toStdString();
    // An empty folder is not absolute either.
    if (!NomSimple(nom) || !fs::path(dossier).is_absolute() ||
        dossier.find('\0') != std::string::npos) {
        return identite;
    }
    // Only a simple name with an absolute folder is trusted; otherwise the unnamed identity is
    // returned.
    identite = {nom, dossier};
    // Later lines, which older runs did not write; an unknown or damaged one tells nothing.
    for (qsizetype i = 3; i < lignes.size(); ++i) {
        const std::string ligne = lignes[i].toStdString();
        std::uint64_t empreinte = 0;
        if (ligne.starts_with(CleEmpreinte)) {
            const char* debut = ligne.data() + CleEmpreinte.size();
            const char* fin = ligne.data() + ligne.size();
            const auto [fin_lue, erreur] = std::from_chars(debut, fin, empreinte, 16);
            // Accepted only when everything after the key is hex digits, so "fichier=" alone or
            // "fichier=1g" is ignored.
            if (erreur == std::errc() && fin_lue == fin && debut != fin) {
                identite.empreinteFichier = empreinte;
            }
        } else if (ligne == FondRetire) {
            identite.fondRetire = true;
        }
    }
    return identite;
}

std::string FormaterIdentite(const IdentiteTypon& identite) {
    std::string texte = std::string(EnTete) + "\n" + Coder(identite.nom.toUtf8()) + "\n" +
                        Coder(QByteArray::fromStdString(identite.dossier)) + "\n";
    if (identite.empreinteFichier) {
        // Sixteen hex digits cover the largest 64-bit value; the array holds one more.
        std::array<char, 17> hex{};
        const auto fin =
            std::to_chars(hex.data(), hex.data() + hex.size(), *identite.empreinteFichier, 16).ptr;
        texte += std::string(CleEmpreinte) + std::string(hex.data(), fin) + "\n";
    }
    if (identite.fondRetire) {
        texte += std::string(FondRetire) + "\n";
    }
    return texte;
}

std::uint64_t EmpreinteFichier(std::string_view contenu) {
    // FNV-1a.
    std::uint64_t empreinte = 14695981039346656037ULL;
    for (const char c : contenu) {
        empreinte ^= static_cast<unsigned char>(c);
        empreinte *= 1099511628211ULL;
    }
    return empreinte;
}

void NettoyerRecuperation(const fs::path& dossier) {
    // Each key is a base seen through its lock, name or background file; the vector lists that
    // base's temporaries.
    std::map<std::string, std::vector<std::string>> bases; // with their temporaries
    std::error_code erreur;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        for (std::string_view extension : {ExtVerrou, ExtNom, ExtFond}) {
            if (std::string base = BaseDe(nom, extension); !base.empty()) {
                // operator[] registers the base with no temporaries.
                bases[base];
            }
        }
        if (std::string base = BaseDeTemporaire(nom); !base.empty()) {
            bases[base].push_back(nom);
        }
    }
    for (const auto& [base, temporaires] : bases) {
        const FichiersRecuperation f = FichiersRecuperation::pour(dossier, base);
        std::error_code e;
        VerrouFichier verrou;
        const bool copie = fs::exists(f.copie, e);
        // A base that still has its copy and no temporary is left for the offers. A lock that
        // cannot be taken means a running program owns the base.
        if ((copie && temporaires.empty()) || !verrou.prendre(f.verrou)) {
            continue;
        }
        for (const std::string& temporaire : temporaires) {
            fs::remove(dossier / temporaire, e);
        }
        // The copy stays, so its name, background and lock stay with it.
        if (copie) {
            continue;
        }
        fs::remove(f.nom, e);
        fs::remove(f.fond, e);
        // The lock file is deleted last, after the files it guarded.
        verrou.supprimer();
    }
}

fs::path NomDeCote(const fs::path& dossier, const QString& nomTypon, const QString& dateFichier) {
    QString racine = nomTypon;
    // ".tpn" is stripped in any case, so "carte.TPN" gives "carte".
    if (racine.endsWith(QStringLiteral(".tpn"), Qt::CaseInsensitive)) {
        racine.chop(4);
    }
    const QString base = racine + QStringLiteral(" récupéré le ") + dateFichier;
    // Tries "carte récupéré le D.tpn", then " (2)", " (3)" and so on until a name is free. An
    // error while checking existence counts as free.
    for (int rang = 1;; ++rang) {
        const QString suffixe = rang == 1 ? QString() : QStringLiteral(" (%1)").arg(rang);
        const fs::path chemin = dossier / (base + suffixe + QStringLiteral(".tpn")).toStdString();
        std::error_code erreur;
        if (!fs::exists(chemin, erreur)) {
            return chemin;
        }
    }
}

} // namespace velorne
