#include "document/document.h"
#include "print/element_imprime.h"
#include "print/impression.h"
#include "print/pdf_outils.h"
#include "render/etat_dessin.h"
#include "render/printer_surface.h"
#include "render/raster_surface.h"
#include "render/trace_pastille.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace velorne {
namespace {

namespace fs = std::filesystem;
using test::LignesPdf;
using test::MotPdf;
using test::MotsPdf;

constexpr double PointsParTwip = 1.0 / 20;

using test::Element;

// A typon printed to a PDF by the print routines, as the print command lays it out.
class ImpressionPdf : public ::testing::Test {
protected:
    ImpressionPdf() {
        doc.NomTypon = "Carte été.tpn";
        doc.Auteur = "Émile";
        doc.DateCreation = {2, 3, 2024};
        doc.DateModif = {2, 3, 2024};
        doc.Aujourdhui = [] { return Date{14, 7, 2025}; };
    }

    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    ContexteRendu ctx{doc, etat, couleurs};
    RasterSurface fenetre{GenreSurface::FenetreDessin, 768, 576};
    QTemporaryDir temp;

    void ajouter(const ElementTypon& e) { ASSERT_TRUE(AjouterElement(doc, e)); }

    fs::path imprimer(const OptionsImpression& options) {
        const std::optional<QByteArray> pdf = ImprimerPdf(ctx, options, fenetre);
        EXPECT_TRUE(pdf.has_value());
        const fs::path chemin = fs::path(temp.path().toStdString()) / "sortie.pdf";
        QFile f(test::Chemin(chemin));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf.value_or(QByteArray()));
        return chemin;
    }

    // Ink around a point given in twips of the page, on a 144 dpi raster.
    long encreVers(const fs::path& pdf, int page, double xTwips, double yTwips) {
        const int x = static_cast<int>(xTwips / 10);
        const int y = static_cast<int>(yTwips / 10);
        const QImage image = test::RasterPdf(pdf, fs::path(temp.path().toStdString()), page, 144,
                                             {x - 4, y - 4, 9, 9});
        return test::EncreDans(image, image.rect());
    }

    static const MotPdf* mot(const std::vector<MotPdf>& mots, const QString& texte) {
        for (const MotPdf& m : mots) {
            if (m.texte == texte) {
                return &m;
            }
        }
        return nullptr;
    }
};

TEST_F(ImpressionPdf, DeuxFacesDonnentDeuxPagesLaSerigraphieSurLaPremiere) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 8, 100, 200, 0, 0, 1));
    ajouter(Element("Cerc", 8, 300, 200, 0, 0, 2));
    ajouter(Element("Rect", 0, 150, 400, 250, 450, 1));
    OptionsImpression o;
    o.faceComposants = true;
    o.serigraphie = true;
    const fs::path pdf = imprimer(o);
    EXPECT_EQ(test::PagesPdf(pdf), 2);
    // The pads are dark around their centre except for the hole: look beside it.
    EXPECT_GT(encreVers(pdf, 1, 1440 + 60, 2880), 0);
    EXPECT_EQ(encreVers(pdf, 1, 4320 + 60, 2880), 0);
    EXPECT_GT(encreVers(pdf, 1, 150 * 14.4, 400 * 14.4), 0) << "silkscreen on the face-1 page";
    EXPECT_EQ(encreVers(pdf, 2, 1440 + 60, 2880), 0);
    EXPECT_GT(encreVers(pdf, 2, 4320 + 60, 2880), 0);
    EXPECT_EQ(encreVers(pdf, 2, 150 * 14.4, 400 * 14.4), 0) << "face 2 alone";
}

