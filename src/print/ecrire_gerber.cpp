#include "print/ecrire_gerber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace velorne {

namespace {

constexpr double NanometresParUnite = MillimetresParUnite * 1e6;
constexpr int PremierCode = 10; // D01 to D09 are operations
// Below this an arc is taken for a whole circle (start and end meet).
constexpr double TourComplet = 2 * std::numbers::pi - 1e-9;

constexpr std::string_view Fonctions[] = {"", "Conductor", "ComponentPad", "Profile",
                                          "NonConductor"};
// Sides of each half ellipse of an oblong pad: readers bound the points of one outline to
// about fifty, and these keep it within 0.01 mm of the printed curve for the usual sizes.
constexpr int CotesDemiEllipse = 22;
// Largest magnitude format 4.6 holds, in nanometres.
constexpr double NanometresMaximum = 9999999999.0;

void Entier(std::string& s, long long v) {
    char tampon[24];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, v).ptr;
    s.append(tampon, fin);
}

// Millimetres from nanometres, as few digits as they need.
void Decimal(std::string& s, long long nanometres) {
    if (nanometres < 0) {
        s += '-';
        nanometres = -nanometres;
    }
    Entier(s, nanometres / 1000000);
    long long reste = nanometres % 1000000;
    if (reste == 0) {
        return;
    }
    char chiffres[7] = "000000";
    for (int i = 5; i >= 0; --i, reste /= 10) {
        chiffres[i] = static_cast<char>('0' + reste % 10);
    }
    int fin = 6;
    while (chiffres[fin - 1] == '0') {
        --fin;
    }
    s += '.';
    s.append(chiffres, static_cast<std::size_t>(fin));
}

std::string Millimetres(double unites) {
    char tampon[48];
    std::snprintf(tampon, sizeof tampon, "%.6f", unites * MillimetresParUnite);
    return tampon;
}

// The area a contour fills (odd-even), cut at the height of every vertex into trapezoids,
// each with its two sides on edges of the contour.
std::vector<std::array<PointU, 4>> Trapezes(const std::vector<PointU>& contour) {
    std::vector<std::array<PointU, 4>> trapezes;
    const std::size_t n = contour.size();
    std::vector<double> hauteurs;
    for (const PointU& p : contour) {
        hauteurs.push_back(p.y);
    }
    std::sort(hauteurs.begin(), hauteurs.end());
    hauteurs.erase(std::unique(hauteurs.begin(), hauteurs.end()), hauteurs.end());
    struct Cote {
        double milieu;
        double haut;
        double bas;
    };
    std::vector<Cote> cotes;
    for (std::size_t k = 0; k + 1 < hauteurs.size(); ++k) {
        const double y0 = hauteurs[k];
        const double y1 = hauteurs[k + 1];
        const double ym = (y0 + y1) / 2;
        cotes.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const PointU& a = contour[i];
            const PointU& b = contour[(i + 1) % n];
            if ((a.y < ym) == (b.y < ym)) {
                continue;
            }
            const auto x = [&](double y) { return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y); };
            cotes.push_back({x(ym), x(y0), x(y1)});
        }
        std::sort(cotes.begin(), cotes.end(),
                  [](const Cote& c, const Cote& d) { return c.milieu < d.milieu; });
        for (std::size_t i = 0; i + 1 < cotes.size(); i += 2) {
            const Cote& g = cotes[i];
            const Cote& d = cotes[i + 1];
            trapezes.push_back(
                {PointU{g.haut, y0}, PointU{d.haut, y0}, PointU{d.bas, y1}, PointU{g.bas, y1}});
        }
    }
    return trapezes;
}

class Redacteur {
public:
    Redacteur(std::string& s, double hauteur, bool cuivre)
        : s_(s), hauteur_(hauteur), cuivre_(cuivre) {}

    int code(const Ouverture& o) {
        for (std::size_t i = 0; i < ouvertures_.size(); ++i) {
            if (ouvertures_[i] == o) {
                return PremierCode + static_cast<int>(i);
            }
        }
        ouvertures_.push_back(o);
        return PremierCode + static_cast<int>(ouvertures_.size()) - 1;
    }

    // The dictionary of the apertures used so far, each under its function attribute, into s.
    bool dictionnaire(std::string& sortie) const {
        if (ouvertures_.empty()) {
            return false;
        }
        FonctionOuverture courante = FonctionOuverture::Aucune;
        for (std::size_t i = 0; i < ouvertures_.size(); ++i) {
            const Ouverture& o = ouvertures_[i];
            if (o.fonction != courante) {
                if (o.fonction == FonctionOuverture::Aucune) {
                    sortie += "%TD.AperFunction*%\n";
                } else {
                    sortie += "%TA.AperFunction,";
                    sortie += Fonctions[static_cast<int>(o.fonction)];
                    sortie += "*%\n";
                }
                courante = o.fonction;
            }
            if (o.forme == FormeOuverture::Glyphe) {
                macro(sortie, o, PremierCode + static_cast<long long>(i));
                continue;
            }
            if (o.forme == FormeOuverture::Oblong) {
                oblong(sortie, o, PremierCode + static_cast<long long>(i));
                continue;
            }
            sortie += "%ADD";
            Entier(sortie, PremierCode + static_cast<long long>(i));
            sortie += "CRO"[static_cast<int>(o.forme)];
            sortie += ',';
            sortie += Millimetres(o.largeur);
            if (o.forme != FormeOuverture::Cercle) {
                sortie += 'X';
                sortie += Millimetres(o.hauteur);
            }
            sortie += "*%\n";
        }
        sortie += "%TD*%\n";
        return true;
    }

