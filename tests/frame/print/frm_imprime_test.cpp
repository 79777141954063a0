/*
 * Tests the print options dialog and the print command. The checks cover the dialog's texts and
 * defaults, and how mirror, faces, zoom, offsets, paper, orientation, calibration and copies
 * change both the options it returns and its preview image. They also cover what each way of
 * closing the dialog does. The fixture replaces the command's default printer and paper with
 * lambdas that read its own fields, and records sounds, so tests choose the printer and count how
 * often it is asked for. Preview checks read pixels of the dialog's preview image, where any
 * non-white pixel is ink. The last test prints for real only when CUPS's default queue is a
 * cups-pdf one, and compares that output with the PDF the exporter writes.
 */
#include "frame/fixture_frame.h"
#include "print/commande_impression.h"
#include "print/frm_imprime.h"
#include "print/impression.h"
#include "print/pdf_outils.h"
#include "render/qt_couleur.h"
#include "settings/core/fichier_reglages.h"
#include "ui/fenetre_typon.h"
#include "ui/image_surface.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace velorne::test {
namespace {

namespace fs = std::filesystem;

class ImpressionCommande : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        ouvrir();
        InstallerImpression(ctx);
        // Found by object name. ASSERT_NE stops the test if the print command was not installed.
        commande = typon().findChild<CommandeImpression*>(QStringLiteral("CommandeImpression"));
        ASSERT_NE(commande, nullptr);
        // Each call is counted, so a test can tell whether printing got as far as asking for a
        // printer. A default-built QPrinterInfo is null.
        commande->imprimanteParDefaut = [this] {
            ++demandesImprimante;
            return imprimante;
        };
        // papier is read at each call, so a test can change it before the dialog opens.
        commande->papierParDefaut = [this] { return papier; };
        // Sounds are recorded instead of played.
        ctx.JouerSon = [this](int n) { sons.push_back(n); };
    }

    FrmImprime& dialogue() { return commande->frmImprime(); }

    // On a missing control the failure is recorded and a static, default-built widget is returned,
    // so the test goes on without dereferencing null. Each W has its own static.
    template <typename W> W& controle(const char* nom) {
        W* w = dialogue().findChild<W*>(QString::fromUtf8(nom));
        if (w == nullptr) {
            ADD_FAILURE() << "no control " << nom;
            static W vide;
            return vide;
        }
        return *w;
    }

    // Preview pixels other than the paper's white in a rectangle.
    static long encre(FrmImprime& d, QRect zone) {
        const QImage& image = d.PctImprime().surface().image();
        // The zone is clipped to the image first, so a rectangle partly off the preview counts
        // only what lies inside.
        zone = zone.intersected(image.rect());
        long n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x) {
                n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return n;
    }

    // Converts a preview pixel to a Couleur so it can be compared with the settings' colours.
    Couleur apercu(int x, int y) {
        return DepuisQRgb(dialogue().PctImprime().surface().image().pixel(x, y));
    }

    // Adds a pad of this size at (x, y) on this face.
    void ajouterPastille(std::int16_t face, float x, float y, float taille) {
        ASSERT_TRUE(AjouterElement(ctx.doc, {"Car", "N", taille, x, y, 0, 0, face, 1}));
    }

    CommandeImpression* commande = nullptr;
    QPrinterInfo imprimante;
    // A4 unless a test changes it.
    QPageSize papier{QPageSize::A4};
    int demandesImprimante = 0;
    std::vector<int> sons;
};

