/*
 * Tests the welcome window, the about box, the system information button and the help window
 * reached from the drawing window's menus. The fixture opens the frame and installs the welcome
 * and help handling on the shared context. Each modal is scripted ahead of time: a callback given
 * to dialogues.agir is set up before the menu entry that opens the dialog is triggered, then acts
 * inside the dialog and returns its result, and toutConsomme checks that every callback was used.
 * CopierFichiersProgramme puts the welcome and help files into the program folder, which is where
 * the windows and LireAccueil read them from.
 */
#include "frame/fixture_frame.h"
#include "settings/core/fichier_reglages.h"
#include "settings/fichiers_programme.h"
#include "settings/frm_about.h"
#include "settings/frm_accueil.h"
#include "settings/frm_aide.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velorne {
namespace {

// Shared fixture; every test starts with the frame open and the welcome and help entries
// installed.
class AccueilAide : public test::FixtureFrame {
protected:
    // The base setup runs first, then ouvrir, then InstallerAideAccueil, so the handling is in
    // place before any test triggers mnuMessage or mnuAide.
    void SetUp() override {
        FixtureFrame::SetUp();
        ouvrir();
        InstallerAideAccueil(ctx);
    }

    // Joins a file name to the document's program folder, where every program file checked here
    // lives.
    std::filesystem::path chemin(const char* nom) const { return ctx.doc.DossierProgramme / nom; }

    // Shows the welcome window from its menu entry and closes it in one of the ways a user can.
    void fermerAccueil(bool cocher, const std::function<void(FrmAccueil&)>& fermer) {
        dialogues.agir([&](QDialog& d) {
            auto& f = dynamic_cast<FrmAccueil&>(d);
            // A click toggles the box, so it is clicked only when its state differs from the
            // wanted one; an unconditional click would invert a box that already matches.
            if (f.Chk()->isChecked() != cocher) {
                QTest::mouseClick(f.Chk(), Qt::LeftButton);
            }
            fermer(f);
            return d.result();
        });
        // Triggered after the callback is queued, so the modal that opens is the one the callback
        // handles.
        entree("mnuMessage").trigger();
    }

    // Looks the help window up by object name among the typon's children; findChild gives null
    // when none has that name, which the tests assert against.
    FrmAide* aide() { return typon().findChild<FrmAide*>(QStringLiteral("frmAide")); }
};

// A first copy creates both files; a second copy must leave an existing file as it is.
TEST_F(AccueilAide, ProgramFilesAreCopiedWhenMissingAndKeptOtherwise) {
    CopierFichiersProgramme(ctx.doc.DossierProgramme);
    ASSERT_TRUE(std::filesystem::exists(chemin(NomFichierAccueil)));
    ASSERT_TRUE(std::filesystem::exists(chemin(NomFichierAide)));
    const QString accueil = LireAccueil(ctx.doc.DossierProgramme);
    EXPECT_TRUE(accueil.startsWith(QStringLiteral("Bienvenue dans Velorne !")));
    EXPECT_TRUE(accueil.contains(QStringLiteral("Premiers pas")));
    // Windows-1252 on disk: one byte per accented letter.
    std::ifstream brut(chemin(NomFichierAccueil), std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(brut)), {});
    // The accented text appears as single bytes on disk, so a UTF-8 copy of the file would fail
    // this search.
    EXPECT_NE(octets.find("\xE0 la main"), std::string::npos);

    // Overwrites the welcome file with known text; after the second copy it must still read back
    // exactly, showing that present files are not replaced.
    std::ofstream(chemin(NomFichierAccueil), std::ios::trunc) << "Mon texte";
    CopierFichiersProgramme(ctx.doc.DossierProgramme);
    EXPECT_EQ(LireAccueil(ctx.doc.DossierProgramme), QStringLiteral("Mon texte"));
}

