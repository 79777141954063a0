/*
 * Checks the drawing window that ouvrir opens: its menus and their captions, where each menu sits,
 * and the check marks and enabled entries at start. It also checks the editing state and files set
 * up by loading, and that check marks follow the state the redraw reads. Other tests cover popup
 * twins and the Delete key, which fire bar entries, plus the drawing notice, the silkscreen panel
 * toggle and the welcome on first activation. Every test except the last opens the window through
 * the FixtureFrame fixture, and entries are reached by object name through entree.
 */
#include "document/document.h"
#include "editor/menus_typon.h"
#include "frame/fixture_frame.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

namespace velorne::test {
namespace {

using FrmTyponTest = FixtureFrame;

// Pairs an object name with its expected caption; both are UTF-8 literals, turned into QString
// with fromUtf8 before comparing.
struct Legende {
    const char* nom;
    const char* titre;
};

// Every menu and entry of the drawing window with its caption.
const Legende Menus[] = {
    {"mnuFile", "&Fichier"},
    {"mnuAffiche", "&Affichage"},
    {"mnuDraw", "&Dessin"},
    {"mnuDrawGrille", "Dessiner la &Grille"},
    {"mnuTaille", "&Choisir la taille du typon"},
    {"mnuSelectPartie", "E&ffacer partie"},
    {"mnuEffet", "&Effets de dessin"},
    {"mnuZoom", "&Zoom"},
    {"mnuOption", "Opt&ions"},
    {"mnuGrossissement", "&Grossissement au démarrage"},
    {"mnuVitesse", "&Vitesse d'affichage du typon"},
    {"mnuAP", "&?"},
    {"mnuFlottant", "Menu flottant"},
    {"mnuDIL", "DIL"},
    {"mnuTxt", "Texte"},
};

// Captions are compared exactly, so ampersands, doubled spaces and trailing spaces are all part of
// what is expected.
const Legende Entrees[] = {
    {"mnuTypon", "&Nouveau ..."},
    {"mnuOpen", "&Ouvrir ..."},
    {"mnuClose", "&Fermer"},
    {"mnuDelete", "&Supprimer un fichier ..."},
    {"mnuRegister", "&Enregister  ..."},
    {"mnuRegisterSous", "Enregister  so&us..."},
    {"mnuRegisterAuto", "Enregistrement  &automatique"},
    {"mnuVue", "&Vue avant impression"},
    {"mnuPrintForm", "&Imprimer"},
    {"mnuExportGerber", "Exporter pour fa&brication (Gerber)..."},
    {"mnuExportSvg", "Exporter en SV&G..."},
    {"mnuExportPdf", "Exporter en P&DF..."},
    {"mnuExit", "&Quitter"},
    {"mnuMasquer", "&Afficher commandes de sérigraphie"},
    {"mnuNotes", "&Bloc-Notes"},
    {"mnuLance", "&Ouvrir une application ..."},
    {"mnuDrawGrille1", "&Pas 2,54"},
    {"mnuDrawGrille2", "P&as 1,27"},
    {"mnuPoints", "&Grille à points "},
    {"mnuDefault", "T&aille par défault"},
    {"mnuTaillePerso", "Taille &personnalisée"},
    {"mnuUndo", "Undo"},
    {"mnuAllClear", "T&out effacer"},
    {"mnuselectpiste", "&Sélection piste et ligne sérigraphie"},
    {"mnuselectpastille", "Séle&ction pastille et forme pleine"},
    {"mnuSelectexte", "Sélection &texte et sérigraphie"},
    {"mnuselectClear", "&Effacer Sélection"},
    {"mnutexte", "&Déplacer du texte"},
    {"mnuDeplace", "Déplacer le &typon"},
    {"mnurefresch", "Rafra&ichir"},
    {"mnu400", "400 %"},
    {"mnu300", "300 %"},
    {"mnu200", "200 %"},
    {"mnu100", "100 %"},
    {"mnuFace1", "&Face principale (cuivre)"},
    {"mnuFace2", "Face &opposée (composants)"},
    {"mnuMiroirH", "Miroir &horizontal"},
    {"mnuMiroirV", "Miroir &vertical"},
    {"mnuAnnuleMiroir", "&Annuler miroir"},
    {"mnuCouleurs", "&Couleurs..."},
    {"mnuCoord", "Coor&données visibles"},
    {"mnuMotPasse", "M&ot de passe à l'ouverture "},
    {"mnuCode", "&Modifier code d'accès..."},
    {"mnuSon", "Activer le son"},
    {"mnu1", "x  1"},
    {"mnu2", "x  2"},
    {"mnulent", "&Lente"},
    {"mnuRapide", "&Rapide"},
    {"mnuEncadre", "Affichage fantaisie"},
    {"mnuAide", "&Aide"},
    {"mnuStat", "&Infos typon"},
    {"mnuMessage", "&Message d'accueil"},
    {"mnuAPropos", "A &Propos"},
    {"mnutexteF", "&Déplacer du texte"},
    {"mnuDeplaceF", "Déplacer le &typon"},
    {"mnuselectpisteF", "Effacer pistes et &lignes sérigraphie"},
    {"mnuselectpastilleF", "Effacer &pastilles et formes pleines"},
    {"mnuselectexteF", "Effacer textes et &sérigraphies"},
    {"mnuOpenF", "&Ouvrir ..."},
    {"mnuCloseF", "&Fermer"},
    {"mnuRegisterF", "E&nregistrer"},
    {"mnurefreschF", "&Rafraichir"},
    {"mnuSans", "Sans pastile"},
    {"mnuPC", "Avec pastilles carrées"},
    {"mnuTxtH", "Texte horizontal"},
    {"mnuTxtV", "Texte vertical"},
    {"mnuGgras", "Texte horizontal en gras"},
};

TEST_F(FrmTyponTest, EveryMenuAndEntryHasItsCaption) {
    ouvrir();
    EXPECT_EQ(typon().objectName(), "frmTypon");
    EXPECT_TRUE(typon().windowTitle().isEmpty());
    for (const Legende& m : Menus) {
        QMenu* menu = typon().menu(QString::fromUtf8(m.nom));
        // ASSERT stops the test on a missing menu before title() is called through a null pointer.
        ASSERT_NE(menu, nullptr) << m.nom;
        EXPECT_EQ(menu->title(), QString::fromUtf8(m.titre)) << m.nom;
    }
    for (const Legende& e : Entrees) {
        EXPECT_EQ(entree(e.nom).text(), QString::fromUtf8(e.titre)) << e.nom;
    }
    QStringList barre;
    for (QAction* a : typon().barreMenus()->actions()) {
        barre << a->objectName();
    }
    // Only these five menus sit on the bar, in this order; mnuFlottant, mnuDIL and mnuTxt stay
    // popups.
    EXPECT_EQ(barre, QStringList({"mnuFile", "mnuAffiche", "mnuDraw", "mnuOption", "mnuAP"}));
    // The popup menus stay off the bar; each entry sits in the menu the description names.
    EXPECT_TRUE(typon().menu("mnuDIL")->actions().contains(&entree("mnuPC")));
    EXPECT_TRUE(typon().menu("mnuZoom")->actions().contains(&entree("mnu100")));
    // mnuZoom is a submenu of mnuEffet, so it shows up in mnuEffet's actions through its
    // menuAction.
    EXPECT_TRUE(
        typon().menu("mnuEffet")->actions().contains(typon().menu("mnuZoom")->menuAction()));
}

TEST_F(FrmTyponTest, CheckMarksAndEnabledEntriesAtStart) {
    ouvrir();
    struct Etat {
        const char* nom;
        bool coche;
    };
    const Etat coches[] = {
        {"mnuDrawGrille1", true}, {"mnuDrawGrille2", false},
        {"mnuPoints", false},     {"mnuFace1", true},
        {"mnuFace2", false},      {"mnuMiroirH", false},
        {"mnuMiroirV", false},    {"mnu1", true},
        {"mnu2", false},          {"mnulent", false},
        {"mnuRapide", true},      {"mnuEncadre", false},
        {"mnuCoord", true},       {"mnuMotPasse", true},
        {"mnuSans", true},        {"mnuPC", false},
        {"mnuTxtH", true},        {"mnuTxtV", false},
        {"mnuGgras", false},      {"mnuRegisterAuto", false},
    };
    for (const Etat& e : coches) {
        EXPECT_TRUE(entree(e.nom).isCheckable()) << e.nom;
        EXPECT_EQ(entree(e.nom).isChecked(), e.coche) << e.nom;
    }
    // The coche field is reused here to mean enabled: at zoom 1 the 100 % entry is the current one
    // and is off, and the other zoom entries are on.
    const Etat actifs[] = {
        {"mnu100", false},    {"mnu200", true},   {"mnu300", true},
        {"mnu400", true},     {"mnuUndo", false}, {"mnuClose", false},
        {"mnuCloseF", false}, {"mnuOpen", true},  {"mnuCode", true},
    };
    for (const Etat& e : actifs) {
        EXPECT_EQ(entree(e.nom).isEnabled(), e.coche) << e.nom;
    }
    EXPECT_EQ(ctx.doc.Face, 1);
    EXPECT_NE(ctx.doc.Face, 2);
    EXPECT_FALSE(ctx.dessin.mnuEncadre);
    EXPECT_FALSE(ctx.dessin.mnuPoints);
}

// Each value set before ouvrir differs from what loading gives, so every check proves that the
// load overwrote it: tool 3 becomes 20, grid 127 becomes 254.
TEST_F(FrmTyponTest, LoadSetsTheEditingStateAndUnits) {
    ctx.dessin.Outil = 3;
    ctx.dessin.AffichageRapide = false;
    ctx.dessin.PasGrille = 127;
    ctx.edition.RendreFocus = 0;
    ouvrir();
    EXPECT_EQ(ctx.dessin.Outil, 20);
    EXPECT_TRUE(ctx.dessin.AffichageRapide);
    EXPECT_EQ(ctx.dessin.PasGrille, 254);
    EXPECT_EQ(ctx.edition.RendreFocus, 1);
    EXPECT_FLOAT_EQ(ctx.dessin.TwipsParUniteX, 14.4F);
    EXPECT_EQ(ctx.dessin.Pas254X, 10);
    EXPECT_EQ(ctx.dessin.Pas127Y, 5);
    EXPECT_EQ(ctx.doc.Auteur, "Paul");
    EXPECT_EQ(ctx.doc.DateCreation, (Date{14, 7, 2024}));
    EXPECT_EQ(ctx.doc.DateModif, (Date{14, 7, 2024}));
    EXPECT_EQ(ctx.doc.EtapeAnnulee, EtapeEffacee);
    EXPECT_FLOAT_EQ(ctx.doc.Zoom, 1.0F);
    EXPECT_EQ(ctx.edition.ZoomActif, 0);
}

TEST_F(FrmTyponTest, LoadEmptiesTheWorkingFile) {
    const auto chemin = ctx.doc.DossierProgramme / NomTyponSansNom;
    {
        std::ofstream ancien(chemin);
        ancien << "\"Pist\",\"N\",3,10,10,50,10,1\r\n";
    }
    ouvrir();
    ASSERT_TRUE(std::filesystem::exists(chemin));
    // Loading keeps the working file but truncates it to zero bytes.
    EXPECT_EQ(std::filesystem::file_size(chemin), 0U);
}

TEST_F(FrmTyponTest, StartingAtTwiceTheSizeSetsTheZoomMenusAndLabels) {
    // At twice the size, mnu2 takes the check mark and mnu200 becomes the disabled, current zoom
    // entry.
    ouvrir(2.0F);
    EXPECT_FALSE(entree("mnu1").isChecked());
    EXPECT_TRUE(entree("mnu2").isChecked());
    EXPECT_FALSE(entree("mnu200").isEnabled());
    for (const char* nom : {"mnu100", "mnu300", "mnu400"}) {
        EXPECT_TRUE(entree(nom).isEnabled()) << nom;
    }
    EXPECT_EQ(ctx.edition.ZoomActif, 1);
    EXPECT_FLOAT_EQ(ctx.doc.Zoom, 2.0F);
    auto* lblZoom = frame->findChild<QLabel*>("LblZoom");
    auto* lblx = frame->findChild<QLabel*>("Lblx");
    ASSERT_NE(lblZoom, nullptr);
    ASSERT_NE(lblx, nullptr);
    // The labels are compared as the window writes them: LblZoom reads 100% while Lblx reads 2.
    EXPECT_EQ(lblZoom->text(), "100%");
    EXPECT_EQ(lblx->text(), "2");
}

TEST_F(FrmTyponTest, EntriesWaitingForTheirCommandKeepTheirCheckMarks) {
    ouvrir();
    // Triggering these two entries here changes neither ctx.doc.Face nor mnuEncadre, and the marks
    // stay as loading set them.
    entree("mnuFace2").trigger();
    entree("mnuEncadre").trigger();
    EXPECT_FALSE(entree("mnuFace2").isChecked());
    EXPECT_TRUE(entree("mnuFace1").isChecked());
    EXPECT_NE(ctx.doc.Face, 2);
    EXPECT_FALSE(ctx.dessin.mnuEncadre);
}

// The state the redraw reads is the one owner; the check marks only show it.
TEST_F(FrmTyponTest, CheckMarksShowTheStateTheRedrawReads) {
    ouvrir();
    struct Cas {
        const char* nom;
        bool* valeur;
    };
    const Cas cas[] = {
        {"mnuEncadre", &ctx.dessin.mnuEncadre},
        {"mnuPoints", &ctx.dessin.mnuPoints},
    };
    for (const Cas& c : cas) {
        // The sequence true, false, true fails a mark that stays stuck at either value after
        // cocherEtatVue.
        for (bool coche : {true, false, true}) {
            *c.valeur = coche;
            typon().cocherEtatVue();
            EXPECT_EQ(entree(c.nom).isChecked(), coche) << c.nom;
        }
    }
    // Cycling the face 2, 1, 2 checks that exactly one of the two face entries is checked each
    // time.
    for (const std::int16_t face : {2, 1, 2}) {
        ctx.doc.Face = face;
        typon().cocherEtatVue();
        EXPECT_EQ(entree("mnuFace1").isChecked(), face == 1);
        EXPECT_EQ(entree("mnuFace2").isChecked(), face == 2);
    }
}

TEST_F(FrmTyponTest, PopupTwinsRunTheirBarEntries) {
    ouvrir();
    const std::pair<const char*, const char*> jumeaux[] = {
        {"mnutexteF", "mnutexte"},
        {"mnuDeplaceF", "mnuDeplace"},
        {"mnuselectpisteF", "mnuselectpiste"},
        {"mnuselectpastilleF", "mnuselectpastille"},
        {"mnuselectexteF", "mnuSelectexte"},
        {"mnuOpenF", "mnuOpen"},
        {"mnuRegisterF", "mnuRegister"},
        {"mnurefreschF", "mnurefresch"},
    };
    for (const auto& [jumeau, commande] : jumeaux) {
        // The spy counts triggered on the bar entry, so each popup twin must fire it exactly once.
        QSignalSpy espion(&entree(commande), &QAction::triggered);
        entree(jumeau).trigger();
        EXPECT_EQ(espion.count(), 1) << jumeau;
    }
}

TEST_F(FrmTyponTest, DeleteKeyRunsTheEraseOfTheSelection) {
    ouvrir();
    QSignalSpy espion(&entree("mnuselectClear"), &QAction::triggered);
    // A plain letter must not fire the erase, so only Delete is tied to mnuselectClear.
    QTest::keyClick(&typon(), Qt::Key_A);
    EXPECT_EQ(espion.count(), 0);
    QTest::keyClick(&typon(), Qt::Key_Delete);
    EXPECT_EQ(espion.count(), 1);
}

TEST_F(FrmTyponTest, DrawingNoticeIsShownModallyDuringARedraw) {
    ouvrir();
    ctx.dessin.AvisDessin = true;
    // AvisDessin is on only around this redraw, so the notice is expected once; dialogues records
    // it as the single modal, named Frm1.
    typon().redessiner();
    ctx.dessin.AvisDessin = false;
    ASSERT_EQ(dialogues.modaux().size(), 1U);
    EXPECT_EQ(dialogues.modaux()[0].nom, "Frm1");
}

TEST_F(FrmTyponTest, SilkscreenPanelEntryTogglesThePanel) {
    ouvrir();
    QWidget* panneau = frame->PctOutils();
    // The panel starts hidden; each trigger flips its visibility and swaps the caption, and the
    // caption after the second toggle has no ampersand.
    EXPECT_FALSE(panneau->isVisible());
    entree("mnuMasquer").trigger();
    EXPECT_TRUE(panneau->isVisible());
    EXPECT_EQ(entree("mnuMasquer").text(), "Masquer commandes de sérigraphie");
    entree("mnuMasquer").trigger();
    EXPECT_FALSE(panneau->isVisible());
    EXPECT_EQ(entree("mnuMasquer").text(), "Afficher commandes de sérigraphie");
}

TEST_F(FrmTyponTest, FirstActivationShowsTheWelcomeOnlyOnceAndOnlyWhenAsked) {
    for (bool accueil : {true, false}) {
        ctx.reglages.AfficherAccueil = accueil;
        // Each pass builds a fresh frame, so the welcome counter and the first activation start
        // over.
        creer();
        int accueils = 0;
        // The hook is replaced before MDIForm_Load so that any welcome is counted and none is
        // shown.
        typon().afficherAccueil = [&accueils] { ++accueils; };
        ASSERT_TRUE(frame->MDIForm_Load());
        frame->show();
        // The toolbar is hidden first so the check below proves that activation shows it again.
        frame->PctBarreOutils()->hide();
        typon().Form_Activate();
        // The second activation must not raise the count, which shows that the welcome is tied to
        // the first activation only.
        typon().Form_Activate();
        EXPECT_EQ(accueils, accueil ? 1 : 0);
        EXPECT_TRUE(frame->PctBarreOutils()->isVisible());
        // The frame is destroyed so the next pass does not reuse this window.
        frame.reset();
    }
}

} // namespace
} // namespace velorne::test