TEST_F(ImpressionCommande, LeDialogueMontreSesTextesFrancais) {
    FrmImprime& d = dialogue();
    // The leading spaces are part of the expected title.
    EXPECT_EQ(d.windowTitle(), "  Options d'impression");
    const std::pair<const char*, const char*> textes[] = {
        {"ChkTypon", "Imprimer face cuivre"},
        {"ChkTypon2", "Imprimer face composants"},
        {"ChkSeri", "Imprimer sérigraphie"},
        {"ChkTitre", "Imprimer titre"},
    };
    for (const auto& [nom, texte] : textes) {
        EXPECT_EQ(controle<QCheckBox>(nom).text(), QString::fromUtf8(texte)) << nom;
    }
    const std::pair<const char*, const char*> options[] = {
        {"OptH", "Horizontal"}, {"OptV", "Vertical"}, {"OptS", "Sans"},
        {"OptPo", "Portrait"},  {"OptPa", "Paysage"},
    };
    for (const auto& [nom, texte] : options) {
        EXPECT_EQ(controle<QRadioButton>(nom).text(), QString::fromUtf8(texte)) << nom;
    }
    EXPECT_EQ(controle<QGroupBox>("Miroir").title(), "Miroir");
    EXPECT_EQ(controle<QLabel>("LblZ").text(), "100 %");
    // The defaults: copper face checked, no mirror, portrait.
    EXPECT_TRUE(controle<QCheckBox>("ChkTypon").isChecked());
    EXPECT_TRUE(controle<QRadioButton>("OptS").isChecked());
    EXPECT_TRUE(controle<QRadioButton>("OptPo").isChecked());
}

TEST_F(ImpressionCommande, UnMiroirGriseLaSerigraphieSansLaRameneAvecSonEtat) {
    FrmImprime& d = dialogue();
    d.show();
    QCheckBox& seri = controle<QCheckBox>("ChkSeri");
    // Silkscreen is checked before mirroring, so the test can see that this state comes back.
    seri.click();
    ASSERT_TRUE(seri.isChecked());
    // It would print the wrong way round over the mirrored copper: not printed, and shown so.
    for (const char* miroir : {"OptH", "OptV"}) {
        controle<QRadioButton>(miroir).click();
        EXPECT_FALSE(seri.isEnabled()) << miroir;
        EXPECT_FALSE(seri.isChecked()) << miroir;
        // options() follows the box, so a mirror takes silkscreen out of what prints.
        EXPECT_FALSE(d.options().serigraphie) << miroir;
    }
    // Without a mirror the box comes back checked, because it was checked before.
    controle<QRadioButton>("OptS").click();
    EXPECT_TRUE(seri.isEnabled());
    EXPECT_TRUE(seri.isChecked());
    EXPECT_TRUE(d.options().serigraphie);
    EXPECT_EQ(d.options().miroir, MiroirImpression::Sans);
}

// The preview shows what will print: the mirror, the texts and the silkscreen or not.
TEST_F(ImpressionCommande, LApercuMontreLeMiroirLesTextesEtLaSerigraphie) {
    ajouterPastille(1, 100, 100, 10);
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Rect", "N", 0, 100, 300, 300, 400, 1, 1}));
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Txt", "HHHHHH", 0, 100, 200, 0, 1, 1, 1}));
    FrmImprime& d = dialogue();
    d.show();
    // Silkscreen starts unchecked and is turned on here.
    controle<QCheckBox>("ChkSeri").click();
    const QImage& image = d.PctImprime().surface().image();
    // The same count as encre, but without clipping; every rectangle used here lies inside the
    // preview.
    const auto encre = [&image](QRect zone) {
        long n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x) {
                n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return n;
    };
    // A fifth of the size: pad at (20, 20), text from (20, 40), silkscreen box (20, 60)-(60, 80).
    const QRect texte(21, 40, 10, 2);
    // A one-pixel strip along the silkscreen box's top edge at y = 60.
    const QRect seri(30, 60, 20, 1);
    EXPECT_GT(encre(texte), 0) << "the text is shown";
    EXPECT_GT(encre(seri), 0);
    // The sheet is 11900 twips wide, 165.3 preview pixels: x becomes 165.3 - x.
    controle<QRadioButton>("OptH").click();
    // The pad at 20 mirrors to 165.3 - 20 ≈ 145, so the box from 142 to 148 holds it and the box
    // from 17 to 23 is empty.
    EXPECT_EQ(encre(QRect(17, 17, 7, 7)), 0);
    EXPECT_GT(encre(QRect(142, 17, 7, 7)), 0);
    EXPECT_EQ(encre(texte), 0);
    // The text, from x = 21 to 30, lands at 165 - 31 = 134 to 143.
    EXPECT_GT(encre(QRect(165 - 31, 40, 10, 2)), 0) << "the text turned over with the copper";
    EXPECT_EQ(encre(seri), 0) << "no silkscreen under a mirror";
    controle<QRadioButton>("OptV").click();
    // The vertical mirror moves the pad away from the top-left corner.
    EXPECT_EQ(apercu(18, 18), Blanc);
    EXPECT_EQ(encre(texte), 0);
    controle<QRadioButton>("OptS").click();
    EXPECT_EQ(apercu(18, 18), ctx.reglages.Couleurs[CouleurFace1]);
    EXPECT_GT(encre(texte), 0);
    EXPECT_GT(encre(seri), 0);
}

