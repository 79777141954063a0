#pragma once

#include "document/couleur.h"
#include "editor/commandes_services.h"
#include "render/fond_image.h"
#include "render/raster_surface.h"
#include "ui/contexte_application.h"
#include "ui/fenetre_typon.h"

#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPainter;
class QRect;

namespace velorne {

// Drag feedback drawn over the picture, never into it; coordinates in drawing units.
struct LigneElastique {
    bool Visible = false;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    // A track shown as it will be drawn: its width in drawing units and its colour; 0 for a
    // thin black line.
    float Epaisseur = 0;
    Couleur Teinte = Noir;
};
enum FormeContour : int { FormeRectangle = 0, FormeOvale = 2, FormeCercle = 3, FormeArrondie = 4 };
struct FormeElastique {
    bool Visible = false;
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    int Forme = FormeRectangle;
};

// The drawing window: shows the persistent picture of its raster surface, carries the
// document, view and editing menus and the hidden undo step list.
class FrmTypon : public QWidget, public FenetreTypon {
    Q_OBJECT
public:
    // Size given at design time, twips; the frame's first resize replaces it.
    static constexpr int LargeurInitiale = 11520;
    static constexpr int HauteurInitiale = 8640;

    explicit FrmTypon(ContexteApplication& ctx, QWidget* parent = nullptr);
    ~FrmTypon() override;

    RasterSurface& surface() override { return surface_; }
    // What the view, sheet and whole-typon commands use: this window and its context's parts.
    ServicesCommandes services();
    void installerCommandes() override;
    QMenuBar* barreMenus() const { return barre_; }
    // A menu entry, or a menu (bar, sub or popup menu) by its name; nullptr when unknown.
    using FenetreTypon::action;
    QAction* action(const QString& nom) const;
    QMenu* menu(const QString& nom) const;
    QMenu* menu(MenuTypon menu) const override;
    RegistreCommandes& commandes() override { return commandes_; }
    const RegistreCommandes& commandes() const override { return commandes_; }
    QListWidget* Lst() const { return lst_; }

    // Screen twips per pixel, horizontally and vertically.
    float twipsParPixelX() const { return twipsX_; }
    float twipsParPixelY() const { return twipsY_; }
    // Outer size in twips (the window has no border: the inner size is the same in pixels).
    int largeurTwips() const override;
    int hauteurTwips() const override;
    // New outer size in twips. The picture keeps its content and its drawing unit size, so
    // the scale extents grow with the window.
    void setTailleTwips(float largeur, float hauteur);
    void setTaillePixels(int largeur, int hauteur);

    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int codeTouche, Qt::KeyboardModifiers shift);

    // Whole redraw of the typon on the window's picture.
    void redessiner() override;
    // The undo step: the last step of Lst is removed from the typon (Undo menu and button).
    void annulerEtape();
    // The last undone step back (Rétablir menu and button).
    void retablirEtape();
    // Lst copied from the document's step list; Undo menu and button enabled when it holds
    // a step, Rétablir ones when a step was undone since the last new step or load.
    void actualiserUndo();

    std::array<LigneElastique, 4> Line;
    std::array<FormeElastique, 2> Shape;
    void masquerElastiques();

    // The welcome window, shown modally at the first activation when the setting asks.
    std::function<void()> afficherAccueil;

    // Pointer handlers of the drawing tools; the position is in drawing units of the current
    // scale (zoom and mirrors applied).
    using GestionSouris = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, float, float)>;
    GestionSouris Form_MouseDown;
    GestionSouris Form_MouseMove;
    GestionSouris Form_MouseUp;
    // Characters typed in the window (Escape, Space and the keyboard drawing keys).
    std::function<void(int codeAscii)> Form_KeyPress;
    // Ctrl+wheel: whole notches turned (positive away from the user) with the pointer at that
    // pixel of the window. The plain wheel is left to the scrolled view.
    std::function<void(int crans, QPointF pixel)> zoomMolette;

    // --- FenetreTypon ----------------------------------------------------------------------
    QWidget* widget() override { return this; }
    int largeurPixels() const override { return width(); }
    int hauteurPixels() const override { return height(); }
    void dimensionnerTwips(float largeur, float hauteur) override;
    void indicateurEnregistrement(int largeur) override;
    // The check marks of the view state (faces, fancy display, grids, mirrors) set from it.
    void cocherEtatVue();

    // The picture the window shows: the drawing over the background image when there is one.
    // The surface's own picture, which the selection and the erase read, never holds it.
    QImage imageAffichee(const QRect& zone);
    QImage imageAffichee() { return imageAffichee(surface_.image().rect()); }

    // Drawing units of a pixel of the window.
    QPointF versUnites(QPointF pixel) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static void dessinerContour(QPainter& p, const QRect& cadre, int forme);
    void ajusterSurface(int largeur, int hauteur);
    void brancherMenus();
    // The enabled and check states of the entries that show what the context holds, declared
    // whatever modules are installed.
    void declarerEtats();
    void appliquerGrossissement();
    void viderFichierTravail();
    void mnuMasquer_Click();
    // The plain wheel scrolls the view the window sits in.
    void laisserMolette(QWheelEvent* event);

    ContexteApplication& ctx_;
    RegistreCommandes commandes_;
    float twipsX_;
    float twipsY_;
    RasterSurface surface_;
    ComposeurFond composeur_;
    QMenuBar* barre_;
    QListWidget* lst_;
    bool activee_ = false;
    bool activationEnCours_ = false;
    int etatMasquer_ = 0;
    bool releaseIgnoree_ = false;
    int resteMolette_ = 0;
};

} // namespace velorne
