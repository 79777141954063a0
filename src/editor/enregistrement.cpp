/*
 * Records new elements of the drawing window and repaints what they change. Each command builds an
 * ElementTypon, asks Autorise whether the current face's store can take it, appends it as one undo
 * step with Enregistrer, then repaints only the affected box of a raster surface. It falls back to
 * a whole redraw when that box cannot be repainted alone, or to drawing the element over the
 * picture when the box is unknown or nothing was recorded. The face number, the stores and the
 * saved-state flag live in ctx.doc, and the shape and text options come from ctx.edition. The undo
 * and redo helpers gather the elements of the affected step and pass them through the same repaint
 * path.
 */
#include "editor/enregistrement.h"

#include "document/genres.h"
#include "render/raster_surface.h"
#include "render/redessiner_typon.h"
#include "render/rendus_genres.h"
#include "ui/contexte_application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_typon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velorne {

namespace {

// Forms chosen by OrientationComposant, in its order.
constexpr std::array<std::string_view, 2> FormesResistance{Genres::Resistance0,
                                                           Genres::Resistance1};
constexpr std::array<std::string_view, 2> FormesCondensateur{Genres::Condensateur0,
                                                             Genres::Condensateur1};
constexpr std::array<std::string_view, 4> FormesDil{Genres::Dil0, Genres::Dil1, Genres::Dil2,
                                                    Genres::Dil3};

// Radius of the white drill dot, in drawing units; it also widens the reach of RepeindreTrous.
constexpr float RayonTrou = 1.0F;
// The pin walk of the outline counts with a 16-bit number.
constexpr double PinsParRangeeMaximum = 32767;

struct Point {
    float x;
    float y;
};

// Face is left at its default here; Enregistrer and DessinerEtEnregistrer set it from the
// document.
ElementTypon Element(std::string_view genre, float T, float X1, float Y1, float X2, float Y2,
                     const std::string& texte) {
    ElementTypon e;
    e.Genre = genre;
    e.Texte = texte;
    e.TailleElem = T;
    e.X1 = X1;
    e.Y1 = Y1;
    e.X2 = X2;
    e.Y2 = Y2;
    return e;
}

bool FaceEnregistrable(const Document& doc) {
    return doc.Face == 1 || doc.Face == 2;
}

// False, after telling why, when the current face's store of `genre` cannot take
// `nbElements` more elements in `nbEtapes` more steps. A face that records nothing has no limit.
bool Autorise(const ServicesEnregistrement& ctx, std::string_view genre, int nbEtapes,
              int nbElements) {
    if (!FaceEnregistrable(ctx.doc)) {
        return true;
    }
    const std::optional<std::string> refus =
        RefusEnregistrement(ctx.doc, genre, nbEtapes, nbElements);
    if (!refus) {
        return true;
    }
    // With no dialogue service the refusal is silent, but it is still a refusal.
    if (ctx.dialogues != nullptr) {
        ctx.dialogues->message(QString::fromStdString(*refus), Boutons::OK, Icone::Exclamation);
    }
    return false;
}

// Drawn on the current face, where it is about to be recorded, by the renderer of its kind.
void Tracer(const ServicesEnregistrement& ctx, Surface& s, const ElementTypon& e) {
    ContexteRendu rendu = ctx.rendu();
    ChargerTampon(rendu.tampon, e);
    // The buffer is drawn on the document's current face, whatever face the element carried.
    rendu.tampon.Face = ctx.doc.Face;
    TracerTampon(rendu, s);
}

// One undo step holding the element, on the current face; true when it was appended.
bool Enregistrer(Document& doc, ElementTypon e) {
    bool ajoute = false;
    // The undo step is opened first; if that fails, AjouterElement is never reached and the stores
    // stay unchanged.
    if (FaceEnregistrable(doc) && NouvelleEtape(doc)) {
        e.Face = doc.Face;
        ajoute = AjouterElement(doc, e);
    }
    // Cleared even when nothing was appended, for example on a face other than 1 or 2.
    doc.Enregistre = false;
    return ajoute;
}

void Montrer(const ServicesEnregistrement& ctx) {
    if (ctx.typon != nullptr) {
        ctx.typon->widget()->update();
    }
}

bool DansUnMagasinDePistes(const ElementTypon& e) {
    return GroupeDuGenre(e.Genre) == Groupe::Pistes;
}

// Repaints the cells the elements paint as a whole redraw would, the whole picture when they
// cannot be repainted alone; false, having changed nothing, when their cells are not known.
bool RepeindreElements(const ServicesEnregistrement& ctx, Surface& s,
                       const std::vector<std::pair<const ElementTypon*, bool>>& elements) {
    auto* raster = dynamic_cast<RasterSurface*>(&s);
    // Only raster surfaces can repaint a box; an empty list also returns false, so callers fall
    // back to their own drawing.
    if (raster == nullptr || elements.empty()) {
        return false;
    }
    ContexteRendu rendu = ctx.rendu();
    // The text size on screen, which the extent of text elements depends on.
    const double em = EmTexteEcran(rendu, *raster);
    std::optional<BoiteUnites> zone;
    for (const auto& [e, pistes] : elements) {
        const std::optional<BoiteUnites> etendue = EtendueEcran(*e, pistes, em);
        if (!etendue) {
            // One element with an unknown extent stops the whole repaint before anything is drawn.
            return false;
        }
        // The box grows to cover every element: (0,0,10,10) and (5,-2,20,8) give (0,-2,20,10).
        zone = zone ? BoiteUnites{std::min(zone->gauche, etendue->gauche),
                                  std::min(zone->haut, etendue->haut),
                                  std::max(zone->droite, etendue->droite),
                                  std::max(zone->bas, etendue->bas)}
                    : *etendue;
    }
    // A box that cannot be redrawn alone still counts as handled, since the whole typon is redrawn
    // instead.
    if (!RedessinerZone(rendu, *raster, *zone)) {
        ContexteRendu entier = ctx.rendu();
        RedessinerTypon(entier, s);
    }
    return true;
}

// Whole redraw when a step's cells cannot be repainted alone.
void RepeindreOuRedessiner(const ServicesEnregistrement& ctx, Surface& s,
                           const std::vector<std::pair<const ElementTypon*, bool>>& elements) {
    if (!RepeindreElements(ctx, s, elements)) {
        ContexteRendu rendu = ctx.rendu();
        RedessinerTypon(rendu, s);
    }
    Montrer(ctx);
}

// True when the element was recorded and drawn over the picture rather than repainted in its
// place among the layers: a track then owes the holes it covered.
bool DessinerEtEnregistrer(const ServicesEnregistrement& ctx, Surface& s, const ElementTypon& e) {
    if (!Autorise(ctx, e.Genre, 1, 1)) {
        return false;
    }
    const bool ajoute = Enregistrer(ctx.doc, e);
    // Stays true when nothing was appended or the box could not be repainted; either way the
    // element is drawn over the picture.
    bool dessus = true;
    if (ajoute) {
        ElementTypon enregistre = e;
        // Enregistrer took its own copy, so this copy is given the face before its extent is
        // worked out.
        enregistre.Face = ctx.doc.Face;
        dessus = !RepeindreElements(ctx, s, {{&enregistre, DansUnMagasinDePistes(e)}});
    }
    if (dessus) {
        Tracer(ctx, s, e);
    }
    Montrer(ctx);
    // Only a recorded element drawn over the picture returns true; repainting by layers already
    // restores holes.
    return ajoute && dessus;
}

void Commande(const ServicesEnregistrement& ctx, Surface& s, Genre genre, float T, float X1,
              float Y1, float X2, float Y2, const std::string& texte) {
    DessinerEtEnregistrer(ctx, s, Element(Descripteur(genre).code, T, X1, Y1, X2, Y2, texte));
}

// The track may have covered drill holes: the pads of the face within its reach get their
// white dot back. Holes elsewhere were not touched, and repainting all of them would cost the
// largest typons milliseconds a segment.
void RepeindreTrous(const Document& doc, Surface& s, const ElementTypon& piste) {
    // Any face other than 1 uses the second face's pads.
    const Magasin& pastilles = doc.Face == 1 ? doc.Pastilles1 : doc.Pastilles2;
    // Example: a track of size 8 reaches 4 + 1 + 1 = 6 units beyond its end points.
    const float portee = std::fabs(piste.TailleElem) / 2 + RayonTrou + 1;
    const float gauche = std::min(piste.X1, piste.X2) - portee;
    const float droite = std::max(piste.X1, piste.X2) + portee;
    const float haut = std::min(piste.Y1, piste.Y2) - portee;
    const float bas = std::max(piste.Y1, piste.Y2) + portee;
    s.setDrawWidth(1);
    s.setFillStyle(0);
    s.setFillColor(Blanc);
    for (int i = 1; i <= pastilles.Nb(); ++i) {
        const ElementTypon& p = pastilles[i];
        // Pads with their centre outside the box, triangles, filled forms and erased elements keep
        // their look.
        if (!(p.X1 >= gauche && p.X1 <= droite && p.Y1 >= haut && p.Y1 <= bas) ||
            p.Genre == Genres::Triangle || p.Genre == Genres::FormePleine ||
            p.Etape == EtapeEffacee) {
            continue;
        }
        s.Circle(p.X1, p.Y1, RayonTrou, Blanc);
    }
}

std::optional<std::string_view> Forme(float orientation, std::span<const std::string_view> formes) {
    for (std::size_t i = 0; i < formes.size(); ++i) {
        // Exact comparison: only whole orientations that index the list give a form, so 0.5 or 4
        // give none.
        if (orientation == static_cast<float>(i)) {
            return formes[i];
        }
    }
    return std::nullopt;
}

void Composant(const ServicesEnregistrement& ctx, Surface& s,
               std::span<const std::string_view> formes, const ElementTypon& valeurs) {
    const std::optional<std::string_view> genre = Forme(ctx.edition.OrientationComposant, formes);
    if (!genre) {
        ctx.doc.Enregistre = false;
        return;
    }
    ElementTypon e = valeurs;
    e.Genre = *genre;
    DessinerEtEnregistrer(ctx, s, e);
}

// Pins per row of an outline of length T and half pitch e, as the outline draws its stubs.
long long PinsParRangee(float T, float e) {
    // Also rejects NaN, which fails every comparison.
    if (!(e > 0)) {
        return 0;
    }
    // Example: T = 20 and e = 1.27 give floor(20 / 2.54) = 7 pins per row.
    const double n = std::floor(static_cast<double>(T) / (2.0 * e));
    // Negative or NaN counts become 0, and large ones stop at the 16-bit limit.
    return n > 0 ? static_cast<long long>(std::min(n, PinsParRangeeMaximum)) : 0;
}

// Pad centres at the outer ends of the pin stubs: the two rows, 6e apart.
std::vector<Point> PositionsPins(std::string_view genre, float T, float X1, float Y1, float e) {
    const bool vertical = genre == Genres::Dil1 || genre == Genres::Dil3;
    const long long n = PinsParRangee(T, e);
    std::vector<Point> pins;
    pins.reserve(static_cast<std::size_t>(2 * n));
    // Rows at -2e and +4e across the outline, 6e apart; pins step 2e from the first point in the
    // negative direction. Example: e = 1.27 horizontal puts the first pin at X1 - 2.54, on Y1 -
    // 2.54 and Y1 + 5.08.
    for (const float rangee : {-2 * e, 4 * e}) {
        for (long long v = 1; v <= n; ++v) {
            const float pas = 2 * e * static_cast<float>(v);
            pins.push_back(vertical ? Point{X1 + rangee, Y1 - pas} : Point{X1 - pas, Y1 + rangee});
        }
    }
    return pins;
}

// The pads and the outline must all fit, or none is drawn.
bool AutoriseDil(const ServicesEnregistrement& ctx, std::string_view genre, int nbPins) {
    // One step per pad plus one for the outline: 14 pins need 15 steps, with 14 elements in the
    // square pad store and 1 in the outline's store.
    const int etapes = nbPins + 1;
    if (nbPins > 0 && !Autorise(ctx, Genres::PastCarree, etapes, nbPins)) {
        return false;
    }
    return Autorise(ctx, genre, etapes, 1);
}

} // namespace

