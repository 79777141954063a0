/*
 * Drives the editor's three export entries (Gerber fabrication set, SVG, PDF) through scripted
 * dialogs, then checks the files and messages they leave in a temporary folder. Each test queues
 * its answers in the order the export opens the dialogs: regler for the fabrication dialog, which
 * only Gerber shows and shows first, then nommer for the save dialog. Questions about replacing
 * files are answered ahead with dialogues.repondre. Every message box shown is kept in
 * dialogues.messages(). The fixture fields nomPropose, types and montres are filled inside the
 * scripted callbacks and read once the menu entry has been triggered.
 */
#include "document/typon_io.h"
#include "frame/fixture_frame.h"
#include "print/commande_impression.h"
#include "print/export_gerber.h"
#include "print/export_svg.h"
#include "print/exports_editeur.h"
#include "print/frm_fabrication.h"
#include "print/frm_imprime.h"
#include "settings/core/fichier_reglages.h"
#include "ui/frm_put_file_t.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

// Readable failures for the French texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace velorne::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A missing or unreadable file yields an empty string, because the
// failed stream makes the iterator start at its end.
std::string Contenu(const fs::path& chemin) {
    std::ifstream lu(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(lu), {}};
}

// Each test gets a fresh temporary output folder and a typon named carte.tpn in a folder that
// never receives an export.
class ExportsDepuisLEditeur : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        // ASSERT_TRUE inside SetUp stops the test when the temporary folder could not be made, so
        // no test writes anywhere else.
        ASSERT_TRUE(sorties.isValid());
        ouvrir();
        InstallerImpression(ctx);
        // This name gives the proposed export names the tests check: "carte" for Gerber,
        // "carte.svg" and "carte.pdf" for the others.
        ctx.doc.NomTypon = "carte.tpn";
        // A folder distinct from the output folder, so a test can check that exporting leaves
        // DossierTypon untouched.
        ctx.doc.DossierTypon = "/dossier/du/typon/";
    }

    // Adds two size-10 pads, at (100, 100) on face 1 and at (200, 100) on face 2. An empty typon
    // is refused before any dialog, so every test that writes files starts here.
    void ajouterPastilles() {
        ASSERT_TRUE(AjouterElement(ctx.doc, {"Car", "N", 10, 100, 100, 0, 0, 1, 1}));
        ASSERT_TRUE(AjouterElement(ctx.doc, {"Car", "N", 10, 200, 100, 0, 0, 2, 1}));
    }

    // The save dialog is answered in the output folder with this name (nothing: cancelled).
    void nommer(std::optional<QString> nom) {
        // Runs when the save dialog is shown. It copies the proposed name and every file type
        // before acting, so both can be checked even when the dialog is cancelled.
        dialogues.agir([this, nom](QDialog& fenetre) {
            // A reference dynamic_cast throws std::bad_cast if the next modal dialog is not the
            // save dialog, so a wrong dialog order fails the test instead of being answered.
            auto& d = dynamic_cast<FrmPutFileT&>(fenetre);
            nomPropose = d.NomEntre();
            for (int i = 0; i < d.CboFileType()->count(); ++i) {
                types << d.CboFileType()->itemText(i);
            }
            if (!nom) {
                d.CmdCancel_Click();
                return QDialog::Rejected;
            }
            // The folder and the name are set before cmdOK_Click, which reads them to build the
            // chosen path.
            d.setDossier(sorties.path());
            d.setNomEntre(*nom);
            d.cmdOK_Click();
            return QDialog::Accepted;
        });
    }

    // The fabrication dialog is answered with these texts, or left as it shows (nothing typed),
    // or cancelled; what it showed first is kept.
    void regler(std::optional<std::pair<QString, QString>> valeurs, bool annuler = false) {
        // montres takes the texts as the dialog opened, before any typing, so tests see the values
        // it read from the settings.
        dialogues.agir([this, valeurs, annuler](QDialog& fenetre) {
            auto& d = dynamic_cast<FrmFabrication&>(fenetre);
            auto* percage = d.findChild<QLineEdit*>(QStringLiteral("TxtPercage"));
            auto* masque = d.findChild<QLineEdit*>(QStringLiteral("TxtMasque"));
            montres = {percage->text(), masque->text()};
            if (annuler) {
                d.findChild<QPushButton*>(QStringLiteral("CmdAnnuler"))->click();
                // d.result() reports what the dialog itself ended with after the click, not a
                // value forced by the script.
                return d.result();
            }
            // With nullopt the shown values are confirmed unchanged; in a fresh fixture these are
            // "0,8" and "0,05".
            if (valeurs) {
                percage->setText(valeurs->first);
                masque->setText(valeurs->second);
            }
            d.findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
            return d.result();
        });
    }

    // The print dialog is owned by the CommandeImpression child of the typon window, and SVG
    // export takes its choices from there.
    FrmImprime& dialogueImpression() {
        return typon().findChild<CommandeImpression*>()->frmImprime();
    }

    void declencher(const char* entreeMenu) { entree(entreeMenu).trigger(); }

    // Gives an empty QString when no message has been shown, so a comparison fails with a readable
    // value instead of reading past an empty list.
    QString dernierMessage() const {
        return dialogues.messages().empty() ? QString() : dialogues.messages().back().texte;
    }

    // Joins a file name to the temporary output folder as a std::filesystem path.
    fs::path sortie(const char* nom) const { return fs::path(sorties.path().toStdString()) / nom; }

    // Deleted with everything in it when the fixture is destroyed.
    QTemporaryDir sorties;
    QString nomPropose;
    QStringList types;
    // Drill and mask texts as the fabrication dialog first showed them.
    std::pair<QString, QString> montres;
};

