#pragma once

#include "ui/contexte_application.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <functional>

namespace velorne {

// What the project's helpers use of the application, by reference; a context gives them (the
// constructors are not explicit), so that a helper states its needs and its callers keep
// passing what they hold. The dialogs and windows are read at each use.

// The recent files: the list kept in the settings and the store that writes it, the message
// for a file gone, and the drawing window's File menu that shows them.
struct ServicesRecents {
    Reglages& reglages;
    MagasinReglages& magasin;
    Dialogues* const& dialogues;
    FenetreTypon* const& typon;

    ServicesRecents(ContexteApplication& ctx)
        : reglages(ctx.reglages), magasin(ctx.magasinReglages), dialogues(ctx.dialogues),
          typon(ctx.typon) {}
};

// What the project commands change in the frame and the drawing window: the typon's name and
// sizes, the zoom and delete state, the entries and the recent files they show.
struct ServicesFenetreProjet {
    Document& doc;
    EtatEdition& edition;
    CadrePrincipal* const& frame;
    FenetreTypon* const& typon;
    ServicesRecents recents;

    ServicesFenetreProjet(ContexteApplication& ctx)
        : doc(ctx.doc), edition(ctx.edition), frame(ctx.frame), typon(ctx.typon), recents(ctx) {}
};

// The typon's statistics: the typon read, the window's size, and the box that shows them.
struct ServicesInfos {
    const Document& doc;
    Dialogues* const& dialogues;
    FenetreTypon* const& typon;

    ServicesInfos(ContexteApplication& ctx)
        : doc(ctx.doc), dialogues(ctx.dialogues), typon(ctx.typon) {}
};

// The open and save dialogs as the project shows them: the folders they start in and set, the
// one dialog of each kind (made on first use, read while it exists), and the modal layer.
struct ServicesDialoguesFichiers {
    Document& doc;
    const Reglages& reglages;
    Dialogues* const& dialogues;
    FrmGetFileT* const& getFile;
    FrmPutFileT* const& putFile;
    std::function<FrmGetFileT&()> ouvrir;
    std::function<FrmPutFileT&()> enregistrer;

    ServicesDialoguesFichiers(ContexteApplication& ctx)
        : doc(ctx.doc), reglages(ctx.reglages), dialogues(ctx.dialogues), getFile(ctx.getFile),
          putFile(ctx.putFile), ouvrir([&ctx]() -> FrmGetFileT& { return DialogueOuvrir(ctx); }),
          enregistrer([&ctx]() -> FrmPutFileT& { return DialogueEnregistrer(ctx); }) {}
};

} // namespace velorne
