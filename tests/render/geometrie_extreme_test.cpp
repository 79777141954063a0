#include "document/typon_io.h"
#include "render/redessiner_typon.h"
#include "support/fixture_rendu.h"

#include <gtest/gtest.h>
#include <string>

namespace velorne {
namespace {

// One-element typons whose numbers no real drawing has: the whole redraw must cost about the
// picture, whatever they hold. The work is counted by the surface (pixels painted or visited,
// line steps), never timed.
struct CasExtreme {
    const char* nom;
    const char* ligne;
};

const CasExtreme CasExtremes[] = {
    {"pisteLargeUnMillion", "\"Pist\",\"N\",1000000,0,0,100000,100000,1"},
    {"pisteLargeDouceUnMillion", "\"Pist\",\"N\",1000000,-10000000,300,10000000,301,1"},
    {"pisteLargeLoinUnMillion", "\"Pist\",\"N\",1000000,1E+20,1E+20,3E+20,-1E+20,1"},
    {"pisteImmense", "\"Pist\",\"N\",5,-1E+30,-1E+30,1E+30,1E+30,1"},
    {"pisteImmenseHorizontale", "\"Pist\",\"N\",7,-1E+30,200,1E+30,200,2"},
    {"pisteImmenseVerticaleLarge", "\"Pist\",\"N\",1000000,300,-1E+30,300,1E+30,1"},
    {"pisteLointaine", "\"Pist\",\"N\",9,1E+30,1E+30,1.5E+30,2E+30,1"},
    {"ligneSeriImmense", "\"Lig\",\"N\",0,-1E+30,-1E+30,1E+30,1E+30,1"},
    {"ligneSeriDouce", "\"Lig\",\"N\",0,-1E+30,100,1E+30,101,2"},
    {"rectangleSeriImmense", "\"Rect\",\"N\",0,-1E+30,-1E+30,1E+30,1E+30,1"},
    {"rondSeriImmense", "\"Rond\",\"N\",1E+6,384,288,0,0,1"},
    {"rondSeriLointain", "\"Rond\",\"N\",1E+30,1E+30,1E+30,0,0,2"},
    {"pastilleRondeImmense", "\"Cerc\",\"N\",1E+7,384,288,0,0,1"},
    {"pastilleCarreeImmense", "\"Car\",\"N\",1E+30,0,0,0,0,1"},
    {"pastilleCIHImmense", "\"Cih\",\"N\",1E+6,100,100,0,0,1"},
    {"pastilleCIVImmense", "\"Civ\",\"N\",1E+6,-1E+6,100,0,0,2"},
    {"formePleineImmense", "\"Plin\",\"N\",0,-1E+30,-1E+30,1E+30,1E+30,1"},
    {"triangleImmense", "\"Tri\",\"N\",0,-1E+6,-1E+6,1E+6,1E+6,1"},
    {"texteLointain", "\"Txt\",\"Loin\",0,1E+30,-1E+30,1,1,1"},
    {"resistanceLointaine", "\"Res0\",\"N\",1E+6,1E+25,5,0,0,1"},
    {"condensateurImmense", "\"Cond1\",\"N\",1E+6,-1E+6,1E+6,0,0,1"},
    {"dilImmense", "\"Dil0\",\"N\",1E+6,-1E+6,-1E+6,1E+6,0,1"},
};

class GeometrieExtreme : public ::testing::TestWithParam<std::tuple<CasExtreme, int>> {};

TEST_P(GeometrieExtreme, RedessinBorneParLImage) {
    const auto& [cas, zoom] = GetParam();
    Document doc;
    TableCouleurs couleurs = CouleursParDefaut;
    LireTyponTexte(doc, std::string(cas.ligne) + "\r\n", couleurs);
    ASSERT_EQ(TotalElements(doc), 1) << cas.ligne;
    doc.Zoom = static_cast<float>(zoom);
    EtatDessin etat;
    RasterSurface surface(GenreSurface::FenetreDessin, 768 * zoom, 576 * zoom);
    surface.setScale(0, 0, 768, 576);
    ContexteRendu ctx{doc, etat, couleurs};
    const std::uint64_t avant = surface.OperationsPixels();
    RedessinerTypon(ctx, surface);
    const std::uint64_t pixels = 768ULL * 576ULL * static_cast<std::uint64_t>(zoom * zoom);
    // The grid alone touches every pixel about once; an element may cover the picture a few
    // times over (outline, inside, hole), never in proportion to its numbers.
    EXPECT_LT(surface.OperationsPixels() - avant, 12 * pixels);
}

std::string NomCas(const ::testing::TestParamInfo<std::tuple<CasExtreme, int>>& info) {
    return std::string(std::get<0>(info.param).nom) + "_zoom" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Cas, GeometrieExtreme,
                         ::testing::Combine(::testing::ValuesIn(CasExtremes),
                                            ::testing::Values(1, 4)),
                         NomCas);

// The counter sees the work: a plain element costs its pixels, far less than the bound above.
TEST(GeometrieExtremeCompteur, UnePastilleOrdinaireCompteSesPixels) {
    RasterSurface surface(GenreSurface::FenetreDessin, 768, 576);
    const std::uint64_t avant = surface.OperationsPixels();
    surface.FilledBox(10, 10, 19, 19, Noir);
    const std::uint64_t travail = surface.OperationsPixels() - avant;
    EXPECT_GE(travail, 100U);
    EXPECT_LT(travail, 200U);
}

} // namespace
} // namespace velorne
