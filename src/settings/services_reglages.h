#pragma once

#include "document/couleur.h"

#include <filesystem>
#include <functional>

namespace velorne {

class CadrePrincipal;
class Dialogues;
class FenetreTypon;
class MagasinReglages;
struct ContexteApplication;
struct Document;
struct EtatDessin;
struct EtatEdition;
struct Reglages;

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

// The track and pad size dialog: the tool whose size it sets, the sizes it changes, the way of
// choosing it keeps, and its messages (none in some tests). Not explicit: a context gives them.
struct ServicesPistePastille {
    const EtatDessin& dessin;
    EtatEdition& edition;
    Reglages& reglages;
    Dialogues* const& dialogues;

    ServicesPistePastille(ContexteApplication& ctx);
};

// The lock and its code: where the settings file lies, the settings read and the store that
// writes them, the code prompts, and the drawing window's two lock entries.
struct ServicesVerrou {
    const std::filesystem::path& dossierProgramme;
    const Reglages& reglages;
    MagasinReglages& magasin;
    Dialogues* const& dialogues;
    FenetreTypon* const& typon;

    ServicesVerrou(ContexteApplication& ctx);
};

// The sound entry: the setting it shows and the store that changes it, the entry, and the
// sound played when it is turned on.
struct ServicesSon {
    const Reglages& reglages;
    MagasinReglages& magasin;
    FenetreTypon* const& typon;
    const std::function<void(int numero)>& jouerSon;

    ServicesSon(ContexteApplication& ctx);
};

} // namespace velorne
