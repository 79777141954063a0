#pragma once

#include <memory>
#include <variant>
#include <vector>

namespace velorne {

// A point in drawing units, y downwards. A whole number is the centre of the cell the screen
// paints for it, so a cell k spans [k - 0.5, k + 0.5]: a filled box from a to c covers
// [a - 0.5, c + 0.5] and a track of width 4 exactly 4 units.
struct PointU {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointU&, const PointU&) = default;
};

// Oblong: a square of the smaller side with a half ellipse at each end of the longer one, as
// the oblong pads are printed. Glyphe: the regions of one glyph of a text, placed at the
// flash's centre.
enum class FormeOuverture { Cercle, Rectangle, Oblong, Glyphe };

// What an aperture is for, as board houses read it.
enum class FonctionOuverture { Aucune, Conducteur, Pastille, Contour, NonConducteur };

// One filled closed contour; holes are joined to it by cut-ins (a bridge gone and back).
struct Region {
    std::vector<PointU> contour;
    FonctionOuverture fonction = FonctionOuverture::Conducteur;
};

// Sizes in drawing units.
struct Ouverture {
    FormeOuverture forme = FormeOuverture::Cercle;
    double largeur = 0;
    double hauteur = 0;
    FonctionOuverture fonction = FonctionOuverture::Aucune;
    // A glyph's regions about its origin, shared by every place it is flashed; one aperture
    // for each shape.
    std::shared_ptr<const std::vector<Region>> formes = nullptr;
    // How far an oblong reaches beyond the shape of largeur x hauteur, all round.
    double expansion = 0;
    friend bool operator==(const Ouverture&, const Ouverture&) = default;
};

// A straight draw with a round aperture.
struct Trait {
    PointU a;
    PointU b;
    Ouverture ouverture;
};

// A circular draw; angles in radians, counter-clockwise from the right as the surface counts
// them (y up); a whole turn or more draws the full circle.
struct ArcTrait {
    PointU centre;
    double rayon = 0;
    double debut = 0;
    double fin = 0;
    Ouverture ouverture;
};

struct Eclair {
    PointU centre;
    Ouverture ouverture;
};

using ObjetCouche = std::variant<Trait, ArcTrait, Eclair, Region>;

struct Couche {
    std::vector<ObjetCouche> objets;
    // Pad centres of the layer: the holes the printer shows and the drill file drills.
    std::vector<PointU> trous;
    bool vide() const { return objets.empty(); }
};

} // namespace velorne
