/*
 * Tests the access-code lock: the prompt when the frame is shown, refused answers, switching the
 * lock on and off, and changing the code. They also check that the code is stored as an argon2id
 * hash in Velorne.ini, that a failed write is handled and that a legacy plain code is migrated.
 * creerVerrouille builds a frame whose check runs VerifierCodeAcces with the minimal hashing cost.
 * Scripted dialogues take queued answers, where nullopt means Cancel, and record every prompt and
 * message. A restart is simulated by resetting the frame and the dialogues, then rereading the
 * settings from the file.
 */
#include "frame/fixture_frame.h"
#include "settings/core/fichier_reglages.h"
#include "settings/verrou.h"

#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace velorne {
namespace {

const QString PremiereInvite = QStringLiteral("Entrez votre code (%%%%%% par défaut)");
const QString DerniereInvite = QStringLiteral("Dernier essai pour entrer votre code");

class Verrou : public test::FixtureFrame {
protected:
    std::filesystem::path fichierIni() const { return ctx.doc.DossierProgramme / "Velorne.ini"; }

    std::string contenuIni() const {
        // Read in binary mode so the file's bytes, line endings included, compare exactly.
        std::ifstream f(fichierIni(), std::ios::binary);
        std::ostringstream texte;
        texte << f.rdbuf();
        return texte.str();
    }

    // A frame whose load asks the code as the program does, with the cheap hash.
    void creerVerrouille() {
        creer();
        // frame->afficher calls this hook, so setting it before showing puts the code prompt in
        // front of the frame.
        frame->verifierCodeAcces = [this] { return VerifierCodeAcces(ctx, CoutHachageMinimal); };
        InstallerVerrou(ctx, CoutHachageMinimal);
    }

