/*
 * Tests the main frame: its panels, labels, icon bar and menus after loading, and the quit flow
 * driven by scripted answers. They also cover how the first and start-up resizes size the drawing
 * window and its grid, the twips width limit, and the palette's settings file. The remaining tests
 * handle icon feedback, the undo button following the step list, settings applied to menus, and a
 * refused access code. Each test builds its frame through the fixture's creer or ouvrir. Only
 * ouvrir runs the load, shows the frame and makes its first resize.
 */
#include "document/document.h"
#include "frame/fixture_frame.h"
#include "frame/image_icone.h"
#include "frame/palette_outils.h"
#include "render/qt_couleur.h"
#include "settings/core/fichier_reglages.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace velorne::test {
namespace {

using FrmVelorneTest = FixtureFrame;

// Searches every descendant by object name, not only direct children, and returns null when none
// matches.
template <typename T> T* Enfant(QObject* parent, const char* nom) {
    return parent->findChild<T*>(QString::fromUtf8(nom));
}

TEST_F(FrmVelorneTest, CaptionPanelsLabelsAndUndoButton) {
    ouvrir();
    EXPECT_EQ(frame->objectName(), "FrmVelorne");
    EXPECT_EQ(frame->windowTitle(), "    Velorne");
    for (const char* panneau : {"PctBarreOutils", "PctOutils", "PctEtat"}) {
        EXPECT_NE(Enfant<QWidget>(frame.get(), panneau), nullptr) << panneau;
    }
    struct Cas {
        const char* nom;
        const char* texte;
    };
    // LblTypon shows the default project name, and LblDate shows the fixture's pinned date in
    // day/month/year form.
    const Cas labels[] = {
        {"Label4", "Nom du Fichier"},
        {"LblTypon", "Typon (sans_nom).tpn"},
        {"LblDate", "14/07/2024"},
        {"LblCoor", ""},
    };
    for (const Cas& c : labels) {
        auto* label = Enfant<QLabel>(frame->PctEtat(), c.nom);
        ASSERT_NE(label, nullptr) << c.nom;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.texte)) << c.nom;
        EXPECT_TRUE(label->isVisible()) << c.nom;
    }
    auto* undo = Enfant<QPushButton>(frame->PctBarreOutils(), "CmdUndo");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "Undo");
    // A freshly loaded document has no steps, so Undo starts disabled and the document counts as
    // saved.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(ctx.edition.OutilTaille, 5);
    EXPECT_TRUE(ctx.doc.Enregistre);
}

TEST_F(FrmVelorneTest, IconBarHasEightPicturesWithTooltipsAndHidesTheEraseIcon) {
    ouvrir();
    const char* infoBulles[] = {
        "Nouveau Projet",
        "Ouvrir un ancien projet",
        "Enregistrer le projet",
        "Imprimer le typon",
        "Click gauche : zoom avant ; click droit : zoom arrière",
        "Effacer la sélection",
        "Quitter Velorne",
        "Vue avant impression",
    };
    // Icons are named ImgIcone_0 to ImgIcone_7. Index 5, erase selection, starts hidden.
    for (int i = 0; i < 8; ++i) {
        const QString nom = QStringLiteral("ImgIcone_%1").arg(i);
        auto* icone = frame->PctBarreOutils()->findChild<ImageIcone*>(nom);
        ASSERT_NE(icone, nullptr) << i;
        EXPECT_EQ(icone->toolTip(), QString::fromUtf8(infoBulles[i])) << i;
        const QImage image = icone->pixmap().toImage();
        ASSERT_FALSE(image.isNull()) << i;
        // A drawn picture, not an empty square.
        EXPECT_NE(image.pixel(16, 16), image.pixel(0, 0)) << i;
        EXPECT_EQ(icone->isVisible(), i != 5) << i;
    }
}

