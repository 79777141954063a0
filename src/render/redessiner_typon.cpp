#include "render/redessiner_typon.h"

#include "document/genres.h"
#include "render/grilles.h"
#include "render/marques.h"
#include "render/outils.h"
#include "render/raster_surface.h"
#include "render/rendus_genres.h"
#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace velorne {

namespace {

using Traceur = void (*)(ContexteRendu&, Surface&);

struct Couche {
    const Magasin Document::*magasin;
    Traceur tracer;
    bool pistes; // its elements are drawn as tracks whatever their kind
};

using OrdreCouches = std::array<Couche, 6>;

// Far face first, its silkscreen at the very bottom; the near face's silkscreen on top.
const OrdreCouches FacePrincipaleDessus{{
    {&Document::Seri2, &TracerSeri, false},
    {&Document::Pistes2, &TracerPisteCourante, true},
    {&Document::Pastilles2, &TracerPastille, false},
    {&Document::Pistes1, &TracerPisteCourante, true},
    {&Document::Pastilles1, &TracerPastille, false},
    {&Document::Seri1, &TracerSeri, false},
}};

const OrdreCouches FaceOpposeeDessus{{
    {&Document::Seri1, &TracerSeri, false},
    {&Document::Pistes1, &TracerPisteCourante, true},
    {&Document::Pastilles1, &TracerPastille, false},
    {&Document::Pistes2, &TracerPisteCourante, true},
    {&Document::Pastilles2, &TracerPastille, false},
    {&Document::Seri2, &TracerSeri, false},
}};

// Integer form of a coordinate, halves to even, kept inside 16 bits.
std::int16_t EnEntier16(float valeur) {
    constexpr float bas = std::numeric_limits<std::int16_t>::min();
    constexpr float haut = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(valeur), bas, haut));
}

void Elargir(EtatDessin& etat, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    const std::int16_t xi = EnEntier16(x);
    const std::int16_t yi = EnEntier16(y);
    etat.MaxiX = std::max(etat.MaxiX, xi);
    etat.MiniX = std::min(etat.MiniX, xi);
    etat.MaxiY = std::max(etat.MaxiY, yi);
    etat.MiniY = std::min(etat.MiniY, yi);
}

void ElargirMagasin(EtatDessin& etat, const Magasin& magasin) {
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& e = magasin[i];
        const Cadre cadre = DescripteurDuCode(e.Genre).cadre;
        if (cadre != Cadre::Aucun) {
            Elargir(etat, e.X1, e.Y1);
        }
        if (cadre == Cadre::DeuxPoints) {
            Elargir(etat, e.X2, e.Y2);
        }
    }
}

void TracerSansArret(ContexteRendu& ctx, Surface& surface, Traceur tracer) {
    try {
        tracer(ctx, surface);
    } catch (const std::exception&) {
        // One failing element never stops the redraw.
    }
}

// The user box a raster surface shows, widened by a few pixels for pens; none on paper, whose
// renderers differ from the screen's.
std::optional<BoiteUnites> BoiteVisible(const Surface& surface) {
    if (surface.kind() == GenreSurface::Imprimante) {
        return std::nullopt;
    }
    const double gauche = surface.ScaleLeft();
    const double haut = surface.ScaleTop();
    const double droite = gauche + surface.ScaleWidth();
    const double bas = haut + surface.ScaleHeight();
    const auto [pxA, pyA] = surface.VersPixel(static_cast<float>(gauche), static_cast<float>(haut));
    const auto [pxB, pyB] = surface.VersPixel(static_cast<float>(droite), static_cast<float>(bas));
    const double pixelsX = std::abs(static_cast<double>(pxB) - pxA);
    const double pixelsY = std::abs(static_cast<double>(pyB) - pyA);
    if (!(pixelsX >= 1) || !(pixelsY >= 1)) {
        return std::nullopt;
    }
    constexpr double PixelsDeMarge = 4;
    const double margeX = PixelsDeMarge * std::abs(droite - gauche) / pixelsX + 1;
    const double margeY = PixelsDeMarge * std::abs(bas - haut) / pixelsY + 1;
    const BoiteUnites boite{std::min(gauche, droite) - margeX, std::min(haut, bas) - margeY,
                            std::max(gauche, droite) + margeX, std::max(haut, bas) + margeY};
    if (!std::isfinite(boite.gauche) || !std::isfinite(boite.haut) ||
        !std::isfinite(boite.droite) || !std::isfinite(boite.bas)) {
        return std::nullopt;
    }
    return boite;
}

