/*
 * Tests the crash-recovery copy of the drawing. A Recuperation installed on the project fixture
 * writes three files into the program folder on each timer tick: the unsaved drawing, its identity
 * (name and folder) and a lock. It removes them on save, on close or at the end of the run.
 * ProposerRecuperations looks in that folder for other runs' copies whose lock no process holds,
 * and through the scripted dialogs restores one, keeps it aside under a dated name, or leaves it
 * for the next start. The last fixture starts and kills a real child editor to check the same path
 * end to end.
 */
#include "document/typon_io.h"
#include "frame/project/projet_fixture.h"
#include "project/projet_fichiers.h"
#include "project/recuperation.h"
#include "project/verrou_fichier.h"
#include "support/lignes_elements.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <csignal>
#include <set>
#include <sys/stat.h>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;
namespace T = TextesRecuperation;

// The instant every copy in these tests is dated with.
const QDateTime DateCopie(QDate(2024, 7, 14), QTime(15, 32, 5));

// Sets the copy's modification time to the fixed instant, because the recovery question and the
// kept-aside name are built from that time. This keeps the expected texts independent of when the
// test runs. It fails the test if the file cannot be opened read-write.
void Dater(const fs::path& chemin) {
    QFile fichier(QString::fromStdString(chemin.string()));
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fichier.setFileTime(DateCopie, QFileDevice::FileModificationTime));
}

// Comparing inode numbers between two ticks shows whether the copy was replaced by a new file. A
// file that stat cannot reach gives 0.
ino_t Inode(const fs::path& chemin) {
    struct stat etat {};
    return ::stat(chemin.c_str(), &etat) == 0 ? etat.st_ino : 0;
}

// SetUp fails unless RecuperationDu returns an active Recuperation, so every test below can use
// recuperation without checking it.
class Recuperations : public FixtureProjet {
protected:
    void SetUp() override {
        FixtureProjet::SetUp();
        InstallerRecuperation(ctx);
        recuperation = RecuperationDu(ctx);
        ASSERT_NE(recuperation, nullptr);
        ASSERT_TRUE(recuperation->active());
    }

    // Every run's copy, name and lock files sit in this folder, which is taken from the document
    // context.
    fs::path programme() const { return ctx.doc.DossierProgramme; }

    // The files of the program folder, by name.
    std::set<std::string> fichiersProgramme() const {
        std::set<std::string> noms;
        // Only the folder's direct entries are listed, not the contents of subfolders.
        for (const auto& e : fs::directory_iterator(programme())) {
            noms.insert(e.path().filename().string());
        }
        return noms;
    }
    // The recovery files of runs other than this one.
    std::set<std::string> recuperationsAutres() const {
        std::set<std::string> noms;
        for (const std::string& nom : fichiersProgramme()) {
            // A run's files share its base as a prefix. Leaving out names that start with this
            // run's base keeps its own copy, name and lock out of the set.
            if (nom.starts_with(".recuperation-") && !nom.starts_with(recuperation->base())) {
                noms.insert(nom);
            }
        }
        return noms;
    }

    // The copy a run that died left: its typon, its name and a lock nobody holds.
    FichiersRecuperation laisserCopie(const std::string& base, const std::string& contenu,
                                      const IdentiteTypon& identite) {
        // The three paths depend only on the folder and the base, so this names the same files
        // that ProposerRecuperations will find.
        const FichiersRecuperation f = FichiersRecuperation::pour(programme(), base);
        ecrire(f.copie, contenu);
        ecrire(f.nom, FormaterIdentite(identite));
        // The lock file exists but no VerrouFichier holds it, which is what a run that died leaves
        // behind.
        ecrire(f.verrou, "999999\n");
        // Only the copy is dated: the question's time and the kept-aside name are read from the
        // copy's modification time.
        Dater(f.copie);
        return f;
    }

    Recuperation* recuperation = nullptr;
};