TEST_F(ExportsDepuisLEditeur, LesEntreesSuiventLImpressionDansLeMenuFichier) {
    // Each entry must carry this exact text, the ampersand of its shortcut included.
    const std::pair<const char*, const char*> entrees[] = {
        {"mnuExportGerber", "Exporter pour fa&brication (Gerber)..."},
        {"mnuExportSvg", "Exporter en SV&G..."},
        {"mnuExportPdf", "Exporter en P&DF..."},
    };
    for (const auto& [nom, texte] : entrees) {
        EXPECT_EQ(entree(nom).text(), QString::fromUtf8(texte)) << nom;
        // Enabled even while the typon is empty; that case is refused later with a message
        // instead.
        EXPECT_TRUE(entree(nom).isEnabled()) << nom;
    }
}

TEST_F(ExportsDepuisLEditeur, GerberEcritLesFichiersDansLeDossierChoisiEtLesNomme) {
    ajouterPastilles();
    // Queued before nommer because the fabrication dialog opens before the save dialog.
    regler(std::nullopt);
    nommer(QStringLiteral("plaque"));
    declencher("mnuExportGerber");
    // The values shown come from the settings defaults, written with a decimal comma.
    EXPECT_EQ(montres, std::pair(QStringLiteral("0,8"), QStringLiteral("0,05")));
    EXPECT_EQ(nomPropose, "carte");
    EXPECT_EQ(types.value(0),
              "Fichiers de fabrication (*.gtl, *.gbl, *.gts, *.gbs, *.gto, *.gko, *.drl, "
              "*.gbrjob, *.zip)");
    // Only these six are checked on disk; the job file and the zip are checked through the final
    // message.
    const char* fichiers[] = {"plaque.gtl", "plaque.gbl", "plaque.gts",
                              "plaque.gbs", "plaque.gko", "plaque.drl"};
    for (const char* f : fichiers) {
        EXPECT_TRUE(fs::is_regular_file(sortie(f))) << f;
    }
    // The drill file must hold this marker, which shows it was written with content.
    EXPECT_NE(Contenu(sortie("plaque.drl")).find("M48"), std::string::npos);
    // The success message lists the whole set in writing order, the zip last.
    EXPECT_EQ(dernierMessage(), QStringLiteral("Fichiers de fabrication écrits dans « %1 » :\n"
                                               "plaque.gtl\nplaque.gbl\nplaque.gts\nplaque.gbs\n"
                                               "plaque.gko\nplaque.drl\nplaque.gbrjob\n"
                                               "plaque-fabrication.zip")
                                    .arg(sorties.path()));
    EXPECT_EQ(ctx.doc.DossierTypon, "/dossier/du/typon/") << "an export does not move the typon";
    // Every queued script was used, so no dialog was skipped and none was added.
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(ExportsDepuisLEditeur, UnFichierExistantNEstRemplaceQueSurOui) {
    ajouterPastilles();
    { std::ofstream(sortie("plaque.drl")) << "ancien"; }
    regler(std::nullopt);
    nommer(QStringLiteral("plaque"));
    // The replacement question is answered Non in advance.
    dialogues.repondre(Reponse::Non);
    declencher("mnuExportGerber");
    // Only the question was shown; no success message followed it.
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages()[0].texte,
              QStringLiteral("Ces fichiers existent déjà dans « %1 » :\nplaque.drl\n"
                             "Voulez-vous les remplacer ?")
                  .arg(sorties.path()));
    EXPECT_EQ(dialogues.messages()[0].boutons, Boutons::OuiNon);
    // The old file is kept and no other file of the set appears, so refusing leaves the folder as
    // it was.
    EXPECT_EQ(Contenu(sortie("plaque.drl")), "ancien");
    EXPECT_FALSE(fs::exists(sortie("plaque.gtl")));

    // The first run consumed its scripts, so the second export needs its own answers.
    regler(std::nullopt);
    nommer(QStringLiteral("plaque"));
    dialogues.repondre(Reponse::Oui);
    declencher("mnuExportGerber");
    EXPECT_NE(Contenu(sortie("plaque.drl")), "ancien");
    EXPECT_TRUE(fs::exists(sortie("plaque.gtl")));
}

