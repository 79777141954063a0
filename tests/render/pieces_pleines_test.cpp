#include "render/raster_surface.h"
#include "support/fixture_rendu.h"

#include <QImage>
#include <QRect>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace velorne {
namespace {

using Piece = Surface::PiecePleine;

constexpr Couleur Rouge{200, 0, 0};
constexpr Couleur Bleu{0, 0, 200};
constexpr Couleur Vert{0, 150, 0};
constexpr Couleur Fond{250, 250, 240};

// The pieces of one element, at the origin: each case is drawn at several places.
struct CasPieces {
    const char* nom;
    std::vector<Piece> pieces;
};

const CasPieces CasFormes[] = {
    {"pisteLargeurPaire",
     {{false, 0, -2, 20, 1, Rouge},
      {true, 20, 0, 1, 1, Rouge},
      {true, 0, 0, 1, 1, Rouge},
      {true, 20, -1, 1, 1, Rouge},
      {true, 0, -1, 1, 1, Rouge}}},
    {"pisteVerticale",
     {{false, -2, 0, 2, 30, Bleu}, {true, 0, 30, 2, 1, Bleu}, {true, 0, 0, 2, 1, Bleu}}},
    {"pastilleTrouee", {{true, 0, 0, 3, 1, Rouge}, {true, 0, 0, 1, 1, Blanc}}},
    {"oblongueTrouee",
     {{false, -4, -4, 4, 4, Bleu},
      {true, -4, 0, 4, 2.2F, Bleu},
      {true, 4, 0, 4, 2.2F, Bleu},
      {true, 0, 0, 1, 1, Blanc}}},
    {"verticaleAplatie", {{true, 0, -4, 4, 0.5F, Vert}, {true, 0, 4, 4, 0.5F, Vert}}},
    // Halves and fractions: no shape of whole cells is kept for them.
    {"fractions",
     {{false, 0.5F, -1.25F, 12.75F, 1.5F, Vert}, {true, 12.75F, 0.25F, 1.5F, 1, Vert}}},
    {"pointEtGrandDisque", {{true, 0, 0, 0.3F, 1, Rouge}, {true, 0, 0, 70, 1, Bleu}}},
    // Spans of one colour apart in a row, and a third colour over them.
    {"disquesEcartes",
     {{true, 0, 0, 2, 1, Vert}, {true, 9, 0, 2, 1, Vert}, {true, 4, 0, 1, 1, Rouge}}},
    // A piece no call draws, and pieces after it.
    {"pieceInvalide",
     {{true, 0, 0, 2, 1, Rouge},
      {true, NAN, 0, 2, 1, Rouge},
      {true, 5, 0, -1, 1, Bleu},
      {false, 3, 3, 6, 6, Bleu}}},
    {"tropDePieces",
     {{false, 0, 0, 1, 1, Vert},
      {false, 2, 0, 3, 1, Vert},
      {false, 4, 0, 5, 1, Vert},
      {false, 6, 0, 7, 1, Vert},
      {false, 8, 0, 9, 1, Vert},
      {false, 10, 0, 11, 1, Vert},
      {false, 12, 0, 13, 1, Vert},
      {false, 14, 0, 15, 1, Vert},
      {false, 16, 0, 17, 1, Vert}}},
};

// How the surface paints: a whole redraw's batch at some scale, a part repainted alone, plain.
struct CasPeinture {
    const char* nom;
    float zoom;
    bool miroir;
    bool lot;
    std::optional<QRect> partie; // pixels
    bool paletteRemplie;         // the batch's palette nearly full before the pieces
};

const CasPeinture CasPeintures[] = {
    {"lotZoom4", 4, false, true, std::nullopt, false},
    {"lotZoom1", 1, false, true, std::nullopt, false},
    {"lotZoom2Miroir", 2, true, true, std::nullopt, false},
    {"lotZoom1_5", 1.5F, false, true, std::nullopt, false},
    {"partieZoom3", 3, false, false, QRect(40, 30, 200, 150), false},
    {"sansLot", 4, false, false, std::nullopt, false},
    {"lotPaletteRemplie", 4, false, true, std::nullopt, true},
};

struct Cas {
    const CasPieces* pieces;
    const CasPeinture* peinture;
};

std::vector<Cas> TousLesCas() {
    std::vector<Cas> tous;
    for (const CasPieces& p : CasFormes) {
        for (const CasPeinture& q : CasPeintures) {
            tous.push_back({&p, &q});
        }
    }
    return tous;
}

constexpr int Largeur = 100;
constexpr int Hauteur = 80;

void Preparer(RasterSurface& s, const CasPeinture& cas) {
    if (cas.miroir) {
        s.setScale(Largeur, 0, -Largeur, Hauteur);
    } else {
        s.setScale(0, 0, Largeur, Hauteur);
    }
    if (cas.lot) {
        s.commencerLot();
    }
    s.setBackColor(Fond);
    s.Cls();
    if (cas.paletteRemplie) {
        for (int i = 0; i < 252; ++i) {
            const auto c = static_cast<std::uint8_t>(i);
            s.FilledBox(static_cast<float>(i % 50), static_cast<float>(i / 50),
                        static_cast<float>(i % 50), static_cast<float>(i / 50), Couleur{c, 1, 2});
        }
    }
    if (cas.partie) {
        s.setDecoupe(*cas.partie);
        s.Cls();
    }
}

// The pieces moved by (dx, dy), their colours traded for others when autres.
std::vector<Piece> Placees(const std::vector<Piece>& pieces, float dx, float dy, bool autres) {
    std::vector<Piece> placees = pieces;
    for (Piece& p : placees) {
        p.x1 += dx;
        p.y1 += dy;
        if (!p.disque) {
            p.x2 += dx;
            p.y2 += dy;
        }
        if (autres) {
            p.couleur = p.couleur == Rouge ? Vert : p.couleur == Vert ? Rouge : p.couleur;
        }
    }
    return placees;
}

class PiecesPleines : public ::testing::TestWithParam<Cas> {};

// The pieces given at once paint what FilledBox and Circle paint one after the other, read back
// halfway and after another shape over them, and leave the same pen, fill and position; met
// again at other places and in other colours, as the shapes kept for them are.
TEST_P(PiecesPleines, PaintWhatTheirOwnCallsPaint) {
    const CasPieces& formes = *GetParam().pieces;
    const CasPeinture& peinture = *GetParam().peinture;
    const auto largeur = static_cast<int>(std::lround(Largeur * peinture.zoom));
    const auto hauteur = static_cast<int>(std::lround(Hauteur * peinture.zoom));
    RasterSurface ensemble(GenreSurface::FenetreDessin, largeur, hauteur);
    RasterSurface uneParUne(GenreSurface::FenetreDessin, largeur, hauteur);
    for (RasterSurface* s : {&ensemble, &uneParUne}) {
        Preparer(*s, peinture);
    }
    // Inside, across the left and top edges, the same place twice, then beyond the bottom.
    const std::pair<float, float> places[] = {{30, 30}, {-3, 20}, {50, -2}, {30, 30},
                                              {70, 50}, {20, 78}, {95, 40}};
    std::vector<Couleur> lus;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const auto [dx, dy] = places[i];
        const std::vector<Piece> pieces = Placees(formes.pieces, dx, dy, i >= 4);
        ensemble.PiecesPleines(pieces);
        uneParUne.Surface::PiecesPleines(pieces);
        EXPECT_EQ(ensemble.FillStyle(), uneParUne.FillStyle()) << i;
        EXPECT_EQ(ensemble.FillColor(), uneParUne.FillColor()) << i;
        EXPECT_EQ(ensemble.CurrentX(), uneParUne.CurrentX()) << i;
        EXPECT_EQ(ensemble.CurrentY(), uneParUne.CurrentY()) << i;
        if (i == 2) {
            for (RasterSurface* s : {&ensemble, &uneParUne}) {
                s->Line(0, 31, 99, 29, Noir);
            }
            EXPECT_EQ(ensemble.Point(dx, dy), uneParUne.Point(dx, dy));
            EXPECT_EQ(ensemble.Point(30, 30), uneParUne.Point(30, 30));
        }
    }
    for (RasterSurface* s : {&ensemble, &uneParUne}) {
        s->setDecoupe(std::nullopt);
        if (peinture.lot) {
            s->terminerLot();
        }
    }
    const QImage& obtenue = ensemble.image();
    const QImage& attendue = uneParUne.image();
    ASSERT_EQ(obtenue.size(), attendue.size());
    for (int y = 0; y < obtenue.height(); ++y) {
        for (int x = 0; x < obtenue.width(); ++x) {
            ASSERT_EQ(test::Pixel(obtenue, x, y), test::Pixel(attendue, x, y))
                << "pixel " << x << "," << y;
        }
    }
    // Something was painted besides the background.
    EXPECT_LT(test::CompterCouleur(obtenue, Fond), obtenue.width() * obtenue.height());
}