// The printer's paper, not A4, bounds the copies and places the preview's mirror axis.
TEST_F(ImpressionCommande, LePapierDeLImprimanteBorneLesCopiesEtPlaceLeMiroir) {
    ajouterPastille(1, 100, 100, 10);
    FrmImprime& d = dialogue();
    d.show();
    QSpinBox& copies = controle<QSpinBox>("SpnCopies");
    // The maximum on A4, kept as the reference for the smaller and the larger sheet.
    const int surA4 = copies.maximum();
    const struct {
        QPageSize::PageSizeId papier;
        double largeurPoints;
    } cas[] = {{QPageSize::A5, 420}, {QPageSize::Letter, 612}, {QPageSize::A4, 595}};
    for (const auto& [papier, largeurPoints] : cas) {
        SCOPED_TRACE(QPageSize::name(papier).toStdString());
        d.choisirPapier(QPageSize(papier));
        // Resets the OptH mirror that the previous pass left on, before the copies are compared.
        controle<QRadioButton>("OptS").click();
        EXPECT_EQ(d.options().papier.id(), papier);
        {
            PassageLecteur lecteur = ctx.lecteur();
            // The spin box maximum must equal what GrilleDesCopiesFeuille finds fits with the
            // current options.
            EXPECT_EQ(copies.maximum(),
                      GrilleDesCopiesFeuille(lecteur.rendu, d.options()).tiennent());
        }
        // A5 must hold fewer copies than A4, Letter more.
        if (papier == QPageSize::A5) {
            EXPECT_LT(copies.maximum(), surA4);
        } else if (papier == QPageSize::Letter) {
            EXPECT_GT(copies.maximum(), surA4);
        }
        // The pad at 20 preview pixels comes to the sheet's width less 20.
        controle<QRadioButton>("OptH").click();
        // Points times 20 give twips, at 72 twips per preview pixel. A4 gives int(595 × 20 / 72) -
        // 20 = 165 - 20 = 145; A5 gives 96 and Letter 150.
        const int miroir = static_cast<int>(largeurPoints * 20 / (14.4 * 5)) - 20;
        EXPECT_GT(encre(d, QRect(miroir - 3, 17, 7, 7)), 0) << miroir;
        // Boxes 10 pixels to either side stay empty, so the pad sits at that x and not merely near
        // it.
        EXPECT_EQ(encre(d, QRect(miroir - 13, 17, 7, 7)), 0);
        EXPECT_EQ(encre(d, QRect(miroir + 7, 17, 7, 7)), 0);
    }
    // An invalid QPageSize, as from a printer that reports no paper, falls back to A4.
    d.choisirPapier(QPageSize());
    EXPECT_EQ(d.options().papier.id(), QPageSize::A4) << "A4 when the printer does not say";
}

// The print command opens the dialog on the default printer's paper, A4 when it has none.
TEST_F(ImpressionCommande, LeDialogueSOuvreSurLePapierDeLImprimante) {
    ajouterPastille(1, 100, 100, 10);
    // Each pair holds the paper the default printer reports and the paper the dialog must open on.
    for (const auto& [donne, attendu] : {std::pair{QPageSize(QPageSize::A5), QPageSize::A5},
                                         std::pair{QPageSize(), QPageSize::A4}}) {
        papier = donne;
        // The check runs inside the script while the dialog is open; Rejected then closes it.
        dialogues.agir([this, attendu](QDialog&) {
            EXPECT_EQ(dialogue().options().papier.id(), attendu);
            PassageLecteur lecteur = ctx.lecteur();
            EXPECT_EQ(controle<QSpinBox>("SpnCopies").maximum(),
                      GrilleDesCopiesFeuille(lecteur.rendu, dialogue().options()).tiennent());
            return int(QDialog::Rejected);
        });
        entree("mnuPrintForm").trigger();
        EXPECT_TRUE(dialogues.toutConsomme());
    }
}

