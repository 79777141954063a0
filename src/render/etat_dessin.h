#pragma once

#include "document/couleur.h"
#include "document/document.h"
#include "document/tampon.h"
#include "render/outils.h"

#include <cstdint>
#include <functional>

namespace velorne {

enum class Miroir { Aucun, Horizontal, Vertical };

// Shared drawing state: scale variables, display modes and the menu check marks the
// renderers and the redraw read.
struct EtatDessin {
    float TwipsParUniteX = 14.4F;
    float TwipsParUniteY = 14.4F;
    std::int16_t Pas254X = 10;
    std::int16_t Pas254Y = 10;
    std::int16_t Pas127X = 5;
    std::int16_t Pas127Y = 5;
    std::int16_t PasGrille = 254;
    // Printer twips per device pixel, horizontal, and the print scale (capacitor scale).
    float MesureImprimante = 1.0F;
    float EchelleImpression = 1.0F;

    std::int16_t AffichageFantaisie = 0;
    bool AffichageRapide = true;
    std::int16_t Outil = Outils::Aucun;
    // The mirror the view shows; its menu check marks follow it.
    Miroir MiroirVue = Miroir::Aucun;

    // Check marks of the view menu entries.
    bool mnuEncadre = false;
    bool mnuPoints = false;

    bool AvisDessin = false;
    std::int16_t MiniX = 0;
    std::int16_t MiniY = 0;
    std::int16_t MaxiX = 0;
    std::int16_t MaxiY = 0;

    // Shows the drawing notice modally; set by the editor, empty until then.
    std::function<void()> AfficherAvisDessin;
};

// What every renderer reads: the document (read only: its current face), the drawing state,
// the colour table, and the pass's own record buffer and zoom, so that a reader drawing the
// typon elsewhere (print, preview, exports) never writes into the document.
struct ContexteRendu {
    const Document& doc;
    EtatDessin& etat;
    const TableCouleurs& couleurs;
    Tampon tampon{};
    // A zoom this pass draws at instead of the document's (0: the document's).
    float ZoomImpose = 0;
    // The face this pass draws on top instead of the document's current one (0: the document's).
    std::int16_t FaceImposee = 0;

    float zoom() const { return ZoomImpose > 0 ? ZoomImpose : doc.Zoom; }
    std::int16_t face() const { return FaceImposee != 0 ? FaceImposee : doc.Face; }
};

// The drawing pass of a reader (print, preview, exports, front view): its own copy of the
// drawing state besides its own buffer, so that nothing it draws changes what the editor shows.
struct PassageLecteur {
    PassageLecteur(const Document& doc, const EtatDessin& etatEditeur,
                   const TableCouleurs& couleurs)
        : etat(etatEditeur), rendu{doc, etat, couleurs} {}
    PassageLecteur(const PassageLecteur&) = delete;
    PassageLecteur& operator=(const PassageLecteur&) = delete;

    EtatDessin etat;
    ContexteRendu rendu;
};

} // namespace velorne