    // A glyph as a macro about its origin, Y up, and its aperture. Readers bound the points of
    // one outline, so each region goes as the trapezoids between the heights of its vertices.
    static void macro(std::string& sortie, const Ouverture& o, long long code) {
        sortie += "%AMG";
        Entier(sortie, code);
        sortie += "*\n";
        for (const Region& r : *o.formes) {
            for (const auto& t : Trapezes(r.contour)) {
                std::vector<std::pair<long long, long long>> points;
                for (const PointU& p : t) {
                    const std::pair<long long, long long> q{EnNanometres(p.x), EnNanometres(-p.y)};
                    if (points.empty() || points.back() != q) {
                        points.push_back(q);
                    }
                }
                while (points.size() > 1 && points.front() == points.back()) {
                    points.pop_back();
                }
                if (points.size() < 3) {
                    continue;
                }
                points.push_back(points.front());
                sortie += "4,1,";
                Entier(sortie, static_cast<long long>(points.size()) - 1);
                for (const auto& [x, y] : points) {
                    sortie += ',';
                    Decimal(sortie, x);
                    sortie += ',';
                    Decimal(sortie, y);
                }
                sortie += ",0*\n";
            }
        }
        sortie += "%\n%ADD";
        Entier(sortie, code);
        sortie += "G";
        Entier(sortie, code);
        sortie += "*%\n";
    }

    // The printed oblong as one outline: two half ellipses joined by the square's sides, each
    // moved out by the expansion along its normal.
    static void oblong(std::string& sortie, const Ouverture& o, long long code) {
        const bool couche = o.largeur >= o.hauteur;
        const double t = std::min(o.largeur, o.hauteur) / 2;
        const double d = (std::max(o.largeur, o.hauteur) - 2 * t) / 2;
        // Semi-axes along and across the long side.
        const double a = d;
        const double b = t;
        std::vector<std::pair<long long, long long>> points;
        for (int bout = 0; bout < 2; ++bout) {
            const double cote = bout == 0 ? 1 : -1;
            for (int k = 0; k <= CotesDemiEllipse; ++k) {
                const double theta =
                    -std::numbers::pi / 2 + std::numbers::pi * k / CotesDemiEllipse;
                const double c = std::cos(theta);
                const double s = std::sin(theta);
                const double n = std::hypot(b * c, a * s);
                const double u = cote * (t + a * c + (n > 0 ? o.expansion * b * c / n : 0));
                const double v = cote * (b * s + (n > 0 ? o.expansion * a * s / n : 0));
                const std::pair<long long, long long> q =
                    couche ? std::pair{EnNanometres(u), EnNanometres(v)}
                           : std::pair{EnNanometres(-v), EnNanometres(u)};
                if (points.empty() || points.back() != q) {
                    points.push_back(q);
                }
            }
        }
        while (points.size() > 1 && points.front() == points.back()) {
            points.pop_back();
        }
        points.push_back(points.front());
        sortie += "%AMP";
        Entier(sortie, code);
        sortie += "*\n4,1,";
        Entier(sortie, static_cast<long long>(points.size()) - 1);
        for (const auto& [x, y] : points) {
            sortie += ',';
            Decimal(sortie, x);
            sortie += ',';
            Decimal(sortie, y);
        }
        sortie += ",0*%\n%ADD";
        Entier(sortie, code);
        sortie += "P";
        Entier(sortie, code);
        sortie += "*%\n";
    }

    void choisir(const Ouverture& o) {
        const int c = code(o);
        if (c != courante_) {
            s_ += 'D';
            Entier(s_, c);
            s_ += "*\n";
            courante_ = c;
        }
    }

    void point(long long x, long long y) {
        s_ += 'X';
        Entier(s_, x);
        s_ += 'Y';
        Entier(s_, y);
    }

    std::pair<long long, long long> versFichier(PointU p) const {
        const PointU q = SurLaCarte(p, hauteur_);
        return {EnNanometres(q.x), EnNanometres(q.y)};
    }

    void aller(PointU p) {
        const auto q = versFichier(p);
        if (!positionConnue_ || position_ != q) {
            point(q.first, q.second);
            s_ += "D02*\n";
            placer(q);
        }
    }

    // A draw to where the pen already is would be of zero length: none is written.
    void tracer(PointU p) {
        const auto q = versFichier(p);
        if (positionConnue_ && position_ == q) {
            return;
        }
        point(q.first, q.second);
        s_ += "D01*\n";
        placer(q);
    }

