/*
 * Checks MagasinReglages. It applies each change to the Reglages it is given and writes the record
 * at once to its folder through EcrireReglages. A change that leaves the record equal writes
 * nothing unless an earlier write failed. A failure is reported once through the callback until a
 * write succeeds again, and the changes stay in memory meanwhile. remplacer adopts a whole
 * candidate only once it is written, and leaves reporting to its caller.
 */
#include "settings/core/fichier_reglages.h"
#include "settings/core/magasin_reglages.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velorne {
namespace {

// A store over a record and a folder of its own, the reports it gave kept in order.
class MagasinReglagesTest : public ::testing::Test {
protected:
    // The minimal hashing cost is set before any test writes.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        magasin.utiliserCoutHachage(CoutHachageMinimal);
    }

    std::filesystem::path racine() const { return temp_.path().toStdString(); }
    std::filesystem::path fichierIni() const { return dossier / NomFichierReglages; }

    // A folder under a regular file: no write can create anything there, even as root.
    void rendreInaccessible() {
        // A file stands where a folder is expected. The tests rely on the store writing to dossier
        // as it now stands.
        const std::filesystem::path bouchon = racine() / "bouchon";
        std::ofstream(bouchon) << "un fichier, pas un dossier";
        dossier = bouchon / "programme";
    }
    void rendreAccessible() {
        // bouchon is a file here; once it is removed, the whole folder chain is created, so
        // bouchon becomes a directory.
        std::filesystem::remove(racine() / "bouchon");
        std::filesystem::create_directories(dossier);
    }

    QTemporaryDir temp_;
    // Members are built in declaration order: temp_ exists before racine() reads it, and reglages,
    // dossier and rapports exist before magasin is built on them.
    std::filesystem::path dossier = racine();
    Reglages reglages;
    std::vector<std::string> rapports;
    MagasinReglages magasin{reglages, dossier,
                            [this](const std::string& texte) { rapports.push_back(texte); }};
};

TEST_F(MagasinReglagesTest, EveryChangeIsWrittenAtOnceAndNoChangeWritesNothing) {
    // A change that alters nothing succeeds without creating the file.
    EXPECT_TRUE(magasin.modifier([](Reglages&) {}));
    EXPECT_FALSE(std::filesystem::exists(fichierIni()));

    ASSERT_TRUE(magasin.modifier([](Reglages& r) { r.SonActif = true; }));
    EXPECT_TRUE(LireReglages(dossier).SonActif);

    ASSERT_TRUE(magasin.modifier([](Reglages& r) { r.Grossissement = 2.0F; }));
    const Reglages relu = LireReglages(dossier);
    EXPECT_TRUE(relu.SonActif);
    EXPECT_EQ(relu.Grossissement, 2.0F);
    EXPECT_EQ(relu, reglages);
    // The first write also hashed the code in memory, so the settings and the file agree.
    EXPECT_TRUE(CodeEstHache(reglages.CodeAccesStocke));
    EXPECT_TRUE(rapports.empty());
}

TEST_F(MagasinReglagesTest, AFailedWriteIsReportedOnceAndEveryPreferenceReachesTheNextWrite) {
    rendreInaccessible();
    const std::vector<std::function<void(Reglages&)>> changements{
        [](Reglages& r) { r.SonActif = true; },
        [](Reglages& r) { r.EtatVerrou = 2; },
        [](Reglages& r) {
            r.Couleurs[3] = Couleur{1, 2, 3};
        },
        [](Reglages& r) { r.FichiersRecents[0] = "/tmp/carte.tpn"; },
    };
    for (const auto& changement : changements) {
        // Each of the four changes is applied in memory but fails to write.
        EXPECT_FALSE(magasin.modifier(changement));
    }
    EXPECT_FALSE(magasin.enregistrer());

    // Four failed changes and a failed enregistrer give a single report, which names the file and
    // says that a path element is not a folder.
    ASSERT_EQ(rapports.size(), 1U);
    EXPECT_EQ(rapports[0], "Impossible d'enregistrer les réglages dans « " +
                               (dossier / "Velorne.ini").string() +
                               " » : un élément du chemin n'est pas un dossier.")
        << rapports[0];
    EXPECT_TRUE(magasin.enEchec());
    EXPECT_TRUE(reglages.SonActif);
    EXPECT_EQ(reglages.EtatVerrou, 2);
    EXPECT_EQ(reglages.Couleurs[3], (Couleur{1, 2, 3}));
    EXPECT_EQ(reglages.FichiersRecents[0], "/tmp/carte.tpn");

    rendreAccessible();
    // Even a change that leaves the record as it is writes what is still waiting.
    ASSERT_TRUE(magasin.modifier([](Reglages& r) { r.SonActif = true; }));

    // The successful write clears the failure state and puts every change made meanwhile in the
    // file, with no second report.
    EXPECT_FALSE(magasin.enEchec());
    const Reglages relu = LireReglages(dossier);
    EXPECT_EQ(relu, reglages);
    EXPECT_TRUE(relu.SonActif);
    EXPECT_EQ(relu.EtatVerrou, 2);
    EXPECT_EQ(relu.Couleurs[3], (Couleur{1, 2, 3}));
    EXPECT_EQ(relu.FichiersRecents[0], "/tmp/carte.tpn");
    EXPECT_EQ(rapports.size(), 1U);
}

TEST_F(MagasinReglagesTest, AFailureAfterASuccessIsReportedAgain) {
    ASSERT_TRUE(magasin.modifier([](Reglages& r) { r.SonActif = true; }));
    rendreInaccessible();
    EXPECT_FALSE(magasin.modifier([](Reglages& r) { r.SonActif = false; }));
    rendreAccessible();
    ASSERT_TRUE(magasin.enregistrer());
    // rendreAccessible turned bouchon into a folder. It is removed with its contents and replaced
    // by a file, so the next write fails again.
    std::filesystem::remove_all(racine() / "bouchon");
    std::ofstream(racine() / "bouchon") << "encore un fichier";

    EXPECT_FALSE(magasin.modifier([](Reglages& r) { r.AfficherAccueil = false; }));

    // Each failure that follows a success gives one more report.
    EXPECT_EQ(rapports.size(), 2U);
}

TEST_F(MagasinReglagesTest, ACandidateIsTakenOnlyOnceWritten) {
    Reglages candidat = reglages;
    candidat.EtatVerrou = 2;
    // The candidate is adopted only after it has been written.
    ASSERT_TRUE(magasin.remplacer(candidat));
    EXPECT_EQ(reglages.EtatVerrou, 2);
    EXPECT_EQ(LireReglages(dossier).EtatVerrou, 2);

    rendreInaccessible();
    candidat.SonActif = true;
    std::string erreur;
    // The failed write leaves reglages as it was. The error comes back through the out parameter,
    // not through the callback.
    EXPECT_FALSE(magasin.remplacer(candidat, &erreur));

    EXPECT_FALSE(erreur.empty());
    EXPECT_FALSE(reglages.SonActif);
    // The caller reports this one itself.
    EXPECT_TRUE(rapports.empty());
}

} // namespace
} // namespace velorne
