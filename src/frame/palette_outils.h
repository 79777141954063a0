#pragma once

#include "ui/contexte_application.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QMouseEvent;
class QScrollBar;
class QWidget;

namespace velorne {

class FrmPistePastille;
class RasterSurface;

// Where the palette puts its controls. The panels belong to the frame; the palette creates
// its controls as their children (Qt owns and deletes them with the panels) and places them
// at fixed positions, from `gaucheBarre` in the top bar and from `gaucheEtat` in the status
// bar, so that the frame keeps the space to their left for its own icons and labels.
struct PanneauxPalette {
    QWidget* barreOutils = nullptr; // PctBarreOutils: buttons, size bar, picker, preview, zoom
    QWidget* outils = nullptr;      // PctOutils: silkscreen icons and component bars
    QWidget* etat = nullptr;        // PctEtat: LblTitre and LblTaill
    int gaucheBarre = 0;
    int gaucheEtat = 0;
};

// The tool palette: chooses the current tool, the sizes of tracks and pads, the component
// lengths and the grid pitch, and writes them into the shared editing state. Its controls are
// found by their names (pctbouton_0..8, ImgS_0..7, HsbTaille, HSBSeri, VSBSeri, LblTitre,
// LblTaille, LblTaill, LblSeri, LblH, PctDessin, PctGrille_0/1, LblZoom, Lblx).
//
// What belongs to other windows goes through the hooks below; the frame connects them. An
// unconnected hook does nothing (miroirActif answers false).
class PaletteOutils : public QObject {
    Q_OBJECT

public:
    static constexpr int HauteurBarre = 42;  // room the palette needs in PctBarreOutils
    static constexpr int HauteurOutils = 44; // and in PctOutils
    static constexpr int LargeurDessin = 60; // PctDessin, pixels
    static constexpr int HauteurDessin = 36;

    PaletteOutils(ContexteApplication& ctx, const PanneauxPalette& panneaux,
                  QObject* parent = nullptr);
    ~PaletteOutils() override;

    // --- Hooks the frame connects -------------------------------------------------------
    // Push-button look of the frame (one shared frame shape): raised or sunken around a control.
    std::function<void(QWidget* controle, bool releve)> cadreBouton;
    // Makes the frame's shape opaque (its back colour shows as a halo) or transparent.
    std::function<void(bool opaque)> cadreOpaque;
    // Shows or hides the erase-selection icon of the icon bar.
    std::function<void(bool visible)> montrerIconeEffacer;
    // Hides the drawing window's rubber-band lines and shapes.
    std::function<void()> masquerElastiques;
    // Enables or disables the drawing window's face and mirror menu entries.
    std::function<void(bool actifs)> activerMenusFaceMiroir;
    // Pops up the drawing window's text menu or DIL menu at a screen position.
    std::function<void(QPoint global)> menuTexte;
    std::function<void(QPoint global)> menuDil;
    // True while the drawing window shows a mirror image (the view state holds a mirror).
    std::function<bool()> miroirActif;
    // Checks the line-grid menu entry of the pitch (254 or 127), unchecks the other one and
    // the dot grid entry. The palette itself updates the shared dot-grid flag.
    std::function<void(std::int16_t pas)> cocherGrille;
    // Redraws the typon in the drawing window.
    std::function<void()> redessiner;
    // Resizes the drawing window for the zoom and redraws it (the zoom command's work).
    std::function<void(float zoom)> changerZoom;
    // Plays one of the program's sounds; the palette tests SonActif first.
    std::function<void(int numero)> jouerSon;
    // Rewrites the settings file after the size dialog changed ChoixDirect.
    std::function<void()> ecrireReglages;

    // --- Services for the frame and the drawing window ------------------------------------
    // Captions written by others: the zoom icon's tool name, the zoom commands' labels.
    void setTitre(const QString& texte);
    void afficherZoom(const QString& lblZoom, const QString& lblx);
    // The preview's grid lines alone, as the drawing window draws them at load.
    void dessinerGrilleApercu();
    // Size read-out and preview for TailleCourante of the sized tool (after the size dialog
    // changed it), or the bare "Taille : " while a custom size is being typed.
    void afficherTailleCourante();
    void effacerLectureTaille();
    // The text of the size dialog's box TxtTaille, kept equal to the stored size of the sized
    // tool; every change of it is ctx.edition.TexteTaille, the size new tracks and pads get.
    QString TxtTaille() const;
    // The track and pad size dialog, owned by the palette (a child window of the panels'
    // window), opened modally through ctx.dialogues by the right button on a sized tool.
    FrmPistePastille* dialogueTaille() const { return dialogue_; }
    // Grid picker pictures; the dot-grid menu reads which one is offered, the line-grid menu
    // entries set them to match their pitch.
    bool grilleVisible(int indice) const;
    void accorderGrille(std::int16_t pas);

    QScrollBar* HsbTaille() const { return hsbTaille_; }
    QScrollBar* HSBSeri() const { return hsbSeri_; }
    QScrollBar* VSBSeri() const { return vsbSeri_; }
    QWidget* PctDessin() const;
    std::int16_t FacteurTaille() const { return facteurTaille_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void creerBarre(const PanneauxPalette& panneaux);
    void creerOutils(const PanneauxPalette& panneaux);
    void creerEtat(const PanneauxPalette& panneaux);

    // Control handlers.
    void pctbouton_MouseDown(int i);
    void pctbouton_MouseMove(int i, Qt::MouseButtons boutons);
    void pctbouton_MouseUp(int i, Qt::MouseButton bouton, QPoint global);
    void pctbouton_Click(int i);
    void ImgS_MouseUp(int j, Qt::MouseButton bouton, QPoint global);
    void ImgS_Click(int j);
    void HsbTaille_Change(int v);
    void HSBSeri_Change(int v);
    void VSBSeri_Change(int v);
    void PctGrille_MouseDown(int indice);
    void PctGrille_Click(int indice);
    void LblZoom_Click();

    // Steps of a palette button release.
    void creerDialogueTaille(QWidget* parent);
    void choisirTaille(int i);
    // Choosing a drawing tool ends a selection: its marks go.
    void quitterSelection();
    void ouvrirDialogueTaille(int i);
    void appliquerTailleDialogue();
    // The size of the sized tool everywhere but the bar: box, read-out, preview, stored size.
    void appliquerTaille(float v);
    void ecrireTxtTaille(const QString& texte);
    void ecrireLectureTaille(float affichee);
    void choisirPasGrille(int indice);
    void redessinerApercu();
    void montrerSelection(bool selection);

    void encadrer(QWidget* controle, bool releve);
    void laisserPasserEvenements();

    ContexteApplication& ctx_;
    std::array<QLabel*, 9> pctbouton_{};
    std::array<QLabel*, 8> imgS_{};
    std::array<QLabel*, 2> pctGrille_{};
    QScrollBar* hsbTaille_ = nullptr;
    QScrollBar* hsbSeri_ = nullptr;
    QScrollBar* vsbSeri_ = nullptr;
    QLabel* lblTitre_ = nullptr;
    QLabel* lblTaille_ = nullptr;
    QLabel* lblTaill_ = nullptr;
    QLabel* lblSeri_ = nullptr;
    QLabel* lblH_ = nullptr;
    QLabel* pctDessin_ = nullptr;
    QLabel* lblZoom_ = nullptr;
    QLabel* lblx_ = nullptr;
    std::unique_ptr<RasterSurface> apercu_;
    FrmPistePastille* dialogue_ = nullptr;
    std::int16_t facteurTaille_ = 1;
};

} // namespace velorne
