/*
 * Checks FrmPistePastille, the size dialog for tracks and pads, and DessinerApercuOutil, which
 * draws a tool's shape. The dialog lays out a row of samples for the current tool. Clicking a
 * sample or typing a size sets TailleCourante in the context and calls surTailleChoisie. Clicking
 * the field clears the choice and calls surTailleEffacee. The two options set ChoixDirect and call
 * ecrireReglages. The fixture runs the dialog modally through scripted dialogs, and starts
 * TailleCourante at 7 so that an unchanged size can be seen.
 */
#include "settings/frm_piste_pastille.h"
#include "settings/frm_piste_pastille_apercu.h"
#include "support/dialogues_scriptes.h"
#include "ui/contexte_application.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velorne {
namespace {

const QString MessageNonNombre =
    QStringLiteral("La taille doit être un nombre positif, par exemple 1,5.");

class FrmPistePastilleTest : public ::testing::Test {
protected:
    // Each callback only counts its calls, so the tests can check how often the dialog reads,
    // clears or writes.
    FrmPistePastilleTest() {
        ctx.dialogues = &dialogues;
        ctx.edition.TailleCourante = 7;
        frm.surTailleChoisie = [this] { ++lectures; };
        frm.surTailleEffacee = [this] { ++effacements; };
        frm.ecrireReglages = [this] { ++ecritures; };
    }
    // Some tests change the default locale, and it is put back here. localeAvant, declared first,
    // captured the default before anything else ran.
    ~FrmPistePastilleTest() override { QLocale::setDefault(localeAvant); }

    // Both the drawing tool and the sized tool are set before the samples are laid out for it.
    void choisirOutil(std::int16_t outil) {
        ctx.dessin.Outil = outil;
        ctx.edition.OutilTaille = outil;
        frm.disposerEchantillons(outil);
    }
    QLabel* PctD(int k) { return frm.findChild<QLabel*>(QStringLiteral("PctD_%1").arg(k)); }
    QLineEdit* TxtTaille() { return frm.findChild<QLineEdit*>(QStringLiteral("TxtTaille")); }
    void cliquer(const char* nom) {
        QTest::mouseClick(frm.findChild<QWidget*>(QString::fromLatin1(nom)), Qt::LeftButton);
    }
    // Pixel (1,1) is the sample's background: yellow for the chosen sample, white for the others.
    QRgb fondDe(int k) { return PctD(k)->pixmap().toImage().pixel(1, 1); }
    // Runs the dialog through the scripted layer with the given action.
    int ouvrir(std::function<void(FrmPistePastille&)> action) {
        // The action runs while the dialog is open, and the result it returns is what the modal
        // call gives back.
        dialogues.agir([action](QDialog& d) {
            auto& f = static_cast<FrmPistePastille&>(d);
            action(f);
            return f.result();
        });
        return dialogues.modal(frm);
    }

