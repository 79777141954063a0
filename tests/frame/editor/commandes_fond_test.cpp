// The background image menu of the drawing window, through the real frame and window.
#include "editor/commandes_fond.h"
#include "editor/selection.h"
#include "frame/editor/commandes_fixture.h"
#include "frame/editor/souris_fixture.h"
#include "render/qt_couleur.h"
#include "support/images_fond.h"
#include "support/png_par_lignes.h"
#include "support/tube_nomme.h"
#include "ui/fichiers_champ_nom.h"
#include "ui/fond_typon.h"
#include "ui/frm_get_file_t.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>

namespace velorne::test {
namespace {

namespace C = TextesCalage;

// The colour the tests count as the marks of the scanned images.
const QRgb Noir = qRgb(0, 0, 0);

class CommandesFond : public FixtureSouris {
protected:
    void SetUp() override {
        ctx.reglages.Couleurs = CouleursDistinctes;
        FixtureSouris::SetUp();
        ASSERT_TRUE(images.isValid());
        InstallerCommandesVue(typon().services());
        InstallerCommandesTypon(typon().services());
        InstallerSelection(typon().services());
        // The background commands are installed last, on both the context and the window.
        InstallerCommandesFond(ctx, typon());
    }

    // Records one element as its own undo step, as the recording commands do, and shows it.
    void ajouter(const std::string& genre, std::int16_t face, float x1, float y1, float x2 = 0,
                 float y2 = 0) {
        ASSERT_TRUE(NouvelleEtape(ctx.doc));
        ASSERT_TRUE(AjouterElement(
            ctx.doc, ElementTypon{genre, "N", 3, x1, y1, x2, y2, face, ctx.doc.NumEtape}));
        // Redrawn at once, so the element shows in the drawing.
        typon().redessiner();
    }
    Couleur couleur(RoleCouleur role) const { return ctx.reglages.Couleurs[role]; }

    QString fichier(const QString& nom, const QImage& image) {
        const QString chemin = images.filePath(nom);
        // Written into the temporary directory; the full path is returned for the messages that
        // name it.
        EXPECT_TRUE(EnregistrerImage(image, chemin));
        return chemin;
    }