// The calibration starts from the settings, changes the preview and is kept on printing.
TEST_F(ImpressionCommande, LaCorrectionVientDesReglagesEtYRetourne) {
    ctx.reglages.CorrectionX = 99.5F;
    FrmImprime& d = dialogue();
    d.show();
    QDoubleSpinBox& x = controle<QDoubleSpinBox>("TxtCorrectionX");
    QDoubleSpinBox& y = controle<QDoubleSpinBox>("TxtCorrectionY");
    // Shown with a decimal comma, two decimals and a percent suffix.
    EXPECT_EQ(x.text(), "99,50 %");
    EXPECT_EQ(y.text(), "100,00 %");
    EXPECT_DOUBLE_EQ(x.minimum(), 95);
    EXPECT_DOUBLE_EQ(x.maximum(), 105);
    y.setValue(101.25);
    EXPECT_EQ(d.options().correction, (CorrectionImpression{99.5F, 101.25F}));
    // The spin box clamps 200 to its maximum of 105, and options() follows the spin box.
    y.setValue(200);
    EXPECT_FLOAT_EQ(d.options().correction.y, 105);
    // The stop button closes the dialog without saving the calibration to the settings.
    controle<QPushButton>("cmdSTOP").click();
    EXPECT_FLOAT_EQ(ctx.reglages.CorrectionY, 100) << "a cancelled print keeps nothing";
    d.show();
    y.setValue(101.25);
    // CmdImprime stores the calibration in memory and in the settings file, even though no printer
    // is set here.
    controle<QPushButton>("CmdImprime").click();
    EXPECT_FLOAT_EQ(ctx.reglages.CorrectionY, 101.25F);
    EXPECT_FLOAT_EQ(LireReglages(ctx.doc.DossierProgramme).CorrectionY, 101.25F);
}

// "Copies sur la feuille" goes up to what fits with the choices of the moment; the preview
// shows every copy.
TEST_F(ImpressionCommande, LesCopiesSurLaFeuilleSontBorneesEtMontrees) {
    // A 3-unit pad at (20, 20), small enough that many copies fit.
    ajouterPastille(1, 20, 20, 3);
    FrmImprime& d = dialogue();
    d.show();
    QSpinBox& copies = controle<QSpinBox>("SpnCopies");
    EXPECT_EQ(controle<QLabel>("LblCopies").text(), "Copies sur la feuille");
    EXPECT_EQ(copies.value(), 1);
    const int auPlus = copies.maximum();
    // More than a hundred such copies fit on A4.
    EXPECT_GT(auPlus, 100);
    copies.setValue(3);
    EXPECT_EQ(d.options().copies, 3);
    const QImage& image = d.PctImprime().surface().image();
    int taches = 0;
    bool dansUneTache = false;
    // Counts runs of ink along preview row 4, which crosses the pad of each copy laid side by side
    // on the top row; three copies give three runs.
    for (int x = 0; x < image.width(); ++x) {
        const bool encre = image.pixel(x, 4) != qRgb(255, 255, 255);
        taches += encre && !dansUneTache ? 1 : 0;
        dansUneTache = encre;
    }
    EXPECT_EQ(taches, 3);
    // At 400 % far fewer fit: the number asked comes down to them.
    controle<QScrollBar>("HSBZoom").setValue(400);
    EXPECT_LT(copies.maximum(), auPlus);
    // The number of copies asked for is lowered to the new maximum.
    EXPECT_LE(d.options().copies, copies.maximum());
}