    QLocale localeAvant;
    ContexteApplication ctx;
    DialoguesScriptes dialogues;
    // ctx is declared before frm, which is built on it.
    FrmPistePastille frm{ctx};
    int lectures = 0;
    int effacements = 0;
    int ecritures = 0;
};

TEST_F(FrmPistePastilleTest, ChoixDirectUnClicSurUnePresentationFermeLaFenetre) {
    ctx.reglages.ChoixDirect = true;
    choisirOutil(0);
    bool resteOuverte = true;
    EXPECT_EQ(ouvrir([&](FrmPistePastille& f) {
                  // With ChoixDirect on, one click on sample 2 picks size 3 and closes the dialog
                  // as accepted.
                  QTest::mouseClick(PctD(2), Qt::LeftButton);
                  resteOuverte = f.isVisible();
              }),
              QDialog::Accepted);
    EXPECT_FALSE(resteOuverte);
    EXPECT_FLOAT_EQ(ctx.edition.TailleCourante, 3.0F);
    EXPECT_EQ(frm.TailleRetenue(), 3.0F);
    EXPECT_EQ(TxtTaille()->text(), QStringLiteral("3"));
    EXPECT_GE(lectures, 1);
    EXPECT_TRUE(dialogues.toutConsomme());
}

// For tool 0, sample k shows and stores k+1. For tools 1 to 4 it shows 2(k+1) and stores half of
// that; for example, tool 2, sample 7 shows 16 and stores 8.
struct CasPresentation {
    std::int16_t outil;
    int k;
    const char* champ;  // shown while the window is open
    float taille;       // stored
    const char* retour; // the field once closed: the stored size
};

class PresentationTest : public FrmPistePastilleTest,
                         public ::testing::WithParamInterface<CasPresentation> {};

TEST_P(PresentationTest, LeChampMontreLaTailleVueEtLaTailleStockeeEnSort) {
    const CasPresentation c = GetParam();
    ctx.reglages.ChoixDirect = false;
    choisirOutil(c.outil);
    QString champ;
    bool resteOuverte = false;
    QRgb choisie = 0;
    QRgb autre = 0;
    ouvrir([&](FrmPistePastille& f) {
        QTest::mouseClick(PctD(c.k), Qt::LeftButton);
        champ = TxtTaille()->text();
        resteOuverte = f.isVisible();
        choisie = fondDe(c.k);
        // A second sample, 8 when 9 is the one chosen, checks that only the choice turns yellow.
        autre = fondDe(c.k == 9 ? 8 : 9);
        QTest::mouseClick(f.CmdExit(), Qt::LeftButton);
    });
    EXPECT_EQ(champ, QString::fromLatin1(c.champ));
    EXPECT_TRUE(resteOuverte);
    EXPECT_EQ(choisie, qRgb(255, 255, 0));
    EXPECT_EQ(autre, qRgb(255, 255, 255));
    EXPECT_FLOAT_EQ(ctx.edition.TailleCourante, c.taille);
    EXPECT_EQ(TxtTaille()->text(), QString::fromLatin1(c.retour));
    EXPECT_FALSE(frm.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Outils, PresentationTest,
                         ::testing::Values(CasPresentation{0, 2, "3", 3.0F, "3"},
                                           CasPresentation{0, 9, "10", 10.0F, "10"},
                                           CasPresentation{1, 2, "6", 3.0F, "3"},
                                           CasPresentation{2, 7, "16", 8.0F, "8"},
                                           CasPresentation{3, 4, "10", 5.0F, "5"},
                                           CasPresentation{4, 2, "6", 3.0F, "3"}));

// Each typed dot becomes a comma, even a second one that leaves the text invalid.
TEST_F(FrmPistePastilleTest, UnPointTapeDevientUneVirgule) {
    choisirOutil(0);
    ouvrir([&](FrmPistePastille&) {
        QTest::mouseClick(TxtTaille(), Qt::LeftButton);
        QTest::keyClicks(TxtTaille(), QStringLiteral("1.5"));
        EXPECT_EQ(TxtTaille()->text(), QStringLiteral("1,5"));
        QTest::keyClicks(TxtTaille(), QStringLiteral(".2"));
        EXPECT_EQ(TxtTaille()->text(), QStringLiteral("1,5,2"));
    });
}

struct CasSaisie {
    QLocale::Language langue;
    std::int16_t outil;
    const char* texte;
    float taille;
};

class SaisieTest : public FrmPistePastilleTest, public ::testing::WithParamInterface<CasSaisie> {};

TEST_P(SaisieTest, CmdExitPrendLaTailleTapee) {
    const CasSaisie c = GetParam();
    QLocale::setDefault(QLocale(c.langue));
    choisirOutil(c.outil);
    EXPECT_EQ(ouvrir([&](FrmPistePastille& f) {
                  QTest::mouseClick(TxtTaille(), Qt::LeftButton);
                  QTest::keyClicks(TxtTaille(), QString::fromLatin1(c.texte));
                  QTest::mouseClick(f.CmdExit(), Qt::LeftButton);
              }),
              QDialog::Accepted);
    EXPECT_FLOAT_EQ(ctx.edition.TailleCourante, c.taille);
    EXPECT_EQ(frm.TailleRetenue(), c.taille);
    EXPECT_GE(lectures, 1);
    EXPECT_TRUE(dialogues.messages().empty());
    // The large preview shows the size chosen: a track of 1,5 is one pixel thick at the centre.
    const QImage apercu = frm.PctPistePastille()->pixmap().toImage();
    EXPECT_EQ(apercu.pixel(apercu.width() / 2, apercu.height() / 2), qRgb(0, 0, 0));
}

// Dot and comma are both read as the decimal mark whatever the locale. Tools 1 and 2 store half
// the typed size, so 1,5 gives 0.75 and 12 gives 6.
INSTANTIATE_TEST_SUITE_P(Locales, SaisieTest,
                         ::testing::Values(CasSaisie{QLocale::French, 1, "1,5", 0.75F},
                                           CasSaisie{QLocale::French, 0, "1,5", 1.5F},
                                           CasSaisie{QLocale::French, 2, "12", 6.0F},
                                           CasSaisie{QLocale::French, 0, "1.5", 1.5F},
                                           CasSaisie{QLocale::English, 0, "1,5", 1.5F},
                                           CasSaisie{QLocale::English, 1, "2.5", 1.25F}));

TEST_F(FrmPistePastilleTest, UnTexteQuiNestPasUnNombreEstRefuse) {
    QLocale::setDefault(QLocale(QLocale::French));
    // A second comma, a sign, infinity, NaN and a unit must each be refused.
    const char* mauvais[] = {"abc", "1,5,2", "-3", "inf", "nan", "3 mm"};
    choisirOutil(1);
    for (const char* texte : mauvais) {
        const auto avant = dialogues.messages().size();
        bool resteOuverte = false;
        ouvrir([&](FrmPistePastille& f) {
            // setText bypasses the dot-to-comma typing, so each text is checked exactly as given.
            TxtTaille()->setText(QString::fromLatin1(texte));
            QTest::mouseClick(f.CmdExit(), Qt::LeftButton);
            resteOuverte = f.isVisible();
            EXPECT_EQ(TxtTaille()->text(), QString::fromLatin1(texte));
        });
        // The dialog stays open with the text untouched, and the warning is an OK box with an
        // exclamation icon.
        EXPECT_TRUE(resteOuverte) << texte;
        ASSERT_EQ(dialogues.messages().size(), avant + 1) << texte;
        const MessageAffiche& m = dialogues.messages().back();
        EXPECT_EQ(m.texte, MessageNonNombre);
        EXPECT_EQ(m.titre, QStringLiteral("Velorne"));
        EXPECT_EQ(m.boutons, Boutons::OK);
        EXPECT_EQ(m.icone, Icone::Exclamation);
        EXPECT_FLOAT_EQ(ctx.edition.TailleCourante, 7.0F) << texte;
        EXPECT_FALSE(frm.TailleRetenue().has_value());
        // Nothing chosen: the field goes back to the stored size of the tool.
        EXPECT_EQ(TxtTaille()->text(), QStringLiteral("5"));
    }
}

TEST_F(FrmPistePastilleTest, ChampVideLaTailleResteEtLeChampRendLaTailleStockee) {
    ctx.edition.TaillesOutils[2] = 4;
    choisirOutil(2);
    // Text left in the field before opening is cleared when the dialog opens.
    TxtTaille()->setText(QStringLiteral("9"));
    QString aLOuverture = QStringLiteral("?");
    EXPECT_EQ(ouvrir([&](FrmPistePastille& f) {
                  aLOuverture = TxtTaille()->text();
                  QTest::mouseClick(f.CmdExit(), Qt::LeftButton);
              }),
              QDialog::Accepted);
    // An empty field on exit is accepted but changes nothing and calls no read. The field then
    // shows 4, the stored size of tool 2.
    EXPECT_TRUE(aLOuverture.isEmpty());
    EXPECT_FLOAT_EQ(ctx.edition.TailleCourante, 7.0F);
    EXPECT_EQ(TxtTaille()->text(), QStringLiteral("4"));
    EXPECT_EQ(lectures, 0);
}

TEST_F(FrmPistePastilleTest, CliquerDansLeChampEffaceLeChoixEnCours) {
    ctx.reglages.ChoixDirect = false;
    choisirOutil(0);
    ouvrir([&](FrmPistePastille& f) {
        QTest::mouseClick(PctD(4), Qt::LeftButton);
        ASSERT_EQ(fondDe(4), qRgb(255, 255, 0));
        QTest::mouseClick(TxtTaille(), Qt::LeftButton);
        // Clicking the field turns the chosen sample white again, empties the field and calls
        // surTailleEffacee once.
        EXPECT_EQ(fondDe(4), qRgb(255, 255, 255));
        EXPECT_TRUE(TxtTaille()->text().isEmpty());
        EXPECT_EQ(effacements, 1);
        f.reject();
    });
    // Closed without a size: the preset tried is forgotten and the read-out shown again.
    EXPECT_FLOAT_EQ(ctx.edition.TailleCourante, 7.0F);
    EXPECT_EQ(TxtTaille()->text(), QStringLiteral("3"));
    EXPECT_EQ(lectures, 2);
}

TEST_F(FrmPistePastilleTest, LesOptionsReglentChoixDirectEtReecriventLesReglages) {
    ctx.reglages.ChoixDirect = true;
    bool opt2Coche = false;
    ouvrir([&](FrmPistePastille& f) {
        opt2Coche = f.Opt2()->isChecked() && !f.Opt1()->isChecked();
        // The click lands near the left edge at half height. OK_oui turns ChoixDirect off and
        // OK_non turns it on, and each click writes the settings once.
        QTest::mouseClick(f.Opt1(), Qt::LeftButton, {}, QPoint(6, f.Opt1()->height() / 2));
        EXPECT_FALSE(ctx.reglages.ChoixDirect);
        EXPECT_EQ(ecritures, 1);
        QTest::mouseClick(f.Opt2(), Qt::LeftButton, {}, QPoint(6, f.Opt2()->height() / 2));
        EXPECT_TRUE(ctx.reglages.ChoixDirect);
        EXPECT_EQ(ecritures, 2);
    });
    EXPECT_TRUE(opt2Coche);
    ctx.reglages.ChoixDirect = false;
    // On opening, the options follow ChoixDirect without writing the settings.
    ouvrir([&](FrmPistePastille& f) { EXPECT_TRUE(f.Opt1()->isChecked()); });
    EXPECT_EQ(ecritures, 2);
}

TEST_F(FrmPistePastilleTest, TextesEtCouleurs) {
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("     Taille de Piste ou Pastille...."));
    const auto* invite = frm.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(
        invite->text(),
        QStringLiteral("Taille personnalisée : clicker dans la fenêtre et inscrire la taille."));
    const auto* cadre = frm.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->title(), QStringLiteral("Demande de confirmation du choix ?"));
    EXPECT_EQ(frm.Opt1()->text(), QStringLiteral("OK_oui"));
    EXPECT_EQ(frm.Opt2()->text(), QStringLiteral("OK_non"));
    EXPECT_EQ(frm.CmdExit()->objectName(), QStringLiteral("CmdExit"));
    const QWidget* colores[] = {cadre, invite, frm.Opt1(), frm.Opt2(), frm.lbl(0), frm.lbl(9)};
    for (const QWidget* w : colores) {
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(220, 180, 120))
            << w->objectName().toStdString();
    }
}

