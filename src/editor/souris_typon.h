#pragma once

#include "editor/outil_familles.h"
#include "ui/contexte_application.h"

#include <QObject>
#include <Qt>
#include <cstdint>
#include <functional>

namespace velorne {

class FrmTypon;

// The pointer and keyboard side of the drawing window: hands each press, move, release and
// typed character to the object of the current tool (Outil), with the position in drawing
// units snapped to the grid. Lives as a child of the drawing window (objectName
// "SourisTypon"); see SourisDe.
class SourisTypon : public QObject {
    Q_OBJECT
public:
    // The tools get from `ctx` only the services they use.
    SourisTypon(ContexteApplication& ctx, FrmTypon& typon);

    void Form_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void Form_MouseMove(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void Form_MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    // Escape ends a run of continuous tracks, else drops the tool; the current tool takes the
    // other characters it knows.
    void Form_KeyPress(int KeyAscii);

    // --- Commands that live elsewhere; an unset hook does nothing -----------------------
    // Typon move: shifts every element by (dX, dY) and redraws.
    std::function<void(std::int16_t dX, std::int16_t dY)> decalerTypon;
    // Zoom tool: resizes the window for the zoom factor, brings the point (X, Y) to the
    // middle of the view and redraws.
    std::function<void(float zoom, float X, float Y)> zoomerVers;

private:
    ServicesOutils services_;
    JeuOutils outils_;

public:
    // What the tools hold, as the keyboard and the window's tests read it.
    float& PointSelX;
    float& PointSelY;
    std::int16_t& DecalX;
    std::int16_t& DecalY;
    // The last pointer position, rounded.
    std::int16_t SourisX = 0;
    std::int16_t SourisY = 0;

private:
    // The current tool; the family left and the one entered hear of the change.
    Outil outilCourant();
    void ouvrirMenuFlottant(float X, float Y);

    FrmTypon& typon_;
    OutilSouris* familleCourante_ = nullptr;
};

// The pointer handlers of the drawing window, installed on it.
void InstallerSouris(ContexteApplication& ctx, FrmTypon& typon);

// The drawing window's pointer state machine; nullptr before InstallerSouris or without window.
SourisTypon* SourisDe(FenetreTypon* typon);

} // namespace velorne
