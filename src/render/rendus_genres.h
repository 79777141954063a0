#pragma once

#include "document/genres.h"
#include "render/etat_dessin.h"
#include "render/surface.h"

#include <array>
#include <optional>
#include <string>

namespace velorne {

// A renderer of one kind: T = TailleElem, then the two points and the text of the element.
using Rendu = void (*)(ContexteRendu&, Surface&, float T, float X1, float Y1, float X2, float Y2,
                       const std::string& Texte);

// The screen renderer of a kind; nullptr for a kind drawn as nothing.
Rendu RenduDuGenre(Genre genre);

// Draws the element held in the buffer with the renderer of its kind.
void TracerTampon(ContexteRendu& c, Surface& s);

// A box in user units, edges included.
struct BoiteUnites {
    double gauche;
    double haut;
    double droite;
    double bas;

    bool rencontre(const BoiteUnites& autre) const {
        return gauche <= autre.droite && autre.gauche <= droite && haut <= autre.bas &&
               autre.haut <= bas;
    }
};

// A box holding every cell the screen renderers may paint for the element, drawn as a track
// (the track stores) or by its kind; none when that is not known beforehand (coordinates that
// are not finite, texts when the size of a letter is not given). emTexte: the user units of
// one em of the screen's text font on the surface, 0 when not known.
std::optional<BoiteUnites> EtendueEcran(const ElementTypon& e, bool commePiste,
                                        double emTexte = 0);

} // namespace velorne