struct CasDisposition {
    std::int16_t outil;
    std::vector<int> legendes; // captions of the visible samples, from sample 2 on
    int gauche;                // left of sample 2, pixels
};

TEST_F(FrmPistePastilleTest, DispositionDesPresentationsSelonLOutil) {
    // Tool 0 shows eight samples, captioned 3 to 10. Tools 1 and 2 show six, captioned 6 to 16 in
    // steps of 2. Tools 3 and 4 show three. Tool 5 shows none. The fewer the samples, the further
    // right sample 2 starts.
    const CasDisposition cas[] = {
        {0, {3, 4, 5, 6, 7, 8, 9, 10}, 20},
        {1, {6, 8, 10, 12, 14, 16}, 53},
        {2, {6, 8, 10, 12, 14, 16}, 53},
        {3, {6, 8, 10}, 103},
        {4, {6, 8, 10}, 103},
        {5, {}, 0},
    };
    frm.show();
    for (const CasDisposition& c : cas) {
        frm.disposerEchantillons(c.outil);
        std::vector<int> visibles;
        for (int k = 0; k < FrmPistePastille::NbEchantillons; ++k) {
            EXPECT_EQ(frm.PctD(k)->isVisible(), frm.lbl(k)->isVisible());
            if (frm.lbl(k)->isVisible()) {
                visibles.push_back(frm.lbl(k)->text().toInt());
                // Samples sit at y 120, with their caption 16 pixels above at the same x.
                EXPECT_EQ(frm.PctD(k)->y(), 120);
                EXPECT_EQ(frm.lbl(k)->y(), 104);
                EXPECT_EQ(frm.lbl(k)->x(), frm.PctD(k)->x());
            }
        }
        EXPECT_EQ(visibles, c.legendes) << c.outil;
        if (!visibles.empty()) {
            // Sample 1 stays hidden for every tool; the row begins at sample 2.
            EXPECT_FALSE(frm.PctD(1)->isVisible());
            EXPECT_EQ(frm.PctD(2)->x(), c.gauche);
        }
    }
}

