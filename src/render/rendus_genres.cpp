#include "render/rendus_genres.h"

#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"

#include <algorithm>
#include <cmath>

namespace velorne {

namespace {

struct RenduGenre {
    Genre genre;
    Rendu rendu;
};

constexpr std::array<RenduGenre, NbGenres + 1> Rendus{{
    {Genre::Piste, &TracerPiste},
    {Genre::PastRonde, &TracerPastRonde},
    {Genre::PastCarree, &TracerPastCarree},
    {Genre::PastCIH, &TracerPastCIH},
    {Genre::PastCIV, &TracerPastCIV},
    {Genre::Texte, &TracerTexte},
    {Genre::FormePleine, &TracerFormePleine},
    {Genre::Triangle, &TracerTriangle},
    {Genre::Ligne, &TracerLigne},
    {Genre::Rectangle, &TracerRectangle},
    {Genre::Rond, &TracerRond},
    {Genre::Resistance0, &TracerResistance},
    {Genre::Resistance1, &TracerResistance},
    {Genre::Condensateur0, &TracerCondensateur},
    {Genre::Condensateur1, &TracerCondensateur},
    {Genre::Dil0, &TracerDil},
    {Genre::Dil1, &TracerDil},
    {Genre::Dil2, &TracerDil},
    {Genre::Dil3, &TracerDil},
    {Genre::Inconnu, nullptr},
}};

static_assert(UneLigneParGenre(Rendus), "one renderer per kind, in the order of the enum");

} // namespace

Rendu RenduDuGenre(Genre genre) {
    return Rendus[static_cast<std::size_t>(genre)].rendu;
}

void TracerTampon(ContexteRendu& c, Surface& s) {
    if (const Rendu rendu = RenduDuGenre(GenreDuCode(c.tampon.Genre))) {
        const Tampon& t = c.tampon;
        rendu(c, s, t.TailleElem, t.X1, t.Y1, t.X2, t.Y2, t.Texte);
    }
}

namespace {

// Pens, rounding to cells and the holes' radius stay within this many units.
constexpr double Marge = 4;

std::optional<BoiteUnites> Autour(double x1, double y1, double x2, double y2, double rayon) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        !std::isfinite(rayon)) {
        return std::nullopt;
    }
    const double r = std::abs(rayon) + Marge;
    return BoiteUnites{std::min(x1, x2) - r, std::min(y1, y2) - r, std::max(x1, x2) + r,
                       std::max(y1, y2) + r};
}

// Every piece of a component outline lies within its length, its half pitch or width and the
// overhang of a package from its anchor.
std::optional<BoiteUnites> Composant(const ElementTypon& e) {
    const double r =
        std::abs(static_cast<double>(e.TailleElem)) + 4 * std::abs(e.X2) + 2 * std::abs(e.Y2) + 10;
    return Autour(e.X1, e.Y1, e.X1, e.Y1, r);
}

// A text written rightwards below its point or upwards from it: no letter of the font is wider
// than 1.05 em (its widest, "@", is 1.02), and a line is under two ems high.
std::optional<BoiteUnites> Texte(const ElementTypon& e, double em) {
    if (!(em > 0)) {
        return std::nullopt;
    }
    constexpr double EmParOctet = 1.05;
    const double r = (static_cast<double>(e.Texte.size()) + 2) * EmParOctet * em + 4;
    return Autour(e.X1, e.Y1, e.X1, e.Y1, r);
}

} // namespace

std::optional<BoiteUnites> EtendueEcran(const ElementTypon& e, bool commePiste, double emTexte) {
    const double T = e.TailleElem;
    if (commePiste) {
        return Autour(e.X1, e.Y1, e.X2, e.Y2, T);
    }
    // Told apart by their first letters, without a search of the table: every whole redraw
    // and every repaint asks for every element. A code of no kind draws nothing, wherever it
    // is culled.
    const std::string& code = e.Genre;
    if (code.size() == 5 && code[0] == 'C') {
        return Composant(e); // capacitors
    }
    if (code.size() != 3 && code.size() != 4) {
        return std::nullopt; // codes of no kind
    }
    switch (code[0]) {
    case 'C': // the four pads; oblong ends reach 1.5 T from the centre, the hole 1 unit
        return Autour(e.X1, e.Y1, e.X1, e.Y1, 2 * T + 1);
    case 'P': // filled shapes (tracks out of their stores are not drawn)
    case 'L': // silkscreen lines
        return Autour(e.X1, e.Y1, e.X2, e.Y2, 0);
    case 'T':
        if (code == Genres::Triangle) {
            return Autour(e.X1, e.Y1, e.X2, e.Y2, 0);
        }
        return Texte(e, emTexte);
    case 'R':
        if (code == Genres::Rectangle) {
            return Autour(e.X1, e.Y1, e.X2, e.Y2, 0);
        }
        if (code == Genres::Rond) {
            return Autour(e.X1, e.Y1, e.X1, e.Y1, T);
        }
        return Composant(e); // resistors
    case 'D':
        return Composant(e); // packages
    default:
        return std::nullopt;
    }
}

} // namespace velorne
