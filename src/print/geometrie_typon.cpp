#include "print/geometrie_typon.h"

#include "document/genres.h"
#include "print/surface_vectorielle.h"
#include "render/etat_dessin.h"
#include "render/trace_pastille.h"
#include "render/trace_seri.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <variant>

namespace velorne {

namespace {

// Twips per pixel of the screen the drawing window's size is counted on.
constexpr double TwipsParPixelEcran = 15.0;
// Twips per drawing unit once printed: ten units make 2.54 mm.
constexpr double TwipsParUnite = 14.4;
// As the track renderer: beyond this a width is corrupt, not a track.
constexpr double LargeurMaximale = 1.0e6;
// Depth of the rounded ends of oblong pads, as a part of T.
constexpr double AspectCIH = 2.2;
constexpr double AspectCIV = 0.5;

// The bar of a track reaches A units to one side of its axis and B to the other.
struct DemiLargeurs {
    double A;
    double B;
};

DemiLargeurs demiLargeurs(double T) {
    const double moitie = T / 2;
    if (moitie == std::floor(moitie)) {
        return {moitie, moitie - 1};
    }
    return {std::floor(moitie), std::floor(moitie)};
}

bool fini(double v) {
    return std::isfinite(v);
}

Ouverture ouverture(FormeOuverture forme, double largeur, double hauteur,
                    FonctionOuverture fonction) {
    return {forme, largeur, hauteur, fonction};
}

// The axis sits where the screen's rows or columns of the track are centred: half a unit
// up or left for an even width; the slanted band of two-pixel lines reaches half a unit
// further right and down.
void ajouterPiste(Couche& couche, const ElementTypon& e) {
    const double T = e.TailleElem;
    if (!(T > 0) || T > LargeurMaximale || !fini(e.X1) || !fini(e.Y1) || !fini(e.X2) ||
        !fini(e.Y2)) {
        return;
    }
    const DemiLargeurs d = demiLargeurs(T);
    const double decalage = (d.B - d.A) / 2;
    double dx = 0;
    double dy = 0;
    if (e.Y1 == e.Y2) {
        dy = decalage;
    } else if (e.X1 == e.X2) {
        dx = decalage;
    } else {
        dx = decalage + 0.5;
        dy = 0.5;
    }
    const double largeur = d.A + d.B + 1;
    couche.objets.emplace_back(
        Trait{{e.X1 + dx, e.Y1 + dy},
              {e.X2 + dx, e.Y2 + dy},
              ouverture(FormeOuverture::Cercle, largeur, largeur, FonctionOuverture::Conducteur)});
}

void eclair(Couche& couche, const ElementTypon& e, FormeOuverture forme, double largeur,
            double hauteur) {
    couche.objets.emplace_back(
        Eclair{{e.X1, e.Y1}, ouverture(forme, largeur, hauteur, FonctionOuverture::Pastille)});
    couche.trous.push_back({e.X1, e.Y1});
}

void pastRonde(Couche& couche, const ElementTypon& e) {
    if (e.TailleElem >= 0) {
        const double d = std::max(2.0 * e.TailleElem, 1.0);
        eclair(couche, e, FormeOuverture::Cercle, d, d);
    }
}

void pastCarree(Couche& couche, const ElementTypon& e) {
    const double cote = 2.0 * std::abs(e.TailleElem);
    eclair(couche, e, FormeOuverture::Rectangle, cote, cote);
}

// The square body with two elliptic ends, taken whole as an obround of the same extent; sizes
// are the printed ones, which the screen's cells overreach by half a unit on each side.
void pastCIH(Couche& couche, const ElementTypon& e) {
    const double T = e.TailleElem;
    if (T < 0) {
        pastCarree(couche, e);
        return;
    }
    eclair(couche, e, FormeOuverture::Oblong, 2 * T + 2 * T / AspectCIH, 2 * T);
}

void pastCIV(Couche& couche, const ElementTypon& e) {
    const double T = e.TailleElem;
    if (T < 0) {
        pastCarree(couche, e);
        return;
    }
    eclair(couche, e, FormeOuverture::Oblong, 2 * T, 2 * T + 2 * T * AspectCIV);
}

void formePleine(Couche& couche, const ElementTypon& e) {
    const double g = std::min(e.X1, e.X2) - 0.5;
    const double d = std::max(e.X1, e.X2) + 0.5;
    const double h = std::min(e.Y1, e.Y2) - 0.5;
    const double b = std::max(e.Y1, e.Y2) + 0.5;
    couche.objets.emplace_back(Region{{{g, h}, {d, h}, {d, b}, {g, b}}});
}

// The three one-pixel sides and the flood inside them: each side moved out by the half cell
// its pixels reach across their minor axis.
void triangle(Couche& couche, const ElementTypon& e) {
    const double X1 = e.X1;
    const double Y1 = e.Y1;
    const double dx = static_cast<double>(e.X2) - X1;
    const double dy = static_cast<double>(e.Y2) - Y1;
    if (dx == 0 || dy == 0) {
        formePleine(couche, e);
        return;
    }
    const double sx = dx > 0 ? 1 : -1;
    const double sy = dy > 0 ? 1 : -1;
    const double a = 1 / dx;
    const double b = 1 / dy;
    const double longueur = std::hypot(dx, dy);
    const double ecart = 0.5 * std::max(std::abs(dx), std::abs(dy)) / longueur;
    // Hypotenuse: a (x - X1) + b (y - Y1) = k, pushed out by ecart.
    const double k = 1 + ecart * std::hypot(a, b);
    const double yHaut = Y1 - 0.5 * sy;
    const double xGauche = X1 - 0.5 * sx;
    couche.objets.emplace_back(Region{{{xGauche, yHaut},
                                       {X1 + (k - b * (yHaut - Y1)) / a, yHaut},
                                       {xGauche, Y1 + (k - a * (xGauche - X1)) / b}}});
}

using Ajout = void (*)(Couche&, const ElementTypon&);

struct GenreAjout {
    std::string_view genre;
    Ajout ajout;
};

constexpr GenreAjout Pastilles[] = {
    {"Cerc", &pastRonde}, {"Car", &pastCarree},   {"Cih", &pastCIH},
    {"Civ", &pastCIV},    {"Plin", &formePleine}, {"Tri", &triangle},
};

bool dansLeFormat(double v) {
    return fini(v) && std::abs(v) <= UnitesMaximum;
}

} // namespace

bool ElementDansLeFormat(const ElementTypon& e) {
    const bool second = Descripteur(GenreDuCode(e.Genre)).secondPoint;
    return dansLeFormat(e.TailleElem) && dansLeFormat(e.X1) && dansLeFormat(e.Y1) &&
           (!second || (dansLeFormat(e.X2) && dansLeFormat(e.Y2)));
}

namespace {

// Texts go through the text renderer so size, weight and orientation are the screen's.
void ajouterPastille(ContexteRendu& c, SurfaceVectorielle& surface, Couche& couche,
                     const ElementTypon& e) {
    if (e.Genre == Genres::Texte) {
        ChargerTampon(c.tampon, e);
        TracerPastille(c, surface);
        return;
    }
    for (const GenreAjout& g : Pastilles) {
        if (g.genre == e.Genre) {
            g.ajout(couche, e);
            return;
        }
    }
}

struct Etendue {
    double gauche = 0;
    double haut = 0;
    double droite = 0;
    double bas = 0;
};

void etendre(Etendue& r, PointU p, double demiL, double demiH) {
    r.gauche = std::min(r.gauche, p.x - demiL);
    r.droite = std::max(r.droite, p.x + demiL);
    r.haut = std::min(r.haut, p.y - demiH);
    r.bas = std::max(r.bas, p.y + demiH);
}

void etendre(Etendue& r, const Trait& t) {
    etendre(r, t.a, t.ouverture.largeur / 2, t.ouverture.largeur / 2);
    etendre(r, t.b, t.ouverture.largeur / 2, t.ouverture.largeur / 2);
}

void etendre(Etendue& r, const ArcTrait& a) {
    const double d = a.rayon + a.ouverture.largeur / 2;
    etendre(r, a.centre, d, d);
}

void etendre(Etendue& r, const Eclair& e) {
    if (e.ouverture.formes != nullptr) {
        for (const Region& z : *e.ouverture.formes) {
            for (const PointU& p : z.contour) {
                etendre(r, {e.centre.x + p.x, e.centre.y + p.y}, 0, 0);
            }
        }
    }
    etendre(r, e.centre, e.ouverture.largeur / 2, e.ouverture.hauteur / 2);
}

void etendre(Etendue& r, const Region& z) {
    for (const PointU& p : z.contour) {
        etendre(r, p, 0, 0);
    }
}

// Below this, in drawing units, a length is nothing in a file counting nanometres.
constexpr double Negligeable = 1e-4;

bool memePoint(PointU a, PointU b) {
    return std::abs(a.x - b.x) < Negligeable && std::abs(a.y - b.y) < Negligeable;
}

double aire(const std::vector<PointU>& contour) {
    double somme = 0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const PointU& a = contour[i];
        const PointU& b = contour[(i + 1) % contour.size()];
        somme += a.x * b.y - b.x * a.y;
    }
    return somme / 2;
}

// Nothing is written that draws nothing: a zero-length copper draw is the flash of its
// aperture, other empty objects go. False when no object is left.
bool retirerLesVides(Couche& couche, std::size_t debut, bool cuivre) {
    auto& objets = couche.objets;
    std::size_t garde = debut;
    for (std::size_t i = debut; i < objets.size(); ++i) {
        ObjetCouche& o = objets[i];
        if (auto* t = std::get_if<Trait>(&o); t != nullptr && memePoint(t->a, t->b)) {
            if (!cuivre) {
                continue;
            }
            o = Eclair{t->a, t->ouverture};
        } else if (auto* a = std::get_if<ArcTrait>(&o); a != nullptr && a->rayon < Negligeable) {
            continue;
        } else if (auto* z = std::get_if<Region>(&o); z != nullptr) {
            auto& c = z->contour;
            c.erase(std::unique(c.begin(), c.end(), memePoint), c.end());
            while (c.size() > 1 && memePoint(c.front(), c.back())) {
                c.pop_back();
            }
            if (c.size() < 3 || std::abs(aire(c)) < Negligeable * Negligeable) {
                continue;
            }
        }
        if (garde != i) {
            objets[garde] = std::move(o);
        }
        ++garde;
    }
    objets.resize(garde);
    return garde > debut;
}

// What one element added to a layer, checked as a whole: kept, or left out and counted.
class Suivi {
public:
    Suivi(GeometrieTypon& g, Couche& couche, bool cuivre)
        : g_(g), couche_(couche), cuivre_(cuivre), objets_(couche.objets.size()),
          trous_(couche.trous.size()) {}

