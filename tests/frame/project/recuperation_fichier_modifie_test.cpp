/*
 * Tests recovery after a crash. A killed run leaves a copy of its drawing, a name file with the
 * typon's identity and a fingerprint of the file's bytes as opened, a lock file and, when it had
 * one, a background settings file. ProposerRecuperations offers the copy at start: the drawing
 * comes back under its own name only if the file is the one it started from, judged by bytes and
 * date, and under a side name otherwise, so that a save never replaces a changed file. The copy
 * also carries the background, including its removal, and the next start deletes temporaries and
 * background files left by runs that are gone. The fixture installs recovery, and the helpers
 * build a dead run's files and list those of other runs.
 */
#include "document/fond_calque.h"
#include "document/typon_io.h"
#include "frame/project/projet_fixture.h"
#include "project/projet_fichiers.h"
#include "project/recuperation.h"
#include "project/verrou_fichier.h"
#include "support/images_fond.h"
#include "support/lignes_elements.h"
#include "ui/fond_typon.h"

#include <QDateTime>
#include <QFile>
#include <set>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;
namespace T = TextesRecuperation;

// The copy's time, then one time before it and one after it; the offer shows minutes, while the
// side name keeps the seconds.
const QDateTime DateCopie(QDate(2024, 7, 14), QTime(15, 32, 5));
const QDateTime AvantCopie(QDate(2024, 7, 14), QTime(15, 0, 0));
const QDateTime ApresCopie(QDate(2024, 7, 15), QTime(9, 12, 0));

const std::string TroisPastilles = "\"Cerc\",\"N\",5,40,60,0,0,1\r\n"
                                   "\"Cerc\",\"N\",5,60,60,0,0,1\r\n"
                                   "\"Car\",\"N\",4,80,60,0,0,2\r\n"
                                   "\"Taille\",\"N\",0,4320,5760,0,0,0\r\n"
                                   "\"Copyright\",\"Jean D01/02/202403/04/2024\"\r\n";
// A different single-element file that stands for a file changed by another program.
const std::string Retouche = "\"Cerc\",\"N\",8,100,100,0,0,1\r\n"
                             "\"Taille\",\"N\",0,4320,5760,0,0,0\r\n"
                             "\"Copyright\",\"Jean D01/02/202403/04/2024\"\r\n";

// setFileTime needs an open file, hence the ReadWrite open before the modification time is set.
void Dater(const fs::path& chemin, const QDateTime& date) {
    QFile fichier(QString::fromStdString(chemin.string()));
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fichier.setFileTime(date, QFileDevice::FileModificationTime));
}

class RecuperationFichier : public FixtureProjet {
protected:
    void SetUp() override {
        FixtureProjet::SetUp();
        InstallerRecuperation(ctx);
        recuperation = RecuperationDu(ctx);
        ASSERT_NE(recuperation, nullptr);
        ASSERT_TRUE(recuperation->active());
    }

    // The recovery files live in the program folder, not beside the typons.
    fs::path programme() const { return ctx.doc.DossierProgramme; }
    // Ends with a slash, matching the folder form the identity stores.
    std::string dossierTypons() const { return documents.path().toStdString() + "/"; }

    // The copy a killed run left of carte.tpn, which it had opened holding TyponDeuxPastilles.
    FichiersRecuperation laisserCopie(const std::string& base = ".recuperation-1-1") {
        // Builds the copy, name, lock and background paths from the base name.
        const FichiersRecuperation f = FichiersRecuperation::pour(programme(), base);
        ecrire(f.copie, TroisPastilles);
        // The identity holds the fingerprint of TyponDeuxPastilles, the bytes the dead run opened,
        // whatever carte.tpn now contains.
        ecrire(f.nom, FormaterIdentite({QStringLiteral("carte.tpn"), dossierTypons(),
                                        EmpreinteFichier(TyponDeuxPastilles)}));
        // The lock file of a run that is gone; the cleanup test shows that such an unheld lock is
        // deleted.
        ecrire(f.verrou, "999999\n");
        Dater(f.copie, DateCopie);
        return f;
    }

