/*
 * Describes each drawing tool in one fixed table: its family, its pointer, a flag, and its palette
 * row and place. DescripteurDe finds a tool's line by using the enum value as an index,
 * OutilDeLaPalette finds the tool at a palette position, and OutilDeLEtat turns a stored code into
 * a tool. Because of that indexing, the table must list the tools in the order of their Outil
 * values.
 */
#include "editor/outil_table.h"

#include "render/surface.h"

namespace velorne {

namespace {

using F = FamilleOutil;
using R = RangPalette;

// The default pointer, used by most tools.
constexpr std::optional<int> Fleche = PointeurDefaut;
// The zoom tool keeps the lens the frame gives it; the pick-text tool keeps the pointer the
// window shows.
constexpr std::optional<int> Inchange = std::nullopt;

// Main palette button; a null title is kept as it stands for tools with no separate title.
constexpr EntreePalette Bouton(int place, const char* infobulle, const char* titre) {
    return {R::Principal, place, infobulle, titre, 0, false};
}

// Silkscreen button; the same string serves as tooltip and title.
constexpr EntreePalette Seri(int place, const char* titre, int longueur = 0,
                             bool epaisseur = false) {
    return {R::Serigraphie, place, titre, titre, longueur, epaisseur};
}

// Marks tools that have no palette button.
constexpr EntreePalette HorsPalette{};

// The Triangle line is last although it takes silkscreen place 1, because line order follows the
// enum and not the palette.
const std::array<DescripteurOutil, NombreOutils> Table{{
    {Outil::Piste, F::DeuxClics, Fleche, true, Bouton(0, "Pistes", "Piste")},
    {Outil::PastRonde, F::Pastille, Fleche, true, Bouton(1, "Pastilles rondes", "Pastille ronde")},
    {Outil::PastCarree, F::Pastille, Fleche, true,
     Bouton(2, "Pastilles carrées", "Pastille carrée")},
    {Outil::PastCIH, F::Pastille, Fleche, true, Bouton(3, "CIH", "CI horizontale")},
    {Outil::PastCIV, F::Pastille, Fleche, true, Bouton(4, "CIV", "CI verticale")},
    {Outil::Texte, F::Texte, Fleche, true, Bouton(5, "Texte", nullptr)},
    {Outil::SelectPistes, F::Selection, Fleche, true,
     Bouton(6, "Sélectionner pistes et lignes de sérigraphie à effacer", nullptr)},
    {Outil::SelectPastilles, F::Selection, Fleche, true,
     Bouton(7, "Sélectionner pastilles et formes pleines à effacer", nullptr)},
    {Outil::SelectTextes, F::Selection, Fleche, true,
     Bouton(8,
            "Sélectionner texte et sérigraphie (rectangles, ronds, résistances, condensateurs et "
            "Dils)  à effacer",
            nullptr)},
    {Outil::FormePleine, F::Forme, Fleche, true, Seri(0, "Rectangle plein")},
    {Outil::Ligne, F::DeuxClics, Fleche, true, Seri(2, "Ligne de sérigraphie")},
    {Outil::Rectangle, F::Forme, Fleche, true, Seri(3, "Carré de sérigraphie")},
    {Outil::Rond, F::Forme, Fleche, true, Seri(4, "Rond de sérigraphie")},
    {Outil::Resistance, F::Composant, Fleche, true, Seri(5, "Résistance", 2, true)},
    {Outil::Condensateur, F::Composant, Fleche, true, Seri(6, "Condensateur", 2)},
    {Outil::Dil, F::Composant, Fleche, true, Seri(7, "DIL", 6)},
    {Outil::Triangle, F::Forme, Fleche, true, Seri(1, "Triangle plein")},
    {Outil::Zoom, F::Zoom, Inchange, false, HorsPalette},
    {Outil::PrendreTexte, F::DeplacerTexte, Inchange, true, HorsPalette},
    {Outil::GlisserTexte, F::DeplacerTexte, Fleche, true, HorsPalette},
    {Outil::Aucun, F::Aucune, Fleche, true, HorsPalette},
    {Outil::DeplacerTypon, F::DeplacerTypon, Fleche, true, HorsPalette},
    {Outil::TexteAnnule, F::Aucune, Fleche, true, HorsPalette},
}};

} // namespace

const std::array<DescripteurOutil, NombreOutils>& TableOutils() {
    return Table;
}

const DescripteurOutil& DescripteurDe(Outil outil) {
    // `at` throws std::out_of_range for a value past the table's end.
    return Table.at(static_cast<std::size_t>(outil));
}

// Linear search; the first tool at that row and place wins, and an empty place gives nullopt.
std::optional<Outil> OutilDeLaPalette(RangPalette rang, int place) {
    for (const DescripteurOutil& d : Table) {
        if (d.palette.rang == rang && d.palette.place == place) {
            return d.outil;
        }
    }
    return std::nullopt;
}

Outil OutilDeLEtat(std::int16_t code) {
    // A code that matches no tool falls back to Outil::Aucun.
    return OutilDuCode(code).value_or(Outil::Aucun);
}

} // namespace velorne
