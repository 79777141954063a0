#include "render/trace_pastille.h"

#include "document/genres.h"
#include "render/couleur_face.h"
#include "render/echelle.h"
#include "render/outils.h"
#include "render/rendus_genres.h"
#include "render/trace_genre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

namespace velorne {

namespace {

constexpr float RayonTrou = 1.0F;
constexpr float RayonTrouImprimante = 0.8F;
constexpr float AspectCIH = 2.2F;
constexpr float AspectCIV = 0.5F;
// The screen's twips per pixel exceed TwipsParUnite by this much.
constexpr float RetraitTwips = 0.6F;

struct TaillePourZoom {
    float zoom;
    float points;
};

// Zoom 3 and above take the last entry.
constexpr std::array<TaillePourZoom, 5> TaillesTexte{{
    {1.0F, 8},
    {1.5F, 12},
    {2.0F, 16},
    {2.5F, 16},
    {3.0F, 20},
}};

void preparerPlein(Surface& s, Couleur couleur) {
    s.setDrawWidth(1);
    s.setFillStyle(0);
    s.setForeColor(couleur);
    s.setFillColor(couleur);
}

float rayonTrou(const ContexteRendu& c, const Surface& s) {
    return s.kind() == GenreSurface::Imprimante ? RayonTrouImprimante * c.etat.TwipsParUniteX
                                                : RayonTrou;
}

// The pad's pieces, then its hole: with them as one more piece when it is white inside and out,
// else on its own, outlined in white and filled with the colour of the hole.
template <std::size_t N>
void tracerAvecTrou(const ContexteRendu& c, Surface& s, float X1, float Y1,
                    std::array<Surface::PiecePleine, N + 1> pieces) {
    const Couleur fond = c.tampon.CouleursImposees ? c.tampon.CouleurTrou : Blanc;
    s.setDrawWidth(1);
    if (fond == Blanc) {
        pieces[N] = {true, X1, Y1, rayonTrou(c, s), 1.0F, Blanc};
        s.PiecesPleines(pieces);
        return;
    }
    s.PiecesPleines(std::span(pieces).first(N));
    s.setFillStyle(0);
    s.setFillColor(fond);
    s.Circle(X1, Y1, rayonTrou(c, s), Blanc);
}

void tracerOblong(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float dx, float dy,
                  float aspect) {
    AppliquerCouleurFace(c, s);
    const Couleur couleur = c.tampon.CouleurTrait;
    preparerPlein(s, couleur);
    tracerAvecTrou<3>(c, s, X1, Y1,
                      {{
                          {false, X1 - T, Y1 - T, X1 + T, Y1 + T, couleur},
                          {true, X1 - dx, Y1 - dy, T, aspect, couleur},
                          {true, X1 + dx, Y1 + dy, T, aspect, couleur},
                          {},
                      }});
}

float decalage(float depart, float vers) {
    return depart < vers ? 1.0F : -1.0F;
}

// The seed must lie on the inner side of every side as the pixels drawn them, or the fill
// would run over the whole surface: strictly between the legs, and more than half a pixel
// from the hypotenuse across its minor axis.
bool germeEnferme(std::pair<int, int> coin, std::pair<int, int> a, std::pair<int, int> b,
                  std::pair<int, int> germe) {
    const double dx = a.first - coin.first;
    const double dy = b.second - coin.second;
    if (dx == 0 || dy == 0) {
        return false;
    }
    const double u = (germe.first - coin.first) / dx;
    const double v = (germe.second - coin.second) / dy;
    return u > 0 && v > 0 && (1 - u - v) * std::min(std::abs(dx), std::abs(dy)) > 0.5;
}

} // namespace

void TracerPastille(ContexteRendu& c, Surface& s) {
    // The code looked up once for both its group and its renderer.
    const Genre genre = GenreDuCodeRecent(c.tampon.Genre);
    if (Descripteur(genre).groupe == Groupe::Pastilles) {
        if (const Rendu rendu = RenduDuGenre(genre)) {
            const Tampon& t = c.tampon;
            rendu(c, s, t.TailleElem, t.X1, t.Y1, t.X2, t.Y2, t.Texte);
        }
    }
    if (!c.etat.AffichageRapide) {
        s.Refresh();
    }
}

void TracerPastRonde(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float /*X2*/,
                     float /*Y2*/, const std::string& /*Texte*/) {
    AppliquerCouleurFace(c, s);
    const Couleur couleur = c.tampon.CouleurTrait;
    preparerPlein(s, couleur);
    tracerAvecTrou<1>(c, s, X1, Y1, {{{true, X1, Y1, T, 1.0F, couleur}, {}}});
}

void TracerPastCarree(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float /*X2*/,
                      float /*Y2*/, const std::string& /*Texte*/) {
    AppliquerCouleurFace(c, s);
    const Couleur couleur = c.tampon.CouleurTrait;
    s.setDrawWidth(1);
    s.setForeColor(couleur);
    tracerAvecTrou<1>(c, s, X1, Y1, {{{false, X1 - T, Y1 - T, X1 + T, Y1 + T, couleur}, {}}});
}

void TracerPastCIH(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float /*X2*/,
                   float /*Y2*/, const std::string& /*Texte*/) {
    tracerOblong(c, s, T, X1, Y1, T, 0, AspectCIH);
}

void TracerPastCIV(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float /*X2*/,
                   float /*Y2*/, const std::string& /*Texte*/) {
    tracerOblong(c, s, T, X1, Y1, 0, T, AspectCIV);
}

void TracerFormePleine(ContexteRendu& c, Surface& s, float /*T*/, float X1, float Y1, float X2,
                       float Y2, const std::string& /*Texte*/) {
    AppliquerCouleurFace(c, s);
    const Couleur couleur = c.tampon.CouleurTrait;
    s.setDrawWidth(1);
    s.setForeColor(couleur);
    s.FilledBox(X1, Y1, X2, Y2, couleur);
}

// The seed sits one drawing unit inside the right angle, which is Zoom device pixels at any
// zoom; a seed that the drawn sides would not enclose (tiny or flat triangles) gets the
// triangle filled as a polygon instead of flooding the surface.
void TracerTriangle(ContexteRendu& c, Surface& s, float /*T*/, float X1, float Y1, float X2,
                    float Y2, const std::string& /*Texte*/) {
    AppliquerCouleurFace(c, s);
    const Couleur couleur = c.tampon.CouleurTrait;
    s.setDrawWidth(1);
    s.setForeColor(couleur);
    s.Line(X1, Y1, X2, Y1);
    s.Line(X2, Y1, X1, Y2);
    s.Line(X1, Y1, X1, Y2);
    const std::vector<std::pair<float, float>> sommets{{X1, Y1}, {X2, Y1}, {X1, Y2}};
    if (s.kind() == GenreSurface::Imprimante) {
        // Paper cannot be read back, so there is nothing to flood.
        s.FilledPolygon(sommets, couleur);
        return;
    }
    const float germeX = ArrondiPair(X1 + decalage(X1, X2));
    const float germeY = ArrondiPair(Y1 + decalage(Y1, Y2));
    const std::pair<int, int> germe = s.VersPixel(germeX, germeY);
    if (germeEnferme(s.VersPixel(X1, Y1), s.VersPixel(X2, Y1), s.VersPixel(X1, Y2), germe)) {
        s.FloodFill(germe.first, germe.second, couleur, couleur);
    } else {
        s.FilledPolygon(sommets, couleur);
    }
}

float PointsTexteEcran(float zoom) {
    const auto taille =
        std::find_if(TaillesTexte.rbegin(), TaillesTexte.rend(), [&](const TaillePourZoom& t) {
            return zoom == t.zoom || (t.zoom == 3.0F && zoom >= t.zoom);
        });
    // Elsewhere the size last set stays, at most the largest.
    return taille != TaillesTexte.rend() ? taille->points : TaillesTexte.back().points;
}

void TracerTexte(ContexteRendu& c, Surface& s, float /*T*/, float X1, float Y1, float X2, float Y2,
                 const std::string& Texte) {
    s.setCurrentX(X1);
    s.setCurrentY(Y1);
    s.setFontName("Arial");
    s.setForeColor(Noir);
    if (s.kind() == GenreSurface::Imprimante) {
        s.setFillColor(Noir);
        s.setFontUnderline(false);
        s.setFontSize(8);
    } else {
        const auto taille =
            std::find_if(TaillesTexte.rbegin(), TaillesTexte.rend(), [&](const TaillePourZoom& t) {
                return c.zoom() == t.zoom || (t.zoom == 3.0F && c.zoom() >= t.zoom);
            });
        if (taille != TaillesTexte.rend()) {
            s.setFontSize(taille->points);
        }
    }
    if (Y2 == 0) {
        s.setFontBold(false);
    } else if (Y2 == 1) {
        s.setFontBold(true);
    }
    if (X2 == 0) {
        s.Print(Texte);
    } else if (X2 == 1) {
        const double n = ArrondiPair(s.FontSize());
        const double twipsParPixel = c.etat.TwipsParUniteY + RetraitTwips;
        s.PrintVertical(Texte, -ArrondiPair(n * 20 / twipsParPixel));
    }
}

} // namespace velorne