    void horsFormat() { ++g_.horsFormat; }

    void finir(FonctionOuverture regions) {
        auto& objets = couche_.objets;
        if (objets.size() == objets_) {
            return;
        }
        if (!retirerLesVides(couche_, objets_, cuivre_)) {
            ++g_.tailleNulle;
            couche_.trous.resize(trous_);
            return;
        }
        Etendue e{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                  std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        for (std::size_t i = objets_; i < objets.size(); ++i) {
            if (auto* z = std::get_if<Region>(&objets[i])) {
                z->fonction = regions;
            } else if (auto* f = std::get_if<Eclair>(&objets[i]);
                       cuivre_ && f != nullptr && f->ouverture.formes != nullptr) {
                f->ouverture.fonction = regions;
            }
            std::visit([&](const auto& o) { etendre(e, o); }, objets[i]);
        }
        if (!dansLeFormat(e.gauche) || !dansLeFormat(e.droite) || !dansLeFormat(e.haut) ||
            !dansLeFormat(e.bas)) {
            ++g_.horsFormat;
            objets.resize(objets_);
            couche_.trous.resize(trous_);
            return;
        }
        constexpr double bord = 0.5 + Negligeable;
        if (e.gauche < -bord || e.haut < -bord || e.droite > g_.largeurCarte - 0.5 + Negligeable ||
            e.bas > g_.hauteurCarte - 0.5 + Negligeable) {
            ++g_.horsCarte;
        }
    }

private:
    GeometrieTypon& g_;
    Couche& couche_;
    bool cuivre_;
    std::size_t objets_;
    std::size_t trous_;
};

template <typename F> void pourChaqueVivant(const Magasin& magasin, F&& faire) {
    for (int i = 1; i <= magasin.Nb(); ++i) {
        if (magasin[i].Etape != EtapeEffacee) {
            faire(magasin[i]);
        }
    }
}

} // namespace

int UnitesDeTwips(int twips) {
    return static_cast<int>(std::lround(twips / TwipsParPixelEcran));
}

double UnitesCarteDeTwips(int twips) {
    return twips / TwipsParUnite;
}

GeometrieTypon GeometrieDuTypon(const Document& doc) {
    GeometrieTypon g;
    g.largeur = UnitesDeTwips(doc.LargeurTypon);
    g.hauteur = UnitesDeTwips(doc.HauteurTypon);
    g.largeurCarte = UnitesCarteDeTwips(doc.LargeurTypon);
    g.hauteurCarte = UnitesCarteDeTwips(doc.HauteurTypon);
    EtatDessin etat;
    const TableCouleurs couleurs = CouleursParDefaut;
    ContexteRendu c{doc, etat, couleurs};
    c.ZoomImpose = 1.0F;

    // Each element checked on its own: one beyond the files' reach or drawing nothing is left
    // out alone.
    const auto ajouter = [&g](Couche& couche, bool cuivre, const ElementTypon& e, auto&& tracer) {
        Suivi suivi(g, couche, cuivre);
        if (!ElementDansLeFormat(e)) {
            suivi.horsFormat();
            return;
        }
        tracer();
        suivi.finir(e.Genre == Genres::Texte ? FonctionOuverture::NonConducteur
                                             : FonctionOuverture::Conducteur);
    };
    const Magasin* pistes[] = {&doc.Pistes1, &doc.Pistes2};
    const Magasin* pastilles[] = {&doc.Pastilles1, &doc.Pastilles2};
    for (std::size_t f = 0; f < 2; ++f) {
        Couche& couche = g.cuivre[f];
        // One object for most elements: the layers are not grown (and copied) by doubling.
        couche.objets.reserve(static_cast<std::size_t>(pistes[f]->Nb() + pastilles[f]->Nb()));
        couche.trous.reserve(static_cast<std::size_t>(pastilles[f]->Nb()));
        SurfaceVectorielle surface(couche, g.largeur, g.hauteur);
        pourChaqueVivant(*pistes[f], [&](const ElementTypon& e) {
            ajouter(couche, true, e, [&] { ajouterPiste(couche, e); });
        });
        pourChaqueVivant(*pastilles[f], [&](const ElementTypon& e) {
            ajouter(couche, true, e, [&] { ajouterPastille(c, surface, couche, e); });
        });
    }
    g.serigraphie.objets.reserve(static_cast<std::size_t>(doc.Seri1.Nb()));
    SurfaceVectorielle surface(g.serigraphie, g.largeur, g.hauteur);
    pourChaqueVivant(doc.Seri1, [&](const ElementTypon& e) {
        ajouter(g.serigraphie, false, e, [&] {
            ChargerTampon(c.tampon, e);
            TracerSeri(c, surface);
        });
    });
    return g;
}

} // namespace velorne
