/*
 * Checks that the raster surface's batch gives exactly the pixels of shapes painted one at a time.
 * Two byte-level helpers are tested first, at every start offset and length, with guard values
 * around the run. IndicesVersCouleurs maps indices through a palette, and RemplirOctets fills
 * bytes. Whole redraws come next: one of a random typon against a SurfaceSansLot, and one of a
 * typon with every store full against a painting done layer by layer. A scripted scenario then
 * mixes shapes, texts, reads, a flood fill and nested batches. Each comparison reports the first
 * differing pixel, so a failure names a place.
 */
#include "document/genres.h"
#include "render/grilles.h"
#include "render/image_indexee.h"
#include "render/qt_couleur.h"
#include "render/redessiner_typon.h"
#include "render/trace_pastille.h"
#include "render/trace_piste.h"
#include "render/trace_seri.h"
#include "support/fixture_rendu.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace velorne {
namespace {

// Paints every shape straight into the colours: what a batch must reproduce pixel for pixel.
class SurfaceSansLot : public RasterSurface {
public:
    using RasterSurface::RasterSurface;
    // Both hooks are empty, so this surface never enters a batch; the same drawing calls on it
    // give the reference picture.
    void commencerLot() override {}
    void terminerLot() override {}
};

// An empty result means equal, so EXPECT_EQ against "" prints the first mismatch. Sizes are
// compared first because pixel() beyond the smaller image would be out of range.
std::string PremiereDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return "sizes differ";
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

// Palette sizes sit either side of 16 and include 254. Start offsets 0 to 4 and lengths 0 to 69
// cover unaligned and empty runs. Seed 7 makes any failure repeatable.
TEST(IndicesVersCouleurs, EveryLengthAndOffsetAndPaletteSize) {
    std::mt19937 hasard(7);
    for (const std::size_t taille : {1U, 2U, 16U, 17U, 254U}) {
        std::vector<QRgb> palette(taille);
        for (QRgb& c : palette) {
            // Setting the top byte makes every palette entry a fully opaque ARGB value.
            c = hasard() | 0xff000000U;
        }
        std::vector<std::uint8_t> indices(200);
        for (std::uint8_t& i : indices) {
            // Taking the value modulo the palette size keeps every index inside the palette.
            i = static_cast<std::uint8_t>(hasard() % taille);
        }
        for (std::size_t debut = 0; debut < 5; ++debut) {
            for (std::size_t n = 0; n < 70; ++n) {
                // Ten guard entries of 0x12345678 past the run, and debut entries before it, catch
                // any write outside the run. A length of 0 must leave every entry untouched.
                std::vector<QRgb> couleurs(n + 10, 0x12345678U);
                IndicesVersCouleurs(indices.data() + debut, couleurs.data() + debut, n, palette);
                for (std::size_t i = 0; i < couleurs.size(); ++i) {
                    const bool dedans = i >= debut && i < debut + n;
                    ASSERT_EQ(couleurs[i], dedans ? palette[indices[i]] : 0x12345678U)
                        << "palette " << taille << ", start " << debut << ", length " << n
                        << ", pixel " << i;
                }
            }
        }
    }
}

// Uses the same guard scheme for bytes: guard value 7, fill value 200. The largest reach is 8 +
// 139 = 147, which stays inside the 160-byte buffer.
TEST(RemplirOctets, WritesExactlyTheRun) {
    for (int debut = 0; debut < 9; ++debut) {
        for (int n = 0; n < 140; ++n) {
            std::vector<std::uint8_t> octets(160, 7);
            RemplirOctets(octets.data() + debut, n, 200);
            for (int i = 0; i < 160; ++i) {
                const bool dedans = i >= debut && i < debut + n;
                ASSERT_EQ(octets[static_cast<std::size_t>(i)], dedans ? 200 : 7)
                    << "start " << debut << ", length " << n << ", byte " << i;
            }
        }
    }
}

// --- a whole redraw ------------------------------------------------------------------------

// Every kind of element, in both faces, at random places, some over texts.
void RemplirTypon(Document& doc, unsigned graine) {
    std::mt19937 hasard(graine);
    // Inclusive on both ends. For example, entre(1, 2) gives a + hasard() % 2, which is 1 or 2.
    auto entre = [&](int a, int b) { return a + static_cast<int>(hasard() % (b - a + 1)); };
    const char* textes[] = {"IC1", "R12", "+12V", "GND", "Entrée"};
    for (int i = 0; i < 400; ++i) {
        const std::string_view genre = Genres::Liste[hasard() % Genres::Liste.size()];
        const auto face = static_cast<std::int16_t>(entre(1, 2));
        const auto x = static_cast<float>(entre(10, 380));
        const auto y = static_cast<float>(entre(10, 280));
        ElementTypon e{std::string(genre), "N", 0, x, y, 0, 0, face, 0};
        if (genre == Genres::Piste) {
            // 0 keeps the track horizontal (Y2 = y), 1 keeps it vertical (X2 = x), and 2 makes it
            // oblique.
            const int sens = entre(0, 2);
            e.TailleElem = static_cast<float>(entre(1, 10));
            e.X2 = sens == 1 ? x : x + static_cast<float>(entre(-60, 60));
            e.Y2 = sens == 0 ? y : y + static_cast<float>(entre(-60, 60));
        } else if (genre == Genres::Texte) {
            e.Texte = textes[hasard() % 5];
            e.X2 = static_cast<float>(entre(0, 1)); // vertical
            e.Y2 = static_cast<float>(entre(0, 1)); // bold
        } else {
            // Kinds whose code is longer than three characters get ten times the size, so 2..10
            // becomes 20..100.
            e.TailleElem = static_cast<float>(entre(2, 10)) * (genre.size() > 3 ? 10.0F : 1.0F);
            e.X2 = x + static_cast<float>(entre(-40, 40));
            e.Y2 = y + static_cast<float>(entre(-40, 40));
        }
        // Elements of a kind and face for which MagasinPour finds no store are dropped.
        if (Magasin* magasin = MagasinPour(doc, genre, face)) {
            magasin->ajouter(e);
        }
    }
}

struct CasRedessin {
    const char* nom;
    float zoom;
    bool miroir;
    bool face1;
};

class RedessinParLot : public ::testing::TestWithParam<CasRedessin> {};

TEST_P(RedessinParLot, SameEveryPixelAsShapesPaintedOneByOne) {
    const CasRedessin& cas = GetParam();
    const int largeur = static_cast<int>(400 * cas.zoom);
    const int hauteur = static_cast<int>(300 * cas.zoom);
    RasterSurface lot(GenreSurface::FenetreDessin, largeur, hauteur);
    SurfaceSansLot direct(GenreSurface::FenetreDessin, largeur, hauteur);
    // Each pass rebuilds the same document from seed 11 under the same scale, so batching is the
    // only difference between the two pictures.
    for (RasterSurface* s : {&lot, static_cast<RasterSurface*>(&direct)}) {
        // When mirrored, the left edge is 400 and the width is -400, which flips x.
        s->setScale(cas.miroir ? 400.0F : 0.0F, 0, cas.miroir ? -400.0F : 400.0F, 300);
        Document doc;
        doc.Zoom = cas.zoom;
        doc.Face = cas.face1 ? 1 : 2;
        RemplirTypon(doc, 11);
        EtatDessin etat;
        TableCouleurs couleurs = CouleursParDefaut;
        ContexteRendu ctx{doc, etat, couleurs};
        RedessinerTypon(ctx, *s);
        // A second redraw checks a batch begun over a picture already drawn by a batch.
        RedessinerTypon(ctx, *s); // a second batch on the same surface
    }
    EXPECT_EQ(PremiereDifference(lot.image(), direct.image()), "");
    // Guards against the two pictures matching only because nothing reached them.
    EXPECT_GT(test::CompterCouleur(lot.image(), Noir), 0); // texts and silkscreen were drawn
}

const CasRedessin CasRedessins[] = {
    {"zoom1", 1.0F, false, true},      {"zoom1_5", 1.5F, false, true},
    {"zoom4", 4.0F, false, true},      {"zoom2Face2", 2.0F, false, false},
    {"zoom3Miroir", 3.0F, true, true},
};

INSTANTIATE_TEST_SUITE_P(Zooms, RedessinParLot, ::testing::ValuesIn(CasRedessins),
                         [](const auto& info) { return std::string(info.param.nom); });

// --- the largest typon: every store full -------------------------------------------------

// Each of the six stores at its 32767 elements, laid over the sheet as the benchmarks' largest
// typon is: silkscreen strokes, tracks and round pads, five units apart and overlapping.
void RemplirPlusGrand(Document& doc) {
    // 32767 is the largest 16-bit signed value.
    constexpr int ParMagasin = 32767;
    for (const std::int16_t face : {1, 2}) {
        Magasin& seri = face == 1 ? doc.Seri1 : doc.Seri2;
        Magasin& pistes = face == 1 ? doc.Pistes1 : doc.Pistes2;
        Magasin& pastilles = face == 1 ? doc.Pastilles1 : doc.Pastilles2;
        for (int i = 0; i < ParMagasin; ++i) {
            // Positions step 5 units over a 150 by 110 grid, from 5 to 750 in x and 5 to 550 in y.
            // The 32767 elements wrap over its 16500 places about twice, so elements overlap.
            const auto x = static_cast<float>(5 * (i % 150) + 5);
            const auto y = static_cast<float>(5 * (i / 150 % 110) + 5);
            seri.ajouter(ElementTypon{"Lig", "N", 0, x, y, x, y + 10, face, 0});
            pistes.ajouter(ElementTypon{"Pist", "N", 4, x, y, x + 20, y, face, 0});
            pastilles.ajouter(ElementTypon{"Cerc", "N", 3, x, y, 0, 0, face, 0});
        }
    }
}

// Every live element painted with its renderer straight into the colours, none left out: the
// picture the redraw must give.
void PeindreUnParUn(ContexteRendu& ctx, RasterSurface& s) {
    using Traceur = void (*)(ContexteRendu&, Surface&);
    struct Couche {
        const Magasin* magasin;
        Traceur tracer;
    };
    const Document& doc = ctx.doc;
    const bool face1 = doc.Face == 1;
    // The other face is painted first and the edited face after it, with silkscreen last, so the
    // edited face covers the far one.
    const Couche couches[] = {
        {face1 ? &doc.Seri2 : &doc.Seri1, &TracerSeri},
        {face1 ? &doc.Pistes2 : &doc.Pistes1, &TracerPisteCourante},
        {face1 ? &doc.Pastilles2 : &doc.Pastilles1, &TracerPastille},
        {face1 ? &doc.Pistes1 : &doc.Pistes2, &TracerPisteCourante},
        {face1 ? &doc.Pastilles1 : &doc.Pastilles2, &TracerPastille},
        {face1 ? &doc.Seri1 : &doc.Seri2, &TracerSeri},
    };
    // The background and line grid go down first, because the elements are painted over them.
    s.setBackColor(ctx.couleurs[CouleurFond]);
    s.Cls();
    DessinerGrilleLignes(ctx, s);
    for (const Couche& couche : couches) {
        // Stores are indexed from 1 to Nb() inclusive.
        for (int i = 1; i <= couche.magasin->Nb(); ++i) {
            // The tracer takes only the context and the surface, so each element must be loaded
            // into ctx.tampon before its call.
            ChargerTampon(ctx.tampon, (*couche.magasin)[i]);
            couche.tracer(ctx, s);
        }
    }
}

// Row by row: the pictures are millions of pixels.
std::string PremiereLigneDifferente(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) {
        return "sizes differ";
    }
    // Both images have the same format (checked above), so width * 4 bytes compares one row of
    // 32-bit pixels. memcmp skips equal rows, and only a differing row is scanned pixel by pixel.
    const auto octets = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), octets) != 0) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    return "first difference at " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
    }
    return {};
}

