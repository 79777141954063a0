#pragma once

#include "ui/contexte_application.h"

#include <QObject>
#include <Qt>
#include <cstdint>
#include <functional>
#include <optional>

namespace velorne {

class FrmTypon;

// The pointer side of every drawing tool of the drawing window: one state machine driven by
// the current tool (Outil) and fed by the window's press, move and release handlers, with the
// position in drawing units. Lives as a child of the drawing window (objectName
// "SourisTypon"); see SourisDe.
class SourisTypon : public QObject {
    Q_OBJECT
public:
    SourisTypon(ContexteApplication& ctx, FrmTypon& typon);

    void Form_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void Form_MouseMove(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    void Form_MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);

    // Ends a run of continuous tracks, keeping the tool; false when no run is going on.
    bool terminerSuite();

    // Form-level state read by the keyboard and selection tools.
    float PointSelX = 0;
    float PointSelY = 0;
    std::int16_t DecalX = 0;
    std::int16_t DecalY = 0;
    std::int16_t SourisX = 0;
    std::int16_t SourisY = 0;
    // Space at a junction with the track selection tool: which press of the cycle comes next.
    std::int16_t ModeCycle = 0;
    std::int16_t AlterneCycle = 0;

    // --- Commands that live elsewhere; an unset hook does nothing -----------------------
    // Selection click of tools 6, 7 and 8 at the snapped point.
    std::function<void(std::int16_t outil, float X, float Y)> clicSelection;
    // Typon move: shifts every element by (dX, dY) and redraws.
    std::function<void(std::int16_t dX, std::int16_t dY)> decalerTypon;
    // Zoom tool: resizes the window for the zoom factor, brings the point (X, Y) to the
    // middle of the view and redraws.
    std::function<void(float zoom, float X, float Y)> zoomerVers;

private:
    void actionOutil(float X, float Y);
    void deuxClics(float X, float Y, bool avecTaille);
    void pastille(float X, float Y);
    void texte(float X, float Y);
    void composant(float X, float Y);
    void saisirTypon(float X, float Y);
    void prendreTexte(float X, float Y);
    void deposerTexte(float X, float Y);
    Magasin& pastillesFaceCourante();
    void outilZoom(Qt::MouseButton Button, float X, float Y);
    void appliquerZoom(float zoom, float X, float Y);
    void afficherPosition(float X, float Y);
    void glisser(Qt::MouseButton Button, float X, float Y);
    void apercuPastille(float X, float Y);
    // Ends a drag begun by a left press; false when the release is refused.
    bool terminerGlisse(float X, float Y);

    std::optional<float> TxtTaille() const;
    bool miroir() const;
    void ouvrirMenuFlottant(float X, float Y);
    void refuserValeurNulle();

    ContexteApplication& ctx_;
    FrmTypon& typon_;
    // The first point of a two-click tool or the press point of a drag. Kept here, not in the
    // record buffer, which every redraw walks through.
    float X1_ = 0;
    float Y1_ = 0;
    // A left press in this window started the current drag.
    bool glisse_ = false;
    // The Id of the text picked by the move-text tool, in the current face's pad store; 0 when
    // none.
    std::uint64_t textePris_ = 0;
};

// The pointer handlers of the drawing window, installed on ctx.typon.
void InstallerSouris(ContexteApplication& ctx);

// The drawing window's pointer state machine; nullptr before InstallerSouris.
SourisTypon* SourisDe(const ContexteApplication& ctx);

} // namespace velorne
