#include "print/export_gerber.h"

#include "document/fichier_atomique.h"
#include "print/archive_zip.h"
#include "print/ecrire_excellon.h"
#include "print/ecrire_gerber.h"
#include "print/geometrie_typon.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <future>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <variant>

namespace velorne {

namespace {

namespace fs = std::filesystem;

// Width of the outline's draw, in drawing units (0.1 mm).
constexpr double LargeurContour = 0.1 / MillimetresParUnite;

constexpr std::string_view Extensions[] = {
    ".gtl", ".gbl", ".gts", ".gbs", ".gto", ".gko", ".drl", ".gbrjob", "-fabrication.zip"};

struct FaceCuivre {
    std::size_t indice; // 0 face 1, 1 face 2
    const char* extension;
    const char* cote;
    const char* masque;
};

// Top first: copper layers count from the top.
constexpr FaceCuivre FacesDuDessus[] = {{1, ".gtl", "Top", ".gts"}, {0, ".gbl", "Bot", ".gbs"}};

// The openings of a side's solder mask: each pad flashed again, grown by the expansion.
Couche Masque(const Couche& cuivre, double expansion) {
    Couche masque;
    for (const ObjetCouche& objet : cuivre.objets) {
        const auto* e = std::get_if<Eclair>(&objet);
        if (e == nullptr || e->ouverture.fonction != FonctionOuverture::Pastille) {
            continue;
        }
        Ouverture o = e->ouverture;
        if (o.forme == FormeOuverture::Oblong) {
            o.expansion = expansion;
        } else {
            o.largeur += 2 * expansion;
            o.hauteur += 2 * expansion;
        }
        o.fonction = FonctionOuverture::Aucune;
        masque.objets.emplace_back(Eclair{e->centre, o});
    }
    return masque;
}

// Around the board, from its top left corner at the outer edge of the sheet's first cell.
Couche Contour(double largeur, double hauteur) {
    const Ouverture o{FormeOuverture::Cercle, LargeurContour, LargeurContour,
                      FonctionOuverture::Contour};
    const double g = -0.5;
    const double h = -0.5;
    const double d = largeur - 0.5;
    const double b = hauteur - 0.5;
    Couche c;
    c.objets.emplace_back(Trait{{g, h}, {d, h}, o});
    c.objets.emplace_back(Trait{{d, h}, {d, b}, o});
    c.objets.emplace_back(Trait{{d, b}, {g, b}, o});
    c.objets.emplace_back(Trait{{g, b}, {g, h}, o});
    return c;
}

// One hole per pad position: a pad drawn on both faces at one place is one hole.
// Holes keep the order of their first pad; a sorted copy finds the repeated places.
std::vector<Percage> Percages(const GeometrieTypon& g, double diametre) {
    std::vector<std::pair<PointU, std::size_t>> places;
    places.reserve(g.cuivre[0].trous.size() + g.cuivre[1].trous.size());
    for (const Couche& couche : g.cuivre) {
        for (const PointU& p : couche.trous) {
            places.emplace_back(p, places.size());
        }
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.x, a.first.y, a.second) < std::tie(b.first.x, b.first.y, b.second);
    });
    std::vector<char> premiere(places.size(), 0);
    for (std::size_t i = 0; i < places.size(); ++i) {
        premiere[places[i].second] = i == 0 || !(places[i].first == places[i - 1].first);
    }
    std::vector<Percage> percages;
    std::size_t i = 0;
    for (const Couche& couche : g.cuivre) {
        for (const PointU& p : couche.trous) {
            if (premiere[i++] != 0) {
                percages.push_back({p, diametre});
            }
        }
    }
    return percages;
}

// Finished board thickness the job file states, in millimetres.
constexpr double EpaisseurCarte = 1.6;

void ChaineJson(std::string& s, std::string_view texte) {
    s += '"';
    for (const char c : texte) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\u%04x", static_cast<unsigned char>(c));
            s += echappe;
        } else {
            s += c;
        }
    }
    s += '"';
}

// The value of an attribute as a file's header states it, "" when it does not.
std::string Attribut(const std::string& contenu, std::string_view nom) {
    for (const std::string_view debut : {"%TF.", "; #@! TF."}) {
        const std::string cle = std::string(debut) + std::string(nom) + ",";
        const std::size_t p = contenu.find(cle);
        if (p != std::string::npos) {
            const std::size_t d = p + cle.size();
            return contenu.substr(d, contenu.find_first_of("*\n", d) - d);
        }
    }
    return {};
}

