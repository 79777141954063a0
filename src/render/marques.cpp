/*
 * Repaints one element in its selection look or back in its normal look, the look chosen by the
 * marking its kind's descriptor names. Tracks, pads and shapes go through the element's own
 * renderer with imposed colours, silkscreen lines are redrawn directly, and texts, markers and
 * points only get magenta drawn over them when marked.
 */
#include "render/marques.h"

#include "document/genres.h"
#include "render/rendus_genres.h"
#include "render/trace_piste.h"

namespace velorne {

namespace {

constexpr float RayonBout = 1.5F;

void PointsAuxBouts(Surface& s, const ElementTypon& e) {
    s.Circle(e.X1, e.Y1, RayonBout);
    s.Circle(e.X2, e.Y2, RayonBout);
}

Couleur CouleurDeLaFace(const ContexteRendu& c) {
    // Face 1 takes CouleurFace1; any other face takes CouleurFace2.
    return c.couleurs[c.face() == 1 ? CouleurFace1 : CouleurFace2];
}

// The element's own renderer, in colours chosen here rather than by its face.
void TracerEn(ContexteRendu& c, Surface& s, const ElementTypon& e, Couleur trait, Couleur trou) {
    Tampon& t = c.tampon;
    // Loads the element into the context's shared buffer, replacing what it held.
    ChargerTampon(t, e);
    t.CouleurTrait = trait;
    t.CouleurTrou = trou;
    t.CouleursImposees = true;
    TracerTampon(c, s);
    // Clearing the flag and the hole colour after tracing lets later renders of the buffer pick
    // their own colours again.
    t.CouleursImposees = false;
    t.CouleurTrou = Blanc;
}

void BoiteMagenta(Surface& s, float x1, float y1, float x2, float y2) {
    s.setFillStyle(0);
    s.setFillColor(Magenta);
    s.FilledBox(x1, y1, x2, y2, Magenta);
}

void PeindreLigne(Surface& s, const ElementTypon& e, Couleur couleur) {
    s.setDrawWidth(1);
    s.Line(e.X1, e.Y1, e.X2, e.Y2, couleur);
    s.setFillStyle(0);
    s.setFillColor(couleur);
    s.setForeColor(couleur);
    PointsAuxBouts(s, e);
}

} // namespace

void PeindreMarque(ContexteRendu& c, Surface& s, const ElementTypon& e, bool marque) {
    const Couleur face = CouleurDeLaFace(c);
    switch (DescripteurDuCode(e.Genre).marquage) {
    case Marquage::TraitJaune:
        TracerEn(c, s, e, marque ? Jaune : face, Blanc);
        PointsAuxBouts(s, e);
        break;
    case Marquage::LigneJaune:
        PeindreLigne(s, e, marque ? Jaune : Noir);
        break;
    case Marquage::PastilleJaune:
        // A marked pad also shows its hole in cyan.
        TracerEn(c, s, e, marque ? Jaune : face, marque ? Cyan : Blanc);
        break;
    case Marquage::FormeJaune:
        TracerEn(c, s, e, marque ? Jaune : face, Blanc);
        break;
    case Marquage::BoiteTexte:
        if (marque) {
            // The box starts 2 units left of and above the anchor: anchor (100, 50) with a text 40
            // wide and 12 high gives 98, 48 to 140, 62.
            BoiteMagenta(s, e.X1 - 2, e.Y1 - 2, e.X1 + s.TextWidth(e.Texte),
                         e.Y1 + s.TextHeight(e.Texte));
        }
        break;
    case Marquage::BoiteRepere:
        if (marque) {
            BoiteMagenta(s, e.X1 - 2, e.Y1 - 2, e.X1 + 4, e.Y1 + 3);
        }
        break;
    case Marquage::PointMagenta:
        if (marque) {
            s.setFillStyle(0);
            s.setFillColor(Magenta);
            s.Circle(e.X1, e.Y1, RayonBout, Magenta);
        }
        break;
    case Marquage::Aucun:
        break;
    }
}

} // namespace velorne
