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

void TracerPastilleSansTexte(ContexteRendu& c, Surface& s) {
    if (c.tampon.Genre != Genres::Texte) {
        TracerPastille(c, s);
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
        Reduire(c.tampon, facteur);
        try {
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
    if (o.serigraphie) {
        Apercevoir(c, apercu, doc.Seri1, facteur, &TracerSeri);
    }
    if (o.faceCuivre) {
        Apercevoir(c, apercu, doc.Pistes1, facteur, &TracerPisteCourante);
        Apercevoir(c, apercu, doc.Pastilles1, facteur, &TracerPastilleSansTexte);
    }
    if (o.faceComposants) {
        Apercevoir(c, apercu, doc.Pistes2, facteur, &TracerPisteCourante);
        Apercevoir(c, apercu, doc.Pastilles2, facteur, &TracerPastilleSansTexte);
    }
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
