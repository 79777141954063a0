// The background image under a drawing: where its pixels land, how it is mixed, what the
// drawing keeps, and the resolution read from the file.
#include "document/fond_calque.h"
#include "render/fond_image.h"
#include "render/grilles.h"
#include "render/qt_couleur.h"
#include "render/raster_surface.h"
#include "render/trace_pastille.h"
#include "support/images_fond.h"
#include "support/png_par_lignes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace velorne::test {
namespace {

constexpr Couleur Fond{250, 250, 240};
const QRgb Noir = qRgb(0, 0, 0);
const QRgb Blanc = qRgb(255, 255, 255);

struct Vue {
    const char* nom;
    int zoom;
    bool miroirH;
    bool miroirV;
};

// A drawing window's picture of 300 x 200 units at that zoom and mirror, cleared with the
// background colour and a line grid drawn.
struct Dessin {
    RasterSurface surface;
    Document doc;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;

    explicit Dessin(const Vue& v, bool grille = true)
        : surface(GenreSurface::FenetreDessin, 300 * v.zoom, 200 * v.zoom) {
        surface.setScale(v.miroirH ? 300.0F : 0.0F, v.miroirV ? 200.0F : 0.0F,
                         v.miroirH ? -300.0F : 300.0F, v.miroirV ? -200.0F : 200.0F);
        couleurs[CouleurFond] = Fond;
        surface.setBackColor(Fond);
        surface.Cls();
        if (grille) {
            ContexteRendu ctx{doc, etat, couleurs};
            DessinerGrilleLignes(ctx, surface);
        }
    }
};

// 100 dots per inch: one image pixel per drawing unit, each on the cell of its own place.
CalqueFond Calque(const std::vector<Marque>& marques, int transparence = 0) {
    CalqueFond c;
    c.reglages = ReglagesAResolution({100, 100});
    c.reglages.Transparence = transparence;
    c.image = ImageMarquee(200, 150, marques).convertToFormat(QImage::Format_RGB32);
    return c;
}

const Vue Vues[] = {
    {"zoom 1", 1, false, false},
    {"zoom 4", 4, false, false},
    {"zoom 4, miroir horizontal", 4, true, false},
    {"zoom 1, miroir vertical", 1, false, true},
};

TEST(FondImage, MarksLandOnTheUnitsAnElementThereWouldCoverUnderTheGrid) {
    // Unit cells (25, 33), (40, 33) on a grid line, (61, 12) and (99, 77): one image pixel
    // each at 100 dpi.
    const std::vector<std::pair<int, int>> cellules{{25, 33}, {40, 33}, {61, 12}, {99, 77}};
    std::vector<Marque> marques;
    for (auto [x, y] : cellules) {
        marques.push_back({x, y});
    }
    const CalqueFond calque = Calque(marques);
    for (const Vue& v : Vues) {
        SCOPED_TRACE(v.nom);
        Dessin dessin(v);
        const QImage avant = dessin.surface.image().copy();
        // Where elements at the same units are painted: the image's 200 x 150 units white,
        // the marks black.
        Dessin reference(v, false);
        reference.surface.FilledBox(0, 0, 199, 149, Couleur{255, 255, 255});
        for (auto [x, y] : cellules) {
            reference.surface.FilledBox(x, y, x, y, Couleur{0, 0, 0});
        }
        ComposeurFond composeur;
        const QImage compose =
            composeur.composer(dessin.surface.image(), VueDe(dessin.surface), Fond, calque);
        ASSERT_EQ(compose.size(), avant.size());
        EXPECT_EQ(dessin.surface.image(), avant); // the drawing itself is untouched
        int noirs = 0;
        for (int y = 0; y < compose.height(); ++y) {
            for (int x = 0; x < compose.width(); ++x) {
                const QRgb dessine = avant.pixel(x, y);
                const QRgb attendu =
                    dessine != VersQRgb(Fond) ? dessine : reference.surface.image().pixel(x, y);
                ASSERT_EQ(compose.pixel(x, y), attendu) << x << "," << y;
                noirs += compose.pixel(x, y) == Noir;
            }
        }
        // Four cells of zoom x zoom pixels, less the grid line through one of them.
        EXPECT_EQ(noirs, 4 * v.zoom * v.zoom - v.zoom);
    }
}

TEST(FondImage, TransparencyMixesTheBackgroundColourIn) {
    struct Cas {
        int transparence;
        QRgb noir;
        QRgb blanc;
    };
    for (const Cas& c : {Cas{0, Noir, Blanc}, Cas{50, qRgb(125, 125, 120), qRgb(253, 253, 248)},
                         Cas{100, VersQRgb(Fond), VersQRgb(Fond)}}) {
        SCOPED_TRACE(c.transparence);
        Dessin dessin(Vues[0]);
        const QImage compose =
            ComposeurFond().composer(dessin.surface.image(), VueDe(dessin.surface), Fond,
                                     Calque({{25, 33}}, c.transparence));
        EXPECT_EQ(compose.pixel(25, 33), c.noir);
        EXPECT_EQ(compose.pixel(26, 33), c.blanc);
        EXPECT_EQ(compose.pixel(255, 175), VersQRgb(Fond)); // beyond the image
    }
}

TEST(FondImage, HiddenImageOrZoneLeaveTheDrawingAsItIs) {
    Dessin dessin(Vues[1]);
    CalqueFond calque = Calque({{25, 33}});
    ComposeurFond composeur;
    const QRect zone(80, 120, 40, 30);
    const QImage partie =
        composeur.composer(dessin.surface.image(), VueDe(dessin.surface), Fond, calque, zone);
    const QImage entier =
        composeur.composer(dessin.surface.image(), VueDe(dessin.surface), Fond, calque);
    EXPECT_EQ(partie, entier.copy(zone));
    calque.reglages.Visible = false;
    EXPECT_EQ(composeur.composer(dessin.surface.image(), VueDe(dessin.surface), Fond, calque),
              dessin.surface.image());
}

TEST(FondImage, CalibrationPutsTheTwoPointsAtTheDistanceAndTheFirstOnTheGrid) {
    ReglagesFond r = ReglagesAResolution({150, 150});
    r.DecalageX = 3;
    r.DecalageY = -7;
    const QPointF a(31.7, 42.2);
    const QPointF b(131.7, 117.2); // 125 units away
    const QPointF noeud(30, 40);   // the grid point a click at a lands on
    const auto cale = CalerFond(r, a, b, 100, noeud);
    ASSERT_TRUE(cale);
    auto position = [&](const ReglagesFond& s, QPointF p) {
        // The same image point, in units, under the new settings.
        const double i = (p.x() - r.DecalageX) / r.EchelleX;
        const double j = (p.y() - r.DecalageY) / r.EchelleY;
        return QPointF(s.DecalageX + i * s.EchelleX, s.DecalageY + j * s.EchelleY);
    };
    const QPointF na = position(*cale, a);
    const QPointF nb = position(*cale, b);
    // On the grid point (30, 40), at the centre of its cell as an element there is drawn.
    EXPECT_NEAR(na.x(), 30.5, 1e-9);
    EXPECT_NEAR(na.y(), 40.5, 1e-9);
    EXPECT_NEAR(std::hypot(nb.x() - na.x(), nb.y() - na.y()), 100, 1e-9);
    EXPECT_NEAR(cale->EchelleX, r.EchelleX * 0.8, 1e-12);
    EXPECT_EQ(cale->Transparence, r.Transparence);
    EXPECT_FALSE(CalerFond(r, a, a, 100, noeud));
    EXPECT_FALSE(CalerFond(r, a, b, 0, noeud));
    EXPECT_FALSE(CalerFond(r, a, b, std::nan(""), noeud));
}

bool FormatCompact(QImage::Format f) {
    return f == QImage::Format_Indexed8 || f == QImage::Format_Grayscale8 ||
           f == QImage::Format_RGB888 || f == QImage::Format_RGB32;
}

TEST(FondImage, ResolutionComesFromTheFileOrNowhere) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    struct Cas {
        const char* nom;
        double dpi;
        std::optional<double> lue;
    };
    // Out of 1 to 100000 dpi a stored resolution counts as none: 100 000 000 dots per metre,
    // or one dot per metre.
    for (const Cas& c :
         {Cas{"a.png", 300, 300.0}, Cas{"b.png", 96, 96.0}, Cas{"c.jpg", 600, 600.0},
          Cas{"d.bmp", 200, 200.0}, Cas{"e.ppm", 0, std::nullopt}, Cas{"f.png", 100000, 100000.0},
          Cas{"g.png", 100000000 * 0.0254, std::nullopt}, Cas{"h.png", 0.0254, std::nullopt},
          Cas{"i.bmp", 100000000 * 0.0254, std::nullopt}}) {
        SCOPED_TRACE(c.nom);
        const QString chemin = dossier.filePath(QString::fromUtf8(c.nom));
        ASSERT_TRUE(EnregistrerImage(ImageMarquee(40, 30, {{3, 4}}, c.dpi), chemin));
        const ImageFondLue lue = LireImageFond(chemin);
        ASSERT_FALSE(lue.image.isNull()) << lue.raison.toStdString();
        EXPECT_EQ(lue.echec, EchecImageFond::Aucun);
        EXPECT_TRUE(FormatCompact(lue.image.format())) << lue.image.format();
        ASSERT_EQ(lue.resolution.has_value(), c.lue.has_value());
        if (lue.resolution) {
            EXPECT_DOUBLE_EQ(lue.resolution->x, *c.lue);
            EXPECT_DOUBLE_EQ(lue.resolution->y, *c.lue);
        }
    }
}