INSTANTIATE_TEST_SUITE_P(Formes, PiecesPleines, ::testing::ValuesIn(TousLesCas()),
                         [](const ::testing::TestParamInfo<Cas>& info) {
                             return std::string(info.param.pieces->nom) + "_" +
                                    info.param.peinture->nom;
                         });

// Pieces one after the other that differ from the ones before them by a length, a radius, an
// aspect, a colour or a shape only, each moved as well: none takes the cells of another.
TEST(PiecesPleinesVoisines, EachPaintsItsOwnCells) {
    RasterSurface ensemble(GenreSurface::FenetreDessin, 400, 320);
    RasterSurface uneParUne(GenreSurface::FenetreDessin, 400, 320);
    const CasPeinture lot{"lotZoom4", 4, false, true, std::nullopt, false};
    for (RasterSurface* s : {&ensemble, &uneParUne}) {
        Preparer(*s, lot);
    }
    const std::vector<Piece> piste = CasFormes[0].pieces;
    for (int k = 0; k < 60; ++k) {
        std::vector<Piece> pieces = Placees(piste, static_cast<float>(5 + (k % 6) * 14),
                                            static_cast<float>(5 + (k / 6) * 7), k % 7 == 3);
        switch (k % 5) {
        case 1:
            pieces[0].x2 += 1; // a longer band
            break;
        case 2:
            pieces[1].x2 = 2; // a wider end
            break;
        case 3:
            pieces[2].y2 = 2; // an oblong end
            break;
        case 4:
            pieces[3].disque = false; // a box where a disc was
            pieces[3].x2 = pieces[3].x1 + 1;
            pieces[3].y2 = pieces[3].y1;
            break;
        default:
            break;
        }
        for (int fois = 0; fois < 2; ++fois) {
            ensemble.PiecesPleines(pieces);
            uneParUne.Surface::PiecesPleines(pieces);
        }
    }
    // A box whose far corner has the numbers of the disc before it, moved as the box is.
    const std::vector<Piece> disque{{true, 50, 60, 1, 1, Bleu}};
    const std::vector<Piece> boite{{false, 53, 60, 4, 1, Bleu}};
    for (const std::vector<Piece>* pieces : {&disque, &disque, &disque, &boite}) {
        ensemble.PiecesPleines(*pieces);
        uneParUne.Surface::PiecesPleines(*pieces);
    }
    for (RasterSurface* s : {&ensemble, &uneParUne}) {
        s->terminerLot();
    }
    const QImage& obtenue = ensemble.image();
    const QImage& attendue = uneParUne.image();
    for (int y = 0; y < obtenue.height(); ++y) {
        for (int x = 0; x < obtenue.width(); ++x) {
            ASSERT_EQ(test::Pixel(obtenue, x, y), test::Pixel(attendue, x, y))
                << "pixel " << x << "," << y;
        }
    }
    EXPECT_GT(test::CompterCouleur(obtenue, Rouge), 1000);
    EXPECT_GT(test::CompterCouleur(obtenue, Bleu), 1000);
}