// A silkscreen layer of an earlier set goes with the swap and is named, as is what reaches
// beyond the board.
TEST_F(ExportsDepuisLEditeur, GerberRetireLesCouchesPerimeesEtCompteCeQuiDepasse) {
    ajouterPastilles();
    // A circle at x = 5000, far beyond the two pads, is the one element counted as lying outside
    // the board's outline.
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 5000, 100, 0, 0, 1, 1}));
    { std::ofstream(sortie("plaque.gto")) << "ancien"; }
    regler(std::nullopt);
    nommer(QStringLiteral("plaque"));
    // The existing plaque.gto raises the replacement question, and Oui lets the export go on.
    dialogues.repondre(Reponse::Oui);
    declencher("mnuExportGerber");
    // The stale layer is deleted, not left beside the new set.
    EXPECT_FALSE(fs::exists(sortie("plaque.gto")));
    EXPECT_EQ(
        dernierMessage(),
        QStringLiteral("Fichiers de fabrication écrits dans « %1 » :\n"
                       "plaque.gtl\nplaque.gbl\nplaque.gts\nplaque.gbs\n"
                       "plaque.gko\nplaque.drl\nplaque.gbrjob\nplaque-fabrication.zip\nRetirés, "
                       "ils ne font plus partie du jeu :\nplaque.gto\n"
                       "1 élément dépasse du contour de la carte.")
            .arg(sorties.path()));
    EXPECT_TRUE(dialogues.toutConsomme());
}

// SVG and PDF follow the print dialog: here face 2 alone, mirrored horizontally.
TEST_F(ExportsDepuisLEditeur, SvgSuitLesChoixDuDialogueDImpressionEtAjouteLExtension) {
    ajouterPastilles();
    FrmImprime& impression = dialogueImpression();
    // Checks face 2, then unchecks face 1, which starts checked, so face 2 alone is exported.
    impression.findChild<QCheckBox*>(QStringLiteral("ChkTypon2"))->click();
    impression.findChild<QCheckBox*>(QStringLiteral("ChkTypon"))->click();
    impression.findChild<QRadioButton*>(QStringLiteral("OptH"))->click();
    nommer(QStringLiteral("plan"));
    declencher("mnuExportSvg");
    // The proposed SVG name keeps the typon's base name and adds .svg.
    EXPECT_EQ(nomPropose, "carte.svg");
    EXPECT_EQ(types.value(0), "Fichiers SVG (*.svg)");
    const fs::path svg = sortie("plan.svg");
    // The name typed was "plan"; the file written and reported is plan.svg.
    EXPECT_EQ(dernierMessage(),
              QStringLiteral("« %1 » a été écrit.").arg(QString::fromStdString(svg.string())));
    OptionsSvg attendu;
    attendu.face = 2;
    attendu.miroir = MiroirImpression::Horizontal;
    attendu.titre = "carte";
    // The file must equal, byte for byte, the SVG rendered directly with the dialog's choices.
    // value_or("?") turns a failed render into a mismatch instead of a match on empty content.
    EXPECT_EQ(Contenu(svg), DessinerSvg(ctx.doc, attendu).value_or("?"));
}

