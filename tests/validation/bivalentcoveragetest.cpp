// The heat pump's share of the heating in bivalent operation against the coverage table of
// DIN V 4701-10, on the renovation example (air/water heat pump, radiators, a place whose design
// temperature is -12 °C).

#include "reference.h"
#include "samplefixture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace validation {
namespace {

using BivalentCoverageTest = SampleFixture;

const CTsmString kRenovation(u"Example renovation air-water_(bib)");
constexpr const char* kDIN = "DIN V 4701-10, table 5.3-4";
constexpr int kParallel = 2;   // bivalent parallel
constexpr int kAlternativ = 4; // bivalent alternative

// DIN V 4701-10:2003-08, table 5.3-4: the heat pump's share of the heating of a bivalent plant by
// its bivalence point, -10 to +5 °C.
constexpr double kDinParallel[16] = {1.00, .99, .99, .99, .99, .98, .97, .96,
                                     .95,  .93, .90, .87, .83, .77, .70, .61};
constexpr double kDinAlternativ[16] = {.96, .96, .95, .94, .93, .91, .87, .83,
                                       .78, .71, .64, .55, .46, .37, .28, .19};

double dinDeckung(const double (&tabelle)[16], double tBiv)
{
    const double i = std::clamp(tBiv + 10.0, 0.0, 15.0);
    const int lo = std::min(static_cast<int>(i), 14);
    return tabelle[lo] + (i - lo) * (tabelle[lo + 1] - tabelle[lo]);
}

// The heat pump's heating output and the house's demand at an outside temperature.
struct Gleichgewicht {
    float wp, last;
};
Gleichgewicht gleichgewicht(SampleProject& p, float aussen)
{
    Gleichgewicht g{0.0f, 0.0f};
    p.house.GetMonatsHeizbedarf(aussen, g.last, true);
    float vorlauf = 0.0f;
    p.house.MomentaneVorlaufTemp(aussen, 1.0f, vorlauf, true);
    p.heatPump.WPLeistung(CWPumpe2::WP_HEIZ, aussen, vorlauf, p.house.GetAuslegungVorlauf(),
                          p.house.GetAuslegungRuecklauf(), g.wp, -1.0f, -1.0f);
    return g;
}

// Sets the house's design heat load so that the heat pump's output equals the demand at the
// outside temperature (the demand is linear in the load less the fixed gains: a few steps settle it).
void gleichgewichtBei(SampleProject& p, float aussen)
{
    float last = p.house.getWert(DID_NormwaermeBedarf).GetFloatVal();
    for (int i = 0; i < 8; ++i) {
        const Gleichgewicht g = gleichgewicht(p, aussen);
        ASSERT_GT(g.last, 0.0f);
        last *= g.wp / g.last;
        p.house.getWert(DID_NormwaermeBedarf) = last;
    }
    const Gleichgewicht g = gleichgewicht(p, aussen);
    ASSERT_NEAR(g.wp, g.last, 0.01f * g.last);
}

// The table assumes that the bivalence point is the balance point: there the heat pump's output
// equals the house's demand. The house's design heat load is set so that it is.
//
// Where the day-bin method and the table are expected to agree (bivalence points up to -1 °C in
// parallel and up to -6 °C in alternative operation) the share lies within 0.05 of the table: the
// table's own step between neighbouring points is up to 0.03 there and the method counts whole
// days of the place's weather record instead of the reference year's hours. Above those points
// the method counts days by their daily mean, which lie closer to the monthly mean than the
// hours behind the table, and in alternative operation switches the heat pump off only on days
// whose mean lies below the point; there the test holds only what physics guarantees: the share
// lies between the table's and 1 and falls as the bivalence point rises.
TEST_F(BivalentCoverageTest, ShareOfTheHeatPumpAtItsBalancePointAgainstTheTable)
{
    for (const int betrieb : {kParallel, kAlternativ}) {
        const bool parallel = betrieb == kParallel;
        const int letzterVergleich = parallel ? -1 : -6;
        double vorher = 1.0;
        for (int tBiv = -10; tBiv <= 5; ++tBiv) {
            SampleProject p(*this, kRenovation);
            ASSERT_EQ(p.house.GetNormAussenTemp().GetFloatVal(), -12.0f);
            p.source().getWert(DID_BetrWeiseIdx) = betrieb;
            p.source().getWert(DID_DimPunktTemp) = tBiv;
            gleichgewichtBei(p, static_cast<float>(tBiv));

            const double din = dinDeckung(parallel ? kDinParallel : kDinAlternativ, tBiv);
            const std::string was = std::string("heat pump's share, bivalent ") +
                                    (parallel ? "parallel" : "alternative") + " at " + zahl(tBiv) + " °C";
            const double programm = p.heatPumpShare();
            if (tBiv <= letzterVergleich) {
                EXPECT_TRUE(stimmt(was, kDIN, programm, din, absolut(0.05)));
            } else {
                EXPECT_TRUE(imBand(was + " (the method departs from the table here)",
                                   std::string(kDIN) + " up to 1", programm, din - 0.005, 1.0));
            }
            // A higher bivalence point never gives the heat pump a larger share (a balance point
            // one kelvin higher shifts the shares by up to a hundredth the other way in the days
            // of the weather record).
            EXPECT_LE(programm, vorher + 0.01) << was;
            vorher = programm;
        }
    }
}

// A heat pump that covers the house's design heat load covers all of its heating in parallel
// operation, whatever the bivalence point (the place's weather record holds no day below the
// heat pump's lowest air temperature).
TEST_F(BivalentCoverageTest, AHeatPumpCoveringTheDesignLoadCoversAllTheHeating)
{
    for (const int tBiv : {-10, -3, 2}) {
        SampleProject p(*this, kRenovation);
        p.source().getWert(DID_BetrWeiseIdx) = kParallel;
        p.source().getWert(DID_DimPunktTemp) = tBiv;
        gleichgewichtBei(p, -12.0f);
        EXPECT_TRUE(stimmt("heat pump's share at the design load, parallel at " + zahl(tBiv) + " °C",
                           "a heat pump covering the design load", p.heatPumpShare(), 1.0, absolut(0.001)));
    }
}

// The balance point of the renovation example: from -20 °C up, the first whole degree below which
// the heat pump falls short of the demand and from which on it covers it, refined linearly.
double balancePoint(SampleProject& p)
{
    for (int t = -20; t < 12; ++t) {
        const Gleichgewicht a = gleichgewicht(p, static_cast<float>(t));
        const Gleichgewicht b = gleichgewicht(p, static_cast<float>(t + 1));
        if (a.wp < a.last && b.wp >= b.last) {
            const double da = a.last - a.wp, db = b.wp - b.last;
            return t + da / (da + db);
        }
    }
    return std::nan("");
}

// The renovation example as it stands (bivalence point -3 °C) and with its bivalence point set
// below its balance point: in parallel operation the heat pump runs on below the bivalence point
// as far as its output reaches, so it covers what the table gives for its balance point, wherever
// the project's point lies; below the balance point it cannot give more than its output.
TEST_F(BivalentCoverageTest, RenovationExampleCoversWhatTheTableGivesForItsBalancePoint)
{
    for (const int tBiv : {-10, -8, -3}) {
        SampleProject p(*this, kRenovation);
        ASSERT_EQ(p.source().getWert(DID_BetrWeiseIdx).GetLongVal(), kParallel);
        p.source().getWert(DID_DimPunktTemp) = tBiv;
        const double balance = balancePoint(p);
        ASSERT_FALSE(std::isnan(balance));
        const double programm = p.heatPumpShare();
        EXPECT_TRUE(stimmt("renovation example at " + zahl(tBiv) +
                               " °C, heat pump's share at its balance point " + zahl(balance) + " °C",
                           kDIN, programm, dinDeckung(kDinParallel, balance), absolut(0.05)));
    }
}

} // namespace
} // namespace validation
