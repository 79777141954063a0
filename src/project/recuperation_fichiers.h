#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// The files of one run's recovery copy in the program folder. Their names start with a dot:
// the file dialogs do not list them, so the user never opens or saves over them by mistake.
struct FichiersRecuperation {
    std::filesystem::path copie;  // the typon, as the typon writer writes it
    std::filesystem::path nom;    // the typon's name and folder, beside it
    std::filesystem::path verrou; // the run's lock, holding its process id

    static FichiersRecuperation pour(const std::filesystem::path& dossier, const std::string& base);
    // The copy and its name file go; the lock stays with whoever holds it.
    void supprimerCopie() const;
};

// A base name for this run: the process id and the start time, so that a new process that
// gets the id of a dead one never takes its files for its own.
std::string NouvelleBaseRecuperation();

// The bases of the recovery copies in dossier, the most recently written first.
std::vector<std::string> CopiesRecuperation(const std::filesystem::path& dossier);

// Lock and name files in dossier left without their copy by runs that no longer hold them.
void NettoyerRecuperation(const std::filesystem::path& dossier);

// Who the recovered drawing was: the unnamed typon (empty folder) or a named one.
struct IdentiteTypon {
    QString nom;
    std::string dossier;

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
