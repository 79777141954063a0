/*
 * Stands in for the main frame that commands and drawing tools talk to, storing what each override
 * is told in a public field so a test can drive a command and then read those fields. Setters keep
 * only the last value. Zoom, grid, size-bar, view and sound calls append to vectors, so their full
 * order survives, and calls that only notify bump counters. Callbacks handed to brancherIcone and
 * brancher are kept, so a test can call them as a click would. Only tailleVue reads state back,
 * returning the field vue.
 */
#pragma once

#include "ui/cadre_principal.h"

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace velorne {

// A main frame reduced to what commands ask of it: every call is recorded, so that tests of
// the drawing tools and commands run without the whole FrmVelorne and check what it was told.
class CadreFactice : public CadrePrincipal {
public:
    QWidget* fenetre() override { return &fenetre_; }

    void afficherNomTypon(const QString& nom) override { nomTypon = nom; }
    void afficherDate(const QString& d) override { date = d; }
    void afficherCoordonnees(const QString& texte) override { coordonnees = texte; }
    void activerUndo(bool actif) override { undoActif = actif; }
    void activerRetablir(bool actif) override { retablirActif = actif; }
    void montrerIcone(IconeBarre icone, bool visible) override {
        // The icon's enum value is the array index, so it must be below NombreIconesBarre; the
        // same holds for activerIcone and brancherIcone.
        iconesVisibles[static_cast<std::size_t>(icone)] = visible;
    }
    void activerIcone(IconeBarre icone, bool actif) override {
        iconesActives[static_cast<std::size_t>(icone)] = actif;
    }
    void montrerBarreOutils(bool visible) override { barreOutils = visible; }
    void montrerOutilsSerigraphie(bool visible) override { outilsSerigraphie = visible; }
    void masquerCadreSurvol() override { ++cadresMasques; }
    void activerSuppressionFichier(bool actif) override { suppressionActive = actif; }
    void afficherZoom(float facteur) override { zooms.push_back(facteur); }
    void afficherTitre(const QString& t) override { titre = t; }
    void accorderGrille(std::int16_t pas) override { grilles.push_back(pas); }
    void dessinerGrilleApercu() override { ++apercusGrille; }
    void montrerApercuOutil() override { ++apercusMontres; }
    void masquerApercuOutil() override { ++apercusMasques; }
    void reglerBarreTaille(int valeur) override { barresTaille.push_back(valeur); }
    void placerVue(int x, int y) override { vues.push_back({x, y}); }
    QSize tailleVue() const override { return vue; }
    void brancherIcone(IconeBarre icone, std::function<void()> commande) override {
        // Branching the same icon again replaces the earlier callback. A slot never branched holds
        // an empty std::function, which throws std::bad_function_call if called.
        icones[static_cast<std::size_t>(icone)] = std::move(commande);
    }
    void brancher(CommandeCadre commande, std::function<void()> action) override {
        commandes[commande] = std::move(action);
    }
    void jouerSon(int numero) override { sons.push_back(numero); }
    void terminerProgramme() override { ++fins; }

    QString nomTypon;
    QString date;
    QString coordonnees;
    bool undoActif = false;
    bool retablirActif = false;
    // Starting state: every icon shown except the sixth, and all enabled; a test checks changes
    // against these values.
    std::array<bool, NombreIconesBarre> iconesVisibles{true, true,  true, true,
                                                       true, false, true, true};
    std::array<bool, NombreIconesBarre> iconesActives{true, true, true, true,
                                                      true, true, true, true};
    bool barreOutils = true;
    bool outilsSerigraphie = false;
    int cadresMasques = 0;
    bool suppressionActive = true;
    std::vector<float> zooms;
    QString titre;
    std::vector<std::int16_t> grilles;
    int apercusGrille = 0;
    int apercusMontres = 0;
    int apercusMasques = 0;
    std::vector<int> barresTaille;
    std::vector<QPoint> vues;
    // Size answered by tailleVue; a test may set it before a call to act as another window size.
    QSize vue{800, 600};
    std::array<std::function<void()>, NombreIconesBarre> icones;
    std::map<CommandeCadre, std::function<void()>> commandes;
    std::vector<int> sons;
    int fins = 0;

private:
    // Owned by the frame, so fenetre() returns the same widget for as long as the frame exists.
    QWidget fenetre_;
};

} // namespace velorne
