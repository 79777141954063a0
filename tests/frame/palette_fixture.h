/*
 * Builds a `PaletteOutils` on three bare child panels of a top-level window, under a French
 * locale, for the palette tests. Every hook the palette calls out through is replaced by a lambda
 * that appends to a vector or bumps a counter, so tests can check which hooks fired, with what
 * arguments and in what order. Helpers find controls by object name and click tool or silkscreen
 * buttons. `TearDown` destroys the palette and then restores the locale in force before the test.
 */
#pragma once

#include "frame/palette_outils.h"
#include "support/dialogues_scriptes.h"
#include "ui/contexte_application.h"

#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace velorne::test {

// A palette on three bare panels, under a French locale, with every hook recorded.
class PaletteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The French locale makes read-outs use a decimal comma, such as "0,762 mm", which the
        // tests compare as text.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // Every message box and modal the palette opens goes to the scripted dialogues, so no real
        // window blocks the test.
        ctx.dialogues = &dialogues;
        // Three panels as children of `fenetre`, which owns them: the bar at the top, the tools at
        // y = 100 and a 24-pixel status strip at y = 170.
        fenetre.resize(900, 200);
        auto* barre = new QWidget(&fenetre);
        barre->setGeometry(0, 0, 900, PaletteOutils::HauteurBarre);
        auto* outils = new QWidget(&fenetre);
        outils->setGeometry(0, 100, 900, PaletteOutils::HauteurOutils);
        auto* etat = new QWidget(&fenetre);
        etat->setGeometry(0, 170, 900, 24);
        palette = std::make_unique<PaletteOutils>(ctx, PanneauxPalette{barre, outils, etat, 0, 0});
        // The hooks are installed before the window is shown, so even calls made while showing are
        // recorded.
        brancher();
        fenetre.show();
    }

    void TearDown() override {
        palette.reset();
        QLocale::setDefault(localeAvant);
    }

    void brancher() {
        // Each frame request is recorded with its control and whether it is raised, keeping the
        // order of press and release.
        palette->cadreBouton = [this](QWidget* c, bool releve) { cadres.push_back({c, releve}); };
        palette->cadreOpaque = [this](bool opaque) { opaques.push_back(opaque); };
        palette->montrerIconeEffacer = [this](bool v) { iconeEffacer.push_back(v); };
        palette->masquerElastiques = [this] { ++elastiques; };
        palette->activerMenusFaceMiroir = [this](bool actifs) { menusActifs.push_back(actifs); };
        palette->menuTexte = [this](QPoint) { ++menusTexte; };
        palette->menuDil = [this](QPoint) { ++menusDil; };
        palette->miroirActif = [this] { return miroir; };
        palette->cocherGrille = [this](std::int16_t pas) { grillesCochees.push_back(pas); };
        palette->redessiner = [this] { ++redessins; };
        // Also records whether fast display was on at the moment of each zoom, because the flag
        // may be changed only around the call.
        palette->changerZoom = [this](float z) {
            zooms.push_back(z);
            rapidePendantZoom.push_back(ctx.dessin.AffichageRapide);
        };
        palette->jouerSon = [this](int n) { sons.push_back(n); };
    }

    template <class T = QWidget> T* controle(const char* nom) {
        // Looks the control up by object name among all descendants of the window. A missing
        // control fails the check, names itself, and returns null.
        auto* w = fenetre.findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
    QString texte(const char* nom) { return controle<QLabel>(nom)->text(); }
    void clic(const char* nom, Qt::MouseButton bouton = Qt::LeftButton) {
        QTest::mouseClick(controle(nom), bouton);
    }
    void clicOutil(int i, Qt::MouseButton bouton = Qt::LeftButton) {
        // Tool buttons are named `pctbouton_<i>`; silkscreen icons below are named `ImgS_<j>`.
        clic(QStringLiteral("pctbouton_%1").arg(i).toLatin1().constData(), bouton);
    }
    void clicSeri(int j, Qt::MouseButton bouton = Qt::LeftButton) {
        clic(QStringLiteral("ImgS_%1").arg(j).toLatin1().constData(), bouton);
    }

    // Default-constructed before `SetUp` runs, so it holds the locale that `TearDown` must put
    // back.
    QLocale localeAvant;
    ContexteApplication ctx;
    DialoguesScriptes dialogues;
    QWidget fenetre;
    std::unique_ptr<PaletteOutils> palette;

    struct Cadre {
        QWidget* controle;
        bool releve;
    };
    std::vector<Cadre> cadres;
    std::vector<bool> opaques;
    std::vector<bool> iconeEffacer;
    std::vector<bool> menusActifs;
    std::vector<std::int16_t> grillesCochees;
    std::vector<float> zooms;
    std::vector<bool> rapidePendantZoom;
    std::vector<int> sons;
    int elastiques = 0;
    int menusTexte = 0;
    int menusDil = 0;
    int redessins = 0;
    // Returned by the `miroirActif` hook. Tests set it to make the palette see a mirrored view.
    bool miroir = false;
};

} // namespace velorne::test