    void ecrire(const Trait& t) {
        if (versFichier(t.a) == versFichier(t.b)) {
            ecrire(Eclair{t.a, t.ouverture});
            return;
        }
        choisir(t.ouverture);
        aller(t.a);
        tracer(t.b);
    }

    void ecrire(const ArcTrait& a) {
        if (EnNanometres(a.rayon) == 0) {
            return;
        }
        choisir(a.ouverture);
        const bool tour = a.fin - a.debut >= TourComplet;
        const PointU debut{a.centre.x + a.rayon * std::cos(a.debut),
                           a.centre.y - a.rayon * std::sin(a.debut)};
        const PointU fin = tour ? debut
                                : PointU{a.centre.x + a.rayon * std::cos(a.fin),
                                         a.centre.y - a.rayon * std::sin(a.fin)};
        aller(debut);
        const auto d = versFichier(debut);
        const auto f = versFichier(fin);
        const auto c = versFichier(a.centre);
        // The plot mode stands alone: combined with a draw it is deprecated.
        s_ += "G03*\n";
        point(f.first, f.second);
        s_ += 'I';
        Entier(s_, c.first - d.first);
        s_ += 'J';
        Entier(s_, c.second - d.second);
        s_ += "D01*\nG01*\n";
        placer(f);
    }

    void ecrire(const Eclair& e) {
        choisir(e.ouverture);
        const auto q = versFichier(e.centre);
        point(q.first, q.second);
        s_ += "D03*\n";
        placer(q);
    }

    void ecrire(const Region& r) {
        if (r.contour.size() < 3) {
            return;
        }
        if (cuivre_ && r.fonction != fonctionRegions_) {
            s_ += "%TA.AperFunction,";
            s_ += Fonctions[static_cast<int>(r.fonction)];
            s_ += "*%\n";
            fonctionRegions_ = r.fonction;
            attribut_ = true;
        }
        s_ += "G36*\n";
        positionConnue_ = false;
        aller(r.contour.front());
        for (std::size_t i = 1; i < r.contour.size(); ++i) {
            tracer(r.contour[i]);
        }
        tracer(r.contour.front());
        s_ += "G37*\n";
    }

    // An object attribute was set in the objects, to be deleted after them.
    bool attribut() const { return attribut_; }

private:
    void placer(std::pair<long long, long long> q) {
        position_ = q;
        positionConnue_ = true;
    }

    std::string& s_;
    double hauteur_;
    bool cuivre_;
    FonctionOuverture fonctionRegions_ = FonctionOuverture::Aucune;
    bool attribut_ = false;
    std::vector<Ouverture> ouvertures_;
    int courante_ = 0;
    // A plain pair: an optional one drew a false "may be used uninitialized" from the optimiser.
    std::pair<long long, long long> position_{0, 0};
    bool positionConnue_ = false;
};

} // namespace

long long EnNanometres(double unites) {
    const double nm = unites * NanometresParUnite;
    if (!(nm > -NanometresMaximum)) {
        return static_cast<long long>(-NanometresMaximum);
    }
    return std::llround(std::min(nm, NanometresMaximum));
}

PointU SurLaCarte(PointU p, double hauteurCarte) {
    return {p.x + 0.5, hauteurCarte - 0.5 - p.y};
}

std::string EcrireGerber(const Couche& couche, double hauteurCarte, const EnTeteGerber& entete) {
    const bool cuivre = entete.fonction.starts_with("Copper");
    // The header and the dictionary, known once the objects are written, go in front of them
    // in the same buffer: the layer is not copied into fresh pages.
    constexpr std::size_t PlaceEnTete = 2048;
    std::string corps;
    corps.reserve(couche.objets.size() * 40 + PlaceEnTete);
    Redacteur redacteur(corps, hauteurCarte, cuivre);
    for (const ObjetCouche& objet : couche.objets) {
        std::visit([&](const auto& o) { redacteur.ecrire(o); }, objet);
    }
    if (redacteur.attribut()) {
        corps += "%TD*%\n";
    }
    corps += "M02*\n";

    std::string s;
    s.reserve(PlaceEnTete);
    s += "%TF.GenerationSoftware,Velorne,velorne," VELORNE_VERSION "*%\n";
    s += "%TF.CreationDate,";
    s += entete.date;
    s += "*%\n";
    s += "%TF.SameCoordinates*%\n";
    s += "%TF.Part,Single*%\n";
    s += "%TF.FileFunction,";
    s += entete.fonction;
    s += "*%\n";
    s += entete.negatif ? "%TF.FilePolarity,Negative*%\n" : "%TF.FilePolarity,Positive*%\n";
    s += "%FSLAX46Y46*%\n%MOMM*%\n%LPD*%\n";
    // A layer of regions alone uses no aperture; some readers then take it for an old-style
    // file without its dictionary, so one unused aperture is defined.
    if (!redacteur.dictionnaire(s)) {
        s += "%ADD10C,0.010000*%\n";
    }
    s += "G75*\nG01*\n";
    corps.insert(0, s);
    return corps;
}

} // namespace velorne