TEST(FondImage, UnreadableImageGivesAFrenchReason) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("faux.png"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\n tronqué");
    f.close();
    const QString texte = dossier.filePath(QStringLiteral("texte.png"));
    QFile t(texte);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("pas une image du tout");
    t.close();
    struct Cas {
        QString chemin;
        EchecImageFond echec;
        const char* raison;
    };
    for (const Cas& c :
         {Cas{chemin, EchecImageFond::Illisible, "données d'image invalides"},
          Cas{texte, EchecImageFond::Illisible, "format d'image non reconnu"},
          Cas{dossier.filePath(QStringLiteral("absente.png")), EchecImageFond::Absente,
              "fichier introuvable"},
          Cas{dossier.path(), EchecImageFond::PasOrdinaire, "ce n'est pas un fichier ordinaire"}}) {
        SCOPED_TRACE(c.chemin.toStdString());
        const ImageFondLue lue = LireImageFond(c.chemin);
        EXPECT_TRUE(lue.image.isNull());
        EXPECT_EQ(lue.echec, c.echec);
        EXPECT_EQ(lue.raison, QString::fromUtf8(c.raison));
    }
}

// One row of an RGB page: white, with a black square every 2.54 mm and a red one between.
void LignePage(int y, std::vector<png_byte>& octets) {
    std::fill(octets.begin(), octets.end(), png_byte{255});
    const std::size_t largeur = octets.size() / 3;
    for (std::size_t x = 0; x < largeur; ++x) {
        const int mx = static_cast<int>(x % 60);
        const int my = y % 60;
        if (mx < 4 && my < 4) {
            octets[3 * x] = octets[3 * x + 1] = octets[3 * x + 2] = 0;
        } else if (mx >= 30 && mx < 32 && my >= 30 && my < 32) {
            octets[3 * x + 1] = octets[3 * x + 2] = 0;
        }
    }
}