    // Changes the code through the menu entry, the way the user does.
    void changerCode(const QString& code) {
        // The answer must be queued before the trigger because the menu entry prompts at once.
        dialogues.saisir(code);
        entree("mnuCode").trigger();
    }
};

TEST_F(Verrou, FirstStartOffersTheDefaultCodeAndAcceptingItOpens) {
    creerVerrouille();
    dialogues.saisir(QStringLiteral("%%%%%%"));

    frame->afficher();

    // Exactly one prompt, with the default code already filled in. Accepting the default writes no
    // settings file.
    ASSERT_EQ(dialogues.saisies().size(), 1U);
    EXPECT_EQ(dialogues.saisies()[0].invite, PremiereInvite);
    EXPECT_EQ(dialogues.saisies()[0].titre, QStringLiteral("Accès au Velorne"));
    EXPECT_EQ(dialogues.saisies()[0].defaut, QStringLiteral("%%%%%%"));
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_EQ(fins, 0);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(entree("mnuMotPasse").isChecked());
    EXPECT_TRUE(entree("mnuCode").isEnabled());
    EXPECT_FALSE(std::filesystem::exists(fichierIni()));
}

// One refusal case: the scripted answers, where nullopt is Cancel and an empty QString an empty
// answer, and the message texts expected in order.
struct CasRefus {
    const char* nom;
    std::vector<std::optional<QString>> reponses;
    std::vector<QString> messages;
};

// Two tries at most; an empty answer or Cancel ends at once.
TEST_F(Verrou, RefusedAnswersEndBeforeTheFrameShowsAndWriteNothing) {
    const std::vector<CasRefus> cas{
        {"two wrong codes",
         {QStringLiteral("faux"), QStringLiteral("%%%%%")},
         {QStringLiteral("Code incorrect !"), QStringLiteral("Code incorrect ! Terminé")}},
        {"cancel", {std::nullopt}, {}},
        {"empty", {QString()}, {}},
        {"wrong then cancel",
         {QStringLiteral("x"), std::nullopt},
         {QStringLiteral("Code incorrect !")}},
    };
    for (const CasRefus& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from fresh dialogues and a zero end count, so the counts checked below
        // belong to this case only.
        dialogues = DialoguesScriptes{};
        fins = 0;
        creerVerrouille();
        for (const auto& r : c.reponses) {
            dialogues.saisir(r);
        }

        frame->afficher();

        EXPECT_EQ(fins, 1);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(frame->frmTypon()->isVisible());
        // Every queued answer was used, so no prompt was skipped.
        EXPECT_TRUE(dialogues.toutConsomme());
        ASSERT_EQ(dialogues.messages().size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(dialogues.messages()[i].texte, c.messages[i]);
            EXPECT_EQ(dialogues.messages()[i].titre, QStringLiteral("Accès impossible"));
            EXPECT_EQ(dialogues.messages()[i].icone, Icone::Exclamation);
        }
        // The second prompt uses the last-try wording and still offers the default code.
        if (c.reponses.size() == 2) {
            EXPECT_EQ(dialogues.saisies()[1].invite, DerniereInvite);
            EXPECT_EQ(dialogues.saisies()[1].defaut, QStringLiteral("%%%%%%"));
        }
        EXPECT_FALSE(std::filesystem::exists(fichierIni()));
        // The frame is destroyed before the next case creates its own.
        frame.reset();
    }
}

TEST_F(Verrou, LetterCaseCounts) {
    ASSERT_TRUE(ChangerCodeAcces(ctx.reglages, "Sesame", CoutHachageMinimal));
    dialogues.saisir(QStringLiteral("sesame"));
    dialogues.saisir(QStringLiteral("SESAME"));

    // Two wrong-case answers use up both tries, leaving two messages.
    EXPECT_FALSE(VerifierCodeAcces(ctx, CoutHachageMinimal));

    ASSERT_EQ(dialogues.messages().size(), 2U);
    // A new call starts again at the first try, so the correct case is accepted.
    dialogues.saisir(QStringLiteral("Sesame"));
    EXPECT_TRUE(VerifierCodeAcces(ctx, CoutHachageMinimal));
}

TEST_F(Verrou, LockOffAsksNothingAndKeepsTheCodeEntryDisabled) {
    creerVerrouille();
    ASSERT_TRUE(frame->verifierCodeAcces);
    dialogues.saisir(QStringLiteral("%%%%%%"));
    frame->afficher();

    entree("mnuMotPasse").trigger();

    // EtatVerrou 2 is the off state and 1 the on state; each change is written to the file at
    // once.
    EXPECT_EQ(ctx.reglages.EtatVerrou, 2);
    EXPECT_FALSE(entree("mnuMotPasse").isChecked());
    EXPECT_FALSE(entree("mnuCode").isEnabled());
    EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).EtatVerrou, 2);

    // Next start, from the file.
    frame.reset();
    dialogues = DialoguesScriptes{};
    // Rereading the file simulates the next start; with the lock off, no prompt is shown.
    ctx.reglages = LireReglages(ctx.doc.DossierProgramme);
    creerVerrouille();
    frame->afficher();
    EXPECT_TRUE(dialogues.saisies().empty());
    EXPECT_EQ(fins, 0);
    EXPECT_FALSE(entree("mnuMotPasse").isChecked());
    EXPECT_FALSE(entree("mnuCode").isEnabled());

    entree("mnuMotPasse").trigger();
    EXPECT_EQ(ctx.reglages.EtatVerrou, 1);
    EXPECT_TRUE(entree("mnuMotPasse").isChecked());
    EXPECT_TRUE(entree("mnuCode").isEnabled());
    EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).EtatVerrou, 1);
}