TEST_F(FrmPistePastilleTest, ChaqueOuvertureVideLeChampEtRemetLesPresentationsEnBlanc) {
    ctx.reglages.ChoixDirect = false;
    choisirOutil(1);
    ouvrir([&](FrmPistePastille& f) {
        QTest::mouseClick(PctD(3), Qt::LeftButton);
        QTest::mouseClick(f.CmdExit(), Qt::LeftButton);
    });
    ouvrir([&](FrmPistePastille&) {
        EXPECT_TRUE(TxtTaille()->text().isEmpty());
        EXPECT_EQ(fondDe(3), qRgb(255, 255, 255));
        // Each sample shows the pad at its own size: sample 3 is a disc of radius 4.
        const QImage img = PctD(3)->pixmap().toImage();
        const int c = img.width() / 2;
        // Sample 3 of tool 1 is captioned 8, so it draws a disc of radius 4: four pixels right of
        // the centre is black, five is white.
        EXPECT_EQ(img.pixel(c + 4, c), qRgb(0, 0, 0));
        EXPECT_EQ(img.pixel(c + 5, c), qRgb(255, 255, 255));
    });
    // The second opening chose nothing, so no size is retained from the first.
    EXPECT_FALSE(frm.TailleRetenue().has_value());
}

// Pixels of the preview of each sized tool, centred on (15, 15) of a 30-pixel image.
struct CasApercu {
    std::int16_t outil;
    float taille;
    std::vector<QPoint> noirs;
    std::vector<QPoint> blancs;
};

