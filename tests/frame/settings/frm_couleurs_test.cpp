/*
 * Tests the colour dialog: its opening state, the refusal of the three marker colours, cancelling
 * after accepted changes, and a confirmed background change that repaints the drawing and is
 * saved. The fixture opens the frame and installs the colour handling; dansDialogue scripts one
 * opening from the mnuCouleurs entry, works inside the dialog and asserts that the queued callback
 * was used. Helpers set the red, green and blue sliders, select a swatch by mouse press and read a
 * swatch's colour back from its palette, while the settings file in the program folder shows what
 * was saved.
 */
#include "frame/fixture_frame.h"
#include "settings/core/fichier_reglages.h"
#include "settings/frm_couleurs.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// Fixture with the frame open and the colours entry installed.
class Couleurs : public test::FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        ouvrir();
        InstallerCouleurs(ctx);
    }

    // Opens the dialog from its menu entry and lets `agir` work in it.
    void dansDialogue(std::function<void(FrmCouleurs&)> agir) {
        // The callback is captured by value, so it lives as long as the queued dialog handler.
        dialogues.agir([agir](QDialog& d) {
            auto* f = dynamic_cast<FrmCouleurs*>(&d);
            // A different dialog is reported as a failure and closed with 0, the rejected result,
            // without running the callback.
            if (f == nullptr) {
                ADD_FAILURE() << "not the colours dialog";
                return 0;
            }
            agir(*f);
            return d.result();
        });
        entree("mnuCouleurs").trigger();
        // An ASSERT inside a void helper only returns from the helper; the calling test goes on
        // after a failure here.
        ASSERT_TRUE(dialogues.toutConsomme());
    }

    // Sets the sliders in red, green, blue order; each change updates the mix the dialog shows.
    static void melanger(FrmCouleurs& f, Couleur c) {
        f.HsbR()->setValue(c.r);
        f.HsbV()->setValue(c.g);
        f.HsbB()->setValue(c.b);
    }

    // Swatches are selected on mouse press, so a press is enough and no release is sent.
    static void choisir(FrmCouleurs& f, int k) { QTest::mousePress(f.PctC(k), Qt::LeftButton); }

    static Couleur couleurDe(const QLabel* pastille) {
        // A swatch shows its colour as the Window role of its palette, so that role is read back
        // as the displayed colour.
        const QColor c = pastille->palette().color(QPalette::Window);
        return Couleur{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                       static_cast<std::uint8_t>(c.blue())};
    }

    // Whether a settings file exists in the program folder, used to prove that a step wrote
    // nothing.
    bool fichierIni() const {
        return std::filesystem::exists(ctx.doc.DossierProgramme / NomFichierReglages);
    }
};

TEST_F(Couleurs, OpensOnTheFirstEntryWithItsCaptionAndSwatches) {
    dansDialogue([](FrmCouleurs& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("   Choix de Couleurs ...."));
        EXPECT_EQ(f.EntreeChoisie(), 0);
        for (int k = 0; k < FrmCouleurs::NbEntrees; ++k) {
            EXPECT_EQ(couleurDe(f.PctC(k)), CouleursParDefaut[static_cast<std::size_t>(k)]) << k;
        }
        EXPECT_EQ(f.HsbR()->value(), 180);
        EXPECT_FALSE(f.CmdChange()->isVisible());
        EXPECT_EQ(f.cmdOK()->text(), QStringLiteral("OK pour la couleur sélectionnée"));

        // By default entry 4 holds pure red; selecting it loads that colour into the mix, the mix
        // swatch and the red label.
        choisir(f, 4);
        EXPECT_EQ(f.EntreeChoisie(), 4);
        EXPECT_EQ(f.couleurMelangee(), (Couleur{255, 0, 0}));
        EXPECT_EQ(couleurDe(f.PctCoul()), (Couleur{255, 0, 0}));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelR"))->text(), QStringLiteral("255"));

        // Moving only the green slider gives a mix of (255,40,0), while the green swatch shows
        // only its own part (0,40,0) and its label the number.
        f.HsbV()->setValue(40);
        EXPECT_EQ(couleurDe(f.PctCouleurs()), (Couleur{255, 40, 0}));
        EXPECT_EQ(couleurDe(f.findChild<QLabel*>(QStringLiteral("PctV"))), (Couleur{0, 40, 0}));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelV"))->text(), QStringLiteral("40"));
        f.CmdAnnulle()->click();
    });
}

