// Recording, undo and redo repaint only the cells of their step, with the pixels a whole redraw
// gives.
#include "document/historique.h"
#include "editor/enregistrement_fixture.h"
#include "render/redessiner_typon.h"

#include <functional>
#include <random>
#include <string>

namespace velorne::test {
namespace {

// Returns an empty string when both images have the same size and pixels, otherwise a message, so
// that ASSERT_EQ against an empty string prints where the pictures part. Rows are scanned top to
// bottom, each left to right: with differences at (3, 7) and (10, 2), the message names 10,2.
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

struct CasZone {
    const char* nom;
    int zoom;
    bool miroir;
    unsigned graine;
    // Number of random actions in a run; the case with nearly full stores sets it to 30.
    int pas = 200;
    bool plusGrand = false; // every store nearly full, as the largest typon
};

// The largest typon's pattern: silkscreen lines, tracks and round pads on both faces, on a
// 5-unit grid, each store a little short of full so that the steps can record.
void RemplirCommeLePlusGrand(Document& doc) {
    const std::pair<Magasin*, const char*> magasins[] = {
        {&doc.Seri1, "Lig"},    {&doc.Seri2, "Lig"},       {&doc.Pistes1, "Pist"},
        {&doc.Pistes2, "Pist"}, {&doc.Pastilles1, "Cerc"}, {&doc.Pastilles2, "Cerc"}};
    for (const auto& [magasin, genre] : magasins) {
        const std::string code = genre;
        const std::int16_t face =
            magasin == &doc.Seri1 || magasin == &doc.Pistes1 || magasin == &doc.Pastilles1 ? 1 : 2;
        // Each store gets Capacite minus 500 elements. The index runs along 150 columns and 110
        // rows, 5 units apart from (5, 5): element 151 sits at (10, 10), and the positions repeat
        // after 16 500 elements.
        for (int i = 0; i < Magasin::Capacite - 500; ++i) {
            const auto x = static_cast<float>(5 * (i % 150) + 5);
            const auto y = static_cast<float>(5 * (i / 150 % 110) + 5);
            // By default a vertical segment 10 units long with size 0. Tracks become horizontal,
            // 20 units long with size 4. Pads keep only their centre, with size 3 and the second
            // point zeroed.
            ElementTypon e{code, "N", 0, x, y, x, y + 10, face, 0};
            if (code == "Pist") {
                e.TailleElem = 4;
                e.X2 = x + 20;
                e.Y2 = y;
            } else if (code == "Cerc") {
                e.TailleElem = 3;
                e.X2 = 0;
                e.Y2 = 0;
            }
            magasin->ajouter(e);
        }
    }
}

class RepeindreZone : public FixtureEnregistrement, public ::testing::WithParamInterface<CasZone> {
protected:
    void SetUp() override {
        FixtureEnregistrement::SetUp();
        const CasZone& cas = GetParam();
        ctx.doc.Face = 1;
        ctx.doc.Zoom = static_cast<float>(cas.zoom);
        // The stores are filled before the first redraw, so the starting picture already holds
        // them.
        if (cas.plusGrand) {
            RemplirCommeLePlusGrand(ctx.doc);
        }
        for (RasterSurface* s : {&ecran, &reference}) {
            // Both surfaces get the same 400 by 300 units over 400·zoom by 300·zoom pixels, so one
            // unit spans zoom pixels. The mirrored case starts at 400 with a negative horizontal
            // extent, which reverses x.
            s->setScale(cas.miroir ? 400.0F : 0.0F, 0, cas.miroir ? -400.0F : 400.0F, 300);
        }
        // Only the screen surface is drawn here; the reference is redrawn whole before each
        // comparison.
        redessinerTout(ecran);
    }

    void redessinerTout(RasterSurface& s) {
        ContexteRendu rendu = ctx.rendu();
        RedessinerTypon(rendu, s);
    }

