#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velorne {

// The kinds of element. The file codes below are how a typon file and ElementTypon::Genre
// name them; everything else about a kind is its row of TableGenres.
enum class Genre : std::uint8_t {
    Piste,
    PastRonde,
    PastCarree,
    PastCIH,
    PastCIV,
    Texte,
    FormePleine,
    Triangle,
    Ligne,
    Rectangle,
    Rond,
    Resistance0,
    Resistance1,
    Condensateur0,
    Condensateur1,
    Dil0,
    Dil1,
    Dil2,
    Dil3,
    // A code the reader kept without knowing it: filed with the pads, drawn as nothing.
    Inconnu,
};
inline constexpr std::size_t NbGenres = static_cast<std::size_t>(Genre::Inconnu);

// The store group a kind belongs to.
enum class Groupe { Seri, Pistes, Pastilles };

// Which selection tool marks a kind, and by which of its points.
enum class Selection {
    Aucune,
    Bouts,  // the track selection: either end
    Ancre,  // the pad and filled-shape selection: its first point
    Repere, // the text and outline selection: its first point
};

// Which points widen the drawing's frame.
enum class Cadre { Aucun, Ancre, DeuxPoints };

// What a marked element shows in the drawing window.
enum class Marquage {
    Aucun,
    TraitJaune,    // the whole track repainted yellow, dots at its ends
    LigneJaune,    // the silkscreen line yellow, dots at its ends
    PastilleJaune, // yellow with a cyan hole
    FormeJaune,    // yellow
    BoiteTexte,    // a magenta box the size of the text
    BoiteRepere,   // a small magenta box at the anchor
    PointMagenta,  // a magenta dot at the anchor
};

struct DescripteurGenre {
    Genre genre;
    std::string_view code;
    Groupe groupe;
    // X2, Y2 are a point (moved with the typon) rather than parameters.
    bool secondPoint;
    Selection selection;
    Marquage marquage;
    Cadre cadre;
};

// Every kind once, in the order of the enum.
inline constexpr std::array<DescripteurGenre, NbGenres + 1> TableGenres{{
    {Genre::Piste, "Pist", Groupe::Pistes, true, Selection::Bouts, Marquage::TraitJaune,
     Cadre::DeuxPoints},
    {Genre::PastRonde, "Cerc", Groupe::Pastilles, true, Selection::Ancre, Marquage::PastilleJaune,
     Cadre::Ancre},
    {Genre::PastCarree, "Car", Groupe::Pastilles, true, Selection::Ancre, Marquage::PastilleJaune,
     Cadre::Ancre},
    {Genre::PastCIH, "Cih", Groupe::Pastilles, true, Selection::Ancre, Marquage::PastilleJaune,
     Cadre::Ancre},
    {Genre::PastCIV, "Civ", Groupe::Pastilles, true, Selection::Ancre, Marquage::PastilleJaune,
     Cadre::Ancre},
    {Genre::Texte, "Txt", Groupe::Pastilles, false, Selection::Repere, Marquage::BoiteTexte,
     Cadre::Aucun},
    {Genre::FormePleine, "Plin", Groupe::Pastilles, true, Selection::Ancre, Marquage::FormeJaune,
     Cadre::DeuxPoints},
    {Genre::Triangle, "Tri", Groupe::Pastilles, true, Selection::Ancre, Marquage::FormeJaune,
     Cadre::Ancre},
    {Genre::Ligne, "Lig", Groupe::Seri, true, Selection::Bouts, Marquage::LigneJaune, Cadre::Ancre},
    {Genre::Rectangle, "Rect", Groupe::Seri, true, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Rond, "Rond", Groupe::Seri, false, Selection::Repere, Marquage::PointMagenta,
     Cadre::Ancre},
    {Genre::Resistance0, "Res0", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Resistance1, "Res1", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Condensateur0, "Cond0", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Condensateur1, "Cond1", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Dil0, "Dil0", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Dil1, "Dil1", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Dil2, "Dil2", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Dil3, "Dil3", Groupe::Seri, false, Selection::Repere, Marquage::BoiteRepere,
     Cadre::Ancre},
    {Genre::Inconnu, "", Groupe::Pastilles, true, Selection::Aucune, Marquage::Aucun, Cadre::Ancre},
}};

// Whether a table keyed by kind has one row per kind, in the order of the enum, so that it
// can be indexed by the kind; every such table checks it at compile time.
template <typename Table> constexpr bool UneLigneParGenre(const Table& table) {
    if (table.size() != NbGenres + 1) {
        return false;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].genre) != i) {
            return false;
        }
    }
    return true;
}
static_assert(UneLigneParGenre(TableGenres),
              "TableGenres lists the kinds in the order of the enum");

constexpr const DescripteurGenre& Descripteur(Genre genre) {
    return TableGenres[static_cast<std::size_t>(genre)];
}

// The kind of a file code; Genre::Inconnu for a code no row has.
Genre GenreDuCode(std::string_view code);
inline const DescripteurGenre& DescripteurDuCode(std::string_view code) {
    return Descripteur(GenreDuCode(code));
}

// The file codes, as ElementTypon::Genre holds them.
namespace Genres {
inline constexpr std::string_view Piste = Descripteur(Genre::Piste).code;
inline constexpr std::string_view PastRonde = Descripteur(Genre::PastRonde).code;
inline constexpr std::string_view PastCarree = Descripteur(Genre::PastCarree).code;
inline constexpr std::string_view PastCIH = Descripteur(Genre::PastCIH).code;
inline constexpr std::string_view PastCIV = Descripteur(Genre::PastCIV).code;
inline constexpr std::string_view Texte = Descripteur(Genre::Texte).code;
inline constexpr std::string_view FormePleine = Descripteur(Genre::FormePleine).code;
inline constexpr std::string_view Triangle = Descripteur(Genre::Triangle).code;
inline constexpr std::string_view Ligne = Descripteur(Genre::Ligne).code;
inline constexpr std::string_view Rectangle = Descripteur(Genre::Rectangle).code;
inline constexpr std::string_view Rond = Descripteur(Genre::Rond).code;
inline constexpr std::string_view Resistance0 = Descripteur(Genre::Resistance0).code;
inline constexpr std::string_view Resistance1 = Descripteur(Genre::Resistance1).code;
inline constexpr std::string_view Condensateur0 = Descripteur(Genre::Condensateur0).code;
inline constexpr std::string_view Condensateur1 = Descripteur(Genre::Condensateur1).code;
inline constexpr std::string_view Dil0 = Descripteur(Genre::Dil0).code;
inline constexpr std::string_view Dil1 = Descripteur(Genre::Dil1).code;
inline constexpr std::string_view Dil2 = Descripteur(Genre::Dil2).code;
inline constexpr std::string_view Dil3 = Descripteur(Genre::Dil3).code;

// Every known kind once.
inline constexpr std::array<std::string_view, NbGenres> Liste = [] {
    std::array<std::string_view, NbGenres> codes{};
    for (std::size_t i = 0; i < NbGenres; ++i) {
        codes[i] = TableGenres[i].code;
    }
    return codes;
}();
} // namespace Genres

} // namespace velorne
