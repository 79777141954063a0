/*
 * Reads and writes the settings record as one comma-separated line, driven by a single table of
 * field groups. Each group pairs a reader and a writer with a field count. FormaterReglages and
 * LireReglagesTexte walk the table in the same order, so a field's place in the line is fixed by
 * its group's place in the table. Readers overwrite a default only when the value has the right
 * kind and lies in range, and writers produce text that reads back to the same value. Writing
 * first hashes a plain access code and then replaces the file atomically.
 */
#include "settings/core/fichier_reglages.h"

#include "document/fichier_atomique.h"
#include "document/ligne_texte.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace velorne {

namespace {

// Reads one field into the settings, leaving the default when the field cannot supply a value;
// writes the same field. `indice` numbers the fields inside their group.
struct GroupeChamps {
    // The count of consecutive fields this group covers; lire and ecrire are called with indices 0
    // to nombre-1.
    int nombre;
    void (*lire)(const Champ& champ, Reglages& reglages, int indice);
    std::string (*ecrire)(const Reglages& reglages, int indice);
};

std::optional<int> LireEntier(const Champ& champ) {
    // A quoted field never reads as a number.
    const auto nombre = champ.chaine ? std::nullopt : LireNombre(champ.valeur);
    if (!nombre || !std::isfinite(*nombre)) {
        return std::nullopt;
    }
    const float borne = 32767.0F;
    // Clamping before rounding keeps the value within int16 range: 40000 reads as 32767, and 12.6
    // reads as 13.
    return static_cast<int>(std::lround(std::clamp(*nombre, -borne, borne)));
}

std::optional<bool> LireBool(const Champ& champ) {
    return champ.chaine ? std::nullopt : LireBooleen(champ.valeur);
}

void LireCode(const Champ& champ, Reglages& r, int) {
    // Only a non-empty quoted value replaces the code; an unquoted field, even one holding digits,
    // keeps the current code.
    if (champ.chaine && !champ.valeur.empty()) {
        r.CodeAccesStocke = champ.valeur;
    }
}

void LireVerrou(const Champ& champ, Reglages& r, int) {
    const auto valeur = LireEntier(champ);
    // Comparing an empty optional with an int gives false, so a missing number, 0 or 3 all keep
    // the default of 1.
    if (valeur == 1 || valeur == 2) {
        r.EtatVerrou = static_cast<std::int16_t>(*valeur);
    }
}

void LireChoixDirect(const Champ& champ, Reglages& r, int) {
    r.ChoixDirect = LireBool(champ).value_or(r.ChoixDirect);
}

void LireCoord(const Champ& champ, Reglages& r, int) {
    const auto valeur = LireEntier(champ);
    // Only 0 or 1 is taken, so 2 or a non-number keeps the current value.
    if (valeur == 0 || valeur == 1) {
        r.CoordMasquees = static_cast<std::int16_t>(*valeur);
    }
}

std::optional<std::uint8_t> LirePartCouleur(const Champ& champ) {
    const auto valeur = LireEntier(champ);
    if (!valeur) {
        return std::nullopt;
    }
    // Out-of-range parts are clamped, not rejected: 300 reads as 255, and -5 reads as 0.
    return static_cast<std::uint8_t>(std::clamp(*valeur, 0, 255));
}

void LireRouge(const Champ& champ, Reglages& r, int i) {
    r.Couleurs[i].r = LirePartCouleur(champ).value_or(r.Couleurs[i].r);
}
void LireVert(const Champ& champ, Reglages& r, int i) {
    r.Couleurs[i].g = LirePartCouleur(champ).value_or(r.Couleurs[i].g);
}
void LireBleu(const Champ& champ, Reglages& r, int i) {
    r.Couleurs[i].b = LirePartCouleur(champ).value_or(r.Couleurs[i].b);
}

void LireGrossissement(const Champ& champ, Reglages& r, int) {
    const auto valeur = champ.chaine ? std::nullopt : LireNombre(champ.valeur);
    // The comparison is exact, so only 1 and 2 are accepted; 1.5 or 3 keeps the default.
    if (valeur == 1.0F || valeur == 2.0F) {
        r.Grossissement = *valeur;
    }
}

void LireSon(const Champ& champ, Reglages& r, int) {
    r.SonActif = LireBool(champ).value_or(r.SonActif);
}
void LireAccueil(const Champ& champ, Reglages& r, int) {
    r.AfficherAccueil = LireBool(champ).value_or(r.AfficherAccueil);
}

// A calibration out of its range keeps the default: the print stays at true size.
void LireCorrection(const Champ& champ, Reglages& r, int i) {
    const auto valeur = champ.chaine ? std::nullopt : LireNombre(champ.valeur);
    // isfinite rejects infinities and NaN before the range test. For example, 110 keeps 100, while
    // 98.5 is taken.
    if (valeur && std::isfinite(*valeur) && *valeur >= 95.0F && *valeur <= 105.0F) {
        (i == 0 ? r.CorrectionX : r.CorrectionY) = *valeur;
    }
}
void LirePistesContinues(const Champ& champ, Reglages& r, int) {
    r.PistesContinues = LireBool(champ).value_or(r.PistesContinues);
}
void LireEcranDemarrage(const Champ& champ, Reglages& r, int) {
    r.EcranDemarrage = LireBool(champ).value_or(r.EcranDemarrage);
}
void LireRecent(const Champ& champ, Reglages& r, int i) {
    if (champ.chaine) {
        // An unquoted field leaves the slot as it was; any quoted text is taken, even empty text.
        r.FichiersRecents[static_cast<std::size_t>(i)] = champ.valeur;
    }
}
void LireDernierDossier(const Champ& champ, Reglages& r, int) {
    if (champ.chaine) {
        r.DernierDossier = champ.valeur;
    }
}

// A value out of its range keeps the default, which a board house drills.
void LireFabrication(const Champ& champ, Reglages& r, int i) {
    const auto valeur = champ.chaine ? std::nullopt : LireNombre(champ.valeur);
    // Index 0 is the drill diameter and index 1 the mask expansion: a 7 mm drill or a 0.6 mm mask
    // keeps its default.
    const float minimum = i == 0 ? 0.1F : 0.0F;
    const float maximum = i == 0 ? 6.35F : 0.5F;
    if (valeur && std::isfinite(*valeur) && *valeur >= minimum && *valeur <= maximum) {
        (i == 0 ? r.PercageFabrication : r.MasqueFabrication) = *valeur;
    }
}

std::string EcrireCode(const Reglages& r, int) {
    // The code is written as a quoted string, which is the only form LireCode accepts back.
    return FormaterChaine(r.CodeAccesStocke);
}
std::string EcrireVerrou(const Reglages& r, int) {
    return std::to_string(r.EtatVerrou);
}
std::string EcrireChoixDirect(const Reglages& r, int) {
    return FormaterBooleen(r.ChoixDirect);
}
std::string EcrireCoord(const Reglages& r, int) {
    return std::to_string(r.CoordMasquees);
}
std::string EcrireRouge(const Reglages& r, int i) {
    return std::to_string(r.Couleurs[i].r);
}
std::string EcrireVert(const Reglages& r, int i) {
    return std::to_string(r.Couleurs[i].g);
}
std::string EcrireBleu(const Reglages& r, int i) {
    return std::to_string(r.Couleurs[i].b);
}
std::string EcrireGrossissement(const Reglages& r, int) {
    return FormaterNombre(r.Grossissement);
}
std::string EcrireSon(const Reglages& r, int) {
    return FormaterBooleen(r.SonActif);
}
std::string EcrireAccueil(const Reglages& r, int) {
    return FormaterBooleen(r.AfficherAccueil);
}
std::string EcrireCorrection(const Reglages& r, int i) {
    return FormaterNombre(i == 0 ? r.CorrectionX : r.CorrectionY);
}

std::string EcrirePistesContinues(const Reglages& r, int) {
    return FormaterBooleen(r.PistesContinues);
}
std::string EcrireEcranDemarrage(const Reglages& r, int) {
    return FormaterBooleen(r.EcranDemarrage);
}
std::string EcrireRecent(const Reglages& r, int i) {
    return FormaterChaine(r.FichiersRecents[static_cast<std::size_t>(i)]);
}
std::string EcrireDernierDossier(const Reglages& r, int) {
    return FormaterChaine(r.DernierDossier);
}

std::string EcrireFabrication(const Reglages& r, int i) {
    return FormaterNombre(i == 0 ? r.PercageFabrication : r.MasqueFabrication);
}

// Both counts come from the array types, so enlarging either array shifts every later field along
// the line.
constexpr int NbCouleurs = static_cast<int>(std::tuple_size_v<TableCouleurs>);

constexpr int NbRecents = static_cast<int>(std::tuple_size_v<decltype(Reglages::FichiersRecents)>);

// The 39 fields of the record, in file order. Those after the 28th came later: a file without
// them reads with their defaults, and an older reader stops before them.
constexpr std::array<GroupeChamps, 16> ChampsReglages{{
    {1, &LireCode, &EcrireCode},
    {1, &LireVerrou, &EcrireVerrou},
    {1, &LireChoixDirect, &EcrireChoixDirect},
    {1, &LireCoord, &EcrireCoord},
    {NbCouleurs, &LireRouge, &EcrireRouge},
    {NbCouleurs, &LireVert, &EcrireVert},
    {NbCouleurs, &LireBleu, &EcrireBleu},
    {1, &LireGrossissement, &EcrireGrossissement},
    {1, &LireSon, &EcrireSon},
    {1, &LireAccueil, &EcrireAccueil},
    {2, &LireCorrection, &EcrireCorrection},
    {1, &LirePistesContinues, &EcrirePistesContinues},
    {1, &LireEcranDemarrage, &EcrireEcranDemarrage},
    {NbRecents, &LireRecent, &EcrireRecent},
    {1, &LireDernierDossier, &EcrireDernierDossier},
    {2, &LireFabrication, &EcrireFabrication},
}};

// The record is the first line that holds any field.
std::vector<Champ> PremierEnregistrement(std::string_view contenu) {
    // Lines with no field, such as blank lines, are skipped; only the first line that holds fields
    // is read, and any later line is ignored.
    for (const std::string_view ligne : LireLignes(contenu)) {
        auto champs = DecouperLigne(ligne);
        if (!champs.empty()) {
            return champs;
        }
    }
    return {};
}

} // namespace