TEST_F(ImpressionCommande, LApercuSuitLesCasesLaFaceEtLeZoom) {
    ajouterPastille(1, 100, 100, 10);
    ajouterPastille(2, 200, 100, 10);
    FrmImprime& d = dialogue();
    d.show();
    const Couleur fond = Blanc;
    // A fifth of the size: the pads are 2-unit squares around (20, 20) and (40, 20).
    EXPECT_EQ(apercu(18, 18), ctx.reglages.Couleurs[CouleurFace1]);
    // Face 2 starts unchecked, so its pad is not drawn.
    EXPECT_EQ(apercu(38, 18), fond);
    controle<QCheckBox>("ChkTypon2").click();
    // The face 2 pad is drawn in the CouleurFace2Loin colour.
    EXPECT_EQ(apercu(38, 18), ctx.reglages.Couleurs[CouleurFace2Loin]);
    controle<QCheckBox>("ChkTypon").click();
    // Face 1 is now unchecked, so its pad is gone.
    EXPECT_EQ(apercu(18, 18), fond);
    controle<QScrollBar>("HSBZoom").setValue(50);
    EXPECT_EQ(controle<QLabel>("LblZ").text(), "50 %");
    EXPECT_FLOAT_EQ(d.options().echelle, 0.5F);
    EXPECT_EQ(apercu(38, 18), fond);
    // At 50 % the face 2 pad at (40, 20) moves to (20, 10), so (18, 8) falls inside it and (38,
    // 18) is empty.
    EXPECT_EQ(apercu(18, 8), ctx.reglages.Couleurs[CouleurFace2Loin]);
    controle<QScrollBar>("HSBH").setValue(72);
    EXPECT_FLOAT_EQ(d.options().decalageX, 72);
    // An offset of 72 moves the pad 10 preview pixels to the right at this zoom, from 18 to 28.
    EXPECT_EQ(apercu(28, 8), ctx.reglages.Couleurs[CouleurFace2Loin]);
}

TEST_F(ImpressionCommande, PaysageAbaisseEtReduitLApercu) {
    FrmImprime& d = dialogue();
    d.show();
    ImageSurface& apercuWidget = d.PctImprime();
    // Twips at 15 per pixel: top 1430 and height 2900 in portrait, 2310 and 1320 in landscape.
    EXPECT_EQ(apercuWidget.y(), 95);
    EXPECT_EQ(apercuWidget.height(), 193);
    // Landscape moves the preview down and makes it shorter.
    controle<QRadioButton>("OptPa").click();
    EXPECT_TRUE(d.options().paysage);
    EXPECT_EQ(apercuWidget.y(), 154);
    EXPECT_EQ(apercuWidget.height(), 88);
    // Going back to portrait restores the height.
    controle<QRadioButton>("OptPo").click();
    EXPECT_EQ(apercuWidget.height(), 193);
}

TEST_F(ImpressionCommande, ChaqueOuvertureRemetZoomEtDecalageMaisGardeLesCases) {
    // The first opening, from the menu, changes the title box, the zoom and the vertical offset,
    // then closes the dialog.
    dialogues.agir([this](QDialog&) {
        controle<QCheckBox>("ChkTitre").click();
        controle<QScrollBar>("HSBZoom").setValue(200);
        controle<QScrollBar>("VSBV").setValue(-30);
        return int(QDialog::Rejected);
    });
    // The second opening, from toolbar icon 3, must show zoom and offset reset, with the title box
    // still checked.
    dialogues.agir([this](QDialog& d) {
        EXPECT_EQ(controle<QScrollBar>("HSBZoom").value(), 100);
        EXPECT_EQ(controle<QScrollBar>("VSBV").value(), 0);
        EXPECT_EQ(controle<QLabel>("LblZ").text(), "100 %");
        EXPECT_TRUE(controle<QCheckBox>("ChkTitre").isChecked());
        const OptionsImpression& o = static_cast<FrmImprime&>(d).options();
        EXPECT_FLOAT_EQ(o.echelle, 1.0F);
        EXPECT_FLOAT_EQ(o.decalageY, 0);
        EXPECT_TRUE(o.titre);
        return int(QDialog::Rejected);
    });
    entree("mnuPrintForm").trigger();
    // Icon 3 opens the same print dialog as the menu entry, as the titles checked below show.
    frame->ImgIcone_Click(3);
    EXPECT_TRUE(dialogues.toutConsomme());
    ASSERT_EQ(dialogues.modaux().size(), 2U);
    EXPECT_EQ(dialogues.modaux()[1].titre, "  Options d'impression");
}