// The menus and entries must be direct children of the frame. The frame's own bar shows only while
// the drawing window is hidden, and mnuTypon brings that window and its bar back.
TEST_F(FrmVelorneTest, FrameMenuHasItsEntriesAndGivesWayToTheDrawingWindowMenu) {
    ouvrir();
    struct Cas {
        const char* nom;
        const char* titre;
    };
    const Cas menus[] = {{"mnuFile", "&Fichier"}, {"mnuAffiche", "&Affichage"}, {"mnuAP", "?"}};
    const Cas entrees[] = {
        {"mnuDelete", "&Supprimer fichier...."},
        {"mnuExit", "&Quitter"},
        {"mnuTypon", "&Typon"},
        {"mnuAPropos", "&A Propos"},
        {"mnuStat", "&Statistiques"},
    };
    for (const Cas& c : menus) {
        auto* menu = frame->findChild<QMenu*>(c.nom, Qt::FindDirectChildrenOnly);
        ASSERT_NE(menu, nullptr) << c.nom;
        EXPECT_EQ(menu->title(), QString::fromUtf8(c.titre));
        EXPECT_TRUE(frame->barreMenusFrame()->actions().contains(menu->menuAction())) << c.nom;
    }
    for (const Cas& c : entrees) {
        auto* a = frame->findChild<QAction*>(c.nom, Qt::FindDirectChildrenOnly);
        ASSERT_NE(a, nullptr) << c.nom;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.titre));
    }
    auto* separateur = frame->findChild<QAction*>("mnuSep0", Qt::FindDirectChildrenOnly);
    ASSERT_NE(separateur, nullptr);
    EXPECT_TRUE(separateur->isSeparator());

    EXPECT_TRUE(typon().barreMenus()->isVisible());
    EXPECT_FALSE(frame->barreMenusFrame()->isVisible());
    typon().hide();
    EXPECT_TRUE(frame->barreMenusFrame()->isVisible());
    EXPECT_FALSE(typon().barreMenus()->isVisible());
    frame->findChild<QAction*>("mnuTypon", Qt::FindDirectChildrenOnly)->trigger();
    EXPECT_TRUE(typon().isVisible());
    EXPECT_TRUE(typon().barreMenus()->isVisible());
    EXPECT_FALSE(frame->barreMenusFrame()->isVisible());
}

