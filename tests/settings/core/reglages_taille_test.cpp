/*
 * Checks the size limit on the settings file. A file of at most TailleReglagesMaximum bytes is
 * parsed. A larger one gives default settings and a warning naming the file, even when it is far
 * too big to load. LireReglagesTexte applies the same limit to text, and FormaterReglages writes a
 * record that reads back as the same settings.
 */
#include "settings/core/fichier_reglages.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// A record that reads as something other than the defaults, with lock state 2 and sound on, so a
// read that dropped it would show.
const std::string Enregistrement =
    "\"code\",2,#FALSE#,1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,2,#TRUE#,"
    "#FALSE#,99.5,100.25\r\n";

class TailleReglages : public ::testing::Test {
protected:
    std::filesystem::path dossier() const { return temp_.path().toStdString(); }
    void ecrire(const std::string& contenu) const {
        std::ofstream(dossier() / NomFichierReglages, std::ios::binary) << contenu;
    }

private:
    QTemporaryDir temp_;
};

TEST_F(TailleReglages, RecordPaddedUpToTheLimitIsRead) {
    // Trailing commas fill the file to exactly TailleReglagesMaximum bytes; as extra empty fields
    // they change nothing.
    const std::string contenu =
        Enregistrement + std::string(TailleReglagesMaximum - Enregistrement.size(), ',');
    ecrire(contenu);
    std::string avertissement;

    const Reglages lus = LireReglages(dossier(), &avertissement);

    EXPECT_EQ(lus, LireReglagesTexte(Enregistrement));
    EXPECT_EQ(lus.EtatVerrou, 2);
    EXPECT_TRUE(lus.SonActif);
    EXPECT_EQ(avertissement, "");
}

TEST_F(TailleReglages, LargerFileGivesTheDefaultsAndAWarning) {
    // A whole limit's worth of commas after the record puts the file past the limit.
    ecrire(Enregistrement + std::string(TailleReglagesMaximum, ','));
    std::string avertissement;

    EXPECT_EQ(LireReglages(dossier(), &avertissement), Reglages{});
    EXPECT_EQ(avertissement, "Le fichier de réglages « " +
                                 (dossier() / NomFichierReglages).string() +
                                 " » est trop gros pour en être un : réglages par défaut.");
}

TEST_F(TailleReglages, HugeFileIsNotReadAtAll) {
    // 60 MiB of nothing on disk: reading it whole would take that much memory and more.
    const std::filesystem::path chemin = dossier() / NomFichierReglages;
    ecrire(Enregistrement);
    // resize_file extends the small file with zero bytes up to 60 MiB.
    std::filesystem::resize_file(chemin, 60u * 1024u * 1024u);
    std::string avertissement;

    EXPECT_EQ(LireReglages(dossier(), &avertissement), Reglages{});
    EXPECT_FALSE(avertissement.empty());
}

TEST(ReglagesTexte, WrittenSettingsReadBackTheSame) {
    Reglages reglages = LireReglagesTexte(Enregistrement);
    ASSERT_NE(reglages, Reglages{});
    // Formatting and then reading must round-trip. Spaces that push the text past the limit give
    // the defaults instead.
    EXPECT_EQ(LireReglagesTexte(FormaterReglages(reglages)), reglages);
    EXPECT_EQ(LireReglagesTexte(Enregistrement + std::string(TailleReglagesMaximum, ' ')),
              Reglages{});
}

} // namespace
} // namespace velorne