void RepeindreEtapeAnnulee(const ServicesEnregistrement& ctx, Surface& s) {
    const Document& doc = ctx.doc;
    std::vector<std::pair<const ElementTypon*, bool>> elements;
    if (!doc.Retablir.empty()) {
        // The undone step is the last one on the redo list; stores 2 and 3 are repainted as
        // tracks.
        for (const ElementRetire& r : doc.Retablir.back().elements) {
            elements.emplace_back(&r.element, r.magasin == 2 || r.magasin == 3);
        }
    }
    RepeindreOuRedessiner(ctx, s, elements);
}

void RepeindreEtapeRetablie(const ServicesEnregistrement& ctx, Surface& s) {
    const Document& doc = ctx.doc;
    std::vector<std::pair<const ElementTypon*, bool>> elements;
    // A redone step whose number matches the last erasure is that erasure, so the elements it
    // removes are repainted.
    if (!doc.Effacements.empty() && doc.Effacements.back().numero == doc.NumEtape) {
        for (const ElementRetire& r : doc.Effacements.back().elements) {
            elements.emplace_back(&r.element, r.magasin == 2 || r.magasin == 3);
        }
    } else {
        // A recording step comes back at the ends of its stores.
        const auto magasins = doc.magasins();
        for (std::size_t m = 0; m < magasins.size(); ++m) {
            const Magasin& magasin = *magasins[m];
            // Each store is walked back from its end for as long as its elements carry the current
            // step number.
            for (int i = magasin.Nb(); i >= 1 && magasin[i].Etape == doc.NumEtape; --i) {
                elements.emplace_back(&magasin[i], m == 2 || m == 3);
            }
        }
    }
    // If no elements were found, RepeindreElements refuses and the whole typon is redrawn.
    RepeindreOuRedessiner(ctx, s, elements);
}

