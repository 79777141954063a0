/*
 * Drives the view and option menu commands of the main window through FixtureCommandes: zoom
 * entries, zoom toward a point, the palette zoom toggle, the start-up magnification, line and dot
 * grids with their picker pictures, faces, display speed, fancy display, the coordinates toggle,
 * refresh, the Dil pad size prompt and the text options. Each test triggers entries or clicks
 * palette labels, then checks the menus' checked and enabled states, ctx fields and pixels of the
 * typon widget. Saved options are read back from the settings file with LireReglages, so these
 * tests also cover what reaches disk. The dialogues object supplies queued text answers and
 * records every box shown.
 */
#include "commandes_fixture.h"
#include "frame/image_icone.h"
#include "frame/palette_icones.h"
#include "frame/palette_outils.h"
#include "settings/core/fichier_reglages.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace velorne::test {
namespace {

using CommandesVue = FixtureCommandes;

// The four zoom entries; the expectations require that only the current zoom's entry is disabled.
const char* const EntreesZoom[] = {"mnu100", "mnu200", "mnu300", "mnu400"};

// Looks up a palette label by object name and records a failure that names it when no label is
// found.
QLabel* Etiquette(FrmVelorne& frame, const char* nom) {
    auto* label = frame.findChild<QLabel*>(QString::fromUtf8(nom));
    EXPECT_NE(label, nullptr) << nom;
    return label;
}

// A square over units 50..59 is drawn at each zoom. The order 2, 4, 3, 1 makes every step leave a
// different zoom. LblZoom shows 100% while zoomed and 200% at zoom 1, and Lblx shows the factor.
TEST_F(CommandesVue, ZoomEntriesScaleTheWindowAndDisableExactlyTheirOwnEntry) {
    ouvrirCommandes();
    ajouter("Plin", 1, 50, 50, 59, 59);
    const QSize base = typon().size();
    struct Cas {
        const char* entree;
        int facteur;
        const char* lblZoom;
        const char* lblx;
    };
    const Cas cas[] = {{"mnu200", 2, "100%", "2"},
                       {"mnu400", 4, "100%", "4"},
                       {"mnu300", 3, "100%", "3"},
                       {"mnu100", 1, "200%", "1"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        entree(c.entree).trigger();
        const int z = c.facteur;
        EXPECT_EQ(typon().size(), base * z);
        int inactives = 0;
        for (const char* nom : EntreesZoom) {
            inactives += entree(nom).isEnabled() ? 0 : 1;
        }
        EXPECT_EQ(inactives, 1);
        EXPECT_FALSE(entree(c.entree).isEnabled());
        EXPECT_FLOAT_EQ(ctx.doc.Zoom, static_cast<float>(z));
        // ZoomActif is 1 for any factor above 1 and 0 at factor 1.
        EXPECT_EQ(ctx.edition.ZoomActif, z > 1 ? 1 : 0);
        EXPECT_EQ(Etiquette(*frame, "LblZoom")->text(), c.lblZoom);
        EXPECT_EQ(Etiquette(*frame, "Lblx")->text(), c.lblx);
        // The whole sheet keeps its drawing units; one unit spans z pixels.
        EXPECT_FLOAT_EQ(typon().surface().ScaleWidth(), ctx.doc.LargeurDessin);
        EXPECT_FLOAT_EQ(typon().surface().ScaleHeight(), ctx.doc.HauteurDessin);
        // At z = 3 unit 55 starts at pixel 165, the last pixel of unit 59 is 179 and 182 already
        // lies in unit 60, outside the square.
        EXPECT_EQ(pixel(55 * z, 55 * z), couleur(CouleurFace1));
        EXPECT_EQ(pixel(59 * z + z - 1, 50 * z), couleur(CouleurFace1));
        EXPECT_NE(pixel(60 * z + z - 1, 50 * z), couleur(CouleurFace1));
        if (z > 1) {
            // When zoomed, pixel (55, 55) falls in a unit below 50, for example unit 27 at z = 2,
            // so it shows background.
            EXPECT_EQ(pixel(55, 55), couleur(CouleurFond));
        }
    }
}

// A zoom change keeps the slow display chosen before it and does not switch to redrawing on paint.
TEST_F(CommandesVue, ZoomKeepsTheDisplaySpeedAndRedrawsThroughPaints) {
    ouvrirCommandes();
    entree("mnulent").trigger();
    entree("mnu300").trigger();
    EXPECT_FALSE(ctx.dessin.AffichageRapide);
    EXPECT_FALSE(ctx.edition.RedessinAuPaint);
    EXPECT_TRUE(entree("mnulent").isChecked());
}

// Zooming by 3 toward unit (200, 150) scrolls pixel (601, 451) to within 2 pixels of the viewport
// centre. Zooming back to 1 returns both scroll bars to 0, and each time the reached zoom's entry
// is disabled.
TEST_F(CommandesVue, ZoomTowardsAPointCentresItInTheView) {
    ouvrirCommandes();
    QScrollArea* zone = frame->zoneTypon();
    const QSize base = typon().size();
    ZoomerVers(typon().services(), 3, 200, 150);
    EXPECT_EQ(typon().size(), base * 3);
    const QPoint vu = typon().mapTo(zone->viewport(), QPoint(3 * 200 + 1, 3 * 150 + 1));
    const QPoint centre(zone->viewport()->width() / 2, zone->viewport()->height() / 2);
    EXPECT_LE(std::abs(vu.x() - centre.x()), 2);
    EXPECT_LE(std::abs(vu.y() - centre.y()), 2);
    EXPECT_FALSE(entree("mnu300").isEnabled());

    ZoomerVers(typon().services(), 1, 200, 150);
    EXPECT_EQ(typon().size(), base);
    EXPECT_EQ(zone->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(zone->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(entree("mnu100").isEnabled());
}

// Each click on LblZoom switches between zoom 1 and zoom 2 and updates the disabled zoom entry;
// back at zoom 1 the label again offers 200%.
TEST_F(CommandesVue, PaletteZoomToggleResizesTheWindowAndKeepsTheMenusInStep) {
    ouvrirCommandes();
    const QSize base = typon().size();
    QLabel* toggle = Etiquette(*frame, "LblZoom");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(typon().size(), base * 2);
    EXPECT_FALSE(entree("mnu200").isEnabled());
    EXPECT_TRUE(entree("mnu100").isEnabled());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(typon().size(), base);
    EXPECT_FALSE(entree("mnu100").isEnabled());
    EXPECT_TRUE(entree("mnu200").isEnabled());
    EXPECT_EQ(toggle->text(), "200%");
}

// mnu1 and mnu2 form a check pair whose value is written to the settings file as Grossissement,
// while the live Zoom and the widget size stay unchanged.
TEST_F(CommandesVue, StartUpZoomIsSavedWithoutChangingTheCurrentZoom) {
    ouvrirCommandes();
    const QSize base = typon().size();
    entree("mnu2").trigger();
    EXPECT_TRUE(entree("mnu2").isChecked());
    EXPECT_FALSE(entree("mnu1").isChecked());
    EXPECT_FLOAT_EQ(LireReglages(ctx.doc.DossierProgramme).Grossissement, 2.0F);
    EXPECT_FLOAT_EQ(ctx.doc.Zoom, 1.0F);
    EXPECT_EQ(typon().size(), base);
    entree("mnu1").trigger();
    EXPECT_TRUE(entree("mnu1").isChecked());
    EXPECT_FALSE(entree("mnu2").isChecked());
    EXPECT_FLOAT_EQ(LireReglages(ctx.doc.DossierProgramme).Grossissement, 1.0F);
}

// Pixels of a column crossed by no horizontal grid line (row 7).
struct Grille {
    const char* entree;
    // Grid pitch expected in PasGrille: 127 for the 1.27 mm grid and 254 for the 2.54 mm grid.
    std::int16_t pas;
    Couleur colonne5; // a 1.27 mm line only
    Couleur colonne10;
    Couleur colonne40; // separator
};

// Row 7 is crossed by no horizontal line, so columns 5, 10 and 40 show only vertical lines. Column
// 5 carries a line only at the 1.27 mm pitch, column 10 at both pitches, and column 40 a
// separator.
TEST_F(CommandesVue, LineGridsAtBothPitchesFollowTheMenuAndThePicker) {
    ouvrirCommandes();
    const Grille grilles[] = {
        {"mnuDrawGrille2", 127, couleur(CouleurGrille), couleur(CouleurGrille),
         couleur(CouleurSeparateur)},
        {"mnuDrawGrille1", 254, couleur(CouleurFond), couleur(CouleurGrille),
         couleur(CouleurSeparateur)},
    };
    for (const Grille& g : grilles) {
        SCOPED_TRACE(g.entree);
        entree(g.entree).trigger();
        EXPECT_EQ(ctx.dessin.PasGrille, g.pas);
        EXPECT_EQ(entree("mnuDrawGrille1").isChecked(), g.pas == 254);
        EXPECT_EQ(entree("mnuDrawGrille2").isChecked(), g.pas == 127);
        EXPECT_FALSE(entree("mnuPoints").isChecked());
        EXPECT_EQ(pixel(5, 7), g.colonne5);
        EXPECT_EQ(pixel(10, 7), g.colonne10);
        EXPECT_EQ(pixel(40, 7), g.colonne40);
        for (int k = 0; k < 2; ++k) {
            auto* image = Etiquette(*frame, k == 0 ? "PctGrille_0" : "PctGrille_1");
            // Picture 0 shows as chosen at the 2.54 mm pitch and picture 1 at the 1.27 mm pitch.
            const bool choisie = (k == 0) == (g.pas == 254);
            EXPECT_EQ(image->pixmap().toImage(), PaletteIcones::grille(k, choisie).toImage()) << k;
        }
    }
}

// The dot grid clears both line entries and forces PasGrille to 254 even when the 1.27 mm grid was
// chosen. Dots sit at (10, 10) and (40, 40), while (10, 7) and (5, 5) stay background.
TEST_F(CommandesVue, DotGridDrawsDotsAndSnapsToThePitchThePickerDoesNotOffer) {
    ouvrirCommandes();
    entree("mnuDrawGrille2").trigger();
    entree("mnuPoints").trigger();
    EXPECT_TRUE(entree("mnuPoints").isChecked());
    EXPECT_FALSE(entree("mnuDrawGrille1").isChecked());
    EXPECT_FALSE(entree("mnuDrawGrille2").isChecked());
    EXPECT_EQ(pixel(10, 10), couleur(CouleurGrille));
    EXPECT_EQ(pixel(40, 40), couleur(CouleurSeparateur));
    EXPECT_EQ(pixel(10, 7), couleur(CouleurFond));
    EXPECT_EQ(pixel(5, 5), couleur(CouleurFond));
    // Both pictures shown: 2.54 mm, the pitch of the dots.
    EXPECT_EQ(ctx.dessin.PasGrille, 254);

    // A click on the 1.27 mm picture leaves only the 2.54 mm one offered.
    QTest::mouseClick(Etiquette(*frame, "PctGrille_1"), Qt::LeftButton);
    ASSERT_TRUE(frame->palette()->grilleVisible(0));
    ASSERT_FALSE(frame->palette()->grilleVisible(1));
    entree("mnuPoints").trigger();
    // After the click on the 1.27 mm picture, turning the dots off leaves the 1.27 mm pitch.
    EXPECT_EQ(ctx.dessin.PasGrille, 127);
    QTest::mouseClick(Etiquette(*frame, "PctGrille_0"), Qt::LeftButton);
    entree("mnuPoints").trigger();
    // Choosing the 2.54 mm picture and turning the dots on again gives back 254.
    EXPECT_EQ(ctx.dessin.PasGrille, 254);
    EXPECT_TRUE(entree("mnuPoints").isChecked());
}

// Two planes overlap over units 110..120. Each face entry sets tool 20, becomes the checked face,
// draws its own colour on top at the overlap and sets the pen colour to it.
TEST_F(CommandesVue, FacesChangeTheLayerOrderTheColourAndTheTool) {
    ouvrirCommandes();
    ajouter("Plin", 1, 100, 100, 120, 120);
    ajouter("Plin", 2, 110, 110, 130, 130);
    struct Cas {
        const char* entree;
        std::int16_t face;
        RoleCouleur dessus;
    };
    for (const Cas& c : {Cas{"mnuFace2", 2, CouleurFace2}, Cas{"mnuFace1", 1, CouleurFace1}}) {
        SCOPED_TRACE(c.entree);
        ctx.dessin.Outil = 3;
        entree(c.entree).trigger();
        EXPECT_EQ(ctx.dessin.Outil, 20);
        EXPECT_EQ(entree("mnuFace1").isChecked(), c.face == 1);
        EXPECT_EQ(entree("mnuFace2").isChecked(), c.face == 2);
        EXPECT_EQ(pixel(115, 115), couleur(c.dessus));
        EXPECT_EQ(ctx.rendu().tampon.CouleurTrait, couleur(c.dessus));
        EXPECT_EQ(ctx.doc.Face, c.face);
    }
}

TEST_F(CommandesVue, DisplaySpeedEntriesAreACheckPair) {
    ouvrirCommandes();
    entree("mnulent").trigger();
    EXPECT_FALSE(ctx.dessin.AffichageRapide);
    EXPECT_TRUE(entree("mnulent").isChecked());
    EXPECT_FALSE(entree("mnuRapide").isChecked());
    entree("mnuRapide").trigger();
    EXPECT_TRUE(ctx.dessin.AffichageRapide);
    EXPECT_FALSE(entree("mnulent").isChecked());
    EXPECT_TRUE(entree("mnuRapide").isChecked());
}

// At the sheet centre the fancy display paints FantaisieFond 15 units out but plain background 25
// units out; turning it off removes that paint.
TEST_F(CommandesVue, FancyDisplayTogglesAndRedraws) {
    ouvrirCommandes();
    const int cx = static_cast<int>(typon().surface().ScaleWidth() / 2);
    const int cy = static_cast<int>(typon().surface().ScaleHeight() / 2);
    entree("mnuEncadre").trigger();
    EXPECT_TRUE(entree("mnuEncadre").isChecked());
    EXPECT_EQ(pixel(cx + 15, cy + 15), FantaisieFond);
    EXPECT_EQ(pixel(cx + 25, cy + 25), couleur(CouleurFond));
    entree("mnuEncadre").trigger();
    EXPECT_FALSE(entree("mnuEncadre").isChecked());
    EXPECT_NE(pixel(cx + 15, cy + 15), FantaisieFond);
}

// An unchecked entry means the coordinates are hidden: CoordMasquees becomes 1 in memory and in
// the settings file, and the position label is emptied.
TEST_F(CommandesVue, CoordinatesToggleIsSavedAndEmptiesThePositionLabel) {
    ouvrirCommandes();
    frame->LblCoor()->setText("2,54 / 5,08");
    entree("mnuCoord").trigger();
    EXPECT_FALSE(entree("mnuCoord").isChecked());
    EXPECT_EQ(ctx.reglages.CoordMasquees, 1);
    EXPECT_TRUE(frame->LblCoor()->text().isEmpty());
    EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).CoordMasquees, 1);
    entree("mnuCoord").trigger();
    EXPECT_TRUE(entree("mnuCoord").isChecked());
    EXPECT_EQ(ctx.reglages.CoordMasquees, 0);
    EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).CoordMasquees, 0);
}