TEST(FondImage, PagesUpToA3At600DpiInRgbLoadOneBytePerPixel) {
    QTemporaryDir dossier;
    struct Cas {
        const char* nom;
        int largeur;
        int hauteur;
    };
    for (const Cas& c : {Cas{"a4.png", 4961, 7016}, Cas{"a3.png", 7016, 9921}}) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = dossier.filePath(QString::fromUtf8(c.nom)).toStdString();
        ASSERT_TRUE(EcrirePng(chemin, c.largeur, c.hauteur, {PNG_COLOR_TYPE_RGB, 8, false, 600},
                              &LignePage));
        const ImageFondLue lue = LireImageFond(QString::fromStdString(chemin));
        ASSERT_EQ(lue.echec, EchecImageFond::Aucun) << lue.raison.toStdString();
        ASSERT_EQ(lue.image.size(), QSize(c.largeur, c.hauteur));
        // Three colours: one byte a pixel, a third of the file's own RGB size.
        EXPECT_EQ(lue.image.format(), QImage::Format_Indexed8);
        ASSERT_TRUE(lue.resolution);
        EXPECT_DOUBLE_EQ(lue.resolution->x, 600);
        const int droite = (c.largeur - 32) / 60 * 60;
        const int bas = (c.hauteur - 32) / 60 * 60;
        for (auto [x, y, attendu] : {std::tuple{0, 0, qRgb(0, 0, 0)}, std::tuple{4, 4, Blanc},
                                     std::tuple{droite + 3, bas + 3, qRgb(0, 0, 0)},
                                     std::tuple{droite + 31, bas + 31, qRgb(255, 0, 0)}}) {
            EXPECT_EQ(lue.image.pixel(x, y), attendu) << x << "," << y;
        }
    }
}