// Both points well inside the box: drawn whatever its kind, without looking the kind up.
bool AuCoeur(const ElementTypon& e, const BoiteUnites& visible) {
    const double marge = 2 * std::abs(static_cast<double>(e.TailleElem)) + 8;
    const double gauche = visible.gauche + marge;
    const double droite = visible.droite - marge;
    const double haut = visible.haut + marge;
    const double bas = visible.bas - marge;
    return e.X1 >= gauche && e.X1 <= droite && e.X2 >= gauche && e.X2 <= droite && e.Y1 >= haut &&
           e.Y1 <= bas && e.Y2 >= haut && e.Y2 <= bas;
}

// Draws the live elements of one store; those of a step being undone are not drawn, nor those
// lying wholly outside the box the surface shows.
void DessinerMagasin(ContexteRendu& ctx, Surface& surface, const Couche& couche,
                     const std::optional<BoiteUnites>& visible) {
    const Document& doc = ctx.doc;
    const Magasin& magasin = doc.*couche.magasin;
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& element = magasin[i];
        if (element.Etape == doc.EtapeAnnulee || element.Etape == EtapeEffacee) {
            continue;
        }
        if (visible && !AuCoeur(element, *visible)) {
            const std::optional<BoiteUnites> etendue = EtendueEcran(element, couche.pistes, 0);
            if (etendue && !etendue->rencontre(*visible)) {
                continue;
            }
        }
        ChargerTampon(ctx.tampon, element);
        TracerSansArret(ctx, surface, couche.tracer);
    }
}

// The selection marks of the edited face, over everything else as the clicks left them.
void DessinerMarques(ContexteRendu& ctx, Surface& surface) {
    if (surface.kind() != GenreSurface::FenetreDessin) {
        return;
    }
    const Document& doc = ctx.doc;
    const auto magasins = doc.magasins();
    for (std::size_t m = 0; m < magasins.size(); ++m) {
        if (!MagasinDeLaFace(static_cast<int>(m), ctx.face())) {
            continue;
        }
        const Magasin& magasin = *magasins[m];
        for (int i = 1; i <= magasin.Nb(); ++i) {
            const ElementTypon& e = magasin[i];
            if (e.Marque && e.Etape != EtapeEffacee && e.Etape != doc.EtapeAnnulee) {
                PeindreMarque(ctx, surface, e, true);
            }
        }
    }
}

// The whole redraw is one batch for the surface, ended whatever happens.
class LotDessin {
public:
    explicit LotDessin(Surface& surface) : surface_(surface) { surface_.commencerLot(); }
    ~LotDessin() { surface_.terminerLot(); }
    LotDessin(const LotDessin&) = delete;
    LotDessin& operator=(const LotDessin&) = delete;

private:
    Surface& surface_;
};

const OrdreCouches* ChoisirOrdre(std::int16_t face, const Surface& surface) {
    if (face == 1 || surface.kind() == GenreSurface::VueAvant) {
        return &FacePrincipaleDessus;
    }
    if (face == 2) {
        return &FaceOpposeeDessus;
    }
    return nullptr;
}

void DessinerCadreFantaisie(ContexteRendu& ctx, Surface& surface) {
    CalculerCadre(ctx, surface);
    const EtatDessin& etat = ctx.etat;
    surface.setDrawWidth(5);
    surface.FilledBox(static_cast<float>(etat.MiniX - 20), static_cast<float>(etat.MiniY - 20),
                      static_cast<float>(etat.MaxiX + 20), static_cast<float>(etat.MaxiY + 20),
                      FantaisieFond);
    surface.setDrawWidth(1);
}