    // The open dialog answered with that image file, then the load command.
    void charger(const QString& nom) {
        // Queued before the trigger, because the load command opens the file dialog modally. This
        // action answers it: it checks that PNG files are offered, chooses the directory and name,
        // and presses OK. Any other dialog fails the test and gets code 0.
        dialogues.agir([this, nom](QDialog& d) {
            auto* f = dynamic_cast<FrmGetFileT*>(&d);
            if (f == nullptr) {
                ADD_FAILURE() << "not the open dialog";
                return 0;
            }
            EXPECT_TRUE(f->filtre().contains(QStringLiteral("*.png")));
            f->setDossier(images.path());
            f->TxtFileName()->setText(nom);
            QTest::mouseClick(f->cmdOK(), Qt::LeftButton);
            return f->result();
        });
        entree("mnuFondCharger").trigger();
    }
    void transparence(const QString& texte) {
        dialogues.saisir(texte);
        entree("mnuFondTransparence").trigger();
    }
    // The calibration: its notice, two clicks at drawing units, then the distance typed.
    void caler(QPointF a, QPointF b, const QString& distance) {
        // The notice is answered OK, and the distance is queued before the clicks because the
        // second click asks for it.
        dialogues.repondre(Reponse::OK);
        entree("mnuFondCaler").trigger();
        dialogues.saisir(distance);
        cliquerPixel(pixelDe(a));
        cliquerPixel(pixelDe(b));
    }
    QPoint pixelDe(QPointF unites) {
        const RasterSurface& s = typon().surface();
        // Maps units to pixels through the surface's scale; under a mirror the negative extent
        // still gives the right pixel. With left 0, width 400 and 1600 pixels, 30.5 units map to
        // pixel 122.
        const double x = (unites.x() - s.ScaleLeft()) * s.image().width() / s.ScaleWidth();
        const double y = (unites.y() - s.ScaleTop()) * s.image().height() / s.ScaleHeight();
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    void cliquerPixel(QPoint p) { QTest::mouseClick(&typon(), Qt::LeftButton, {}, p); }

    // Centre of the pixels of one colour inside a box of pixels.
    QPointF centreNoir(const QImage& image, const QRect& boite) {
        return centreCouleur(image, boite, Noir);
    }
    QPointF centreCouleur(const QImage& image, const QRect& boite, QRgb couleur) {
        double sx = 0;
        double sy = 0;
        int n = 0;
        for (int y = boite.top(); y <= boite.bottom(); ++y) {
            for (int x = boite.left(); x <= boite.right(); ++x) {
                if (image.pixel(x, y) == couleur) {
                    // Each pixel counts at its centre, half a pixel in, so a single pixel at (3,
                    // 4) gives (3.5, 4.5).
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
            }
        }
        EXPECT_GT(n, 0);
        // With no pixel of that colour the expectation fails and (-1, -1) is returned.
        return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
    }

    QTemporaryDir images;
};

TEST_F(CommandesFond, MenuEntriesNeedAnImageAndFollowItsState) {
    EXPECT_TRUE(typon().menu("mnuDraw")->actions().contains(typon().menu("mnuFond")->menuAction()));
    EXPECT_EQ(typon().menu("mnuFond")->title(), "Fo&nd de calque");
    const std::pair<const char*, const char*> legendes[] = {
        {"mnuFondCharger", "&Charger une image de fond..."},
        {"mnuFondCaler", "Ca&ler l'image..."},
        {"mnuFondTransparence", "&Transparence..."},
        {"mnuFondAfficher", "&Afficher l'image de fond"},
        {"mnuFondRetirer", "&Retirer l'image de fond"},
    };
    for (const auto& [nom, titre] : legendes) {
        EXPECT_EQ(entree(nom).text(), QString::fromUtf8(titre));
        // Before an image is loaded, only the load entry is enabled.
        EXPECT_EQ(entree(nom).isEnabled(), std::string_view(nom) == "mnuFondCharger") << nom;
    }
    fichier("scan.png", ImageMarquee(100, 80, {{10, 10}}, 200));
    charger("scan.png");
    ASSERT_TRUE(ctx.fond.calque.charge());
    EXPECT_TRUE(dialogues.saisies().empty()); // the file gave its resolution
    // At 200 dpi each image pixel spans half a unit.
    EXPECT_DOUBLE_EQ(ctx.fond.calque.reglages.EchelleX, 0.5);
    // The centre of pixel (0, 0), half a pixel in, where an element at the origin is centred.
    EXPECT_DOUBLE_EQ(ctx.fond.calque.reglages.DecalageX, 0.25);
    EXPECT_EQ(ctx.fond.calque.reglages.Transparence, 50);
    // Loading a background marks the document as changed.
    EXPECT_FALSE(ctx.doc.Enregistre);
    for (const auto& [nom, titre] : legendes) {
        EXPECT_TRUE(entree(nom).isEnabled()) << nom;
    }
    EXPECT_TRUE(entree("mnuFondAfficher").isChecked());
    entree("mnuFondAfficher").trigger();
    EXPECT_FALSE(ctx.fond.calque.reglages.Visible);
    EXPECT_FALSE(entree("mnuFondAfficher").isChecked());
    // With the background hidden, the displayed picture is the drawing itself.
    EXPECT_EQ(typon().imageAffichee(), typon().surface().image());
    entree("mnuFondAfficher").trigger();
    EXPECT_TRUE(entree("mnuFondAfficher").isChecked());
    EXPECT_NE(typon().imageAffichee(), typon().surface().image());
    entree("mnuFondRetirer").trigger();
    EXPECT_FALSE(ctx.fond.calque.charge());
    EXPECT_FALSE(entree("mnuFondCaler").isEnabled());
    EXPECT_FALSE(entree("mnuFondAfficher").isChecked());
    EXPECT_EQ(typon().imageAffichee(), typon().surface().image());
    EXPECT_EQ(dialogues.nonPrevus(), 0);
}

TEST_F(CommandesFond, ResolutionAskedOnlyWhenTheFileHasNone) {
    // PPM keeps no resolution, so every load of this file asks for one.
    fichier("scan.ppm", ImageMarquee(100, 80, {{10, 10}}));
    struct Cas {
        std::optional<QString> reponse;
        bool charge;
        double echelle;
        const QString* message;
    };
    // A cancel loads nothing and says nothing, while 0 and words are refused with a message. 127,5
    // with a comma is accepted and gives 100 / 127.5 units per image pixel, the rule that gives
    // 0.5 for 200 dpi.
    for (const Cas& c : {Cas{std::nullopt, false, 0, nullptr},
                         Cas{QStringLiteral("0"), false, 0, &C::ResolutionInvalide},
                         Cas{QStringLiteral("trois cents"), false, 0, &C::ResolutionInvalide},
                         Cas{QStringLiteral("127,5"), true, 100 / 127.5, nullptr}}) {
        SCOPED_TRACE(c.reponse.value_or("annulé").toStdString());
        const std::size_t messages = dialogues.messages().size();
        dialogues.saisir(c.reponse);
        charger("scan.ppm");
        const SaisieAffichee& s = dialogues.saisies().back();
        EXPECT_EQ(s.invite, "Résolution de l'image (points par pouce) :");
        EXPECT_EQ(s.defaut, "300");
        EXPECT_EQ(s.titre, "Fond de calque");
        EXPECT_EQ(ctx.fond.calque.charge(), c.charge);
        if (c.charge) {
            EXPECT_DOUBLE_EQ(ctx.fond.calque.reglages.EchelleX, c.echelle);
        }
        // A message is added only when the resolution is refused.
        ASSERT_EQ(dialogues.messages().size(), messages + (c.message != nullptr ? 1 : 0));
        if (c.message != nullptr) {
            EXPECT_EQ(dialogues.messages().back().texte, *c.message);
        }
    }
}

TEST_F(CommandesFond, UnreadableFileIsSaidAndNothingChanges) {
    QFile f(images.filePath(QStringLiteral("faux.png")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Bytes that no image reader accepts.
    f.write("pas une image");
    f.close();
    charger("faux.png");
    EXPECT_FALSE(ctx.fond.calque.charge());
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages().back().texte,
              C::ImageIllisible.arg(images.filePath(QStringLiteral("faux.png"))));
    // The document stays recorded as saved.
    EXPECT_TRUE(ctx.doc.Enregistre);
}

TEST_F(CommandesFond, ImageUnderTheGridAtTheSameUnitsAtZoomOneFourAndMirrored) {
    // 200 dpi: two image pixels per unit. Marks on cells (25, 33) and (61, 12).
    fichier("scan.png", ImageMarquee(300, 200, {{50, 66, 2}, {122, 24, 2}}, 200));
    charger("scan.png");
    // Transparency 0 shows the image opaque over the background.
    transparence(QStringLiteral("0"));
    struct Vue {
        const char* zoom;
        const char* miroir;
        int facteur;
    };
    // Zoom one and zoom four, unmirrored and mirrored each way.
    for (const Vue& v : {Vue{"mnu100", "mnuAnnuleMiroir", 1}, Vue{"mnu400", "mnuAnnuleMiroir", 4},
                         Vue{"mnu400", "mnuMiroirH", 4}, Vue{"mnu100", "mnuMiroirV", 1}}) {
        SCOPED_TRACE(std::string(v.zoom) + " " + v.miroir);
        entree(v.zoom).trigger();
        entree(v.miroir).trigger();
        const QImage montre = typon().imageAffichee();
        const QImage dessin = typon().surface().image();
        int noirs = 0;
        for (int y = 0; y < montre.height(); ++y) {
            for (int x = 0; x < montre.width(); ++x) {
                noirs += montre.pixel(x, y) == Noir;
                // Only the displayed picture holds the image; the drawing surface never gets its
                // black.
                ASSERT_NE(dessin.pixel(x, y), Noir); // the drawing never holds the image
            }
        }
        // At 200 dpi each mark is 2 by 2 image pixels, one unit square, so it covers facteur by
        // facteur screen pixels: 2 black pixels in all at zoom one, 32 at zoom four.
        EXPECT_EQ(noirs, 2 * v.facteur * v.facteur);
        for (auto [ux, uy] : {std::pair{25, 33}, std::pair{61, 12}}) {
            // The centre of each marked cell is black wherever the zoom and mirror put it.
            const auto [px, py] = typon().surface().VersPixel(ux + 0.5F, uy + 0.5F);
            EXPECT_EQ(montre.pixel(px, py), Noir) << ux << "," << uy;
        }
        // The grid line at x = 60 stays over the image; a white image pixel shows white.
        const auto [gx, gy] = typon().surface().VersPixel(60, 13);
        EXPECT_EQ(montre.pixel(gx, gy), dessin.pixel(gx, gy));
        const auto [bx, by] = typon().surface().VersPixel(43.5F, 17.5F);
        EXPECT_EQ(montre.pixel(bx, by), qRgb(255, 255, 255));
        // What the window paints is that picture.
        const auto [px0, py0] = typon().surface().VersPixel(20, 28);
        // Normalized because a mirrored scale gives a box with a negative width or height.
        const QRect zone = QRect(px0, py0, 12 * v.facteur, 12 * v.facteur).normalized();
        const QImage peint = typon().grab(zone).toImage();
        // The widget's own painting, grabbed, matches the displayed picture pixel for pixel.
        EXPECT_EQ(peint.convertToFormat(QImage::Format_RGB32), montre.copy(zone));
    }
}

TEST_F(CommandesFond, TyponMoveCarriesTheImage) {
    fichier("scan.png", ImageMarquee(300, 200, {{50, 66, 2}}, 200));
    charger("scan.png");
    ajouter("Cerc", 1, 100, 100);
    // Moving the typon by (20, -10) moves the offset from (0.25, 0.25) to (20.25, -9.75).
    DeplacerTypon(ctx, 20, -10);
    EXPECT_DOUBLE_EQ(ctx.fond.calque.reglages.DecalageX, 20.25);
    EXPECT_DOUBLE_EQ(ctx.fond.calque.reglages.DecalageY, -9.75);
    transparence(QStringLiteral("0"));
    const auto [px, py] = typon().surface().VersPixel(45.5F, 23.5F);
    // The mark from cell (25, 33) now shows on cell (45, 23).
    EXPECT_EQ(typon().imageAffichee().pixel(px, py), Noir);
}

TEST_F(CommandesFond, TransparencyTypedFromZeroToHundred) {
    fichier("scan.png", ImageMarquee(300, 200, {{50, 66, 2}}, 200));
    charger("scan.png");
    const auto [px, py] = typon().surface().VersPixel(25.5F, 33.5F);
    const Couleur fond = couleur(CouleurFond);
    struct Cas {
        const char* texte;
        int voulue;
        bool refusee;
    };
    for (const Cas& c : {Cas{"25", 25, false}, Cas{"101", 25, true}, Cas{"12,5", 25, true},
                         Cas{"80", 80, false}}) {
        SCOPED_TRACE(c.texte);
        transparence(QString::fromUtf8(c.texte));
        EXPECT_EQ(dialogues.saisies().back().invite, C::InviteTransparence);
        // A refused input keeps the previous value, 25.
        EXPECT_EQ(ctx.fond.calque.reglages.Transparence, c.voulue);
        EXPECT_EQ(!dialogues.messages().empty() &&
                      dialogues.messages().back().texte == C::TransparenceInvalide,
                  c.refusee);
        // A fresh scripted dialog for each case, so the last message checked belongs to this case.
        dialogues = DialoguesScriptes();
        const int t = c.voulue;
        // The mark is black, so at t percent only the background shows through, rounded. With
        // background (250, 250, 240) and t = 25, (6250 + 50) / 100 = 63 and (6000 + 50) / 100 =
        // 60, giving (63, 63, 60).
        const QRgb attendu =
            qRgb((fond.r * t + 50) / 100, (fond.g * t + 50) / 100, (fond.b * t + 50) / 100);
        EXPECT_EQ(typon().imageAffichee().pixel(px, py), attendu);
    }
}

TEST_F(CommandesFond, TwoClicksAtZoomFourPutThePointsAtTheTypedDistance) {
    // 100 dpi as stored, but the marks' true distance is 30.5 mm: their centres are 100 image
    // pixels apart (80 across, 60 down), which shows 25.4 mm before the calibration.
    fichier("scan.png", ImageMarquee(400, 300, {{29, 39, 3}, {109, 99, 3}}, 100));
    charger("scan.png");
    transparence(QStringLiteral("0"));
    // Zoom four: four pixels per unit.
    entree("mnu400").trigger();
    // Clicks on the centres of the two marks.
    caler({30.5, 40.5}, {110.5, 100.5}, QStringLiteral("30,5"));
    EXPECT_EQ(dialogues.saisies().back().invite, C::InviteDistance);
    EXPECT_EQ(dialogues.saisies().back().titre, C::TitreCalage);
    EXPECT_EQ(dialogues.messages().back().texte, C::ConsigneCalage);
    EXPECT_TRUE(dialogues.toutConsomme());
    // The clicks went to the calibration only: no tool acted, no cross is left.
    EXPECT_EQ(TotalElements(ctx.doc), 0);
    // The cross of the first click is hidden again once the calibration ends.
    EXPECT_FALSE(typon().Line[0].Visible);

    const QImage montre = typon().imageAffichee();
    // Boxes around each mark at zoom four.
    const QPointF a = centreNoir(montre, QRect(60, 100, 120, 120));
    const QPointF b = centreNoir(montre, QRect(400, 340, 220, 220));
    // 30.5 mm at 0.254 mm per unit is 120.08 units, about 480.3 pixels at zoom four.
    const double attendue = 30.5 / 0.254 * 4;
    EXPECT_NEAR(std::hypot(b.x() - a.x(), b.y() - a.y()), attendue, 1.0);
    // The first point where a pad on the grid point (30, 40) is centred.
    ajouter("Cerc", 1, 30, 40);
    const QImage pastille = typon().surface().image();
    const QPointF centre =
        centreCouleur(pastille, QRect(60, 100, 120, 120), VersQRgb(couleur(CouleurFace1)));
    // The first clicked point stays where it was: the pad drawn at (30, 40) is centred on it, near
    // pixel (122, 162).
    EXPECT_NEAR(a.x(), centre.x(), 1.0);
    EXPECT_NEAR(a.y(), centre.y(), 1.0);
    EXPECT_NEAR(a.x(), 4 * 30.5, 1.0);
    EXPECT_NEAR(a.y(), 4 * 40.5, 1.0);
}

TEST_F(CommandesFond, CalibrationRefusalsLeaveTheImageWhereItWas) {
    fichier("scan.png", ImageMarquee(400, 300, {{29, 39, 3}}, 100));
    charger("scan.png");
    const ReglagesFond avant = ctx.fond.calque.reglages;
    // Both clicks on the same point.
    caler({30, 40}, {30, 40}, QStringLiteral("20"));
    EXPECT_EQ(dialogues.messages().back().texte, C::PointsConfondus);
    caler({30, 40}, {60, 40}, QStringLiteral("zéro"));
    EXPECT_EQ(dialogues.messages().back().texte, C::DistanceInvalide);
    caler({30, 40}, {60, 40}, QStringLiteral("-3"));
    EXPECT_EQ(dialogues.messages().back().texte, C::DistanceInvalide);
    // Escape after one click gives up without asking anything.
    dialogues.repondre(Reponse::OK);
    entree("mnuFondCaler").trigger();
    cliquerPixel(pixelDe({30, 40}));
    // After one click the cross shows.
    EXPECT_TRUE(typon().Line[0].Visible);
    QTest::keyClick(&typon(), Qt::Key_Escape);
    // Lets the key event be handled before the checks.
    QApplication::processEvents();
    EXPECT_FALSE(typon().Line[0].Visible);
    const std::size_t saisies = dialogues.saisies().size();
    // A later click starts nothing and asks for no distance.
    clic(60, 40);
    EXPECT_EQ(dialogues.saisies().size(), saisies);
    // Every refusal and the abandon leave the settings as they were after loading.
    EXPECT_EQ(ctx.fond.calque.reglages, avant);
}

// One row of an A4 scan: white, a black square on each 2.54 mm grid point, red beside.
void LignePage(int y, std::vector<png_byte>& octets) {
    // Each row holds three bytes per pixel, all white at first.
    std::fill(octets.begin(), octets.end(), png_byte{255});
    for (std::size_t x = 0; x < octets.size() / 3; ++x) {
        // At 600 dpi, 60 pixels are 0.1 inch or 2.54 mm, so a 3 by 3 black square starts every 60
        // pixels in both directions.
        if (x % 60 < 3 && y % 60 < 3) {
            octets[3 * x] = octets[3 * x + 1] = octets[3 * x + 2] = 0;
        } else if (x % 60 == 30 && y % 60 == 30) {
            // Halfway between grid points, a pixel keeps only its red byte.
            octets[3 * x + 1] = octets[3 * x + 2] = 0;
        }
    }
}

TEST_F(CommandesFond, A4ScanAt600DpiInRgbLoadsAndA30000PixelOneIsRefusedWithItsSize) {
    const std::string a4 = images.filePath(QStringLiteral("a4.png")).toStdString();
    // 4961 by 7016 pixels, A4 at 600 dpi, 8-bit RGB, written row by row by LignePage.
    ASSERT_TRUE(EcrirePng(a4, 4961, 7016, {PNG_COLOR_TYPE_RGB, 8, false, 600}, &LignePage));
    charger(QStringLiteral("a4.png"));
    ASSERT_TRUE(ctx.fond.calque.charge());
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(dialogues.saisies().empty()); // 600 dpi from the file
    EXPECT_EQ(ctx.fond.calque.image.size(), QSize(4961, 7016));
    // The RGB scan is kept as an 8-bit indexed image.
    EXPECT_EQ(ctx.fond.calque.image.format(), QImage::Format_Indexed8);
    // 100 / 600 units per image pixel.
    EXPECT_DOUBLE_EQ(ctx.fond.calque.reglages.EchelleX, 1.0 / 6);
    transparence(QStringLiteral("0"));
    // The square on the scan's grid point (20, 30) shows on the cell of that grid point,
    // beside the grid line through it at zoom 4.
    entree("mnu400").trigger();
    ASSERT_EQ(typon().surface().ScaleLeft(), 0);
    ASSERT_EQ(typon().surface().ScaleTop(), 0);
    EXPECT_EQ(typon().imageAffichee().pixel(4 * 20 + 3, 4 * 30 + 3), Noir);
    // A point inside the cell between grid points stays white.
    EXPECT_EQ(typon().imageAffichee().pixel(4 * 21 + 1, 4 * 31 + 1), qRgb(255, 255, 255));

    const std::string grande = images.filePath(QStringLiteral("grande.png")).toStdString();
    // 30 000 by 30 000 is 900 million pixels, more than the 100 million allowed.
    ASSERT_TRUE(EcrirePng(grande, 30000, 30000, {PNG_COLOR_TYPE_GRAY, 1, false, 600},
                          [](int, std::vector<png_byte>& o) { std::fill(o.begin(), o.end(), 0); }));
    const ReglagesFond avant = ctx.fond.calque.reglages;
    charger(QStringLiteral("grande.png"));
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages().back().texte,
              "Impossible de lire l'image « " + images.filePath(QStringLiteral("grande.png")) +
                  " » : 30000 x 30000 pixels, plus que les 100 millions de pixels qu'une image "
                  "de fond peut avoir.");
    // The image loaded before stays.
    EXPECT_EQ(ctx.fond.calque.image.size(), QSize(4961, 7016));
    // The refused file changes neither the image nor its settings.
    EXPECT_EQ(ctx.fond.calque.reglages, avant);
}

TEST_F(CommandesFond, NamedPipeIsRefusedAtOnceFromTheMenuAndFromTheSettingsFile) {
    TubeNomme tube(images.filePath(QStringLiteral("tube.png")).toStdString());
    ASSERT_TRUE(tube.cree());
    charger(QStringLiteral("tube.png"));
    EXPECT_FALSE(ctx.fond.calque.charge());
    ASSERT_EQ(dialogues.messages().size(), 1U);
    EXPECT_EQ(dialogues.messages().back().texte, "Impossible de lire l'image « " +
                                                     images.filePath(QStringLiteral("tube.png")) +
                                                     " » : ce n'est pas un fichier ordinaire.");

    // A typon whose settings file names the pipe opens without a background.
    const std::filesystem::path typon = images.filePath(QStringLiteral("carte.tpn")).toStdString();
    // A settings file beside the typon that names the pipe by its bare file name.
    std::ofstream(FichierFond(typon), std::ios::binary)
        << "image=tube.png\nechelle=1 1\ndecalage=0 0\n";
    ChargerFondDuTypon(ctx, typon);
    EXPECT_FALSE(ctx.fond.calque.charge());
    ASSERT_EQ(dialogues.messages().size(), 2U);
    EXPECT_EQ(dialogues.messages().back().texte,
              "L'image de fond « " + images.filePath(QStringLiteral("tube.png")) +
                  " » ne peut pas être lue (ce n'est pas un fichier ordinaire) : le typon "
                  "s'ouvre sans elle.");
    // Neither path ever opened the pipe for reading.
    EXPECT_FALSE(tube.lu());
}

TEST_F(CommandesFond, StoredResolutionOutOfBoundsIsAskedForAndTheSettingsReadBack) {
    // 100 000 000 dots per metre: 2 540 000 dpi, a scale the settings file refuses.
    QImage image = ImageMarquee(100, 80, {{10, 10}});
    // 100 000 000 dots per metre times 0.0254 is 2 540 000 dpi.
    image.setDotsPerMeterX(100000000);
    image.setDotsPerMeterY(100000000);
    fichier("fin.png", image);
    // The stored resolution is out of bounds, so the load asks for one and gets 600.
    dialogues.saisir(QStringLiteral("600"));
    charger(QStringLiteral("fin.png"));
    ASSERT_EQ(dialogues.saisies().size(), 1U);
    EXPECT_EQ(dialogues.saisies().back().invite, C::InviteResolution);
    ASSERT_TRUE(ctx.fond.calque.charge());
    EXPECT_DOUBLE_EQ(ctx.fond.calque.reglages.EchelleX, 1.0 / 6);
    const std::filesystem::path typon = images.filePath(QStringLiteral("carte.tpn")).toStdString();
    ASSERT_TRUE(EnregistrerFondDuTypon(ctx, typon));
    const FichierFondLu relu = LireFichierFond(typon);
    ASSERT_TRUE(relu.reglages);
    // Saved and read back, the scale and the offset are exactly the same values.
    EXPECT_EQ(relu.reglages->EchelleX, ctx.fond.calque.reglages.EchelleX);
    EXPECT_EQ(relu.reglages->DecalageX, ctx.fond.calque.reglages.DecalageX);
}

TEST_F(CommandesFond, CalibrationToAScaleTheFileCannotHoldIsRefused) {
    fichier("scan.png", ImageMarquee(400, 300, {{29, 39, 3}}, 100));
    charger("scan.png");
    const ReglagesFond avant = ctx.fond.calque.reglages;
    // One unit apart for 100 000 mm: the image would grow past any scale a file keeps.
    caler({30, 40}, {31, 40}, QStringLiteral("100000"));
    EXPECT_EQ(dialogues.messages().back().texte, C::CalageHorsLimites);
    EXPECT_EQ(ctx.fond.calque.reglages, avant);
}

// A few elements, some marked with the selection tool, then the erase: what the picture
// showed while marked and which elements are left.
struct Effacement {
    // The drawing while the selection mark shows, before the erase.
    QImage marque;
    // First points of the tracks and pads left after the erase.
    std::vector<std::pair<float, float>> restes;
};

TEST_F(CommandesFond, EraseWithAnImageErasesExactlyWhatItErasesWithout) {
    // A dark scan over the whole window, shown opaque: the worst case for a read-back.
    QImage sombre(1200, 1000, QImage::Format_RGB32);
    sombre.fill(qRgb(255, 255, 0)); // the yellow of the marks
    // 3937 dots per metre is about 100 dpi, one image pixel per unit, so 1200 by 1000 pixels cover
    // the drawing.
    sombre.setDotsPerMeterX(3937);
    sombre.setDotsPerMeterY(3937);
    fichier("jaune.png", sombre);
    auto scenario = [this] {
        ajouter("Pist", 1, 20, 20, 60, 20);
        ajouter("Pist", 1, 60, 20, 100, 20);
        ajouter("Pist", 1, 20, 80, 60, 80);
        ajouter("Cerc", 1, 140, 80);
        // The click at (20, 20) with tool 6 marks an element, and the picture is copied while the
        // mark shows.
        outil(6);
        clic(20, 20);
        Effacement e{typon().surface().image().copy(), {}};
        entree("mnuselectClear").trigger();
        for (int i = 1; i <= ctx.doc.Pistes1.Nb(); ++i) {
            e.restes.emplace_back(ctx.doc.Pistes1[i].X1, ctx.doc.Pistes1[i].Y1);
        }
        for (int i = 1; i <= ctx.doc.Pastilles1.Nb(); ++i) {
            e.restes.emplace_back(ctx.doc.Pastilles1[i].X1, ctx.doc.Pastilles1[i].Y1);
        }
        // Emptied and redrawn, so the second run starts from the same blank document.
        ViderDocument(ctx.doc);
        typon().redessiner();
        return e;
    };
    // First without an image, then with the yellow scan shown opaque.
    const Effacement sans = scenario();
    charger("jaune.png");
    transparence(QStringLiteral("0"));
    ASSERT_TRUE(ctx.fond.calque.montre());
    const Effacement avec = scenario();
    EXPECT_EQ(avec.marque, sans.marque);
    EXPECT_EQ(avec.restes, sans.restes);
    EXPECT_EQ(sans.restes.size(), 3U); // the marked track alone went
    // The image was there all along.
    const auto [px, py] = typon().surface().VersPixel(205.5F, 155.5F);
    // The yellow scan still shows on an empty point.
    EXPECT_EQ(typon().imageAffichee().pixel(px, py), qRgb(255, 255, 0));
}

} // namespace
} // namespace velorne::test