// Holds three elements, the typon size and an author line. The restore tests read back 2 elements
// into Pastilles1 and 1 into Pastilles2, the second Pastilles1 element at X 60, and a height of
// 4320.
const std::string TroisPastilles = "\"Cerc\",\"N\",5,40,60,0,0,1\r\n"
                                   "\"Cerc\",\"N\",5,60,60,0,0,1\r\n"
                                   "\"Car\",\"N\",4,80,60,0,0,2\r\n"
                                   "\"Taille\",\"N\",0,4320,5760,0,0,0\r\n"
                                   "\"Copyright\",\"Jean D01/02/202403/04/2024\"\r\n";

// The copy is written only on a timer tick, only when there are unsaved changes, and only when the
// drawing differs from the last copy written.
TEST_F(Recuperations, CopyFollowsTheUnsavedDrawingEveryTwoSecondsAtMost) {
    EXPECT_EQ(recuperation->Timer().interval(), 2000);
    EXPECT_TRUE(recuperation->Timer().isActive());
    const FichiersRecuperation& f = recuperation->fichiers();
    EXPECT_TRUE(fs::exists(f.verrou));

    // Calling Timer_Timer directly runs one tick without waiting two seconds.
    recuperation->Timer_Timer();
    EXPECT_FALSE(fs::exists(f.copie)) << "nothing unsaved, nothing copied";

    dessiner(100);
    dessiner(140);
    EXPECT_FALSE(fs::exists(f.copie)) << "written by the timer, not at each element";
    recuperation->Timer_Timer();
    ASSERT_TRUE(fs::exists(f.copie));
    Document relu;
    // The copy is an ordinary typon file, read back here with the same reader as the user's files.
    LireTyponDepuis(relu, f.copie, ctx.reglages.Couleurs);
    ASSERT_EQ(relu.Pastilles1.Nb(), 2);
    EXPECT_EQ(relu.Pastilles1[2].X1, 140);
    EXPECT_EQ(relu.Auteur, "Paul");
    // A drawing never saved is recorded under the unnamed typon's name and reads back as not
    // named.
    const IdentiteTypon identite = LireIdentite(lire(f.nom));
    EXPECT_EQ(identite.nom, "Typon (sans_nom).tpn");
    EXPECT_FALSE(identite.nomme());

    // After the next tick, an unchanged inode means the copy was not replaced. After a change, a
    // new inode means the copy was written anew.
    const ino_t premier = Inode(f.copie);
    recuperation->Timer_Timer();
    EXPECT_EQ(Inode(f.copie), premier) << "an unchanged drawing is not written again";
    dessiner(180);
    recuperation->Timer_Timer();
    EXPECT_NE(Inode(f.copie), premier);
    // The element drawn at 180 shows up as a CSV line in the rewritten copy.
    EXPECT_NE(lire(f.copie).find(",180,100,"), std::string::npos);
}

TEST_F(Recuperations, SaveRemovesTheCopyAtOnceAndNeverTouchesTheUsersFile) {
    dessiner(100);
    recuperation->Timer_Timer();
    ASSERT_TRUE(fs::exists(recuperation->fichiers().copie));

    // Saving deletes the copy and its name file at once, without waiting for a tick.
    enregistrerNouveau();
    EXPECT_FALSE(fs::exists(recuperation->fichiers().copie));
    EXPECT_FALSE(fs::exists(recuperation->fichiers().nom));
    const std::string enregistre = lire(chemin("a.tpn"));

    // After the save, ticks write only the recovery copy. The saved file stays byte for byte the
    // same.
    dessiner(200);
    recuperation->Timer_Timer();
    EXPECT_EQ(lire(chemin("a.tpn")), enregistre);
    // The name file now records the saved file's name and folder, so a crash from here on would
    // restore under that name.
    const IdentiteTypon identite = LireIdentite(lire(recuperation->fichiers().nom));
    EXPECT_EQ(identite.nom, "a.tpn");
    EXPECT_EQ(fs::path(identite.dossier) / "a.tpn", chemin("a.tpn"));
}

// One close case: the answer given to the save question, and whether the copy should still exist
// afterwards.
struct CasFermer {
    Reponse reponse;
    bool copieGardee;
};

