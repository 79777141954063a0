#pragma once

#include "document/couleur.h"
#include "document/document.h"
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

    Couleur CouleurTrou = Blanc;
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

// What every renderer reads: the document (record buffer, Face, CouleurTrait, Zoom, face
// menu marks), the drawing state and the colour table.
struct ContexteRendu {
    Document& doc;
    EtatDessin& etat;
    const TableCouleurs& couleurs;
};

} // namespace velorne