void PreparerFenetreDessin(ContexteRendu& ctx, Surface& surface, bool avis = true) {
    EtatDessin& etat = ctx.etat;
    surface.setBackColor(ctx.couleurs[CouleurFond]);
    surface.Cls();
    etat.AffichageFantaisie = etat.mnuEncadre ? 1 : 0;
    if (etat.mnuEncadre) {
        DessinerCadreFantaisie(ctx, surface);
    } else if (etat.mnuPoints) {
        DessinerGrillePoints(ctx, surface);
    } else {
        DessinerGrilleLignes(ctx, surface);
    }
    if (avis && etat.AvisDessin && etat.AfficherAvisDessin) {
        etat.AfficherAvisDessin();
    }
}

// The pixels of the picture holding every cell of the box, and a pixel more all round.
QRect PixelsDeLaBoite(const RasterSurface& surface, const BoiteUnites& boite) {
    const auto [xa, ya] =
        surface.VersPixel(static_cast<float>(boite.gauche), static_cast<float>(boite.haut));
    const auto [xb, yb] =
        surface.VersPixel(static_cast<float>(boite.droite), static_cast<float>(boite.bas));
    // A cell spans up to this many pixels past the one under its centre.
    const auto [x1, y1] =
        surface.VersPixel(static_cast<float>(boite.gauche + 1), static_cast<float>(boite.haut + 1));
    const int cellule = std::max(std::abs(x1 - xa), std::abs(y1 - ya)) + 1;
    return QRect(QPoint(std::min(xa, xb) - cellule, std::min(ya, yb) - cellule),
                 QPoint(std::max(xa, xb) + cellule, std::max(ya, yb) + cellule));
}

// The box EtendueEcran gives, as the stores' index holds it.
std::optional<BoiteZone> EtendueIndexee(const ElementTypon& e, bool commePiste, double em) {
    const std::optional<BoiteUnites> b = EtendueEcran(e, commePiste, em);
    if (!b) {
        return std::nullopt;
    }
    return BoiteZone{b->gauche, b->haut, b->droite, b->bas};
}

// The marked elements a part meets, by store in the order of Document::magasins().
using MarquesRencontrees = std::array<std::vector<const ElementTypon*>, 6>;

// Draws, in store order, the live elements of one store whose cells may lie in `cellules`,
// found through the store's index. False when one is a filled triangle: its flood reads what
// lies around the part, so only a whole redraw paints it as a whole redraw would.
bool DessinerPartieMagasin(ContexteRendu& ctx, Surface& surface, const Couche& couche,
                           const BoiteUnites& cellules, double emTexte,
                           std::vector<const ElementTypon*>& marquees, std::vector<int>& indices) {
    const Document& doc = ctx.doc;
    const Magasin& magasin = doc.*couche.magasin;
    magasin.indicesDansZone({&EtendueIndexee, couche.pistes, emTexte},
                            {cellules.gauche, cellules.haut, cellules.droite, cellules.bas},
                            indices);
    for (const int i : indices) {
        const ElementTypon& element = magasin[i];
        if (element.Etape == doc.EtapeAnnulee || element.Etape == EtapeEffacee) {
            continue;
        }
        if (!couche.pistes && element.Genre == Genres::Triangle) {
            return false;
        }
        if (element.Marque) {
            marquees.push_back(&element);
        }
        ChargerTampon(ctx.tampon, element);
        TracerSansArret(ctx, surface, couche.tracer);
    }
    return true;
}

// Clears the part being repainted, whatever happens.
class Decoupe {
public:
    Decoupe(RasterSurface& surface, QRect zone) : surface_(surface) { surface_.setDecoupe(zone); }
    ~Decoupe() { surface_.setDecoupe(std::nullopt); }
    Decoupe(const Decoupe&) = delete;
    Decoupe& operator=(const Decoupe&) = delete;

private:
    RasterSurface& surface_;
};

} // namespace

void PreparerFaceCourante(ContexteRendu& ctx) {
    const std::int16_t face = ctx.face();
    if (face == 1 || face == 2) {
        ctx.tampon.CouleurTrait = ctx.couleurs[face == 1 ? CouleurFace1 : CouleurFace2];
        ctx.tampon.Face = face;
    }
}

