#pragma once

#include "frame/cadre_bouton.h"
#include "ui/cadre_principal.h"
#include "ui/contexte_application.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QMenuBar;
class QPushButton;
class QScrollArea;

namespace velorne {

class FrmTypon;
class ImageIcone;
class PaletteOutils;

// The outer window: icon bar and palette on top, the drawing window in the middle (scrolled
// when it is larger than the room left), the silkscreen panel and the status bar below.
//
// Menus: the drawing window's bar is the one shown while the drawing window is shown; the
// frame's own small bar takes its place while the drawing window is hidden.
class FrmVelorne : public QMainWindow, public CadrePrincipal {
    Q_OBJECT
public:
    static constexpr int HauteurEtat = 24;

    explicit FrmVelorne(ContexteApplication& ctx, QWidget* parent = nullptr);
    ~FrmVelorne() override;

    // The load sequence; false when the program must end (access code refused).
    bool MDIForm_Load();
    // Load, then show the frame filling the screen; ends the program when the load refuses.
    void afficher();

    FrmTypon* frmTypon() const { return typon_; }
    PaletteOutils* palette() const { return palette_; }
    CadreBouton& cadre() { return cadre_; }
    QScrollArea* zoneTypon() const { return zone_; }
    QWidget* PctBarreOutils() const { return barreOutils_; }
    QWidget* PctOutils() const { return outils_; }
    QWidget* PctEtat() const { return etat_; }
    QPushButton* CmdUndo() const { return cmdUndo_; }
    QPushButton* CmdRedo() const { return cmdRedo_; }
    ImageIcone* ImgIcone(int indice) const { return icones_.at(static_cast<std::size_t>(indice)); }
    QLabel* LblTypon() const { return lblTypon_; }
    QLabel* LblDate() const { return lblDate_; }
    QLabel* LblCoor() const { return lblCoor_; }
    QMenuBar* barreMenusFrame() const { return barreFrame_; }
    std::int16_t ResizeFait() const { return resizeFait_; }
    // True from afficher() until the window manager has placed the frame: the drawing window
    // follows the frame's inner area meanwhile.
    bool demarrageEnCours() const { return demarrage_.isActive(); }
    // Quiet time after the last resize of the start-up before it counts as settled.
    static constexpr int AttenteDemarrageMs = 800;

    // Handlers.
    void ImgIcone_Click(int indice);
    void CmdUndo_Click();
    void CmdRedo_Click();
    void mnuExit_Click();
    void mnuTypon_Click();
    // Shows the drawing window's menu bar while it is shown, the frame's own otherwise.
    void actualiserBarreMenus();

    // --- Hooks for the commands that live elsewhere; unset hooks do nothing -------------
    // Asks the access code when the lock is on; false ends the program.
    std::function<bool()> verifierCodeAcces;
    // Icon commands other than the zoom tool (new, open, save, print, erase, quit, front view).
    std::array<std::function<void()>, 8> commandeIcone;
    // The frame menu's delete, about and statistics entries.
    std::function<void()> mnuDelete_Click;
    std::function<void()> mnuAPropos_Click;
    std::function<void()> mnuStat_Click;
    std::function<void()> masquerNotes;
    // Ends the program at once; the default leaves the event loop.
    std::function<void()> terminer;

    // --- CadrePrincipal ------------------------------------------------------------------
    QWidget* fenetre() override { return this; }
    void afficherNomTypon(const QString& nom) override;
    void afficherDate(const QString& date) override;
    void afficherCoordonnees(const QString& texte) override;
    void activerUndo(bool actif) override;
    void activerRetablir(bool actif) override;
    void montrerIcone(IconeBarre icone, bool visible) override;
    void activerIcone(IconeBarre icone, bool actif) override;
    void montrerBarreOutils(bool visible) override;
    void montrerOutilsSerigraphie(bool visible) override;
    void masquerCadreSurvol() override;
    void activerSuppressionFichier(bool actif) override;
    void afficherZoom(float facteur) override;
    void afficherTitre(const QString& titre) override;
    void accorderGrille(std::int16_t pas) override;
    void dessinerGrilleApercu() override;
    void montrerApercuOutil() override;
    void masquerApercuOutil() override;
    void reglerBarreTaille(int valeur) override;
    void placerVue(int x, int y) override;
    QSize tailleVue() const override;
    void brancherIcone(IconeBarre icone, std::function<void()> commande) override;
    void brancher(CommandeCadre commande, std::function<void()> action) override;
    void jouerSon(int numero) override;
    bool preparerFin() override;
    void terminerProgramme() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void creerPanneaux();
    void creerBarreIcones();
    void creerEtat();
    void creerMenusFrame();
    void creerPalette();
    void brancherPalette();
    void MDIForm_Resize();
    void dimensionnerDepuisCadre();
    bool feuilleDeDepart() const;
    void survolPanneau();

    ContexteApplication& ctx_;
    CadreBouton cadre_;
    QWidget* barreOutils_ = nullptr;
    QWidget* outils_ = nullptr;
    QWidget* etat_ = nullptr;
    QWidget* decorBarre_ = nullptr;
    std::array<QWidget*, 2> separateurs_{};
    QScrollArea* zone_ = nullptr;
    QWidget* zoneMenus_ = nullptr;
    QMenuBar* barreFrame_ = nullptr;
    std::array<ImageIcone*, 8> icones_{};
    QPushButton* cmdUndo_ = nullptr;
    QPushButton* cmdRedo_ = nullptr;
    QLabel* lblTypon_ = nullptr;
    QLabel* lblDate_ = nullptr;
    QLabel* lblCoor_ = nullptr;
    FrmTypon* typon_ = nullptr;
    PaletteOutils* palette_ = nullptr;
    std::int16_t resizeFait_ = 0;
    QTimer demarrage_;
};

} // namespace velorne