// Entry 6 holds magenta by default, and still cannot be given it.
TEST_F(Couleurs, MarkerColoursAreRefusedForEveryEntryAndTheSlidersPutBack) {
    // Every entry is tried with each of the three marker colours, NbEntrees times 3 rounds in all.
    dansDialogue([this](FrmCouleurs& f) {
        for (int k = 0; k < FrmCouleurs::NbEntrees; ++k) {
            for (const Couleur interdite : {Magenta, Jaune, Cyan}) {
                choisir(f, k);
                f.HsbR()->setValue(1); // a stored value that differs from the mix
                melanger(f, interdite);
                const std::size_t avant = dialogues.messages().size();

                // Each refusal must add exactly one information message, put the sliders back to
                // the entry's stored colour, leave the table at its defaults and keep the
                // CmdChange button hidden.
                f.cmdOK()->click();

                ASSERT_EQ(dialogues.messages().size(), avant + 1);
                const MessageAffiche& m = dialogues.messages().back();
                EXPECT_EQ(m.texte,
                          QStringLiteral(
                              "Trois couleurs sont interdites pour ne pas perturber la fonction "
                              "d'effacement :\n\no  RGB(255,255,0) = Jaune\no  RGB(0,255,255) = "
                              "Cyan\no  RGB(255,0,255) = Magenta\n\nDésolé, vous devez faire un "
                              "autre choix."));
                EXPECT_EQ(m.icone, Icone::Information);
                EXPECT_EQ(m.titre, QStringLiteral("Velorne"));
                EXPECT_EQ(f.couleurMelangee(), CouleursParDefaut[static_cast<std::size_t>(k)]);
                EXPECT_EQ(ctx.reglages.Couleurs, CouleursParDefaut);
                EXPECT_EQ(couleurDe(f.PctC(k)), CouleursParDefaut[static_cast<std::size_t>(k)]);
                EXPECT_FALSE(f.CmdChange()->isVisible());
            }
        }
        f.CmdAnnulle()->click();
    });
    // Nothing was accepted, so no settings file may have been written.
    EXPECT_FALSE(fichierIni());
}

TEST_F(Couleurs, AcceptThenCancelLeavesEveryColourAsItWas) {
    // Runs once without a settings file and once with one, so cancelling must neither create nor
    // change it.
    for (const bool avecFichier : {false, true}) {
        SCOPED_TRACE(avecFichier ? "with a settings file" : "without a settings file");
        std::filesystem::remove(ctx.doc.DossierProgramme / NomFichierReglages);
        ctx.reglages.Couleurs = CouleursParDefaut;
        // Face 1 is made to differ from its default, so the restored table cannot be mistaken for
        // plain defaults.
        ctx.reglages.Couleurs[CouleurFace1] = {10, 20, 30};
        if (avecFichier) {
            ASSERT_TRUE(EcrireReglages(ctx.doc.DossierProgramme, ctx.reglages, nullptr,
                                       CoutHachageMinimal));
        }
        const TableCouleurs avant = ctx.reglages.Couleurs;
        dansDialogue([this](FrmCouleurs& f) {
            for (int k : {2, 3, 6}) {
                choisir(f, k);
                melanger(f, {1, 2, 3});
                // OK writes the mix into the live settings at once, before any confirmation.
                f.cmdOK()->click();
                EXPECT_EQ(ctx.reglages.Couleurs[static_cast<std::size_t>(k)], (Couleur{1, 2, 3}));
            }
            // An accepted change makes the CmdChange button appear.
            EXPECT_TRUE(f.CmdChange()->isVisible());
            EXPECT_EQ(couleurDe(f.PctC(3)), (Couleur{1, 2, 3}));

            f.CmdAnnulle()->click();

            // After cancelling, each swatch must show the colour the live settings hold again.
            for (int k = 0; k < FrmCouleurs::NbEntrees; ++k) {
                EXPECT_EQ(couleurDe(f.PctC(k)), ctx.reglages.Couleurs[static_cast<std::size_t>(k)]);
            }
        });
        EXPECT_EQ(ctx.reglages.Couleurs, avant);
        EXPECT_EQ(fichierIni(), avecFichier);
        if (avecFichier) {
            EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).Couleurs, avant);
        }
    }
}

TEST_F(Couleurs, ConfirmedBackgroundRepaintsTheDrawingAndIsSaved) {
    const Couleur nouveau{20, 60, 90};
    const QImage& image = typon().surface().image();
    // Counts pixels of the drawing that exactly equal the given colour.
    auto pixelsDe = [&image](Couleur c) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += image.pixelColor(x, y) == QColor(c.r, c.g, c.b) ? 1 : 0;
            }
        }
        return n;
    };
    // The new colour must be absent at first, so any pixel found afterwards comes from the
    // repaint.
    ASSERT_EQ(pixelsDe(nouveau), 0);
    dansDialogue([&](FrmCouleurs& f) {
        choisir(f, CouleurFond);
        melanger(f, nouveau);
        // OK alone only stores the colour; CmdChange confirms it and leads to the repaint and the
        // save checked below.
        f.cmdOK()->click();
        f.CmdChange()->click();
    });

    // More than half of the image in the new colour shows that the background was repainted.
    EXPECT_GT(pixelsDe(nouveau), image.width() * image.height() / 2);
    EXPECT_EQ(ctx.reglages.Couleurs[CouleurFond], nouveau);
    EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).Couleurs[CouleurFond], nouveau);
    EXPECT_EQ(ctx.edition.RendreFocus, 0);
}

} // namespace
} // namespace velorne
