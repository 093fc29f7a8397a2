#include "moduldatenfake.h"
#include "modultestutil.h"

#include <app/models/solaropt.h>
#include <app/services/solar.h>

#include <framework/userexception.h>

#include <functional>

using namespace modtest;

namespace {

constexpr float kEps = 1e-3f;

// A solar system "Anlage" in the stand-in module: its collector area and the yields per m² of
// the twelve months at any temperature.
class SolarOptTest : public ModulTest {
protected:
    void load(float flaeche, const QStringList& ertraege)
    {
        module = std::make_unique<Standin>(folder(), kSolar, "tsmsolar.so");
        ISolar::LoadModule();
        ASSERT_TRUE(ISolar::IstGeladen());
        daten.add(u"Anlage", DID_KFlaeche, CTsmVariant(flaeche));
        module->setAnswer(32, true, fields(ertraege));
    }
    // Every month the same yield per m².
    void load(float flaeche, float ertrag)
    {
        QStringList months;
        for (int i = 0; i < 12; ++i)
            months << QString::number(ertrag);
        load(flaeche, months);
    }
    void expectError(const std::function<void()>& call, const QString& text)
    {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(call(), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, text);
    }
    // The collector-yield requests the module got, by temperature.
    QStringList ertragsAnfragen()
    {
        QStringList temps;
        for (const QString& line : module->log()) {
            if (line.startsWith("1|32|"))
                temps << line.mid(5).split(kSep).value(1);
        }
        return temps;
    }

    // One step with the arguments that matter here.
    float schritt(int first, uint16_t ziel, float flaeche, float erd, uint16_t monat, float energie,
                  float& rest, unsigned int sonne = 720, float r = 1.0f, unsigned int puffer = 0,
                  unsigned int ueTemp = 0, float speicher = 1.0f, float sperr = 0.0f)
    {
        float gewinn = -1.0f;
        opt.BerechneEinspeisSchritt(first, ziel, flaeche, erd, u"Anlage", monat, energie, 50, speicher,
                                    puffer, ueTemp, 0, 0, sperr, 1, sonne, gewinn, rest, r);
        return gewinn;
    }