void CalculerCadre(ContexteRendu& ctx, const Surface& surface) {
    EtatDessin& etat = ctx.etat;
    const Document& doc = ctx.doc;
    if (TotalElements(doc) == 0) {
        // Mirrored views have negative extents; the centre is at half their size.
        etat.MiniX = etat.MaxiX = EnEntier16(std::fabs(surface.ScaleWidth()) / 2);
        etat.MiniY = etat.MaxiY = EnEntier16(std::fabs(surface.ScaleHeight()) / 2);
    }
    for (const Magasin* magasin :
         {&doc.Pistes1, &doc.Pastilles1, &doc.Seri1, &doc.Pistes2, &doc.Pastilles2, &doc.Seri2}) {
        ElargirMagasin(etat, *magasin);
    }
}

double EmTexteEcran(const ContexteRendu& ctx, const RasterSurface& surface) {
    constexpr double PixelsParPoint = 96.0 / 72; // the screen texts are sized for
    const double pixelsParUnite =
        surface.image().width() / std::abs(static_cast<double>(surface.ScaleWidth()));
    const double em = PointsTexteEcran(ctx.zoom()) * PixelsParPoint / pixelsParUnite;
    return std::isfinite(em) && em > 0 ? em : 0;
}

bool RedessinerZone(ContexteRendu& ctx, RasterSurface& surface, const BoiteUnites& zone) {
    if (surface.kind() != GenreSurface::FenetreDessin || ctx.etat.mnuEncadre) {
        return false; // the frame follows every element
    }
    if (!std::isfinite(zone.gauche) || !std::isfinite(zone.haut) || !std::isfinite(zone.droite) ||
        !std::isfinite(zone.bas)) {
        return false;
    }
    const QRect pixels = PixelsDeLaBoite(surface, zone) & surface.image().rect();
    if (pixels.isEmpty()) {
        PreparerFaceCourante(ctx);
        return true;
    }
    // Cells seen in those pixels, whatever the direction of the scale.
    const BoiteUnites cellules{zone.gauche - 3, zone.haut - 3, zone.droite + 3, zone.bas + 3};
    const double em = EmTexteEcran(ctx, surface);
    const auto magasins = ctx.doc.magasins();
    MarquesRencontrees marques;
    std::vector<int> indices;
    bool exacte = true;
    {
        const Decoupe decoupe(surface, pixels);
        PreparerFenetreDessin(ctx, surface, false);
        if (const OrdreCouches* ordre = ChoisirOrdre(ctx.face(), surface)) {
            for (const Couche& couche : *ordre) {
                const Magasin* magasin = &(ctx.doc.*couche.magasin);
                const auto m = static_cast<std::size_t>(
                    std::find(magasins.begin(), magasins.end(), magasin) - magasins.begin());
                exacte = exacte && DessinerPartieMagasin(ctx, surface, couche, cellules, em,
                                                         marques[m], indices);
            }
            // Over everything, as the whole redraw paints them.
            for (std::size_t m = 0; exacte && m < marques.size(); ++m) {
                if (MagasinDeLaFace(static_cast<int>(m), ctx.face())) {
                    for (const ElementTypon* e : marques[m]) {
                        PeindreMarque(ctx, surface, *e, true);
                    }
                }
            }
        }
    }
    PreparerFaceCourante(ctx);
    return exacte;
}

void RedessinerTypon(ContexteRendu& ctx, Surface& surface) {
    const LotDessin lot(surface);
    surface.setMousePointer(PointeurSablier);
    if (surface.kind() == GenreSurface::FenetreDessin) {
        PreparerFenetreDessin(ctx, surface);
    }
    if (const OrdreCouches* ordre = ChoisirOrdre(ctx.face(), surface)) {
        const std::optional<BoiteUnites> visible = BoiteVisible(surface);
        for (const Couche& couche : *ordre) {
            DessinerMagasin(ctx, surface, couche, visible);
        }
        DessinerMarques(ctx, surface);
    }
    surface.setMousePointer(ctx.etat.Outil == Outils::Zoom ? PointeurPerso : PointeurDefaut);
    PreparerFaceCourante(ctx);
}

} // namespace velorne
