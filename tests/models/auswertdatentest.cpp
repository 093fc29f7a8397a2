/*
 * Checks the record of yearly results and the two cost functions that read it. A table of member
 * pointers lets one loop fill, copy and clear the numbers of the record, so the tests need no line
 * per member. The yearly costs are compared with sums worked out by hand, where each case changes
 * one condition of a base case. The last test covers rounding and sums that do not fit into an
 * int.
 */
#include "support/englishtexts.h"
#include "support/testui.h"

#include <app/models/auswertdaten.h>
#include <app/models/jahreskosten.h>

#include <datalib/resmanager.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every number of the record, in its declared order.
constexpr float CAuswertDaten::*kZahlen[] = {
    &CAuswertDaten::HeizQuellenEnergieJahr,
    &CAuswertDaten::WWQuellenEnergieJahr,
    &CAuswertDaten::HeizLaufzeitJahr,
    &CAuswertDaten::WWLaufzeitJahr,
    &CAuswertDaten::HeizElEnergieJahr,
    &CAuswertDaten::WWElEnergieJahr,
    &CAuswertDaten::HeizWaermeWP,
    &CAuswertDaten::WWWaermeWP,
    &CAuswertDaten::HeizWaermeZE,
    &CAuswertDaten::WWWaermeZE,
    &CAuswertDaten::StromQuellenpumpe,
    &CAuswertDaten::StromHeizungspumpe,
    &CAuswertDaten::Zahl13,
    &CAuswertDaten::StromAbtauen,
    &CAuswertDaten::Zahl15,
    &CAuswertDaten::Zahl16,
    &CAuswertDaten::Zahl17,
    &CAuswertDaten::Zahl18,
    &CAuswertDaten::Zahl19,
    &CAuswertDaten::SolarHeizJahr,
    &CAuswertDaten::SolarWWJahr,
    &CAuswertDaten::SolarErdreichJahr,
    &CAuswertDaten::KuehlGewinnJahr,
    &CAuswertDaten::AbluftGewinnJahr,
    &CAuswertDaten::AbtauenGeschaetzt,
    &CAuswertDaten::SolarAlsQuelleJahr,
};
// This counts the entries of the table, not the members of the record. A number added to the
// record has to be entered above by hand, or the tests pass over it.
static_assert(std::size(kZahlen) == 26);

void fuelle(CAuswertDaten& r)
{
    // The values run from 1.5 to 26.5 in steps of 1, so a member that is left out or swapped in a
    // copy is noticed. A float holds them exactly, which allows comparison with EXPECT_EQ.
    float v = 1.5f;
    for (auto m : kZahlen)
        r.*m = v++;
    r.AVE = true;
    r.VSE = true;
}

class AuswertDatenTest : public EnglishTextsTest {};

TEST_F(AuswertDatenTest, ResetAndCopyCoverEveryMember)
{
    CAuswertDaten frisch;
    for (auto m : kZahlen)
        EXPECT_EQ(frisch.*m, 0.0f);
    EXPECT_FALSE(frisch.AVE);
    EXPECT_FALSE(frisch.VSE);

    CAuswertDaten quelle;
    fuelle(quelle);
    CAuswertDaten kopie;
    kopie.Copy(quelle);
    // Counts through the same sequence as fuelle(), so both loops must go through the table in the
    // same order.
    float v = 1.5f;
    for (auto m : kZahlen)
        EXPECT_EQ(kopie.*m, v++);
    EXPECT_TRUE(kopie.AVE);
    EXPECT_TRUE(kopie.VSE);

    // The copy is full at this point, so Reset() has something to clear in each member.
    kopie.Reset();
    for (auto m : kZahlen)
        EXPECT_EQ(kopie.*m, 0.0f);
    EXPECT_FALSE(kopie.AVE);
    EXPECT_FALSE(kopie.VSE);
}