    std::set<std::string> autres() const {
        std::set<std::string> noms;
        // Lists the recovery files that do not carry this run's base, so an empty set means the
        // offer used up the dead run's files.
        for (const auto& e : fs::directory_iterator(programme())) {
            const std::string nom = e.path().filename().string();
            if (nom.find("recuperation-") != std::string::npos &&
                nom.find(recuperation->base()) == std::string::npos) {
                noms.insert(nom);
            }
        }
        return noms;
    }

    Recuperation* recuperation = nullptr;
};

enum class Fichier { Inchange, Modifie, PlusRecent, Supprime };

struct CasFichier {
    Fichier fichier;
    const char* modifieLe; // the date the offer gives for the file; empty: not said
};

class RecuperationSelonFichier : public RecuperationFichier,
                                 public ::testing::WithParamInterface<CasFichier> {};

// After the copy was written the file was left alone, changed by another program (the copy's
// date tells nothing then, only its bytes do), written again as it was, or deleted. Only a file
// as it was may be replaced by a save; otherwise the drawing comes back without a name.
TEST_P(RecuperationSelonFichier, AChangedFileIsSaidAndNeverReplacedBySaving) {
    const CasFichier& cas = GetParam();
    const fs::path carte = chemin("carte.tpn");
    if (cas.fichier != Fichier::Supprime) {
        ecrire(carte, cas.fichier == Fichier::Modifie ? Retouche : TyponDeuxPastilles);
        // Modifie keeps an earlier date, so only its bytes differ; PlusRecent keeps the same bytes
        // but a later date, and it is still reported changed, with the file's own time.
        Dater(carte, cas.fichier == Fichier::PlusRecent ? ApresCopie : AvantCopie);
    }
    const std::string avant = lire(carte);
    laisserCopie();
    // An empty modifieLe means the offer says nothing about a change.
    const bool modifie = *cas.modifieLe != '\0';
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    // The offer is the only message.
    ASSERT_EQ(dialogues.messages().size(), 1U);
    const QString retrouve =
        "Un dessin non enregistré a été retrouvé (carte.tpn, 14/07/2024 15:32).";
    const QString dit = modifie
                            ? QStringLiteral(" Le fichier « carte.tpn » a été modifié depuis (") +
                                  QString::fromUtf8(cas.modifieLe) + QStringLiteral(").")
                            : QString();
    EXPECT_EQ(dialogues.messages().front().texte, retrouve + dit + " Voulez-vous le récupérer ?");
    EXPECT_EQ(elements(), 3);
    EXPECT_FALSE(ctx.doc.Enregistre);
    // Answering Oui takes the dead run's files away.
    EXPECT_TRUE(autres().empty());
    // The side name is the file's stem followed by the copy's date and time to the second.
    const QString nomDeCote = QStringLiteral("carte récupéré le 2024-07-14 à 15h32m05.tpn");
    EXPECT_EQ(label(), modifie ? nomDeCote : QStringLiteral("carte.tpn"));
    // A deleted file counts as unchanged, so the drawing keeps its name and a save recreates the
    // file.
    verifierEtatNomme(!modifie);

    // Ctrl+S: the file as it was is replaced; a changed one never is, the save dialog proposes
    // the recovered name instead.
    if (modifie) {
        // For a changed file, the save dialog is answered with the proposed side name.
        repondreEnregistrer(nomDeCote);
        dialogues.saisir(QStringLiteral("Jean D"));
        dialogues.repondre(Reponse::OK);
    }
    entree("mnuRegister").trigger();

    EXPECT_TRUE(ctx.doc.Enregistre);
    if (modifie) {
        EXPECT_EQ(nomsProposes, QStringList{nomDeCote});
        // The changed file keeps its bytes, and the drawing goes to the side name instead.
        EXPECT_EQ(lire(carte), avant);
        EXPECT_EQ(LignesElements(lire(chemin(nomDeCote))), 3);
    } else {
        EXPECT_EQ(LignesElements(lire(carte)), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Fichiers, RecuperationSelonFichier,
                         ::testing::Values(CasFichier{Fichier::Inchange, ""},
                                           CasFichier{Fichier::Modifie, "14/07/2024 15:00"},
                                           CasFichier{Fichier::PlusRecent, "15/07/2024 09:12"},
                                           CasFichier{Fichier::Supprime, ""}));

TEST_F(RecuperationFichier, TheRecoveredNameNeverHidesAFileOfTheSameName) {
    ecrire(chemin("carte.tpn"), Retouche);
    ecrire(chemin("carte récupéré le 2024-07-14 à 15h32m05.tpn"), "autre");
    laisserCopie();
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    // An existing file with the side name pushes the choice to the next free " (2)" variant,
    // inserted before the extension.
    EXPECT_EQ(label(), "carte récupéré le 2024-07-14 à 15h32m05 (2).tpn");
    // Nothing is saved under that name yet: Save as may take it.
    repondreEnregistrer(label());
    dialogues.saisir(QStringLiteral("Jean D"));
    dialogues.repondre(Reponse::OK);
    entree("mnuRegisterSous").trigger();
    EXPECT_EQ(LignesElements(lire(chemin("carte récupéré le 2024-07-14 à 15h32m05 (2).tpn"))), 3);
    // The changed original is left as it was.
    EXPECT_EQ(lire(chemin("carte.tpn")), Retouche);
}

// What the copy started from is this run's own reading of the file: its next copy carries it,
// so a second crash still tells a changed file.
TEST_F(RecuperationFichier, TheCopyCarriesTheFileAsOpenedAndAsLastSaved) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    // Forces the periodic copy now instead of waiting for the timer.
    recuperation->Timer_Timer();
    EXPECT_EQ(LireIdentite(lire(recuperation->fichiers().nom)).empreinteFichier,
              EmpreinteFichier(TyponDeuxPastilles));

    // After a save, the next copy carries the fingerprint of the bytes just written, so a later
    // crash compares against those bytes.
    entree("mnuRegister").trigger();
    dessiner(500);
    recuperation->Timer_Timer();
    EXPECT_EQ(LireIdentite(lire(recuperation->fichiers().nom)).empreinteFichier,
              EmpreinteFichier(lire(chemin("b.tpn"))));
}

TEST(IdentiteTyponEmpreinte, RoundTripsAndOlderNameFilesStillRead) {
    const IdentiteTypon complete(QStringLiteral("carte.tpn"), "/home/paul/", 0xfedcba9876543210ULL,
                                 true);
    // The full identity reads back with its fingerprint and the removed-background flag.
    const IdentiteTypon relue = LireIdentite(FormaterIdentite(complete));
    EXPECT_EQ(relue.empreinteFichier, complete.empreinteFichier);
    EXPECT_TRUE(relue.fondRetire);
    const IdentiteTypon ancienne =
        LireIdentite("Velorne récupération 1\ncarte.tpn\n%2Fhome%2Fpaul%2F\n");
    EXPECT_EQ(ancienne.nom, "carte.tpn");
    EXPECT_FALSE(ancienne.empreinteFichier.has_value());
    EXPECT_FALSE(ancienne.fondRetire);
    const IdentiteTypon abimee =
        LireIdentite("Velorne récupération 1\ncarte.tpn\n%2Fhome%2F\nfichier=zz\nfond=oui\n");
    EXPECT_EQ(abimee.nom, "carte.tpn");
    EXPECT_FALSE(abimee.empreinteFichier.has_value());
    EXPECT_FALSE(abimee.fondRetire);
    EXPECT_NE(EmpreinteFichier("a"), EmpreinteFichier("b"));
    // Pins the fingerprint of empty input to a fixed value, so a change in the fingerprint
    // function shows here.
    EXPECT_EQ(EmpreinteFichier(""), 14695981039346656037ULL);
}

// The background a run had when it died: its image, place, transparency and whether it showed.
class RecuperationFond : public RecuperationFichier {
protected:
    void SetUp() override {
        RecuperationFichier::SetUp();
        image = chemin("scan.png");
        ASSERT_TRUE(EnregistrerImage(ImageMarquee(40, 20, {{3, 4}}),
                                     QString::fromStdString(image.string())));
        // Each field differs from its default, so the round trip checks every one of them; the
        // image path is absolute.
        reglages.Image = image.string();
        reglages.EchelleX = 0.5;
        reglages.EchelleY = 0.25;
        reglages.DecalageX = 12.75;
        reglages.DecalageY = -3.5;
        reglages.Transparence = 30;
        reglages.Visible = false;
    }

    fs::path image;
    ReglagesFond reglages;
};

TEST_F(RecuperationFond, TheCopyCarriesTheBackgroundAndItsChangesAlone) {
    // The layer is set directly, and FondModifie reports the change, which is what lets the next
    // copy carry it.
    ctx.fond.calque = CalqueFond{reglages, QString::fromStdString(image.string()),
                                 LireImageFond(QString::fromStdString(image.string())).image};
    ASSERT_TRUE(ctx.fond.calque.charge());
    FondModifie(ctx);

    recuperation->Timer_Timer();
    const FichiersRecuperation& f = recuperation->fichiers();
    // The background file's path is the copy's path passed through FichierFond.
    EXPECT_EQ(f.fond, FichierFond(f.copie));
    EXPECT_EQ(LireReglagesFond(lire(f.fond)), reglages);

    // A change of the background alone is copied too.
    ctx.fond.calque.reglages.Transparence = 70;
    FondModifie(ctx);
    recuperation->Timer_Timer();
    EXPECT_EQ(LireReglagesFond(lire(f.fond))->Transparence, 70);

    // Removed, it leaves the copy.
    ctx.fond = EtatFond{};
    // Removed marks the background as gone, so the next copy deletes its background file while the
    // drawing copy stays.
    ctx.fond.retire = true;
    FondModifie(ctx);
    recuperation->Timer_Timer();
    EXPECT_FALSE(fs::exists(f.fond));
    EXPECT_TRUE(fs::exists(f.copie));
}

struct CasFond {
    Fichier fichier;
    // Whether the copy carries the typon's name; the unnamed case writes a default identity.
    bool nomme;
};

class RecuperationFondSelon : public RecuperationFond,
                              public ::testing::WithParamInterface<CasFond> {};

TEST_P(RecuperationFondSelon, OuiBringsTheBackgroundBackAndASaveWritesItBesideTheTypon) {
    const CasFond& cas = GetParam();
    const FichiersRecuperation f = FichiersRecuperation::pour(programme(), ".recuperation-1-1");
    if (cas.nomme) {
        ecrire(chemin("carte.tpn"),
               cas.fichier == Fichier::Modifie ? Retouche : TyponDeuxPastilles);
        Dater(chemin("carte.tpn"), AvantCopie);
        laisserCopie();
    } else {
        ecrire(f.copie, TroisPastilles);
        ecrire(f.nom, FormaterIdentite({}));
        Dater(f.copie, DateCopie);
    }
    // The dead run's background settings, placed beside its copy.
    ecrire(f.fond, EcrireReglagesFond(reglages));
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    ASSERT_TRUE(ctx.fond.calque.charge());
    EXPECT_EQ(ctx.fond.calque.reglages, reglages);
    EXPECT_EQ(ctx.fond.calque.image.size(), QSize(40, 20));
    EXPECT_TRUE(entree("mnuFondRetirer").isEnabled());
    // The background is tied to the typon's path only when the drawing came back under its name,
    // which a changed file prevents.
    const bool nomme = cas.nomme && cas.fichier == Fichier::Inchange;
    EXPECT_EQ(ctx.fond.typon, nomme ? chemin("carte.tpn") : fs::path());
    EXPECT_TRUE(autres().empty());
    // This run's copy holds it now.
    EXPECT_EQ(LireReglagesFond(lire(recuperation->fichiers().fond)), reglages);

    if (nomme) {
        entree("mnuRegister").trigger();
    } else {
        repondreEnregistrer(QStringLiteral("neuf.tpn"));
        dialogues.saisir(QStringLiteral("Jean D"));
        dialogues.repondre(Reponse::OK);
        entree("mnuRegister").trigger();
    }
    // The image lies in the same folder as the saved typon, so the file beside it names the image
    // by its bare name.
    const fs::path enregistre = nomme ? chemin("carte.tpn") : chemin("neuf.tpn");
    const std::optional<ReglagesFond> beside = LireReglagesFond(lire(FichierFond(enregistre)));
    ASSERT_TRUE(beside.has_value());
    EXPECT_EQ(beside->Image, "scan.png");
    EXPECT_EQ(beside->Transparence, 30);
    EXPECT_FALSE(beside->Visible);
}

INSTANTIATE_TEST_SUITE_P(Typons, RecuperationFondSelon,
                         ::testing::Values(CasFond{Fichier::Inchange, true},
                                           CasFond{Fichier::Modifie, true},
                                           CasFond{Fichier::Inchange, false}));

TEST_F(RecuperationFond, ARemovedBackgroundStaysRemovedAndNonKeepsTheBackgroundBeside) {
    // The run had removed the typon's background: the save removes its settings file.
    ecrire(chemin("carte.tpn"), TyponDeuxPastilles);
    Dater(chemin("carte.tpn"), AvantCopie);
    ecrire(FichierFond(chemin("carte.tpn")), EcrireReglagesFond(reglages));
    const FichiersRecuperation f = laisserCopie();
    ecrire(f.nom, FormaterIdentite({QStringLiteral("carte.tpn"), dossierTypons(),
                                    EmpreinteFichier(TyponDeuxPastilles), true}));
    dialogues.repondre(Reponse::Oui);
    ProposerRecuperations(ctx);
    EXPECT_FALSE(ctx.fond.calque.charge());
    entree("mnuRegister").trigger();
    EXPECT_FALSE(fs::exists(FichierFond(chemin("carte.tpn"))));

    // Non: the kept typon has its background beside it.
    const FichiersRecuperation g = laisserCopie(".recuperation-2-2");
    ecrire(g.fond, EcrireReglagesFond(reglages));
    // Non keeps the copy as a typon under the side name in the program folder, and the OK answers
    // the message that follows; its background settings file goes with it.
    dialogues.repondre(Reponse::Non);
    dialogues.repondre(Reponse::OK);
    ProposerRecuperations(ctx);
    const fs::path garde = programme() / "carte récupéré le 2024-07-14 à 15h32m05.tpn";
    EXPECT_EQ(LignesElements(lire(garde)), 3);
    EXPECT_EQ(LireReglagesFond(lire(FichierFond(garde))), reglages);
    EXPECT_TRUE(autres().empty());
}

// Temporaries of recovery copies whose writing was cut short, and background files left alone,
// go at the next start when their run is gone; a live run's stay.
TEST_F(RecuperationFichier, WhatKilledWritesLeftGoesAtTheNextStart) {
    // The interrupted temporaries of the unheld run 1-1, and a background file of run 3-3 that has
    // no copy.
    const std::set<std::string> morts = {
        "..recuperation-1-1.tpn.aB3xY9",
        "..recuperation-1-1.nom.Qw12Er",
        "..recuperation-1-1.tpn.fond.Zx98Cv",
        ".recuperation-3-3.tpn.fond",
    };
    // The lock and temporary of run 2-2, whose lock is held below, a name whose suffix differs
    // from the temporaries' suffixes, and a name that is not a recovery file.
    const std::set<std::string> vifs = {
        ".recuperation-2-2.verrou",
        "..recuperation-2-2.tpn.aB3xY9",
        // Not a recovery copy's temporary.
        "..recuperation-1-1.tpn.court",
        ".autre.tpn.aB3xY9",
    };
    for (const auto& noms : {morts, vifs}) {
        for (const std::string& nom : noms) {
            ecrire(programme() / nom, "x");
        }
    }
    ecrire(programme() / ".recuperation-1-1.verrou", "999999\n");
    VerrouFichier vivant;
    // Holding this lock stands for a run that is still alive.
    ASSERT_TRUE(vivant.prendre(programme() / ".recuperation-2-2.verrou"));
    // A temporary of this run's own base must survive the cleanup too.
    const std::string propre = "." + recuperation->base() + ".tpn.aB3xY9";
    ecrire(programme() / propre, "x");

    ProposerRecuperations(ctx);

    // No complete copy is left, so no offer is made.
    EXPECT_TRUE(dialogues.messages().empty());
    for (const std::string& nom : morts) {
        EXPECT_FALSE(fs::exists(programme() / nom)) << nom;
    }
    for (const std::string& nom : vifs) {
        EXPECT_TRUE(fs::exists(programme() / nom)) << nom;
    }
    EXPECT_TRUE(fs::exists(programme() / propre));
    // The unheld lock of the dead run is deleted with its leftovers.
    EXPECT_FALSE(fs::exists(programme() / ".recuperation-1-1.verrou"));
}

} // namespace
} // namespace velorne::test
