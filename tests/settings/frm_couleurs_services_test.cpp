/*
 * Checks that colours confirmed in FrmCouleurs stay in the settings while their folder cannot be
 * written, and reach the file at the next write that succeeds. The dialog gets the colour table
 * and the store through ServicesCouleurs. The store's failure callback goes through
 * SignalerEchecReglages to the scripted dialogs, which keep each message for the test to read.
 */
#include "settings/core/fichier_reglages.h"
#include "settings/core/magasin_reglages.h"
#include "settings/frm_couleurs.h"
#include "support/dialogues_scriptes.h"
#include "ui/echec_reglages.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// The colours dialog given only what it uses: the settings' table, their store and the dialogs;
// no drawing window. The program folder lies under a regular file until made writable.
class CouleursSeules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        // A regular file at bouchon makes dossier, under it, impossible to create, so each write
        // fails until the test removes that file.
        std::ofstream(bouchon()) << "un fichier, pas un dossier";
        magasin.utiliserCoutHachage(CoutHachageMinimal);
    }

    std::filesystem::path bouchon() const {
        return std::filesystem::path(temp_.path().toStdString()) / "bouchon";
    }

    // Opens the dialog, gives entry k the colour c and confirms.
    void confirmer(int k, Couleur c) {
        FrmCouleurs f(ServicesCouleurs{reglages.Couleurs, magasin, &dialogues, nullptr});
        // Pressing sample k picks the entry. The three scroll bars then set red, green and blue
        // before the two buttons are clicked in this order.
        QTest::mousePress(f.PctC(k), Qt::LeftButton);
        f.HsbR()->setValue(c.r);
        f.HsbV()->setValue(c.g);
        f.HsbB()->setValue(c.b);
        f.cmdOK()->click();
        f.CmdChange()->click();
    }

    QTemporaryDir temp_;
    std::filesystem::path dossier = bouchon() / "programme";
    DialoguesScriptes dialogues;
    Reglages reglages;
    // Failures become dialog messages, so the number of messages is the number of reports.
    MagasinReglages magasin{reglages, dossier, [this](const std::string& texte) {
                                SignalerEchecReglages(&dialogues, texte);
                            }};
};

TEST_F(CouleursSeules, ConfirmedColoursStayWhileTheFolderRefusesThemAndAreWrittenLater) {
    confirmer(CouleurFace1, {1, 2, 3});
    confirmer(CouleurFond, {4, 5, 6});

    // Two failed confirmations give one message, and both colours are kept in memory.
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_TRUE(dialogues.messages()[0].texte.startsWith(
        QStringLiteral("Impossible d'enregistrer les réglages dans « ")));
    EXPECT_EQ(reglages.Couleurs[CouleurFace1], (Couleur{1, 2, 3}));
    EXPECT_EQ(reglages.Couleurs[CouleurFond], (Couleur{4, 5, 6}));

    std::filesystem::remove(bouchon());
    std::filesystem::create_directories(dossier);
    // The folder is writable now, so this confirmation writes the two earlier colours along with
    // its own, with no new message.
    confirmer(CouleurGrille, {7, 8, 9});

    const TableCouleurs lues = LireReglages(dossier).Couleurs;
    EXPECT_EQ(lues[CouleurFace1], (Couleur{1, 2, 3}));
    EXPECT_EQ(lues[CouleurFond], (Couleur{4, 5, 6}));
    EXPECT_EQ(lues[CouleurGrille], (Couleur{7, 8, 9}));
    EXPECT_EQ(dialogues.messages().size(), 1U);
}

} // namespace
} // namespace velorne