TEST(ApercuOutil, FormesALaTailleDemandee) {
    // Tool 0 draws a band across the whole width, as many rows thick as the size around row 15: 3
    // gives rows 14 to 16, 4 gives 13 to 16. Tool 1 draws a disc of radius 3. Tool 2 draws a
    // square reaching 2 pixels from the centre, corners included. Tools 3 and 4 reach 4 pixels
    // along x or along y and 2 across. Tool 5 and a negative size draw nothing.
    const CasApercu cas[] = {
        {0, 3, {{0, 14}, {29, 16}}, {{0, 13}, {0, 17}}},
        {0, 4, {{5, 13}, {5, 16}}, {{5, 12}, {5, 17}}},
        {0, 1, {{5, 15}}, {{5, 14}, {5, 16}}},
        {1, 3, {{18, 15}, {15, 12}}, {{19, 15}, {18, 18}}},
        {2, 2, {{13, 13}, {17, 17}}, {{18, 15}, {15, 12}}},
        {3, 2, {{19, 15}, {11, 15}, {15, 13}}, {{20, 15}, {15, 12}}},
        {4, 2, {{15, 19}, {15, 11}, {13, 15}}, {{15, 20}, {12, 15}}},
        {5, 3, {}, {{15, 15}}},
        {1, -2, {}, {{15, 15}}},
    };
    for (const CasApercu& c : cas) {
        QImage img(30, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        DessinerApercuOutil(img, c.outil, c.taille);
        for (const QPoint& p : c.noirs) {
            EXPECT_EQ(img.pixel(p), qRgb(0, 0, 0))
                << c.outil << " " << c.taille << " " << p.x() << "," << p.y();
        }
        for (const QPoint& p : c.blancs) {
            EXPECT_EQ(img.pixel(p), qRgb(255, 255, 255))
                << c.outil << " " << c.taille << " " << p.x() << "," << p.y();
        }
    }
}

} // namespace
} // namespace velorne
