#pragma once

#include "document/document.h"
#include "editor/etat_edition.h"
#include "render/etat_dessin.h"
#include "settings/core/reglages.h"

namespace velorne {

class Dialogues;
class FrmVelorne;
class FrmTypon;

// Everything the editor shares, created once by main() and once by each test fixture.
struct ContexteApplication {
    Document doc;
    EtatDessin dessin;
    Reglages reglages;
    EtatEdition edition;

    Dialogues* dialogues = nullptr; // message boxes, input boxes and modal windows
    FrmVelorne* frame = nullptr;
    FrmTypon* typon = nullptr;

    ContexteRendu rendu() { return ContexteRendu{doc, dessin, reglages.Couleurs}; }
};

} // namespace velorne
