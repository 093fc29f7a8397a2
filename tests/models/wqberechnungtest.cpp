/*
 * Checks the static calculations for ground, water and air heat sources: extraction limits, design
 * test, sizing, monthly source temperature, brine temperature, flow and Reynolds number. The
 * functions take plain numbers, and the kind of source comes as an integer that selects the
 * branch; 0 is a probe and 1 a collector. A design that is too small gives false without a box,
 * while unusable input shows a message box at each level it passes and ends in fw::UserException.
 * The tests therefore announce the boxes before the call and check afterwards that none is left.
 * The region set by SetUserLang is shared state and has to be put back.
 */
#include "support/englishtexts.h"
#include "support/hookguard.h"
#include "support/testui.h"

#include <app/models/wqberechnung.h>

#include <datalib/resmanager.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class WQBerechnungTest : public EnglishTextsTest {};

// A probe of one borehole, 100 m, in soil of 2 W/(m·K) and 2.4 MJ/(m³·K), spacing 0.5 m; every
// month's undisturbed temperature is 10 °C and the source starts undisturbed.
struct Sonde {
    // Extraction, recharge and hot water start at zero, so a test sets only the months it is
    // about. S holds the source temperatures of the months already computed, which the function
    // reads as input.
    float U[12], rech[12] = {}, heiz[12] = {}, ww[12] = {}, S[12];
    float latent = 0.0f;
    Sonde()
    {
        for (int i = 0; i < 12; ++i)
            U[i] = S[i] = 10.0f;
    }
    float temp(uint16_t month, int kind = 0)
    {
        // The start value lies far from the expected temperatures, so a call that leaves out
        // unwritten shows up as a failure.
        float out = -99.0f;
        CWQBerechnung::QuellenTemperatur(month, kind, U, rech, heiz, ww, 2.0f, 1.0f, 100.0f, 0.5f, 1, 32.0f,
                                         2.4f, latent, 1, S, out);
        return out;
    }
};

