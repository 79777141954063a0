#pragma once

#include "document/document.h"
#include "render/etat_dessin.h"
#include "render/redessiner_typon.h"
#include "settings/core/reglages.h"
#include "ui/etat_edition.h"

#include <functional>

namespace velorne {

class CadrePrincipal;
class Dialogues;
class FrmTypon;

// What the drawing window's view, sheet and whole-typon commands use, given to them when they
// are installed.
struct ServicesCommandes {
    Document& doc;
    EtatDessin& dessin;
    EtatEdition& edition;
    Reglages& reglages;
    FrmTypon& typon;
    Dialogues* dialogues = nullptr;  // message and input boxes; absent where nothing asks
    CadrePrincipal* frame = nullptr; // absent without the main frame
    // Rewrites the settings file after a preference changed.
    std::function<void()> ecrireReglages;

    // A drawing pass of the editor: its buffer starts on the current face, in its colour.
    ContexteRendu rendu() const {
        ContexteRendu r{doc, dessin, reglages.Couleurs};
        PreparerFaceCourante(r);
        return r;
    }
};

} // namespace velorne
