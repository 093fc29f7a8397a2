#include "support/testui.h"

#include <app/models/fsmdaten.h>

#include <datalib/resmanager.h>

#include <gtest/gtest.h>

namespace {

const CTsmString kGlycol(u"Monoethylenglycol 30%");
const CTsmString kTableFluid(u"Tabellenfluid");
const CTsmString kOther(u"Ethanol");

class FSMdatenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CResManager::setEntry(3812, QStringLiteral("Monoethylenglycol"));
        CResManager::setEntry(6097, QStringLiteral("Tabellenfluid"));
    }
    void TearDown() override { CResManager::freeRes(); }
};

struct Properties {
    float dichte, viskos, waerme, leit;
};

void expectProperties(const CTsmString& name, unsigned konz, float temp, const Properties& p)
{
    SCOPED_TRACE(QString("%1 %2 % at %3 °C").arg(name).arg(konz).arg(temp).toStdString());
    EXPECT_NEAR(CFSMdaten::getDichte(name, konz, temp), p.dichte, 2e-3);
    if (p.viskos > 0) {
        EXPECT_NEAR(CFSMdaten::getKinViskos(name, konz, temp), p.viskos, 2e-5);
    }
    EXPECT_NEAR(CFSMdaten::getSpezWaerme(name, konz, temp), p.waerme, 2e-5);
    EXPECT_NEAR(CFSMdaten::getWaermeleit(name, konz, temp), p.leit, 2e-5);
}

TEST_F(FSMdatenTest, FluidKindByName)
{
    EXPECT_EQ(CFSMdaten::GetFSMArt(kGlycol), 0);
    EXPECT_EQ(CFSMdaten::GetFSMArt(kTableFluid), 2);
    EXPECT_EQ(CFSMdaten::GetFSMArt(CTsmString(u"Tabellenfluid mit Monoethylenglycol")), 0);
    EXPECT_EQ(CFSMdaten::GetFSMArt(kOther), 1);
    // Without text 6097 no name selects the tables.
    CResManager::freeRes();
    CResManager::setEntry(3812, QStringLiteral("Monoethylenglycol"));
    EXPECT_EQ(CFSMdaten::GetFSMArt(kTableFluid), 1);
}

TEST_F(FSMdatenTest, FormulasOfBothFormulaKinds)
{
    struct Case {
        CTsmString name;
        unsigned konz;
        float temp;
        Properties p;
    };
    const Case cases[] = {
        {kGlycol, 30, 0, {1051.3f, 4.3f, 3.76f, 0.45f}},
        {kGlycol, 40, -5, {1051.3f + 5.0f / 3.0f + 17.0f, 7.0666667f, 3.44f, 0.57f - 0.16f - 0.007f}},
        // Below 10 % the temperature does not change the specific heat; below 15 % the viscosity
        // is that of water (below).
        {kGlycol, 5, 5, {1051.3f - 5.0f / 3.0f - 42.5f, -1, 4.11f, 0.557f}},
        {kGlycol, 0, 20, {1051.3f - 20.0f / 3.0f - 51.0f, -1, 4.18f, 0.598f}},
        {kOther, 25, 5, {1036.3f - 5.0f / 3.0f - 6.0f, 4.3f, 3.8825f, 0.4125f}},
        {kOther, 33, 10, {1036.3f - 10.0f / 3.0f + 3.6f, 8.43f - 3.3f, 3.743f, 0.393f}},
        // Below 10 % the specific heat takes 10 % and the conductivity the glycol formula.
        {kOther, 5, 5, {1036.3f - 5.0f / 3.0f - 30.0f, -1, 4.175f, 0.557f}},
        {kOther, 40, -10, {1036.3f + 10.0f / 3.0f + 12.0f, 4.8f - 15.6f + 22.8f + 4.0f, 3.53f, 0.315f}},
    };
    for (const auto& c : cases)
        expectProperties(c.name, c.konz, c.temp, c.p);
}

// A glycol mixture is never thinner than water, and its viscosity falls steadily with the
// temperature, also in summer above the linear formulas' range (which reach zero near 20 °C).
TEST_F(FSMdatenTest, GlycolViscosityFallsSteadilyAndNeverBelowWater)
{
    // Water at 0.1 MPa, kinematic viscosity mm²/s (IAPWS 2008 viscosity over the IAPWS-95 density).
    struct Wasser {
        float temp, viskos;
    };
    const Wasser wasser[] = {{0, 1.7917f}, {5, 1.5182f}, {10, 1.3063f}, {20, 1.0034f}, {30, 0.8007f}};
    for (const CTsmString& name : {kGlycol, kOther}) {
        for (unsigned konz : {0u, 5u, 20u, 25u, 33u, 40u}) {
            SCOPED_TRACE(QString("%1 %2 %").arg(name).arg(konz).toStdString());
            for (const Wasser& w : wasser) {
                const float v = CFSMdaten::getKinViskos(name, konz, w.temp);
                // Water's own viscosity within the 1 % of the water formula; the weakest mixtures
                // are water up to 10 °C.
                EXPECT_GE(v, 0.99f * w.viskos) << w.temp;
                if (konz < 15 && w.temp <= 10) {
                    EXPECT_NEAR(v, w.viskos, 0.01f * w.viskos) << w.temp;
                }
            }
            float vorher = CFSMdaten::getKinViskos(name, konz, -10.0f);
            for (float t = -9.5f; t <= 40.0f; t += 0.5f) {
                const float v = CFSMdaten::getKinViskos(name, konz, t);
                EXPECT_LT(v, vorher) << t;
                EXPECT_GT(v, 0.95f * vorher) << t; // no jump at the end of the formula's range
                vorher = v;
            }
        }
    }
}

TEST_F(FSMdatenTest, TablesInterpolateInsideAndExtrapolateOutside)
{
    struct Case {
        unsigned konz;
        float temp;
        Properties p;
    };
    const Case cases[] = {
        // Table points: at 10 °C the rows 10/20, at -10 °C the rows -20/-10, at 0 °C -10/0.
        {30, 10, {959.73f, 1.34f, 3.64f, 0.389f}},
        {30, -10, {970.32f, 2.31f, 3.64f, 0.378f}},
        {30, 0, {965.24f, 1.73f, 3.64f, 0.384f}},
        {50, 20, {913.77f, 1.07f, 3.29f, 0.300f}},
        {40, -20, {962.52f, 3.14f, 3.43f, 0.331f}},
        // Between columns 20/30 % and rows 0/10 °C.
        {25, 5, {968.265f, 1.5325f, 3.735f, 0.41375f}},
        // 35 % at -15 °C: columns 30/40, rows -20/-10.
        {35,
         -15,
         {(968.715f + 963.2f) / 2, (3.15f + 2.305f) / 2, (3.54f + 3.535f) / 2, (0.3515f + 0.3565f) / 2}},
        // Outside: 60 % at 30 °C and 0 % at -25 °C extrapolate from the outermost bands.
        {60, 30, {883.98f, 0.80f, 3.15f, 0.255f}},
        {0, -25, {987.51f, 3.72f, 4.33f, 0.501f}},
    };
    for (const auto& c : cases)
        expectProperties(kTableFluid, c.konz, c.temp, c.p);
}

} // namespace
