#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorne {

// The files of one run's recovery copy in the program folder. Their names start with a dot:
// the file dialogs do not list them, so the user never opens or saves over them by mistake.
struct FichiersRecuperation {
    std::filesystem::path copie;  // the typon, as the typon writer writes it
    std::filesystem::path nom;    // the typon's name and folder, beside it
    std::filesystem::path verrou; // the run's lock, holding its process id
    // The background image's settings, as the settings file beside a typon holds them (the
    // image named by its absolute path); only while the typon has a background.
    std::filesystem::path fond;

    static FichiersRecuperation pour(const std::filesystem::path& dossier, const std::string& base);
    // The copy, its name and background files go; the lock stays with whoever holds it.
    void supprimerCopie() const;
};

// A base name for this run: the process id and the start time, so that a new process that
// gets the id of a dead one never takes its files for its own.
std::string NouvelleBaseRecuperation();

// The bases of the recovery copies in dossier, the most recently written first.
std::vector<std::string> CopiesRecuperation(const std::filesystem::path& dossier);

// What runs that no longer hold their lock left in dossier: lock, name and background files
// without their copy, and the temporaries of copies whose writing was cut short.
void NettoyerRecuperation(const std::filesystem::path& dossier);

// A digest of a file's bytes, the same from one run to the next.
std::uint64_t EmpreinteFichier(std::string_view contenu);

// Who the recovered drawing was: the unnamed typon (empty folder) or a named one.
struct IdentiteTypon {
    IdentiteTypon() = default;
    IdentiteTypon(QString nomTypon, std::string dossierTypon,
                  std::optional<std::uint64_t> empreinte = {}, bool retire = false)
        : nom(std::move(nomTypon)), dossier(std::move(dossierTypon)), empreinteFichier(empreinte),
          fondRetire(retire) {}

    QString nom;
    std::string dossier;
    // The named typon's file as the run last read or wrote it, when known.
    std::optional<std::uint64_t> empreinteFichier;
    // The user removed the background: a save of the typon removes its settings file.
    bool fondRetire = false;

    bool nomme() const { return !dossier.empty(); }
};

std::string FormaterIdentite(const IdentiteTypon& identite);
// What FormaterIdentite wrote; the unnamed typon for anything else, so that a damaged name
// file never keeps the drawing from being offered, nor points a save outside a real folder.
IdentiteTypon LireIdentite(std::string_view contenu);

// The file name under which a refused copy is kept: "NOM récupéré le AAAA-MM-JJ à HHhMMmSS.tpn",
// with " (2)", " (3)"... when that name is taken in dossier.
std::filesystem::path NomDeCote(const std::filesystem::path& dossier, const QString& nomTypon,
                                const QString& dateFichier);

} // namespace velorne
