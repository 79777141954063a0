#pragma once

#include "render/surface.h"

#include <QString>

class QAction;
class QWidget;

namespace velorne {

// What the project and settings commands ask of the drawing window; the editor's window
// implements it.
class FenetreTypon {
public:
    virtual ~FenetreTypon() = default;

    // The window itself: parent of the commands' objects and timers.
    virtual QWidget* widget() = 0;
    // A menu entry by its name; nullptr when unknown.
    virtual QAction* action(const QString& nom) const = 0;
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
    // The square that shrinks across the window after a save, over `largeur` drawing units.
    virtual void indicateurEnregistrement(int largeur) = 0;
};

} // namespace velorne
