// No day gives the heat pump more heat than its output allows: on a day of outside temperature t
// it delivers at most its heating output at that day's source and flow temperatures times the
// hours the tariff lets it run; what the house needs beyond that comes from the additional
// generator (or, in a monovalent plant, is not covered by the heat pump).

#include "reference.h"
#include "samplefixture.h"

#include <app/models/modellwerte.h>
#include <app/models/tarifberechnung.h>
#include <app/services/tsmdatenprovider2.h>

#include <algorithm>

namespace validation {
namespace {

using HeatPumpCapacityTest = SampleFixture;

struct Fall {
    const char16_t* projekt;
    const char* was;
    int betrieb = 0;              // operating mode to set; 0: the project's
    int tBiv = 100;               // bivalence point to set; 100: the project's
    const char16_t* wp = nullptr; // another heat pump of the sample database
};

// The heat the heat pump cannot give over the year, from the house's demand and the heat pump's
// output on the days of the place's weather record: the sum over the days of what the day needs
// beyond output × running hours. The source temperature of a ground or water source is taken at
// its warmest month of the run, which can only raise the output and so lower the sum. The weather
// days fall into the months by shares that add up to 0.99 to 1.01 of a year; 0.99 of the sum is
// the least the additional generator must give.
double mindestensZusatz(SampleProject& p, const CAuswertManager& e)
{
    float tage[63];
    CTsmdatenProvider2::get().getWetterTage(p.house.getWert(DID_Wetterort).GetStringVal(), tage,
                                            p.house.getWert(DID_Klimaort).GetStringVal());
    const float sperr = p.tariff.GetSperrStunden();
    const float faktor =
        CTarifBerechnung::GetSperrzeitFaktor(sperr, !WertGesetzt(p.tariff.getWert(DID_SZWoEnde)));
    const int typ = p.type();
    const float minLuft = static_cast<float>(p.heatPump.getWert(DID_MinLuftTemp).GetLongVal());
    const float quelleWarm = *std::max_element(e.SoleTemp, e.SoleTemp + 12);
    double fehlt = 0.0;
    for (int t = -50; t <= 12; ++t) {
        if (!(tage[t + 50] >= 0.1f))
            continue;
        const auto aussen = static_cast<float>(t);
        float last = 0.0f, vorlauf = 0.0f, wp = 0.0f;
        p.house.GetMonatsHeizbedarf(aussen, last, true);
        p.house.MomentaneVorlaufTemp(aussen, faktor, vorlauf, true);
        if (!(typ == 1 && aussen < minLuft))
            p.heatPump.WPLeistung(CWPumpe2::WP_HEIZ, typ == 1 ? aussen : quelleWarm, vorlauf,
                                  p.house.GetAuslegungVorlauf(), p.house.GetAuslegungRuecklauf(), wp, -1.0f,
                                  -1.0f);
        fehlt += tage[t + 50] * std::max(last * 24.0 - wp * (24.0 - sperr), 0.0);
    }
    return 0.99 * fehlt;
}

TEST_F(HeatPumpCapacityTest, NoDayGivesTheHeatPumpMoreHeatThanItsOutputAllows)
{
    const Fall faelle[] = {
        {u"Example new build probes_(bib)", "probe example"},
        {u"Example new build collector_(bib)", "collector example"},
        {u"Example renovation air-water_(bib)", "renovation example"},
        {u"Example water-water_(bib)", "water example"},
        // Bivalence points below the heat pump's balance point (-5.3 °C).
        {u"Example renovation air-water_(bib)", "renovation example, parallel at -10 °C", 2, -10},
        {u"Example renovation air-water_(bib)", "renovation example, alternative at -8 °C", 4, -8},
        // Monovalent plants whose heat pump falls short on the coldest days.
        {u"Example renovation air-water_(bib)", "renovation example, monovalent", 1},
        {u"Example new build probes_(bib)", "probe example with 6 kW, monovalent", 0, 100,
         u"Brine-water 6 kW_(bib)"},
    };
    bool zuKlein = false;
    for (const Fall& f : faelle) {
        SampleProject p(*this, CTsmString(f.projekt));
        if (f.betrieb)
            p.source().getWert(DID_BetrWeiseIdx) = f.betrieb;
        if (f.tBiv != 100)
            p.source().getWert(DID_DimPunktTemp) = f.tBiv;
        if (f.wp)
            fill(p.heatPump, CTsmString(f.wp));
        const CAuswertManager& e = p.evaluate();
        double zusatz = 0.0;
        for (int m = 0; m < 12; ++m)
            zusatz += (e.HeizBedarf[m] - e.HeizBedarfOhneZE[m]) * 720.0;
        const double minimum = mindestensZusatz(p, e);
        zuKlein |= minimum > 100.0;
        EXPECT_TRUE(mindestens(std::string(f.was) + ": heating not given by the heat pump, kWh",
                               "the days' demand beyond the heat pump's output", zusatz + 0.5, minimum));
    }
    // The cases include heat pumps too small for some days.
    EXPECT_TRUE(zuKlein);
}

} // namespace
} // namespace validation