TEST_F(ExportsDepuisLEditeur, PdfEcritLImpressionEnPdf) {
    ajouterPastilles();
    // An upper-case extension counts as .pdf, so no second extension is added.
    nommer(QStringLiteral("papier.PDF"));
    declencher("mnuExportPdf");
    EXPECT_EQ(nomPropose, "carte.pdf");
    // Only the first five bytes, the PDF signature, are compared.
    EXPECT_EQ(Contenu(sortie("papier.PDF")).substr(0, 5), "%PDF-");
    EXPECT_FALSE(fs::exists(sortie("papier.PDF.pdf")));
}

TEST_F(ExportsDepuisLEditeur, UnTyponVideEstRefuseSansDialogue) {
    // No scripts are queued. A dialog that opened would show up in modaux(), which must stay
    // empty.
    for (const char* e : {"mnuExportGerber", "mnuExportSvg", "mnuExportPdf"}) {
        declencher(e);
        EXPECT_EQ(dernierMessage(), "Le typon ne contient aucun élément : rien à exporter.") << e;
    }
    EXPECT_TRUE(dialogues.modaux().empty());
    EXPECT_TRUE(QDir(sorties.path()).isEmpty());
}

TEST_F(ExportsDepuisLEditeur, AnnulerNEcritRien) {
    ajouterPastilles();
    // Cancels the fabrication dialog, so the save dialog never opens and no nommer is queued for
    // this first trigger.
    regler(std::nullopt, true);
    declencher("mnuExportGerber");
    for (const char* e : {"mnuExportGerber", "mnuExportSvg", "mnuExportPdf"}) {
        // Gerber needs a fabrication answer before its save dialog; SVG and PDF open only the save
        // dialog.
        if (std::string_view(e) == "mnuExportGerber") {
            regler(std::nullopt);
        }
        nommer(std::nullopt);
        declencher(e);
    }
    // Cancelling at either dialog shows no message and writes nothing.
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(QDir(sorties.path()).isEmpty());
    EXPECT_TRUE(dialogues.toutConsomme());
}

// A folder in the way of the file makes the write fail, even for root.
TEST_F(ExportsDepuisLEditeur, UnEchecDEcritureEstSignaleEtNeLaisseRien) {
    ajouterPastilles();
    // A directory with the target's name makes opening the target for writing fail, whatever the
    // permissions are.
    fs::create_directory(sortie("plan.svg"));
    nommer(QStringLiteral("plan"));
    // The directory counts as an existing file, so the replacement question is asked and answered
    // Oui.
    dialogues.repondre(Reponse::Oui);
    declencher("mnuExportSvg");
    // Two messages are expected: the replacement question, then the error.
    ASSERT_EQ(dialogues.messages().size(), 2U);
    EXPECT_TRUE(dernierMessage().startsWith("Exportation impossible : "))
        << dernierMessage().toStdString();
    EXPECT_EQ(dialogues.messages().back().icone, Icone::Critique);
    EXPECT_TRUE(fs::is_directory(sortie("plan.svg")));
    // Hidden entries are listed too, so a temporary file left beside the target would show up
    // here.
    EXPECT_EQ(
        QDir(sorties.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"plan.svg"});
}