struct CasPlusGrand {
    const char* nom;
    float zoom;
    float gauche; // left edge of the picture, in units; negative width mirrors
    float haut;
    bool miroir;
    bool face1;
};

class RedessinPlusGrand : public ::testing::TestWithParam<CasPlusGrand> {};

TEST_P(RedessinPlusGrand, SameEveryPixelAsEachElementPaintedInTurn) {
    const CasPlusGrand& cas = GetParam();
    Document doc;
    RemplirPlusGrand(doc);
    doc.Zoom = cas.zoom;
    doc.Face = cas.face1 ? 1 : 2;
    EtatDessin etat;
    TableCouleurs couleurs = CouleursParDefaut;
    const int largeur = static_cast<int>(768 * cas.zoom);
    const int hauteur = static_cast<int>(576 * cas.zoom);
    RasterSurface lot(GenreSurface::FenetreDessin, largeur, hauteur);
    SurfaceSansLot direct(GenreSurface::FenetreDessin, largeur, hauteur);
    for (RasterSurface* s : {&lot, static_cast<RasterSurface*>(&direct)}) {
        if (cas.miroir) {
            // Mirrored, the left edge moves to gauche + 768 and the width becomes -768, so the
            // same 768 units are shown flipped.
            s->setScale(cas.gauche + 768, cas.haut, -768, 576);
        } else {
            s->setScale(cas.gauche, cas.haut, 768, 576);
        }
    }
    // Each painting gets its own context, so its tampon starts fresh.
    ContexteRendu ctxLot{doc, etat, couleurs};
    RedessinerTypon(ctxLot, lot);
    ContexteRendu ctxDirect{doc, etat, couleurs};
    PeindreUnParUn(ctxDirect, direct);
    EXPECT_EQ(PremiereLigneDifferente(lot.image(), direct.image()), "");
    EXPECT_GT(test::CompterCouleur(lot.image(), Blanc), 1000); // the holes were drawn
}

