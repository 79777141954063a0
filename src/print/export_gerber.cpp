#include "print/export_gerber.h"

#include "print/ecrire_excellon.h"
#include "print/ecrire_gerber.h"
#include "print/geometrie_typon.h"

#include <algorithm>
#include <set>
#include <utility>

namespace velorne {

namespace {

// Width of the outline's draw, in drawing units (0.1 mm).
constexpr double LargeurContour = 0.1 / MillimetresParUnite;

struct FaceCuivre {
    std::size_t indice; // 0 face 1, 1 face 2
    const char* extension;
    const char* cote;
};

// Top first: copper layers count from the top.
constexpr FaceCuivre FacesDuDessus[] = {{1, ".gtl", "Top"}, {0, ".gbl", "Bot"}};

Couche Contour(int largeur, int hauteur) {
    const Ouverture o{FormeOuverture::Cercle, LargeurContour, LargeurContour,
                      FonctionOuverture::Contour};
    // Around the sheet's cells: from the outer edge of the first to that of the last.
    const double g = -0.5;
    const double h = -0.5;
    const double d = largeur - 0.5;
    const double b = hauteur - 0.5;
    Couche c;
    c.objets.emplace_back(Trait{{g, h}, {d, h}, o});
    c.objets.emplace_back(Trait{{d, h}, {d, b}, o});
    c.objets.emplace_back(Trait{{d, b}, {g, b}, o});
    c.objets.emplace_back(Trait{{g, b}, {g, h}, o});
    return c;
}

// One hole per pad position: a pad drawn on both faces at one place is one hole.
std::vector<Percage> Percages(const GeometrieTypon& g, double diametre) {
    std::vector<Percage> percages;
    std::set<std::pair<double, double>> vus;
    for (const Couche& couche : g.cuivre) {
        for (const PointU& p : couche.trous) {
            if (vus.emplace(p.x, p.y).second) {
                percages.push_back({p, diametre});
            }
        }
    }
    return percages;
}

} // namespace

std::vector<FichierAEcrire> FichiersGerber(const Document& doc, const std::string& nom,
                                           double percageMm) {
    const GeometrieTypon g = GeometrieDuTypon(doc);
    std::vector<FichierAEcrire> fichiers;
    const auto nbCouches = static_cast<int>(
        std::count_if(g.cuivre.begin(), g.cuivre.end(), [](const Couche& c) { return !c.vide(); }));
    int numero = 0;
    for (const FaceCuivre& face : FacesDuDessus) {
        const Couche& couche = g.cuivre[face.indice];
        if (couche.vide()) {
            continue;
        }
        const std::string fonction =
            "Copper,L" + std::to_string(++numero) + "," + std::string(face.cote);
        fichiers.push_back({nom + face.extension, EcrireGerber(couche, g.hauteur, fonction)});
    }
    if (!g.serigraphie.vide()) {
        fichiers.push_back({nom + ".gto", EcrireGerber(g.serigraphie, g.hauteur, "Legend,Top")});
    }
    fichiers.push_back(
        {nom + ".gko", EcrireGerber(Contour(g.largeur, g.hauteur), g.hauteur, "Profile,NP")});
    const std::vector<Percage> percages = Percages(g, percageMm);
    if (!percages.empty()) {
        // Holes through two copper layers are plated; a one-sided board's are not.
        const std::string fonction = nbCouches == 2 ? "Plated,1,2,PTH" : "NonPlated,1,1,NPTH";
        fichiers.push_back({nom + ".drl", EcrireExcellon(percages, g.hauteur, fonction)});
    }
    return fichiers;
}

} // namespace velorne
