// The background image under a drawing: where its pixels land, how it is mixed, what the
// drawing keeps, and the resolution read from the file.
#include "document/fond_calque.h"
#include "render/fond_image.h"
#include "render/grilles.h"
#include "render/qt_couleur.h"
#include "render/raster_surface.h"
#include "support/images_fond.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// 200 dots per inch: two image pixels per drawing unit.
CalqueFond Calque(const std::vector<Marque>& marques, int transparence = 0) {
    CalqueFond c;
    c.reglages = ReglagesAResolution({200, 200});
    c.reglages.Transparence = transparence;
    c.image = ImageMarquee(400, 300, marques).convertToFormat(QImage::Format_RGB32);
    return c;
}

const Vue Vues[] = {
    {"zoom 1", 1, false, false},
    {"zoom 4", 4, false, false},
    {"zoom 4, miroir horizontal", 4, true, false},
    {"zoom 1, miroir vertical", 1, false, true},
};

TEST(FondImage, MarksLandOnTheUnitsAnElementThereWouldCoverUnderTheGrid) {
    // Unit cells (25, 33), (40, 33) on a grid line, (61, 12) and (99, 77): each two by two
    // image pixels at 200 dpi.
    const std::vector<std::pair<int, int>> cellules{{25, 33}, {40, 33}, {61, 12}, {99, 77}};
    std::vector<Marque> marques;
    for (auto [x, y] : cellules) {
        marques.push_back({2 * x, 2 * y, 2});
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
                                     Calque({{2 * 25, 2 * 33, 2}}, c.transparence));
        EXPECT_EQ(compose.pixel(25, 33), c.noir);
        EXPECT_EQ(compose.pixel(26, 33), c.blanc);
        EXPECT_EQ(compose.pixel(255, 175), VersQRgb(Fond)); // beyond the image
    }
}

TEST(FondImage, HiddenImageOrZoneLeaveTheDrawingAsItIs) {
    Dessin dessin(Vues[1]);
    CalqueFond calque = Calque({{50, 66, 2}});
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

TEST(FondImage, ResolutionComesFromTheFileOrNowhere) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    struct Cas {
        const char* nom;
        double dpi;
        std::optional<double> lue;
    };
    for (const Cas& c : {Cas{"a.png", 300, 300.0}, Cas{"b.png", 96, 96.0}, Cas{"c.jpg", 600, 600.0},
                         Cas{"d.bmp", 200, 200.0}, Cas{"e.ppm", 0, std::nullopt}}) {
        SCOPED_TRACE(c.nom);
        const QString chemin = dossier.filePath(QString::fromUtf8(c.nom));
        ASSERT_TRUE(EnregistrerImage(ImageMarquee(40, 30, {{3, 4}}, c.dpi), chemin));
        const QImage image = LireImageFond(chemin);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        const std::optional<Resolution> r = ResolutionStockee(chemin, image);
        ASSERT_EQ(r.has_value(), c.lue.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(r->x, *c.lue);
            EXPECT_DOUBLE_EQ(r->y, *c.lue);
        }
    }
}

TEST(FondImage, UnreadableImageGivesAReason) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("faux.png"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\n tronqué");
    f.close();
    QString raison;
    EXPECT_TRUE(LireImageFond(chemin, &raison).isNull());
    EXPECT_FALSE(raison.isEmpty());
    EXPECT_TRUE(LireImageFond(dossier.filePath(QStringLiteral("absente.png"))).isNull());
}

} // namespace
} // namespace velorne::test