// An offset of 300 by 250 pushes part of the 5..750 by 5..550 grid past the right and bottom
// edges; -200 by -100 pushes it past the left and top.
const CasPlusGrand CasPlusGrands[] = {
    {"zoom1", 1.0F, 0, 0, false, true},
    {"zoom4", 4.0F, 0, 0, false, true},
    // Part of the board beyond each edge of the picture, and the other face edited.
    {"zoom2Decale", 2.0F, 300, 250, false, false},
    {"zoom1MiroirDecale", 1.0F, -200, -100, true, true},
};

INSTANTIATE_TEST_SUITE_P(Zooms, RedessinPlusGrand, ::testing::ValuesIn(CasPlusGrands),
                         [](const auto& info) { return std::string(info.param.nom); });

// --- a batch on its own --------------------------------------------------------------------

struct Trace {
    std::vector<Couleur> lus;     // Point reads along the way
    std::vector<QImage> pictures; // the picture asked for in the middle of the batch
};

// Colours come from i and wrap as bytes. For example, i = 40 gives (40, 280 mod 256 = 24, 255 - 20
// = 235). Positions (i*37) % 360 and (i*53) % 260 scatter the 30 by 25 boxes.
void Boites(Surface& s, int premiere, int nombre) {
    for (int i = premiere; i < premiere + nombre; ++i) {
        const Couleur c{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7),
                        static_cast<std::uint8_t>(255 - i / 2)};
        const auto x = static_cast<float>((i * 37) % 360);
        const auto y = static_cast<float>((i * 53) % 260);
        s.FilledBox(x, y, x + 30, y + 25, c);
    }
}

