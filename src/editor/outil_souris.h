#pragma once

#include "document/document.h"
#include "editor/enregistrement.h"
#include "render/etat_dessin.h"
#include "render/outils.h"
#include "settings/core/reglages.h"
#include "ui/etat_edition.h"

#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <string>

namespace velorne {

class CadrePrincipal;
class Dialogues;
class FrmTypon;

// What a drawing tool may use of the editor, bound once where the tools are installed.
struct ServicesOutils {
    Document& doc;
    EtatDessin& dessin;
    EtatEdition& edition;
    const Reglages& reglages;
    // Read at each use: a window may be given its dialogs or frame after the tools.
    Dialogues* const& dialogues;
    CadrePrincipal* const& frame;
    FrmTypon& typon;
    // Records and draws one element on the drawing window's surface.
    std::function<void(CommandeEnregistrement commande, float taille, float X1, float Y1, float X2,
                       float Y2, const std::string& texte)>
        enregistrer;
    // The zoom to a factor alone, the view not moved.
    std::function<void(float zoom)> zoomer;
    // Commands of other modules the drawing window may replace; an unset one does nothing.
    const std::function<void(std::int16_t dX, std::int16_t dY)>& decalerTypon;
    const std::function<void(float zoom, float X, float Y)>& zoomerVers;

    // The size typed for tracks and pads; nothing when it does not read as a number.
    std::optional<float> taille() const;
    // Tells that the size or another value the element needs reads as nothing.
    void refuserValeurNulle() const;
    // No tool any more (Escape, a cancelled text); the status bar stops naming the old one.
    void lacherOutil() const;
    bool miroir() const { return dessin.MiroirVue != Miroir::Aucun; }
    // A drawing pass over the current face, as the editor paints it.
    ContexteRendu rendu() const;
};

// One drawing tool, or one family of tools sharing their code and state, driven by the
// drawing window. Positions are in drawing units, already snapped to the grid. `outil` is
// the tool of the family that is current.
class OutilSouris {
public:
    explicit OutilSouris(ServicesOutils& services) : s_(services) {}
    virtual ~OutilSouris() = default;
    OutilSouris(const OutilSouris&) = delete;
    OutilSouris& operator=(const OutilSouris&) = delete;

    // Any button.
    virtual void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) = 0;
    // A right press taken by the tool itself, before the floating menu; false when it is not.
    virtual bool appuiDroit(Outil /*outil*/) { return false; }
    // Only while the view is not mirrored: no outline follows the pointer in a mirrored view.
    virtual void mouvement(Outil /*outil*/, Qt::MouseButton /*bouton*/, float /*X*/, float /*Y*/) {}
    // False when the release is refused and the outlines must stay as they are.
    virtual bool relache(Outil /*outil*/, Qt::MouseButton /*bouton*/, float /*X*/, float /*Y*/) {
        return true;
    }
    // The family becomes current, or another one does.
    virtual void entrer(Outil /*outil*/) {}
    virtual void quitter() {}
    // A character typed in the drawing window, the pointer at (X, Y); false when the tool
    // leaves it to the window.
    virtual bool touche(Outil /*outil*/, int /*codeAscii*/, float /*X*/, float /*Y*/) {
        return false;
    }
    // The text of the status bar's position box for the pointer at (X, Y).
    virtual QString texteEtat(float X, float Y) const;

protected:
    ServicesOutils& s_;
};

} // namespace velorne