// The pixel under the centre of a point's cell, read from the surface's tables by a line, is the
// one computed from the scale, inside the tables and far beyond them.
struct CasEchelle {
    const char* nom;
    float gauche, haut, largeur, hauteur;
};

class PixelDesBouts : public ::testing::TestWithParam<CasEchelle> {};

TEST_P(PixelDesBouts, LineEndsOnThePixelOfItsCells) {
    const CasEchelle& cas = GetParam();
    RasterSurface s(GenreSurface::FenetreDessin, 400, 300);
    s.setScale(cas.gauche, cas.haut, cas.largeur, cas.hauteur);
    const float valeurs[] = {-1e7F, -250.5F, -15.2F, -3.75F, -0.25F,  0,      0.4999F,
                             7.6F,  20.5F,   50.75F, 99.9F,  133.33F, 399.5F, 1e7F};
    int vus = 0;
    for (const float x : valeurs) {
        for (const float y : valeurs) {
            s.setBackColor(Blanc);
            s.Cls();
            s.Line(x, y, x, y, Noir); // a point: its own end
            const auto [px, py] = s.VersPixel(x, y);
            if (px < 0 || py < 0 || px >= 400 || py >= 300) {
                EXPECT_EQ(test::CompterCouleur(s.image(), Noir), 0) << x << "," << y;
                continue;
            }
            ++vus;
            EXPECT_EQ(test::Pixel(s.image(), px, py), Noir) << x << "," << y;
            EXPECT_EQ(test::CompterCouleur(s.image(), Noir), 1) << x << "," << y;
        }
    }
    EXPECT_GT(vus, 10);
}

const CasEchelle Echelles[] = {
    {"zoom1", 0, 0, 400, 300},           {"zoom4", 0, 0, 100, 75},
    {"zoom1_5", 0, 0, 266.67F, 200},     {"miroir", 400, 0, -400, 300},
    {"miroirVertical", 0, 75, 100, -75}, {"decale", -20.5F, 3, 100, 75},
    {"reduit", 0, 0, 1600, 1200},
};