TEST(FondImage, LargerImagesAreRefusedBeforeDecodingWithTheirSizeAndTheLimit) {
    QTemporaryDir dossier;
    // 30000 x 30000: 900 million pixels (in one bit each, for the file to be quickly made).
    const std::string png = dossier.filePath(QStringLiteral("grande.png")).toStdString();
    ASSERT_TRUE(
        EcrirePng(png, 30000, 30000, {PNG_COLOR_TYPE_GRAY, 1, false, 600},
                  [](int, std::vector<png_byte>& o) { std::fill(o.begin(), o.end(), 255); }));
    // Just over the limit in RGB, and a file Qt reads whose header alone tells its size.
    const std::string juste = dossier.filePath(QStringLiteral("juste.png")).toStdString();
    ASSERT_TRUE(EcrirePng(juste, 10001, 10000, {PNG_COLOR_TYPE_RGB, 8, false, 0},
                          [](int, std::vector<png_byte>& o) { std::fill(o.begin(), o.end(), 0); }));
    const QString pbm = dossier.filePath(QStringLiteral("grande.pbm"));
    QFile f(pbm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("P4\n20000 8000\n");
    f.write(QByteArray(1000, '\0'));
    f.close();
    struct Cas {
        QString chemin;
        const char* raison;
    };
    for (const Cas& c :
         {Cas{QString::fromStdString(png), "30000 x 30000 pixels, plus que les 100 millions de "
                                           "pixels qu'une image de fond peut avoir"},
          Cas{QString::fromStdString(juste), "10001 x 10000 pixels, plus que les 100 millions de "
                                             "pixels qu'une image de fond peut avoir"},
          Cas{pbm, "20000 x 8000 pixels, plus que les 100 millions de pixels qu'une image de "
                   "fond peut avoir"}}) {
        SCOPED_TRACE(c.chemin.toStdString());
        const ImageFondLue lue = LireImageFond(c.chemin);
        EXPECT_TRUE(lue.image.isNull());
        EXPECT_EQ(lue.echec, EchecImageFond::TropGrande);
        EXPECT_EQ(lue.raison, QString::fromUtf8(c.raison));
    }
}

// Rows of every kind of PNG, read here and by Qt: the same colours, alpha aside, whatever
// picture format each ends in.
TEST(FondImage, EveryKindOfPngGivesTheColoursQtReads) {
    QTemporaryDir dossier;
    constexpr int L = 97;
    constexpr int H = 41;
    // Grey steps and, from row 20 on in true colour, more than 256 colours.
    auto echantillon = [](int x, int y, int k) { return (x * 7 + y * 13 + k * 50) % 256; };
    struct Cas {
        const char* nom;
        FormePng forme;
        QImage::Format attendu;
    };
    const Cas cas[] = {
        {"palette1", {PNG_COLOR_TYPE_PALETTE, 1}, QImage::Format_Indexed8},
        {"palette4", {PNG_COLOR_TYPE_PALETTE, 4}, QImage::Format_Indexed8},
        {"palette8", {PNG_COLOR_TYPE_PALETTE, 8}, QImage::Format_Indexed8},
        {"gris1", {PNG_COLOR_TYPE_GRAY, 1}, QImage::Format_Indexed8},
        {"gris2", {PNG_COLOR_TYPE_GRAY, 2}, QImage::Format_Indexed8},
        {"gris8", {PNG_COLOR_TYPE_GRAY, 8}, QImage::Format_Indexed8},
        {"gris16", {PNG_COLOR_TYPE_GRAY, 16}, QImage::Format_Indexed8},
        {"gris_alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, QImage::Format_Indexed8},
        {"rvb8", {PNG_COLOR_TYPE_RGB, 8}, QImage::Format_RGB888},
        {"rvb16", {PNG_COLOR_TYPE_RGB, 16}, QImage::Format_RGB888},
        {"rvba", {PNG_COLOR_TYPE_RGB_ALPHA, 8}, QImage::Format_RGB888},
        {"entrelace", {PNG_COLOR_TYPE_RGB, 8, true}, QImage::Format_RGB32},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = dossier.filePath(QString::fromUtf8(c.nom)).toStdString();
        const bool couleur =
            (c.forme.type & PNG_COLOR_MASK_COLOR) != 0 && c.forme.type != PNG_COLOR_TYPE_PALETTE;
        ASSERT_TRUE(EcrirePng(chemin, L, H, c.forme, [&](int y, std::vector<png_byte>& o) {
            if (c.forme.profondeur < 8) {
                for (std::size_t i = 0; i < o.size(); ++i) {
                    o[i] = static_cast<png_byte>(echantillon(static_cast<int>(i), y, 0) * 37);
                }
                return;
            }
            const int octets = c.forme.profondeur / 8;
            const std::size_t parPixel = o.size() / L;
            for (int x = 0; x < L; ++x) {
                for (std::size_t k = 0; k < parPixel / octets; ++k) {
                    // Below row 20 the true-colour rows hold few colours; alpha stays high.
                    int v = couleur && y < 20 ? (x % 3) * 100 : echantillon(x, y, int(k));
                    if ((c.forme.type & PNG_COLOR_MASK_ALPHA) && k == parPixel / octets - 1) {
                        v = 255;
                    }
                    for (int b = 0; b < octets; ++b) {
                        o[x * parPixel + k * octets + b] = static_cast<png_byte>(v);
                    }
                }
            }
        }));
        const ImageFondLue lue = LireImageFond(QString::fromStdString(chemin));
        ASSERT_EQ(lue.echec, EchecImageFond::Aucun) << lue.raison.toStdString();
        EXPECT_EQ(lue.image.format(), c.attendu);
        const QImage qt = QImage(QString::fromStdString(chemin));
        ASSERT_EQ(lue.image.size(), qt.size());
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < L; ++x) {
                ASSERT_EQ(qRgb(qRed(lue.image.pixel(x, y)), qGreen(lue.image.pixel(x, y)),
                               qBlue(lue.image.pixel(x, y))),
                          qRgb(qRed(qt.pixel(x, y)), qGreen(qt.pixel(x, y)), qBlue(qt.pixel(x, y))))
                    << x << "," << y;
            }
        }
    }
}

