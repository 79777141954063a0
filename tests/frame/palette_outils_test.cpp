/*
 * Drives `PaletteOutils` through `PaletteFixture` and checks it. The areas covered are the tool
 * buttons with their tool numbers, captions, tooltips and selection mode, button framing on press
 * and release, the size bar and its read-outs, the silkscreen icons with their two bars, the
 * refusal of the triangle, the grid pitch picker and the zoom toggle. Each test sets some context,
 * clicks a named control or moves a scroll bar, and then compares fields of `ctx`, label texts and
 * the calls recorded by the fixture's hooks.
 */
#include "palette_fixture.h"

namespace velorne::test {
namespace {

struct CasBouton {
    int indice;
    std::int16_t outil;
    const char* infobulle;
    // Where the caption is null, the test checks that the caption it set beforehand is still
    // shown.
    const char* titre; // nullptr: the caption stays as it was
    bool selection;    // erase icon shown, preview hidden, face and mirror menus disabled
};

// Buttons 0 to 8 set the tool with the same number. Only buttons 6 to 8 are selection tools.
const CasBouton CasBoutons[] = {
    {0, 0, "Pistes", "Piste", false},
    {1, 1, "Pastilles rondes", "Pastille ronde", false},
    {2, 2, "Pastilles carrées", "Pastille carrée", false},
    {3, 3, "CIH", "CI horizontale", false},
    {4, 4, "CIV", "CI verticale", false},
    {5, 5, "Texte", nullptr, false},
    {6, 6, "Sélectionner pistes et lignes de sérigraphie à effacer", nullptr, true},
    {7, 7, "Sélectionner pastilles et formes pleines à effacer", nullptr, true},
    {8, 8,
     "Sélectionner texte et sérigraphie (rectangles, ronds, résistances, condensateurs et Dils)  "
     "à effacer",
     nullptr, true},
};

using PaletteBoutons = PaletteFixture;

TEST_F(PaletteBoutons, EachButtonSetsItsToolCaptionAndTooltip) {
    for (const CasBouton& cas : CasBoutons) {
        SCOPED_TRACE(cas.indice);
        // The caption, tool, pending point and recorded hooks are reset before each click, so
        // every check below sees only what that click changed.
        palette->setTitre(QStringLiteral("avant"));
        ctx.dessin.Outil = 20;
        ctx.edition.PointEnAttente = 1;
        iconeEffacer.clear();
        menusActifs.clear();
        const int elastiquesAvant = elastiques;

        clicOutil(cas.indice);

        const QString nom = QStringLiteral("pctbouton_%1").arg(cas.indice);
        EXPECT_EQ(controle(nom.toLatin1().constData())->toolTip(),
                  QString::fromUtf8(cas.infobulle));
        EXPECT_EQ(ctx.dessin.Outil, cas.outil);
        EXPECT_EQ(texte("LblTitre"),
                  cas.titre ? QString::fromUtf8(cas.titre) : QStringLiteral("avant"));
        // Any tool button clears a pending point, so a half-drawn element does not continue with
        // the new tool.
        EXPECT_EQ(ctx.edition.PointEnAttente, 0);
        // Exactly one call to hide the elastic lines per click.
        EXPECT_EQ(elastiques, elastiquesAvant + 1);
        ASSERT_FALSE(iconeEffacer.empty());
        EXPECT_EQ(iconeEffacer.back(), cas.selection);
        EXPECT_EQ(controle("PctDessin")->isHidden(), cas.selection);
        // The face and mirror menus are disabled once for a selection tool. Other tools make no
        // call at all.
        EXPECT_EQ(menusActifs, cas.selection ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

TEST_F(PaletteBoutons, TextButtonAfterASelectionHidesTheEraseIconAgain) {
    clicOutil(7);
    clicOutil(5);
    // Button 7 shows the erase icon and the text button hides it again, in that order.
    EXPECT_EQ(iconeEffacer, (std::vector<bool>{true, false}));
    EXPECT_FALSE(controle("PctDessin")->isHidden());
    EXPECT_EQ(ctx.dessin.Outil, 5);
}

TEST_F(PaletteBoutons, RightButtonOnTextPopsUpTheTextMenuOnly) {
    // A right click on the text button opens the text menu and still selects tool 5.
    clicOutil(5, Qt::RightButton);
    EXPECT_EQ(menusTexte, 1);
    EXPECT_EQ(ctx.dessin.Outil, 5);
    // A right click on button 6 opens no text menu and triggers no menu enabling.
    clicOutil(6, Qt::RightButton);
    EXPECT_EQ(menusTexte, 1);
    EXPECT_TRUE(menusActifs.empty());
}

TEST_F(PaletteBoutons, ButtonsLookPressedWhileHeldAndRaisedOnRelease) {
    QWidget* bouton = controle("pctbouton_2");
    // Pressing draws the button lowered (`releve` false) and releasing draws it raised again.
    QTest::mousePress(bouton, Qt::LeftButton);
    ASSERT_EQ(cadres.size(), 1U);
    EXPECT_EQ(cadres[0].controle, bouton);
    EXPECT_FALSE(cadres[0].releve);
    QTest::mouseRelease(bouton, Qt::LeftButton);
    EXPECT_EQ(cadres.back().controle, bouton);
    EXPECT_TRUE(cadres.back().releve);

    cadres.clear();
    // Hovering makes the frame opaque and draws the button raised once.
    QTest::mouseMove(bouton, QPoint(3, 3));
    EXPECT_EQ(opaques, std::vector<bool>{true});
    ASSERT_EQ(cadres.size(), 1U);
    EXPECT_TRUE(cadres[0].releve);
}

// Size bar -----------------------------------------------------------------------------------

struct CasTaille {
    int bouton;
    // Pads and CI tools read out twice the bar value, for example a round pad at 5 reads "10 /
    // 2,54 mm".
    int valeurChoisie; // bar value once the tool is chosen
    const char* lectureChoisie;
    int valeur; // then the bar is moved here
    const char* lblTaille;
    const char* lblTaill;
};

// A track reads its bar value directly: 3 gives 3 x 0,254 = 0,762 mm. Buttons 1 to 4 double it, so
// a horizontal CI at 3 reads 6 and at 10 reads 20.
const CasTaille CasTailles[] = {
    {0, 3, "3 / 0,762 mm", 7, "7 / 1,778 mm", "Taille : 7"},
    {1, 5, "10 / 2,54 mm", 4, "8 / 2,032 mm", "Taille : 8"},
    {2, 4, "8 / 2,032 mm", 1, "2 / 0,508 mm", "Taille : 2"},
    {3, 3, "6 / 1,524 mm", 10, "20 / 5,08 mm", "Taille : 20"},
    {4, 3, "6 / 1,524 mm", 0, "0 / 0 mm", "Taille : 0"},
};

using PaletteTaille = PaletteFixture;

TEST_F(PaletteTaille, SizeBarShowsTheSizeInTheLocaleAndStoresIt) {
    for (const CasTaille& cas : CasTailles) {
        SCOPED_TRACE(cas.bouton);
        clicOutil(cas.bouton);
        auto* barre = controle<QScrollBar>("HsbTaille");
        EXPECT_EQ(barre->value(), cas.valeurChoisie);
        EXPECT_EQ(texte("LblTaille"), QString::fromUtf8(cas.lectureChoisie));
        // The box must show the bar's value just after the tool is chosen.
        EXPECT_EQ(palette->TxtTaille(), QString::number(cas.valeurChoisie));

        barre->setValue(cas.valeur);

        EXPECT_EQ(texte("LblTaille"), QString::fromUtf8(cas.lblTaille));
        EXPECT_EQ(texte("LblTaill"), QString::fromUtf8(cas.lblTaill));
        // The stored size is the bar value, not the doubled read-out.
        EXPECT_EQ(ctx.edition.TaillesOutils[cas.bouton], cas.valeur);
        EXPECT_EQ(ctx.edition.TailleCourante, cas.valeur);
        EXPECT_EQ(palette->TxtTaille(), QString::number(cas.valeur));
        EXPECT_EQ(ctx.dessin.Outil, cas.bouton);
    }
}

TEST_F(PaletteTaille, BarRangesAreFixed) {
    struct Plage {
        const char* nom;
        // Minimum, maximum, single step, page step and initial value of each bar.
        int mini, maxi, petit, grand, valeur;
    };
    const Plage plages[] = {
        {"HsbTaille", 0, 10, 1, 2, 5},
        {"HSBSeri", 1, 10, 1, 1, 2},
        {"VSBSeri", 4, 16, 1, 1, 8},
    };
    for (const Plage& p : plages) {
        SCOPED_TRACE(p.nom);
        auto* barre = controle<QScrollBar>(p.nom);
        EXPECT_EQ(barre->minimum(), p.mini);
        EXPECT_EQ(barre->maximum(), p.maxi);
        EXPECT_EQ(barre->singleStep(), p.petit);
        EXPECT_EQ(barre->pageStep(), p.grand);
        EXPECT_EQ(barre->value(), p.valeur);
    }
}

// Before any click the sized tool reads 5 and the current tool 20. Moving the bar then snaps it
// back to 10 and leaves the sizes and read-outs untouched.
TEST_F(PaletteTaille, BarMovedBeforeAnySizedToolSnapsBackToTenAndChangesNothing) {
    auto* barre = controle<QScrollBar>("HsbTaille");
    // A copy taken before the move, to prove that no stored size changed.
    const auto tailles = ctx.edition.TaillesOutils;
    barre->setValue(3);
    EXPECT_EQ(barre->value(), 10);
    EXPECT_EQ(ctx.edition.OutilTaille, 5);
    EXPECT_EQ(ctx.dessin.Outil, 20);
    EXPECT_EQ(ctx.edition.TaillesOutils, tailles);
    EXPECT_TRUE(texte("LblTaille").isEmpty());
    EXPECT_TRUE(texte("LblTaill").isEmpty());
}

// The bar keeps serving the last sized tool while a silkscreen tool is current; its read-out
// must still count in that tool's unit even when the bar had not moved since it was chosen.
TEST_F(PaletteTaille, BarMovedWhileASilkscreenToolIsCurrentEditsTheLastSizedTool) {
    clicOutil(1);
    clicSeri(5);
    // The resistor icon makes tool 13 current, while the bar still serves the round pad.
    ASSERT_EQ(ctx.dessin.Outil, 13);
    controle<QScrollBar>("HsbTaille")->setValue(4);
    // Moving the bar makes the pad current again, reads out doubled as 8, and stores 4 for tool 1.
    EXPECT_EQ(ctx.dessin.Outil, 1);
    EXPECT_EQ(texte("LblTaille"), QStringLiteral("8 / 2,032 mm"));
    EXPECT_EQ(texte("LblTaill"), QStringLiteral("Taille : 8"));
    EXPECT_EQ(ctx.edition.TaillesOutils[1], 4.0F);
    EXPECT_EQ(palette->FacteurTaille(), 2);
}

// Silkscreen tools --------------------------------------------------------------------------

struct CasSeri {
    int indice;
    std::int16_t outil;
    const char* titre;
    // `valeurLongueur` is -1 where the length bar's value is not checked.
    bool longueur;  // HSBSeri enabled
    bool epaisseur; // VSBSeri enabled
    int valeurLongueur;
    const char* lblSeri;
    const char* lblH;
};

// The length bar reads as a count: resistor v + 2 pitches, capacitor v pitches, DIL 2v + 2 pins.
// So 2 reads "4 Pas" and "2 Pas", and 6 reads "14 Pins".
const CasSeri CasSeris[] = {
    {0, 9, "Rectangle plein", false, false, -1, "", ""},
    {1, 16, "Triangle plein", false, false, -1, "", ""},
    {2, 10, "Ligne de sérigraphie", false, false, -1, "", ""},
    {3, 11, "Carré de sérigraphie", false, false, -1, "", ""},
    {4, 12, "Rond de sérigraphie", false, false, -1, "", ""},
    {5, 13, "Résistance", true, true, 2, "4 Pas", "8"},
    {6, 14, "Condensateur", true, false, 2, "2 Pas", ""},
    {7, 15, "DIL", true, false, 6, "14 Pins", ""},
};

using PaletteSeri = PaletteFixture;

TEST_F(PaletteSeri, EachIconSetsItsToolBarsAndReadouts) {
    // Every tool is chosen after the resistor, whose bars and read-outs it must clear.
    for (const CasSeri& cas : CasSeris) {
        SCOPED_TRACE(cas.indice);
        // Each round starts from the resistor with its length bar at 9, focus and orientation
        // flags set, and a pending point. The next icon must visibly clear or reset these.
        clicSeri(5);
        controle<QScrollBar>("HSBSeri")->setValue(9);
        ctx.edition.RendreFocus = 0;
        ctx.edition.OrientationComposant = 1;
        ctx.edition.PointEnAttente = 1;

        clicSeri(cas.indice);

        EXPECT_EQ(ctx.dessin.Outil, cas.outil);
        EXPECT_EQ(texte("LblTitre"), QString::fromUtf8(cas.titre));
        EXPECT_EQ(controle("HSBSeri")->isEnabled(), cas.longueur);
        EXPECT_EQ(controle("VSBSeri")->isEnabled(), cas.epaisseur);
        // Only the components get a fresh length value, and choosing them resets the orientation
        // to 0.
        if (cas.valeurLongueur >= 0) {
            EXPECT_EQ(controle<QScrollBar>("HSBSeri")->value(), cas.valeurLongueur);
            EXPECT_EQ(ctx.edition.OrientationComposant, 0);
        }
        EXPECT_EQ(texte("LblSeri"), QString::fromUtf8(cas.lblSeri));
        EXPECT_EQ(texte("LblH"), QString::fromUtf8(cas.lblH));
        EXPECT_EQ(ctx.edition.RendreFocus, 1);
        // Only the silkscreen line icon, index 2, clears the pending point.
        EXPECT_EQ(ctx.edition.PointEnAttente, cas.indice == 2 ? 0 : 1);
    }
}

TEST_F(PaletteSeri, ComponentBarsReadOutPitchesAndPins) {
    struct Cas {
        int icone;
        int valeur;
        const char* lblSeri;
    };
    // Bar ends 1 and 10 for each component, for example DIL 1 gives 4 pins and DIL 10 gives 22
    // pins.
    const Cas cas[] = {
        {5, 1, "3 Pas"},   {5, 10, "12 Pas"}, {6, 1, "1 Pas"},
        {6, 10, "10 Pas"}, {7, 1, "4 Pins"},  {7, 10, "22 Pins"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lblSeri);
        clicSeri(c.icone);
        controle<QScrollBar>("HSBSeri")->setValue(c.valeur);
        EXPECT_EQ(texte("LblSeri"), QString::fromUtf8(c.lblSeri));
    }
    clicSeri(5);
    controle<QScrollBar>("VSBSeri")->setValue(16);
    // The thickness read-out shows the bar value as it is, here 16.
    EXPECT_EQ(texte("LblH"), QStringLiteral("16"));
}

TEST_F(PaletteSeri, ResistorThicknessReadoutShowsTheBarItDraws) {
    clicSeri(5);
    controle<QScrollBar>("VSBSeri")->setValue(12);
    // Leaving the resistor and choosing it again must not reset the read-out to a default.
    clicSeri(0);
    clicSeri(5);
    EXPECT_EQ(texte("LblH"), QStringLiteral("12"));
}

TEST_F(PaletteSeri, TriangleIsRefusedWhenZoomedOrMirrored) {
    const QString attendu = QStringLiteral(
        "Cette commande ne fonctionne qu'en mode 'zoom = 100%'\net en mode 'non miroir'.");
    struct Cas {
        float zoom;
        bool miroir;
    };
    // The triangle is refused both at zoom 2 without mirror and at zoom 1 with mirror.
    for (const Cas c : {Cas{2.0F, false}, Cas{1.0F, true}}) {
        // The square is chosen first, so tool 11 and its caption staying in place show that the
        // refusal changed nothing.
        clicSeri(3);
        ctx.doc.Zoom = c.zoom;
        miroir = c.miroir;
        const auto nb = dialogues.messages().size();
        clicSeri(1);
        ASSERT_EQ(dialogues.messages().size(), nb + 1);
        EXPECT_EQ(dialogues.messages().back().texte, attendu);
        EXPECT_EQ(dialogues.messages().back().titre, QStringLiteral("Velorne"));
        EXPECT_EQ(dialogues.messages().back().boutons, Boutons::OK);
        EXPECT_EQ(ctx.dessin.Outil, 11);
        EXPECT_EQ(texte("LblTitre"), QStringLiteral("Carré de sérigraphie"));
    }
}

TEST_F(PaletteSeri, RightButtonOnTheDilIconPopsUpItsMenu) {
    // A right click on the capacitor icon opens no DIL menu. On the DIL icon it opens the menu
    // without selecting tool 15.
    clicSeri(6, Qt::RightButton);
    EXPECT_EQ(menusDil, 0);
    clicSeri(7, Qt::RightButton);
    EXPECT_EQ(menusDil, 1);
    EXPECT_NE(ctx.dessin.Outil, 15);
}

// Grid pitch picker -------------------------------------------------------------------------

using PaletteGrille = PaletteFixture;

TEST_F(PaletteGrille, LineGridPickSetsPitchChecksMenuPlaysAndRedraws) {
    // Sound is on so that the first pick records sounds and the second, with sound off, records
    // none.
    ctx.reglages.SonActif = true;
    EXPECT_EQ(
        controle("PctGrille_0")->toolTip(),
        QStringLiteral("Grille pas 2,54.En mode grille à points, mets le pas du dessin à 2,54."));
    EXPECT_EQ(
        controle("PctGrille_1")->toolTip(),
        QStringLiteral("Grille pas 1,27.En mode grille à points, mets le pas du dessin à 1,27."));

    // In line-grid mode a pick sets the pitch in hundredths of a millimetre: 1,27 becomes 127. The
    // menu check, sound and redraw hooks each fire twice.
    clic("PctGrille_1");
    EXPECT_EQ(ctx.dessin.PasGrille, 127);
    EXPECT_EQ(grillesCochees, (std::vector<std::int16_t>{127, 127}));
    EXPECT_EQ(sons, (std::vector<int>{18, 18}));
    EXPECT_EQ(redessins, 2);
    EXPECT_FALSE(ctx.dessin.mnuPoints);
    EXPECT_TRUE(palette->grilleVisible(0));
    EXPECT_TRUE(palette->grilleVisible(1));

    ctx.reglages.SonActif = false;
    // With sound off no sound is added, but the two redraws still happen.
    clic("PctGrille_0");
    EXPECT_EQ(ctx.dessin.PasGrille, 254);
    EXPECT_EQ(sons.size(), 2U);
    EXPECT_EQ(redessins, 4);
}

// In dot-grid mode each pick hides the picker just used and shows the other. So two clicks return
// to 127, with one redraw each, no menu check and no sound.
TEST_F(PaletteGrille, DotGridPickerTogglesAndTwoClicksReturnToTheFirstPitch) {
    ctx.reglages.SonActif = true;
    ctx.dessin.mnuPoints = true;
    ctx.dessin.PasGrille = 127;

    clic("PctGrille_0");
    EXPECT_EQ(ctx.dessin.PasGrille, 254);
    EXPECT_FALSE(palette->grilleVisible(0));
    EXPECT_TRUE(palette->grilleVisible(1));
    EXPECT_EQ(redessins, 1);

    clic("PctGrille_1");
    EXPECT_EQ(ctx.dessin.PasGrille, 127);
    EXPECT_TRUE(palette->grilleVisible(0));
    EXPECT_FALSE(palette->grilleVisible(1));
    EXPECT_EQ(redessins, 2);

    EXPECT_TRUE(ctx.dessin.mnuPoints);
    EXPECT_TRUE(grillesCochees.empty());
    EXPECT_TRUE(sons.empty());

    // A line-grid menu entry offers both pitches again.
    palette->accorderGrille(127);
    // After `accorderGrille` from a line-grid menu entry, both pickers are visible again.
    EXPECT_TRUE(palette->grilleVisible(0));
    EXPECT_TRUE(palette->grilleVisible(1));
}

// Zoom toggle -------------------------------------------------------------------------------

using PaletteZoom = PaletteFixture;

TEST_F(PaletteZoom, ToggleAlternatesBetweenTwoAndOneInFastDisplay) {
    // The label shows the zoom the next click will switch to: "200%" while the zoom is 1.
    EXPECT_EQ(texte("LblZoom"), QStringLiteral("200%"));
    EXPECT_EQ(texte("Lblx"), QStringLiteral("1"));
    // Fast display starts off and focus is cleared, so the checks below can see each being set.
    ctx.dessin.AffichageRapide = false;
    ctx.edition.RendreFocus = 0;

    clic("LblZoom");
    EXPECT_EQ(zooms, std::vector<float>{2.0F});
    EXPECT_EQ(ctx.doc.Zoom, 2.0F);
    EXPECT_EQ(ctx.edition.ZoomActif, 1);
    EXPECT_EQ(texte("LblZoom"), QStringLiteral("100%"));
    EXPECT_EQ(texte("Lblx"), QStringLiteral("2"));
    EXPECT_EQ(ctx.edition.RendreFocus, 1);

    clic("LblZoom");
    EXPECT_EQ(zooms, (std::vector<float>{2.0F, 1.0F}));
    EXPECT_EQ(ctx.doc.Zoom, 1.0F);
    EXPECT_EQ(ctx.edition.ZoomActif, 0);
    EXPECT_EQ(texte("LblZoom"), QStringLiteral("200%"));
    EXPECT_EQ(texte("Lblx"), QStringLiteral("1"));

    // The zoom hook saw fast display on both times, yet it is off again afterwards. So it is on
    // only while the zoom changes.
    EXPECT_EQ(rapidePendantZoom, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ctx.dessin.AffichageRapide);
}

} // namespace
} // namespace velorne::test
