#include "project/recuperation_fichiers.h"

#include "document/document.h"
#include "project/verrou_fichier.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <chrono>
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
constexpr std::string_view EnTete = "Velorne récupération 1";

// The base of a file of dossier named PREFIX...EXT; empty for any other file.
std::string BaseDe(const std::string& nom, std::string_view extension) {
    if (nom.size() <= Prefixe.size() + extension.size() || !nom.starts_with(Prefixe) ||
        !nom.ends_with(extension)) {
        return {};
    }
    return nom.substr(0, nom.size() - extension.size());
}

std::string Coder(const QByteArray& octets) {
    return octets.toPercentEncoding().toStdString();
}

QByteArray Decoder(std::string_view texte) {
    return QByteArray::fromPercentEncoding(QByteArray(texte.data(), qsizetype(texte.size())));
}

bool NomSimple(const QString& nom) {
    return !nom.isEmpty() && nom != QStringLiteral(".") && nom != QStringLiteral("..") &&
           !nom.contains(QLatin1Char('/')) && !nom.contains(QChar(0));
}

} // namespace

FichiersRecuperation FichiersRecuperation::pour(const fs::path& dossier, const std::string& base) {
    return {dossier / (base + std::string(ExtCopie)), dossier / (base + std::string(ExtNom)),
            dossier / (base + std::string(ExtVerrou))};
}

void FichiersRecuperation::supprimerCopie() const {
    std::error_code erreur;
    fs::remove(copie, erreur);
    fs::remove(nom, erreur);
}

std::string NouvelleBaseRecuperation() {
    const auto instant = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return std::string(Prefixe) + std::to_string(::getpid()) + "-" +
           std::to_string(instant.count());
}

std::vector<std::string> CopiesRecuperation(const fs::path& dossier) {
    std::vector<std::pair<fs::file_time_type, std::string>> trouvees;
    std::error_code erreur;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        std::string base = BaseDe(it->path().filename().string(), ExtCopie);
        std::error_code e;
        if (!base.empty() && it->is_regular_file(e)) {
            trouvees.emplace_back(it->last_write_time(e), std::move(base));
        }
    }
    std::sort(trouvees.begin(), trouvees.end(), [](const auto& a, const auto& b) {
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
    return {nom, dossier};
}

std::string FormaterIdentite(const IdentiteTypon& identite) {
    return std::string(EnTete) + "\n" + Coder(identite.nom.toUtf8()) + "\n" +
           Coder(QByteArray::fromStdString(identite.dossier)) + "\n";
}

void NettoyerRecuperation(const fs::path& dossier) {
    std::vector<std::string> bases;
    std::error_code erreur;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        for (std::string_view extension : {ExtVerrou, ExtNom}) {
            if (std::string base = BaseDe(nom, extension); !base.empty()) {
                bases.push_back(std::move(base));
            }
        }
    }
    for (const std::string& base : bases) {
        const FichiersRecuperation f = FichiersRecuperation::pour(dossier, base);
        std::error_code e;
        VerrouFichier verrou;
        if (fs::exists(f.copie, e) || !verrou.prendre(f.verrou)) {
            continue;
        }
        fs::remove(f.nom, e);
        verrou.supprimer();
    }
}

fs::path NomDeCote(const fs::path& dossier, const QString& nomTypon, const QString& dateFichier) {
    QString racine = nomTypon;
    if (racine.endsWith(QStringLiteral(".tpn"), Qt::CaseInsensitive)) {
        racine.chop(4);
    }
    const QString base = racine + QStringLiteral(" récupéré le ") + dateFichier;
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
