/*
 * Tests the settings commands when the program folder cannot be created. The fixture puts that
 * folder under a regular file, so every write of the settings file fails. The dialogs are
 * scripted, so the test can click through the welcome window and read each message that was shown.
 * The tests check three things: failed writes give one message in all, the in-memory settings
 * still change, and a later successful write carries every pending change.
 */
#include "settings/core/fichier_reglages.h"
#include "settings/frm_accueil.h"
#include "settings/sons.h"
#include "settings/verrou.h"
#include "support/dialogues_scriptes.h"
#include "ui/contexte_application.h"

#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// The settings windows over a program folder that cannot be written: a folder under a regular
// file, which even root cannot create.
class ReglagesNonEcrits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        // The plug file is written first, so DossierProgramme points below something that is not a
        // directory, and the folder can never be created there.
        std::ofstream(bouchon()) << "un fichier, pas un dossier";
        ctx.doc.DossierProgramme = bouchon() / "programme";
        ctx.dialogues = &dialogues;
        // The password and code commands below hash with this minimal cost.
        ctx.magasinReglages.utiliserCoutHachage(CoutHachageMinimal);
    }

    std::filesystem::path bouchon() const {
        return std::filesystem::path(temp_.path().toStdString()) / "bouchon";
    }
    void cocherNePlusAfficher() {
        // The scripted action is queued before AfficherAccueil opens the window that it then
        // receives. It ticks the check box, accepts, and returns the dialog's result code.
        dialogues.agir([](QDialog& d) {
            auto& accueil = dynamic_cast<FrmAccueil&>(d);
            QTest::mouseClick(accueil.Chk(), Qt::LeftButton);
            accueil.accept();
            return d.result();
        });
        AfficherAccueil(ctx);
    }

    QTemporaryDir temp_;
    DialoguesScriptes dialogues;
    ContexteApplication ctx;
};

TEST_F(ReglagesNonEcrits, OneMessageForEveryChangeAndTheNextWriteCarriesThemAll) {
    mnuSon_Click(ctx);
    mnuMotPasse_Click(ctx, CoutHachageMinimal);
    cocherNePlusAfficher();

    // Three failed writes (sound, password, welcome flag) still show a single message.
    ASSERT_EQ(dialogues.messages().size(), 1U);
    const MessageAffiche& m = dialogues.messages()[0];
    EXPECT_EQ(m.texte, QStringLiteral("Impossible d'enregistrer les réglages dans « %1 » : un "
                                      "élément du chemin n'est pas un dossier.")
                           .arg(QString::fromStdString(
                               (ctx.doc.DossierProgramme / "Velorne.ini").string())));
    EXPECT_EQ(m.icone, Icone::Exclamation);
    EXPECT_EQ(m.titre, QStringLiteral("Velorne"));
    EXPECT_EQ(m.boutons, Boutons::OK);
    // The changes are kept in memory even though none reached disk: sound on, lock state 2,
    // welcome window off.
    EXPECT_TRUE(ctx.reglages.SonActif);
    EXPECT_EQ(ctx.reglages.EtatVerrou, 2);
    EXPECT_FALSE(ctx.reglages.AfficherAccueil);

    // The plug is replaced by a real folder, so the next write succeeds. Toggling sound again
    // turns it off, and that one write must also carry the lock state and the welcome flag.
    std::filesystem::remove(bouchon());
    std::filesystem::create_directories(ctx.doc.DossierProgramme);
    mnuSon_Click(ctx);

    const Reglages relu = LireReglages(ctx.doc.DossierProgramme);
    // Reading the file back gives exactly the in-memory settings, so nothing from the failed
    // writes was lost.
    EXPECT_EQ(relu, ctx.reglages);
    EXPECT_FALSE(relu.SonActif);
    EXPECT_EQ(relu.EtatVerrou, 2);
    EXPECT_FALSE(relu.AfficherAccueil);
    // The successful write adds no message of its own.
    EXPECT_EQ(dialogues.messages().size(), 1U);
}

// The new code has its own message and stays unchanged, in memory as on disk, when it cannot
// be written; the store's message is not shown on top of it.
TEST_F(ReglagesNonEcrits, TheNewCodeKeepsItsOwnMessage) {
    const std::string avant = ctx.reglages.CodeAccesStocke;
    // The typed answer is queued before the command, so the code prompt it opens receives
    // "nouveau".
    dialogues.saisir(QStringLiteral("nouveau"));

    mnuCode_Click(ctx, CoutHachageMinimal);

    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_TRUE(
        dialogues.messages()[0].texte.startsWith(QString::fromUtf8(TexteCodeNonEnregistre)));
    EXPECT_EQ(dialogues.messages()[0].titre, QStringLiteral("Modification de code"));
    // The stored code in memory is unchanged, not only the file.
    EXPECT_EQ(ctx.reglages.CodeAccesStocke, avant);
}

} // namespace
} // namespace velorne
