/*
 * Tests the size dialog that a right click on a tool button opens. It checks which samples each
 * tool offers, sample picks, typed sizes, refused sizes and closing without a choice. The dialog
 * is modal and scripted: `ouvrir` queues an action through `DialoguesScriptes`, clicks the button
 * to open the dialog, and checks that the action was used. `choisirEchantillon` and `saisir` build
 * on it, and the checks then read the palette's bar, read-outs and `ctx.edition`.
 */
#include "palette_fixture.h"
#include "settings/frm_piste_pastille.h"

#include <QLineEdit>
#include <QPushButton>

namespace velorne::test {
namespace {

class PaletteDialogue : public PaletteFixture {
protected:
    // The dialog is reached through the palette, so its widgets can still be inspected after it
    // has closed.
    FrmPistePastille& dialogue() { return *palette->dialogueTaille(); }

    // Opens the dialog with the right button and lets `action` work in it.
    void ouvrir(int bouton, std::function<void(FrmPistePastille&)> action) {
        // The action is queued before the click because the click itself opens the dialog. The
        // lambda then reports `Accepted` as the dialog's result.
        dialogues.agir([action](QDialog& d) {
            action(static_cast<FrmPistePastille&>(d));
            return static_cast<int>(QDialog::Accepted);
        });
        clicOutil(bouton, Qt::RightButton);
        // Fails if the click did not open a dialog to consume the queued action.
        ASSERT_TRUE(dialogues.toutConsomme());
    }

    void choisirEchantillon(int k) {
        // Reopens the dialog with the button of the last sized tool and presses sample `k` there.
        ouvrir(ctx.edition.OutilTaille,
               [k](FrmPistePastille& f) { QTest::mousePress(f.PctD(k), Qt::LeftButton); });
    }

    void saisir(int bouton, const QString& texte) {
        ouvrir(bouton, [texte](FrmPistePastille& f) {
            // Types the size into the dialog's box, then leaves through `CmdExit`, which is how a
            // typed value gets applied.
            f.TxtTaille()->setText(texte);
            QTest::mouseClick(f.CmdExit(), Qt::LeftButton);
        });
    }