    // As the drawing window's undo and redo entries do.
    void annuler() {
        // Nothing is repainted or changed when there is no step to undo.
        if (AnnulerDerniereEtape(ctx.doc)) {
            RepeindreEtapeAnnulee(ctx, ecran);
            // Set only after the repaint, in the order the window's entries use and the last test
            // repeats.
            ctx.doc.EtapeAnnulee = EtapeEffacee;
        }
    }
    void retablir() {
        if (RetablirDerniereEtape(ctx.doc)) {
            RepeindreEtapeRetablie(ctx, ecran);
        }
    }

    // Redraws the reference from the document alone and compares it with the screen. Since setup
    // or the last whole redraw, the screen has only received repaints of single steps. An empty
    // result means the two are equal.
    std::string ecartAvecUnRedessinComplet() {
        redessinerTout(reference);
        return PremiereDifference(ecran.image(), reference.image());
    }

    // Sizes follow the case's zoom; a parameterized fixture can call GetParam while its members
    // are initialized.
    RasterSurface ecran{GenreSurface::FenetreDessin, 400 * GetParam().zoom, 300 * GetParam().zoom};
    RasterSurface reference{GenreSurface::FenetreDessin, 400 * GetParam().zoom,
                            300 * GetParam().zoom};
};

TEST_P(RepeindreZone, DeuxCentsEditionsEtAnnulationsDonnentLeRedessinComplet) {
    std::mt19937 hasard(GetParam().graine);
    // Inclusive range by modulo: entre(0, 2) gives 0, 1 or 2.
    auto entre = [&](int a, int b) { return a + static_cast<int>(hasard() % (b - a + 1)); };
    // A multiple of 5 between a and b, so elements land on the grid. point(10, 390) gives
    // 5·entre(2, 78), from 10 to 390; point(-60, 60) gives -60 to 60.
    auto point = [&](int a, int b) { return static_cast<float>(5 * entre(a / 5, b / 5)); };
    const char* textes[] = {"IC1", "R12", "+12V", "GND", "Entrée"};
    // Each action has the same chance, so two of the three undo and redo entries undo. The last
    // two entries force whole redraws, whose pictures the following repaints must keep.
    const std::function<void()> actions[] = {
        [&] {
            DessinPastRonde(ctx, ecran, point(5, 10), point(10, 390), point(10, 290), 0, 0, "N");
        },
        [&] {
            DessinPastCarre(ctx, ecran, point(5, 10), point(10, 390), point(10, 290), 0, 0, "N");
        },
        [&] { DessinPastCIH(ctx, ecran, 3, point(10, 390), point(10, 290), 0, 0, "N"); },
        [&] { DessinPastCIV(ctx, ecran, 4, point(10, 390), point(10, 290), 0, 0, "N"); },
        [&] {
            const float x = point(10, 390);
            const float y = point(10, 290);
            // 0 keeps the track horizontal and 1 vertical; 2 moves both ends for a diagonal.
            const int sens = entre(0, 2);
            DessinPiste(ctx, ecran, static_cast<float>(entre(1, 10)), x, y,
                        sens == 1 ? x : x + point(-60, 60), sens == 0 ? y : y + point(-60, 60),
                        "N");
        },
        [&] {
            const float x = point(10, 390);
            const float y = point(10, 290);
            FormePleine(ctx, ecran, 0, x, y, x + point(5, 40), y + point(5, 40), "N");
        },
        [&] {
            ctx.edition.TexteVertical = entre(0, 1) == 1;
            ctx.edition.TexteGras = entre(0, 1) == 1;
            EcriTexte(ctx, ecran, 0, point(10, 390), point(10, 290), 0, 0, textes[hasard() % 5]);
        },
        [&] {
            const float x = point(10, 390);
            const float y = point(10, 290);
            Ligne(ctx, ecran, 0, x, y, x + point(-40, 40), y + point(-40, 40), "N");
        },
        [&] {
            const float x = point(10, 390);
            const float y = point(10, 290);
            Rectangle(ctx, ecran, 0, x, y, x + point(5, 40), y + point(5, 40), "N");
        },
        [&] { Rond(ctx, ecran, point(5, 20), point(10, 390), point(10, 290), 0, 0, "N"); },
        [&] {
            // A flood-filled triangle cannot be repainted alone: the whole picture is.
            const float x = point(10, 390);
            const float y = point(10, 290);
            Triangle(ctx, ecran, 0, x, y, x + 20, y + 20, "N");
        },
        [&] { annuler(); },
        [&] { annuler(); },
        [&] { retablir(); },
        [&] {
            // A selection mark on an element of the edited face, shown by a whole redraw: the
            // repaints after it must keep it over everything.
            const auto magasins = ctx.doc.magasins();
            // Picks one of three pairs of stores from magasins(): the first of the pair when face
            // 1 is edited, the second otherwise.
            Magasin& magasin = *magasins[2 * (hasard() % 3) + (ctx.doc.Face == 1 ? 0 : 1)];
            if (magasin.Nb() > 0) {
                // Store indices run from 1 to Nb(), so the random index is shifted by one.
                magasin[1 + static_cast<int>(hasard() % static_cast<unsigned>(magasin.Nb()))]
                    .Marque = true;
                redessinerTout(ecran);
            }
        },
        [&] {
            // The other face edited: the window redraws whole, as its face entries do.
            ctx.doc.Face = ctx.doc.Face == 1 ? 2 : 1;
            redessinerTout(ecran);
        },
    };
    constexpr std::size_t NbActions = std::size(actions);
    for (int i = 0; i < GetParam().pas; ++i) {
        const std::size_t choix = hasard() % NbActions;
        actions[choix]();
        // Stops at the first action whose picture differs, naming its place in the run and in the
        // actions table.
        ASSERT_EQ(ecartAvecUnRedessinComplet(), "") << "after action " << i << " (" << choix << ")";
    }
    // These check the run itself: with few elements or recorded steps, the comparisons would have
    // tested little.
    EXPECT_GT(TotalElements(ctx.doc), 20);
    EXPECT_GT(ctx.doc.NumEtape, GetParam().pas / 10);
}

// Three zooms, one of them mirrored, each with its own seed, then a run of 30 actions over nearly
// full stores.
const CasZone CasZones[] = {
    {"zoom1", 1, false, 31},
    {"zoom2", 2, false, 32},
    {"zoom3Miroir", 3, true, 33},
    {"plusGrandZoom1", 1, false, 34, 30, true},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Zooms, RepeindreZone, ::testing::ValuesIn(CasZones),
                         [](const auto& info) { return std::string(info.param.nom); });

// Only the cells of the step change: a pixel far from it keeps what no redraw would paint.
TEST_F(FixtureEnregistrement, UnePistePuisSonAnnulationNeRepeignentQueSesCellules) {
    ctx.doc.Face = 1;
    surface.setScale(0, 0, 400, 300);
    {
        ContexteRendu rendu = ctx.rendu();
        RedessinerTypon(rendu, surface);
    }
    // A pixel no element covers, painted outside any step. Only a whole redraw would paint over
    // it, so finding it at the end shows that undo and redo repainted only their own cells.
    surface.PSet(3, 3, Magenta);
    const Couleur fond = ctx.reglages.Couleurs[CouleurFond];
    // The pad and then the track, each drawn by its own recording call.
    DessinPastRonde(ctx, surface, 5, 200, 150, 0, 0, "N");
    DessinPiste(ctx, surface, 4, 150, 150, 250, 150, "N");
    // The track lies under the pad of its face, whose hole stays white.
    EXPECT_EQ(surface.Point(200, 150), Blanc);
    EXPECT_EQ(surface.Point(160, 150), couleurFace(1));
    ASSERT_TRUE(AnnulerDerniereEtape(ctx.doc));
    RepeindreEtapeAnnulee(ctx, surface);
    ctx.doc.EtapeAnnulee = EtapeEffacee;
    // Once the track's step is undone, a point of the track shows the background again, while the
    // pad's ring keeps the face colour.
    EXPECT_EQ(surface.Point(161, 151), fond);
    EXPECT_EQ(surface.Point(203, 150), couleurFace(1));
    ASSERT_TRUE(RetablirDerniereEtape(ctx.doc));
    RepeindreEtapeRetablie(ctx, surface);
    EXPECT_EQ(surface.Point(161, 151), couleurFace(1));
    EXPECT_EQ(surface.Point(3, 3), Magenta);
}

} // namespace
} // namespace velorne::test
