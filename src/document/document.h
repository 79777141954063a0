#pragma once

#include "couleur.h"
#include "date.h"
#include "magasin.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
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

    // Record buffer. Face is also the face currently drawn on.
    std::string Genre;
    std::string Texte;
    float TailleElem = 0;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    std::int16_t Face = 1;
    std::int16_t IndElem = 0;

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
    Couleur CouleurTrait = CouleursParDefaut[CouleurFace1];

    // Undo list: one line per step, the decimal step number; the last line is undone next.
    std::vector<std::string> Lst;
    bool UndoActif = false;
    // Lets the editor mirror UndoActif on its Undo menu entry and the frame's Undo button.
    std::function<void(bool)> SurUndoActif;

    // Check marks of the face menu entries, kept by the drawing window.
    bool mnuFace1 = true;
    bool mnuFace2 = false;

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

} // namespace velorne
