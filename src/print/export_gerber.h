#pragma once

#include "document/document.h"
#include "document/fichier_atomique.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

// Drill diameters, in millimetres: below the minimum no drill is made, above the maximum the
// hole is milled, not drilled.
inline constexpr double PercageParDefaut = 0.8;
inline constexpr double PercageMinimum = 0.1;
inline constexpr double PercageMaximum = 6.35;
// Solder mask expansion: how far, in millimetres, each opening reaches beyond its pad.
inline constexpr double MasqueParDefaut = 0.05;
inline constexpr double MasqueMaximum = 0.5;

// A board's set of files and what the typon holds that it could not or should not hold.
struct JeuGerber {
    std::vector<FichierAEcrire> fichiers;
    int horsFormat = 0;  // left out: beyond what the files' coordinates hold
    int tailleNulle = 0; // left out: drawing nothing
    int horsCarte = 0;   // written, but reaching beyond the board's outline
    std::string erreur;  // why the set could not be made, in French; empty when it was
};

// What follows the typon's name in the name of every file a set may hold: the export owns
// these names in its folder.
std::span<const std::string_view> ExtensionsDuJeu();

// The files a board house needs, named after the typon (nom: the typon's name without its
// extension). The drawing is the board seen from the component side, as the front view shows
// it, so no layer is mirrored: face 2 (components) is the top copper, face 1 (copper side) the
// bottom one; a face without copper elements has no file. Then the face-1 silkscreen on the
// top when it has elements, the board outline at the size the typon holds, and the drill file
// with one hole of percageMm per pad position. Each side with pads has its solder mask, in
// negative: one opening per pad of that side, the pad grown by masqueMm all round. date: the
// creation date every file states, ISO 8601 with the time zone (now when empty). Last the job
// file, then NAME-fabrication.zip holding all the others, to upload in one piece.
JeuGerber FichiersGerber(const Document& doc, const std::string& nom,
                         double percageMm = PercageParDefaut, double masqueMm = MasqueParDefaut,
                         std::string_view date = {});

// The French notes on the elements a set left out or let overreach, one sentence each.
std::vector<std::string> AvisDuJeu(const JeuGerber& jeu);

// Now, as "2026-12-13T17:30:05+01:00".
std::string DateIso8601();

// Puts fichiers in dossier (created when missing, its parent must exist) in place of the set
// named nom, as a whole or not at all: the new files are written into a hidden folder beside
// them, the old files of the set are moved aside, the new ones moved in, and on any failure
// everything is put back. Files of the set the new one does not hold go with the old ones and
// are named in *retires. What a killed run left is finished or undone first. On failure
// *erreur gets a French explanation.
bool RemplacerJeu(const std::filesystem::path& dossier, const std::string& nom,
                  const std::vector<FichierAEcrire>& fichiers, std::vector<std::string>* retires,
                  std::string* erreur);

// What killed runs left of the set named nom in dossier: each is finished when it had moved
// every old file aside, else undone; RemplacerJeu does this first.
void ReprendreJeu(const std::filesystem::path& dossier, const std::string& nom);

} // namespace velorne