void Ecrire(Surface& s, float x, float y, Couleur c, const std::string& texte) {
    s.setForeColor(c);
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(texte);
    s.PrintVertical(texte, 14);
}

// Texts over shapes and shapes over texts, reads, a flood fill, the picture asked for halfway;
// a text, then a shape, meeting a palette without room; a second clear and nested batches.
// zoom: pixels per unit, the flood's seed given in pixels.
Trace Scenario(RasterSurface& s, int zoom) {
    Trace trace;
    // The batch starts before the clear; shapes drawn before a clear go straight into the colours.
    s.commencerLot();
    s.setBackColor({250, 250, 240});
    s.setFontSize(14);
    s.Cls();
    Boites(s, 0, 100);
    for (int i = 0; i < 4; ++i) {
        s.setFontBold(i % 2 == 0);
        Ecrire(s, static_cast<float>(20 + 80 * i), static_cast<float>(30 + 50 * i), Noir,
               "Entrée " + std::to_string(i));
    }
    s.setDrawWidth(3);
    s.Line(10, 10, 390, 290, Couleur{0, 200, 0});
    s.setDrawWidth(1);
    s.FilledBox(40, 40, 60, 45, Couleur{0, 0, 200}); // over the first text
    // The reads fall on the first text, on the blue box over it, and on open area; both surfaces
    // must give the same colours.
    for (const auto& [x, y] : {std::pair{22.0F, 35.0F}, {45.0F, 42.0F}, {200.0F, 150.0F}}) {
        trace.lus.push_back(s.Point(x, y));
    }
    s.Box(300, 200, 380, 280, Couleur{200, 0, 0});
    // FloodFill takes its seed in pixels, so the unit position is multiplied by zoom. The red
    // box's outline bounds the fill.
    s.FloodFill(340 * zoom, 240 * zoom, Couleur{200, 0, 0}, Couleur{0, 150, 150});
    trace.lus.push_back(s.Point(340, 240));
    // Asking for the image mid-batch forces every kept shape to be painted first.
    trace.pictures.push_back(s.image().copy());
    s.setFillStyle(0);
    s.setFillColor(Couleur{255, 255, 0});
    s.Circle(150, 150, 40, Couleur{0, 0, 0});
    s.Circle(250, 100, 30, Couleur{0, 0, 0}, 0.5F, 3.0F);

    s.Cls();
    Boites(s, 0, 255); // with the background, every index taken
    // (1,2,3) matches no box colour: the third channel 255 - i/2 equals 3 only for i = 504 or 505.
    Ecrire(s, 100, 120, Couleur{1, 2, 3}, "GND");
    Boites(s, 255, 10);
    trace.lus.push_back(s.Point(105, 125));
    trace.pictures.push_back(s.image().copy());

    s.Cls();
    Boites(s, 0, 300);
    trace.lus.push_back(s.Point(200, 150));
    // A nested begin and end inside the outer batch. The read after the inner end must already see
    // the 10,20,30 box, before the outer end.
    s.commencerLot();
    s.Cls();
    s.FilledBox(0, 0, 100, 100, Couleur{10, 20, 30});
    Ecrire(s, 50, 50, Noir, "R12");
    s.terminerLot();
    trace.lus.push_back(s.Point(5, 5));
    s.FilledBox(100, 100, 200, 200, Couleur{30, 20, 10});
    s.terminerLot();
    return trace;
}