TEST_F(ImpressionPdf, UneSeuleFaceUnePageEtAucuneFaceUnePageVide) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 8, 100, 200, 0, 0, 2));
    OptionsImpression o;
    o.faceCuivre = false;
    o.faceComposants = true;
    const fs::path pdf = imprimer(o);
    EXPECT_EQ(test::PagesPdf(pdf), 1);
    EXPECT_GT(encreVers(pdf, 1, 1440 + 60, 2880), 0);
    o.faceComposants = false;
    const fs::path vide = imprimer(o);
    EXPECT_EQ(test::PagesPdf(vide), 1);
    EXPECT_EQ(encreVers(vide, 1, 1440 + 60, 2880), 0);
}

TEST_F(ImpressionPdf, TitreSousLeDessinAvecSesLignes) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    ajouter(Element("Pist", 4, 100, 300, 200, 300));
    doc.DateModif = {5, 6, 2025};
    OptionsImpression o;
    o.titre = true;
    o.echelle = 0.5F;
    const fs::path pdf = imprimer(o);
    const std::vector<MotPdf> mots = MotsPdf(pdf);
    const QStringList lignes = LignesPdf(mots, 1);
    ASSERT_EQ(lignes.size(), 5) << lignes.join('|').toStdString();
    EXPECT_EQ(lignes[0], "Carte été");
    EXPECT_EQ(lignes[1], "Nom du fichier : Carte été");
    EXPECT_EQ(lignes[2], "Créé le : 02/03/2024. Dernière modification le : 05/06/2025");
    EXPECT_EQ(lignes[3], "Conception : Émile");
    EXPECT_EQ(lignes[4], "Imprimé le 14/07/2025");
    // Below the drawing at 1:1 (MaxiY 300), even at 50 %.
    const MotPdf* nom = mot(mots, "Carte");
    ASSERT_NE(nom, nullptr);
    const double haut = (300 * 14.4 + 450) * PointsParTwip;
    EXPECT_NEAR(nom->haut, haut, 3);
    EXPECT_NEAR(nom->gauche, 0, 1);
    const MotPdf* auteur = mot(mots, "Émile");
    ASSERT_NE(auteur, nullptr);
    EXPECT_GT(auteur->gauche, mot(mots, "Conception")->droite) << "the value follows its label";
}

TEST_F(ImpressionPdf, SansModificationLaLigneDesDatesSArreteApresLaCreation) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    OptionsImpression o;
    o.titre = true;
    const QStringList lignes = LignesPdf(MotsPdf(imprimer(o)), 1);
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_EQ(lignes[2], "Créé le : 02/03/2024.");
}

TEST_F(ImpressionPdf, MiroirVerticalTitreA10TwipsDuHaut) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    OptionsImpression o;
    o.titre = true;
    o.miroir = MiroirImpression::Vertical;
    const fs::path pdf = imprimer(o);
    const std::vector<MotPdf> mots = MotsPdf(pdf);
    const MotPdf* nom = mot(mots, "Carte");
    ASSERT_NE(nom, nullptr);
    EXPECT_LT(nom->haut, 10 * PointsParTwip + 2);
    // The pad went to the bottom of the page.
    const QSizeF page = test::TaillePagePdf(pdf);
    EXPECT_GT(encreVers(pdf, 1, 1440 + 60, page.height() * 20 - 2880), 0);
    EXPECT_EQ(encreVers(pdf, 1, 1440 + 60, 2880), 0);
}

TEST_F(ImpressionPdf, SansTitreRienNeSImprimeSousLeDessin) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    const std::vector<MotPdf> mots = MotsPdf(imprimer(OptionsImpression{}));
    EXPECT_TRUE(mots.empty());
}

// The inked pixels' bounding box; empty when nothing is inked.
QRect BoiteEncre(const QImage& image) {
    QRect boite;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test::Encre(image, x, y)) {
                boite |= QRect(x, y, 1, 1);
            }
        }
    }
    return boite;
}

// 600 dots per inch: one drawing unit of 14.4 twips is 6 dots.
constexpr int PointsParUnite600 = 6;