TEST_F(FrmVelorneTest, QuitFromTheFrameMenu) {
    ouvrir();
    const QString question = QStringLiteral(
        "Avez-vous pensé à enregistrer votre projet avant de Quitter\n                  Velorne ?");
    // Three answers are queued for the two calls. They produce three messages: the first is the
    // save question and the third tells the user to quit from the drawing window. Neither call
    // ends the program.
    dialogues.repondre(Reponse::Annuler);
    dialogues.repondre(Reponse::Non);
    dialogues.repondre(Reponse::OK);
    frame->mnuExit_Click();
    frame->mnuExit_Click();
    ASSERT_EQ(dialogues.messages().size(), 3U);
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(dialogues.messages()[0].texte, question);
    EXPECT_EQ(dialogues.messages()[0].titre, "Fin de programme ....");
    EXPECT_EQ(dialogues.messages()[0].boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(dialogues.messages()[0].icone, Icone::Aucune);
    EXPECT_EQ(dialogues.messages()[2].texte,
              "Quittez l'application à partir de la fenêtre de dessin du typon ...");
    EXPECT_EQ(dialogues.messages()[2].titre, "Velorne");

    // A fourth call answered Oui calls terminer exactly once.
    dialogues.repondre(Reponse::Oui);
    frame->mnuExit_Click();
    EXPECT_EQ(fins, 1);
}

// One magnification plus three probe pixels of the first picture.
struct CasResize {
    float grossissement;
    // Device pixels of the picture: on the separator line at the origin, on the first grid
    // line, and between lines. A line runs through the centre pixel of its unit cell.
    QPoint separateur;
    QPoint grille;
    QPoint fond;
};

class PremierResize : public FixtureFrame, public ::testing::WithParamInterface<CasResize> {};

TEST_P(PremierResize, SizesTheDrawingWindowToTheFrameAndDrawsTheGrid) {
    const CasResize cas = GetParam();
    ouvrir(cas.grossissement);
    // ResizeFait counts how many times the first resize was handled; it must be exactly one.
    ASSERT_EQ(frame->ResizeFait(), 1);
    const float z = cas.grossissement;

    // The room between the panels, in pixels; one drawing unit is z pixels.
    const QSize interieur = frame->zoneTypon()->maximumViewportSize();
    EXPECT_EQ(ctx.doc.LargeurDessin, interieur.width());
    EXPECT_EQ(ctx.doc.HauteurDessin, interieur.height());
    // 15 twips per pixel on the 96 DPI test screen.
    EXPECT_EQ(ctx.doc.LargeurTypon, interieur.width() * 15);
    EXPECT_EQ(ctx.doc.HauteurTypon, interieur.height() * 15);
    EXPECT_EQ(ctx.doc.LargeurFeuille, ctx.doc.LargeurTypon);
    EXPECT_EQ(ctx.doc.HauteurFeuille, ctx.doc.HauteurTypon);
    // The window's pixels are the interior times z, while the scale stays in interior units. With
    // z = 2, an interior of 800 by 600 gives 1600 by 1200 pixels over 800 by 600 units.
    EXPECT_EQ(typon().size(), interieur * static_cast<int>(z));
    EXPECT_FLOAT_EQ(typon().surface().ScaleWidth(), static_cast<float>(interieur.width()));
    EXPECT_FLOAT_EQ(typon().surface().ScaleHeight(), static_cast<float>(interieur.height()));

    const QImage& image = typon().surface().image();
    ASSERT_EQ(image.size(), typon().size());
    const TableCouleurs& c = ctx.reglages.Couleurs;
    EXPECT_EQ(image.pixel(cas.separateur), VersQRgb(c[CouleurSeparateur]));
    EXPECT_EQ(image.pixel(cas.grille), VersQRgb(c[CouleurGrille]));
    EXPECT_EQ(image.pixel(cas.fond), VersQRgb(c[CouleurFond]));
    EXPECT_EQ(typon().surface().Point(0, 0), c[CouleurSeparateur]);
    // Grid lines run every 10 units along the top edge, with the separator at the origin.
    EXPECT_EQ(typon().surface().Point(10, 0), c[CouleurGrille]);

    // Later resizes leave the drawing window alone.
    const QSize avant = typon().size();
    // Only the first resize sizes the drawing window.
    frame->resize(LargeurFrame - 200, HauteurFrame - 100);
    EXPECT_EQ(typon().size(), avant);
}

// At z = 2, unit 0 covers pixels 0 and 1 and unit 10 covers pixels 20 and 21. So the separator is
// at pixel 1, the grid at pixel 21, and pixel (10, 10) is unit 5 on the background.
INSTANTIATE_TEST_SUITE_P(Grossissements, PremierResize,
                         ::testing::Values(CasResize{1.0F, {0, 0}, {10, 0}, {5, 5}},
                                           CasResize{2.0F, {1, 1}, {21, 1}, {10, 10}}));

// A window manager adds its title bar and maximises after the first resize: the frame's inner
// area then shrinks, and the drawing window follows it until the start-up settles.
TEST_F(FrmVelorneTest, AfterStartUpTheDrawingWindowIsTheViewportWithoutScrollBars) {
    // afficher leaves start-up in progress. The two resizes mimic a window manager shrinking the
    // inner area, and the wait allows four times the start-up delay for it to settle.
    creer();
    frame->afficher();
    ASSERT_TRUE(frame->demarrageEnCours());
    const QSize ecran = frame->size();
    frame->resize(ecran.width() - 6, ecran.height() - 25);
    frame->resize(ecran.width() - 4, ecran.height() - 19);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->demarrageEnCours(); },
                                FrmVelorne::AttenteDemarrageMs * 4));

    QScrollArea& zone = *frame->zoneTypon();
    // Once settled, the drawing window fills the viewport exactly, so neither scroll bar is
    // needed. HauteurFeuille is that height times 15.
    EXPECT_EQ(typon().size(), zone.viewport()->size());
    EXPECT_EQ(typon().size(), zone.maximumViewportSize());
    EXPECT_FALSE(zone.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(zone.verticalScrollBar()->isVisible());
    EXPECT_EQ(ctx.doc.HauteurDessin, zone.viewport()->height());
    EXPECT_EQ(ctx.doc.HauteurFeuille, zone.viewport()->height() * 15);
    EXPECT_EQ(typon().surface().ScaleHeight(), zone.viewport()->height());

    // Once settled, resizing the frame leaves the drawing window alone.
    const QSize avant = typon().size();
    frame->resize(ecran.width() - 200, ecran.height() - 100);
    EXPECT_EQ(typon().size(), avant);
}

