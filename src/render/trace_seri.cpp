/*
 * Draws outline components (lines, rectangles, circles, resistors, capacitors and DIL bodies) in
 * black with no fill. TracerSeri looks the buffer's code up once through GenreDuCodeRecent, runs
 * its renderer only when the code belongs to the Seri group, and refreshes the surface unless fast
 * display is on. Each renderer receives TailleElem and the buffer's two points, whose meaning
 * differs by shape: for a resistor X2 is the half-height and Y2 the lead length, and for a DIL X2
 * sets the pin spacing. Shapes with two orientations pick one by an exact compare of the code
 * string.
 */
#include "render/trace_seri.h"

#include "document/genres.h"
#include "render/rendus_genres.h"
#include "render/trace_genre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace velorne {

namespace {

constexpr int StyleTransparent = 1;

// Angles as the arcs were always written: degrees times 2 pi over 360.
constexpr float Angle0 = 0.0F;
// Evaluates to about 1.5708, the same value as pi/2; the other angles follow the same rule.
constexpr float Angle90 = 565.486677F / 360;
constexpr float Angle180 = 1130.973354F / 360;
constexpr float Angle270 = 1696.460031F / 360;

// Overhang of a DIL body past its end pins, in the surface's units even on the printer.
constexpr float DebordDil = 6.0F;
// The pin walk counts with a 16-bit number.
constexpr long long PinsMaximum = 32767;

// Overwrites the caller's fill, colour and width without restoring them; every component outline
// below relies on this state.
void preparerContour(Surface& s) {
    s.setFillStyle(StyleTransparent);
    s.setForeColor(Noir);
    s.setDrawWidth(1);
}

// The body of length T sits between two leads of length Y2 running left from X1. With T=20,
// X1=100, Y2=5, X2=3 the leads span x 100..95 and 75..70, and the box spans x 75..95 and y
// Y1-3..Y1+3.
void resistanceHorizontale(Surface& s, float T, float X1, float Y1, float X2, float Y2) {
    s.Line(X1, Y1, X1 - Y2, Y1);
    s.Line(X1 - T - Y2, Y1, X1 - T - 2 * Y2, Y1);
    s.Box(X1 - T - Y2, Y1 - X2, X1 - Y2, Y1 + X2);
}

// The same layout turned upright, running towards smaller y from Y1.
void resistanceVerticale(Surface& s, float T, float X1, float Y1, float X2, float Y2) {
    s.Line(X1, Y1, X1, Y1 - Y2);
    s.Line(X1, Y1 - T - Y2, X1, Y1 - T - 2 * Y2);
    s.Box(X1 - X2, Y1 - T - Y2, X1 + X2, Y1 - Y2);
}

void arc(Surface& s, float x, float y, float r, float debut, float fin) {
    s.Circle(x, y, r, std::nullopt, debut, fin);
}

// The plates sit 2 units inside each end of T and are joined by lines at Y1-r and Y1+r. On a
// surface other than the front view, a face other than 1 or 2 gets only the two lines.
void condensateurHorizontal(const ContexteRendu& c, Surface& s, float T, float X1, float Y1,
                            float r) {
    const float droite = X1 - 2;
    const float gauche = X1 - (T - 2);
    if (c.face() == 1 || s.kind() == GenreSurface::VueAvant) {
        arc(s, droite, Y1, r, Angle270, Angle90);
        arc(s, gauche, Y1, r, Angle90, Angle270);
    } else if (c.face() == 2) {
        // Seen from the other side the plates curve inwards.
        arc(s, droite, Y1, r, Angle90, Angle270);
        arc(s, gauche, Y1, r, Angle270, Angle90);
    }
    s.Line(X1 - 2, Y1 - r, X1 - (T - 1), Y1 - r);
    s.Line(X1 - 2, Y1 + r, X1 - (T - 1), Y1 + r);
}

// The upright form ignores the face, so both sides draw the same arcs.
void condensateurVertical(Surface& s, float T, float X1, float Y1, float r) {
    arc(s, X1, Y1 - 2, r, Angle180, Angle0);
    arc(s, X1, Y1 - (T - 2), r, Angle0, Angle180);
    s.Line(X1 - r, Y1 - 1, X1 - r, Y1 - (T - 1));
    s.Line(X1 + r, Y1 - 1, X1 + r, Y1 - (T - 1));
}

// Body, notch and pin rows of the four DIL forms.
struct FormeDil {
    std::string_view genre;
    bool vertical;
    void (*encoche)(Surface&, float T, float X1, float Y1, float e);
};

// Looked up by the buffer's code. Each notch is a small box at one end of the body: at the X1 end
// for Dil0 and Dil1, and at the far X1-T end for Dil2 and Dil3.
constexpr std::array<FormeDil, 4> FormesDil{{
    {Genres::Dil0, false,
     [](Surface& s, float, float X1, float Y1, float e) {
         s.Box(X1 - e + DebordDil, Y1, X1 + DebordDil, Y1 + 2 * e);
     }},
    {Genres::Dil1, true,
     [](Surface& s, float, float X1, float Y1, float e) {
         s.Box(X1, Y1 + DebordDil - e, X1 + 2 * e, Y1 + DebordDil);
     }},
    {Genres::Dil2, false,
     [](Surface& s, float T, float X1, float Y1, float e) {
         s.Box(X1 - T - DebordDil, Y1, X1 - T - DebordDil + e, Y1 + 2 * e);
     }},
    {Genres::Dil3, true,
     [](Surface& s, float T, float X1, float Y1, float e) {
         s.Box(X1, Y1 - T - DebordDil, X1 + 2 * e, Y1 - T - DebordDil + e);
     }},
}};

// Pins per row: every 2e along the body while 2e·v stays within T.
long long nombrePins(float T, float e) {
    // A zero, negative or NaN spacing gives no pins instead of dividing by zero.
    if (!(e > 0)) {
        return 0;
    }
    // For T=20 and e=2 this gives n=5.
    const double n = std::floor(static_cast<double>(T) / (2.0 * e));
    if (!(n > 0)) {
        return 0;
    }
    // Clamped so that a huge T over a tiny e cannot push the count past PinsMaximum.
    return static_cast<long long>(std::min(n, static_cast<double>(PinsMaximum)));
}

void dilHorizontal(Surface& s, float T, float X1, float Y1, float e) {
    // The body is 4e across, from Y1-e to Y1+3e, and reaches DebordDil beyond both X1 and X1-T.
    s.Box(X1 - T - DebordDil, Y1 - e, X1 + DebordDil, Y1 + 3 * e);
    for (long long v = 1; v <= nombrePins(T, e); ++v) {
        // Pins step away from X1 by 2e each time. With e=2 and T=20 they fall at X1-4, X1-8, and
        // so on down to X1-20, each drawn as a stub above and below the body.
        const float x = X1 - 2 * e * static_cast<float>(v);
        s.Line(x, Y1 - e, x, Y1 - 2 * e);
        s.Line(x, Y1 + 3 * e, x, Y1 + 4 * e);
    }
}

void dilVertical(Surface& s, float T, float X1, float Y1, float e) {
    s.Box(X1 - e, Y1 - T - DebordDil, X1 + 3 * e, Y1 + DebordDil);
    for (long long v = 1; v <= nombrePins(T, e); ++v) {
        const float y = Y1 - 2 * e * static_cast<float>(v);
        s.Line(X1 - e, y, X1 - 2 * e, y);
        s.Line(X1 + 3 * e, y, X1 + 4 * e, y);
    }
}

} // namespace