// An edge belongs to the class below it: 3.0 gives 75 W/m and 3.01 gives 80. The annual limit has
// just two steps here, at 3.0 and 1.7. A conductivity of 0 falls into the lowest class and is no
// error for a probe, whereas a collector rejects values below 0.2.
TEST_F(WQBerechnungTest, ProbeLimitsByConductivityAtAndAroundEachEdge)
{
    struct Case {
        float lambda, mse, eje;
    };
    // The edges have to be compared in float precision. 2.7f is about 2.70000005, so a comparison
    // with the double 2.7 would put it above the edge and give 75 instead of 70.
    const Case cases[] = {
        {3.01f, 80, 135}, {3.0f, 75, 100},  {2.71f, 75, 100}, {2.7f, 70, 100},  {2.41f, 70, 100},
        {2.4f, 65, 100},  {2.21f, 65, 100}, {2.2f, 60, 100},  {2.01f, 60, 100}, {2.0f, 55, 100},
        {1.86f, 55, 100}, {1.85f, 50, 100}, {1.71f, 50, 100}, {1.7f, 45, 65},   {1.66f, 45, 65},
        {1.65f, 40, 65},  {1.61f, 40, 65},  {1.6f, 35, 65},   {1.56f, 35, 65},  {1.55f, 30, 65},
        {1.51f, 30, 65},  {1.5f, 25, 65},   {0.0f, 25, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lambda);
        EXPECT_EQ(CWQBerechnung::GetMSEGrenze(0, c.lambda, 1, 0, 0), c.mse);
        EXPECT_EQ(CWQBerechnung::GetEJEGrenze(0, c.lambda, 1, 0), c.eje);
    }
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

// The product multiplies a factor each for conductivity, moisture and orientation, and both limits
// follow from it. For 0.7, moisture 2 and orientation 0 it is 0.9 × 1.15 × 0.9 = 0.9315; the
// annual limit is 60 × 0.9315 = 55.89, and the momentary one is still the 40 W/m² step.
TEST_F(WQBerechnungTest, CollectorFactorsAndLimitsAtTheirEdges)
{
    struct Case {
        float lambda;
        int moisture, orientation;
        float produkt, mse, eje;
    };
    // Pairs such as 1.61 and 1.605 enclose an edge from both sides. The momentary limit does not
    // scale with the product but drops in steps: 0.9 gives 30, 0.85 gives 25, 0.77 gives 20, 0.7
    // gives 15 and 0.458 gives 10.
    const Case cases[] = {
        {1.61f, 1, 1, 1.1f, 40, 66},
        {1.605f, 1, 1, 1.0f, 40, 60},
        {1.0f, 1, 1, 1.0f, 40, 60},
        {0.91f, 1, 1, 1.0f, 40, 60},
        {0.905f, 1, 1, 0.9f, 30, 54},
        {0.61f, 1, 1, 0.9f, 30, 54},
        {0.605f, 1, 1, 0.8f, 20, 48},
        {0.41f, 1, 1, 0.8f, 20, 48},
        {0.405f, 1, 1, 0.7f, 15, 42},
        {0.2f, 1, 1, 0.7f, 15, 42},
        {1.0f, 0, 1, 0.85f, 25, 51},
        {1.0f, 2, 1, 1.15f, 40, 69},
        {1.0f, 1, 0, 0.9f, 30, 54},
        {1.0f, 1, 2, 0.77f, 20, 46.2f},
        {0.7f, 2, 0, 0.9f * 1.15f * 0.9f, 40, 55.89f},
        {1.0f, 0, 2, 0.85f * 0.77f, 15, 39.27f},
        {0.405f, 0, 2, 0.7f * 0.85f * 0.77f, 10, 27.489f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.lambda).arg(c.moisture).arg(c.orientation).toStdString());
        EXPECT_NEAR(CWQBerechnung::GetBFSProdukt(1, c.lambda, c.moisture, c.orientation), c.produkt, 1e-5);
        // The momentary limit is a step value and is compared exactly; the other two are float
        // products and need a tolerance.
        EXPECT_EQ(CWQBerechnung::GetMSEGrenze(1, c.lambda, c.moisture, c.orientation, 0), c.mse);
        EXPECT_NEAR(CWQBerechnung::GetEJEGrenze(1, c.lambda, c.moisture, c.orientation), c.eje, 1e-3);
    }
    // Region 14 lowers the annual collector limit by a tenth of its value.
    CWQBerechnung::SetUserLang(14);
    // The region outlives the test, so the guard carries the reset to 0 for the tests that follow.
    const HookGuard region([] { CWQBerechnung::SetUserLang(0); });
    // The collector value is 60 / 1.1 = 54.545. The probe limit in the next check stays at its 65
    // for a conductivity of 1.0, whatever the region.
    EXPECT_NEAR(CWQBerechnung::GetEJEGrenze(1, 1.0f, 1, 1), 54.545454f, 1e-4);
    EXPECT_EQ(CWQBerechnung::GetEJEGrenze(0, 1.0f, 1, 1), 65.0f);
}