INSTANTIATE_TEST_SUITE_P(Echelles, PixelDesBouts, ::testing::ValuesIn(Echelles),
                         [](const ::testing::TestParamInfo<CasEchelle>& info) {
                             return std::string(info.param.nom);
                         });

// Paints every shape straight away: what a batch must give pixel for pixel.
class SurfaceSansLot : public RasterSurface {
public:
    using RasterSurface::RasterSurface;
    void commencerLot() override {}
    void terminerLot() override {}
};

// Upright lines of one pixel in a batch, meeting in a column or not, of two inks, under and over
// kept shapes, read back, under a text, off the picture; then a second batch with a flood.
// The picture after each batch.
std::vector<QImage> Traits(RasterSurface& s, int zoom) {
    std::vector<QImage> images;
    s.setScale(0, 0, 100, 80);
    s.commencerLot();
    s.setBackColor(Fond);
    s.Cls();
    s.setDrawWidth(1);
    for (int i = 0; i < 40; ++i) {
        const auto x = static_cast<float>((i * 7) % 90);
        const auto y = static_cast<float>((i * 13) % 70);
        s.Line(x, y, x, y + 12, Noir); // some meet the one before them in their column
        s.Line(x, y + 6, x, y + 20, Noir);
    }
    // In one column: apart, one row apart, touching, and back over the first.
    s.Line(93, 2, 93, 10, Noir);
    s.Line(93, 20, 93, 30, Noir);
    s.Line(93, 32, 93, 34, Noir);
    s.Line(93, 35, 93, 37, Noir);
    s.Line(93, 4, 93, 8, Noir);
    s.Line(95, 30, 95, 20, Noir);
    s.Line(95, 18, 95, 12, Noir);
    s.Line(-5, 10, -5, 40, Noir);        // left of the picture
    s.Line(50, -30, 50, 200, Noir);      // through it from top to bottom
    s.Line(20.5F, 30, 20.5F, 10, Rouge); // another ink, upwards
    const std::vector<Piece> piste{{false, 10, 20, 40, 23, Bleu}, {true, 40, 21.5F, 1.5F, 1, Bleu}};
    s.PiecesPleines(piste);       // over the lines
    s.Line(25, 15, 25, 35, Noir); // over the track
    s.Line(26, 15, 26, 35, Vert);
    EXPECT_NE(s.Point(25, 21), Bleu);
    s.FilledBox(60, 60, 70, 70, Rouge);
    s.Line(65, 50, 65, 75, Noir);
    s.setForeColor(Vert);
    s.setCurrentX(62);
    s.setCurrentY(40);
    s.Print("R12"); // over the lines
    s.Line(63, 38, 63, 50, Noir);
    s.setDrawWidth(3);
    s.Line(80, 5, 80, 30, Rouge); // a wide pen: at once
    s.setDrawWidth(1);
    s.Line(81, 5, 81, 30, Noir);
    s.terminerLot();
    images.push_back(s.image().copy());
    s.commencerLot();
    s.Cls();
    s.Line(5, 5, 5, 70, Noir);
    s.FloodFill(30 * zoom, 30 * zoom, Noir, Vert);
    s.Line(90, 0, 90, 79, Noir);
    s.terminerLot();
    images.push_back(s.image().copy());
    return images;
}

class TraitsDansUnLot : public ::testing::TestWithParam<int> {};

TEST_P(TraitsDansUnLot, PaintWhatEachLinePaintedAtOnceGives) {
    const int zoom = GetParam();
    RasterSurface lot(GenreSurface::FenetreDessin, 100 * zoom, 80 * zoom);
    SurfaceSansLot direct(GenreSurface::FenetreDessin, 100 * zoom, 80 * zoom);
    const std::vector<QImage> obtenues = Traits(lot, zoom);
    const std::vector<QImage> attendues = Traits(direct, zoom);
    ASSERT_EQ(obtenues.size(), attendues.size());
    for (std::size_t i = 0; i < obtenues.size(); ++i) {
        for (int y = 0; y < obtenues[i].height(); ++y) {
            for (int x = 0; x < obtenues[i].width(); ++x) {
                ASSERT_EQ(test::Pixel(obtenues[i], x, y), test::Pixel(attendues[i], x, y))
                    << "picture " << i << ", pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(lot.CurrentX(), direct.CurrentX());
    EXPECT_EQ(lot.CurrentY(), direct.CurrentY());
    EXPECT_GT(test::CompterCouleur(obtenues[0], Noir), 400 * zoom); // the lines of the first
    EXPECT_GT(test::CompterCouleur(obtenues[1], Noir), 70 * zoom);
}

INSTANTIATE_TEST_SUITE_P(Zooms, TraitsDansUnLot, ::testing::Values(1, 2, 4),
                         [](const auto& info) { return "zoom" + std::to_string(info.param); });

} // namespace
} // namespace velorne
