#pragma once

#include "document/couleur.h"

#include <filesystem>

namespace velorne {

class CadrePrincipal;
class Dialogues;
class FenetreTypon;
class MagasinReglages;
struct ContexteApplication;
struct Document;
struct EtatDessin;

// What each settings window uses of the application, given by reference, so that a window
// states its needs and a test builds only those.

// The welcome window: the folder of its text, and the store that keeps its check box.
struct ServicesAccueil {
    const std::filesystem::path& dossierProgramme;
    MagasinReglages& magasin;

    static ServicesAccueil De(ContexteApplication& ctx);
};

// The colours dialog: the table it changes live, the store that keeps it, the message boxes,
// and the drawing window it redraws (none in some tests).
struct ServicesCouleurs {
    TableCouleurs& couleurs;
    MagasinReglages& magasin;
    Dialogues* dialogues;
    FenetreTypon* typon;

    static ServicesCouleurs De(ContexteApplication& ctx);
};

// The front view: what it draws, read only, and the frame it hides while it is shown (none in
// some tests).
struct ServicesVueAvant {
    const Document& doc;
    const EtatDessin& dessin;
    const TableCouleurs& couleurs;
    CadrePrincipal* frame;

    static ServicesVueAvant De(ContexteApplication& ctx);
};

// The about box: its message when no system information program is found.
struct ServicesAPropos {
    Dialogues* dialogues;

    static ServicesAPropos De(ContexteApplication& ctx);
};

} // namespace velorne
