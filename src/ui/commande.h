#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <initializer_list>
#include <span>

class QAction;

namespace velorne {

// Every entry of the drawing window's menus that runs a command, named as its entry's
// objectName. One list gives both the handles and the names, so they cannot drift apart.
#define VELORNE_COMMANDES_TYPON(X)                                                                 \
    X(mnuTypon)                                                                                    \
    X(mnuOpen)                                                                                     \
    X(mnuClose)                                                                                    \
    X(mnuDelete)                                                                                   \
    X(mnuRegister)                                                                                 \
    X(mnuRegisterSous)                                                                             \
    X(mnuRegisterAuto)                                                                             \
    X(mnuVue)                                                                                      \
    X(mnuPrintForm)                                                                                \
    X(mnuExportGerber)                                                                             \
    X(mnuExportSvg)                                                                                \
    X(mnuExportPdf)                                                                                \
    X(mnuRecent0)                                                                                  \
    X(mnuRecent1)                                                                                  \
    X(mnuRecent2)                                                                                  \
    X(mnuRecent3)                                                                                  \
    X(mnuExit)                                                                                     \
    X(mnuMasquer)                                                                                  \
    X(mnuNotes)                                                                                    \
    X(mnuLance)                                                                                    \
    X(mnuDrawGrille1)                                                                              \
    X(mnuDrawGrille2)                                                                              \
    X(mnuPoints)                                                                                   \
    X(mnuDefault)                                                                                  \
    X(mnuTaillePerso)                                                                              \
    X(mnuUndo)                                                                                     \
    X(mnuRedo)                                                                                     \
    X(mnuAllClear)                                                                                 \
    X(mnuselectpiste)                                                                              \
    X(mnuselectpastille)                                                                           \
    X(mnuSelectexte)                                                                               \
    X(mnuselectClear)                                                                              \
    X(mnutexte)                                                                                    \
    X(mnuDeplace)                                                                                  \
    X(mnurefresch)                                                                                 \
    X(mnuLacherOutil)                                                                              \
    X(mnuZoomAvant)                                                                                \
    X(mnuZoomArriere)                                                                              \
    X(mnu400)                                                                                      \
    X(mnu300)                                                                                      \
    X(mnu200)                                                                                      \
    X(mnu100)                                                                                      \
    X(mnuFace1)                                                                                    \
    X(mnuFace2)                                                                                    \
    X(mnuMiroirH)                                                                                  \
    X(mnuMiroirV)                                                                                  \
    X(mnuAnnuleMiroir)                                                                             \
    X(mnuFondCharger)                                                                              \
    X(mnuFondCaler)                                                                                \
    X(mnuFondTransparence)                                                                         \
    X(mnuFondAfficher)                                                                             \
    X(mnuFondRetirer)                                                                              \
    X(mnuVerifier)                                                                                 \
    X(mnuSuivreConnexion)                                                                          \
    X(mnuCouleurs)                                                                                 \
    X(mnuCoord)                                                                                    \
    X(mnuMotPasse)                                                                                 \
    X(mnuCode)                                                                                     \
    X(mnuSon)                                                                                      \
    X(mnu1)                                                                                        \
    X(mnu2)                                                                                        \
    X(mnulent)                                                                                     \
    X(mnuRapide)                                                                                   \
    X(mnuEncadre)                                                                                  \
    X(mnuPistesContinues)                                                                          \
    X(mnuEcranDemarrage)                                                                           \
    X(mnuAide)                                                                                     \
    X(mnuStat)                                                                                     \
    X(mnuMessage)                                                                                  \
    X(mnuAPropos)                                                                                  \
    X(mnutexteF)                                                                                   \
    X(mnuDeplaceF)                                                                                 \
    X(mnuselectpisteF)                                                                             \
    X(mnuselectpastilleF)                                                                          \
    X(mnuselectexteF)                                                                              \
    X(mnuOpenF)                                                                                    \
    X(mnuCloseF)                                                                                   \
    X(mnuRegisterF)                                                                                \
    X(mnurefreschF)                                                                                \
    X(mnuSans)                                                                                     \
    X(mnuPC)                                                                                       \
    X(mnuTxtH)                                                                                     \
    X(mnuTxtV)                                                                                     \
    X(mnuGgras)

// The handle another module holds to reach one of those entries.
enum class CommandeTypon : int {
#define VELORNE_ENUMERER(nom) nom,
    VELORNE_COMMANDES_TYPON(VELORNE_ENUMERER)
#undef VELORNE_ENUMERER
};

inline constexpr int NombreCommandes = 0
#define VELORNE_COMPTER(nom) +1
    VELORNE_COMMANDES_TYPON(VELORNE_COMPTER)
#undef VELORNE_COMPTER
    ;

// The objectName of the entry of that command.
const char* NomCommande(CommandeTypon commande);

// The menus of the drawing window that other modules show or adjust.
enum class MenuTypon { Fichier, Flottant, Dil, Texte };

// What an entry shows, as a function of the state it shows; either may be left empty.
struct EtatCommande {
    CommandeTypon commande;
    std::function<bool()> actif = {};
    std::function<bool()> coche = {};
};

// A command as the module that runs it declares it.
struct DeclarationCommande {
    CommandeTypon commande;
    std::function<void()> executer;
    // The enabled and check states of a state the module alone holds; what the context holds
    // the window declares itself. Left empty, that state is not replaced.
    std::function<bool()> actif = {};
    std::function<bool()> coche = {};
};

// The entries of the drawing window by handle, and the states their modules declared.
class RegistreCommandes {
public:
    // Gives the command its entry, once the window has built its menus.
    void poser(CommandeTypon commande, QAction* action);
    // nullptr before the window has built its menus.
    QAction* action(CommandeTypon commande) const;

    // Connects each declared handler to its entry and keeps its declared states, both living
    // as long as `proprietaire`. After a handler has run, every declared state is computed again.
    void enregistrer(std::span<const DeclarationCommande> declarations, QObject* proprietaire);
    // Keeps these states apart from any handler, living as long as `proprietaire`, and computes
    // them. A later declaration of one state of one command replaces it; an empty one does not.
    void declarer(std::span<const EtatCommande> etats, QObject* proprietaire);

    // Every declared state computed again from what it shows.
    void actualiser() const;
    // The declared states of these entries alone.
    void actualiser(std::initializer_list<CommandeTypon> commandes) const;

private:
    std::array<QAction*, NombreCommandes> actions_{};
    std::array<std::function<bool()>, NombreCommandes> actifs_{};
    std::array<std::function<bool()>, NombreCommandes> coches_{};
    // The owner of each declared state: it may read it.
    std::array<QPointer<QObject>, NombreCommandes> proprietairesActifs_{};
    std::array<QPointer<QObject>, NombreCommandes> proprietairesCoches_{};

    void garder(const EtatCommande& etat, QObject* proprietaire);
};

} // namespace velorne
