/*
 * Tests the front view, which opens from the frame's icon 7 as a full-screen black window. They
 * cover its labels, its background and how a click closes it and shows the frame again; a last
 * test checks how AjusterControles scales controls. SetUp opens the frame, installs the view
 * command and finds the CommandeVueAvant object by its name, and every test reaches the view
 * through that object. ouvrirVue clicks the icon and returns the command's window. fermee delivers
 * pending deferred deletions before it asks whether the command still holds a window.
 */
#include "document/document.h"
#include "frame/fixture_frame.h"
#include "project/commandes_projet.h"
#include "project/recuperation.h"
#include "render/qt_couleur.h"
#include "settings/ajuster_controles.h"
#include "settings/frm_vue_avant.h"
#include "ui/image_surface.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

namespace velorne::test {
namespace {

class VueAvant : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        ouvrir();
        InstallerVueAvant(ctx);
        // The command is looked up by object name under the typon, so InstallerVueAvant must have
        // run first.
        commande = typon().findChild<CommandeVueAvant*>(QStringLiteral("CommandeVueAvant"));
        ASSERT_NE(commande, nullptr);
    }

    FrmVueAvant* ouvrirVue() {
        frame->ImgIcone_Click(7);
        return commande->fenetre();
    }

    QWidget& controle(FrmVueAvant& vue, const char* nom) {
        auto* w = vue.findChild<QWidget*>(QString::fromUtf8(nom));
        // The name goes into the failure message, so a missing control is named in the output.
        EXPECT_NE(w, nullptr) << nom;
        return w != nullptr ? *w : vue;
    }

    // The background at a corner of the picture, where no element lies.
    static Couleur fond(FrmVueAvant& vue) {
        return DepuisQRgb(vue.PctVue().surface().image().pixel(1, 1));
    }

    // Whether the view was closed and deleted (its deletion is posted).
    bool fermee() {
        // Deferred deletions are normally delivered only by an event loop; sending them here lets
        // a close that calls deleteLater take effect, so fenetre() can report null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return commande->fenetre() == nullptr;
    }

    CommandeVueAvant* commande = nullptr;
};

TEST_F(VueAvant, TyponSansNomEnMajusculesCadreCacheEtFondDeDepart) {
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Car", "N", 5, 50, 50, 0, 0, 1, 1}));
    FrmVueAvant* ouverte = ouvrirVue();
    ASSERT_NE(ouverte, nullptr);
    FrmVueAvant& vue = *ouverte;
    // Opening the view is expected to set the drawing tool to 31.
    EXPECT_EQ(ctx.dessin.Outil, 31);
    // With no typon name the label shows TYPON (SANS_NOM), in capitals.
    EXPECT_EQ(vue.Label2().text(), "Projet : TYPON (SANS_NOM)");
    EXPECT_EQ(static_cast<QLabel&>(controle(vue, "Label1")).text(),
              "Un click n'importe où pour quitter ...");
    EXPECT_EQ(static_cast<QLabel&>(controle(vue, "Label3")).text(), "Fond");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(vue.isVisible());
    EXPECT_EQ(vue.palette().color(QPalette::Window), QColor(Qt::black));
    // The view covers the whole screen it is on.
    EXPECT_EQ(vue.size(), vue.screen()->geometry().size());
    EXPECT_EQ(fond(vue), (Couleur{254, 252, 218}));
    // The pad, at one pixel per unit, in the face-1 colour as seen from the component side.
    EXPECT_EQ(DepuisQRgb(vue.PctVue().surface().image().pixel(47, 47)),
              ctx.reglages.Couleurs[CouleurFace1]);
}

// The view draws at one pixel per unit: its texts are the size of zoom 1 whatever the editor's
// zoom, as its copper is.
TEST_F(VueAvant, LesTextesALEchelleDeLaVueQuelQueSoitLeZoom) {
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Txt", "HHHHHHHH", 0, 40, 40, 0, 0, 1, 1}));
    // Opens a view, finds the rightmost pixel that differs from the background in rows 30 to 79
    // from x 40 (where the text starts), then closes the view so the next call builds a new one.
    // For example, ink ending at x 75 gives 35. It returns -1 when no view opened.
    const auto largeurEncre = [this] {
        FrmVueAvant* vue = ouvrirVue();
        EXPECT_NE(vue, nullptr);
        if (vue == nullptr) {
            return -1;
        }
        const QImage& image = vue->PctVue().surface().image();
        const QRgb fondVue = image.pixel(1, 1);
        int droite = -1;
        for (int y = 30; y < 80; ++y) {
            for (int x = 40; x < image.width(); ++x) {
                if (image.pixel(x, y) != fondVue) {
                    droite = std::max(droite, x);
                }
            }
        }
        vue->close();
        fermee();
        return droite - 40;
    };
    ctx.doc.Zoom = 1.0F;
    const int auZoom1 = largeurEncre();
    ctx.doc.Zoom = 2.0F;
    const int auZoom2 = largeurEncre();
    // More than 20 pixels shows the eight letters were drawn at all; the width must then be the
    // same at zoom 2.
    EXPECT_GT(auZoom1, 20);
    EXPECT_EQ(auZoom2, auZoom1);
}

TEST_F(VueAvant, NomAccentueEnMajuscules) {
    // The extension is dropped and the accents are kept in the capitals: "carte été.tpn" gives
    // "CARTE ÉTÉ".
    ctx.doc.NomTypon = "carte été.tpn";
    FrmVueAvant* vue = ouvrirVue();
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vue->Label2().text(), "Projet : CARTE ÉTÉ");
}

