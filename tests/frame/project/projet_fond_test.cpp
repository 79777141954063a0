// The background image's settings file beside the typon: written with the typon, read back
// when it opens, left alone when its image is missing.
#include "editor/commandes_fond.h"
#include "frame/project/projet_fixture.h"
#include "support/images_fond.h"
#include "ui/fond_typon.h"

namespace velorne::test {
namespace {

namespace fs = std::filesystem;
namespace F = TextesFond;

// Adds the background commands to the fixture's context and typon, so that the menu entries the
// tests trigger by name, such as mnuFondCharger and mnuFondRetirer, exist.
class ProjetFond : public FixtureProjet {
protected:
    void SetUp() override {
        FixtureProjet::SetUp();
        InstallerCommandesFond(ctx, typon());
    }
    // Writes a 200 by 100 marked image into the documents folder, which is also where the tests
    // save the typon, so the settings file can record the image by its bare name.
    void imageDansDocuments(const QString& nom = QStringLiteral("scan.png")) {
        ASSERT_TRUE(EnregistrerImage(ImageMarquee(200, 100, {{10, 10, 3}}, 200),
                                     QString::fromStdString(chemin(nom).string())));
    }
    // The answer to the open dialog is queued before the menu entry fires, because the command
    // reads it from that queue; the assertion then requires that the layer really loaded.
    void charger(const QString& dossier, const QString& nom) {
        repondreOuvrir(dossier, nom);
        entree("mnuFondCharger").trigger();
        ASSERT_TRUE(ctx.fond.calque.charge());
    }
    // Queues the file to open and calls laisserAvis, and only then triggers File > Open.
    void rouvrir(const QString& nom) {
        repondreOuvrir(nom);
        laisserAvis();
        entree("mnuOpen").trigger();
    }
    // Counts only the messages that carry the background title; each matching message adds 1 to
    // the count.
    int messagesFond() const {
        int n = 0;
        for (const MessageAffiche& m : dialogues.messages()) {
            n += m.titre == F::Titre;
        }
        return n;
    }
};

TEST_F(ProjetFond, SettingsSurviveSaveCloseAndReopen) {
    imageDansDocuments();
    charger(documents.path(), QStringLiteral("scan.png"));
    // The typed "30" answers the prompt that mnuFondTransparence shows, and it comes back as
    // transparence=30 in the file.
    dialogues.saisir(QStringLiteral("30"));
    entree("mnuFondTransparence").trigger();
    // The offsets are set straight on the settings, without a command; the save still writes them
    // because it writes whatever the settings hold.
    ctx.fond.calque.reglages.DecalageX = 12.75;
    ctx.fond.calque.reglages.DecalageY = -3.5;
    entree("mnuFondAfficher").trigger(); // hidden
    EXPECT_FALSE(ctx.doc.Enregistre);    // the background is part of the unsaved changes
    dessiner();
    enregistrerNouveau();
    // The settings file takes the typon's full name plus ".fond".
    const std::string fichier = lire(chemin(QStringLiteral("a.tpn.fond")));
    // The image lies in the typon's folder, so only its name is written; the keys follow in this
    // fixed order, and the hidden layer is written as visible=0.
    EXPECT_EQ(fichier, "image=scan.png\nechelle=0.5 0.5\ndecalage=12.75 -3.5\n"
                       "transparence=30\nvisible=0\n");
    // A copy taken before closing, so the reopened settings can be compared field by field,
    // including the offsets 12.75 and -3.5 that went through text.
    const ReglagesFond enregistres = ctx.fond.calque.reglages;

    // Closing unloads the layer and disables Remove, so the reopen below has to restore both.
    entree("mnuClose").trigger();
    EXPECT_FALSE(ctx.fond.calque.charge());
    EXPECT_FALSE(entree("mnuFondRetirer").isEnabled());
    rouvrir(QStringLiteral("a.tpn"));
    ASSERT_TRUE(ctx.fond.calque.charge());
    EXPECT_EQ(ctx.fond.calque.reglages, enregistres);
    EXPECT_EQ(ctx.fond.calque.image.size(), QSize(200, 100));
    EXPECT_TRUE(entree("mnuFondRetirer").isEnabled());
    EXPECT_FALSE(entree("mnuFondAfficher").isChecked());
    // Reading the background back while opening leaves the document marked as saved.
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_EQ(messagesFond(), 0);
    EXPECT_EQ(dialogues.nonPrevus(), 0);
}

TEST_F(ProjetFond, ImageOutsideTheTyponsFolderIsNamedInFull) {
    QTemporaryDir ailleurs;
    const QString image = ailleurs.filePath(QStringLiteral("loin.png"));
    ASSERT_TRUE(EnregistrerImage(ImageMarquee(50, 50, {}, 300), image));
    charger(ailleurs.path(), QStringLiteral("loin.png"));
    enregistrerNouveau();
    const std::string fichier = lire(chemin(QStringLiteral("a.tpn.fond")));
    // Only the first line is checked: an image from another folder is written as its weakly
    // canonical absolute path.
    EXPECT_EQ(fichier.substr(0, fichier.find('\n')),
              "image=" + fs::weakly_canonical(image.toStdString()).string());
}

TEST_F(ProjetFond, MissingOrBrokenBackgroundIsSaidOnceAndNothingElseChanges) {
    // This file has no transparence or visible line, yet the first case still fails only on the
    // missing image, so those two lines may be left out.
    const std::string bon = "image=scan.png\nechelle=0.5 0.5\ndecalage=0 0\n";
    struct Cas {
        const char* nom;
        std::string reglages;
        bool imagePresente;
        QString message;
    };
    const QString absente = QString::fromStdString(chemin(QStringLiteral("scan.png")).string());
    const QString fichierFond =
        QString::fromStdString(chemin(QStringLiteral("a.tpn.fond")).string());
    // The three cases are a deleted image, named by its full path beside the typon; an absolute
    // path that does not exist, even though a scan.png lies beside the typon; and a zero scale,
    // which is refused and named by the settings file's path.
    const Cas cas[] = {
        {"image effacée", bon, false, F::Introuvable.arg(absente)},
        {"image déplacée", "image=/nulle/part/scan.png\nechelle=0.5 0.5\ndecalage=0 0\n", true,
         F::Introuvable.arg(QStringLiteral("/nulle/part/scan.png"))},
        {"réglages abîmés", "image=scan.png\nechelle=0 0\n", true,
         F::ReglagesIllisibles.arg(fichierFond)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts with no image; fs::remove just returns false when there is none.
        fs::remove(chemin(QStringLiteral("scan.png")));
        if (c.imagePresente) {
            imageDansDocuments();
        }
        ecrire(chemin(QStringLiteral("a.tpn.fond")), c.reglages);
        const std::size_t avant = dialogues.messages().size();
        dialogues.repondre(Reponse::OK);
        ouvrirFichier(QStringLiteral("a.tpn"), TyponDeuxPastilles);
        // Exactly one message per open, answered by the queued OK.
        ASSERT_EQ(dialogues.messages().size(), avant + 1);
        EXPECT_EQ(dialogues.messages().back().texte, c.message);
        EXPECT_EQ(dialogues.messages().back().titre, F::Titre);
        // The typon itself still opens with its two elements, in file mode and saved.
        EXPECT_EQ(elements(), 2);
        EXPECT_EQ(ctx.doc.ModeFichier, 1);
        EXPECT_TRUE(ctx.doc.Enregistre);
        EXPECT_FALSE(ctx.fond.calque.charge());
        EXPECT_FALSE(entree("mnuFondCaler").isEnabled());
        // A redraw and a save say nothing more and keep the settings file for the image.
        typon().redessiner();
        dessiner(300);
        dialogues.saisir(QStringLiteral("Jean D")); // the author
        entree("mnuRegister").trigger();
        EXPECT_EQ(dialogues.messages().size(), avant + 1);
        // With no background loaded, the save neither rewrites nor deletes the settings file,
        // which is unlike an explicit removal.
        EXPECT_EQ(lire(chemin(QStringLiteral("a.tpn.fond"))), c.reglages);
        // Closing lets the next case open the typon again from scratch.
        entree("mnuClose").trigger();
    }
    EXPECT_EQ(dialogues.nonPrevus(), 0);
}

TEST_F(ProjetFond, RemovedImageTakesItsSettingsFileAwayAtTheNextSave) {
    imageDansDocuments();
    charger(documents.path(), QStringLiteral("scan.png"));
    dessiner();
    enregistrerNouveau();
    ASSERT_TRUE(fs::exists(chemin(QStringLiteral("a.tpn.fond"))));
    // Removing the image marks the typon unsaved but leaves the settings file on disk.
    entree("mnuFondRetirer").trigger();
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_TRUE(fs::exists(chemin(QStringLiteral("a.tpn.fond")))); // until the save
    entree("mnuRegister").trigger();
    EXPECT_FALSE(fs::exists(chemin(QStringLiteral("a.tpn.fond"))));
    EXPECT_TRUE(fs::exists(chemin(QStringLiteral("a.tpn"))));
}

TEST_F(ProjetFond, NewTyponStartsWithoutTheImage) {
    imageDansDocuments();
    charger(documents.path(), QStringLiteral("scan.png"));
    // Non answers the save question that New asks, so the loaded image is dropped along with the
    // unsaved change.
    dialogues.repondre(Reponse::Non); // the unsaved change is dropped
    entree("mnuTypon").trigger();
    EXPECT_FALSE(ctx.fond.calque.charge());
    // The shown image equals the bare surface, so nothing is drawn over it.
    EXPECT_EQ(typon().imageAffichee(), typon().surface().image());
}

} // namespace
} // namespace velorne::test