std::string Millimetres(double mm) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.3f", mm);
    return tampon;
}

// The job file of the set: who made it and when, the board's size from its outline, and each
// file with its function and polarity.
std::string FichierDeTravail(const std::vector<FichierAEcrire>& fichiers, const std::string& nom,
                             std::string_view date, double largeurMm, double hauteurMm,
                             int nbCouches) {
    std::string s = "{\n  \"Header\": {\n    \"GenerationSoftware\": {\"Vendor\": \"Velorne\", "
                    "\"Application\": \"velorne\", \"Version\": \"" VELORNE_VERSION "\"},\n"
                    "    \"CreationDate\": ";
    ChaineJson(s, date);
    s += "\n  },\n  \"GeneralSpecs\": {\n    \"ProjectId\": {\"Name\": ";
    ChaineJson(s, nom);
    s += "},\n    \"Size\": {\"X\": " + Millimetres(largeurMm) +
         ", \"Y\": " + Millimetres(hauteurMm) +
         "},\n    \"LayerNumber\": " + std::to_string(nbCouches) +
         ",\n    \"BoardThickness\": " + Millimetres(EpaisseurCarte) +
         "\n  },\n  \"FilesAttributes\": [";
    bool premier = true;
    for (const FichierAEcrire& f : fichiers) {
        s += premier ? "\n" : ",\n";
        premier = false;
        s += "    {\"Path\": ";
        ChaineJson(s, f.nom);
        s += ", \"FileFunction\": ";
        ChaineJson(s, Attribut(f.contenu, "FileFunction"));
        s += ", \"FilePolarity\": ";
        const std::string polarite = Attribut(f.contenu, "FilePolarity");
        ChaineJson(s, polarite.empty() ? "Positive" : polarite);
        s += "}";
    }
    s += "\n  ]\n}\n";
    return s;
}

// Each file of the set compressed for the archive on another core as soon as it is made,
// while the next ones are; the archive is then put together from the compressed entries.
class Compression {
public:
    // The files must not move: their vector holds its room from the start.
    explicit Compression(const std::vector<FichierAEcrire>& fichiers) : fichiers_(fichiers) {}
    Compression(const Compression&) = delete;
    Compression& operator=(const Compression&) = delete;
    // Nothing still reads the files once this is gone.
    ~Compression() {
        for (auto& entree : entrees_) {
            if (entree.valid()) {
                entree.wait();
            }
        }
    }

    // Starts on the files added since the last call.
    void suivre() {
        while (suivis_ < fichiers_.size()) {
            const FichierAEcrire& f = fichiers_[suivis_++];
            const auto travail = [&f] {
                Entree e;
                e.octets = EntreeZip(f.nom, f.contenu, &e.erreur);
                return e;
            };
            try {
                entrees_.push_back(std::async(std::launch::async, travail));
            } catch (const std::system_error&) {
                // No thread to be had: the entry is made when asked for.
                entrees_.push_back(std::async(std::launch::deferred, travail));
            }
        }
    }

    std::optional<std::string> archive(std::string* erreur) {
        suivre();
        std::vector<std::string> octets;
        std::string raison;
        for (auto& entree : entrees_) {
            Entree e = entree.get();
            if (!e.octets) {
                raison = raison.empty() ? e.erreur : raison;
                continue;
            }
            octets.push_back(std::move(*e.octets));
        }
        if (!raison.empty()) {
            *erreur = raison;
            return std::nullopt;
        }
        return ArchiveDesEntrees(octets, erreur);
    }

private:
    struct Entree {
        std::optional<std::string> octets;
        std::string erreur;
    };

    const std::vector<FichierAEcrire>& fichiers_;
    std::size_t suivis_ = 0;
    std::vector<std::future<Entree>> entrees_;
};

std::string Compte(int n, const char* un, const char* plusieurs) {
    return std::to_string(n) + (n > 1 ? plusieurs : un);
}

// --- Replacing a set in its folder ---

constexpr const char* Nouveaux = "nouveaux";
constexpr const char* Anciens = "anciens";
// Present once every old file is aside: from then on a killed run is finished, not undone.
constexpr const char* Decide = "decide";

bool Renommer(const fs::path& de, const fs::path& vers) {
    return ::rename(de.c_str(), vers.c_str()) == 0;
}