// The same scan in each format the composer reads gives the same picture.
TEST(FondImage, EveryPictureFormatComposesAlike) {
    QImage source(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const int g = (x * 5 + y * 3) % 256;
            source.setPixel(x, y, qRgb(g, g, g));
        }
    }
    CalqueFond calque;
    calque.reglages = ReglagesAResolution({150, 150});
    calque.reglages.Transparence = 30;
    for (const Vue& v : Vues) {
        SCOPED_TRACE(v.nom);
        Dessin dessin(v);
        calque.image = source;
        const QImage attendu =
            ComposeurFond().composer(dessin.surface.image(), VueDe(dessin.surface), Fond, calque);
        for (QImage::Format f : {QImage::Format_Indexed8, QImage::Format_Grayscale8,
                                 QImage::Format_RGB888, QImage::Format_ARGB32}) {
            SCOPED_TRACE(f);
            calque.image = source.convertToFormat(f);
            EXPECT_EQ(ComposeurFond().composer(dessin.surface.image(), VueDe(dessin.surface), Fond,
                                               calque),
                      attendu);
        }
        EXPECT_NE(attendu, dessin.surface.image());
    }
}

// Centre, in drawing units, of the pixels of the picture inside a box of units that are of
// that colour, or with none given that are not of the background colour.
QPointF Centre(const QImage& image, const VueDessin& vue, QRectF boite,
               std::optional<QRgb> couleur = std::nullopt) {
    double sx = 0;
    double sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const double uy = vue.haut + (y + 0.5) * vue.hauteur / vue.hauteurPixels;
        for (int x = 0; x < image.width(); ++x) {
            const double ux = vue.gauche + (x + 0.5) * vue.largeur / vue.largeurPixels;
            const QRgb p = image.pixel(x, y);
            if (boite.contains(ux, uy) && (couleur ? p == *couleur : p != VersQRgb(Fond))) {
                sx += ux;
                sy += uy;
                ++n;
            }
        }
    }
    EXPECT_GT(n, 0);
    return n > 0 ? QPointF(sx / n, sy / n) : QPointF();
}

