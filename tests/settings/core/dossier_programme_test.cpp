/*
 * Checks how DossierProgramme chooses the program folder. VELORNE_HOME names the folder outright.
 * Without it, the folder is one named Velorne under the user data folder, which XDG_DATA_HOME
 * points into a temporary folder here. Either way the folder is created. The fixture saves both
 * variables before each test and puts them back after it, so environment changes never reach the
 * next test.
 */
#include "settings/core/dossier_programme.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>
#include <filesystem>
#include <gtest/gtest.h>

namespace velorne {
namespace {

class DossierProgrammeTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = qgetenv("VELORNE_HOME");
        xdg_ = qgetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        Restaurer("VELORNE_HOME", home_);
        Restaurer("XDG_DATA_HOME", xdg_);
    }

    QTemporaryDir temp_;

private:
    // A null value means the variable was unset when saved, so it is unset again rather than set
    // to an empty string.
    static void Restaurer(const char* nom, const QByteArray& valeur) {
        if (valeur.isNull()) {
            qunsetenv(nom);
        } else {
            qputenv(nom, valeur);
        }
    }

    QByteArray home_;
    QByteArray xdg_;
};

TEST_F(DossierProgrammeTest, HomeVariableChoosesTheFolderAndItIsCreated) {
    // The space in the path and the two levels that do not exist yet check that the path is used
    // as given and created with its parents.
    const std::filesystem::path voulu =
        std::filesystem::path(temp_.path().toStdString()) / "a b" / "c";
    qputenv("VELORNE_HOME", QByteArray::fromStdString(voulu.string()));

    EXPECT_EQ(DossierProgramme(), voulu);
    EXPECT_TRUE(std::filesystem::is_directory(voulu));
}

TEST_F(DossierProgrammeTest, WithoutHomeVariableTheUserDataFolderIsNamedAfterTheProgram) {
    // VELORNE_HOME is removed so the fallback is taken, and XDG_DATA_HOME sends that fallback into
    // the temporary folder.
    qunsetenv("VELORNE_HOME");
    qputenv("XDG_DATA_HOME", temp_.path().toUtf8());

    const std::filesystem::path dossier = DossierProgramme();

    EXPECT_EQ(dossier, std::filesystem::path(temp_.path().toStdString()) / "Velorne");
    EXPECT_TRUE(std::filesystem::is_directory(dossier));
}

} // namespace
} // namespace velorne