bool Existe(const fs::path& chemin) {
    struct stat etat {};
    return ::lstat(chemin.c_str(), &etat) == 0;
}

void Synchroniser(const fs::path& dossier) {
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string Prefixe(const std::string& nom) {
    return "." + nom + ".fabrication-";
}

// Every file of one folder into another, keeping their names.
void ToutDeplacer(const fs::path& de, const fs::path& vers) {
    std::error_code ec;
    for (const auto& entree : fs::directory_iterator(de, ec)) {
        Renommer(entree.path(), vers / entree.path().filename());
    }
    Synchroniser(vers);
}

// The new files in the run's own hidden folder, which nothing else writes: no temporary is
// needed. All are written before the first is flushed, so that the system writes them out
// together rather than one flush after another. On failure, *code says why and *echec names
// the file.
bool EcrireDansLeCache(const fs::path& nouveaux, const std::vector<FichierAEcrire>& fichiers,
                       int* code, std::string* echec) {
    std::vector<int> ouverts;
    const auto fermer = [&] {
        for (const int fd : ouverts) {
            ::close(fd);
        }
        return false;
    };
    for (const FichierAEcrire& f : fichiers) {
        *echec = f.nom;
        const int fd =
            ::open((nouveaux / f.nom).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            *code = errno;
            return fermer();
        }
        ouverts.push_back(fd);
        std::string_view reste = f.contenu;
        while (!reste.empty()) {
            const ssize_t n = ::write(fd, reste.data(), reste.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                *code = n < 0 ? errno : EIO;
                return fermer();
            }
            reste.remove_prefix(static_cast<std::size_t>(n));
        }
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (std::size_t i = 0; i < ouverts.size(); ++i) {
        *echec = fichiers[i].nom;
        if (::fsync(ouverts[i]) != 0) {
            *code = errno;
            return fermer();
        }
    }
    for (std::size_t i = 0; i < ouverts.size(); ++i) {
        if (::close(ouverts[i]) != 0 && *code == 0) {
            *code = errno;
            *echec = fichiers[i].nom;
        }
    }
    return *code == 0;
}

// A run's hidden folder, the old files first and the mark last: a kill meanwhile must not
// leave old files beside an unmarked folder, which the next run would put back over the new
// ones.
void EffacerCache(const fs::path& cache) {
    std::error_code ec;
    fs::remove_all(cache / Anciens, ec);
    Synchroniser(cache);
    fs::remove_all(cache / Nouveaux, ec);
    fs::remove_all(cache, ec);
}

// A killed run is finished when it had decided, else undone; then its folder goes. Folders of
// runs still going are left to them.
void ReprendreLesRestes(const fs::path& dossier, const std::string& nom) {
    const std::string prefixe = Prefixe(nom);
    std::vector<fs::path> restes;
    std::error_code ec;
    for (const auto& entree : fs::directory_iterator(dossier, ec)) {
        const std::string n = entree.path().filename().string();
        if (!n.starts_with(prefixe)) {
            continue;
        }
        const std::string pid =
            n.substr(prefixe.size(), n.find('-', prefixe.size()) - prefixe.size());
        char* fin = nullptr;
        const long valeur = std::strtol(pid.c_str(), &fin, 10);
        if (pid.empty() || *fin != '\0' || valeur <= 0 ||
            (::kill(static_cast<pid_t>(valeur), 0) == 0 || errno != ESRCH)) {
            continue;
        }
        restes.push_back(entree.path());
    }
    for (const fs::path& reste : restes) {
        if (Existe(reste / Decide)) {
            ToutDeplacer(reste / Nouveaux, dossier);
        } else {
            ToutDeplacer(reste / Anciens, dossier);
        }
        EffacerCache(reste);
    }
}

bool MarquerDecide(const fs::path& cache) {
    const int fd = ::open((cache / Decide).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    Synchroniser(cache);
    return ok;
}

} // namespace

std::span<const std::string_view> ExtensionsDuJeu() {
    return Extensions;
}

void ReprendreJeu(const fs::path& dossier, const std::string& nom) {
    ReprendreLesRestes(dossier, nom);
}

std::string DateIso8601() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&maintenant, &local);
    char tampon[40];
    const std::size_t n = std::strftime(tampon, sizeof tampon, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string date(tampon, n);
    if (date.size() >= 5) {
        date.insert(date.size() - 2, ":"); // +0100 is +01:00 in ISO 8601's extended form
    }
    return date;
}

JeuGerber FichiersGerber(const Document& doc, const std::string& nom, double percageMm,
                         double masqueMm, std::string_view date) {
    const std::string maintenant = date.empty() ? DateIso8601() : std::string(date);
    const GeometrieTypon g = GeometrieDuTypon(doc);
    JeuGerber jeu;
    jeu.horsFormat = g.horsFormat;
    jeu.tailleNulle = g.tailleNulle;
    jeu.horsCarte = g.horsCarte;
    auto& fichiers = jeu.fichiers;
    fichiers.reserve(std::size(Extensions));
    Compression compression(fichiers);
    const auto nbCouches = static_cast<int>(
        std::count_if(g.cuivre.begin(), g.cuivre.end(), [](const Couche& c) { return !c.vide(); }));
    int numero = 0;
    for (const FaceCuivre& face : FacesDuDessus) {
        const Couche& couche = g.cuivre[face.indice];
        if (couche.vide()) {
            continue;
        }
        const std::string fonction =
            "Copper,L" + std::to_string(++numero) + "," + std::string(face.cote);
        fichiers.push_back(
            {nom + face.extension, EcrireGerber(couche, g.hauteurCarte, {fonction, maintenant})});
        compression.suivre();
    }
    // A side without pads has nothing to open: readers refuse a layer without objects.
    for (const FaceCuivre& face : FacesDuDessus) {
        const Couche masque = Masque(g.cuivre[face.indice], masqueMm / MillimetresParUnite);
        if (masque.vide()) {
            continue;
        }
        const std::string fonction = "Soldermask," + std::string(face.cote);
        fichiers.push_back({nom + face.masque,
                            EcrireGerber(masque, g.hauteurCarte, {fonction, maintenant, true})});
        compression.suivre();
    }
    if (!g.serigraphie.vide()) {
        fichiers.push_back({nom + ".gto", EcrireGerber(g.serigraphie, g.hauteurCarte,
                                                       {"Legend,Top", maintenant})});
        compression.suivre();
    }
    fichiers.push_back({nom + ".gko", EcrireGerber(Contour(g.largeurCarte, g.hauteurCarte),
                                                   g.hauteurCarte, {"Profile,NP", maintenant})});
    const std::vector<Percage> percages = Percages(g, percageMm);
    if (!percages.empty()) {
        // Holes through two copper layers are plated; a one-sided board's are not.
        fichiers.push_back(
            {nom + ".drl", EcrireExcellon(percages, g.hauteurCarte, nbCouches == 2, maintenant)});
    }
    fichiers.push_back(
        {nom + ".gbrjob",
         FichierDeTravail(fichiers, nom, maintenant, g.largeurCarte * MillimetresParUnite,
                          g.hauteurCarte * MillimetresParUnite, nbCouches)});
    std::optional<std::string> archive = compression.archive(&jeu.erreur);
    if (!archive) {
        fichiers.clear();
        return jeu;
    }
    fichiers.push_back({nom + "-fabrication.zip", std::move(*archive)});
    return jeu;
}

std::vector<std::string> AvisDuJeu(const JeuGerber& jeu) {
    std::vector<std::string> avis;
    if (jeu.horsCarte > 0) {
        avis.push_back(Compte(jeu.horsCarte, " élément dépasse", " éléments dépassent") +
                       " du contour de la carte");
    }
    if (jeu.horsFormat > 0) {
        avis.push_back(Compte(jeu.horsFormat, " élément trop éloigné pour les fichiers a été",
                              " éléments trop éloignés pour les fichiers ont été") +
                       " laissé" + (jeu.horsFormat > 1 ? "s" : "") + " de côté");
    }
    if (jeu.tailleNulle > 0) {
        avis.push_back(Compte(jeu.tailleNulle, " élément de taille nulle a été",
                              " éléments de taille nulle ont été") +
                       " laissé" + (jeu.tailleNulle > 1 ? "s" : "") + " de côté");
    }
    return avis;
}

bool RemplacerJeu(const fs::path& dossier, const std::string& nom,
                  const std::vector<FichierAEcrire>& fichiers, std::vector<std::string>* retires,
                  std::string* erreur) {
    struct stat etat {};
    bool cree = false;
    if (::stat(dossier.c_str(), &etat) != 0) {
        if (::mkdir(dossier.c_str(), 0777) != 0) {
            return EchecFichier(erreur, "de créer le dossier", dossier, RaisonSysteme(errno));
        }
        cree = true;
    } else if (!S_ISDIR(etat.st_mode)) {
        return EchecFichier(erreur, "d'écrire dans", dossier, "ce n'est pas un dossier");
    }
    // Takes the failure just reported, so that the folder made here goes after errno was read.
    const auto abandonner = [&](bool /*echec*/) {
        if (cree) {
            ::rmdir(dossier.c_str());
        }
        return false;
    };
    ReprendreLesRestes(dossier, nom);

    // The old set: only files are replaced, a folder in the way stops everything here.
    std::vector<std::string> anciens;
    for (const std::string_view extension : Extensions) {
        const std::string n = nom + std::string(extension);
        struct stat e {};
        if (::lstat((dossier / n).c_str(), &e) != 0) {
            continue;
        }
        if (S_ISDIR(e.st_mode) || !(S_ISREG(e.st_mode) || S_ISLNK(e.st_mode))) {
            return abandonner(EchecFichier(erreur, "de remplacer", dossier / n,
                                           "ce n'est pas un fichier ordinaire"));
        }
        anciens.push_back(n);
    }

    std::string modele =
        (dossier / (Prefixe(nom) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(modele.data()) == nullptr) {
        return abandonner(EchecFichier(erreur, "d'écrire dans", dossier, RaisonSysteme(errno)));
    }
    const fs::path cache = modele;
    const fs::path nouveaux = cache / Nouveaux;
    const fs::path cote = cache / Anciens;
    std::error_code ec;
    const auto nettoyer = [&] {
        fs::remove_all(cache, ec);
        return abandonner(false);
    };
    if (::mkdir(nouveaux.c_str(), 0700) != 0 || ::mkdir(cote.c_str(), 0700) != 0) {
        const int code = errno;
        nettoyer();
        return EchecFichier(erreur, "d'écrire dans", dossier, RaisonSysteme(code));
    }
    int code = 0;
    std::string echec;
    if (!EcrireDansLeCache(nouveaux, fichiers, &code, &echec)) {
        nettoyer();
        return EchecFichier(erreur, "d'écrire", dossier / echec, RaisonSysteme(code));
    }
    Synchroniser(nouveaux);

    std::vector<std::string> deCote;
    const auto remettre = [&] {
        for (const std::string& n : deCote) {
            Renommer(cote / n, dossier / n);
        }
        Synchroniser(dossier);
    };
    for (const std::string& n : anciens) {
        if (!Renommer(dossier / n, cote / n)) {
            const int code = errno;
            remettre();
            nettoyer();
            return EchecFichier(erreur, "de remplacer", dossier / n, RaisonSysteme(code));
        }
        deCote.push_back(n);
    }
    Synchroniser(cote);
    Synchroniser(dossier);
    if (!MarquerDecide(cache)) {
        const int code = errno;
        remettre();
        nettoyer();
        return EchecFichier(erreur, "d'écrire dans", dossier, RaisonSysteme(code));
    }

    std::vector<std::string> poses;
    for (const FichierAEcrire& f : fichiers) {
        if (!Renommer(nouveaux / f.nom, dossier / f.nom)) {
            const int code = errno;
            // The new files back first: a run killed meanwhile is then finished, not mixed.
            for (const std::string& n : poses) {
                Renommer(dossier / n, nouveaux / n);
            }
            Synchroniser(dossier);
            ::unlink((cache / Decide).c_str());
            Synchroniser(cache);
            remettre();
            nettoyer();
            return EchecFichier(erreur, "de remplacer", dossier / f.nom, RaisonSysteme(code));
        }
        poses.push_back(f.nom);
    }
    // The mark still there finishes any interrupted run with the new files, whatever became of
    // the old ones: they go before the renames are flushed, and one flush of the two folders
    // covers both before the mark goes.
    fs::remove_all(cote, ec);
    Synchroniser(dossier);
    Synchroniser(cache);
    if (retires != nullptr) {
        retires->clear();
        for (const std::string& n : anciens) {
            if (std::find(poses.begin(), poses.end(), n) == poses.end()) {
                retires->push_back(n);
            }
        }
    }
    fs::remove_all(cache, ec);
    return true;
}

} // namespace velorne