// Both refresh entries reset tool 20, hide icon 5, show PctDessin, enable the face and mirror
// entries again and open the modal window Frm1. Each loop pass first undoes these effects so both
// entries are checked.
TEST_F(CommandesVue, RefreshShowsTheNoticeEndsTheSelectionAndEnablesFaceAndMirror) {
    ouvrirCommandes();
    const char* const bloquees[] = {"mnuFace1", "mnuFace2", "mnuMiroirH", "mnuMiroirV",
                                    "mnuAnnuleMiroir"};
    for (const char* jumeau : {"mnurefresch", "mnurefreschF"}) {
        SCOPED_TRACE(jumeau);
        ctx.dessin.Outil = 7;
        frame->ImgIcone(5)->show();
        frame->palette()->PctDessin()->hide();
        for (const char* nom : bloquees) {
            entree(nom).setEnabled(false);
        }
        const std::size_t avis = dialogues.modaux().size();
        entree(jumeau).trigger();
        EXPECT_EQ(ctx.dessin.Outil, 20);
        EXPECT_FALSE(frame->ImgIcone(5)->isVisible());
        EXPECT_TRUE(frame->palette()->PctDessin()->isVisible());
        for (const char* nom : bloquees) {
            EXPECT_TRUE(entree(nom).isEnabled()) << nom;
        }
        ASSERT_EQ(dialogues.modaux().size(), avis + 1);
        EXPECT_EQ(dialogues.modaux().back().nom, "Frm1");
        EXPECT_FALSE(ctx.dessin.AvisDessin);
    }
}

