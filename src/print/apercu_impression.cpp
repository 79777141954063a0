#include "print/apercu_impression.h"

#include "document/genres.h"
#include "render/redessiner_typon.h"
#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace velorne {

namespace {

constexpr float Reduction = 5;
constexpr float TailleMinimum = 1.6F;
constexpr float XTitre = 20;
constexpr float ReductionTitre = 4;

using Traceur = void (*)(ContexteRendu&, Surface&);

// Preview pixels per drawing unit, across and down.
struct Facteurs {
    float x;
    float y;
};

void Reduire(Tampon& t, Facteurs f) {
    t.TailleElem = std::max(t.TailleElem / Reduction * f.x, TailleMinimum);
    t.X1 = t.X1 / Reduction * f.x;
    t.Y1 = t.Y1 / Reduction * f.y;
    t.X2 = t.X2 / Reduction * f.x;
    t.Y2 = t.Y2 / Reduction * f.y;
}

// The screen's text at zoom 1: 8 points, or 11 pixels high when vertical.
constexpr float PointsTexte = 8;
constexpr float PixelsTexteVertical = 11;

// A text too small to read at this size shows as the bar its letters cover, measured as the
// screen draws it at zoom 1 and reduced as the copper around it; a mirror turns the bar over
// with the copper.
void ApercevoirTexte(ContexteRendu& c, Surface& s, Facteurs f) {
    const Tampon& t = c.tampon;
    if (t.X2 != 0 && t.X2 != 1) {
        return;
    }
    s.setFontName("Arial");
    s.setFontUnderline(false);
    s.setFontBold(t.Y2 == 1);
    s.setFontSize(PointsTexte);
    const float longueur = s.TextWidth(t.Texte) / Reduction;
    if (t.X2 == 1) {
        const float epaisseur = PixelsTexteVertical / Reduction;
        s.FilledBox(t.X1, t.Y1 - longueur * f.y, t.X1 + epaisseur * f.x, t.Y1, Noir);
    } else {
        const float epaisseur = s.TextHeight(t.Texte) / Reduction;
        s.FilledBox(t.X1, t.Y1, t.X1 + longueur * f.x, t.Y1 + epaisseur * f.y, Noir);
    }
}

void Apercevoir(ContexteRendu& c, Surface& apercu, const Magasin& magasin, Facteurs facteur,
                Traceur tracer) {
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& element = magasin[i];
        if (element.Etape == EtapeEffacee) {
            continue;
        }
        ChargerTampon(c.tampon, element);
        const bool texte = c.tampon.Genre == Genres::Texte;
        const float x2 = c.tampon.X2;
        const float y2 = c.tampon.Y2;
        Reduire(c.tampon, facteur);
        try {
            if (texte) {
                c.tampon.X2 = x2;
                c.tampon.Y2 = y2;
                ApercevoirTexte(c, apercu, facteur);
                continue;
            }
            tracer(c, apercu);
        } catch (const std::exception&) {
            // A drawing error never stops the preview.
        }
    }
}

// The shift is in tens of twips on paper: the preview moves by as much of its drawing.
void Decaler(const ContexteRendu& c, Surface& apercu, const OptionsImpression& o) {
    const float twipsParPixelX = c.etat.TwipsParUniteX * Reduction;
    const float twipsParPixelY = c.etat.TwipsParUniteY * Reduction;
    apercu.setScale(-o.decalageX * TwipsParDecalage / twipsParPixelX,
                    -o.decalageY * TwipsParDecalage / twipsParPixelY, std::abs(apercu.ScaleWidth()),
                    std::abs(apercu.ScaleHeight()));
}

} // namespace

void VueImpression(ContexteRendu& c, Surface& apercu, const OptionsImpression& o) {
    const int k = o.paysage ? 2 : 1;
    const float echelle = o.echelle / static_cast<float>(k);
    const Facteurs facteur{echelle * o.correction.x / 100, echelle * o.correction.y / 100};
    apercu.setMousePointer(PointeurSablier);
    c.etat.EchelleImpression = o.echelle;
    Decaler(c, apercu, o);
    apercu.Cls();
    const Document& doc = c.doc;
    const QSizeF feuille = FeuilleEnTwips(o);
    // Paper twips per preview pixel.
    const float parPixelX = c.etat.TwipsParUniteX * Reduction * static_cast<float>(k);
    const float parPixelY = c.etat.TwipsParUniteY * Reduction * static_cast<float>(k);
    const double largeur = feuille.width();
    const double hauteur = feuille.height();
    const GrilleCopies grille = GrilleDesCopiesFeuille(c, o);
    const int copies = std::clamp(o.copies, 1, grille.tiennent());
    const float gauche = apercu.ScaleLeft();
    const float haut = apercu.ScaleTop();
    for (int n = 0; n < copies; ++n) {
        const float dx = static_cast<float>(n % grille.colonnes) * grille.pasX / parPixelX;
        const float dy = static_cast<float>(n / grille.colonnes) * grille.pasY / parPixelY;
        // The silkscreen is never turned over, so it never goes under a mirrored copper.
        if (o.serigraphie && o.miroir == MiroirImpression::Sans) {
            apercu.setScale(gauche - dx, haut - dy, apercu.ScaleWidth(), apercu.ScaleHeight());
            Apercevoir(c, apercu, doc.Seri1, facteur, &TracerSeri);
        }
        // The sheet turned over as the printer turns it, in preview pixels; the copies with it.
        apercu.setScale(gauche - (o.miroir == MiroirImpression::Horizontal ? -dx : dx),
                        haut - (o.miroir == MiroirImpression::Vertical ? -dy : dy),
                        apercu.ScaleWidth(), apercu.ScaleHeight());
        const EchelleRetournee retournee(apercu, o.miroir, static_cast<float>(largeur / parPixelX),
                                         static_cast<float>(hauteur / parPixelY));
        if (o.faceCuivre) {
            Apercevoir(c, apercu, doc.Pistes1, facteur, &TracerPisteCourante);
            Apercevoir(c, apercu, doc.Pastilles1, facteur, &TracerPastille);
        }
        if (o.faceComposants) {
            Apercevoir(c, apercu, doc.Pistes2, facteur, &TracerPisteCourante);
            Apercevoir(c, apercu, doc.Pastilles2, facteur, &TracerPastille);
        }
    }
    apercu.setScale(gauche, haut, apercu.ScaleWidth(), apercu.ScaleHeight());
    PreparerFaceCourante(c);
    apercu.setMousePointer(PointeurDefaut);
}

void TitreApercu(ContexteRendu& c, Surface& apercu, const OptionsImpression& o,
                 const Surface& fenetreDessin) {
    if (!o.titre) {
        apercu.Cls();
        VueImpression(c, apercu, o);
        return;
    }
    CalculerCadre(c, fenetreDessin);
    apercu.setCurrentY(c.etat.MaxiY / ReductionTitre * o.echelle);
    apercu.setCurrentX(XTitre);
    apercu.Print(NomSansExtension(c.doc.NomTypon));
}

} // namespace velorne
