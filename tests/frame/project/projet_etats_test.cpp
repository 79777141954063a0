/*
 * Walks the project commands between two states. In one, an unnamed drawing is backed by a working
 * file in the program folder; in the other, a document named after a file is opened or saved in
 * the documents folder. Each test queues answers for message boxes, prompts and file dialogs, then
 * triggers menu entries, icon clicks or OuvrirFichier. It then checks the messages, the entries
 * that verifierEtatNomme covers, the label, the element count and the bytes on disk. Closing a
 * named document brings back the unnamed drawing that was set aside when it opened.
 * ProjetOuvertureRefusee runs one body over five refused openings, each of which must leave the
 * unnamed drawing untouched.
 */
#include "frame/project/projet_fixture.h"

#include <QAction>
#include <QDir>

namespace velorne::test {
namespace {

using ProjetEtats = FixtureProjet;

// Builds a size line from the sheet dimensions: tag, type, 0, height, width and three zeros,
// ending in CRLF. For example, 4320 and 5760 give the Taille line of TyponDeuxPastilles.
std::string LigneTaille(const Document& doc) {
    return "\"Taille\",\"N\",0," + std::to_string(doc.HauteurFeuille) + "," +
           std::to_string(doc.LargeurFeuille) + ",0,0,0\r\n";
}

TEST_F(ProjetEtats, UnnamedSaveNamesTheDocumentAndCloseBringsBackAnEmptySheet) {
    verifierEtatNomme(false);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    dessiner(100);
    dessiner(200);
    // The saved file's size line uses HauteurTypon and LargeurTypon, while the working file is
    // later compared with LigneTaille, which uses the sheet sizes.
    const std::string taille = "\"Taille\",\"N\",0," + std::to_string(ctx.doc.HauteurTypon) + "," +
                               std::to_string(ctx.doc.LargeurTypon) + ",0,0,0\r\n";

    enregistrerNouveau("a.tpn");

    // The save dialog offered the working file's name, and the name typed over it was a.tpn.
    EXPECT_EQ(nomsProposes, QStringList{"Typon (sans_nom).tpn"});
    ASSERT_EQ(dialogues.saisies().size(), 1u);
    EXPECT_EQ(dialogues.saisies()[0].invite, "Nom de l'auteur du projet :");
    EXPECT_EQ(dialogues.saisies()[0].titre, "Enregistrement");
    EXPECT_EQ(dialogues.saisies()[0].defaut, "Paul");
    EXPECT_EQ(dernierMessage().texte,
              "Votre typon est enregistré sous : a.tpn\nConception : Razezod E");
    EXPECT_EQ(dernierMessage().titre, "Velorne");
    EXPECT_EQ(dernierMessage().icone, Icone::Aucune);
    verifierEtatNomme(true);
    EXPECT_TRUE(entree("mnuDelete").isEnabled());
    EXPECT_EQ(label(), "a.tpn");
    EXPECT_EQ(commandes->dossierDocument(), documents.path().toStdString() + "/");
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_FALSE(entree("mnuUndo").isEnabled());
    EXPECT_EQ(elements(), 2);
    EXPECT_EQ(lire(chemin("a.tpn")), "\"Cerc\",\"N\",8,100,100,0,0,1\r\n"
                                     "\"Cerc\",\"N\",8,200,100,0,0,1\r\n" +
                                         taille +
                                         "\"Copyright\",\"Razezod E14/07/202414/07/2024\"\r\n");
    // After a successful save, the working file holds only a size line.
    EXPECT_EQ(lire(fichierTravail()), LigneTaille(ctx.doc));
    // A newly built open dialog offers the last saved name.
    EXPECT_EQ(DialogueOuvrir(ctx).NomRetourne(), "a.tpn");

    const std::size_t messagesAvant = dialogues.messages().size();
    entree("mnuClose").trigger();

    // A just-saved document closes without any question: the message count does not change.
    EXPECT_EQ(dialogues.messages().size(), messagesAvant);
    verifierEtatNomme(false);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    // The unnamed drawing that comes back is empty, as is the working file that held only a size
    // line.
    EXPECT_EQ(elements(), 0);
    EXPECT_EQ(ctx.doc.Auteur, "Paul");
    EXPECT_NE(lire(chemin("a.tpn")), "<absent>");
    EXPECT_TRUE(dialogues.toutConsomme());
    EXPECT_EQ(dialogues.nonPrevus(), 0);
}

TEST_F(ProjetEtats, OpenThenCloseBringsBackTheUnnamedDrawing) {
    dessiner(100);
    dessiner(300);
    ecrire(chemin("b.tpn"), TyponDeuxPastilles);
    // No refuses saving the unnamed drawing under a name. Its two elements are still set aside, as
    // Close shows later.
    dialogues.repondre(Reponse::Non);
    repondreOuvrir("b.tpn");
    laisserAvis();

    entree("mnuOpen").trigger();

    ASSERT_FALSE(dialogues.messages().empty());
    const MessageAffiche& question = dialogues.messages().front();
    EXPECT_EQ(question.texte, "Voulez-vous enregistrer votre projet ?");
    EXPECT_EQ(question.titre, "Ouverture d'un projet");
    EXPECT_EQ(question.boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(question.icone, Icone::Aucune);
    verifierEtatNomme(true);
    EXPECT_FALSE(entree("mnuDelete").isEnabled());
    EXPECT_EQ(label(), "b.tpn");
    EXPECT_EQ(ctx.doc.Pastilles1.Nb(), 1);
    EXPECT_EQ(ctx.doc.Pastilles2.Nb(), 1);
    EXPECT_EQ(ctx.doc.Auteur, "Jean D");
    EXPECT_EQ(ctx.doc.HauteurTypon, 4320);
    EXPECT_EQ(ctx.doc.LargeurTypon, 5760);
    // Width in pixels is the typon width in twips divided by twips per pixel, rounded. For
    // example, 5760 twips at 15 twips per pixel gives 384.
    EXPECT_EQ(typon().width(), static_cast<int>(std::lround(5760 / typon().twipsParPixelX())));
    EXPECT_EQ(ctx.doc.LargeurDessin, typon().width());
    EXPECT_EQ(ctx.doc.Zoom, 1.0F);
    EXPECT_FALSE(entree("mnu100").isEnabled());
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_FALSE(ctx.dessin.AvisDessin);
    EXPECT_TRUE(commandes->chargementComplet());

    entree("mnuClose").trigger();

    // Close restores exactly the elements drawn before Open, at X1 100 and 300, and nothing from
    // b.tpn.
    verifierEtatNomme(false);
    EXPECT_TRUE(entree("mnuDelete").isEnabled());
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    ASSERT_EQ(ctx.doc.Pastilles1.Nb(), 2);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 100);
    EXPECT_EQ(ctx.doc.Pastilles1[2].X1, 300);
    EXPECT_EQ(ctx.doc.Pastilles2.Nb(), 0);
    EXPECT_TRUE(dialogues.toutConsomme());
    EXPECT_EQ(dialogues.nonPrevus(), 0);
}

// One refused opening: the name to pick, how the folder is prepared, and the expected message
// text, icon and title.
struct CasOuvertureRefusee {
    const char* nom;
    // Texte writes a non-typon file, Dossier creates a folder with the name, and Absent writes
    // nothing. Annule cancels the dialog, and Travail picks the working file in the program
    // folder.
    enum { Texte, Absent, Dossier, Annule, Travail } preparation;
    // nullptr means no message at all, as with a cancelled dialog.
    const char* message; // nullptr: no message
    Icone icone;
    const char* titre;
};

class ProjetOuvertureRefusee : public FixtureProjet,
                               public ::testing::WithParamInterface<CasOuvertureRefusee> {};

TEST_P(ProjetOuvertureRefusee, LeavesTheUnnamedDrawingAsItWas) {
    const CasOuvertureRefusee& cas = GetParam();
    const QString nom = QString::fromUtf8(cas.nom);
    dessiner(100);
    // Marked saved, so Open asks no save question and only the refusal message can appear.
    ctx.doc.Enregistre = true;
    switch (cas.preparation) {
    case CasOuvertureRefusee::Texte:
        ecrire(chemin(nom), "du texte\r\n");
        break;
    case CasOuvertureRefusee::Dossier:
        std::filesystem::create_directory(chemin(nom));
        break;
    case CasOuvertureRefusee::Absent:
    case CasOuvertureRefusee::Annule:
    case CasOuvertureRefusee::Travail:
        break;
    }
    if (cas.preparation == CasOuvertureRefusee::Annule) {
        annulerDialogue();
    } else if (cas.preparation == CasOuvertureRefusee::Travail) {
        repondreOuvrir(QString::fromStdString(ctx.doc.DossierProgramme.string()), nom);
    } else {
        repondreOuvrir(nom);
    }

    entree("mnuOpen").trigger();

    if (cas.message == nullptr) {
        EXPECT_TRUE(dialogues.messages().empty());
    } else {
        // Exactly one message is expected: the refusal, with no question before it.
        ASSERT_EQ(dialogues.messages().size(), 1u);
        EXPECT_EQ(dernierMessage().texte, QString::fromUtf8(cas.message));
        EXPECT_EQ(dernierMessage().icone, cas.icone);
        EXPECT_EQ(dernierMessage().titre, QString::fromUtf8(cas.titre));
    }
    verifierEtatNomme(false);
    EXPECT_TRUE(entree("mnuDelete").isEnabled());
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    ASSERT_EQ(elements(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 100);
    // A refused Open must not leave the drawing notice raised.
    EXPECT_FALSE(ctx.dessin.AvisDessin);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// A folder with a typon name is reported like a missing file. Picking the working file gets its
// own message. A cancelled dialog shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Cas, ProjetOuvertureRefusee,
    ::testing::Values(
        CasOuvertureRefusee{"notes.txt", CasOuvertureRefusee::Texte,
                            "Ce n'est pas un fichier de typon !", Icone::Exclamation, "Velorne"},
        CasOuvertureRefusee{"absent.tpn", CasOuvertureRefusee::Absent, "Fichier introuvable !",
                            Icone::Critique, "Ouverture impossible"},
        CasOuvertureRefusee{"dossier.tpn", CasOuvertureRefusee::Dossier, "Fichier introuvable !",
                            Icone::Critique, "Ouverture impossible"},
        CasOuvertureRefusee{"Typon (sans_nom).tpn", CasOuvertureRefusee::Travail,
                            "Ce fichier sert au programme lui-même : il ne peut pas être ouvert "
                            "comme un projet.",
                            Icone::Exclamation, "Velorne"},
        CasOuvertureRefusee{"", CasOuvertureRefusee::Annule, nullptr, Icone::Aucune, ""}));

// Save As onto the name the document already has is refused. The file keeps the bytes from the
// first save, and the later change stays unsaved.
TEST_F(ProjetEtats, SaveAsWithTheCurrentNameIsRefusedAndWritesNothing) {
    dessiner(100);
    enregistrerNouveau("a.tpn");
    const std::string contenu = lire(chemin("a.tpn"));
    dessiner(200);
    repondreEnregistrer("a.tpn");
    dialogues.repondre(Reponse::OK);

    entree("mnuRegisterSous").trigger();

    EXPECT_EQ(nomsProposes.back(), "a.tpn");
    EXPECT_EQ(dernierMessage().texte, "Le fichier est déjà enregistré sous ce nom !");
    EXPECT_EQ(lire(chemin("a.tpn")), contenu);
    EXPECT_FALSE(ctx.doc.Enregistre);
    EXPECT_EQ(elements(), 2);
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(ProjetEtats, SaveAsOfAnOpenedTyponKeepsItsAuthorAndTheUnnamedDrawingSetAside) {
    dessiner(300);
    // Marking the unnamed drawing saved lets Open proceed without a question while it is still set
    // aside.
    ctx.doc.Enregistre = true;
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    // Pastilles1[1], the Cerc at 100 read from b.tpn, is marked erased, so c.tpn must not contain
    // it.
    ctx.doc.Pastilles1[1].Etape = EtapeEffacee;
    repondreEnregistrer("c.tpn");
    dialogues.repondre(Reponse::OK);

    entree("mnuRegisterSous").trigger();

    EXPECT_EQ(nomsProposes.back(), "b.tpn");
    // An opened document keeps its author, so Save As shows no author prompt.
    EXPECT_TRUE(dialogues.saisies().empty());
    EXPECT_EQ(dernierMessage().texte,
              "Votre typon est enregistré sous : c.tpn\nConception : Jean D");
    EXPECT_EQ(label(), "c.tpn");
    verifierEtatNomme(true);
    EXPECT_EQ(lire(chemin("b.tpn")), TyponDeuxPastilles);
    const std::string c = lire(chemin("c.tpn"));
    EXPECT_EQ(c.find("\"Cerc\",\"N\",8,100,100"), std::string::npos) << c;
    EXPECT_NE(c.find("\"Cerc\",\"N\",8,400,100,0,0,1\r\n"), std::string::npos) << c;
    EXPECT_NE(c.find("\"Copyright\",\"Jean D01/02/202414/07/2024\"\r\n"), std::string::npos) << c;
    // Read back: the erased element is gone and the undo steps with it.
    EXPECT_EQ(elements(), 2);
    EXPECT_FALSE(entree("mnuUndo").isEnabled());
    EXPECT_FALSE(typon().Shape[0].Visible);

    entree("mnuClose").trigger();

    // Closing c.tpn brings back the unnamed drawing set aside before the Open.
    ASSERT_EQ(elements(), 1);
    EXPECT_EQ(ctx.doc.Pastilles1[1].X1, 300);
}

TEST_F(ProjetEtats, NamedSaveRereadsTheFileAndClearsTheUndoSteps) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    dessiner(500);
    // The element drawn at 400 is marked erased. After Save and the reread, the count is 2 from
    // the file + 2 drawn - 1 erased = 3, and 400,100 is gone from the file.
    ctx.doc.Pastilles1[2].Etape = EtapeEffacee;
    ASSERT_TRUE(entree("mnuUndo").isEnabled());
    const std::size_t messagesAvant = dialogues.messages().size();

    entree("mnuRegister").trigger();

    EXPECT_EQ(dialogues.messages().size(), messagesAvant);
    EXPECT_EQ(elements(), 3);
    EXPECT_FALSE(entree("mnuUndo").isEnabled());
    // Both the menu entry and the frame's undo command must be disabled.
    EXPECT_FALSE(frame->CmdUndo()->isEnabled());
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_FALSE(typon().Shape[0].Visible);
    const std::string b = lire(chemin("b.tpn"));
    EXPECT_EQ(b.find("400,100"), std::string::npos) << b;
    EXPECT_NE(b.find("\"Cerc\",\"N\",8,500,100,0,0,1\r\n"), std::string::npos) << b;
}

TEST_F(ProjetEtats, CloseAsksForUnsavedChangesAndCancelKeepsTheDocument) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    // Annuler answers the question of mnuCloseF, so nothing is saved and the document stays named
    // with 3 elements.
    dialogues.repondre(Reponse::Annuler);

    entree("mnuCloseF").trigger();

    EXPECT_EQ(dernierMessage().texte, "Enregistrer les modifications sous \nb.tpn?");
    EXPECT_EQ(dernierMessage().titre, "Enregistrer ?");
    EXPECT_EQ(dernierMessage().boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(dernierMessage().icone, Icone::Aucune);
    verifierEtatNomme(true);
    EXPECT_EQ(elements(), 3);

    // Yes saves over b.tpn, OK answers the confirmation, and the Close then completes into an
    // empty unnamed sheet.
    dialogues.repondre(Reponse::Oui);
    dialogues.repondre(Reponse::OK);
    entree("mnuClose").trigger();

    EXPECT_EQ(dernierMessage().texte,
              "Les modifications du typon sont enregistrées sous : b.tpn\nConception : Jean D");
    EXPECT_NE(lire(chemin("b.tpn")).find("400,100"), std::string::npos);
    verifierEtatNomme(false);
    EXPECT_EQ(elements(), 0);
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(ProjetEtats, NewAsksOnlyForUnsavedChanges) {
    dessiner(100);
    // Marked saved, so New clears the sheet without any question.
    ctx.doc.Enregistre = true;
    entree("mnuTypon").trigger();
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_EQ(elements(), 0);
    EXPECT_FALSE(entree("mnuUndo").isEnabled());

    dessiner(100);
    dialogues.repondre(Reponse::Annuler);
    entree("mnuTypon").trigger();
    EXPECT_EQ(dernierMessage().texte, "Voulez-vous enregistrer votre projet ?");
    EXPECT_EQ(dernierMessage().titre, "Nouveau projet");
    EXPECT_EQ(dernierMessage().boutons, Boutons::OuiNonAnnuler);
    EXPECT_EQ(elements(), 1);
    EXPECT_FALSE(ctx.doc.Enregistre);

    // Yes followed by a cancelled save dialog keeps the drawing and its unsaved state; New shows
    // its own cancellation text.
    dialogues.repondre(Reponse::Oui);
    annulerDialogue();
    dialogues.repondre(Reponse::OK);
    entree("mnuTypon").trigger();
    EXPECT_EQ(dernierMessage().texte, "Sauvegarde annullée !");
    EXPECT_EQ(elements(), 1);
    EXPECT_FALSE(ctx.doc.Enregistre);

    dialogues.repondre(Reponse::Oui);
    repondreEnregistrer("n.tpn");
    dialogues.saisir(QStringLiteral("Marie"));
    dialogues.repondre(Reponse::OK);
    entree("mnuTypon").trigger();
    EXPECT_EQ(dernierMessage().texte, "Votre typon est enregistré sous : n.tpn");
    EXPECT_NE(lire(chemin("n.tpn")).find("\"Copyright\",\"Marie14/07/2024"), std::string::npos);
    EXPECT_EQ(elements(), 0);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    verifierEtatNomme(false);
    EXPECT_TRUE(ctx.doc.Enregistre);
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(ProjetEtats, NewFromANamedDocumentSavesItWhenAskedAndStartsAnEmptySheet) {
    ouvrirFichier("b.tpn", TyponDeuxPastilles);
    dessiner(400);
    // Yes saves b.tpn in place and OK answers the confirmation, which carries no author line.
    dialogues.repondre(Reponse::Oui);
    dialogues.repondre(Reponse::OK);

    entree("mnuTypon").trigger();

    EXPECT_EQ(dernierMessage().texte, "Les modifications du typon sont enregistrées sous : b.tpn");
    EXPECT_NE(lire(chemin("b.tpn")).find("400,100"), std::string::npos);
    verifierEtatNomme(false);
    EXPECT_EQ(label(), "Typon (sans_nom).tpn");
    EXPECT_EQ(elements(), 0);
    EXPECT_EQ(ctx.doc.DateCreation, (Date{14, 7, 2024}));
}

// A save dialog aimed at the working file's own name in the program folder is refused. The working
// file stays byte for byte the same.
TEST_F(ProjetEtats, SavingOverTheWorkingFileIsRefused) {
    dessiner(100);
    const std::string travail = lire(fichierTravail());
    repondreEnregistrer(QString::fromStdString(ctx.doc.DossierProgramme.string()),
                        QStringLiteral("Typon (sans_nom).tpn"));
    dialogues.repondre(Reponse::OK);

    entree("mnuRegister").trigger();

    EXPECT_EQ(dernierMessage().texte,
              "Ce nom est celui du fichier de travail du typon sans nom : choisissez un autre nom "
              "ou un autre dossier.");
    EXPECT_EQ(lire(fichierTravail()), travail);
    verifierEtatNomme(false);
    EXPECT_EQ(elements(), 1);
    EXPECT_FALSE(ctx.doc.Enregistre);
}

TEST_F(ProjetEtats, IconBarRunsNewOpenSaveAndQuit) {
    ecrire(chemin("b.tpn"), TyponDeuxPastilles);
    // Tool 3 is set before each click, so the expected 20 shows that icons 1, 0 and 6 each change
    // the tool.
    ctx.dessin.Outil = 3;
    repondreOuvrir("b.tpn");
    laisserAvis();
    frame->ImgIcone_Click(1);
    EXPECT_EQ(ctx.dessin.Outil, 20);
    EXPECT_EQ(label(), "b.tpn");

    dessiner(400);
    // Icon 2 saves the named document in place without any queued answer.
    frame->ImgIcone_Click(2);
    EXPECT_NE(lire(chemin("b.tpn")).find("400,100"), std::string::npos);

    dessiner(500);
    ctx.dessin.Outil = 3;
    dialogues.repondre(Reponse::Non);
    // Icon 0 starts a new sheet; No refuses saving the change drawn at 500.
    frame->ImgIcone_Click(0);
    EXPECT_EQ(ctx.dessin.Outil, 20);
    EXPECT_EQ(elements(), 0);
    verifierEtatNomme(false);

    ctx.dessin.Outil = 3;
    frame->ImgIcone_Click(6);
    EXPECT_EQ(ctx.dessin.Outil, 20);
    // Icon 6 quits, and fins counts exactly one program end.
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(dialogues.toutConsomme());
}

TEST_F(ProjetEtats, CommandLineFileOpensAsTheOpenCommandWould) {
    ecrire(chemin("b.tpn"), TyponDeuxPastilles);
    ecrire(chemin("notes.txt"), "x");
    const QString avant = QDir::currentPath();
    // The names passed are relative, so the current folder is moved to the documents folder and
    // restored right after each call.
    ASSERT_TRUE(QDir::setCurrent(documents.path()));

    // A non-typon file is refused with the same message Open shows, and the state stays unnamed.
    EXPECT_FALSE(OuvrirFichier(ctx, "notes.txt"));
    EXPECT_EQ(dernierMessage().texte, "Ce n'est pas un fichier de typon !");
    verifierEtatNomme(false);

    laisserAvis();
    const bool ouvert = OuvrirFichier(ctx, "b.tpn");
    QDir::setCurrent(avant);

    EXPECT_TRUE(ouvert);
    verifierEtatNomme(true);
    EXPECT_EQ(label(), "b.tpn");
    EXPECT_EQ(commandes->dossierDocument(), documents.path().toStdString() + "/");
    EXPECT_EQ(elements(), 2);
    // The open dialog then offers the name opened from the command line.
    EXPECT_EQ(DialogueOuvrir(ctx).NomRetourne(), "b.tpn");
}

// A file manager gives an absolute path; a shell may give a relative one. Blanks belong to
// the name either way.
TEST_F(ProjetEtats, CommandLineFileWithBlanksOpensFromARelativeOrAbsolutePath) {
    std::filesystem::create_directory(chemin("mes typons"));
    ecrire(chemin("mes typons/carte mère.tpn"), TyponDeuxPastilles);
    const std::filesystem::path chemins[] = {"mes typons/carte mère.tpn",
                                             chemin("mes typons/carte mère.tpn")};
    for (const std::filesystem::path& p : chemins) {
        SCOPED_TRACE(p.string());
        const QString avant = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(documents.path()));
        laisserAvis();
        const bool ouvert = OuvrirFichier(ctx, p);
        QDir::setCurrent(avant);

        EXPECT_TRUE(ouvert);
        EXPECT_EQ(label(), "carte mère.tpn");
        // The document folder is the file's own subfolder, with a trailing slash, whichever form
        // of path was given.
        EXPECT_EQ(commandes->dossierDocument(), chemin("mes typons").string() + "/");
        EXPECT_EQ(elements(), 2);
        // Closing between passes returns to the unnamed state, where opening is allowed again.
        entree("mnuClose").trigger();
    }
}

} // namespace
} // namespace velorne::test
