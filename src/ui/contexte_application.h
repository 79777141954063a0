#pragma once

#include "document/document.h"
#include "render/etat_dessin.h"
#include "render/redessiner_typon.h"
#include "settings/core/magasin_reglages.h"
#include "settings/core/reglages.h"
#include "ui/echec_reglages.h"
#include "ui/etat_edition.h"
#include "ui/etat_fond.h"

#include <functional>

namespace velorne {

class CadrePrincipal;
class Dialogues;
class FenetreTypon;
class FrmGetFileT;
class FrmPutFileT;

// Everything the editor shares, created once by main() and once by each test fixture.
struct ContexteApplication {
    Document doc;
    EtatDessin dessin;
    Reglages reglages; // read here; changed through magasinReglages, which writes them
    EtatEdition edition;
    EtatFond fond;

    Dialogues* dialogues = nullptr;  // message boxes, input boxes and modal windows
    CadrePrincipal* frame = nullptr; // the main frame, seen through what commands ask of it
    FenetreTypon* typon = nullptr;   // the drawing window, as project and settings see it
    // The two file dialogs exist once and keep their state between showings.
    FrmGetFileT* getFile = nullptr;
    FrmPutFileT* putFile = nullptr;

    // The one writer of the settings file; a failed write is shown once through the dialogs.
    MagasinReglages magasinReglages{
        reglages, doc.DossierProgramme,
        [this](const std::string& texte) { SignalerEchecReglages(dialogues, texte); }};

    // Plays one of the program's sounds; callers test SonActif first. Empty: silent.
    std::function<void(int numero)> JouerSon;

    // A drawing pass of the editor: its buffer starts on the current face, in its colour.
    ContexteRendu rendu() {
        ContexteRendu r{doc, dessin, reglages.Couleurs};
        PreparerFaceCourante(r);
        return r;
    }
    // A reader's pass over the typon as the editor shows it.
    PassageLecteur lecteur() const { return PassageLecteur(doc, dessin, reglages.Couleurs); }
};

} // namespace velorne