// Each function that catches the error adds a box of its own and passes the error on. A collector
// limit at conductivity 0.1 therefore gives three boxes: the cause, then the factor product, then
// the limit that asked for it.
TEST_F(WQBerechnungTest, LimitErrorsShowTheInnerMessageFirst)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        // Parts of the box texts, in the order in which the boxes appear.
        QStringList texts;
    };
    // Known kinds without such a figure, like air, give just the outer box; a kind outside the
    // switch gives one more that names the function. The row below 1 W/m works out as 0.05 kW over
    // 100 m = 0.5 W/m.
    const Case cases[] = {
        {"conductivity below 0.2",
         [] { CWQBerechnung::GetBFSProdukt(1, 0.1f, 1, 1); },
         {"For heat conductivity < 0.2", "WQBerechnung::BFSProdukt"}},
        {"moisture class 3",
         [] { CWQBerechnung::GetBFSProdukt(1, 1.0f, 3, 1); },
         {"Moisture factor not available", "WQBerechnung::BFSProdukt"}},
        {"orientation class -1",
         [] { CWQBerechnung::GetBFSProdukt(1, 1.0f, 1, -1); },
         {"Orientation factor not available", "WQBerechnung::BFSProdukt"}},
        {"factor of a probe",
         [] { CWQBerechnung::GetBFSProdukt(0, 1.0f, 1, 1); },
         {"CWQBerechnung::GetBFSProdukt", "WQBerechnung::BFSProdukt"}},
        {"collector limit below 0.2",
         [] { CWQBerechnung::GetMSEGrenze(1, 0.1f, 1, 1, 0); },
         {"For heat conductivity", "WQBerechnung::BFSProdukt", "max. momentane Entzugsgrenze"}},
        {"air limit",
         [] { CWQBerechnung::GetMSEGrenze(2, 2.0f, 1, 1, 0); },
         {"max. momentane Entzugsgrenze"}},
        {"limit of kind 5",
         [] { CWQBerechnung::GetMSEGrenze(5, 2.0f, 1, 1, 0); },
         {"CWQBerechnung::GetMSEGrenze", "max. momentane Entzugsgrenze"}},
        {"annual water limit",
         [] { CWQBerechnung::GetEJEGrenze(3, 2.0f, 1, 1); },
         {"max. jährliche Entzugsgrenze"}},
        {"annual limit of kind 4",
         [] { CWQBerechnung::GetEJEGrenze(4, 2.0f, 1, 1); },
         {"CWQBerechnung::GetEJEGrenze", "max. jährliche Entzugsgrenze"}},
        {"extraction of air",
         [] { CWQBerechnung::GetMSE(2, 5.0f, 100.0f, 1.0f); },
         {"akt. momentaner Entzug"}},
        {"extraction of kind 4",
         [] { CWQBerechnung::GetMSE(4, 5.0f, 100.0f, 1.0f); },
         {"CWQBerechnung::GetMSE", "akt. momentaner Entzug"}},
        {"extraction below 1 W/m",
         [] { CWQBerechnung::GetMSE(0, 0.05f, 100.0f, 1.0f); },
         {"akt. momentaner Entzug"}},
        // A length or area of 0 is the calculation error, never an infinite extraction.
        {"probe length 0", [] { CWQBerechnung::GetMSE(0, 5.0f, 0.0f, 1.0f); }, {"akt. momentaner Entzug"}},
        {"collector area 0",
         [] { CWQBerechnung::GetEJE(1, 5.0f, 100.0f, 0.0f); },
         {"akt. jährlicher Entzug"}},
        {"annual extraction of kind 5",
         [] { CWQBerechnung::GetEJE(5, 5.0f, 100.0f, 1.0f); },
         {"CWQBerechnung::GetEJE", "akt. jährlicher Entzug"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes must be announced before the call, because they are answered while it runs.
        for (const QString& t : c.texts)
            testUi().expectBox(fw::IDOK, t);
        EXPECT_THROW(c.call(), fw::UserException);
        // Catches a level that threw without showing its message.
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

TEST_F(WQBerechnungTest, SpecificExtractions)
{
    // Power comes in kW and the result is in W: 6000 / 120 m = 50 W/m for the probe. The collector
    // divides by its area instead and ignores the pipe length: 6000 / 200 m² = 30 W/m².
    EXPECT_FLOAT_EQ(CWQBerechnung::GetMSE(0, 6.0f, 120.0f, 1.0f), 50.0f);
    EXPECT_FLOAT_EQ(CWQBerechnung::GetMSE(1, 6.0f, 120.0f, 200.0f), 30.0f);
    // The annual figure stays in kWh: 12000 / 120 = 100 for the probe and 12000 / 200 = 60 for the
    // collector.
    EXPECT_FLOAT_EQ(CWQBerechnung::GetEJE(0, 12000.0f, 120.0f, 1.0f), 100.0f);
    EXPECT_FLOAT_EQ(CWQBerechnung::GetEJE(1, 12000.0f, 120.0f, 200.0f), 60.0f);
    // Air and water have no annual extraction and give 0 before any division, so zero length and
    // area do no harm. The momentary figure of air is an error instead.
    EXPECT_EQ(CWQBerechnung::GetEJE(2, 12000.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(CWQBerechnung::GetEJE(3, 12000.0f, 0.0f, 0.0f), 0.0f);
}

// Both limits are inclusive, and exceeding one of them is enough to fail. A missing length or area
// is answered with false before the division that would otherwise raise an error.
TEST_F(WQBerechnungTest, DesignTestPassesAndFails)
{
    struct Case {
        int kind;
        float power, energy, length, area, lambda;
        bool ok;
    };
    // The collector rows work out as 8000 / 200 = 40 W/m² and 12000 / 200 = 60 kWh/m², both right
    // at the limit; 8.1 kW gives 40.5 and 12001 kWh gives 60.005. Pipe length does not enter these
    // figures, yet a collector of length 0 fails too. Kind 6 passes without any dimensions.
    const Case cases[] = {
        // Probe, λ 2.01: 60 W/m and 100 kWh/m.
        {0, 6.0f, 10000.0f, 100.0f, 1.0f, 2.01f, true},
        {0, 6.01f, 10000.0f, 100.0f, 1.0f, 2.01f, false}, // 60.1 W/m
        {0, 6.0f, 10001.0f, 100.0f, 1.0f, 2.01f, false},  // 100.01 kWh/m
        {0, 6.0f, 10000.0f, 100.0f, 1.0f, 2.0f, false},   // 55 W/m at λ 2.0
        {0, 6.0f, 10000.0f, 0.0f, 1.0f, 2.01f, false},    // no length: no message
        // Collector, p 1.0: 40 W/m² and 60 kWh/m².
        {1, 8.0f, 12000.0f, 300.0f, 200.0f, 1.0f, true},
        {1, 8.1f, 12000.0f, 300.0f, 200.0f, 1.0f, false},
        {1, 8.0f, 12001.0f, 300.0f, 200.0f, 1.0f, false},
        {4, 8.0f, 12000.0f, 300.0f, 200.0f, 1.0f, true},
        {1, 8.0f, 12000.0f, 0.0f, 200.0f, 1.0f, false},
        {4, 8.0f, 12000.0f, 300.0f, 0.0f, 1.0f, false},
        {6, 80.0f, 1e6f, 0.0f, 0.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("kind %1 power %2 length %3").arg(c.kind).arg(c.power).arg(c.length).toStdString());
        EXPECT_EQ(CWQBerechnung::TesteWQuelle(c.kind, c.power, c.energy, c.length, c.area, c.lambda, 1, 1, 0),
                  c.ok);
    }
    // A failed design is an ordinary result, so none of the rows above may show a box.
    EXPECT_TRUE(testUi().boxes().isEmpty());

    struct Fail {
        int kind;
        float power, lambda;
        QStringList texts;
    };
    // These inputs cannot be judged at all. The first row has a length, but 0.01 kW over 100 m is
    // 0.1 W/m, below the 1 W/m from which an extraction is accepted. Kinds 2, 3 and 5 have no
    // design test.
    const Fail fails[] = {
        {0, 0.01f, 2.0f, {"akt. momentaner Entzug", "WQBerechnung::TesteSondenWerte"}},
        {1,
         8.0f,
         0.1f,
         {"For heat conductivity", "WQBerechnung::BFSProdukt", "max. momentane Entzugsgrenze",
          "WQBerechnung::TesteFlachKWerte"}},
        {2, 8.0f, 2.0f, {"WQBerechnung::TesteLuftAbsWerte"}},
        {5, 8.0f, 2.0f, {"WQBerechnung::TesteLuftAbsWerte"}},
        {3, 8.0f, 2.0f, {"WQBerechnung::TesteWasserAbsWerte"}},
        {7, 8.0f, 2.0f, {"CWQBerechnung::TesteWQuelle"}},
    };
    for (const auto& f : fails) {
        SCOPED_TRACE(f.kind);
        for (const QString& t : f.texts)
            testUi().expectBox(fw::IDOK, t);
        EXPECT_THROW(CWQBerechnung::TesteWQuelle(f.kind, f.power, 1000.0f, 100.0f, 100.0f, f.lambda, 1, 1, 0),
                     fw::UserException);
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

TEST_F(WQBerechnungTest, Sizing)
{
    float out1 = 0.0f, out2 = 0.0f;
    // Probe: the longer of 8000 / 60 and 16000 / 100.
    CWQBerechnung::DimensioniereWQuelle(0, 8.0f, 16000.0f, 2.01f, 1, 1, 32.0f, false, out1, out2);
    // For a probe the first result is fixed at 1 and the second is the length. 8000 / 60 = 133.3 m
    // is shorter than 16000 / 100 = 160 m, so the annual energy decides.
    EXPECT_FLOAT_EQ(out1, 1.0f);
    EXPECT_FLOAT_EQ(out2, 160.0f);
    CWQBerechnung::DimensioniereWQuelle(0, 12.0f, 16000.0f, 2.01f, 1, 1, 32.0f, false, out1, out2);
    // With 12 kW the power decides: 12000 / 60 = 200 m exceeds the 160 m needed for the energy.
    EXPECT_FLOAT_EQ(out2, 200.0f);
    // Collector: the larger area of 8000 / 40 and 10000 / 60, its pipe by the laying distance.
    CWQBerechnung::DimensioniereWQuelle(1, 8.0f, 10000.0f, 1.0f, 1, 1, 32.0f, true, out1, out2);
    // For a collector the first result is the area: 8000 / 40 = 200 m² against 10000 / 60 = 166.7
    // m².
    EXPECT_FLOAT_EQ(out1, 200.0f);
    // The laying distance grows with the pipe diameter in mm: 0.025 × 32 + 0.32 = 1.12, which
    // leaves about 178.6 m of pipe for 200 m².
    EXPECT_NEAR(out2, 200.0 / (0.025 * 32 + 0.32), 1e-3);
    out2 = 3.0f;
    CWQBerechnung::DimensioniereWQuelle(4, 8.0f, 10000.0f, 1.0f, 1, 1, 32.0f, false, out1, out2);
    EXPECT_FLOAT_EQ(out1, 24.5f);

    struct Fail {
        int kind;
        float lambda;
        QStringList texts;
    };
    // Kind 6 passes the design test but cannot be sized; it ends in the switch error of the outer
    // function, with a single box.
    const Fail fails[] = {
        {1,
         0.1f,
         {"For heat conductivity", "WQBerechnung::BFSProdukt", "max. momentane Entzugsgrenze",
          "WQBerechnung::DimensioniereFlachK"}},
        {2, 2.0f, {"WQBerechnung::DimensioniereLuftAbs"}},
        {5, 2.0f, {"WQBerechnung::DimensioniereLuftAbs"}},
        {3, 2.0f, {"WQBerechnung::DimensioniereWasserAbs"}},
        {6, 2.0f, {"Switch constant wrong\n(CWQBerechnung::DimensioniereWQuelle)"}},
    };
    for (const auto& f : fails) {
        SCOPED_TRACE(f.kind);
        for (const QString& t : f.texts)
            testUi().expectBox(fw::IDOK, t);
        EXPECT_THROW(CWQBerechnung::DimensioniereWQuelle(f.kind, 8.0f, 1000.0f, f.lambda, 1, 1, 32.0f, false,
                                                         out1, out2),
                     fw::UserException);
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

TEST_F(WQBerechnungTest, ProbeFreezesOnlyWhenLatentHeatIsUsedUp)
{
    struct Case {
        float august; // kWh extracted in August
        float latent; // Wh
        float expected;
    };
    // 3600 kWh in 720 hours over 100 m are 50 W/m and cool the probe by 5.9547 K. 7200 kWh would
    // give 10 - 11.9094 = -1.9094 °C. Latent heat of 1e6 Wh is 13.89 W/m over the same hours and
    // gives back 1.6541 K, which leaves -0.2553 °C. About 1154400 Wh are needed to stay at 0 °C,
    // so 1154900 is just enough.
    const Case cases[] = {
        {3600.0f, 0.0f, 4.045294f},   // 50 W/m: line source above 0 °C
        {7200.0f, 2e6f, 0.0f},        // 100 W/m: latent heat covers the surplus
        {7200.0f, 1154900.0f, 0.0f},  // ...just
        {7200.0f, 1e6f, -0.2553266f}, // the rest of the surplus drops below 0 °C
        {-3600.0f, 0.0f, 15.954706f}, // heat put in warms the probe
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.august);
        // A fresh probe for each row, so no extraction or latent heat carries over.
        Sonde s;
        s.heiz[7] = c.august;
        s.latent = c.latent;
        EXPECT_NEAR(s.temp(7), c.expected, 2e-4);
    }
    // Recharge counts against the extraction; hot water with it.
    Sonde s;
    s.heiz[7] = 2000.0f;
    s.ww[7] = 1600.0f;
    // The recharge stands in July while the extraction is in August: 2000 + 1600 - 3600 = 0, so
    // August stays at the undisturbed 10 °C. The surplus does not lift July above it either.
    s.rech[6] = 3600.0f;
    EXPECT_NEAR(s.temp(7), 10.0f, 1e-5);
    EXPECT_NEAR(s.temp(6), 10.0f, 1e-5);
}

TEST_F(WQBerechnungTest, ProbeSpringMonths)
{
    // February repeats January once January is back within 0.1 K; March takes December.
    Sonde s;
    // January lies 0.05 K below the undisturbed 10 °C and counts as recovered. The 3.0 in
    // February's own slot must not show up in the result, since that month is the one being
    // computed.
    s.S[0] = 9.95f;
    s.S[1] = 3.0f;
    s.S[11] = 7.5f;
    EXPECT_FLOAT_EQ(s.temp(1), 9.95f);
    // February is now 0.09 K below 10 °C, inside the same margin, so March gives December's 7.5.
    s.S[1] = 9.91f;
    EXPECT_FLOAT_EQ(s.temp(2), 7.5f);
    // Still cold in January: February is the winter's extraction without recharge, shifted by
    // the effect of the recharge, and never above the undisturbed temperature.
    Sonde w;
    // 5 K below the undisturbed temperature is outside the margin, which selects the calculation
    // from the winter's sum.
    w.S[0] = 5.0f;
    w.heiz[10] = 3600.0f;
    // Kept as the reference: November's extraction with no recharge at all.
    const float feb = w.temp(1);
    EXPECT_LT(feb, 10.0f);
    w.rech[11] = 3600.0f; // recharge makes up for November in December
    EXPECT_NEAR(w.temp(1), 10.0f, 1e-4);
    EXPECT_GT(w.temp(1), feb);
    // A month the probe stood above its undisturbed temperature counts into the winter's sum.
    Sonde h;
    h.S[0] = 5.0f;
    // October is the one difference from the state that gave feb, so a lower result can come from
    // this month alone.
    h.S[9] = 10.5f;
    h.heiz[10] = 3600.0f;
    EXPECT_LT(h.temp(1), feb);
}

TEST_F(WQBerechnungTest, CollectorRunsTheExtractionFromJuly)
{
    // Collector: 200 m of 32 mm pipe at 0.8 m in soil of 1.5 W/(m·K) and 2 MJ/(m³·K).
    float U[12], rech[12] = {}, heiz[12] = {}, ww[12] = {}, S[12] = {};
    for (float& u : U)
        u = 8.0f;
    // Captures the arrays by reference, so later changes to U and heiz count at the next call.
    auto temp = [&](uint16_t month, float latent, float length = 200.0f) {
        float out = -99.0f;
        CWQBerechnung::QuellenTemperatur(month, 1, U, rech, heiz, ww, 1.5f, 160.0f, length, 0.8f, 2, 32.0f,
                                         2.0f, latent, 1, S, out);
        return out;
    };
    heiz[7] = 1000.0f;
    heiz[8] = 1000.0f;
    // July is where the sum starts, so nothing has been extracted yet.
    EXPECT_NEAR(temp(6, 0.0f), 8.0f, 1e-6);
    // 1000 kWh cool the collector by 0.531489 K.
    EXPECT_NEAR(temp(7, 0.0f), 7.468511f, 2e-4);
    // September carries August's extraction on top of its own.
    U[8] = 7.0f;
    // 2000 kWh have been extracted by now, twice the August effect: 7 - 2 × 0.531489 = 5.937022.
    EXPECT_NEAR(temp(8, 0.0f), 5.937022f, 2e-4);
    // The collector holds 0 °C while the latent heat covers the demand.
    for (float& u : U)
        u = 1.0f;
    // 3000 kWh would lower the collector by 1.5945 K, from 1 °C to -0.5945 °C. Holding it at 0 °C
    // takes about 1119 kWh of latent heat, which 2e6 Wh cover. 1e5 Wh are just 100 kWh and give
    // back 0.0531 K, hence -0.5413 °C.
    heiz[7] = 3000.0f;
    heiz[8] = 0.0f;
    EXPECT_EQ(temp(7, 2e6f), 0.0f);
    EXPECT_NEAR(temp(7, 1e5f), -0.541318f, 2e-4);
    // A collector without length is the calculation error, not a NaN.
    testUi()
        .expectBox(fw::IDOK, "CWQBerechnung::QuellenTemp")
        .expectBox(fw::IDOK, "WQBerechnung::QuellenTemperatur");
    EXPECT_THROW(temp(7, 0.0f, 0.0f), fw::UserException);
}

TEST_F(WQBerechnungTest, SourceTemperaturesOfTheOtherKinds)
{
    Sonde s;
    // A different value for each month shows that the month asked for is the one read.
    for (int m = 0; m < 12; ++m)
        s.U[m] = static_cast<float>(m);
    // These kinds pass the undisturbed temperature through.
    for (int kind : {2, 3, 5})
        EXPECT_FLOAT_EQ(s.temp(4, kind), 4.0f);
    // What kind 4 takes off in each month, before 1 K is added again. January gives 0 - 4 + 1 = -3
    // °C and August 7 - 1 + 1 = 7 °C.
    const float table[12] = {4, 3.5f, 4, 4.5f, 3.5f, 3, 2, 1, 2, 4.5f, 6.5f, 4.5f};
    for (uint16_t m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(s.temp(m, 4), m - table[m] + 1.0f);

    struct Fail {
        uint16_t month;
        int kind;
        QStringList texts;
    };
    // A wrong kind is found in the inner function and shows two boxes. A month past 11 is caught
    // in the outer function before any array is read, so there is just one.
    const Fail fails[] = {
        {3, 6, {"CWQBerechnung::QuellenTemp2", "WQBerechnung::QuellenTemperatur"}},
        {3, -1, {"CWQBerechnung::QuellenTemp2", "WQBerechnung::QuellenTemperatur"}},
        {12, 0, {"CWQBerechnung::QuellenTemperatur"}},
    };
    for (const auto& f : fails) {
        SCOPED_TRACE(f.kind);
        for (const QString& t : f.texts)
            testUi().expectBox(fw::IDOK, t);
        EXPECT_THROW(s.temp(f.month, f.kind), fw::UserException);
        EXPECT_EQ(testUi().pending(), 0u);
    }
    // A probe without probes is the calculation error.
    float out = 0.0f;
    testUi()
        .expectBox(fw::IDOK, "CWQBerechnung::QuellenTemp")
        .expectBox(fw::IDOK, "WQBerechnung::QuellenTemperatur");
    // Called directly because Sonde::temp fixes the number of probes at 1.
    EXPECT_THROW(CWQBerechnung::QuellenTemperatur(7, 0, s.U, s.rech, s.heiz, s.ww, 2.0f, 1.0f, 100.0f, 0.5f,
                                                  0, 32.0f, 2.4f, 0.0f, 1, s.S, out),
                 fw::UserException);
}

TEST_F(WQBerechnungTest, BrineInletTemperature)
{
    // Four double-U probes of 100 m, 32/26 mm PE, glycol brine, 3 m³/h, spread 3 K.
    auto sole = [](int kind, float power, bool direct = false, float flow = 3.0f, unsigned rows = 1) {
        float out = -99.0f;
        CWQBerechnung::SoleEintrittsTemp(0, kind, 5.0f, power, 3.0f, 1050.0f, 3.8f, 0.45f, 4.3f, 0.41f, 26.0f,
                                         32.0f, 100.0f, 4, direct, flow, rows, out, 0);
        return out;
    };
    EXPECT_NEAR(sole(0, 10.0f), 1.370345f, 2e-4);
    // 0.09 kW counts as no power, so no heat is drawn and nothing cools the brine.
    EXPECT_FLOAT_EQ(sole(0, 0.09f), 5.0f); // no power: the source temperature
    // Direct operation skips the pipe calculation: 5 °C less half the spread of 3 K is 3.5 °C.
    // Kind 4 lies 1 K below the source, and kind 6 the whole spread, 5 - 3 = 2 °C.
    EXPECT_FLOAT_EQ(sole(0, 10.0f, true), 3.5f);
    EXPECT_FLOAT_EQ(sole(4, 10.0f), 4.0f);
    EXPECT_FLOAT_EQ(sole(6, 10.0f), 2.0f);
    for (int kind : {2, 3, 5})
        EXPECT_FLOAT_EQ(sole(kind, 10.0f), 5.0f);
    // Without flow nothing passes the exchanger.
    EXPECT_FLOAT_EQ(sole(0, 10.0f, false, 0.0f), 5.0f);
    // A tiny flow is not treated as zero, so the calculation really runs with it and must not
    // overflow.
    EXPECT_TRUE(std::isfinite(sole(0, 10.0f, false, 0.001f)));

    testUi().expectBox(fw::IDOK, "CWQBerechnung::SoleETemperatur");
    EXPECT_THROW(sole(7, 10.0f), fw::UserException);
    // A probe field without rows is wrong data.
    testUi().expectBox(fw::IDOK, "CWQBerechnung::SoleETemperatur");
    EXPECT_THROW(sole(0, 10.0f, false, 3.0f, 0), fw::UserException);
    float out = 0.0f;
    testUi().expectBox(fw::IDOK, "CWQBerechnung::SoleEintrittsTemp");
    // Month 12 is refused in the outer function, so the box carries its name and not that of the
    // inner one.
    EXPECT_THROW(CWQBerechnung::SoleEintrittsTemp(12, 0, 5.0f, 10.0f, 3.0f, 1050.0f, 3.8f, 0.45f, 4.3f, 0.41f,
                                                  26.0f, 32.0f, 100.0f, 4, false, 3.0f, 1, out, 0),
                 fw::UserException);
}

TEST_F(WQBerechnungTest, FlowAndReynoldsNumber)
{
    // 10 kW over a spread of 3 K: 10000 / (4.0 × 1050 × 3 × 0.278) = 2.8549 m³/h. The 0.278 stands
    // for 1 / 3.6, from kJ per hour to W. A spread of 0 would divide by zero and is an error.
    EXPECT_NEAR(CWQBerechnung::BerechneVolStrom(4.0f, 1050.0f, 3.0f, 10.0f), 2.854859f, 1e-5);
    testUi().expectBox(fw::IDOK, "CWQBerechnung::BerechneVolStrom");
    EXPECT_THROW(CWQBerechnung::BerechneVolStrom(4.0f, 1050.0f, 0.0f, 10.0f), fw::UserException);

    struct Case {
        int kind;
        unsigned circuits, rows;
        int probeType;
        float re;
    };
    // One 26 mm pipe has 530.9 mm². Four double-U probes carry the flow in eight pipes at once,
    // 4247.4 mm², so 3 m³/h move at 0.1962 m/s and 0.1962 × 0.026 / 4.3e-6 = 1186.3. Half the
    // cross-section doubles the speed and with it the number.
    const Case cases[] = {
        {0, 4, 1, 0, 1186.307f},                     // double-U: twice the cross-section
        {0, 4, 1, 1, 2372.614f},                     // single-U
        {0, 4, 2, 0, 2372.614f},                     // two rows halve the cross-section
        {1, 4, 1, 0, 2372.614f},                     // collectors and kind 6 by their circuits
        {6, 8, 1, 0, 1186.307f}, {2, 4, 1, 0, 0.0f}, // no brine
        {4, 4, 1, 0, 0.0f},      {0, 0, 1, 0, 0.0f}, // no cross-section: no number
        {0, 4, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("kind %1 circuits %2 rows %3").arg(c.kind).arg(c.circuits).arg(c.rows).toStdString());
        EXPECT_NEAR(
            CWQBerechnung::BerechneReynoldsZahl(c.kind, 26.0f, c.circuits, 3.0f, 4.3f, c.rows, c.probeType),
            c.re, 0.01f);
    }
    // A viscosity of 0 would be the divisor; the answer is 0, as for a missing cross-section, and
    // not an error.
    EXPECT_EQ(CWQBerechnung::BerechneReynoldsZahl(0, 26.0f, 4, 3.0f, 0.0f, 1, 0), 0.0f);
}

} // namespace