TEST_F(AccueilAide, WelcomeShowsTheFileReadOnly) {
    CopierFichiersProgramme(ctx.doc.DossierProgramme);
    dialogues.agir([](QDialog& d) {
        auto& f = dynamic_cast<FrmAccueil&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("   Préambule ..."));
        EXPECT_TRUE(f.Txt()->toPlainText().startsWith(QStringLiteral("Bienvenue")));
        // The text is taken before typing so that keys and backspace can be shown to change
        // nothing, which is how the field proves read-only.
        const QString avant = f.Txt()->toPlainText();
        f.Txt()->setFocus();
        QTest::keyClicks(f.Txt(), QStringLiteral("abc"));
        QTest::keyClick(f.Txt(), Qt::Key_Backspace);
        EXPECT_EQ(f.Txt()->toPlainText(), avant);
        EXPECT_EQ(f.Chk()->text(), QStringLiteral("Ne plus afficher"));
        EXPECT_EQ(f.CmdSuite()->text(), QStringLiteral("Continuer"));
        f.CmdSuite()->click();
        return d.result();
    });
    entree("mnuMessage").trigger();
    EXPECT_TRUE(dialogues.toutConsomme());
}

// No program files are copied here, so the welcome file is absent and the window must still open
// with an empty text instead of failing.
TEST_F(AccueilAide, MissingWelcomeFileShowsAnEmptyText) {
    dialogues.agir([](QDialog& d) {
        EXPECT_TRUE(dynamic_cast<FrmAccueil&>(d).Txt()->toPlainText().isEmpty());
        d.accept();
        return d.result();
    });
    entree("mnuMessage").trigger();
    EXPECT_TRUE(dialogues.toutConsomme());
}

