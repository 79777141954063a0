#include "render/rendus_genres.h"

#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"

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

} // namespace velorne
