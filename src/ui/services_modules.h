#pragma once

#include "ui/contexte_application.h"
#include "ui/frm_put_file_t.h"

namespace velorne {

// The few services each module's commands and windows use, in place of the whole context.
// Each holds references only: it is built where the context is assembled (main, the test
// fixtures, an installer) and copied freely. The dialogs and windows are read at each use: a
// context may be given them after the services were built.

// The recording commands: the element stores, the drawing and editing state, the colours,
// the refusal messages and the window repainted.
struct ServicesEnregistrement {
    Document& doc;
    EtatDessin& dessin;
    const Reglages& reglages;
    const EtatEdition& edition;
    Dialogues* const& dialogues;
    FenetreTypon* const& typon;

    // Not explicit: a context gives its services where a command asks for them.
    ServicesEnregistrement(ContexteApplication& ctx)
        : doc(ctx.doc), dessin(ctx.dessin), reglages(ctx.reglages), edition(ctx.edition),
          dialogues(ctx.dialogues), typon(ctx.typon) {}

    // A drawing pass of the editor: its buffer starts on the current face, in its colour.
    ContexteRendu rendu() const {
        ContexteRendu r{doc, dessin, reglages.Couleurs};
        PreparerFaceCourante(r);
        return r;
    }
};

// The background image: its state, the saved flag of the typon it goes with, the messages
// and the drawing window that shows it and carries its menu.
struct ServicesFond {
    Document& doc;
    EtatFond& fond;
    Dialogues* const& dialogues;
    FenetreTypon* const& typon;

    // Not explicit: a context gives its services where a command asks for them.
    ServicesFond(ContexteApplication& ctx)
        : doc(ctx.doc), fond(ctx.fond), dialogues(ctx.dialogues), typon(ctx.typon) {}
};

// The print, export and check commands and windows: the typon they read (and mark, for the
// check), the tool they drop, the print settings and the store that writes them, their
// messages, the frame and drawing window they show over, and the print sound.
struct ServicesImpression {
    Document& doc;
    EtatDessin& dessin;
    Reglages& reglages;
    MagasinReglages& magasin;
    Dialogues* const& dialogues;
    CadrePrincipal* const& frame;
    FenetreTypon* const& typon;
    const std::function<void(int numero)>& jouerSon;
    // The one save dialog, created on first use.
    std::function<FrmPutFileT&()> dialogueEnregistrer;

    // Not explicit: a context gives its services where a command asks for them.
    ServicesImpression(ContexteApplication& ctx)
        : doc(ctx.doc), dessin(ctx.dessin), reglages(ctx.reglages), magasin(ctx.magasinReglages),
          dialogues(ctx.dialogues), frame(ctx.frame), typon(ctx.typon), jouerSon(ctx.JouerSon),
          dialogueEnregistrer([&ctx]() -> FrmPutFileT& { return DialogueEnregistrer(ctx); }) {}

    // A reader's pass over the typon as the editor shows it.
    PassageLecteur lecteur() const { return PassageLecteur(doc, dessin, reglages.Couleurs); }
};

} // namespace velorne