float TaillePastillesDil(const ServicesEnregistrement& ctx) {
    return ctx.edition.TaillePastilleDil;
}

void DessinPastRonde(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                     float Y1, float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::PastRonde, TailleElem, X1, Y1, X2, Y2, Texte);
}

void DessinPiste(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                 float Y1, float X2, float Y2, const std::string& Texte) {
    const ElementTypon piste = Element(Genres::Piste, TailleElem, X1, Y1, X2, Y2, Texte);
    // The holes are repainted only when the track was drawn over the picture.
    if (DessinerEtEnregistrer(ctx, s, piste)) {
        RepeindreTrous(ctx.doc, s, piste);
    }
}

void DessinPastCarre(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                     float Y1, float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::PastCarree, TailleElem, X1, Y1, X2, Y2, Texte);
}

void DessinPastCIH(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                   float Y1, float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::PastCIH, TailleElem, X1, Y1, X2, Y2, Texte);
}

void DessinPastCIV(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                   float Y1, float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::PastCIV, TailleElem, X1, Y1, X2, Y2, Texte);
}

void EcriTexte(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
               float /*X2*/, float /*Y2*/, const std::string& Texte) {
    const float vertical = ctx.edition.TexteVertical ? 1.0F : 0.0F;
    const float gras = ctx.edition.TexteGras ? 1.0F : 0.0F;
    // The options take the place of the second point, so the caller's X2 and Y2 are dropped.
    Commande(ctx, s, Genre::Texte, TailleElem, X1, Y1, vertical, gras, Texte);
}

