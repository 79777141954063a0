/*
 * Tests ArrondiPair's half-to-even rounding with int16 saturation, CalculerEchelle's twips per
 * unit and grid steps, and TwipsParPixelEcran's DPI conversion.
 */
#include "render/echelle.h"

#include <gtest/gtest.h>

namespace velorne {
namespace {

TEST(ArrondiPair, RoundsHalvesToEven) {
    struct Cas {
        double valeur;
        std::int16_t attendu;
    };
    for (const Cas cas :
         {Cas{2.5, 2}, Cas{3.5, 4}, Cas{6.5, 6}, Cas{-2.5, -2}, Cas{12.63, 13}, Cas{2.49, 2},
          Cas{2.51, 3}, Cas{0, 0}, Cas{1e9, 32767}, Cas{-1e9, -32768}}) {
        EXPECT_EQ(ArrondiPair(cas.valeur), cas.attendu) << cas.valeur;
    }
}

TEST(CalculerEchelle, GridStepsFromTheScreenTwipsPerPixel) {
    struct Cas {
        float twipsX, twipsY;
        float uniteX, uniteY;
        std::int16_t pas254X, pas254Y, pas127X, pas127Y;
    };
    for (const Cas cas :
         {Cas{15, 15, 14.4F, 14.4F, 10, 10, 5, 5}, Cas{12, 12, 11.4F, 11.4F, 13, 13, 6, 6},
          Cas{15, 12, 14.4F, 11.4F, 10, 13, 5, 6}}) {
        EtatDessin etat;
        CalculerEchelle(etat, cas.twipsX, cas.twipsY);
        EXPECT_FLOAT_EQ(etat.TwipsParUniteX, cas.uniteX);
        EXPECT_FLOAT_EQ(etat.TwipsParUniteY, cas.uniteY);
        EXPECT_EQ(etat.Pas254X, cas.pas254X);
        EXPECT_EQ(etat.Pas254Y, cas.pas254Y);
        EXPECT_EQ(etat.Pas127X, cas.pas127X);
        EXPECT_EQ(etat.Pas127Y, cas.pas127Y);
    }
}

TEST(CalculerEchelle, AbsurdScreensStillGiveUsableGridSteps) {
    // 0.6 makes the unit zero by that pattern, 0 negative, and 500 makes steps round to zero; each
    // must still give at least 1.
    for (const float twips : {0.6F, 0.0F, 500.0F}) {
        EtatDessin etat;
        CalculerEchelle(etat, twips, twips);
        EXPECT_GE(etat.Pas254X, 1) << twips;
        EXPECT_GE(etat.Pas127Y, 1) << twips;
    }
}

TEST(TwipsParPixelEcran, IsFourteenFortyOverTheLogicalDpi) {
    EXPECT_FLOAT_EQ(TwipsParPixelEcran(96), 15);
    EXPECT_FLOAT_EQ(TwipsParPixelEcran(120), 12);
    // A zero DPI must fall back to 15, as for 96 DPI (1440 / 96).
    EXPECT_FLOAT_EQ(TwipsParPixelEcran(0), 15);
}

} // namespace
} // namespace velorne