class RecuperationsFermer : public Recuperations,
                            public ::testing::WithParamInterface<CasFermer> {};

TEST_P(RecuperationsFermer, CloseWithoutSavingRemovesItCancelKeepsIt) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    recuperation->Timer_Timer();
    ASSERT_TRUE(fs::exists(recuperation->fichiers().copie));
    // Queues the answer to the save question that closing an unsaved drawing asks.
    dialogues.repondre(GetParam().reponse);

    entree("mnuClose").trigger();

    // Non drops the changes, so the copy goes. Annuler keeps the drawing open and unsaved, so its
    // copy stays. In both cases the user's file is untouched.
    EXPECT_EQ(fs::exists(recuperation->fichiers().copie), GetParam().copieGardee);
    EXPECT_EQ(lire(chemin("b.tpn")), TyponDeuxPastilles);
}

INSTANTIATE_TEST_SUITE_P(Reponses, RecuperationsFermer,
                         ::testing::Values(CasFermer{Reponse::Non, false},
                                           CasFermer{Reponse::Annuler, true}));

TEST_F(Recuperations, EndOfTheRunRemovesCopyNameAndLock) {
    dessiner(100);
    recuperation->Timer_Timer();
    ASSERT_TRUE(fs::exists(recuperation->fichiers().copie));

    // terminer stops the timer and deletes all three of this run's files, so the next start finds
    // nothing of this run to offer.
    recuperation->terminer();

    EXPECT_FALSE(recuperation->Timer().isActive());
    for (const fs::path& p : {recuperation->fichiers().copie, recuperation->fichiers().nom,
                              recuperation->fichiers().verrou}) {
        EXPECT_FALSE(fs::exists(p)) << p;
    }
}

// A dead run's copy of a named drawing. Oui restores its elements, its name and folder, and leaves
// it unsaved. The old copy is deleted once this run's copy holds the drawing.
TEST_F(Recuperations, OuiRestoresANamedDrawingUnsavedUnderItsName) {
    const std::string dossierTypon = documents.path().toStdString() + "/";
    const FichiersRecuperation laissee = laisserCopie(
        ".recuperation-1-1", TroisPastilles, {QStringLiteral("carte mère.tpn"), dossierTypon});
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    // Exactly one question is asked. It shows the copy's modification time in hours and minutes,
    // with the seconds dropped.
    ASSERT_EQ(dialogues.messages().size(), 1U);
    const MessageAffiche& question = dialogues.messages().front();
    EXPECT_EQ(question.texte, "Un dessin non enregistré a été retrouvé (carte mère.tpn, "
                              "14/07/2024 15:32). Voulez-vous le récupérer ?");
    EXPECT_EQ(question.boutons, Boutons::OuiNon);
    EXPECT_EQ(question.titre, T::Titre);

    EXPECT_EQ(label(), "carte mère.tpn");
    verifierEtatNomme(true);
    EXPECT_FALSE(ctx.doc.Enregistre);
    // The restored folder becomes the document folder, so a later save goes back where the drawing
    // came from.
    EXPECT_EQ(commandes->dossierDocument(), dossierTypon);
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 2);
    ASSERT_EQ(ctx.doc.Pastilles2.Nb(), 1);
    // Elements are indexed from 1: [2] is the second circle of TroisPastilles.
    EXPECT_EQ(ctx.doc.Pastilles1[2].X1, 60);
    EXPECT_EQ(ctx.doc.Pastilles2[1].Genre, "Car");
    EXPECT_EQ(ctx.doc.HauteurTypon, 4320);
    EXPECT_EQ(ctx.doc.Auteur, "Jean D");

    // The old copy went once this run's copy held the drawing.
    EXPECT_TRUE(recuperationsAutres().empty());
    // This run's copy already holds all 3 elements right after the restore, with no tick in
    // between.
    Document relu;
    LireTyponDepuis(relu, recuperation->fichiers().copie, ctx.reglages.Couleurs);
    EXPECT_EQ(TotalElements(relu), 3);

    // Saving writes the user's file under the name kept.
    entree("mnuRegister").trigger();
    // Saving a restored named drawing writes the user's file under the kept name and then deletes
    // the recovery copy.
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_EQ(LignesElements(lire(chemin("carte mère.tpn"))), 3);
    EXPECT_FALSE(fs::exists(recuperation->fichiers().copie));
}