TEST_F(CommandesVue, DilPadOptionAsksAnEvenSize) {
    ouvrirCommandes();
    ctx.edition.OutilTaille = 1;
    QScrollBar* barre = frame->palette()->HsbTaille();

    // The typed size 8 shows up as 4 on the size bar and in TaillePastilleDil, half the answer;
    // the prompt offers 6.
    dialogues.saisir(QStringLiteral("8"));
    entree("mnuPC").trigger();
    ASSERT_EQ(dialogues.saisies().size(), 1U);
    EXPECT_EQ(dialogues.saisies()[0].invite, "IMPORTANT : inscrire un nombre pair.");
    EXPECT_EQ(dialogues.saisies()[0].titre, "Taille de la pastille");
    EXPECT_EQ(dialogues.saisies()[0].defaut, "6");
    EXPECT_EQ(barre->value(), 4);
    EXPECT_EQ(ctx.edition.TaillePastilleDil, 4);
    EXPECT_TRUE(entree("mnuPC").isChecked());
    EXPECT_FALSE(entree("mnuSans").isChecked());
    EXPECT_TRUE(ctx.edition.DilPastilles);

    // Nothing changes for an answer that is no size.
    for (const char* rien : {"", "0", "abc", "-4", "30"}) {
        dialogues.saisir(QString::fromUtf8(rien));
        entree("mnuPC").trigger();
        EXPECT_TRUE(ctx.edition.DilPastilles) << rien;
        EXPECT_EQ(barre->value(), 4) << rien;
    }
    // An answer with no text at all keeps the entry checked and shows no message.
    dialogues.saisir(std::nullopt);
    entree("mnuPC").trigger();
    EXPECT_TRUE(entree("mnuPC").isChecked());
    EXPECT_TRUE(dialogues.messages().empty());

    // An odd size shows an error, switches to mnuSans and leaves the bar unchanged.
    dialogues.saisir(QStringLiteral("7"));
    entree("mnuPC").trigger();
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte, "Il faut entrer un nombre pair !");
    EXPECT_EQ(dialogues.messages()[0].titre, "Velorne");
    EXPECT_FALSE(ctx.edition.DilPastilles);
    EXPECT_TRUE(entree("mnuSans").isChecked());
    EXPECT_FALSE(entree("mnuPC").isChecked());
    EXPECT_EQ(barre->value(), 4);

    dialogues.saisir(QStringLiteral("6"));
    entree("mnuPC").trigger();
    EXPECT_TRUE(ctx.edition.DilPastilles);
    entree("mnuSans").trigger();
    EXPECT_FALSE(ctx.edition.DilPastilles);
    EXPECT_TRUE(entree("mnuSans").isChecked());
    EXPECT_FALSE(entree("mnuPC").isChecked());
    // Every queued answer was used, none left over.
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(CommandesVue, TextOptionsSetDirectionAndWeight) {
    ouvrirCommandes();
    entree("mnuTxtV").trigger();
    EXPECT_TRUE(ctx.edition.TexteVertical);
    EXPECT_TRUE(entree("mnuTxtV").isChecked());
    EXPECT_FALSE(entree("mnuTxtH").isChecked());
    entree("mnuTxtH").trigger();
    EXPECT_FALSE(ctx.edition.TexteVertical);
    EXPECT_TRUE(entree("mnuTxtH").isChecked());
    EXPECT_FALSE(entree("mnuTxtV").isChecked());
    // Each trigger of mnuGgras toggles bold: on first, then off.
    for (bool gras : {true, false}) {
        entree("mnuGgras").trigger();
        EXPECT_EQ(ctx.edition.TexteGras, gras);
        EXPECT_EQ(entree("mnuGgras").isChecked(), gras);
    }
}

// These five entries are checked when the commands open, and triggering an already checked entry
// of a pair leaves it checked.
TEST_F(CommandesVue, ClickOnACheckedPairEntryKeepsItChecked) {
    ouvrirCommandes();
    for (const char* nom : {"mnuFace1", "mnuRapide", "mnu1", "mnuDrawGrille1", "mnuTxtH"}) {
        ASSERT_TRUE(entree(nom).isChecked()) << nom;
        entree(nom).trigger();
        EXPECT_TRUE(entree(nom).isChecked()) << nom;
    }
}

} // namespace
} // namespace velorne::test
