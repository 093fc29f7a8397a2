#include "modellkontextfake.h"
#include "support/englishtexts.h"
#include "support/testui.h"

#include <app/models/hausberechnung.h>
#include <app/models/wawadaten.h>

#include <framework/userexception.h>

#include <functional>

using namespace modeltest;

namespace {

constexpr float kEps = 1e-3f;

class HausBerechnungTest : public EnglishTextsTest {
protected:
    // The boxes of a failing call, innermost first.
    QStringList fehler(const std::function<void()>& call, int boxes) { return failingBoxTexts(call, boxes); }
};

TEST_F(HausBerechnungTest, HotWaterEnergyAndVolume)
{
    // 200 l a day from 10 to 60 °C.
    EXPECT_NEAR(CHausBerechnung::WWEnergie(200, 10, 60), 11.676f, kEps);
    float monat = 0;
    CHausBerechnung::MonatlicherWWbedarf(3, 200u, 10, 60, monat);
    EXPECT_NEAR(monat, 350.28f, kEps);
    EXPECT_NEAR(CHausBerechnung::WWMenge(11.676f, 10, 60), 200.0f, 0.01f);
    float index[12];
    CHausBerechnung::MonatlicheWWbedarfe(2.0f, index);
    EXPECT_NEAR(index[11], std::pow(2.0f, 0.82f) * 360, kEps);
    CHausBerechnung::MonatlicherWWbedarf(0, 1.0f, monat);
    EXPECT_FLOAT_EQ(monat, 360.0f);

    const QString fehlt = "Required data missing or data wrong\n(";
    EXPECT_EQ(fehler([&] { CHausBerechnung::MonatlicherWWbedarf(12, 1.0f, monat); }, 1),
              QStringList{fehlt + "CHausBerechnung::MonatlicherWWbedarf(BKZ))"});
    EXPECT_EQ(fehler([&] { CHausBerechnung::MonatlicherWWbedarf(12, 200u, 10, 60, monat); }, 1),
              QStringList{fehlt + "CHausBerechnung::MonatlicherWWbedarf(Vol))"});
    // Equal temperatures heat no volume: the calculation error, not infinity.
    EXPECT_EQ(fehler([] { CHausBerechnung::WWMenge(5, 50, 50); }, 1),
              QStringList{"Could not compute results\n(CHausBerechnung::WWMenge)"});
}

TEST_F(HausBerechnungTest, HeatingDemandAndCurve)
{
    struct Case {
        const char* what;
        float temp;
        float gewinne;
        float bedarf;
    };
    // 10 kW at -12 °C, room 20 °C, heating limit 15 °C.
    const Case cases[] = {
        {"straight line", 4, 0, 5.0f},
        {"at design temperature", -12, 0, 10.0f},
        // 7200 kWh a year over 10 heating months: 720 kWh a month lower the demand by 1 kW.
        {"with gains", 4, 720, 4.0f},
        {"gains above demand", 14, 2880, 0.0f},
        {"above heating limit", 16, 0, 0.0f},
    };
    for (const auto& c : cases) {
        float out = -1;
        CHausBerechnung::MomentanerHeizbedarf(c.temp, 10, -12, 20, 15, c.gewinne / 2, c.gewinne / 2, out);
        EXPECT_NEAR(out, c.bedarf, kEps) << c.what;
    }
    const float temps[12] = {-2, 0, 4, 9, 14, 15, 18, 17, 13, 9, 4, 0};
    EXPECT_EQ(CHausBerechnung::AnzahlHeizMonate(temps, 20, 15), 9);
    EXPECT_EQ(CHausBerechnung::AnzahlHeizMonate(temps, 14, 20), 8);

    // A design outside temperature not below the room temperature has no curve.
    float out = 0;
    EXPECT_EQ(fehler([&] { CHausBerechnung::MomentanerHeizbedarf(4, 10, 20, 20, 15, 0, 0, out); }, 1),
              QStringList{"Could not compute results\n(CHausBerechnung::MomentanerHeizbedarf)"});

    // Design flow 55 at room 20, exponent 1.3.
    EXPECT_NEAR(CHausBerechnung::HeizkurvenTemp(55, 20, 8, 8, 1.3f), 55.0f, kEps);
    EXPECT_NEAR(CHausBerechnung::HeizkurvenTemp(55, 20, 2, 8, 1.3f), 32.05f, 0.01f);
    EXPECT_FLOAT_EQ(CHausBerechnung::HeizkurvenTemp(55, 20, 2, 0, 1.3f), 20.0f);
    EXPECT_EQ(fehler([] { CHausBerechnung::HeizkurvenTemp(55, 20, 2, 8, 0); }, 1),
              QStringList{"Could not compute results\n(CHausBerechnung::HeizkurvenTemp)"});
}

// 200 l a day, cold water 10 °C; a heat pump of 10 kW heating output, 7.5 kW from the source
// and 2.5 kW electrical input at every temperature.
class WarmwasserTest : public HausBerechnungTest {
protected:
    CWawaDaten daten(int typ, int soll, int maxVorlauf, int eintritt = 40, int wwMitWP = 1)
    {
        CWawaDaten w;
        w.m_fQuellTemp = 4;
        w.m_iMaxVorlaufTemp = maxVorlauf;
        w.m_iSpeicherTyp = typ;
        w.m_iKaltWTemp = 10;
        w.m_iEintrittsTemp = eintritt;
        w.m_iLiterProTag = 200;
        w.m_iSollTemp = soll;
        w.m_iWWmitWP = wwMitWP;
        return w;
    }
    FakeModellKontext kontext;
    WarmwasserTest()
    {
        kontext.leistung = [](int art, float, float) { return art == 0 ? 7.5f : art == 1 ? 10.0f : 2.5f; };
    }
};

TEST_F(WarmwasserTest, StepsScalingAndAdditionalGenerator)
{
    const float tag = 0.23352f; // kWh per kelvin and day
    struct Case {
        const char* what;
        CWawaDaten w;
        QStringList schritte;
        float ww;
        float ze;
    };
    const Case cases[] = {
        // One step 45 to 50, scaled by (50 - 10) x 0.2 = 8.
        {"type 1", daten(1, 50, 60), {"50"}, 40 * tag * 30, 0},
        // Steps 40-45-50, the rest to 55 by the additional generator.
        {"type 2 above maximum flow", daten(2, 55, 50), {"45", "50"}, 45 * tag * 30, 5 * tag * 30},
        // Start at the larger of 35 and the cold water.
        {"type 0", daten(0, 47, 60), {"40", "45", "47"}, 37 * tag * 30, 0},
        // Inlet above the maximum: nothing to step, all of it from the additional generator.
        {"type 4 inlet above maximum", daten(4, 55, 45, 50), {}, 45 * tag * 30, 45 * tag * 30},
    };
    for (const auto& c : cases) {
        CWawaDaten w = c.w;
        kontext.log.clear();
        CHausBerechnung::WarmwasserEnergie(6, w, 0, 3.5f);
        QStringList erwartet;
        for (const QString& s : c.schritte)
            erwartet << "0 4 " + s << "1 4 " + s << "2 4 " + s;
        EXPECT_EQ(kontext.log, erwartet) << c.what;
        EXPECT_NEAR(w.m_fWWEnergie, c.ww, 0.01f) << c.what;
        EXPECT_NEAR(w.m_fZEEnergie, c.ze, 0.01f) << c.what;
        // The heat pump's share runs 1/10 h per kWh at 2.5 kW and 7.5 kW from the source.
        const float wp = c.ww - c.ze;
        EXPECT_NEAR(w.m_fLaufzeit, wp / 10, 0.01f) << c.what;
        EXPECT_NEAR(w.m_fElEnergie, wp / 4, 0.01f) << c.what;
        EXPECT_NEAR(w.m_fQuellEnergie, wp * 0.75f, 0.01f) << c.what;
    }

    // Type 3 heats by its own ratio and never asks the heat pump.
    CWawaDaten w = daten(3, 50, 60);
    kontext.log.clear();
    CHausBerechnung::WarmwasserEnergie(0, w, 0, 4.0f);
    EXPECT_TRUE(kontext.log.isEmpty());
    EXPECT_NEAR(w.m_fWWEnergie, 40 * tag * 30, 0.01f);
    EXPECT_NEAR(w.m_fElEnergie, 40 * tag * 30 / 4, 0.01f);
    EXPECT_FLOAT_EQ(w.m_fLaufzeit, 0.0f);

    // Hot water not by the heat pump: everything counts for the additional generator.
    w = daten(2, 50, 60, 40, 0);
    CHausBerechnung::WarmwasserEnergie(0, w, 0, 4.0f);
    EXPECT_NEAR(w.m_fZEEnergie, w.m_fWWEnergie, kEps);
    EXPECT_NEAR(w.m_fWWEnergie, 40 * tag * 30, 0.01f);
    EXPECT_FLOAT_EQ(w.m_fLaufzeit, 0.0f);
}

TEST_F(WarmwasserTest, FailuresEndInTheCalculationError)
{
    const QString ende = "Could not compute results\n(HausBerechnung::WarmwasserEnergie)";
    CWawaDaten w = daten(6, 50, 60);
    EXPECT_EQ(fehler([&] { CHausBerechnung::WarmwasserEnergie(0, w, 0, 3.5f); }, 2),
              (QStringList{"Switch constant wrong\n(CHausBerechnung::WarmwasserEnergie)", ende}));
    w = daten(2, 50, 60);
    EXPECT_EQ(
        fehler([&] { CHausBerechnung::WarmwasserEnergie(12, w, 0, 3.5f); }, 2),
        (QStringList{"Required data missing or data wrong\n(CHausBerechnung::WarmwasserEnergie)", ende}));
    // A heat pump without heating output, or type 3 without a ratio.
    kontext.leistung = [](int, float, float) { return 0.01f; };
    EXPECT_EQ(fehler([&] { CHausBerechnung::WarmwasserEnergie(0, w, 0, 3.5f); }, 2),
              (QStringList{"Exception", ende}));
    w = daten(3, 50, 60);
    EXPECT_EQ(fehler([&] { CHausBerechnung::WarmwasserEnergie(0, w, 0, 0.0f); }, 2),
              (QStringList{"Exception", ende}));
}

} // namespace
