/*
 * Tests the typon editor's check and connection-following commands, reached through their menu
 * entries, with the modal rules dialog answered by a scripted callback. SetUp opens a frame and
 * installs the VerificationEditeur onto the typon widget. Each test then puts pads and tracks into
 * ctx.doc, redraws, and triggers mnuVerifier or mnuSuivreConnexion. Results are read back from the
 * FenVerification window's list and summary label, its AnneauDefaut overlay, the frame's LblCoor
 * status text and the Marque flags of the document's elements. repondre must be called before each
 * trigger, because the dialog opens and is answered during the trigger itself.
 */
#include "document/typon_io.h"
#include "editor/selection.h"
#include "editor/souris_typon.h"
#include "frame/fixture_frame.h"
#include "print/verification_editeur.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>

// Readable failures for the French texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace velorne::test {
namespace {

class VerificationDansLEditeur : public FixtureFrame {
protected:
    // The check is installed only after ouvrir, so the typon window it becomes a child of already
    // exists.
    void SetUp() override {
        FixtureFrame::SetUp();
        ouvrir();
        InstallerVerification(ctx);
    }

    VerificationEditeur& verification() {
        // The object is looked up by name among the typon widget's descendants on every call,
        // never cached.
        return *typon().findChild<VerificationEditeur*>(QStringLiteral("VerificationEditeur"));
    }

    // The dialog is answered with these rules (nothing: cancelled).
    void repondre(std::optional<ReglesVerification> regles) {
        dialogues.agir([this, regles](QDialog& fenetre) {
            auto& d = dynamic_cast<DlgVerification&>(fenetre);
            // The dialog's starting rules are captured before anything is changed, even on a
            // cancel, so tests can check both the defaults and the remembered values.
            initiales = d.regles();
            if (!regles) {
                return QDialog::Rejected;
            }
            // Each rule goes into its spin box so that accepting returns what a user would have
            // typed; faces[0] and faces[1] feed the checkboxes of faces 1 and 2.
            d.ecart()->setValue(regles->ecart);
            d.largeur()->setValue(regles->largeur);
            d.couronne()->setValue(regles->couronne);
            d.percage()->setValue(regles->percage);
            d.face(1)->setChecked(regles->faces[0]);
            d.face(2)->setChecked(regles->faces[1]);
            return QDialog::Accepted;
        });
    }

    // Two round pads 2.54 mm wide on face 1, 0.29 mm apart, and a third far away.
    void deuxPastillesProches() {
        ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 100, 100, 0, 0, 1, 1}));
        // The centres are 11.1417 units apart; the edge-to-edge gap is what the check reports as
        // 0,29 mm, just under the 0.30 mm minimum.
        ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 111.1417F, 100, 0, 0, 1, 1}));
        // Far from the pair, this pad must produce no finding, so the list holds exactly one
        // entry.
        ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 300, 200, 0, 0, 1, 1}));
        typon().redessiner();
    }

    // LblCoor is the frame's status text; the connection follower also writes its prompt and its
    // result there.
    QString coordonnees() { return frame->findChild<QLabel*>(QStringLiteral("LblCoor"))->text(); }

    // Written by repondre's callback with the rules the dialog opened with.
    ReglesVerification initiales;
};

TEST_F(VerificationDansLEditeur, EntriesOfTheDrawMenu) {
    EXPECT_EQ(entree("mnuVerifier").text(), QStringLiteral("&Vérifier le typon..."));
    EXPECT_EQ(entree("mnuSuivreConnexion").text(), QStringLiteral("S&uivre une connexion"));
    QMenu* dessin = typon().findChild<QMenu*>(QStringLiteral("mnuDraw"));
    ASSERT_NE(dessin, nullptr);
    // The check entry must belong to the typon's mnuDraw menu, not just exist as an action.
    EXPECT_TRUE(dessin->actions().contains(&entree("mnuVerifier")));
}

TEST_F(VerificationDansLEditeur, DialogDefaultsThenTheListAndTheRing) {
    deuxPastillesProches();
    // Default rules keep 0.30 mm as the minimum gap, as the finding's text confirms, so the 0.29
    // mm pair is reported.
    repondre(ReglesVerification{});
    entree("mnuVerifier").trigger();
    EXPECT_DOUBLE_EQ(initiales.ecart, 0.30);
    EXPECT_DOUBLE_EQ(initiales.largeur, 0.40);
    EXPECT_DOUBLE_EQ(initiales.couronne, 0.25);
    EXPECT_DOUBLE_EQ(initiales.percage, 0.8);
    EXPECT_TRUE(initiales.faces[0] && initiales.faces[1]);

    // The results window stays open after the command returns, so it is fetched from the check
    // object.
    FenVerification* fenetre = verification().fenetre();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    ASSERT_EQ(fenetre->liste()->count(), 1);
    EXPECT_EQ(fenetre->liste()->item(0)->text(),
              QStringLiteral("Écart trop faible : face 1, x 26,81 mm, y 25,40 mm, 0,29 mm "
                             "(minimum 0,30 mm)"));
    EXPECT_EQ(fenetre->findChild<QLabel*>(QStringLiteral("LblResume"))->text(),
              QStringLiteral("1 défaut trouvé :"));

    // The drawing's pixels and its serialized elements are taken before the row is selected, to
    // prove that showing the finding changes neither.
    const QImage avant = typon().surface().image().copy();
    const std::string fichierAvant = FormaterLignesElements(ctx.doc);
    fenetre->liste()->setCurrentRow(0);
    AnneauDefaut* anneau = fenetre->anneau();
    ASSERT_NE(anneau, nullptr);
    EXPECT_TRUE(anneau->isVisible());
    // The finding's x in millimetres is converted back to drawing units before becoming a pixel;
    // two pixels of slack absorb rounding.
    const QPoint attendu = PixelDeUnites(ctx, {26.815 / MmParUnite, 100});
    EXPECT_LE((anneau->geometry().center() - attendu).manhattanLength(), 2);
    // The ring is over the drawing, never in it nor in the typon.
    EXPECT_EQ(typon().surface().image(), avant);
    EXPECT_EQ(FormaterLignesElements(ctx.doc), fichierAvant);
    EXPECT_EQ(NombreMarques(ctx.doc), 0);

    // Hiding the results window must hide the ring with it.
    fenetre->hide();
    EXPECT_FALSE(anneau->isVisible());
}

