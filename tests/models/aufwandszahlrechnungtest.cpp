#include "modellfixture.h"

#include <app/models/aufwandszahlrechnung.h>

#include <cmath>
#include <limits>

using namespace modeltest;

namespace {

class AufwandszahlRechnungTest : public ModellTest {
protected:
    void SetUp() override
    {
        ModellTest::SetUp();
        open();
    }
};

// The reference: 150 m² (hot-water demand 1875 kWh), optimised electronic control, heat pump
// outside, 35 / 28 °C, no buffer loss, 10000 kWh heating at 4.0, hot water by heat pump at 3.0 with
// 300 kWh losses. Emission 60, distribution 835.039, heating-side losses 223.76; electricity
// 223.76 + 100 + 625 + 2500 = 3448.76 over 11875 kWh useful heat.
TEST_F(AufwandszahlRechnungTest, FactorAgainstHandWorkedCases)
{
    struct Case {
        const char* was;
        unsigned int option = OPT_PEFaktor;
        float qh = 10000, jazH = 4.0f, qw = 1875, jazW = 3.0f, qv = 300, eHilf = 0;
        int wwArt = 0, aufstellung = 0, wwModus = 1, regelung = 3;
        float bereitschaft = 0;
        double zahl;
    };
    const Case cases[] = {
        {.was = "reference", .zahl = 0.6970125},
        {.was = "second primary-energy factor 2.0", .option = OPT_PEFaktor2, .zahl = 0.5808438},
        // Hot water without heat pump by an electric storage without stated losses: 187.5 + 12.5.
        {.was = "electric storage", .qv = 0, .eHilf = 12.5f, .wwModus = 2, .zahl = 0.9698546},
        {.was = "electric flow heater", .qv = 0, .wwArt = 1, .wwModus = 2, .zahl = 0.9294336},
        // No hot water: the useful heat is the heating alone, the hot water's electricity counts.
        {.was = "no hot water", .wwModus = 0, .zahl = 0.8277023},
        // Inside, single-room control (2 K), a buffer losing 2 kWh/day.
        {.was = "inside with buffer", .aufstellung = 1, .regelung = 0, .bereitschaft = 2, .zahl = 0.6850799},
        {.was = "no control kind chosen", .regelung = -1, .zahl = 0.7189915},
        // Hot water alone, heating performance factor 0: (100 + 625) / 1875.
        {.was = "no heating", .qh = 0, .jazH = 0, .zahl = 0.928},
        {.was = "no electricity", .qh = 0, .jazH = 0, .qw = 0, .qv = 0, .zahl = 0},
        // Heating heat without a usable performance factor cannot be related.
        {.was = "heating factor 0", .jazH = 0, .zahl = 0},
        {.was = "heating factor 0.1", .jazH = 0.1f, .zahl = 0},
        // No useful heat against the hot water's electricity.
        {.was = "no useful heat", .qh = 0, .jazH = 0, .wwModus = 0, .zahl = 0},
        {.was = "not a number", .qv = std::numeric_limits<float>::quiet_NaN(), .zahl = 0},
    };
    for (const auto& c : cases) {
        const float zahl = CAufwandszahlRechnung::BerechneAufwandszahl(
            c.option, c.qh, c.jazH, c.qw, c.jazW, c.qv, c.eHilf, 35, 28, c.wwArt, c.aufstellung, c.wwModus,
            c.regelung, 150, c.bereitschaft);
        EXPECT_NEAR(zahl, c.zahl, 1e-5) << c.was;
        EXPECT_TRUE(std::isfinite(zahl)) << c.was;
    }
}

} // namespace
