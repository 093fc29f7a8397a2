/*
 * Checks the static design formulas of CDimensionierung against tables of hand-worked numbers.
 * Each case goes straight into a static call, so no model or project is loaded, and SCOPED_TRACE
 * names the case that failed. The error tests announce a box to the test UI before each call that
 * throws, because the formulas show their message first and raise fw::UserException afterwards.
 */
#include "support/englishtexts.h"
#include "support/testui.h"

#include <app/models/dimensionierung.h>

#include <datalib/resmanager.h>

#include <framework/userexception.h>

#include <gtest/gtest.h>

namespace {

class DimensionierungTest : public EnglishTextsTest {};

TEST_F(DimensionierungTest, RequiredOutputGrowsByTheBlockingFactor)
{
    struct Case {
        float q, h, w;
        int kind;
        float leistung, anteil;
    };
    const Case cases[] = {
        // 10 kW over the 22 unblocked hours: 10.90909 kW; 11 kWh of hot water a day: 0.5 kW.
        {10, 2, 11, 1, 11.40909f, 0.5f},
        {10, 2, 11, 0, 10.90909f, 0.0f},
        {8, 0, 12, 1, 8.5f, 0.5f},
        {0, 23.5f, 0, 1, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.q);
        // Starts at a value no case expects, so a call that leaves the share unwritten, also for
        // kind 0, fails below.
        float anteil = -1;
        EXPECT_NEAR(CDimensionierung::GetDimLeistung(c.q, c.h, c.w, 200, c.kind, 0, anteil), c.leistung,
                    1e-4f);
        EXPECT_NEAR(anteil, c.anteil, 1e-5f);
        EXPECT_NEAR(CDimensionierung::GetWWAnteil(c.kind, c.w, c.h), c.anteil, 1e-5f);
    }
}

TEST_F(DimensionierungTest, FlowTemperatureIsTheOutputWeightedMean)
{
    struct Case {
        float q, h, tv, w;
        unsigned ww;
        int kind;
        uint8_t ohneMischung;
        float expected;
    };
    // The fourth row has neither heating nor hot water: the weighted mean would be 0 / 0, and the
    // heating temperature must come back instead.
    const Case cases[] = {
        // 1 kW of hot water at 50 °C and 10 kW of heating at 35 °C: 400 / 11.
        {10, 0, 35, 24, 50, 1, 0, 36.36364f},
        {10, 0, 35, 24, 50, 0, 0, 35},
        {10, 0, 35, 24, 50, 1, 1, 35},
        {0, 0, 35, 0, 50, 1, 0, 35},
        // Blocking hours grow both outputs alike: 2 kW at 55 °C and 20 kW at 40 °C, 910 / 22.
        {10, 12, 40, 24, 55, 1, 0, 41.36364f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_NEAR(CDimensionierung::GetDimVorlaufTemp(c.q, c.h, c.tv, c.w, c.ww, c.kind, 0, c.ohneMischung),
                    c.expected, 1e-4f);
    }
}

TEST_F(DimensionierungTest, ABlockingTimeOfAWholeDayStopsTheDesign)
{
    float anteil = 0;
    // 24 leaves nothing to divide by and 30 would turn the divisor negative; both must raise, even
    // where the demands are 0 as in the first call.
    for (float h : {24.0f, 30.0f}) {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(CDimensionierung::GetDimVorlaufTemp(0, h, 35, 0, 50, 1, 0, 0), fw::UserException);
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(CDimensionierung::GetDimLeistung(10, h, 11, 0, 1, 0, anteil), fw::UserException);
        // The hot-water share alone: no hour left to deliver the day's energy in.
        testUi().expectBox(fw::IDOK, "Exception");
        EXPECT_THROW(CDimensionierung::GetWWAnteil(1, 11, h), fw::UserException);
    }
}

TEST_F(DimensionierungTest, SourceTemperatureByHeatSourceKind)
{
    struct Case {
        int art, bivalent, t;
        uint8_t erdluft;
        int abgesenkt;
        float expected;
    };
    // For kind 2 the temperature is t when bivalent and the design value -14 otherwise. With
    // erdluft that temperature picks a step: below -10 gives 0, from -10 gives 1, from -5 gives 2,
    // from 0 gives 3. So t = -7 without bivalent gives 0, from -14, and not 1. Kind 3 takes the 10
    // passed in, less 3 when abgesenkt is set; kind 5 takes the 21.
    const Case cases[] = {
        {0, 1, -10, 0, 0, 0}, {1, 0, -10, 0, 0, 0},  {4, 0, -10, 0, 0, 0}, {6, 1, -10, 1, 0, 0},
        {2, 1, -7, 0, 0, -7}, {2, 0, -7, 0, 0, -14}, {2, 0, -7, 1, 0, 0},  {2, 1, -11, 1, 0, 0},
        {2, 1, -10, 1, 0, 1}, {2, 1, -6, 1, 0, 1},   {2, 1, -5, 1, 0, 2},  {2, 1, -1, 1, 0, 2},
        {2, 1, 0, 1, 0, 3},   {2, 1, 5, 1, 0, 3},    {3, 0, -7, 0, 0, 10}, {3, 0, -7, 0, 1, 7},
        {5, 0, -7, 0, 0, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("kind %1 at %2").arg(c.art).arg(c.t).toStdString());
        EXPECT_EQ(
            CDimensionierung::GetDimQuellenTemp(c.art, c.bivalent, c.t, -14, 10, c.erdluft, 21, c.abgesenkt),
            c.expected);
    }
    // One above the highest kind in the table and one below the lowest: neither may fall through
    // to a temperature.
    for (int art : {7, -1}) {
        testUi().expectBox(fw::IDOK, "(CDimensionierung::GetDimQuellenTemp)");
        EXPECT_THROW(CDimensionierung::GetDimQuellenTemp(art, 0, 0, -14, 10, 0, 21, 0), fw::UserException);
    }
}

} // namespace
