#pragma once

#include "render/surface.h"
#include "ui/commande.h"

class QAction;
class QMenu;
class QWidget;

namespace velorne {

// What the project and settings commands ask of the drawing window; the editor's window
// implements it.
class FenetreTypon {
public:
    virtual ~FenetreTypon() = default;

    // The window itself: parent of the commands' objects and timers.
    virtual QWidget* widget() = 0;
    // The entries of the window's menus by handle, and the states their modules declared.
    virtual RegistreCommandes& commandes() = 0;
    virtual const RegistreCommandes& commandes() const = 0;
    QAction* action(CommandeTypon commande) const { return commandes().action(commande); }
    virtual QMenu* menu(MenuTypon menu) const = 0;
    // The surface the typon is drawn on: print and front view measure the drawing on it.
    virtual Surface& surface() = 0;
    // Whole redraw of the typon.
    virtual void redessiner() = 0;
    // Outer size in twips and inner size in pixels.
    virtual int largeurTwips() const = 0;
    virtual int hauteurTwips() const = 0;
    virtual int largeurPixels() const = 0;
    virtual int hauteurPixels() const = 0;
    // New outer size in twips, the scale back to one drawing unit per pixel, unmirrored.
    virtual void dimensionnerTwips(float largeur, float hauteur) = 0;
    // Connects the window's own commands and tools: view, sheet and whole-typon entries,
    // pointer tools, selection, background image.
    virtual void installerCommandes() = 0;
    // The square that shrinks across the window after a save, over `largeur` drawing units.
    virtual void indicateurEnregistrement(int largeur) = 0;
};

} // namespace velorne