// A scan of pads on a 2.54 mm grid at 600 dpi: discs centred on pixels (60 i, 60 j).
QImage ScanGrille(int largeur, int hauteur, double dpi, int pas, int rayon) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < hauteur; ++y) {
        for (int x = 0; x < largeur; ++x) {
            const int dx = (x + pas / 2) % pas - pas / 2;
            const int dy = (y + pas / 2) % pas - pas / 2;
            if (dx * dx + dy * dy <= rayon * rayon) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    const int parMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);
    return image;
}

TEST(FondImage, PadOnAGridPointOfTheScanLandsOnItAtEveryZoomAndMirror) {
    struct Scan {
        double dpi;
        int pas; // image pixels in 2.54 mm
    };
    const Vue vues[] = {
        {"zoom 1", 1, false, false},
        {"zoom 2", 2, false, false},
        {"zoom 3", 3, false, false},
        {"zoom 4", 4, false, false},
        {"zoom 1, miroir horizontal", 1, true, false},
        {"zoom 3, miroir horizontal", 3, true, false},
        {"zoom 2, miroir vertical", 2, false, true},
        {"zoom 4, miroir vertical", 4, false, true},
    };
    // Not 200 dpi: there an image pixel is a screen pixel at zoom 2, half a pixel aside, and
    // a pad of an odd number of them can only be shown a quarter of a unit off one way.
    for (const Scan& scan : {Scan{600, 60}, Scan{1200, 120}, Scan{300, 30}, Scan{100, 10}}) {
        SCOPED_TRACE(scan.dpi);
        CalqueFond calque;
        calque.image = ScanGrille(scan.pas * 12, scan.pas * 9, scan.dpi, scan.pas, scan.pas / 6);
        calque.reglages = ReglagesAResolution({scan.dpi, scan.dpi});
        calque.reglages.Transparence = 0;
        for (const Vue& v : vues) {
            SCOPED_TRACE(v.nom);
            Dessin vide(v, false);
            const VueDessin vue = VueDe(vide.surface);
            const QImage compose =
                ComposeurFond().composer(vide.surface.image(), vue, Fond, calque);
            for (auto [gx, gy] : {std::pair{10, 10}, std::pair{50, 30}, std::pair{110, 80}}) {
                SCOPED_TRACE(std::to_string(gx) + "," + std::to_string(gy));
                // The pad on grid point (gx, gy), as the drawing paints it.
                Dessin pastille(v, false);
                pastille.doc.Face = 1;
                ContexteRendu ctx{pastille.doc, pastille.etat, pastille.couleurs};
                TracerPastRonde(ctx, pastille.surface, 5, static_cast<float>(gx),
                                static_cast<float>(gy), 0, 0, "");
                const QRectF boite(gx - 4, gy - 4, 9, 9);
                const QPointF p = Centre(pastille.surface.image(), vue, boite);
                const QPointF s = Centre(compose, vue, boite, Noir);
                EXPECT_NEAR(s.x(), p.x(), 0.1);
                EXPECT_NEAR(s.y(), p.y(), 0.1);
            }
        }
    }
}