TEST_F(FrmVelorneTest, StartUpResizesLeaveADrawingOrAnOpenedTyponAlone) {
    creer();
    frame->afficher();
    ctx.doc.ModeFichier = 1; // a typon named on the command line, opened meanwhile
    const QSize avant = typon().size();
    // While start-up is still running, an opened typon keeps its size through the resize.
    frame->resize(frame->width() - 4, frame->height() - 19);
    EXPECT_TRUE(frame->demarrageEnCours());
    EXPECT_EQ(typon().size(), avant);
}

TEST_F(FrmVelorneTest, AFrameWiderThanSixteenBitTwipsGetsTheWidestWindowTheyHold) {
    creer();
    ASSERT_TRUE(frame->MDIForm_Load());
    // At 2600 wide the width is capped by the twips limit: 2185 pixels would need 32775 twips,
    // which is over the limit.
    frame->resize(2600, HauteurFrame);
    frame->show();
    // 32767 twips are 2184 whole pixels at 15 twips per pixel.
    EXPECT_EQ(typon().width(), 2184);
    EXPECT_EQ(ctx.doc.LargeurTypon, 2184 * 15);
    EXPECT_EQ(ctx.doc.LargeurDessin, 2184);
    EXPECT_EQ(typon().surface().image().width(), 2184);
}

TEST_F(FrmVelorneTest, PaletteRewritesTheSettingsFileInTheProgramFolder) {
    ouvrir();
    ctx.reglages.ChoixDirect = false;
    // The load installs the ecrireReglages callback. Calling it writes the settings to
    // DossierProgramme, where LireReglages reads back the changed flag.
    ASSERT_TRUE(frame->palette()->ecrireReglages);
    frame->palette()->ecrireReglages();
    EXPECT_FALSE(LireReglages(ctx.doc.DossierProgramme).ChoixDirect);
}

TEST_F(FrmVelorneTest, ZoomIconChoosesTheZoomTool) {
    ouvrir();
    ImageIcone* zoom = frame->ImgIcone(4);
    // Icon 4 selects tool 17 and sets the title label.
    QTest::mouseClick(zoom, Qt::LeftButton);
    EXPECT_EQ(ctx.dessin.Outil, 17);
    auto* titre = Enfant<QLabel>(frame.get(), "LblTitre");
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->text(), "Zoom + / Zoom -");
}