// TracerCondensateur takes 4/10 of this as the plate radius: 4 units on the drawing window and
// front view, and 0.8 × EchelleImpression in the preview.
float EchelleCondensateur(const EtatDessin& etat, GenreSurface genre) {
    switch (genre) {
    case GenreSurface::Apercu:
        return 10.0F / 5 * etat.EchelleImpression;
    case GenreSurface::Imprimante:
        // The printer value scales with the printer's twips per unit and inversely with
        // MesureImprimante.
        return 10 * etat.TwipsParUniteX / etat.MesureImprimante * etat.EchelleImpression;
    case GenreSurface::FenetreDessin:
    case GenreSurface::VueAvant:
        break;
    }
    return 10.0F;
}

void TracerSeri(ContexteRendu& c, Surface& s) {
    // The code looked up once for both its group and its renderer.
    const Genre genre = GenreDuCodeRecent(c.tampon.Genre);
    // A code from another group draws nothing, but the refresh below still runs.
    if (Descripteur(genre).groupe == Groupe::Seri) {
        if (const Rendu rendu = RenduDuGenre(genre)) {
            const Tampon& t = c.tampon;
            rendu(c, s, t.TailleElem, t.X1, t.Y1, t.X2, t.Y2, t.Texte);
        }
    }
    if (!c.etat.AffichageRapide) {
        s.Refresh();
    }
}