// A bold vertical copper text beside a track prints as the screen draws it, and a mirror turns
// its letters over with the copper instead of only moving its anchor.
TEST_F(ImpressionPdf, TexteVerticalGrasCommeDessineEtRetourneAvecLeMiroir) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Txt", 0, 100, 300, 1, 1, 1, "R12"));
    ajouter(Element("Pist", 4, 118, 150, 118, 320));
    // The screen at zoom 1, text alone: one pixel per unit.
    RasterSurface ecran(GenreSurface::FenetreDessin, 768, 576);
    ecran.setBackColor(Blanc);
    ecran.Cls();
    ChargerTampon(ctx.tampon, doc.Pastilles1[1]);
    TracerPastille(ctx, ecran);
    const QRect surEcran = BoiteEncre(ecran.image().convertToFormat(QImage::Format_Grayscale8));
    ASSERT_FALSE(surEcran.isEmpty());
    ASSERT_GT(surEcran.height(), 2 * surEcran.width()) << "vertical on screen";

    const fs::path dossier(temp.path().toStdString());
    const QRect zone(80 * PointsParUnite600, 150 * PointsParUnite600, 60 * PointsParUnite600,
                     170 * PointsParUnite600);
    const QImage droit = test::RasterPdf(imprimer(OptionsImpression{}), dossier, 1, 600, zone);
    ASSERT_FALSE(droit.isNull());
    // The text's columns stop before the track's: a run of blank columns between them.
    QRect texte = BoiteEncre(droit.copy(0, 0, 36 * PointsParUnite600, droit.height()));
    ASSERT_FALSE(texte.isEmpty());
    texte.translate(zone.topLeft());
    const double gauche = texte.left() / double(PointsParUnite600);
    const double droite = (texte.right() + 1) / double(PointsParUnite600);
    const double haut = texte.top() / double(PointsParUnite600);
    const double bas = (texte.bottom() + 1) / double(PointsParUnite600);
    // A screen pixel shows the unit at its centre: its cell spans half a unit each side. The
    // screen's letters are hinted to its pixels, the paper's are not.
    EXPECT_NEAR(gauche, surEcran.left() - 0.5, 1.75);
    EXPECT_NEAR(droite, surEcran.right() + 0.5, 1.75);
    EXPECT_NEAR(haut, surEcran.top() - 0.5, 1.75);
    EXPECT_NEAR(bas, surEcran.bottom() + 0.5, 1.75);
    EXPECT_EQ(
        test::EncreDans(droit, QRect(texte.right() + 1 - zone.left(), 0,
                                     116 * PointsParUnite600 - texte.right() - 2, droit.height())),
        0)
        << "clear of the track";

    // The mirrored page, read across the mirrored zone and turned back.
    OptionsImpression o;
    o.miroir = MiroirImpression::Horizontal;
    const double largeurPage = 595.0 * 600 / 72;
    const QRect zoneRetournee(static_cast<int>(std::lround(largeurPage - zone.right() - 1)),
                              zone.top(), zone.width(), zone.height());
    const QImage retourne =
        test::RasterPdf(imprimer(o), dossier, 1, 600, zoneRetournee).mirrored(true, false);
    ASSERT_EQ(retourne.size(), droit.size());
    long encre = 0;
    long differents = 0;
    for (int y = 0; y < droit.height(); ++y) {
        for (int x = 0; x < droit.width(); ++x) {
            const bool a = test::Encre(droit, x, y);
            encre += a ? 1 : 0;
            differents += a != test::Encre(retourne, x, y) ? 1 : 0;
        }
    }
    ASSERT_GT(encre, 0);
    // Only the edges may differ, by the third of a dot the mirror axis falls between dots.
    EXPECT_LT(differents, encre / 4) << differents << " / " << encre;
    QRect texteRetourne = BoiteEncre(retourne.copy(0, 0, 36 * PointsParUnite600, droit.height()));
    texteRetourne.translate(zone.topLeft());
    EXPECT_NEAR(texteRetourne.left(), texte.left(), 2);
    EXPECT_NEAR(texteRetourne.right(), texte.right(), 2);
}