TEST_F(VerificationDansLEditeur, NoFindingAndCancel) {
    deuxPastillesProches();
    // A cancelled dialog runs no check, so no results window is created.
    repondre(std::nullopt);
    entree("mnuVerifier").trigger();
    EXPECT_EQ(verification().fenetre(), nullptr);

    ReglesVerification etroit;
    // 0.25 mm is below the 0.29 mm gap, so the same pads now pass with an empty list.
    etroit.ecart = 0.25;
    repondre(etroit);
    entree("mnuVerifier").trigger();
    ASSERT_NE(verification().fenetre(), nullptr);
    EXPECT_EQ(verification().fenetre()->liste()->count(), 0);
    EXPECT_EQ(verification().fenetre()->findChild<QLabel*>(QStringLiteral("LblResume"))->text(),
              QStringLiteral("Aucun défaut trouvé."));
    // The dialog comes back with the rules last used.
    repondre(std::nullopt);
    entree("mnuVerifier").trigger();
    EXPECT_DOUBLE_EQ(initiales.ecart, 0.25);
}

TEST_F(VerificationDansLEditeur, FollowConnectionMarksKeptFromDeleteClearedByEscape) {
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 100, 100, 0, 0, 1, 1}));
    // The track runs from the first pad's centre to the second's and joins them; the fourth pad is
    // left unconnected.
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Pist", "N", 4, 100, 100, 200, 100, 1, 1}));
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 200, 100, 0, 0, 1, 1}));
    // 0.1 mm beyond the second pad.
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 210.3937F, 100, 0, 0, 1, 1}));
    typon().redessiner();
    const int total = TotalElements(ctx.doc);
    // Delete erases what a selection marked.
    InstallerSouris(ctx, typon());
    InstallerSelection(typon().services());

    entree("mnuSuivreConnexion").trigger();
    EXPECT_EQ(coordonnees(), QStringLiteral("Cliquez sur le cuivre à suivre."));
    // x 150 lies midway along the track; the click picks the copper under the cursor, and
    // everything connected to it is marked.
    QTest::mouseClick(&typon(), Qt::LeftButton, Qt::NoModifier, PixelDeUnites(ctx, {150, 100}));
    // Indices follow the order of adding, starting at 1, so [3] is the unconnected pad.
    EXPECT_TRUE(ctx.doc.Pastilles1[1].Marque);
    EXPECT_TRUE(ctx.doc.Pistes1[1].Marque);
    EXPECT_TRUE(ctx.doc.Pastilles1[2].Marque);
    EXPECT_FALSE(ctx.doc.Pastilles1[3].Marque);
    // Three elements: the two pads and the track that joins them.
    EXPECT_EQ(coordonnees(), QStringLiteral("Connexion : 3 éléments, 2 pastilles"));
    EXPECT_TRUE(verification().connexionAffichee());

    // A second click is the drawing's again: the follower took one click.
    typon().setFocus();
    // While the connection is shown, Delete keeps the marked elements even though the selection's
    // Delete is installed.
    QTest::keyClick(&typon(), Qt::Key_Delete);
    EXPECT_EQ(TotalElements(ctx.doc), total);
    EXPECT_EQ(NombreMarques(ctx.doc), 3);

    // Escape clears both the marks and the connection display, and still removes nothing.
    QTest::keyClick(&typon(), Qt::Key_Escape);
    EXPECT_EQ(NombreMarques(ctx.doc), 0);
    EXPECT_FALSE(verification().connexionAffichee());
    EXPECT_EQ(TotalElements(ctx.doc), total);

    entree("mnuSuivreConnexion").trigger();
    // A point with no copper marks nothing and says so in the status text.
    QTest::mouseClick(&typon(), Qt::LeftButton, Qt::NoModifier, PixelDeUnites(ctx, {150, 150}));
    EXPECT_EQ(coordonnees(), QStringLiteral("Aucun cuivre à cet endroit."));
    EXPECT_EQ(NombreMarques(ctx.doc), 0);
}

} // namespace
} // namespace velorne::test
