#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// Writes contenu to a temporary file beside cible, flushes it to disk and renames it over
// cible, so that cible holds either its old content or the whole new one. On failure the
// temporary file is removed, cible is untouched and *erreur gets a French explanation.
// Before it writes and once it succeeded, it also removes the temporaries that killed saves of
// cible left, when no other save in its folder is running: they never fill the disk for good.
bool EcrireFichierAtomique(const std::filesystem::path& cible, std::string_view contenu,
                           std::string* erreur = nullptr);

struct FichierAEcrire {
    std::string nom; // a plain file name, no folder
    std::string contenu;
};

// Writes a set of files into dossier, created when missing (its parent must exist): every file
// goes first to a temporary one beside it, flushed, then all are renamed. On failure the
// temporary files, the files already renamed and a folder created here are removed, and
// *erreur gets a French explanation. What killed saves of these files left is removed as
// EcrireFichierAtomique does.
bool EcrireFichiersAtomiques(const std::filesystem::path& dossier,
                             const std::vector<FichierAEcrire>& fichiers,
                             std::string* erreur = nullptr);

// A system error as the messages of this file name it ("disque plein", "accès refusé"...).
std::string RaisonSysteme(int code);

// Puts "Impossible ACTION « CHEMIN » : RAISON." into erreur when given; always false.
bool EchecFichier(std::string* erreur, const std::string& action,
                  const std::filesystem::path& chemin, const std::string& raison);

// The reason alone ("disque plein") in a message of EcrireFichierAtomique, for a caller that
// names the file itself.
std::string RaisonEchec(std::string_view message);

// True for a name EcrireFichierAtomique gives its temporaries for cible: ".NAME.XXXXXX".
bool EstTemporaireDe(std::string_view nom, std::string_view nomCible);

// Largest file LireFichier accepts.
inline constexpr std::size_t TailleFichierMaximum = 64u * 1024u * 1024u;

enum class EtatLecture { Lu, Absent, PasOrdinaire, TropGrand, Illisible };

struct Lecture {
    EtatLecture etat = EtatLecture::Illisible;
    std::string contenu; // only when etat is Lu
};

// The whole content of a regular file of at most tailleMaximum bytes, or why it was not read.
// Reads no more than tailleMaximum bytes whatever the file holds.
Lecture LireFichierBorne(const std::filesystem::path& chemin, std::size_t tailleMaximum);

// The whole content of a regular file; nothing when it is missing, unreadable, not a regular
// file or larger than TailleFichierMaximum.
std::optional<std::string> LireFichier(const std::filesystem::path& chemin);

} // namespace velorne