// The letters keep their size against the copper: at half scale they are half as high.
TEST_F(ImpressionPdf, LesTextesSuiventLEchelleDeLImpression) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Txt", 0, 100, 200, 0, 0, 1, "HHHH"));
    const std::vector<MotPdf> plein = MotsPdf(imprimer(OptionsImpression{}));
    OptionsImpression moitie;
    moitie.echelle = 0.5F;
    const std::vector<MotPdf> reduit = MotsPdf(imprimer(moitie));
    const MotPdf* a = mot(plein, "HHHH");
    const MotPdf* b = mot(reduit, "HHHH");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->gauche, 1440 * PointsParTwip, 1);
    EXPECT_NEAR(b->gauche, 720 * PointsParTwip, 1);
    EXPECT_NEAR(b->droite - b->gauche, (a->droite - a->gauche) / 2, 1);
}

// A row of 30 pads across and a column of 30 down, one 2.54 mm step apart, each pad's centre
// where its units times the corrected step put it, within 0.02 mm.
TEST_F(ImpressionPdf, LaCorrectionDEchelleEtireLesPasEnXEtEnY) {
    VELORNE_EXIGER_POPPLER();
    for (int n = 0; n < 30; ++n) {
        ajouter(Element("Cerc", 3, 20.0F + 10.0F * static_cast<float>(n), 20, 0, 0));
        ajouter(Element("Cerc", 3, 400, 40.0F + 10.0F * static_cast<float>(n), 0, 0));
    }
    constexpr double MmParPoint = 25.4 / 600;
    const fs::path dossier(temp.path().toStdString());
    for (const CorrectionImpression correction :
         {CorrectionImpression{100, 100}, CorrectionImpression{99.5F, 100},
          CorrectionImpression{100, 99.5F}, CorrectionImpression{101.25F, 96}}) {
        SCOPED_TRACE(::testing::Message() << correction.x << " x " << correction.y);
        OptionsImpression o;
        o.correction = correction;
        const fs::path pdf = imprimer(o);
        const double kx = 0.254 * correction.x / 100;
        const double ky = 0.254 * correction.y / 100;
        const QImage rangee = test::RasterPdf(pdf, dossier, 1, 600, {0, 0, 2200, 200});
        const std::vector<QPointF> c = test::CentresDesTaches(rangee);
        ASSERT_EQ(c.size(), 30U);
        for (std::size_t n = 0; n < c.size(); ++n) {
            EXPECT_NEAR(c[n].x() * MmParPoint, (20.0 + 10.0 * n) * kx, 0.02) << n;
            EXPECT_NEAR(c[n].y() * MmParPoint, 20 * ky, 0.02) << n;
        }
        // The column turned a quarter anticlockwise: its top is on the left.
        const QImage colonne = test::RasterPdf(pdf, dossier, 1, 600, {2200, 0, 400, 2400})
                                   .transformed(QTransform().rotate(-90));
        const std::vector<QPointF> d = test::CentresDesTaches(colonne);
        ASSERT_EQ(d.size(), 30U);
        for (std::size_t n = 0; n < d.size(); ++n) {
            const double y = d[n].x() * MmParPoint;
            EXPECT_NEAR(y, (40.0 + 10.0 * n) * ky, 0.02) << n;
        }
    }
}