TEST_F(ImpressionCommande, LaCaseDeFermetureNImprimeRien) {
    ctx.reglages.SonActif = true;
    // Closed with the window's close box; result() reports what closing left.
    dialogues.agir([](QDialog& d) {
        d.close();
        return d.result();
    });
    ctx.dessin.Outil = 1;
    frame->ImgIcone_Click(3);
    // The tool is switched to 20 even though nothing is printed.
    EXPECT_EQ(ctx.dessin.Outil, 20);
    // No printer asked for, no sound and no message: closing acts as a plain cancel.
    EXPECT_EQ(demandesImprimante, 0);
    EXPECT_TRUE(sons.empty());
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(ImpressionCommande, LeBoutonAnnulerNImprimeRien) {
    dialogues.agir([this](QDialog&) {
        controle<QPushButton>("cmdSTOP").click();
        return int(QDialog::Rejected);
    });
    entree("mnuPrintForm").trigger();
    // The stop button never reaches the printer query.
    EXPECT_EQ(demandesImprimante, 0);
}

TEST_F(ImpressionCommande, SansImprimanteParDefautLeMessageEtRien) {
    ctx.reglages.SonActif = true;
    dialogues.agir([this](QDialog&) {
        // imprimante is null here, so the printer query finds none.
        controle<QPushButton>("CmdImprime").click();
        return int(QDialog::Accepted);
    });
    entree("mnuPrintForm").trigger();
    EXPECT_EQ(demandesImprimante, 1);
    ASSERT_EQ(dialogues.messages().size(), 1U);
    // This message is in English, unlike the rest of the dialog.
    EXPECT_EQ(dialogues.messages()[0].texte, "No default printer or some other error.");
    EXPECT_TRUE(sons.empty());
    // Only the options dialog opened; no system print dialog followed it.
    EXPECT_EQ(dialogues.modaux().size(), 1U);
}

// The printers CUPS knows, and the one the print tests may use: a cups-pdf queue only, so
// that no test ever prints on paper.
QPrinterInfo ImprimantePdf() {
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    // Without a default printer, or when its make and model lack CUPS-PDF, this returns a null
    // QPrinterInfo and the print test is skipped.
    if (defaut.isNull() || !defaut.makeAndModel().contains(QStringLiteral("CUPS-PDF"))) {
        return {};
    }
    return defaut;
}

fs::path DossierCupsPdf() {
    // The current user's home, or /root when the account is not found, with PDF appended; the test
    // looks for cups-pdf's output there.
    const passwd* compte = getpwuid(getuid());
    return fs::path(compte != nullptr ? compte->pw_dir : "/root") / "PDF";
}

// The file cups-pdf writes for a job of that title, once it has stopped growing.
std::optional<fs::path> AttendreFichierPdf(const fs::path& dossier, const std::string& titre) {
    QElapsedTimer chrono;
    chrono.start();
    qint64 taille = -1;
    // Polls every half second for up to 60 seconds, then gives up with nullopt.
    while (chrono.elapsed() < 60000) {
        for (const QFileInfo& f :
             QDir(Chemin(dossier)).entryInfoList({QString::fromStdString(titre) + "*.pdf"})) {
            // A file is returned only once its size is non-zero and equal to the size seen on the
            // previous look, half a second earlier.
            if (f.size() > 0 && f.size() == taille) {
                return f.absoluteFilePath().toStdString();
            }
            taille = f.size();
        }
        QThread::msleep(500);
    }
    return std::nullopt;
}

TEST_F(ImpressionCommande, ImprimeSurLaFileCupsPdfParDefaut) {
    VELORNE_EXIGER_POPPLER();
    const QPrinterInfo pdf = ImprimantePdf();
    if (pdf.isNull()) {
        GTEST_SKIP() << "no cups-pdf queue is CUPS's default printer (scripts/test makes one "
                        "when run as root with the CUPS scheduler)";
    }
    imprimante = pdf;
    // Twenty small pads 10 units apart in one row at y = 200, all on face 1.
    for (int n = 0; n < 20; ++n) {
        ASSERT_TRUE(AjouterElement(
            ctx.doc, {"Civ", "N", 3, 100.0F + 10.0F * static_cast<float>(n), 200, 0, 0, 1, 1}));
    }
    // A circle on face 2 at the first pad's place, so the components face has something to print.
    ASSERT_TRUE(AjouterElement(ctx.doc, {"Cerc", "N", 5, 100, 200, 0, 0, 2, 1}));
    // The process id and the milliseconds make the title unique, so an older cups-pdf file cannot
    // match it.
    const std::string titre = "VelorneEssai" + std::to_string(getpid()) + "x" +
                              std::to_string(QDateTime::currentMSecsSinceEpoch());
    // AttendreFichierPdf looks for a file whose name starts with this title.
    ctx.doc.NomTypon = titre + ".tpn";
    ctx.reglages.SonActif = true;
    dialogues.agir([this](QDialog&) {
        // Adds the components face to the copper face, which starts checked.
        controle<QCheckBox>("ChkTypon2").click();
        controle<QPushButton>("CmdImprime").click();
        return int(QDialog::Accepted);
    });
    // The second script answers the system QPrintDialog that CmdImprime opens.
    dialogues.agir([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        d.accept();
        return int(QDialog::Accepted);
    });
    frame->ImgIcone_Click(3);
    // One sound is played after a completed print.
    EXPECT_EQ(sons, std::vector<int>{20});
    EXPECT_TRUE(dialogues.messages().empty());

    const std::optional<fs::path> sortie = AttendreFichierPdf(DossierCupsPdf(), titre);
    ASSERT_TRUE(sortie.has_value()) << "no PDF from cups-pdf in " << DossierCupsPdf();
    // Deletes the cups-pdf file when the test ends, including after a failed ASSERT.
    struct Nettoyage {
        fs::path f;
        ~Nettoyage() { fs::remove(f); }
    } nettoyage{*sortie};
    // With both faces checked, the job must hold two pages.
    EXPECT_EQ(PagesPdf(*sortie), 2);
    // 600 dpi: the row lies two inches down the printable area, the whole sheet on this queue.
    constexpr int Dpi = 600;
    constexpr double MmParPixel = 25.4 / Dpi;
    // Pixels 1000 to 1600 at 600 dpi bracket 1200, two inches down, where the row lies.
    const QImage bande =
        RasterPdf(*sortie, dossier.path().toStdString(), 1, Dpi, QRect(0, 1000, 3000, 600));
    ASSERT_FALSE(bande.isNull());
    const std::vector<QPointF> c = CentresDesTaches(bande);
    // One spot per pad. The face 2 circle is on page 2, which is not rasterized here.
    ASSERT_EQ(c.size(), 20U);
    for (std::size_t n = 0; n < c.size(); ++n) {
        // Pads 10 units apart must come out 2.54 mm apart, within 0.03 mm, on a level row; one
        // unit prints as 0.254 mm.
        EXPECT_NEAR((c[n].x() - c[0].x()) * MmParPixel, static_cast<double>(n) * 2.54, 0.03)
            << "pad " << n;
        EXPECT_NEAR((c[n].y() - c[0].y()) * MmParPixel, 0, 0.03) << "pad " << n;
    }
    // The PDF of the same options puts the row at the same place on the sheet.
    OptionsImpression options;
    // The same choices as the scripted print: default options with the components face added.
    options.faceComposants = true;
    PassageLecteur lecteur = ctx.lecteur();
    const std::optional<QByteArray> octets =
        ImprimerPdf(lecteur.rendu, options, ctx.typon->surface());
    ASSERT_TRUE(octets.has_value());
    const fs::path exporte = fs::path(dossier.path().toStdString()) / "export.pdf";
    QFile fichier(Chemin(exporte));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(*octets);
    fichier.close();
    const std::vector<QPointF> e = CentresDesTaches(
        RasterPdf(exporte, dossier.path().toStdString(), 1, Dpi, QRect(0, 1000, 3000, 600)));
    // The exported PDF must match the printed one centre by centre, within 0.05 mm.
    ASSERT_EQ(e.size(), c.size());
    for (std::size_t n = 0; n < c.size(); ++n) {
        EXPECT_NEAR((c[n].x() - e[n].x()) * MmParPixel, 0, 0.05) << "pad " << n;
        EXPECT_NEAR((c[n].y() - e[n].y()) * MmParPixel, 0, 0.05) << "pad " << n;
    }
}

} // namespace
} // namespace velorne::test