// An identity holding the unnamed typon's name and an empty folder restores as unnamed. The label
// is the default name and the named state is off.
TEST_F(Recuperations, OuiRestoresTheUnnamedTyponAsUnnamed) {
    laisserCopie(".recuperation-1-1", TroisPastilles,
                 {QStringLiteral("Typon (sans_nom).tpn"), std::string()});
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    EXPECT_EQ(dialogues.messages().front().texte,
              "Un dessin non enregistré a été retrouvé (Typon (sans_nom).tpn, 14/07/2024 15:32). "
              "Voulez-vous le récupérer ?");
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    verifierEtatNomme(false);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(elements(), 3);
}

// Non keeps the copy as a typon in the program folder, named from the drawing's name without
// extension plus the copy's date. A taken name gets a (2) suffix, and an OK box reports the name
// used.
TEST_F(Recuperations, NonKeepsTheCopyAsideUnderADatedNameAndChangesNothing) {
    laisserCopie(".recuperation-1-1", TroisPastilles,
                 {QStringLiteral("carte.tpn"), documents.path().toStdString() + "/"});
    // The dated name is taken already: the copy takes the next one.
    ecrire(programme() / "carte récupéré le 2024-07-14 à 15h32m05.tpn", "autre");
    // Non answers the question, and OK closes the box that reports where the copy was kept.
    dialogues.repondre(Reponse::Non);
    dialogues.repondre(Reponse::OK);

    ProposerRecuperations(ctx);

    const fs::path garde = programme() / "carte récupéré le 2024-07-14 à 15h32m05 (2).tpn";
    EXPECT_EQ(lire(garde), TroisPastilles);
    // The file already holding the first dated name is not overwritten.
    EXPECT_EQ(lire(programme() / "carte récupéré le 2024-07-14 à 15h32m05.tpn"), "autre");
    EXPECT_TRUE(recuperationsAutres().empty());
    ASSERT_EQ(dialogues.messages().size(), 2U);
    EXPECT_EQ(dialogues.messages()[1].texte,
              T::GardeSous + "carte récupéré le 2024-07-14 à 15h32m05 (2).tpn");
    // The current document stays empty, saved and unnamed.
    EXPECT_EQ(elements(), 0);
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");

    // Kept aside, it is offered no more.
    ProposerRecuperations(ctx);
    EXPECT_EQ(dialogues.messages().size(), 2U);
}

// Annuler moves and deletes nothing. The same copy is offered again on the next call, and Oui then
// restores its 3 elements.
TEST_F(Recuperations, ABoxClosedWithoutAnAnswerLeavesTheCopyForTheNextStart) {
    laisserCopie(".recuperation-1-1", TroisPastilles, {});
    const std::set<std::string> avant = recuperationsAutres();
    dialogues.repondre(Reponse::Annuler);

    ProposerRecuperations(ctx);

    EXPECT_EQ(recuperationsAutres(), avant);
    EXPECT_EQ(elements(), 0);
    dialogues.repondre(Reponse::Oui);
    ProposerRecuperations(ctx);
    EXPECT_EQ(elements(), 3);
}

// A lock held by a live VerrouFichier hides its copy: no question is asked, and the copy and name
// stay on disk.
TEST_F(Recuperations, ACopyARunningProgramHoldsIsNotOffered) {
    const FichiersRecuperation f = laisserCopie(".recuperation-1-1", TroisPastilles, {});
    VerrouFichier vivant;
    ASSERT_TRUE(vivant.prendre(f.verrou));

    ProposerRecuperations(ctx);

    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(fs::exists(f.copie));
    EXPECT_TRUE(fs::exists(f.nom));
    // This run's own copy is never offered to itself.
    dessiner(100);
    recuperation->Timer_Timer();
    vivant.liberer();
    dialogues.repondre(Reponse::Annuler);
    ProposerRecuperations(ctx);
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_TRUE(fs::exists(recuperation->fichiers().copie));
}