// Copies on one sheet: a grid of whole copies, the same step between each, at least 5 mm of
// paper between the copper of two neighbours, the first at the typon's own place.
TEST_F(ImpressionPdf, QuatreCopiesEnGrilleChacuneASaPlace) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 3, 20, 20, 0, 0));
    ajouter(Element("Cerc", 3, 60, 20, 0, 0));
    OptionsImpression o;
    o.copies = 4;
    const QImage bande = test::RasterPdf(imprimer(o), fs::path(temp.path().toStdString()), 1, 600,
                                         {0, 60, 4958, 120});
    constexpr double MmParPoint = 25.4 / 600;
    const std::vector<QPointF> c = test::CentresDesTaches(bande);
    ASSERT_EQ(c.size(), 8U);
    EXPECT_NEAR(c[0].x() * MmParPoint, 20 * 0.254, 0.02);
    const double pas = (c[2].x() - c[0].x()) * MmParPoint;
    const double rayon = 3 * 0.254;
    EXPECT_GE(pas - 40 * 0.254 - 2 * rayon, 5.0) << "5 mm at least between two copies";
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_NEAR((c[2 * n].x() - c[0].x()) * MmParPoint, static_cast<double>(n) * pas, 0.02);
        EXPECT_NEAR((c[2 * n + 1].x() - c[2 * n].x()) * MmParPoint, 40 * 0.254, 0.02) << n;
        EXPECT_NEAR((c[2 * n].y() - c[0].y()) * MmParPoint, 0, 0.02) << n;
    }
    // As many as a row holds, and one more starts a second row under the first.
    const GrilleCopies grille = GrilleDesCopiesFeuille(ctx, o);
    ASSERT_GT(grille.colonnes, 4);
    o.copies = grille.colonnes + 1;
    const QImage deuxieme =
        test::RasterPdf(imprimer(o), fs::path(temp.path().toStdString()), 1, 600,
                        {0, 60 + static_cast<int>(grille.pasY / 2.4), 4958, 120});
    const std::vector<QPointF> d = test::CentresDesTaches(deuxieme);
    ASSERT_EQ(d.size(), 2U) << "one copy on the second row";
    EXPECT_NEAR(d[0].x() * MmParPoint, 20 * 0.254, 0.02);
}

// The page is the options' paper, and as many copies fit as on that sheet.
TEST_F(ImpressionPdf, LaPageEstLePapierChoisiEtSesCopies) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 3, 20, 20, 0, 0));
    ajouter(Element("Cerc", 3, 200, 300, 0, 0));
    const struct {
        QPageSize::PageSizeId papier;
        bool paysage;
        QSizeF points;
    } cas[] = {
        {QPageSize::A4, false, {595, 842}},
        {QPageSize::A5, false, {420, 595}},
        {QPageSize::A5, true, {595, 420}},
        {QPageSize::Letter, false, {612, 792}},
    };
    for (const auto& [papier, paysage, points] : cas) {
        SCOPED_TRACE(QPageSize::name(papier).toStdString() + (paysage ? " paysage" : ""));
        OptionsImpression o;
        o.papier = QPageSize(papier);
        o.paysage = paysage;
        const QSizeF page = test::TaillePagePdf(imprimer(o));
        EXPECT_NEAR(page.width(), points.width(), 1);
        EXPECT_NEAR(page.height(), points.height(), 1);
        // The first copy reaches 205.5 x 305.5 units of 14.4 twips (a pad's extent counts half
        // as far again as its size); the others follow a step apart while they fit the sheet.
        const GrilleCopies g = GrilleDesCopiesFeuille(ctx, o);
        const double finX = 205.5 * 14.4;
        const double finY = 305.5 * 14.4;
        EXPECT_LE(finX + (g.colonnes - 1) * g.pasX, points.width() * 20);
        EXPECT_GT(finX + g.colonnes * g.pasX, points.width() * 20);
        EXPECT_LE(finY + (g.rangees - 1) * g.pasY, points.height() * 20);
        EXPECT_GT(finY + g.rangees * g.pasY, points.height() * 20);
    }
}

TEST(CorrectionImpressionLue, DeuxPourcentagesDe95A105SepareParUneVirgule) {
    EXPECT_EQ(LireCorrection("99.5,100.25"), (CorrectionImpression{99.5F, 100.25F}));
    EXPECT_EQ(LireCorrection("95,105"), (CorrectionImpression{95, 105}));
    for (const char* faux : {"0,100", "94,100", "100,105.01", "abc", "", "100", "100,", ",100",
                             "99,5", "100,100,100", "nan,100", "inf,100", " 100,100"}) {
        EXPECT_FALSE(LireCorrection(faux).has_value()) << faux;
    }
}