void TracerLigne(ContexteRendu& /*c*/, Surface& s, float /*T*/, float X1, float Y1, float X2,
                 float Y2, const std::string& /*Texte*/) {
    // Made whole beforehand: built from its bytes at each call, the colour would be read back
    // before they reach memory.
    static constexpr std::optional<Couleur> noir = Noir;
    s.setDrawWidth(1);
    s.Line(X1, Y1, X2, Y2, noir);
}

void TracerRectangle(ContexteRendu& /*c*/, Surface& s, float /*T*/, float X1, float Y1, float X2,
                     float Y2, const std::string& /*Texte*/) {
    s.setDrawWidth(1);
    s.setFillStyle(StyleTransparent);
    s.Box(X1, Y1, X2, Y2, Noir);
}

void TracerRond(ContexteRendu& /*c*/, Surface& s, float T, float X1, float Y1, float /*X2*/,
                float /*Y2*/, const std::string& /*Texte*/) {
    s.setDrawWidth(1);
    s.setFillStyle(StyleTransparent);
    // A negative or non-finite radius draws nothing.
    if (std::isfinite(T) && T >= 0) {
        s.Circle(X1, Y1, T, Noir);
    }
}

void TracerResistance(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float Y2,
                      const std::string& /*Texte*/) {
    preparerContour(s);
    // An exact string compare, so any other code reaching this renderer only sets up the pen.
    if (c.tampon.Genre == Genres::Resistance0) {
        resistanceHorizontale(s, T, X1, Y1, X2, Y2);
    } else if (c.tampon.Genre == Genres::Resistance1) {
        resistanceVerticale(s, T, X1, Y1, X2, Y2);
    }
}

void TracerCondensateur(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float /*X2*/,
                        float /*Y2*/, const std::string& /*Texte*/) {
    preparerContour(s);
    // This radius is used both for the plate arcs and for the distance of the joining lines from
    // the axis.
    const float r = 4 * EchelleCondensateur(c.etat, s.kind()) / 10;
    if (c.tampon.Genre == Genres::Condensateur0) {
        condensateurHorizontal(c, s, T, X1, Y1, r);
    } else if (c.tampon.Genre == Genres::Condensateur1) {
        condensateurVertical(s, T, X1, Y1, r);
    }
}

void TracerDil(ContexteRendu& c, Surface& s, float T, float X1, float Y1, float X2, float /*Y2*/,
               const std::string& /*Texte*/) {
    preparerContour(s);
    const auto forme = std::find_if(FormesDil.begin(), FormesDil.end(),
                                    [&](const FormeDil& f) { return f.genre == c.tampon.Genre; });
    // Codes other than the four DIL forms draw nothing.
    if (forme == FormesDil.end()) {
        return;
    }
    // The same e sets the pin spacing, the body height and the notch size.
    const float e = X2;
    if (forme->vertical) {
        dilVertical(s, T, X1, Y1, e);
    } else {
        dilHorizontal(s, T, X1, Y1, e);
    }
    forme->encoche(s, T, X1, Y1, e);
}

} // namespace velorne