void FormePleine(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                 float Y1, float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::FormePleine, TailleElem, X1, Y1, X2, Y2, Texte);
}

void Rectangle(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
               float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::Rectangle, TailleElem, X1, Y1, X2, Y2, Texte);
}

void Rond(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
          float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::Rond, TailleElem, X1, Y1, X2, Y2, Texte);
}

void Ligne(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
           float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::Ligne, TailleElem, X1, Y1, X2, Y2, Texte);
}

void Resistance(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
                float X2, float Y2, const std::string& Texte) {
    Composant(ctx, s, FormesResistance, Element({}, TailleElem, X1, Y1, X2, Y2, Texte));
}

void Condensateur(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1,
                  float Y1, float X2, float Y2, const std::string& Texte) {
    Composant(ctx, s, FormesCondensateur, Element({}, TailleElem, X1, Y1, X2, Y2, Texte));
}

void DessinDil(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
               float X2, float Y2, const std::string& Texte) {
    const std::optional<std::string_view> genre =
        Forme(ctx.edition.OrientationComposant, FormesDil);
    if (!genre) {
        ctx.doc.Enregistre = false;
        return;
    }
    // X2 carries the half pitch e of the package.
    const std::vector<Point> pins = ctx.edition.DilPastilles
                                        ? PositionsPins(*genre, TailleElem, X1, Y1, X2)
                                        : std::vector<Point>{};
    // The whole package is checked before the first pad is drawn, so a refusal leaves nothing half
    // made.
    if (!AutoriseDil(ctx, *genre, static_cast<int>(pins.size()))) {
        return;
    }
    const float taille = TaillePastillesDil(ctx);
    for (const Point& pin : pins) {
        // Each pad goes through DessinPastCarre, so it is its own undo step and is checked again
        // on its own.
        DessinPastCarre(ctx, s, taille, pin.x, pin.y, 0, 0, "N");
    }
    // The outline is recorded last, after all its pads.
    DessinerEtEnregistrer(ctx, s, Element(*genre, TailleElem, X1, Y1, X2, Y2, Texte));
}

void Triangle(const ServicesEnregistrement& ctx, Surface& s, float TailleElem, float X1, float Y1,
              float X2, float Y2, const std::string& Texte) {
    Commande(ctx, s, Genre::Triangle, TailleElem, X1, Y1, X2, Y2, Texte);
}

} // namespace velorne
