/*
 * Checks the static calculations and input checks of CWQuelle2 against values worked out by hand.
 * The fixture builds a small library of climate, ground and soil data, and the temperature and
 * soil tests get their inputs from it by name. Most tests run a table of cases through one
 * function. Where a call has to fail, the message box is announced to testUi() first, and then the
 * call must throw fw::UserException.
 */
#include "datalib/globtestutil.h"
#include "support/testui.h"

#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <app/services/tsmdatenprovider2.h>

#include <datalib/resmanager.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

namespace {

// A library with two climate locations of mean air temperature 9 °C (one in Finland) linked to
// a ground location whose coldest month is 2 °C, and three kinds of soil.
class WQuelle2Test : public GlobTest {
protected:
    // Both providers are dropped before start() gets the library text, so that no data of an
    // earlier test is left when they are next asked for. The soils and links are saved last,
    // because they refer to names from that text.
    void SetUp() override
    {
        GlobTest::SetUp();
        InitGlobaleTexte();
        CTsmdatenProvider::get().remove();
        CTsmdatenProvider2::release();
        // The twelve monthly values of a location add up to 108, which gives the mean of 9. Both
        // locations have the same climate, so a difference in their results can come only from the
        // country. The lowest value of Grund is the 2 used in the temperature formula.
        start("[Bibo]\nVersion=4.5\n"
              "[Laender]\n1#Deutschland#D\n7#Finnland#FIN\n"
              "[Klimaorte]\nMitte (D)\nNord (FIN)\n"
              "[Klimadaten]\n"
              "Mitte (D)=1#2#5#8#12#15#17#17#14#9#5#3#\n"
              "Nord (FIN)=1#2#5#8#12#15#17#17#14#9#5#3#\n"
              "[Bodendaten]\nGrund=4#3#2#5#6#7#8#9#10#11#12#13#\n",
              nullptr, 1);
        auto& p2 = CTsmdatenProvider2::get();
        for (const char16_t* ort : {u"Mitte (D)", u"Nord (FIN)"})
            p2.saveKlimaortDaten(ort, DID_KlimaortBodenort, CTsmwert(u"Grund"));
        // The numbers are conductivity, specific heat and density. They differ for each soil, so a
        // mean that takes the wrong layer or the wrong property shows up in the expected values.
        p2.SaveBodenDaten(u"Sand", 0.4f, 1.5f, 1600.0f);
        p2.SaveBodenDaten(u"Ton", 1.6f, 2.5f, 2000.0f);
        p2.SaveBodenDaten(u"Fels", 3.5f, 2.2f, 2700.0f);
    }
    void TearDown() override
    {
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }
};

// The upper 10 m count with the average of the coldest ground month and the annual mean, the rest
// of the probe with Td. Td grows with the length by 0.03 K per metre: 12 at 100 m, 10.5 at 50 m.
// The shares are 10 % and 90 % at 100 m, 20 % and 80 % at 50 m.
TEST_F(WQuelle2Test, ProbeTemperatureByLocation)
{
    // Td = 9 + 3 = 12; R = (2 + 9) × 0.5 × 10 / 100 + 90 / 100 × 12.
    EXPECT_NEAR(CWQuelle2::GetSondenTemp(100, u"Mitte (D)"), 11.35f, 1e-4);
    // Finland with a mean above 6 °C: 2 K less.
    EXPECT_NEAR(CWQuelle2::GetSondenTemp(100, u"Nord (FIN)"), 9.35f, 1e-4);
    // 50 m: (11) × 0.1 + 0.8 × 10.5.
    EXPECT_NEAR(CWQuelle2::GetSondenTemp(50, u"Mitte (D)"), 1.1f + 8.4f, 1e-4);

    // The box has to be announced before the call that shows it.
    testUi().expectBox(fw::IDOK, "CWQuelle2::GetSondenTemp()");
    EXPECT_THROW(CWQuelle2::GetSondenTemp(100, u"<without location>"), fw::UserException);
    // A probe of no depth has no temperature (the formula would divide by 0).
    testUi().expectBox(fw::IDOK, "CWQuelle2::GetSondenTemp()");
    EXPECT_THROW(CWQuelle2::GetSondenTemp(0, u"Mitte (D)"), fw::UserException);
}

// The mean weights each layer's value with its thickness and divides by the depth covered. With
// Sand to 2 m, Ton to 10 m and Fels to 50 m that is 2 × 0.4 + 8 × 1.6 + 40 × 3.5 = 153.6 over 50
// m. A probe longer than the known layers is not averaged over its full length.
TEST_F(WQuelle2Test, SoilMeanOverTheLayersAProbeReaches)
{
    struct Case {
        const char* name;
        int kind;
        unsigned length;
        // Lower edges of the layers measured from the surface, not thicknesses.
        unsigned depths[4];
        const char16_t* soils[4];
        // Depth at which averaging starts. With 5, Ton counts for 5 m only: 5 × 1.6 + 140 = 148
        // over 45 m.
        unsigned top;
        float expected;
    };
    const Case cases[] = {
        {"three layers",
         0,
         100,
         {2, 10, 50, 100},
         {u"Sand", u"Ton", u"Fels", u""},
         0,
         (0.8f + 12.8f + 140.0f) / 50},
        {"fourth layer cut at the bottom",
         0,
         60,
         {2, 10, 50, 100},
         {u"Sand", u"Ton", u"Fels", u"Sand"},
         0,
         (153.6f + 4.0f) / 60},
        {"third layer cut", 0, 30, {2, 10, 50, 100}, {u"Sand", u"Ton", u"Fels", u"Sand"}, 0, 83.6f / 30},
        {"layer without soil gives its thickness on",
         0,
         100,
         {2, 10, 50, 100},
         {u"Sand", u"", u"Fels", u""},
         0,
         (0.8f + 48 * 3.5f) / 50},
        {"kind 6 like a probe",
         6,
         100,
         {2, 10, 50, 100},
         {u"Sand", u"Ton", u"Fels", u""},
         0,
         (0.8f + 12.8f + 140.0f) / 50},
        {"from a top below the first layer",
         0,
         100,
         {2, 10, 50, 100},
         {u"Sand", u"Ton", u"Fels", u""},
         5,
         148.0f / 45},
        {"layers above the top", 0, 100, {2, 10, 50, 100}, {u"Sand", u"Ton", u"Fels", u""}, 60, 0.0f},
        {"nothing below the top", 0, 100, {2, 0, 0, 0}, {u"Sand", u"", u"", u""}, 2, 0.0f},
        {"collector: first layer only", 1, 100, {2, 10, 50, 100}, {u"Sand", u"Ton", u"Fels", u""}, 0, 0.4f},
        {"air: first layer only", 2, 100, {2, 10, 50, 100}, {u"Sand", u"Ton", u"Fels", u""}, 0, 0.4f},
        {"no first layer", 0, 100, {0, 10, 50, 100}, {u"Sand", u"Ton", u"Fels", u""}, 0, 0.0f},
        {"first layer without soil", 0, 100, {2, 10, 50, 100}, {u"", u"Ton", u"Fels", u""}, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTsmString soils[4];
        for (int i = 0; i < 4; ++i)
            soils[i] = CTsmString(c.soils[i]);
        EXPECT_NEAR(
            CWQuelle2::BerechneBodenMittelwert(DID_Waermeleitzahl, c.kind, c.length, c.depths, soils, c.top),
            c.expected, 1e-5);
    }
    // Only the first two layers have a soil, so the known ground ends at 10 m although the depths
    // go on to 100.
    const unsigned depths[4] = {2, 10, 50, 100};
    const CTsmString soils[4] = {u"Sand", u"Ton", u"", u""};
    EXPECT_NEAR(CWQuelle2::BerechneBodenMittelwert(DID_SpezWaerme, 0, 10, depths, soils, 0),
                (3.0f + 20.0f) / 10, 1e-5);
    EXPECT_NEAR(CWQuelle2::BerechneBodenMittelwert(DID_Dichte, 0, 10, depths, soils, 0),
                (3200.0f + 16000.0f) / 10, 1e-2);
    // The depth is the lower edge of the deepest layer with a soil, and 0 if no layer has one.
    EXPECT_EQ(CWQuelle2::BerechneBodenTiefe(depths, soils), 10u);
    const CTsmString none[4];
    EXPECT_EQ(CWQuelle2::BerechneBodenTiefe(depths, none), 0u);

    // A property that is not one of the soil values is refused instead of giving a mean of 0.
    testUi().expectBox(fw::IDOK, "Exception");
    EXPECT_THROW(CWQuelle2::BerechneBodenMittelwert(DID_WaermeleitAbs, 0, 10, depths, soils, 0),
                 fw::UserException);
}

// A 26 mm pipe holds about 0.531 l per metre. Kind 0 with probe type 0 has four pipe runs per
// circuit, so 100 m × 4 circuits × 4 = 1600 m. Kind 6 counts length times circuits once, 400 m or
// 212 l. Fractions of a litre are cut off, not rounded.
TEST_F(WQuelle2Test, BrineVolumeAndAntifreeze)
{
    struct Case {
        int kind;
        unsigned length, circuits;
        bool noBrine;
        int probeType;
        unsigned litres;
    };
    const Case cases[] = {
        {0, 100, 4, false, 0, 849}, // 1600 m of 26 mm pipe: 849.5 l
        {0, 100, 4, false, 1, 424}, // single-U: half the pipe
        {1, 300, 4, false, 0, 159}, // a collector's pipe is its length
        {4, 300, 5, false, 0, 10},  // 2 l per circuit
        {6, 100, 4, false, 0, 212}, {0, 100, 4, true, 0, 0},
        {2, 100, 4, false, 0, 0},   {7, 100, 4, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("kind %1 type %2").arg(c.kind).arg(c.probeType).toStdString());
        EXPECT_EQ(CWQuelle2::BerechneSoleVolumen(c.kind, 26.0f, c.length, c.circuits, c.noBrine, c.probeType),
                  c.litres);
    }
    // 25 % of the 849 l is 212 l after cutting.
    EXPECT_EQ(CWQuelle2::BerechneFrostschutzMenge(0, 26.0f, 100, 4, false, 0, 25), 212u);
    EXPECT_EQ(CWQuelle2::BerechneFrostschutzMenge(0, 26.0f, 100, 4, false, 0, 0), 0u);

    // Volumes beyond what a count of litres holds are the calculation error: 100 km of probes,
    // 100,000 of them (2.1e10 l); 3e9 circuits of kind 4; a volume at 4e9 %.
    struct Zuviel {
        // The first two rows already fail in the volume, which the antifreeze calculation gets
        // first, so their box names BerechneSoleVolumen. In the third the volume fits, about
        // 212,000 l, and only the percentage takes it over the limit.
        unsigned length, circuits;
        int kind;
        unsigned concentration;
        const char* box;
    };
    const Zuviel zuviel[] = {
        {100000, 100000, 0, 25, "Could not compute results\n(CWQuelle2::BerechneSoleVolumen)"},
        {0, 3000000000u, 4, 25, "Could not compute results\n(CWQuelle2::BerechneSoleVolumen)"},
        {100000, 1, 0, 4000000000u, "Could not compute results\n(CWQuelle2::BerechneFrostschutzMenge)"},
    };
    for (const auto& z : zuviel) {
        testUi().expectBox(fw::IDOK, z.box);
        EXPECT_THROW(CWQuelle2::BerechneFrostschutzMenge(z.kind, 26.0f, z.length, z.circuits, false, 0,
                                                         z.concentration),
                     fw::UserException);
        // Compares the whole text, so that the function named in the message is checked too.
        EXPECT_EQ(testUi().boxes().last().text, z.box);
    }
    // The largest volume that fits still counts: 2 l for each of 2e9 circuits.
    EXPECT_EQ(CWQuelle2::BerechneSoleVolumen(4, 26.0f, 0, 2000000000u, false, 0), 4000000000u);
}

// The 99 in third place must not enter the result here; the flow follows from the 10 kW alone.
TEST_F(WQuelle2Test, MinimumBrineFlow)
{
    // 10 kW over 3 K: 3.0047 m³/h, plus 0.1, cut to tenths.
    EXPECT_FLOAT_EQ(CWQuelle2::MinVolStromSole(3.0f, 10.0f, 99.0f, 1050.0f, 3.8f, 26.0f, 4.3f, 0), 3.1f);
    // Zero or negative power gives no flow of its own, so only the added 0.1 remains.
    EXPECT_FLOAT_EQ(CWQuelle2::MinVolStromSole(3.0f, 0.0f, 0.0f, 1050.0f, 3.8f, 26.0f, 4.3f, 0), 0.1f);
    EXPECT_FLOAT_EQ(CWQuelle2::MinVolStromSole(3.0f, -5.0f, 0.0f, 1050.0f, 3.8f, 26.0f, 4.3f, 0), 0.1f);
    // No spread: the calculation error, never an infinite flow.
    testUi()
        .expectBox(fw::IDOK, "CWQBerechnung::BerechneVolStrom")
        .expectBox(fw::IDOK, "Could not compute results\n(WQuelle::MinVolStromSole)");
    // One failure shows two boxes, first that of the inner flow calculation, then that of
    // MinVolStromSole itself.
    EXPECT_THROW(CWQuelle2::MinVolStromSole(0.0f, 10.0f, 0.0f, 1050.0f, 3.8f, 26.0f, 4.3f, 0),
                 fw::UserException);
}

TEST_F(WQuelle2Test, SourceKindsByHeatPumpType)
{
    // Type 0 accepts kinds 0, 1, 4 and 6, and type 3 only 0 and 1 of these. Type -1 passes with
    // kind 4, and skip lets through the pair 3 and 4 that is refused without it.
    struct Case {
        int type, kind;
        bool skip, ok;
    };
    const Case cases[] = {
        {0, 0, false, true},  {0, 1, false, true},  {0, 4, false, true}, {0, 6, false, true},
        {0, 2, false, false}, {0, 3, false, false}, {3, 0, false, true}, {3, 1, false, true},
        {3, 4, false, false}, {3, 6, false, false}, {1, 2, false, true}, {1, 5, false, false},
        {4, 5, false, true},  {4, 2, false, false}, {2, 3, false, true}, {2, 0, false, false},
        {5, 0, false, false}, {-1, 4, false, true}, {3, 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("type %1 kind %2").arg(c.type).arg(c.kind).toStdString());
        if (c.ok) {
            EXPECT_TRUE(CWQuelle2::CheckQuellenMedium(c.type, c.kind, c.skip));
        } else {
            testUi().expectBox(fw::IDOK, "This heat source is not compatible");
            EXPECT_THROW(CWQuelle2::CheckQuellenMedium(c.type, c.kind, c.skip), fw::UserException);
        }
        // A box still pending would mean that the call failed without its message.
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

TEST_F(WQuelle2Test, DataCheckInItsOrder)
{
    // Most failing rows break a single rule. The row without a mode also lacks flow, diameters and
    // materials, which shows that the mode is checked before them.
    struct Case {
        const char* name;
        int kind, mode;
        float flow, di, dout;
        const char16_t* material;
        const char16_t* antifreeze;
        int designTemp;
        // The limit of 12 °C applies with biv set; the same 13 passes without it. With direct set,
        // neither flow nor antifreeze is required.
        bool mono, biv, direct;
        const char* box; // nullptr: passes
    };
    const Case cases[] = {
        {"probe", 0, 1, 3.0f, 26, 32, u"PE", u"Glykol", -5, false, false, false, nullptr},
        {"no mode", 0, -1, 0.0f, 0, 0, u"", u"", 20, true, false, false, "You must select a mode"},
        {"bivalence above 12", 0, 2, 3.0f, 26, 32, u"PE", u"Glykol", 13, false, true, false,
         "The maximum bivalent temperature is 12 °C."},
        {"monovalent above 12", 0, 1, 3.0f, 26, 32, u"PE", u"Glykol", 13, false, false, false, nullptr},
        {"no flow", 1, 1, 0.05f, 26, 32, u"PE", u"Glykol", 0, false, false, false, "No flow-through"},
        {"no flow, direct", 1, 1, 0.0f, 26, 32, u"Cu", u"", 0, false, false, true, nullptr},
        {"thin pipe", 6, 1, 3.0f, 0.5f, 32, u"PE", u"Glykol", 0, false, false, false,
         "tube diameter too small"},
        {"inner as outer", 0, 1, 3.0f, 32, 32, u"PE", u"Glykol", 0, false, false, false,
         "larger than or equal"},
        {"no material", 0, 1, 3.0f, 26, 32, u"", u"Glykol", 0, false, false, false, "collector material"},
        {"no antifreeze", 0, 1, 3.0f, 26, 32, u"PE", u"", 0, false, false, false, "select an antifreeze"},
        {"air needs no pipes", 2, 0, 0.0f, 0, 0, u"", u"", 0, true, false, false, nullptr},
        {"kind 4 needs no pipes", 4, 1, 0.0f, 0, 0, u"", u"", 0, false, false, false, nullptr},
        {"kind 7", 7, 1, 3.0f, 26, 32, u"PE", u"Glykol", 0, false, false, false, "CWQuelle2::DatenOK(...)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapped once so that both branches below check the same call with the same arguments.
        auto call = [&] {
            CWQuelle2::DatenOK(c.kind, c.mode, c.flow, c.di, c.dout, CTsmString(c.material),
                               CTsmString(c.antifreeze), c.designTemp, c.mono, c.biv, c.direct);
        };
        if (c.box) {
            // The expected texts contain a degree sign, so they are converted explicitly from
            // UTF-8.
            testUi().expectBox(fw::IDOK, QString::fromUtf8(c.box));
            EXPECT_THROW(call(), fw::UserException);
        } else {
            EXPECT_NO_THROW(call());
        }
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

} // namespace