// With two dead copies, the one with the newer modification time is asked about first. Oui
// restores it (2 elements) and asks nothing more, leaving the older copy on disk.
TEST_F(Recuperations, SeveralCopiesAreOfferedNewestFirstAndOuiEndsTheOffers) {
    const FichiersRecuperation vieille =
        laisserCopie(".recuperation-1-1", TroisPastilles, {QStringLiteral("vieille.tpn"), "/tmp/"});
    laisserCopie(".recuperation-2-2", TyponDeuxPastilles, {QStringLiteral("neuve.tpn"), "/tmp/"});
    // laisserCopie gave both copies the same time, so the older one is moved back an hour to set
    // the order.
    fs::last_write_time(vieille.copie, fs::last_write_time(vieille.copie) - std::chrono::hours(1));
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_TRUE(dialogues.messages().front().texte.contains("(neuve.tpn, "));
    EXPECT_EQ(elements(), 2);
    EXPECT_TRUE(fs::exists(vieille.copie));
}

// A lock and name left without a copy are deleted when no one holds the lock. A lock held by a
// live opener, and this run's own lock, are kept.
TEST_F(Recuperations, LocksLeftWithoutACopyAreCleanedUnlessARunHoldsThem) {
    const FichiersRecuperation morte = FichiersRecuperation::pour(programme(), ".recuperation-1-1");
    const FichiersRecuperation vive = FichiersRecuperation::pour(programme(), ".recuperation-2-2");
    ecrire(morte.verrou, "999999\n");
    ecrire(morte.nom, FormaterIdentite({}));
    VerrouFichier vivant;
    ASSERT_TRUE(vivant.prendre(vive.verrou));

    ProposerRecuperations(ctx);

    EXPECT_FALSE(fs::exists(morte.verrou));
    EXPECT_FALSE(fs::exists(morte.nom));
    EXPECT_TRUE(fs::exists(vive.verrou));
    EXPECT_TRUE(fs::exists(recuperation->fichiers().verrou));
}

// prendre fails while another opener holds the file. liberer releases the lock but keeps the file,
// while supprimer releases it and deletes the file.
TEST(VerrouFichier, HeldByOneOpenerAtATimeAndHoldsTheProcessId) {
    QTemporaryDir dossier;
    const fs::path chemin = fs::path(dossier.path().toStdString()) / "v.verrou";
    VerrouFichier premier;
    VerrouFichier second;
    ASSERT_TRUE(premier.prendre(chemin));
    // The lock file's first line is the process id of the holder.
    std::ifstream lu(chemin);
    std::string pid;
    std::getline(lu, pid);
    EXPECT_EQ(pid, std::to_string(::getpid()));
    EXPECT_FALSE(second.prendre(chemin));
    premier.liberer();
    EXPECT_TRUE(fs::exists(chemin));
    EXPECT_TRUE(second.prendre(chemin));
    second.supprimer();
    EXPECT_FALSE(fs::exists(chemin));
    EXPECT_FALSE(second.tenu());
}

// The identity text round-trips names with spaces, percent signs and accents, and folders
// containing a newline. Anything it refuses reads back as the unnamed default.
TEST(IdentiteTypon, RoundTripsAnyNameAndRefusesWhatIsNoPlainFileInARealFolder) {
    const IdentiteTypon bonnes[] = {
        {QStringLiteral("carte.tpn"), "/home/paul/"},
        {QStringLiteral("carte mère %41 é.tpn"), "/home/paul/mes typons/"},
        {QStringLiteral("x.tpn"), "/dossier\navec une ligne/"},
    };
    for (const IdentiteTypon& i : bonnes) {
        const IdentiteTypon relue = LireIdentite(FormaterIdentite(i));
        EXPECT_EQ(relue.nom, i.nom);
        EXPECT_EQ(relue.dossier, i.dossier);
    }
    // Refused: empty text, text not laid out as FormaterIdentite writes it, a name with a path
    // part or equal to "..", an empty name, and a relative folder.
    const std::string mauvaises[] = {
        "",
        "autre chose\ncarte.tpn\n%2Fhome%2F\n",
        FormaterIdentite({QStringLiteral("../carte.tpn"), "/home/"}),
        FormaterIdentite({QStringLiteral(".."), "/home/"}),
        FormaterIdentite({QString(), "/home/"}),
        FormaterIdentite({QStringLiteral("carte.tpn"), "relatif/"}),
    };
    for (const std::string& contenu : mauvaises) {
        const IdentiteTypon relue = LireIdentite(contenu);
        EXPECT_EQ(relue.nom, "Typon (sans_nom).tpn") << contenu;
        EXPECT_FALSE(relue.nomme()) << contenu;
    }
}