TEST_F(Verrou, ChangedCodeIsStoredAsAHashAndTheOldOneIsRefusedAtTheNextStart) {
    creerVerrouille();
    dialogues.saisir(QStringLiteral("%%%%%%"));
    frame->afficher();

    changerCode(QStringLiteral("Clé,secrète"));

    const SaisieAffichee& demande = dialogues.saisies().back();
    EXPECT_EQ(demande.invite, QStringLiteral("Entrez votre nouveau code"));
    EXPECT_EQ(demande.titre, QStringLiteral("Modification de code"));
    EXPECT_TRUE(demande.defaut.isEmpty());
    const std::string ini = contenuIni();
    // The ini holds neither the new code nor the old default in clear text, and its first field is
    // a quoted argon2id hash.
    EXPECT_EQ(ini.find("secr"), std::string::npos);
    EXPECT_EQ(ini.find("%%%%%%"), std::string::npos);
    EXPECT_EQ(ini.rfind("\"$argon2id$", 0), 0U) << ini;

    frame.reset();
    dialogues = DialoguesScriptes{};
    ctx.reglages = LireReglages(ctx.doc.DossierProgramme);
    fins = 0;
    creerVerrouille();
    // The old default is refused once and the new code is then accepted on the last try, so the
    // frame opens with one message.
    dialogues.saisir(QStringLiteral("%%%%%%"));
    dialogues.saisir(QStringLiteral("Clé,secrète"));
    frame->afficher();

    EXPECT_EQ(fins, 0);
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte, QStringLiteral("Code incorrect !"));
    EXPECT_EQ(dialogues.saisies()[1].defaut, QStringLiteral("%%%%%%"));
}

TEST_F(Verrou, EmptyNewCodeChangesNothing) {
    creerVerrouille();
    // Cancel and an empty answer both leave the default code in place and write no file.
    for (const std::optional<QString>& r : {std::optional<QString>(), std::optional(QString())}) {
        dialogues.saisir(r);
        entree("mnuCode").trigger();
    }
    EXPECT_FALSE(std::filesystem::exists(fichierIni()));
    EXPECT_EQ(ctx.reglages.CodeAccesStocke, "%%%%%%");
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(Verrou, FailedWriteKeepsTheOldCodeAndSaysWhy) {
    creerVerrouille();
    changerCode(QStringLiteral("ancien"));
    const std::string iniAvant = contenuIni();
    const std::filesystem::path dossierBon = ctx.doc.DossierProgramme;
    // A program folder that is a plain file: no write can succeed, even for root.
    const std::filesystem::path bloque = dossierBon / "bloque";
    std::ofstream(bloque) << "x";
    ctx.doc.DossierProgramme = bloque;

    changerCode(QStringLiteral("nouveau"));

    ASSERT_EQ(dialogues.messages().size(), 1U);
    const MessageAffiche& m = dialogues.messages()[0];
    // The message begins with TexteCodeNonEnregistre and is longer than it, so a reason follows.
    EXPECT_TRUE(m.texte.startsWith(QString::fromUtf8(TexteCodeNonEnregistre)))
        << m.texte.toStdString();
    EXPECT_GT(m.texte.size(), QString::fromUtf8(TexteCodeNonEnregistre).size());
    EXPECT_EQ(m.icone, Icone::Exclamation);
    EXPECT_EQ(fins, 0);
    // The code in memory stays the old one, and the file is byte-for-byte unchanged.
    EXPECT_TRUE(CodeAccesValide(ctx.reglages, "ancien"));
    EXPECT_FALSE(CodeAccesValide(ctx.reglages, "nouveau"));
    ctx.doc.DossierProgramme = dossierBon;
    EXPECT_EQ(contenuIni(), iniAvant);
}

TEST_F(Verrou, LegacyPlainCodeOpensAndIsStoredAgainHashed) {
    {
        std::ofstream f(fichierIni(), std::ios::binary);
        // A legacy settings line whose first field is the code in plain text.
        f << "\"Vieux\",1,#TRUE#,0,180,100,255,0,255,0,255,180,100,255,0,0,255,0,180,100,255,0,0,0,"
             "255,1,#FALSE#,#TRUE#\r\n";
    }
    ctx.reglages = LireReglages(ctx.doc.DossierProgramme);
    dialogues.saisir(QStringLiteral("Vieux"));

    EXPECT_TRUE(VerifierCodeAcces(ctx, CoutHachageMinimal));

    // Accepting the plain code rewrites the file with a hash that still validates it.
    EXPECT_EQ(contenuIni().find("Vieux"), std::string::npos);
    const Reglages relus = LireReglages(ctx.doc.DossierProgramme);
    EXPECT_TRUE(CodeEstHache(relus.CodeAccesStocke));
    EXPECT_TRUE(CodeAccesValide(relus, "Vieux"));
}

} // namespace
} // namespace velorne