// However the window is closed, the box decides whether it shows at the next start.
TEST_F(AccueilAide, NePlusAfficherIsSavedOnCloseByAnyMeans) {
    // Three ways of closing times two box states gives six rounds; each checks both the in-memory
    // setting and the one read back from the settings file, which must be the opposite of the box.
    const std::vector<std::pair<const char*, std::function<void(FrmAccueil&)>>> fermetures{
        {"Continuer", [](FrmAccueil& f) { f.CmdSuite()->click(); }},
        {"Escape", [](FrmAccueil& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"close box", [](FrmAccueil& f) { f.close(); }},
    };
    for (const auto& [nom, fermer] : fermetures) {
        for (const bool cocher : {true, false}) {
            SCOPED_TRACE(std::string(nom) + (cocher ? " checked" : " unchecked"));
            fermerAccueil(cocher, fermer);
            EXPECT_EQ(ctx.reglages.AfficherAccueil, !cocher);
            EXPECT_EQ(LireReglages(ctx.doc.DossierProgramme).AfficherAccueil, !cocher);
        }
    }
    // Opened again, the box shows the stored choice.
    fermerAccueil(true, [](FrmAccueil& f) { f.CmdSuite()->click(); });
    // The round just above stored a checked box, so the window opened now must start with it
    // checked.
    dialogues.agir([](QDialog& d) {
        EXPECT_TRUE(dynamic_cast<FrmAccueil&>(d).Chk()->isChecked());
        d.accept();
        return d.result();
    });
    entree("mnuMessage").trigger();
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(AccueilAide, AboutBoxFromBothMenusShowsTheVersion) {
    // Two identical callbacks are queued, one for each of the two triggers below.
    for (int i = 0; i < 2; ++i) {
        dialogues.agir([](QDialog& d) {
            auto& f = dynamic_cast<FrmAbout&>(d);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("A propos de Velorne"));
            // The version text puts spaces around each dot: a version "x.y" must show as "Version
            // x . y".
            EXPECT_EQ(f.lblVersion()->text(),
                      QStringLiteral("Version ") +
                          QStringLiteral(VELORNE_VERSION)
                              .replace(QStringLiteral("."), QStringLiteral(" . ")));
            EXPECT_EQ(f.cmdSysInfo()->text(), QStringLiteral("Infos système"));
            f.cmdOK()->click();
            return d.result();
        });
    }
    entree("mnuAPropos").trigger();
    // The frame's own action, looked up among its direct children only, is a second way in besides
    // the typon's menu entry.
    QAction* duCadre =
        frame->findChild<QAction*>(QStringLiteral("mnuAPropos"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(duCadre, nullptr);
    duCadre->trigger();
    EXPECT_TRUE(dialogues.toutConsomme());
    // Both about boxes must have been opened as modals.
    EXPECT_EQ(dialogues.modaux().size(), 2U);
}

TEST_F(AccueilAide, SystemInformationStartsTheFirstProgramFoundOrSaysItIsUnavailable) {
    QTemporaryDir vide;
    QTemporaryDir outils;
    // The second and fourth known programs are installed.
    for (const std::size_t i : {3U, 1U}) {
        const QString nom = QString::fromUtf8(ProgrammesInfosSysteme().at(i).nom);
        QFile f(outils.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A small script that only its owner can read and execute stands in for each installed
        // program.
        f.write("#!/bin/sh\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    FrmAbout about(ctx);
    std::vector<std::pair<QString, QStringList>> lances;
    // The launcher is replaced by a recorder that reports success, so nothing is really started
    // and each call's program and arguments can be checked.
    about.lancer = [&lances](const QString& p, const QStringList& a) {
        lances.emplace_back(p, a);
        return true;
    };

    // Only the folder holding the two scripts is searched; exactly one launch, of the earlier list
    // entry, with its own arguments and no message, is expected.
    about.dossiersRecherche = {outils.path()};
    about.cmdSysInfo()->click();
    ASSERT_EQ(lances.size(), 1U);
    EXPECT_EQ(lances[0].first, outils.filePath(QString::fromUtf8(ProgrammesInfosSysteme()[1].nom)));
    EXPECT_EQ(lances[0].second, ProgrammesInfosSysteme()[1].arguments);
    EXPECT_TRUE(dialogues.messages().empty());

    // An empty search folder finds nothing: no new launch, and one message with only an OK button.
    about.dossiersRecherche = {vide.path()};
    about.cmdSysInfo()->click();
    EXPECT_EQ(lances.size(), 1U);
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte,
              QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(dialogues.messages()[0].boutons, Boutons::OK);
}

TEST_F(AccueilAide, HelpOpensAtItsContentsFromTheMenuAndF1) {
    CopierFichiersProgramme(ctx.doc.DossierProgramme);
    entree("mnuAide").trigger();

    FrmAide* fenetre = aide();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(ctx.edition.RendreFocus, 0);
    const QUrl source = fenetre->TxtAide()->source();
    // The help must show the copied file from the program folder, opened at its "sommaire" anchor.
    EXPECT_EQ(source.fragment(), QStringLiteral("sommaire"));
    EXPECT_EQ(source.toLocalFile(), QString::fromStdString(chemin(NomFichierAide).string()));
    const QString texte = fenetre->TxtAide()->toPlainText();
    for (const char* attendu : {"Sommaire", "Pistes", "Couleurs...", "Modifier code d'accès...",
                                "Échap", "F1", "Infos typon", "Effacer Sélection"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
    }
    EXPECT_EQ(entree("mnuAide").shortcut(), QKeySequence(Qt::Key_F1));

    // Qt shortcuts fire only in the active window, so the frame is reactivated and awaited before
    // F1 is sent to the typon.
    fenetre->close();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(&typon(), Qt::Key_F1);
    // The same window object comes back on F1 instead of a new one.
    EXPECT_TRUE(fenetre->isVisible());
}

// The captions as shown, access keys and repeated blanks left out.
QString Legende(const QString& texte) {
    QString t = texte;
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return t.simplified();
}

// The keys of the README's key list, named as the help names them.
QStringList ToucheDuLisezMoi() {
    // The README is found relative to the test data folder.
    QFile lisezMoi(QStringLiteral(VELORNE_TEST_DATA "/../../README.md"));
    EXPECT_TRUE(lisezMoi.open(QIODevice::ReadOnly));
    const QString tout = QString::fromUtf8(lisezMoi.readAll());
    const qsizetype debut = tout.indexOf(QStringLiteral("## Keys"));
    EXPECT_GE(debut, 0);
    // The section runs from the "## Keys" heading to the next second-level heading.
    const QString section =
        tout.mid(debut, tout.indexOf(QStringLiteral("\n## "), debut + 1) - debut);
    QStringList touches;
    // Matches Ctrl+ with an optional Shift+ followed by one capital, digit, =, + or -, or an F key
    // with its number: "Ctrl+Shift+Z", "Ctrl++" and "F1" all match.
    const QRegularExpression forme(
        QStringLiteral(R"(Ctrl\+(?:Shift\+)?(?:[A-Z0-9=]|\+|-)|\bF\d+\b)"));
    for (const auto& m : forme.globalMatch(section)) {
        touches << m.captured();
    }
    // Keys spelled out in English are added under the names the help uses, and only when the
    // section mentions them.
    const std::pair<const char*, const char*> nommees[] = {
        {"Delete", "Suppr"}, {"Escape", "Échap"}, {"Ctrl+wheel", "Ctrl+molette"}};
    for (const auto& [anglais, francais] : nommees) {
        if (section.contains(QString::fromUtf8(anglais))) {
            touches << QString::fromUtf8(francais);
        }
    }
    // Duplicates are dropped, so the count checked later is of distinct keys.
    touches.removeDuplicates();
    return touches;
}

TEST_F(AccueilAide, HelpNamesEveryMenuEntryAndEveryKeyOfTheReadme) {
    CopierFichiersProgramme(ctx.doc.DossierProgramme);
    entree("mnuAide").trigger();
    ASSERT_NE(aide(), nullptr);
    // The help text is simplified so that line breaks and repeated blanks do not hide a caption.
    const QString texte = aide()->TxtAide()->toPlainText().simplified();

    int legendes = 0;
    for (QAction* action : frame->findChildren<QAction*>()) {
        // Only actions attached to a menu or the menu bar count as menu entries; other actions in
        // the frame are skipped.
        const bool dansUnMenu = std::ranges::any_of(action->associatedObjects(), [](QObject* o) {
            return qobject_cast<QMenu*>(o) != nullptr || qobject_cast<QMenuBar*>(o) != nullptr;
        });
        if (!dansUnMenu || action->isSeparator() || action->text().isEmpty()) {
            continue;
        }
        ++legendes;
        EXPECT_TRUE(texte.contains(Legende(action->text()))) << action->text().toStdString();
    }
    // More than 90 captions must have been checked, which shows the scan really found the menus.
    EXPECT_GT(legendes, 90);

    const QStringList touches = ToucheDuLisezMoi();
    EXPECT_GE(touches.size(), 15);
    for (const QString& touche : touches) {
        EXPECT_TRUE(texte.contains(touche)) << touche.toStdString();
    }
    // What the help once got wrong.
    EXPECT_FALSE(texte.contains(QStringLiteral("chaque minute")));
    EXPECT_FALSE(texte.contains(QStringLiteral("nouveau clic sur l'outil")));
    // Topics the help has to cover, each checked on its own so a failure names it.
    for (const char* sujet : {"clic droit sur l'outil", "Fond de calque", "récupérer", "Gerber",
                              "SVG", "PDF", "Rétablir", "Pistes continues", "mm"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(sujet))) << sujet;
    }
}

// Reads the welcome text from the Qt resource instead of the program folder, so no frame fixture
// is needed.
TEST(Accueil, WelcomeTextSendsToTheRightClickForSizes) {
    QFile accueil(QStringLiteral(":/velorne/accueil.txt"));
    ASSERT_TRUE(accueil.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(accueil.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("clic droit sur l'outil")));
    EXPECT_FALSE(texte.contains(QStringLiteral("cliquez de nouveau sur l'outil")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Pistes continues")));
}

// No program files are copied, so the help window must open anyway and say which file it could not
// find.
TEST_F(AccueilAide, MissingHelpFileIsReportedInTheHelpWindow) {
    entree("mnuAide").trigger();

    FrmAide* fenetre = aide();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->TxtAide()->toPlainText(),
              QStringLiteral("Le fichier d'aide est introuvable :\n") +
                  QString::fromStdString(chemin(NomFichierAide).string()));
}

} // namespace
} // namespace velorne
