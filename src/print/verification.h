#pragma once

#include "document/document.h"
#include "print/geometrie.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velorne {

// Millimetres per drawing unit: ten units are 2.54 mm.
inline constexpr double MmParUnite = 0.254;

// What the board must keep to survive the etch, in millimetres.
struct ReglesVerification {
    double ecart = 0.30;
    double largeur = 0.40;
    double couronne = 0.25;
    // The drill of the fabrication export.
    double percage = 0.8;
    // Faces 1 and 2.
    std::array<bool, 2> faces{true, true};
};

enum class GenreDefaut {
    Ecart,       // two pieces of copper that do not touch, too close
    Largeur,     // a track too thin
    Couronne,    // a pad whose ring around its hole is too thin
    HorsFeuille, // copper beyond the sheet
    Texte,       // a copper text on or too close to other copper
};

// An element as Document::magasins() reaches it: store index (0 to 5) and 1-based slot.
struct RefElement {
    int magasin = 0;
    int indice = 0;
    friend bool operator==(const RefElement&, const RefElement&) = default;
};

struct Defaut {
    GenreDefaut genre = GenreDefaut::Ecart;
    std::int16_t face = 1;
    // Where, in millimetres from the sheet's top left corner, y downwards.
    double x = 0;
    double y = 0;
    // What was measured there, in millimetres: the gap, the width, the ring, how far beyond.
    double valeur = 0;
    // The limit it was measured against (0 for copper beyond the sheet).
    double minimum = 0;
    RefElement element;
    // The other element of a gap or a text finding.
    RefElement autre;
};

// Every finding of the faces asked for, face 1 first, in a stable order. The geometry is the
// one the board files are written from, so the answer never depends on the zoom.
std::vector<Defaut> VerifierTypon(const Document& doc, const ReglesVerification& regles);

// The French name of a kind of finding ("Écart trop faible"...).
std::string NomDefaut(GenreDefaut genre);
// The short code of a kind of finding, as the JSON output names it.
std::string CodeDefaut(GenreDefaut genre);
// One French line: kind, face, position and measured value, with decimal commas.
std::string LigneDefaut(const Defaut& defaut);
// The findings as a JSON array, one object each.
std::string DefautsJson(const std::vector<Defaut>& defauts);

// The copper connected to a click on a face: every element touching, directly or through
// others, the element under the point (texts stay pieces of their own). Empty when the point
// is on no copper of that face.
struct Connexion {
    std::vector<RefElement> elements;
    int pastilles = 0;
};
Connexion SuivreConnexion(const Document& doc, std::int16_t face, PointU point);

} // namespace velorne
