#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace velorne {

// The icons of the main frame's icon bar, in order.
enum class IconeBarre : int {
    Nouveau = 0,
    Ouvrir = 1,
    Enregistrer = 2,
    Imprimer = 3,
    Zoom = 4,
    Effacer = 5,
    Quitter = 6,
    VueAvant = 7,
};
inline constexpr int NombreIconesBarre = 8;

// Entries of the frame's own small menu bar that run commands living elsewhere, and the
// notes window the frame hides when the drawing window comes back.
enum class CommandeCadre { SupprimerFichier, APropos, Statistiques, MasquerNotes };

// What the commands of the drawing window, the project and the settings ask of the main
// frame. The frame implements it; tests may give a small fake instead. Every call only shows
// or relays: the values shown belong to the shared state, never read back from here.
class CadrePrincipal {
public:
    virtual ~CadrePrincipal() = default;

    // The frame's window: parent of the shared dialogs and windows, and of its closing.
    virtual QWidget* fenetre() = 0;

    // --- Status bar ----------------------------------------------------------------------
    virtual void afficherNomTypon(const QString& nom) = 0;      // LblTypon
    virtual void afficherDate(const QString& date) = 0;         // LblDate
    virtual void afficherCoordonnees(const QString& texte) = 0; // LblCoor; empty clears it

    // --- Icon bar, panels and the frame's menu ---------------------------------------------
    virtual void activerUndo(bool actif) = 0;
    virtual void activerRetablir(bool actif) = 0;
    virtual void montrerIcone(IconeBarre icone, bool visible) = 0;
    virtual void activerIcone(IconeBarre icone, bool actif) = 0;
    virtual void montrerBarreOutils(bool visible) = 0;       // PctBarreOutils
    virtual void montrerOutilsSerigraphie(bool visible) = 0; // PctOutils
    // The hover frame shared by the icon bar and the bottom panel.
    virtual void masquerCadreSurvol() = 0;
    // The delete entry of the frame's own menu.
    virtual void activerSuppressionFichier(bool actif) = 0;

    // --- Tool palette ------------------------------------------------------------------------
    // The zoom read-outs for that factor: the toggle's target (LblZoom) and the factor (Lblx).
    virtual void afficherZoom(float facteur) = 0;
    virtual void afficherTitre(const QString& titre) = 0; // LblTitre
    // The grid picker shows that pitch as chosen, both pictures shown.
    virtual void accorderGrille(std::int16_t pas) = 0;
    // The preview's grid lines alone, as the drawing window draws them at load.
    virtual void dessinerGrilleApercu() = 0;
    virtual void montrerApercuOutil() = 0; // PctDessin
    virtual void masquerApercuOutil() = 0;
    // Moves the size bar, which runs its change as a user's move would.
    virtual void reglerBarreTaille(int valeur) = 0;

    // --- Scrolled view of the drawing window ----------------------------------------------
    // This pixel of the drawing window comes to the top left of the view.
    virtual void placerVue(int x, int y) = 0;
    virtual QSize tailleVue() const = 0;

    // --- Commands installed from elsewhere, sounds, end ------------------------------------
    virtual void brancherIcone(IconeBarre icone, std::function<void()> commande) = 0;
    virtual void brancher(CommandeCadre commande, std::function<void()> action) = 0;
    // Plays one of the program's sounds; the caller tests SonActif.
    virtual void jouerSon(int numero) = 0;
    // Before the program ends, the other windows finish their work (the notes window writes
    // its opened file back, asks about unsaved notes); false when the user cancelled there.
    virtual bool preparerFin() { return true; }
    // Ends the program at once.
    virtual void terminerProgramme() = 0;
};

// The size bar of the palette holds whole sizes from 0 to this.
inline constexpr int TailleBarreMaxi = 10;

} // namespace velorne
