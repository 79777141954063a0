#pragma once

#include "couleur.h"
#include "date.h"
#include "genres.h"
#include "historique.h"
#include "magasin.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorne {

inline constexpr const char* NomTyponSansNom = "Typon (sans_nom).tpn";
inline constexpr std::int16_t EtapeMaximum = 9999;

// The one typon held in memory: six stores, the record buffer through which elements pass
// between stores, files and renderers, the sheet, the header and the undo state.
struct Document {
    // Stores, in the order of every walk.
    Magasin Seri1, Seri2, Pistes1, Pistes2, Pastilles1, Pastilles2;

    // The face being edited, 1 or 2, which the face menu shows checked: new elements go on it
    // and it is drawn on top. Any other value shows no face at all.
    std::int16_t Face = 1;

    // Sheet and window sizes, twips.
    std::int16_t LargeurFeuille = 11520;
    std::int16_t HauteurFeuille = 8640;
    std::int16_t LargeurTypon = 11520;
    std::int16_t HauteurTypon = 8640;
    std::int16_t LargeurDessin = 11520;
    std::int16_t HauteurDessin = 8640;
    float Zoom = 1.0F;

    // Header.
    std::string Auteur;
    Date DateCreation;
    Date DateModif;
    std::string NomUtilisateur;

    // Document state.
    bool Enregistre = true;
    std::int16_t NumEtape = 0;
    std::int16_t EtapeAnnulee = EtapeEffacee;
    std::int16_t ModeFichier = 0;
    std::string DossierTypon; // ends with the separator

    // Undo list: one line per step, the decimal step number; the last line is undone next.
    std::vector<std::string> Lst;
    bool UndoActif = false;
    // Lets the editor mirror UndoActif and the redo list on its menu entries and the frame's
    // buttons.
    std::function<void(bool)> SurUndoActif;
    // Erase steps still in Lst, oldest first, with the elements they took away.
    std::vector<EtapeHistorique> Effacements;
    // Undone steps, the next one to redo last; emptied by every new step and every load.
    std::vector<EtapeHistorique> Retablir;

    // Program folder (settings, working and temporary files) and the current file name,
    // as the frame's file-name label shows it.
    std::filesystem::path DossierProgramme;
    std::string NomTypon = NomTyponSansNom;

    // Today's date for the writer; tests pin it.
    std::function<Date()> Aujourdhui = &Date::aujourdhui;

    // The six stores in walk order: Seri1, Seri2, Pistes1, Pistes2, Pastilles1, Pastilles2.
    std::array<Magasin*, 6> magasins();
    std::array<const Magasin*, 6> magasins() const;
};

inline bool Face1Courante(const Document& doc) {
    return doc.Face == 1;
}
inline bool Face2Courante(const Document& doc) {
    return doc.Face == 2;
}

// Back to the empty document: stores emptied, steps restarted, Undo and redo emptied.
void ViderDocument(Document& doc);

// The store group a type code belongs to; unknown codes go with the pads.
Groupe GroupeDuGenre(std::string_view genre);

// Whether the store at that index of Document::magasins() holds elements of that face.
constexpr bool MagasinDeLaFace(int magasin, std::int16_t face) {
    // Document::magasins() alternates face 1 and face 2 stores.
    return (magasin % 2 == 0) == (face == 1);
}

// The store of that code on that face; nullptr when the face is neither 1 nor 2.
Magasin* MagasinPour(Document& doc, std::string_view genre, std::int16_t face);

// The store of that group on that face, as MagasinPour.
Magasin* MagasinDuGroupe(Document& doc, Groupe groupe, std::int16_t face);
const Magasin* MagasinDuGroupe(const Document& doc, Groupe groupe, std::int16_t face);

// Opens an undo step, which empties the redo list. Refused (false, nothing changed) once
// EtapeMaximum steps are open, so that no element is ever recorded with the erased mark.
bool NouvelleEtape(Document& doc);

// Appends to the store of the element's code and face, with Etape = NumEtape, as a new element
// (a new Id, unmarked). False when the face is neither 1 nor 2 or the store is full.
bool AjouterElement(Document& doc, const ElementTypon& element);

// Checked by a recording command before it draws: the message to show when the store of
// (genre, current face) cannot take nbElements more elements or nbEtapes more steps cannot be
// opened; nothing when the command may go on.
std::optional<std::string> RefusEnregistrement(const Document& doc, std::string_view genre,
                                               int nbEtapes = 1, int nbElements = 1);

inline constexpr const char* MessageTyponPlein =
    "Le typon est plein : cette couche ne peut pas contenir plus de 32767 éléments.";
inline constexpr const char* MessageEtapesEpuisees =
    "Nombre maximal d'annulations atteint : enregistrez le typon pour continuer.";

// The file name as the frame's label shows it, without its last four characters (the
// extension and its dot); counted in characters, not bytes.
std::string NomSansExtension(std::string_view nomTypon);

// Sum of the six counts.
std::int32_t TotalElements(const Document& doc);

// Takes out of the stores the elements of the step being undone (EtapeAnnulee) and those
// undo already marked erased, as the redraw that follows an undo shows them gone: they get
// the erased mark and only trailing ones leave the count.
void BalayerEtapeAnnulee(Document& doc);

// Live elements carrying a selection mark.
std::int32_t NombreMarques(const Document& doc);
// Drops every selection mark; true when there was one.
bool OterMarques(Document& doc);

} // namespace velorne