TEST_F(VueAvant, UnEchantillonChangeLeFondSansFermerEtLeChoixReste) {
    FrmVueAvant* ouverte = ouvrirVue();
    ASSERT_NE(ouverte, nullptr);
    FrmVueAvant& vue = *ouverte;
    // The P2 sample sets a white background without closing the view; a click on Label3 afterwards
    // neither closes the view nor changes the choice.
    QTest::mouseClick(&controle(vue, "P2"), Qt::LeftButton);
    EXPECT_FALSE(fermee());
    EXPECT_EQ(fond(vue), Blanc);
    EXPECT_EQ(commande->FondVue, Blanc);
    QTest::mouseClick(&controle(vue, "Label3"), Qt::LeftButton);
    EXPECT_FALSE(fermee());
    EXPECT_EQ(commande->FondVue, Blanc);

    // The view closes on the press; its release goes to what is under the pointer then.
    QTest::mousePress(&vue.PctVue(), Qt::LeftButton);
    EXPECT_TRUE(fermee());
    EXPECT_TRUE(frame->isVisible());

    // Reopening through the menu still shows white, since the choice is held by the command in
    // FondVue and not by the deleted window.
    entree("mnuVue").trigger();
    ASSERT_NE(commande->fenetre(), nullptr);
    EXPECT_EQ(fond(*commande->fenetre()), Blanc);
}

TEST_F(VueAvant, UnClicSurLaFenetreOuLesEtiquettesFermeEtRameneLeCadre) {
    // The empty name stands for the view window itself.
    for (const char* cible : {"", "Label1", "Label2"}) {
        FrmVueAvant* ouverte = ouvrirVue();
        ASSERT_NE(ouverte, nullptr) << cible;
        FrmVueAvant& vue = *ouverte;
        QWidget& w = *cible == '\0' ? static_cast<QWidget&>(vue) : controle(vue, cible);
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(fermee()) << cible;
        EXPECT_TRUE(frame->isVisible()) << cible;
    }
}

// What a window manager does on Alt+F4 or the title bar's close button: close(), with the frame
// hidden behind the view, in a running event loop that Qt ends when its last window closes.
TEST_F(VueAvant, FermeeParLeGestionnaireDeFenetresRameneLeCadreEtLeProgrammeContinue) {
    // Sets up a recovery copy: a new step, one element and an unsaved document, so one timer tick
    // writes the copy file.
    InstallerCommandesProjet(ctx);
    InstallerRecuperation(ctx);
    Recuperation* recuperation = RecuperationDu(ctx);
    ASSERT_NE(recuperation, nullptr);
    ASSERT_TRUE(recuperation->active());
    ASSERT_TRUE(NouvelleEtape(ctx.doc));
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 8, 100, 100, 0, 0, 1, 0}));
    ctx.doc.Enregistre = false;
    recuperation->Timer_Timer();
    const std::filesystem::path copie = recuperation->fichiers().copie;
    ASSERT_TRUE(std::filesystem::exists(copie));
    FrmVueAvant* vue = ouvrirVue();
    ASSERT_NE(vue, nullptr);
    ASSERT_FALSE(frame->isVisible());
    // The view is the only visible window, so closing it could end the event loop;
    // lastWindowClosed is counted to check that it does not.
    ASSERT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    QSignalSpy dernierFermee(qApp, &QGuiApplication::lastWindowClosed);

    bool verifie = false;
    // The close is queued to run inside the event loop started below, as a window manager's close
    // would be.
    QTimer::singleShot(0, vue, [vue] { vue->close(); });
    // After 300 ms the frame must be back and the document, its unsaved state and the recovery
    // copy left as they were, with fins still 0. Exiting with 7 shows the loop was ended by this
    // check.
    QTimer::singleShot(300, qApp, [&] {
        verifie = true;
        EXPECT_TRUE(fermee());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(dernierFermee.count(), 0);
        EXPECT_FALSE(ctx.doc.Enregistre);
        EXPECT_EQ(TotalElements(ctx.doc), 1);
        EXPECT_TRUE(std::filesystem::exists(copie));
        EXPECT_EQ(fins, 0);
        QCoreApplication::exit(7);
    });
    // An event loop ended by Qt itself returns 0 before the check ran.
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(verifie);
}

TEST(AjusterControles, ChaqueControleSuitLeRapportSaufLaHauteurDesListes) {
    QWidget fenetre;
    auto* etiquette = new QLabel(&fenetre);
    etiquette->setGeometry(10, 20, 100, 40);
    auto* liste = new QComboBox(&fenetre);
    liste->setGeometry(50, 60, 80, 22);
    // Resizing from 200 by 100 to 400 by 300 gives ratios 2 and 3. The label at (10,20,100,40)
    // becomes (20,60,200,120), the combo box keeps its height of 22, and the new size is stored as
    // the old one for the next call.
    Redimensionnement r{200, 100, 400, 300};
    AjusterControles(fenetre, r);
    EXPECT_EQ(etiquette->geometry(), QRect(20, 60, 200, 120));
    EXPECT_EQ(liste->geometry(), QRect(100, 180, 160, 22));
    EXPECT_FLOAT_EQ(r.RapportX, 2);
    EXPECT_FLOAT_EQ(r.RapportY, 3);
    EXPECT_EQ(r.AncienneLargeur, 400);
    EXPECT_EQ(r.AncienneHauteur, 300);
}

} // namespace
} // namespace velorne::test