TEST_F(AuswertDatenTest, JahresKostenTakeEachPartFromItsPrice)
{
    CAuswertDaten r;
    r.HeizElEnergieJahr = 3000;
    r.WWElEnergieJahr = 1000;
    r.StromQuellenpumpe = 500;
    r.HeizWaermeZE = 1000;
    r.WWWaermeZE = 100;
    r.StromAbtauen = 200;
    r.StromHeizungspumpe = 300;
    r.Zahl13 = 100;
    r.Zahl16 = 80;
    r.Zahl17 = 60;
    r.Zahl19 = 70;
    // The case with kind 2 uses the entry {8, 90}, a price of 8 ct and an efficiency of 90 %: 1100
    // / 0.9 = 1222 kWh cost 98. This replaces the 280 of the electric generator, and 1164 - 280 +
    // 98 = 982.
    const SBetriebsKosten pairs[6] = {{0, 100}, {9, 85}, {8, 90}, {0, 90}, {0, 100}, {0, 100}};

    // Base: electricity 4500 kWh at 20 ct (60 %) and 10 ct (40 %) = 540 + 180; electric
    // additional generator 250 + 30; defrosting 24; circulation pump and number 13: 60;
    // number 17: 9; number 16 always in both periods: 10 + 3; number 19: 28; extra energy: 30.
    struct Case {
        const char* name;
        bool vse, ave, p5, p6;
        unsigned kind;
        // Bit 1 leaves out the extra energy (30) and bit 2 number 19 (28), so 3 lowers the base
        // from 1164 to 1106.
        unsigned char flags;
        int kosten, zweiterET;
    } cases[] = {
        {"base", false, false, false, false, 0, 0, 1164, 280},
        {"source pump within the heat pump", true, false, false, false, 0, 0, 1084, 280},
        {"defrosting within the heat pump", false, true, false, false, 0, 0, 1140, 280},
        {"without extra energy", false, false, false, false, 0, 1, 1134, 280},
        {"without number 19", false, false, false, false, 0, 2, 1136, 280},
        {"without both", false, false, false, false, 0, 3, 1106, 280},
        {"defrosting on the heat pump's tariff", false, false, true, false, 0, 0, 1172, 280},
        {"pumps on the heat pump's tariff", false, false, false, true, 0, 0, 1168, 280},
        // Gas burner: 1100 kWh / 0.9 at 8 ct.
        {"bivalent with gas", false, false, false, false, 2, 0, 982, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SPreise p;
        const float prices[9] = {20, 10, 25, 30, 12, 15, 0, 40, 50};
        std::copy(prices, prices + 9, p.Preis);
        // The heat pump's tariff averages 0.6 * 20 + 0.4 * 10 = 16 ct. The 200 kWh for defrosting
        // then cost 32 instead of 24, which lifts the total to 1172.
        p.P5wieWP = c.p5;
        p.P6wieWP = c.p6;
        // The record is shared by all cases, so both flags are set anew each time; otherwise one
        // case would leak into the next.
        r.VSE = c.vse;
        r.AVE = c.ave;
        // Starts at a value no case expects, so a call that does not set it fails.
        int zweiterET = -1;
        EXPECT_EQ(GetJahresKosten(r, p, 60, 40, c.kind, 0, pairs, c.flags, 60, zweiterET), c.kosten);
        EXPECT_EQ(zweiterET, c.zweiterET);
    }
}

TEST_F(AuswertDatenTest, KostenSummeRoundsTheYearsHeat)
{
    // A missing record counts as no heat and raises no error.
    EXPECT_EQ(GetKostenSumme(nullptr), 0);
    // The first sum is 1260.5 and rounds up to 1261, the second is 1260.25 and rounds down to
    // 1260. Rounding the parts one by one would hide that difference.
    struct Case {
        float wp, wwwp, ze, wwze;
        int summe;
    } cases[] = {
        {1000.25f, 200.25f, 50, 10, 1261},
        {1000, 200, 50, 10.25f, 1260},
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CAuswertDaten r;
        r.HeizWaermeWP = c.wp;
        r.WWWaermeWP = c.wwwp;
        r.HeizWaermeZE = c.ze;
        r.WWWaermeZE = c.wwze;
        r.SolarHeizJahr = 999; // not part of the heat to deliver
        EXPECT_EQ(GetKostenSumme(&r), c.summe);
    }

    // A sum no whole amount can hold is an error, never a wrapped number.
    for (float bad : {3e9f, std::numeric_limits<float>::quiet_NaN()}) {
        CAuswertDaten r;
        r.HeizWaermeWP = bad;
        // 3e9 is above the largest int, 2147483647, and NaN has no whole value at all. Both must
        // show the box first and then throw, so the box is queued before the call.
        testUi().expectBox(fw::IDOK, "Required data missing or data wrong\n(GetKostenSumme)");
        EXPECT_THROW(GetKostenSumme(&r), fw::UserException);
    }
}

} // namespace