std::string FormaterReglages(const Reglages& reglages) {
    std::string ligne;
    for (const GroupeChamps& groupe : ChampsReglages) {
        for (int i = 0; i < groupe.nombre; ++i) {
            // A comma goes before every field except the first, and the record ends with CRLF.
            if (!ligne.empty()) {
                ligne += ',';
            }
            ligne += groupe.ecrire(reglages, i);
        }
    }
    return ligne + "\r\n";
}

Reglages LireReglages(const std::filesystem::path& dossierProgramme, std::string* avertissement) {
    const std::filesystem::path chemin = dossierProgramme / NomFichierReglages;
    const Lecture lecture = LireFichierBorne(chemin, TailleReglagesMaximum);
    // Any read state other than Lu gives the defaults, so a missing file does too; only TropGrand
    // also sets the warning, and only when the caller passes a place for it.
    if (lecture.etat == EtatLecture::TropGrand && avertissement != nullptr) {
        *avertissement = "Le fichier de réglages « " + chemin.string() +
                         " » est trop gros pour en être un : réglages par défaut.";
    }
    return lecture.etat == EtatLecture::Lu ? LireReglagesTexte(lecture.contenu) : Reglages{};
}

Reglages LireReglagesTexte(std::string_view contenu) {
    Reglages reglages;
    // The same size bound as the file reader, so text passed in directly is treated in the same
    // way.
    if (contenu.size() > TailleReglagesMaximum) {
        return reglages;
    }
    const std::vector<Champ> champs = PremierEnregistrement(contenu);
    std::size_t position = 0;
    for (const GroupeChamps& groupe : ChampsReglages) {
        // position runs over the whole line across groups. Once the fields run out, every later
        // group reads nothing and keeps its defaults, and fields beyond the table's total are
        // ignored.
        for (int i = 0; i < groupe.nombre && position < champs.size(); ++i, ++position) {
            groupe.lire(champs[position], reglages, i);
        }
    }
    return reglages;
}

bool EcrireReglages(const std::filesystem::path& dossierProgramme, Reglages& reglages,
                    std::string* erreur, const CoutHachage& coutHachage) {
    // Hashing can replace reglages.CodeAccesStocke, which is why the record is taken by non-const
    // reference. If hashing fails, nothing is written.
    if (!HacherCodeStocke(reglages, coutHachage)) {
        if (erreur != nullptr) {
            *erreur = "le code d'accès n'a pas pu être chiffré";
        }
        return false;
    }
    return EcrireFichierAtomique(dossierProgramme / NomFichierReglages, FormaterReglages(reglages),
                                 erreur);
}

} // namespace velorne