TEST(FondImage, CalibrationOnTheShownPadsKeepsThePlacementOfTheResolution) {
    const QImage scan = ScanGrille(60 * 12, 60 * 9, 600, 60, 10);
    const ReglagesFond resolution = ReglagesAResolution({600, 600});
    // At odd zooms the centre of a unit cell is the centre of a pixel, which a click can
    // hit; at even ones it is a corner, and a click lands half a pixel off.
    const Vue vues[] = {
        {"zoom 1", 1, false, false},
        {"zoom 3, miroir horizontal", 3, true, false},
        {"zoom 1, miroir vertical", 1, false, true},
        {"zoom 4, miroir horizontal", 4, true, false},
    };
    for (const Vue& v : vues) {
        SCOPED_TRACE(v.nom);
        Dessin vide(v, false);
        const VueDessin vue = VueDe(vide.surface);
        CalqueFond calque{resolution, {}, scan};
        calque.reglages.Transparence = 0;
        const QImage compose = ComposeurFond().composer(vide.surface.image(), vue, Fond, calque);
        // A click on the pixel under the centre of the pad shown at grid point (gx, gy): the
        // point meant is the centre of that pixel.
        auto clic = [&](int gx, int gy) {
            const QPointF c = Centre(compose, vue, QRectF(gx - 4, gy - 4, 9, 9), Noir);
            const auto px =
                static_cast<int>((c.x() - vue.gauche) / vue.largeur * vue.largeurPixels);
            const auto py = static_cast<int>((c.y() - vue.haut) / vue.hauteur * vue.hauteurPixels);
            return QPointF(vue.gauche + (px + 0.5) * vue.largeur / vue.largeurPixels,
                           vue.haut + (py + 0.5) * vue.hauteur / vue.hauteurPixels);
        };
        const auto cale =
            CalerFond(resolution, clic(10, 10), clic(110, 70), std::hypot(100, 60), {10, 10});
        ASSERT_TRUE(cale);
        const double tolerance = v.zoom % 2 == 1 ? 1e-6 : 0.5 / v.zoom + 1e-6;
        // Every image point where the resolution put it.
        for (auto [i, j] : {std::pair{0.0, 0.0}, std::pair{720.0, 540.0}, std::pair{360.0, 0.0}}) {
            EXPECT_NEAR(cale->DecalageX + i * cale->EchelleX,
                        resolution.DecalageX + i * resolution.EchelleX, tolerance);
            EXPECT_NEAR(cale->DecalageY + j * cale->EchelleY,
                        resolution.DecalageY + j * resolution.EchelleY, tolerance);
        }
    }
}

} // namespace
} // namespace velorne::test