// With cells of several pixels the batch keeps the shapes of whole cells until the pixels are
// needed: every read, text, flood, full palette and clear must see them painted.
class LotDeDessinZoom : public ::testing::TestWithParam<int> {};

TEST_P(LotDeDessinZoom, ReadsAndPicturesAsIfEveryShapeWerePaintedAtOnce) {
    const int zoom = GetParam();
    // At zoom 1 the default scale is kept; otherwise a 400 by 300 unit scale makes each unit zoom
    // by zoom pixels.
    RasterSurface lot(GenreSurface::FenetreDessin, 400 * zoom, 300 * zoom);
    SurfaceSansLot direct(GenreSurface::FenetreDessin, 400 * zoom, 300 * zoom);
    if (zoom != 1) {
        lot.setScale(0, 0, 400, 300);
        direct.setScale(0, 0, 400, 300);
    }
    const Trace avecLot = Scenario(lot, zoom);
    const Trace sansLot = Scenario(direct, zoom);
    EXPECT_EQ(avecLot.lus, sansLot.lus);
    ASSERT_EQ(avecLot.pictures.size(), 2U);
    for (std::size_t i = 0; i < avecLot.pictures.size(); ++i) {
        EXPECT_EQ(PremiereDifference(avecLot.pictures[i], sansLot.pictures[i]), "") << i;
    }
    EXPECT_EQ(PremiereDifference(lot.image(), direct.image()), "");
    // the flood ran
    EXPECT_EQ(test::Pixel(avecLot.pictures[0], 340 * zoom, 240 * zoom), Couleur(0, 150, 150));
    EXPECT_GT(test::CompterCouleur(avecLot.pictures[1], Couleur(1, 2, 3)), 20); // the text too
}

INSTANTIATE_TEST_SUITE_P(Zooms, LotDeDessinZoom, ::testing::Values(1, 2, 4),
                         [](const auto& info) { return "zoom" + std::to_string(info.param); });

TEST(LotDeDessin, ShapesBeforeTheClearOrAfterTheBatchPaintTheColours) {
    RasterSurface s(GenreSurface::FenetreDessin, 100, 100);
    s.commencerLot();
    s.FilledBox(0, 0, 9, 9, Couleur{1, 2, 3}); // no clear yet: straight into the colours
    EXPECT_EQ(test::Pixel(s.image(), 5, 5), Couleur(1, 2, 3));
    s.terminerLot();
    s.terminerLot(); // one end too many changes nothing
    // After the batch has ended, shapes paint at once, and earlier pixels stay as they were.
    s.FilledBox(20, 20, 29, 29, Couleur{4, 5, 6});
    EXPECT_EQ(test::Pixel(s.image(), 25, 25), Couleur(4, 5, 6));
    EXPECT_EQ(test::Pixel(s.image(), 5, 5), Couleur(1, 2, 3));
}

} // namespace
} // namespace velorne