TEST_F(ImpressionPdf, LeDecalageDeplaceTout) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    OptionsImpression o;
    o.decalageX = 72;
    o.decalageY = 144;
    const fs::path pdf = imprimer(o);
    EXPECT_GT(encreVers(pdf, 1, 1440 + 720 + 60, 2880 + 1440), 0);
    EXPECT_EQ(encreVers(pdf, 1, 1440 + 60, 2880), 0);
}

TEST_F(ImpressionPdf, LaCouleurDeLaFaceCouranteEstRendueApres) {
    ajouter(Element("Cerc", 5, 100, 200, 0, 0, 1));
    doc.Face = 2;
    ASSERT_TRUE(ImprimerPdf(ctx, OptionsImpression{}, fenetre).has_value());
    EXPECT_EQ(ctx.tampon.CouleurTrait, couleurs[CouleurFace2]);
    EXPECT_EQ(doc.Face, 2);
}

TEST_F(ImpressionPdf, PaysageTourneLaFeuille) {
    VELORNE_EXIGER_POPPLER();
    ajouter(Element("Cerc", 5, 100, 200, 0, 0));
    OptionsImpression o;
    o.paysage = true;
    const QSizeF page = test::TaillePagePdf(imprimer(o));
    EXPECT_GT(page.width(), page.height());
    EXPECT_NEAR(page.width(), 842, 1);
}