    std::unique_ptr<Standin> module;
    FakeModulDaten daten;
    CSolarOpt opt;
};

TEST(SolarOptTables, GroundAllowanceAndHotWaterLimitAtTheirEdges)
{
    struct Case {
        uint16_t monat;
        float flaeche;
        float faktor;
    };
    const Case erd[] = {
        {0, 30, 6.0f}, {11, 30, 6.0f}, {1, 30, 6.1f}, {2, 30, 6.2f},  {3, 30, 6.4f}, {10, 30, 6.4f},
        {4, 30, 6.6f}, {8, 30, 6.6f},  {9, 30, 6.6f}, {6, 20.5f, 50}, {6, 20, 35},   {5, 15.5f, 35},
        {7, 15, 20},   {6, 8.5f, 20},  {6, 8, 10},    {6, 1, 10},
    };
    for (const auto& c : erd)
        EXPECT_FLOAT_EQ(CSolarOpt::GetErdZuschlagFaktor(c.monat, c.flaeche), c.faktor)
            << c.monat << " " << c.flaeche;
    // 12 m² in July: F = 20 x 12.
    EXPECT_FLOAT_EQ(CSolarOpt::GetErdZuschlagFaktor(6, 12) * 12, 240.0f);

    struct Grenze {
        float r;
        uint16_t monat;
        float grenze;
    };
    const Grenze grenzen[] = {
        {1.5f, 6, 0.92f}, {1.5f, 3, 0.80f}, {1.5f, 8, 0.80f},  {1.5f, 2, 0.60f},
        {1.5f, 9, 0.60f}, {1.6f, 5, 0.96f}, {1.75f, 4, 0.88f}, {1.75f, 0, 0.72f},
        {1.76f, 7, 1.0f}, {2.0f, 11, 1.0f}, {0.5f, 7, 0.92f},
    };
    for (const auto& c : grenzen)
        EXPECT_FLOAT_EQ(CSolarOpt::GetWarmwasserGrenze(c.r, c.monat), c.grenze) << c.r << " " << c.monat;
}

TEST(SolarOptTables, BlockingFactorAndBufferAllowance)
{
    struct Case {
        float sperr;
        int jedenTag;
        float stunden;
        float faktor;
    };
    const Case cases[] = {
        {2, 1, 200, 1 - 60.0f / 1440},
        {2, 0, 200, 1 - 44.0f / 1440},
        {0, 1, 150, 1.0f},
        // No sunshine hours: the same closed form, never NaN.
        {2, 1, 0, 1 - 60.0f / 1440},
        {2, 0, 0, 1 - 44.0f / 1440},
        {6, 1, 720, 0.875f},
    };
    for (const auto& c : cases) {
        const float f = CSolarOpt::GetSperrzeitEinspeisFaktor(c.sperr, c.jedenTag, c.stunden);
        EXPECT_NEAR(f, c.faktor, 1e-5f) << c.sperr << " " << c.jedenTag << " " << c.stunden;
    }
    EXPECT_NEAR(CSolarOpt::GetSperrzeitEinspeisFaktor(2, 1, 200), 0.9583f, 1e-4f);
    EXPECT_NEAR(CSolarOpt::GetSperrzeitEinspeisFaktor(2, 0, 200), 0.9694f, 1e-4f);

    // 50 % floor heating of 1000 kWh gains, 500 l buffer 10 K above.
    EXPECT_NEAR(CSolarOpt::BerechneSpeicherZuschlag(500, 10, 1000, 50), 36.48f + 175.14f, kEps);
    EXPECT_FLOAT_EQ(CSolarOpt::BerechneSpeicherZuschlag(0, 0, 0, 0), 0.0f);
}

TEST_F(SolarOptTest, ChecksNameTheOperation)
{
    CSolarOpt o;
    float g1, g2, g3, rest = 100;
    int a1, a2, a3;
    auto einspeisung = [&](uint16_t monat, const CTsmString& name) {
        return [&, monat, name] {
            o.BerechneEinspeisung(1, 0, 0, name, monat, 100, 50, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 100, g1, g2,
                                  g3, a1, a2, a3, 1.0f);
        };
    };
    auto step = [&](uint16_t monat, const CTsmString& name) {
        return [&, monat, name] {
            o.BerechneEinspeisSchritt(1, 1, 10, 0, name, monat, 100, 50, 1, 0, 0, 0, 0, 0, 1, 100, g1, rest,
                                      1.0f);
        };
    };
    const QString fehlt = "Required data missing or data wrong";
    ISolar::LoadModule();
    expectError(einspeisung(0, u"Anlage"), box(fehlt, "CSolarOpt::BerechneEinspeisung"));
    expectError(step(0, u"Anlage"), box(fehlt, "CSolarOpt::BerechneEinspeisSchritt"));

    load(10, 100);
    struct Case {
        std::function<void()> call;
        const char* detail;
    };
    const Case cases[] = {
        {einspeisung(12, u"Anlage"), "CSolarOpt::BerechneEinspeisung(P3)"},
        {einspeisung(0, u""), "CSolarOpt::BerechneEinspeisung(P2)"},
        {step(12, u"Anlage"), "CSolarOpt::BerechneEinspeisSchritt(P3)"},
        {step(3, u""), "CSolarOpt::BerechneEinspeisSchritt(P2)"},
    };
    for (const auto& c : cases)
        expectError(c.call, box(fehlt, c.detail));

    // More than 720 sunshine hours: the plain error, for heating and ground only.
    float r = 100;
    expectError([&] { schritt(1, 2, 10, 0, 6, 100, r, 721); }, "Exception");
    expectError([&] { schritt(1, 3, 10, 0, 6, 100, r, 721); }, "Exception");
    EXPECT_NEAR(schritt(1, 1, 10, 0, 6, 100, r, 721), 9.2f, kEps);

    // Without collector area there is no gain per m².
    r = 100;
    expectError([&] { schritt(1, 1, 0, 0, 6, 100, r); }, box(fehlt, "CSolarOpt::BerechneEinspeisSchritt"));
}

TEST_F(SolarOptTest, StepAgainstHandWorkedNumbers)
{
    // 10 m², 100 kWh/m² in July, 10 kWh/m² in January.
    QStringList ertraege;
    for (int i = 0; i < 12; ++i)
        ertraege << (i == 0 ? "10" : "100");
    load(10, ertraege);
    struct Case {
        const char* what;
        uint16_t ziel;
        uint16_t monat;
        float energie;
        unsigned int sonne;
        unsigned int puffer;
        float restIn;
        float gewinn;
        float restOut;
    };
    const Case cases[] = {
        // Supply 1000 above demand 300: 92 % of the demand, the cut goes back to the rest.
        {"hot water, July", 1, 6, 300, 720, 0, 100, 27.6f, 72.4f},
        // Supply 100 + 100 (winter) below demand 500, ratio 0.4 under the limit 0.6.
        {"hot water short, January", 1, 0, 500, 720, 0, 100, 20.0f, 0.0f},
        // Ratio 200/250 = 0.8 above 0.6: the supply is cut to 150, nothing is left.
        {"hot water capped, January", 1, 0, 250, 720, 0, 100, 15.0f, 0.0f},
        // Demand 500 x 360/720 = 250, buffer allowance 175.14 on top.
        {"heating with buffer", 2, 6, 500, 360, 500, 100, 42.514f, 57.486f},
        // Demand 150 + allowance 175.14 exceeds E = 300: the excess goes back to the rest.
        {"heating capped at E", 2, 6, 300, 360, 500, 100, 30.0f, 70.0f},
        // No demand: no gain; the share is the supply over the yield, limited to 100
        // (January: 100 + 150 in winter over 100).
        {"heating without demand, January", 2, 0, 0, 100, 0, 100, 0.0f, 100.0f},
        {"heating without demand, July half free", 2, 6, 0, 100, 0, 50, 0.0f, 50.0f},
    };
    for (const auto& c : cases) {
        float rest = c.restIn;
        const float gewinn = schritt(1, c.ziel, 10, 0, c.monat, c.energie, rest, c.sonne, 1.0f, c.puffer, 10);
        EXPECT_NEAR(gewinn, c.gewinn, kEps) << c.what;
        EXPECT_NEAR(rest, c.restOut, kEps) << c.what;
    }
}

TEST_F(SolarOptTest, GroundUsesItsAllowanceOnlyAfterAnEarlierOutput)
{
    load(12, 100); // 1200 kWh in July, allowance F = 240
    // 2 blocking hours every day: the ground takes 95.83 % of the yield, never more.
    const float d = 1200.0f * (1 - 60.0f / 1440);
    struct Case {
        int first;
        float restIn;
        float restOut;
    };
    const Case cases[] = {
        {1, 100, (1200 - d) * 100 / 1200},
        {0, 100, (1440 - d) * 100 / 1440},
        {0, 50, (600 + 240 - d) * 100 / 1440},
    };
    for (const auto& c : cases) {
        float rest = c.restIn;
        const float gewinn = schritt(c.first, 3, 12, 240, 6, 5000, rest, 200, 1.0f, 0, 0, 1.0f, 2.0f);
        const float angebot = 1200 * c.restIn / 100 + (c.first ? 0 : 240);
        EXPECT_NEAR(gewinn, std::min(angebot, d) / 12, kEps) << c.first << " " << c.restIn;
        EXPECT_NEAR(rest, std::max(c.restOut, 0.0f), 1e-3f) << c.first << " " << c.restIn;
    }
}

TEST_F(SolarOptTest, EachDestinationServedOnce)
{
    load(10, 100);
    float g1 = -1, g2 = -1, g3 = -1;
    int a1 = -1, a2 = -1, a3 = -1;
    // Outputs 1 and 2 both on heating, output 3 on hot water.
    opt.BerechneEinspeisung(2, 2, 1, u"Anlage", 6, 500, 40, 1.0f, 500, 10, 0, 0, 45, 500, 55, 300, 0, 1, 360,
                            g1, g2, g3, a1, a2, a3, 1.0f);
    EXPECT_NEAR(g1, 42.514f, kEps);
    EXPECT_EQ(a1, 1);
    EXPECT_FLOAT_EQ(g2, 0.0f);
    EXPECT_EQ(a2, 0);
    // Output 3 takes from the 57.486 % left: supply 574.86 above demand 300, 92 % of it.
    EXPECT_NEAR(g3, 27.6f, kEps);
    EXPECT_EQ(a3, 1);
    EXPECT_EQ(ertragsAnfragen(), (QStringList{"40", "55"}));

    // Output 1 without destination, output 2 on the ground: computed first, without allowance,
    // and the hot water of output 3 finds the rest of the yield only.
    opt.BerechneEinspeisung(0, 3, 1, u"Anlage", 6, 0, 0, 1.0f, 0, 0, 0, 0, 0x10023, 0, 50, 300, 2, 1, 200, g1,
                            g2, g3, a1, a2, a3, 1.0f);
    const float d = 1000.0f * (1 - 60.0f / 1440);
    EXPECT_EQ(a1, 0);
    EXPECT_FLOAT_EQ(g1, 0.0f);
    EXPECT_EQ(a2, 1);
    EXPECT_NEAR(g2, d / 10, kEps);
    EXPECT_EQ(a3, 1);
    // 41.67 kWh left below the demand 300: ratio 0.139 under the limit, all of it is used.
    EXPECT_NEAR(g3, (1000 - d) / 10, kEps);
    // Only the low 16 bits of a temperature reach the module.
    EXPECT_EQ(ertragsAnfragen().mid(2), (QStringList{"35", "50"}));

    // A destination that is not 1 to 3 on a later output is not computed.
    opt.BerechneEinspeisung(1, 4, 0, u"Anlage", 6, 300, 50, 1.0f, 0, 0, 0, 0, 50, 100, 0, 0, 0, 1, 200, g1,
                            g2, g3, a1, a2, a3, 1.0f);
    EXPECT_EQ(a1, 1);
    EXPECT_EQ(a2, 0);
    EXPECT_EQ(a3, 0);
}

} // namespace
