#pragma once

#include "print/impression.h"
#include "render/etat_dessin.h"
#include "render/surface.h"

namespace velorne {

// Preview size of the print dialog, in twips: the picture is higher in portrait than in
// landscape, where the drawing is also shown at half size.
inline constexpr int LargeurApercu = 2400;
inline constexpr int HauteurApercuPortrait = 2900;
inline constexpr int HautApercuPortrait = 1430;
inline constexpr int HauteurApercuPaysage = 1320;
inline constexpr int HautApercuPaysage = 2310;

// Vue_Impression: clears the preview and draws what will print a fifth of its size (times the
// print scale and calibration, halved in landscape, sizes at least 1.6), in the face colours:
// the copper with its texts, mirrored across the sheet as the printout, and the silkscreen
// only when it will print (never under a mirror); shifted as the printout will be. The drawing
// colour of the current face is restored.
void VueImpression(ContexteRendu& c, Surface& apercu, const OptionsImpression& options);

// Titre: with the title chosen, the document's name under the drawing of the preview;
// without it, the preview redrawn bare.
void TitreApercu(ContexteRendu& c, Surface& apercu, const OptionsImpression& options,
                 const Surface& fenetreDessin);

} // namespace velorne