// A typon may be saved under any name, "plan.pdf" included: no export may replace its own
// file, which would leave the document said saved with nothing of it left on disk.
TEST_F(ExportsDepuisLEditeur, LeFichierDuTyponOuvertNEstJamaisRemplace) {
    ajouterPastilles();
    const std::pair<const char*, const char*> cas[] = {
        {"mnuExportPdf", "plan.pdf"},
        {"mnuExportSvg", "plan.svg"},
        {"mnuExportGerber", "plan.drl"},
    };
    for (const auto& [entreeMenu, fichier] : cas) {
        ctx.doc.ModeFichier = 1;
        ctx.doc.NomTypon = fichier;
        // Like the fixture's folder, this one ends with a slash, and it is the output folder
        // itself, so the typon's file is plan.* among the exports.
        ctx.doc.DossierTypon = sorties.path().toStdString() + "/";
        { std::ofstream(sortie(fichier)) << "typon"; }
        if (std::string_view(entreeMenu) == "mnuExportGerber") {
            regler(std::nullopt);
        }
        // "plan" gives plan.pdf, plan.svg, or a Gerber set that holds plan.drl. Each of these is
        // the typon's own file.
        nommer(QStringLiteral("plan"));
        dialogues.repondre(Reponse::Oui);
        declencher(entreeMenu);
        EXPECT_EQ(Contenu(sortie(fichier)), "typon") << entreeMenu;
        EXPECT_EQ(dernierMessage(),
                  QStringLiteral("« %1 » est le fichier du typon ouvert : choisissez un autre nom "
                                 "pour l'exportation.")
                      .arg(QString::fromStdString(sortie(fichier).string())))
            << entreeMenu;
        EXPECT_EQ(dialogues.messages().back().icone, Icone::Exclamation) << entreeMenu;
        // For Gerber the whole set is refused, not only the clashing drill file.
        EXPECT_FALSE(fs::exists(sortie("plan.gtl"))) << entreeMenu;
        // No replacement question, which the queued Oui would have answered.
        EXPECT_EQ(dialogues.messages().size(), 1U) << entreeMenu;
        // Fresh scripts for each case, so the unused Oui cannot answer the next case's dialogs.
        dialogues = DialoguesScriptes();
    }
}

// The values typed are those the files hold, and the next export starts from them, as does
// the next run through the settings file.
TEST_F(ExportsDepuisLEditeur, GerberDemandePercageEtMasqueEtLesGarde) {
    ajouterPastilles();
    // Both forms are accepted: spaces around the number, and a decimal point instead of a comma.
    regler(std::pair(QStringLiteral(" 1,2 "), QStringLiteral("0.1")));
    nommer(QStringLiteral("plaque"));
    declencher("mnuExportGerber");
    // The typed 1,2 appears in the drill file's tool as 1.200.
    EXPECT_NE(Contenu(sortie("plaque.drl")).find("T1C1.200"), std::string::npos);
    // The mask's openings as the set made with those values has them (its date differs).
    const JeuGerber attendu = FichiersGerber(ctx.doc, "plaque", 1.2, 0.1);
    const auto masque = std::find_if(attendu.fichiers.begin(), attendu.fichiers.end(),
                                     [](const FichierAEcrire& f) { return f.nom == "plaque.gts"; });
    ASSERT_NE(masque, attendu.fichiers.end());
    const std::string lu = Contenu(sortie("plaque.gts"));
    // The comparison starts at the first aperture definition, which skips the header that carries
    // the date.
    EXPECT_EQ(lu.substr(lu.find("%ADD")), masque->contenu.substr(masque->contenu.find("%ADD")));
    EXPECT_EQ(ctx.reglages.PercageFabrication, 1.2F);
    EXPECT_EQ(ctx.reglages.MasqueFabrication, 0.1F);
    // Read back from the settings file to show the values were saved to disk, not only kept in
    // memory.
    const Reglages relus = LireReglages(ctx.doc.DossierProgramme);
    EXPECT_EQ(relus.PercageFabrication, 1.2F);
    EXPECT_EQ(relus.MasqueFabrication, 0.1F);

    // Cancelled at once. Only montres, the texts the dialog opened with, matters here.
    regler(std::nullopt, true);
    declencher("mnuExportGerber");
    // The values come back with a comma, whatever separator was typed.
    EXPECT_EQ(montres, std::pair(QStringLiteral("1,2"), QStringLiteral("0,1")));
    EXPECT_TRUE(dialogues.toutConsomme());
}

// One refused pair of inputs, with the one message it must raise.
struct CasRefuse {
    const char* percage;
    const char* masque;
    const char* message;
};

