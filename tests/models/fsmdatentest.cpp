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
    EXPECT_NEAR(CFSMdaten::getKinViskos(name, konz, temp), p.viskos, 2e-5);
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
        // is that of water.
        {kGlycol, 5, 5, {1051.3f - 5.0f / 3.0f - 42.5f, 1.45f, 4.11f, 0.557f}},
        {kGlycol, 0, 20, {1051.3f - 20.0f / 3.0f - 51.0f, 1.0f, 4.18f, 0.598f}},
        {kOther, 25, 5, {1036.3f - 5.0f / 3.0f - 6.0f, 4.3f, 3.8825f, 0.4125f}},
        // Below 10 % the specific heat takes 10 % and the conductivity the glycol formula.
        {kOther, 5, 5, {1036.3f - 5.0f / 3.0f - 30.0f, 1.45f, 4.175f, 0.557f}},
        {kOther, 40, -10, {1036.3f + 10.0f / 3.0f + 12.0f, 4.8f - 15.6f + 22.8f + 4.0f, 3.53f, 0.315f}},
    };
    for (const auto& c : cases)
        expectProperties(c.name, c.konz, c.temp, c.p);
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
