#include "render/redessiner_typon.h"

#include "document/genres.h"
#include "render/grilles.h"
#include "render/outils.h"
#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace velorne {

namespace {

using Traceur = void (*)(ContexteRendu&, Surface&);

struct Couche {
    Magasin Document::*magasin;
    Traceur tracer;
};

using OrdreCouches = std::array<Couche, 6>;

// Far face first, its silkscreen at the very bottom; the near face's silkscreen on top.
const OrdreCouches FacePrincipaleDessus{{
    {&Document::Seri2, &TracerSeri},
    {&Document::Pistes2, &TracerPisteCourante},
    {&Document::Pastilles2, &TracerPastille},
    {&Document::Pistes1, &TracerPisteCourante},
    {&Document::Pastilles1, &TracerPastille},
    {&Document::Seri1, &TracerSeri},
}};

const OrdreCouches FaceOpposeeDessus{{
    {&Document::Seri1, &TracerSeri},
    {&Document::Pistes1, &TracerPisteCourante},
    {&Document::Pastilles1, &TracerPastille},
    {&Document::Pistes2, &TracerPisteCourante},
    {&Document::Pastilles2, &TracerPastille},
    {&Document::Seri2, &TracerSeri},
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

void ElargirParGroupe(EtatDessin& etat, const Magasin& magasin, Groupe groupe) {
    for (int i = 1; i <= magasin.Nb(); ++i) {
        const ElementTypon& e = magasin[i];
        switch (groupe) {
        case Groupe::Pistes:
            Elargir(etat, e.X1, e.Y1);
            Elargir(etat, e.X2, e.Y2);
            break;
        case Groupe::Pastilles:
            if (e.Genre == Genres::Texte) {
                break;
            }
            Elargir(etat, e.X1, e.Y1);
            if (e.Genre == Genres::FormePleine) {
                Elargir(etat, e.X2, e.Y2);
            }
            break;
        case Groupe::Seri:
            Elargir(etat, e.X1, e.Y1);
            break;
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

// Draws one store, marking the elements of the undone step instead of drawing them.
void BalayerMagasin(ContexteRendu& ctx, Surface& surface, const Couche& couche) {
    Document& doc = ctx.doc;
    Magasin& magasin = doc.*couche.magasin;
    const int borne = magasin.Nb();
    for (int i = 1; i <= borne; ++i) {
        doc.IndElem = static_cast<std::int16_t>(i);
        ElementTypon& element = magasin[i];
        ChargerTampon(doc, element);
        doc.Face = element.Face;
        if (element.Etape == doc.EtapeAnnulee || element.Etape == EtapeEffacee) {
            element.Etape = EtapeEffacee;
            continue;
        }
        TracerSansArret(ctx, surface, couche.tracer);
    }
    // Only marked elements at the end leave the count, so that a marked element lying
    // before live ones can never push a live one out of the store.
    while (magasin.Nb() > 0 && magasin[magasin.Nb()].Etape == EtapeEffacee) {
        magasin.retirerDernier();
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

const OrdreCouches* ChoisirOrdre(const Document& doc, const Surface& surface) {
    if (doc.mnuFace1 || surface.kind() == GenreSurface::VueAvant) {
        return &FacePrincipaleDessus;
    }
    if (doc.mnuFace2) {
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

void PreparerFenetreDessin(ContexteRendu& ctx, Surface& surface) {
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
    if (etat.AvisDessin && etat.AfficherAvisDessin) {
        etat.AfficherAvisDessin();
    }
}

} // namespace

void PreparerFaceCourante(ContexteRendu& ctx) {
    Document& doc = ctx.doc;
    if (doc.mnuFace1) {
        doc.CouleurTrait = ctx.couleurs[CouleurFace1];
        doc.Face = 1;
    } else if (doc.mnuFace2) {
        doc.CouleurTrait = ctx.couleurs[CouleurFace2];
        doc.Face = 2;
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
    ElargirParGroupe(etat, doc.Pistes1, Groupe::Pistes);
    ElargirParGroupe(etat, doc.Pastilles1, Groupe::Pastilles);
    ElargirParGroupe(etat, doc.Seri1, Groupe::Seri);
    ElargirParGroupe(etat, doc.Pistes2, Groupe::Pistes);
    ElargirParGroupe(etat, doc.Pastilles2, Groupe::Pastilles);
    ElargirParGroupe(etat, doc.Seri2, Groupe::Seri);
}

void RedessinerTypon(ContexteRendu& ctx, Surface& surface) {
    const LotDessin lot(surface);
    surface.setMousePointer(PointeurSablier);
    if (surface.kind() == GenreSurface::FenetreDessin) {
        PreparerFenetreDessin(ctx, surface);
    }
    if (const OrdreCouches* ordre = ChoisirOrdre(ctx.doc, surface)) {
        for (const Couche& couche : *ordre) {
            BalayerMagasin(ctx, surface, couche);
        }
    }
    surface.setMousePointer(ctx.etat.Outil == Outils::Zoom ? PointeurPerso : PointeurDefaut);
    PreparerFaceCourante(ctx);
}

} // namespace velorne