// Each value beyond its range (or no number) is refused with the command line's bounds; the
// dialog stays open, nothing is written, the settings keep their values.
TEST_F(ExportsDepuisLEditeur, GerberRefuseLesValeursHorsBornes) {
    ajouterPastilles();
    // Each case breaks one bound while the other value stays valid, so only that value's message
    // appears. 1e-300 is below the range; nan, inf, the empty text and "1,2,3" are all refused.
    const CasRefuse cas[] = {
        {"0,09", "0,05", "Le diamètre de perçage va de 0,1 à 6,35 mm."},
        {"6,36", "0,05", "Le diamètre de perçage va de 0,1 à 6,35 mm."},
        {"1e-300", "0,05", "Le diamètre de perçage va de 0,1 à 6,35 mm."},
        {"nan", "0,05", "Le diamètre de perçage va de 0,1 à 6,35 mm."},
        {"", "0,05", "Le diamètre de perçage va de 0,1 à 6,35 mm."},
        {"0,8", "-0,01", "L'agrandissement du masque va de 0 à 0,5 mm."},
        {"0,8", "0,51", "L'agrandissement du masque va de 0 à 0,5 mm."},
        {"0,8", "inf", "L'agrandissement du masque va de 0 à 0,5 mm."},
        {"0,8", "1,2,3", "L'agrandissement du masque va de 0 à 0,5 mm."},
    };
    for (const CasRefuse& c : cas) {
        SCOPED_TRACE(c.percage + std::string(" / ") + c.masque);
        // Fresh scripts and messages for each case.
        dialogues = DialoguesScriptes();
        bool resteOuvert = false;
        // A script written by hand: after OK it records whether the dialog is still visible, then
        // returns Rejected to end the run.
        dialogues.agir([&](QDialog& fenetre) {
            fenetre.findChild<QLineEdit*>(QStringLiteral("TxtPercage"))
                ->setText(QString::fromUtf8(c.percage));
            fenetre.findChild<QLineEdit*>(QStringLiteral("TxtMasque"))
                ->setText(QString::fromUtf8(c.masque));
            fenetre.findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
            // A refusal keeps the dialog open, so visibility is read right after the click.
            resteOuvert = fenetre.isVisible();
            return QDialog::Rejected;
        });
        declencher("mnuExportGerber");
        EXPECT_TRUE(resteOuvert);
        ASSERT_EQ(dialogues.messages().size(), 1U);
        EXPECT_EQ(dialogues.messages()[0].texte, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogues.messages()[0].icone, Icone::Exclamation);
        // Only the fabrication dialog opened; a refused value never reaches the save dialog.
        EXPECT_EQ(dialogues.modaux().size(), 1U) << "no save dialog";
    }
    EXPECT_TRUE(QDir(sorties.path()).isEmpty());
    // The defaults are unchanged after every refusal.
    EXPECT_EQ(ctx.reglages.PercageFabrication, 0.8F);
    EXPECT_EQ(ctx.reglages.MasqueFabrication, 0.05F);
}

// The bounds themselves are taken, as on the command line.
TEST_F(ExportsDepuisLEditeur, GerberAccepteLesBornes) {
    ajouterPastilles();
    // The upper drill bound together with the lower mask bound.
    regler(std::pair(QStringLiteral("6,35"), QStringLiteral("0")));
    nommer(QStringLiteral("plaque"));
    declencher("mnuExportGerber");
    EXPECT_NE(Contenu(sortie("plaque.drl")).find("T1C6.350"), std::string::npos);
    // A mask of 0 is stored as 0.
    EXPECT_EQ(ctx.reglages.MasqueFabrication, 0.0F);
    regler(std::pair(QStringLiteral("0,1"), QStringLiteral("0,5")));
    nommer(QStringLiteral("plaque"));
    // The second run meets the files of the first, so the replacement question needs Oui.
    dialogues.repondre(Reponse::Oui);
    declencher("mnuExportGerber");
    EXPECT_NE(Contenu(sortie("plaque.drl")).find("T1C0.100"), std::string::npos);
    EXPECT_TRUE(dialogues.toutConsomme());
}

} // namespace
} // namespace velorne::test