TEST_F(FrmVelorneTest, PressingAnIconPushesItInAndReleasingRaisesItBack) {
    ouvrir();
    ImageIcone* icone = frame->ImgIcone(1);
    const QPoint place = icone->pos();
    QTest::mousePress(icone, Qt::LeftButton);
    // A pressed icon moves one pixel right and down, and the frame shape is drawn around it.
    EXPECT_EQ(icone->pos(), place + QPoint(1, 1));
    EXPECT_TRUE(frame->cadre().BoutonEnfonce());
    ASSERT_NE(frame->cadre().forme(), nullptr);
    EXPECT_TRUE(frame->cadre().forme()->isVisible());
    EXPECT_TRUE(frame->cadre().forme()->geometry().contains(icone->geometry()));
    QTest::mouseRelease(icone, Qt::LeftButton);
    EXPECT_EQ(icone->pos(), place);
    EXPECT_FALSE(frame->cadre().BoutonEnfonce());

    // Moving over the bare bar takes the frame away.
    QMouseEvent survol(QEvent::MouseMove, QPointF(frame->PctBarreOutils()->width() - 2, 2),
                       QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // RendreFocus is cleared first, so the move over the bare bar visibly sets it to 1.
    ctx.edition.RendreFocus = 0;
    QApplication::sendEvent(frame->PctBarreOutils(), &survol);
    EXPECT_FALSE(frame->cadre().forme()->isVisible());
    EXPECT_EQ(ctx.edition.RendreFocus, 1);
}

TEST_F(FrmVelorneTest, UndoButtonFollowsTheStepListAndUndoesTheLastStep) {
    ouvrir();
    // Each call opens a new step and then adds one element in it.
    auto ajouter = [this](const char* genre) {
        ASSERT_TRUE(NouvelleEtape(ctx.doc));
        ElementTypon e;
        e.Genre = genre;
        e.TailleElem = 3;
        e.X1 = 20;
        e.Y1 = 20;
        e.X2 = 60;
        e.Y2 = 20;
        e.Face = 1;
        ASSERT_TRUE(AjouterElement(ctx.doc, e));
    };
    ajouter("Pist");
    // A "Cerc" element goes to Pastilles1, which the first undo empties, and a "Pist" element goes
    // to Pistes1. Two steps give two list rows, and the list stays hidden.
    ajouter("Cerc");
    QPushButton* undo = frame->CmdUndo();
    QAction& menu = entree("mnuUndo");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(typon().Lst()->count(), 2);
    EXPECT_FALSE(typon().Lst()->isVisible());

    // The button undoes only the last step. NumEtape drops to 1, and EtapeAnnulee records the
    // erased mark.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 0);
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 1);
    EXPECT_EQ(ctx.doc.NumEtape, 1);
    EXPECT_EQ(ctx.doc.EtapeAnnulee, EtapeEffacee);
    EXPECT_EQ(typon().Lst()->count(), 1);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(menu.isEnabled());

    // The menu entry undoes the remaining step. With no steps left, the button and the entry are
    // both disabled.
    menu.trigger();
    EXPECT_EQ(ctx.doc.Pistes1.Nb(), 0);
    EXPECT_EQ(typon().Lst()->count(), 0);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(menu.isEnabled());

    ajouter("Pist");
    EXPECT_TRUE(undo->isEnabled());
    // Emptying the document also clears the step list and disables both undo controls.
    ViderDocument(ctx.doc);
    EXPECT_EQ(typon().Lst()->count(), 0);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(menu.isEnabled());
}

TEST_F(FrmVelorneTest, LoadAppliesTheSettingsToTheDrawingWindowMenus) {
    // CoordMasquees 1 leaves mnuCoord unchecked, SonActif makes mnuSon offer to turn sound off,
    // and EtatVerrou 2 unchecks mnuMotPasse and disables mnuCode.
    ctx.reglages.CoordMasquees = 1;
    ctx.reglages.SonActif = true;
    ctx.reglages.EtatVerrou = 2;
    ouvrir();
    EXPECT_FALSE(entree("mnuCoord").isChecked());
    EXPECT_EQ(entree("mnuSon").text(), "Désactiver le son");
    EXPECT_FALSE(entree("mnuMotPasse").isChecked());
    EXPECT_FALSE(entree("mnuCode").isEnabled());
    EXPECT_EQ(ctx.doc.Face, 1);
    // The load also starts on face 1 and sets the trace colour to that face's colour.
    EXPECT_EQ(ctx.rendu().tampon.CouleurTrait, ctx.reglages.Couleurs[CouleurFace1]);
}

TEST_F(FrmVelorneTest, RefusedAccessCodeStopsTheLoad) {
    creer();
    int demandes = 0;
    // A refused code is asked for once. The load then calls terminer once and never shows the
    // frame.
    frame->verifierCodeAcces = [&demandes] {
        ++demandes;
        return false;
    };
    frame->afficher();
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
} // namespace velorne::test