// A real run of the editor in a child process, in the same program folder.
class RecuperationApresArret : public Recuperations {
protected:
    // A child still running at the end is killed and waited for, so it does not outlive the test.
    void TearDown() override {
        if (enfant.state() != QProcess::NotRunning) {
            enfant.kill();
            enfant.waitForFinished(10000);
        }
        Recuperations::TearDown();
    }

    // Starts the run, which draws pastilles round pads, and waits until its copy is on disk.
    void lancer(int pastilles, const QStringList& autres = {}) {
        // VELORNE_HOME points the child at this test's program folder so both runs share it. The
        // offscreen platform lets it run without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELORNE_HOME"), QString::fromStdString(programme().string()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        enfant.setProcessEnvironment(env);
        // The first argument is the number of pads to draw; any further arguments follow it, such
        // as a typon to open first.
        enfant.start(QStringLiteral(VELORNE_ENFANT_RECUPERATION),
                     QStringList{QString::number(pastilles)} + autres);
        ASSERT_TRUE(enfant.waitForStarted(10000));
        QByteArray sortie;
        // Output is read until the child prints "copie" once its copy is on disk. A 30-second
        // silence ends the loop, and the assertion below then shows both outputs.
        while (!sortie.contains("copie") && enfant.waitForReadyRead(30000)) {
            sortie += enfant.readAllStandardOutput();
        }
        ASSERT_TRUE(sortie.contains("copie"))
            << sortie.toStdString() << enfant.readAllStandardError().toStdString();
    }

    void tuer() {
        // SIGKILL gives the child no chance to clean up, so its copy, name and lock stay as a
        // crash would leave them. Qt reports this as CrashExit.
        ASSERT_EQ(::kill(static_cast<pid_t>(enfant.processId()), SIGKILL), 0);
        ASSERT_TRUE(enfant.waitForFinished(10000));
        EXPECT_EQ(enfant.exitStatus(), QProcess::CrashExit);
    }

    // The copy the killed run left, dated for the question.
    void daterCopieLaissee() {
        // The killed run's copy carries the real time. Redating the .tpn entry, which is the copy,
        // fixes the question text and the kept-aside name.
        for (const std::string& nom : recuperationsAutres()) {
            if (nom.ends_with(".tpn")) {
                Dater(programme() / nom);
            }
        }
    }

    QProcess enfant;
};

TEST_F(RecuperationApresArret, KilledRunIsOfferedNoSoonerThanItDiesAndOuiBringsEveryElementBack) {
    lancer(3);
    // Alive, the other run keeps its copy: nothing is offered, nothing is moved.
    const std::set<std::string> siens = recuperationsAutres();
    // The live child has its three files on disk: copy, name and lock.
    ASSERT_EQ(siens.size(), 3U);
    // While the child lives its lock is held, so nothing is offered and nothing moves.
    ProposerRecuperations(ctx);
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_EQ(recuperationsAutres(), siens);

    tuer();
    EXPECT_EQ(recuperationsAutres(), siens) << "a killed run cleans nothing";
    daterCopieLaissee();
    dialogues.repondre(Reponse::Oui);
    ProposerRecuperations(ctx);

    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages().front().texte,
              "Un dessin non enregistré a été retrouvé (Typon (sans_nom).tpn, 14/07/2024 15:32). "
              "Voulez-vous le récupérer ?");
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(ctx.doc.Pastilles1[i].Genre, "Cerc");
        EXPECT_EQ(ctx.doc.Pastilles1[i].TailleElem, 5);
        // The child draws pad i at X = 20 + 20·i, so at 40, 60 and 80 for i = 1 to 3, all at Y 60.
        EXPECT_EQ(ctx.doc.Pastilles1[i].X1, 20.0F + 20.0F * static_cast<float>(i));
        EXPECT_EQ(ctx.doc.Pastilles1[i].Y1, 60);
    }
    EXPECT_EQ(elements(), 3);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    // After Oui, all of the killed run's files are gone.
    EXPECT_TRUE(recuperationsAutres().empty());
}