    // Captions of the samples left visible, in order.
    QStringList legendesVisibles() {
        QStringList legendes;
        // Goes through every sample slot. Each visible caption must have a visible picture at the
        // same x, so captions and pictures stay paired.
        for (int k = 0; k < FrmPistePastille::NbEchantillons; ++k) {
            if (!dialogue().lbl(k)->isHidden()) {
                legendes << dialogue().lbl(k)->text();
                EXPECT_FALSE(dialogue().PctD(k)->isHidden()) << k;
                EXPECT_EQ(dialogue().PctD(k)->x(), dialogue().lbl(k)->x()) << k;
            }
        }
        return legendes;
    }
};

TEST_F(PaletteDialogue, RightButtonOpensTheDialogWithTheSamplesOfTheTool) {
    struct Cas {
        int bouton;
        const char* titre;
        QStringList legendes;
    };
    const Cas cas[] = {
        {0, "Piste", {"3", "4", "5", "6", "7", "8", "9", "10"}},
        {1, "Pastille ronde", {"6", "8", "10", "12", "14", "16"}},
        {2, "Pastille carrée", {"6", "8", "10", "12", "14", "16"}},
        {3, "CI horizontale", {"6", "8", "10"}},
        {4, "CI verticale", {"6", "8", "10"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        QStringList pendant;
        // The captions are read while the dialog is open. The lambda captures by reference, so
        // `pendant` keeps them after the dialog closes.
        ouvrir(c.bouton, [&](FrmPistePastille&) { pendant = legendesVisibles(); });
        EXPECT_EQ(pendant, c.legendes);
        EXPECT_EQ(dialogues.modaux().back().nom, QStringLiteral("FrmPistePastille"));
        EXPECT_EQ(ctx.dessin.Outil, c.bouton);
        EXPECT_EQ(ctx.edition.OutilTaille, c.bouton);
        EXPECT_EQ(texte("LblTitre"), QString::fromUtf8(c.titre));
        EXPECT_FALSE(controle("PctDessin")->isHidden());
    }
    // 300 twips at 15 twips per pixel: the track's first visible sample.
    clicOutil(0, Qt::RightButton);
    // Checks that the first visible track sample, index 2, sits at x = 20.
    EXPECT_EQ(dialogue().PctD(2)->x(), 20);
}

TEST_F(PaletteDialogue, OtherButtonsHideEverySample) {
    // Button 6 is a selection tool, so the dialog's samples are all hidden.
    clicOutil(6);
    EXPECT_TRUE(legendesVisibles().isEmpty());
}

TEST_F(PaletteDialogue, PresetIsAppliedThroughTheSizeBar) {
    // With `ChoixDirect` on, pressing a sample is enough to apply it, with no further
    // confirmation.
    ctx.reglages.ChoixDirect = true;
    clicOutil(0);
    choisirEchantillon(3);
    // Sample 3 of the track list (3, 4, 5, ...) is captioned 4. The bar, stored size and box all
    // become 4, and the read-out shows 4 x 0,254 = 1,016 mm.
    EXPECT_EQ(palette->HsbTaille()->value(), 4);
    EXPECT_EQ(ctx.edition.TaillesOutils[0], 4.0F);
    EXPECT_EQ(palette->TxtTaille(), QStringLiteral("4"));
    EXPECT_EQ(texte("LblTaille"), QStringLiteral("4 / 1,016 mm"));
    EXPECT_EQ(texte("LblTaill"), QStringLiteral("Taille : 4"));
}

// The dialog shows pad sizes doubled; the size drawn must be the one the user picked.
TEST_F(PaletteDialogue, PadPresetKeepsThePickedPadSize) {
    ctx.reglages.ChoixDirect = true;
    clicOutil(1);
    // The pad list starts 6, 8, ..., so sample 2 is captioned 6. The stored size and bar are 3,
    // while the read-outs show the doubled 6 and 6 x 0,254 = 1,524 mm.
    choisirEchantillon(2); // captioned 6
    EXPECT_EQ(ctx.edition.TaillesOutils[1], 3.0F);
    EXPECT_EQ(palette->HsbTaille()->value(), 3);
    EXPECT_EQ(palette->TxtTaille(), QStringLiteral("3"));
    EXPECT_EQ(texte("LblTaille"), QStringLiteral("6 / 1,524 mm"));
    EXPECT_EQ(texte("LblTaill"), QStringLiteral("Taille : 6"));
}

// The bar stops at 10; a larger or fractional size typed in the window is kept and used.
TEST_F(PaletteDialogue, SizeBeyondTheBarIsKeptWithTheBarAtItsEnd) {
    // A typed size for a button, with the size it must be stored as, the bar position and the mm
    // read-out that should follow.
    struct Cas {
        int bouton;
        const char* tape;
        float stockee;
        int barre;
        const char* lecture;
    };
    // Worked cases: a pad typed as 15 is stored halved as 7,5 with the bar at 8; 0,8 puts the bar
    // at 1; 32767 x 0,254 = 8322,818 mm, with the bar held at its maximum of 10.
    const Cas cas[] = {
        {0, "15", 15.F, 10, "15 / 3,81 mm"},
        {0, "0,8", 0.8F, 1, "0,8 / 0,2032 mm"},
        {1, "15", 7.5F, 8, "15 / 3,81 mm"},
        {0, "32767", 32767.F, 10, "32767 / 8322,818 mm"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        clicOutil(c.bouton);
        saisir(c.bouton, QString::fromUtf8(c.tape));
        EXPECT_EQ(ctx.edition.TaillesOutils[c.bouton], c.stockee);
        EXPECT_EQ(ctx.edition.TailleCourante, c.stockee);
        EXPECT_EQ(palette->HsbTaille()->value(), c.barre);
        EXPECT_EQ(texte("LblTaille"), QString::fromUtf8(c.lecture));
        // An accepted size raises no message box.
        EXPECT_TRUE(dialogues.messages().empty());
        // Chosen again from the palette, the tool keeps it.
        clicOutil(c.bouton);
        EXPECT_EQ(ctx.edition.TailleCourante, c.stockee);
    }
}

TEST_F(PaletteDialogue, SizeTheFileCannotHoldIsRefusedNamingTheRange) {
    // Each value lies outside (0, 32767]: zero, one past the limit, and a far larger number in
    // exponent form.
    for (const char* tape : {"0", "32768", "1e9"}) {
        SCOPED_TRACE(tape);
        clicOutil(0); // track, size 3
        // The refusal message is answered with OK in advance, since it appears while the dialog is
        // being handled.
        dialogues.repondre(Reponse::OK);
        saisir(0, QString::fromUtf8(tape));
        ASSERT_FALSE(dialogues.messages().empty());
        EXPECT_EQ(dialogues.messages().back().texte,
                  QStringLiteral("La taille doit être plus grande que 0 et au plus 32767 (de 0 "
                                 "à 8322,8 mm)."));
        // A refused value leaves the track's stored size and its box at 3.
        EXPECT_EQ(ctx.edition.TaillesOutils[0], 3.0F);
        EXPECT_EQ(palette->TxtTaille(), QStringLiteral("3"));
    }
}

TEST_F(PaletteDialogue, ClosedWithoutAChoiceChangesNothing) {
    // The square pad starts at size 4, which its read-out shows doubled as 8.
    clicOutil(2); // square pad, size 4
    // The dialog is left without typing anything or picking a sample.
    ouvrir(2, [](FrmPistePastille& f) { QTest::mouseClick(f.CmdExit(), Qt::LeftButton); });
    EXPECT_EQ(ctx.edition.TaillesOutils[2], 4.0F);
    EXPECT_EQ(palette->TxtTaille(), QStringLiteral("4"));
    EXPECT_EQ(texte("LblTaille"), QStringLiteral("8 / 2,032 mm"));
}

// Box, read-out and stored size agree with a size between two bar values.
TEST_F(PaletteDialogue, FractionalSizeIsKeptAndAgreesEverywhere) {
    clicOutil(0); // size 3
    // Typed with a decimal comma, which the French locale set by the fixture accepts.
    saisir(0, QStringLiteral("3,4"));
    EXPECT_EQ(palette->TxtTaille(), QStringLiteral("3,4"));
    EXPECT_EQ(ctx.edition.TailleCourante, 3.4F);
    EXPECT_EQ(ctx.edition.TaillesOutils[0], 3.4F);
    // The bar can only hold whole values, so it stays at 3 while 3,4 is kept everywhere else.
    EXPECT_EQ(palette->HsbTaille()->value(), 3);
    EXPECT_EQ(texte("LblTaill"), QStringLiteral("Taille : 3,4"));
}

} // namespace
} // namespace velorne::test