// Twips go to device units through a real-valued transform: a point that falls between two
// device pixels stays there, for an outlined circle and for a disc (written as a path).
TEST(PrinterSurfaceExacte, LesTwipsNeSontPasArrondisAuPixel) {
    QByteArray octets;
    QBuffer tampon(&octets);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setResolution(1200);
    svg.setSize(QSize(2000, 2000));
    {
        PrinterSurface s(svg);
        s.setFillStyle(0);
        s.setFillColor(Blanc);
        s.Circle(1441, 1201, 72, Noir);
        s.setFillColor(Noir);
        s.Circle(721, 601, 72, Noir);
        s.Terminer();
    }
    const QString texte = QString::fromUtf8(octets);
    const auto m =
        QRegularExpression(R"re(cx="([\d.]+)" cy="([\d.]+)" r="([\d.]+)")re").match(texte);
    ASSERT_TRUE(m.hasMatch()) << octets.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 1441 / 1.2, 0.01);
    EXPECT_NEAR(m.captured(2).toDouble(), 1201 / 1.2, 0.01);
    EXPECT_NEAR(m.captured(3).toDouble(), 60, 0.01);
    // The disc: its path's extreme points, half a device pixel of outline beyond its radius.
    const auto chemin = QRegularExpression(R"re(<path [^>]*d="([^"]+)")re").match(texte);
    ASSERT_TRUE(chemin.hasMatch()) << octets.toStdString();
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    const QRegularExpression paire(R"((-?[\d.]+),(-?[\d.]+))");
    for (auto it = paire.globalMatch(chemin.captured(1)); it.hasNext();) {
        const auto p = it.next();
        xMin = std::min(xMin, p.captured(1).toDouble());
        xMax = std::max(xMax, p.captured(1).toDouble());
        yMin = std::min(yMin, p.captured(2).toDouble());
        yMax = std::max(yMax, p.captured(2).toDouble());
    }
    EXPECT_NEAR((xMin + xMax) / 2, 721 / 1.2, 0.01);
    EXPECT_NEAR((yMin + yMax) / 2, 601 / 1.2, 0.01);
    EXPECT_NEAR((xMax - xMin) / 2, 60.5, 0.01);
}

// Solid shapes are one path per colour on the page, the holes' white over the copper's black
// whatever their order; anything else drawn writes them first.
TEST(PrinterSurfaceLots, UnCheminParCouleurALaSuite) {
    QByteArray octets;
    QBuffer tampon(&octets);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setResolution(1200);
    svg.setSize(QSize(2000, 2000));
    {
        PrinterSurface s(svg);
        s.setFillStyle(0);
        for (int i = 0; i < 50; ++i) {
            const auto x = static_cast<float>(100 + 20 * i);
            s.FilledBox(x, 100, x + 10, 110, Noir);
            s.FilledPolygon({{x, 200}, {x + 10, 200}, {x + 5, 210}}, Noir);
            s.setFillColor(Noir);
            s.Circle(x, 300, 5, Noir);
        }
        s.setFillColor(Blanc);
        s.Circle(500, 300, 2, Blanc);
        s.setFillColor(Noir);
        s.Circle(600, 300, 5, Noir);
        s.Line(0, 0, 10, 10, Noir);
        s.FilledBox(0, 0, 10, 10, Noir);
        s.Terminer();
    }
    const QString texte = QString::fromUtf8(octets);
    EXPECT_EQ(texte.count(QStringLiteral("<path ")), 3) << octets.size();
    EXPECT_LT(texte.indexOf(QStringLiteral("fill=\"#000000\"")),
              texte.indexOf(QStringLiteral("fill=\"#ffffff\"")))
        << "the black first, the white hole over it";
}

// A PDF page in twips, whole sheet, drawn by dessiner.
template <typename F> QByteArray PageA4Pdf(F dessiner) {
    QByteArray octets;
    QBuffer tampon(&octets);
    EXPECT_TRUE(tampon.open(QIODevice::WriteOnly));
    QPdfWriter pdf(&tampon);
    pdf.setResolution(1440);
    PreparerPapier(pdf, OptionsImpression{});
    dessiner(pdf);
    return octets;
}

// A grid of tracks of two widths, then round pads of two sizes each with its hole, the second
// size first met after a hole: on a PDF page the discs are dots of a round pen, one path per
// colour and pen, the holes' white over all the copper, and the page prints the same pixels as
// discs drawn as shapes.
TEST(PrinterSurfaceLots, PdfLesDisquesSontDesPointsUnCheminParCouleurEtCrayon) {
    VELORNE_EXIGER_POPPLER();
    constexpr int Cote = 12;
    constexpr double RayonTrou = 11.52;
    const auto place = [](int i) {
        return QPointF(1440 + 144.0 * (i % Cote), 1440 + 144.0 * (i / Cote));
    };
    const auto crayon = [](int i) { return i % 2 == 0 ? 58 : 86; };
    const auto rayon = [](int i) { return i % 3 == 0 ? 50.0 : 40.0; };
    const QByteArray points = PageA4Pdf([&](QPdfWriter& pdf) {
        PrinterSurface s(pdf);
        s.setFillStyle(0);
        for (int i = 0; i < Cote * Cote; ++i) {
            const QPointF p = place(i);
            s.setDrawWidth(crayon(i));
            s.Line(static_cast<float>(p.x()), static_cast<float>(p.y()),
                   static_cast<float>(p.x() + 144), static_cast<float>(p.y()), Noir);
        }
        s.setDrawWidth(1);
        for (int i = 1; i <= Cote * Cote; ++i) {
            const QPointF p = place(i % (Cote * Cote));
            const auto x = static_cast<float>(p.x());
            const auto y = static_cast<float>(p.y());
            s.setFillColor(Noir);
            s.Circle(x, y, static_cast<float>(rayon(i)), Noir);
            s.setFillColor(Blanc);
            s.Circle(x, y, static_cast<float>(RayonTrou), Blanc);
        }
        s.Terminer();
    });
    // The same page drawn with the toolkit's own shapes, in the order the drill asks.
    const QByteArray formes = PageA4Pdf([&](QPdfWriter& pdf) {
        QPainter peintre(&pdf);
        for (int i = 0; i < Cote * Cote; ++i) {
            QPen pen(Qt::black, crayon(i));
            pen.setCapStyle(Qt::RoundCap);
            peintre.setPen(pen);
            peintre.drawLine(place(i), place(i) + QPointF(144, 0));
        }
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(Qt::black);
        for (int i = 1; i <= Cote * Cote; ++i) {
            peintre.drawEllipse(place(i % (Cote * Cote)), rayon(i) + 0.5, rayon(i) + 0.5);
        }
        peintre.setBrush(Qt::white);
        for (int i = 0; i < Cote * Cote; ++i) {
            peintre.drawEllipse(place(i), RayonTrou + 0.5, RayonTrou + 0.5);
        }
    });
    const QByteArray page = test::FluxPdf(points);
    EXPECT_EQ(page.count(" c\n"), 0) << "no curve";
    EXPECT_EQ(page.count("\nS\n"), 5) << "one path per colour and pen";
    EXPECT_EQ(page.count(" w "), 5);
    EXPECT_GT(page.lastIndexOf("1 1 1 SCN"), page.lastIndexOf("0 0 0 SCN\n81 w"));
    EXPECT_GT(page.lastIndexOf("1 1 1 SCN"), page.lastIndexOf("0 0 0 SCN\n101 w"));
    EXPECT_LT(page.size(), 100 * Cote * Cote) << "a few bytes per pad, hole and track";

    QTemporaryDir dossier;
    const fs::path d(dossier.path().toStdString());
    const auto image = [&](const QByteArray& octets, const char* nom) {
        QFile f(test::Chemin(d / nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        f.close();
        // The grid at 600 dpi, 2.4 twips a pixel, from 40 pixels before its first pad.
        return test::RasterPdf(d / nom, d, 1, 600, {560, 560, 760, 760});
    };
    const QImage attendu = image(formes, "formes.pdf");
    const QImage obtenu = image(points, "points.pdf");
    ASSERT_FALSE(attendu.isNull());
    ASSERT_EQ(attendu.size(), obtenu.size());
    long encre = 0;
    long differents = 0;
    for (int y = 0; y < attendu.height(); ++y) {
        for (int x = 0; x < attendu.width(); ++x) {
            encre += test::Encre(attendu, x, y) ? 1 : 0;
            differents += test::Encre(attendu, x, y) != test::Encre(obtenu, x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(encre, 100000);
    EXPECT_EQ(differents, 0);
    // A hole is white at its pad's centre: 1440 twips is pixel 600.
    EXPECT_FALSE(test::Encre(obtenu, 600 - 560, 600 - 560));
    EXPECT_TRUE(test::Encre(obtenu, 600 - 560 + 12, 600 - 560));
}

// A line drawn after the holes, as the silkscreen after the copper, stays over them.
TEST(PrinterSurfaceLots, PdfUnTraitVenuApresLesTrousResteDessus) {
    const QByteArray page = test::FluxPdf(PageA4Pdf([](QPdfWriter& pdf) {
        PrinterSurface s(pdf);
        s.setFillStyle(0);
        s.setFillColor(Noir);
        s.Circle(1440, 1440, 40, Noir);
        s.setFillColor(Blanc);
        s.Circle(1440, 1440, 12, Blanc);
        s.setDrawWidth(30);
        s.Line(1000, 1440, 2000, 1440, Noir);
        s.Terminer();
    }));
    const qsizetype trous = page.indexOf("1 1 1 SCN");
    const qsizetype trait = page.indexOf("0 0 0 SCN\n30 w");
    ASSERT_GE(trous, 0) << page.toStdString();
    EXPECT_GT(trait, trous) << page.toStdString();
}

TEST(PrinterSurfaceExacte, UnePageA4PdfMesureSesVraisTwips) {
    QByteArray octets;
    QBuffer tampon(&octets);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
    QPdfWriter pdf(&tampon);
    pdf.setResolution(1200);
    OptionsImpression o;
    PreparerPapier(pdf, o);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    PrinterSurface s(pdf);
    // 595 x 842 points, whatever whole number of device pixels the writer rounds to.
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 595 * 20);
    EXPECT_FLOAT_EQ(s.ScaleHeight(), 842 * 20);
    EXPECT_EQ(s.VersPixel(1440, 2880), (std::pair{1200, 2400}));
}

} // namespace
} // namespace velorne