// The child opens an existing two-pad file and draws one more pad. Oui brings it back under the
// file's name with 3 elements, and leaves the file on disk as it was.
TEST_F(RecuperationApresArret, ANamedDrawingComesBackUnderItsName) {
    ecrire(chemin("plan b.tpn"), TyponDeuxPastilles);
    lancer(1, {QString::fromStdString(chemin("plan b.tpn").string())});
    tuer();
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    EXPECT_EQ(label(), "plan b.tpn");
    verifierEtatNomme(true);
    EXPECT_EQ(elements(), 3);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(lire(chemin("plan b.tpn")), TyponDeuxPastilles);
}

// When the named file changed after the crash, the question notes it. The drawing comes back
// unnamed, under a "récupéré le" label, and the changed file is left as is.
TEST_F(RecuperationApresArret, ANamedDrawingWhoseFileChangedSinceComesBackUnnamed) {
    ecrire(chemin("plan b.tpn"), TyponDeuxPastilles);
    lancer(1, {QString::fromStdString(chemin("plan b.tpn").string())});
    tuer();
    // One more element is added ahead, so the file now differs from what the child opened.
    const std::string autre = "\"Car\",\"N\",6,300,100,0,0,2\r\n" + TyponDeuxPastilles;
    ecrire(chemin("plan b.tpn"), autre);
    dialogues.repondre(Reponse::Oui);

    ProposerRecuperations(ctx);

    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_TRUE(dialogues.messages().front().texte.contains(
        " Le fichier « plan b.tpn » a été modifié depuis ("));
    EXPECT_TRUE(label().startsWith("plan b récupéré le ")) << label().toStdString();
    verifierEtatNomme(false);
    EXPECT_EQ(elements(), 3);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(lire(chemin("plan b.tpn")), autre);
}

// Non keeps the killed run's unnamed drawing as a dated typon holding its 2 elements, and leaves
// the current document empty.
TEST_F(RecuperationApresArret, NonKeepsTheKilledRunsDrawingAside) {
    lancer(2);
    tuer();
    daterCopieLaissee();
    dialogues.repondre(Reponse::Non);
    dialogues.repondre(Reponse::OK);

    ProposerRecuperations(ctx);

    const fs::path garde = programme() / "Typon (sans_nom) récupéré le 2024-07-14 à 15h32m05.tpn";
    EXPECT_EQ(LignesElements(lire(garde)), 2);
    EXPECT_TRUE(recuperationsAutres().empty());
    EXPECT_EQ(elements(), 0);
}

TEST_F(RecuperationApresArret, AQuitAsTheUserQuitsLeavesNoCopy) {
    const std::set<std::string> avant = fichiersProgramme();
    lancer(2);
    // Writing "quitter" on the child's standard input makes it quit as a user would. It ends
    // normally with code 0 and removes its files, so nothing is offered.
    enfant.write("quitter\n");
    ASSERT_TRUE(enfant.waitForFinished(30000));
    EXPECT_EQ(enfant.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(enfant.exitCode(), 0);

    EXPECT_TRUE(recuperationsAutres().empty());
    ProposerRecuperations(ctx);
    EXPECT_TRUE(dialogues.messages().empty());
}

} // namespace
} // namespace velorne::test
