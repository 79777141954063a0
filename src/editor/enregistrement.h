#pragma once

#include "ui/services_modules.h"

#include <string>

namespace velorne {

class Surface;

// The recording commands of the drawing window. Each appends its new element to the store of
// its kind and of the current face (ctx.doc.Face) as one undo step, marks the document as
// changed, and repaints on `s` the cells the element paints as a whole redraw would (the whole
// picture when those cells cannot be repainted alone; drawn over the picture with the element
// renderer when they are not known, on a surface other than a picture). With a face other than
// 1 or 2 the element is drawn but nothing is appended. When the store is full or no undo step
// is left, the reason is shown in a message box and nothing is drawn or changed.
//
// All share one signature: size, first point, second point (or kind-specific values), text.
using CommandeEnregistrement = void (*)(const ServicesEnregistrement& ctx, Surface& s,
                                        float TailleElem, float X1, float Y1, float X2, float Y2,
                                        const std::string& Texte);

void DessinPastRonde(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                     float Y1, float X2, float Y2, const std::string& Texte);
// Also repaints the drill holes of the current face's pads, which the track may cover.
void DessinPiste(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                 float Y1, float X2, float Y2, const std::string& Texte);
void DessinPastCarre(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                     float Y1, float X2, float Y2, const std::string& Texte);
void DessinPastCIH(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                   float Y1, float X2, float Y2, const std::string& Texte);
void DessinPastCIV(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                   float Y1, float X2, float Y2, const std::string& Texte);
// X2 and Y2 are replaced by the text options: vertical (0/1) and bold (0/1).
void EcriTexte(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
               float X2, float Y2, const std::string& Texte);
void FormePleine(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                 float Y1, float X2, float Y2, const std::string& Texte);
void Rectangle(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
               float X2, float Y2, const std::string& Texte);
void Rond(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
          float X2, float Y2, const std::string& Texte);
void Ligne(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
           float X2, float Y2, const std::string& Texte);
// The form follows ctx.edition.OrientationComposant: 0 or 1 for resistors and capacitors,
// 0 to 3 for DIL packages; any other value draws and records nothing.
void Resistance(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
                float X2, float Y2, const std::string& Texte);
void Condensateur(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                  float Y1, float X2, float Y2, const std::string& Texte);
// With ctx.edition.DilPastilles, one square pad per pin is recorded first, each its own step,
// then the outline; a package that cannot be recorded whole is refused whole.
void DessinDil(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
               float X2, float Y2, const std::string& Texte);
void Triangle(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
              float X2, float Y2, const std::string& Texte);

// After an undo or a redo of one step, the cells its elements paint repainted as a whole redraw
// would paint them (the whole picture when that cannot be done alone), and the window updated.
void RepeindreEtapeAnnulee(const ServicesEnregistrement& ctx, Surface& s);
void RepeindreEtapeRetablie(const ServicesEnregistrement& ctx, Surface& s);

// Half side of the square pads of a DIL package.
float TaillePastillesDil(const ServicesEnregistrement& ctx);

} // namespace velorne
