#include "wpumpetestutil.h"

#include <app/services/wpdokument.h>
#include <memory>

namespace {

constexpr int Q = CWPumpe2::WP_QUELLE;
constexpr int H = CWPumpe2::WP_HEIZ;
constexpr int E = CWPumpe2::WP_ELEKTRO;
constexpr int C = CWPumpe2::WP_COP;

float ohneKorr(CWPumpe2& wp, int kind, float tq, float tv, float volumeFlow = -1, float demand = -1)
{
    float out = -99;
    wp.WPLeistungOhneKorr(kind, tq, tv, out, volumeFlow, demand);
    return out;
}

TEST_F(WPumpeTest, FixedSpeedOutputInterpolatesOverSourceAndFlowTemperature)
{
    struct Case {
        const char16_t* wp;
        int kind;
        float tq, tv;
        float expected;
    };
    const Case cases[] = {
        // A row's own source temperature: interpolated over the flow temperature only.
        {kSole, H, 0, 35, 8.0f},
        {kSole, H, 0, 50, 7.4f},
        {kSole, H, 0, 42.5f, 7.7f},
        {kSole, C, 0, 35, 4.444f},
        {kSole, Q, 5, 50, 6.05f},
        // Between two rows over both temperatures.
        {kSole, H, 2.5f, 42.5f, (7.7f + 8.85f) / 2},
        {kSole, E, 2.5f, 42.5f, 2.125f},
        // Below the minimum interpolation flow temperature: computed at 30 °C (extrapolated).
        {kSole, H, 0, 25, 8.2f},
        {kSole, H, 0, 30, 8.2f},
        // Beyond 50 °C the flow line is extrapolated.
        {kSole, H, 0, 55, 7.2f},
        // Below the table: extrapolated from the first two rows, never negative.
        {kSole, H, -10, 35, 6.0f},
        {kSole, H, -50, 35, 0.0f},
        // Above the table but within value 387 + 0.1: extrapolated from the last two rows.
        {kSole, H, 8, 35, 9.92f},
        {kSole, H, 10.05f, 35, 10.412f},
        // Above value 387 + 0.1: computed at value 387.
        {kSole, H, 12, 35, 10.4f},
        {kLuft, H, 15, 35, 9.6f},
        {kLuft, H, -3, 35, 6.5f + 1.5f * 4 / 9},
        {kWasser, H, 12, 50, 11.2f + 1.4f * 2 / 5},
        {kDirekt, E, -1, 35, 1.74f},
        {kAbluft, H, 22, 35, 5.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 kind %2 at %3/%4")
                         .arg(QString::fromUtf16(c.wp))
                         .arg(c.kind)
                         .arg(c.tq)
                         .arg(c.tv)
                         .toStdString());
        auto wp = load(c.wp);
        EXPECT_NEAR(ohneKorr(*wp, c.kind, c.tq, c.tv), c.expected, 2e-4f);
    }
}

TEST_F(WPumpeTest, UnitCountMultipliesOutputsButNotTheCop)
{
    auto wp = load(kSole);
    wp->SetAnzahl(3);
    EXPECT_NEAR(ohneKorr(*wp, H, 0, 35), 24.0f, 1e-4f);
    EXPECT_NEAR(ohneKorr(*wp, E, 0, 35), 5.4f, 1e-4f);
    EXPECT_NEAR(ohneKorr(*wp, Q, 0, 35), 18.6f, 1e-4f);
    EXPECT_NEAR(ohneKorr(*wp, C, 0, 35), 4.444f, 1e-4f);
    EXPECT_NEAR(wp->getTHL(), 24.0f, 1e-4f);
    EXPECT_NEAR(wp->getELL(), 5.4f, 1e-4f);
}

TEST_F(WPumpeTest, SpreadCorrectionOfElectricalInputAndSourceOutput)
{
    // Design 35/28 against a table measured at 10 K: f = 1 / ((7 - 10) * 0.0103 + 1).
    const float f = 1.0f / (1.0f - 3 * 0.0103f);
    EXPECT_NEAR(f, 1.0319f, 1e-4f);
    auto wp = load(kSole);
    wp->SetAnzahl(2);
    struct Case {
        int kind;
        float tv;
        float expected;
    };
    const Case cases[] = {
        {E, 35, 2 * 1.8f * f},
        {H, 35, 2 * 8.0f},
        {C, 35, 4.444f},
        // The source output loses (f - 1) times the electrical input at the flow temperature,
        // raised to at least 30 °C.
        {Q, 35, 2 * (6.2f - (f - 1) * 1.8f)},
        {Q, 25, 2 * (6.6f - (f - 1) * 1.6f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        float out = 0;
        wp->WPLeistung(c.kind, 0, c.tv, 35, 28, out, -1, -1);
        EXPECT_NEAR(out, c.expected, 2e-4f);
    }
    // Whatever the source, the corrected source output and electrical input still add up to the
    // heating output: an air heat pump's source output follows its electrical input as a brine
    // heat pump's does (table of the air heat pump: 8.0 = 5.8 + 2.2 at A2/W35, table spread 5 K).
    const float fLuft = 1.0f / (1.0f + 2 * 0.0103f);
    auto luft = load(kLuft);
    float quelle = 0, strom = 0, heiz = 0;
    luft->WPLeistung(Q, 2, 35, 35, 28, quelle, -1, -1);
    luft->WPLeistung(E, 2, 35, 35, 28, strom, -1, -1);
    luft->WPLeistung(H, 2, 35, 35, 28, heiz, -1, -1);
    EXPECT_NEAR(quelle, 5.8f - (fLuft - 1) * 2.2f, 1e-4f);
    EXPECT_NEAR(strom, 2.2f * fLuft, 1e-4f);
    EXPECT_NEAR(quelle + strom, heiz, 1e-4f);
    wp->WPLeistung(Q, 0, 35, 35, 28, quelle, -1, -1);
    wp->WPLeistung(E, 0, 35, 35, 28, strom, -1, -1);
    wp->WPLeistung(H, 0, 35, 35, 28, heiz, -1, -1);
    EXPECT_NEAR(quelle + strom, heiz, 1e-4f);
}

TEST_F(WPumpeTest, InverterAirHeatPumpFollowsTheDemandBetweenItsStages)
{
    auto wp = load(kLuftInv);
    struct Case {
        int kind;
        float tq, demand;
        float expected;
    };
    const Case cases[] = {
        {H, 2, 0, 6.5f},     // the mean of the lowest (4.0) and highest stage (9.0)
        {H, 2, -1000, 9.0f}, // the highest stage
        {H, 2, 6.0f, 6.0f},
        {H, 2, 2.0f, 4.0f},  // limited to the lowest stage
        {H, 2, 20.0f, 9.0f}, // and to the highest
        {E, 2, 6.0f, 2.5f - 1.5f * 3 / 5},
        {C, 2, -1000, 9.0f / 2.5f},
        {H, 4.5f, 0, (4.3f + 9.5f) / 2},
        {H, -20, -1000, 7.0f - 2.0f * 13 / 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("kind %1 at %2, demand %3").arg(c.kind).arg(c.tq).arg(c.demand).toStdString());
        EXPECT_NEAR(ohneKorr(*wp, c.kind, c.tq, 35, -1, c.demand), c.expected, 2e-3f);
    }
    wp->SetAnzahl(2);
    EXPECT_NEAR(wp->getTHL(), 13.0f, 1e-4f);

    testUi().expectBox(fw::IDOK, "Object not initialized");
    EXPECT_THROW(ohneKorr(*wp, H, 2, 35, -1, -1), fw::UserException);
}

TEST_F(WPumpeTest, InverterExhaustAirHeatPumpFollowsTheDemandOverTheVolumeFlow)
{
    auto wp = load(kAbluftInv);
    struct Case {
        int kind;
        float volumeFlow, demand;
        float expected;
    };
    const Case cases[] = {
        {H, 200, 4.0f, 4.0f},
        {H, 200, 1.0f, 2.3f},
        {H, 200, 9.0f, 5.4f},
        {E, 200, 4.0f, 1.55f - 0.9f * 1.4f / 3.1f},
        {H, 150, 9.0f, 5.0f},
        // Outside the volume flows of the table: extrapolated.
        {H, 300, 9.0f, 6.2f},
        // No volume flow or no demand: nothing.
        {H, -1, 4.0f, 0.0f},
        {H, 200, -1, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("kind %1 at %2, demand %3").arg(c.kind).arg(c.volumeFlow).arg(c.demand).toStdString());
        EXPECT_NEAR(ohneKorr(*wp, c.kind, 20, 35, c.volumeFlow, c.demand), c.expected, 2e-4f);
    }
    EXPECT_EQ(wp->getTHL(), 0.0f);

    CWPDatenSicht rows;
    wp->GetGueltigeLeistDaten(rows);
    float out = -1;
    testUi().expectBox(fw::IDOK, "Object not initialized");
    EXPECT_THROW(wp->GetLeistungInvAbluft(H, 0, 35, 4.0f, rows, out), fw::UserException);
    EXPECT_EQ(testUi().boxes().back().text.contains("GetLeistungInvAbluft(VS)"), true);
}

TEST_F(WPumpeTest, WarningsOutsideTheTableAskOnceAndNoSwitchesThemOff)
{
    setWarnung(true);
    auto wp = load(kLuft);
    // Above value 387 + 0.1: one warning 3128, then computed at 10 °C, above the table (3129).
    testUi().expectBox(fw::IDYES, "(> 7.0; calculated with 10°C)");
    testUi().expectBox(fw::IDYES, "10.0°C (> 7.0; is extrapolated; 2.0)");
    EXPECT_NEAR(ohneKorr(*wp, H, 15, 35), 9.6f, 1e-4f);
    EXPECT_EQ(testUi().boxes().at(0).caption, QStringLiteral("Tesmar"));
    EXPECT_EQ(testUi().boxes().at(0).style & fw::MB_TYPEMASK, uint32_t(fw::MB_YESNO));
    // Below the table.
    testUi().expectBox(fw::IDYES, "-30.0°C (< -15.0; is extrapolated; -7.0)");
    EXPECT_NEAR(ohneKorr(*wp, H, -30, 35), 5.0f - 1.5f * 15 / 8, 1e-4f);
    EXPECT_TRUE(warnung());
    // "No" switches the option off: the second warning of this calculation and every later one
    // stay away.
    testUi().expectBox(fw::IDNO, "calculated with 10°C");
    EXPECT_NEAR(ohneKorr(*wp, H, 15, 35), 9.6f, 1e-4f);
    EXPECT_FALSE(warnung());
    EXPECT_NEAR(ohneKorr(*wp, H, -30, 35), 5.0f - 1.5f * 15 / 8, 1e-4f);
}

TEST_F(WPumpeTest, TableValuesAreReadAtTheirOwnPointsOnly)
{
    auto wp = load(kSole);
    wp->SetAnzahl(2);
    struct Case {
        int kind;
        float tq, tv;
        bool found;
        float value;
    };
    const Case cases[] = {
        {H, 0, 35, true, 16.0f},   {H, 0.05f, 35.05f, true, 16.0f}, {E, 5, 50, true, 4.9f},
        {C, -5, 50, true, 2.783f}, {H, 1, 35, false, 0.0f},         {H, 0, 40, false, 0.0f},
    };
    for (const auto& c : cases) {
        float value = -1;
        EXPECT_EQ(wp->getTabellenWert(c.kind, c.tq, c.tv, value), c.found);
        EXPECT_NEAR(value, c.value, 1e-4f);
    }
    float cop = -1;
    EXPECT_TRUE(wp->GetTabellenCOP(0, 35, cop));
    EXPECT_NEAR(cop, 4.444f, 1e-4f);
    // The water/water table has no row at 0 °C.
    auto wasser = load(kWasser);
    EXPECT_FALSE(wasser->GetTabellenCOP(0, 35, cop));
    EXPECT_EQ(cop, 0.0f);
}

TEST_F(WPumpeTest, BadKindsTablesAndHeatPumpsEndInTheirErrorOnce)
{
    auto wp = load(kSole);
    CWPDatenSicht rows;
    wp->GetGueltigeLeistDaten(rows);
    ASSERT_EQ(rows.GetSize(), 3);
    float out = -1;
    for (int kind : {3, 5, -1}) {
        testUi().expectBox(fw::IDOK, "Switch constant wrong");
        EXPECT_THROW(wp->GetLeistung(kind, 0, 35, rows, out), fw::UserException);
    }
    // Too few valid rows.
    CWPDatenArray leer;
    testUi().expectBox(fw::IDOK, "performance data not available");
    EXPECT_THROW(wp->GetLeistung(H, 0, 35, leer, out), fw::UserException);
    auto einzeln = load(kEinzeln);
    testUi().expectBox(fw::IDOK, "Not enough heat pump performance data");
    EXPECT_THROW(einzeln->WPLeistungOhneKorr(H, 0, 35, out, -1, -1), fw::UserException);
    // A fixed-speed calculation of an inverter heat pump.
    auto inv = load(kLuftInv);
    CWPDatenSicht invRows;
    inv->GetGueltigeLeistDaten(invRows);
    testUi().expectBox(fw::IDOK, "(CWPumpe2::GetLeistung(istInverterWP))");
    EXPECT_THROW(inv->GetLeistung(H, 0, 35, invRows, out), fw::UserException);
    // A flow temperature above every row is extrapolated, finite and not negative.
    EXPECT_NEAR(ohneKorr(*wp, H, 0, 200), 8.0f - 0.6f * 165 / 15, 1e-3f);
    EXPECT_EQ(ohneKorr(*wp, H, 0, 1000), 0.0f);
    // A spread correction with no sensible divisor.
    testUi().expectBox(fw::IDOK, "Could not compute results");
    EXPECT_THROW(wp->WPLeistung(E, 0, 35, -100, 0, out, -1, -1), fw::UserException);
}

TEST_F(WPumpeTest, RowsOutOfOrderInterpolateBetweenTheLastRowBelowAndTheFirstRowAbove)
{
    auto wp = load(kSole);
    CWPDatenArray& table = wp->GetLeistDaten();
    // 5, 0, -5 °C
    auto erste = std::make_unique<CWPLeistDaten>(*table[0]);
    table.SetAt(0, std::make_unique<CWPLeistDaten>(*table[2]));
    table.SetAt(2, std::move(erste));
    // The last row at or below is -5 °C, the first at or above 5 °C.
    EXPECT_NEAR(ohneKorr(*wp, H, 2.5f, 35), 7.0f + 2.2f * 0.75f, 1e-4f);
    EXPECT_NEAR(ohneKorr(*wp, H, -2.5f, 35), 7.0f + 2.2f * 0.25f, 1e-4f);
    EXPECT_NEAR(ohneKorr(*wp, H, 5, 35), 9.2f, 1e-4f);
}

} // namespace

namespace {

// A project document whose house has a heating demand per month and no exhaust-air module.
class FakeDokument : public IWPDokument {
public:
    float GetAbluftVolumenstrom() override { return 0; }
    float MomHeizbedarf(uint16_t month) override { return month == 0 ? 7.0f : 0.0f; }
};

TEST_F(WPumpeTest, MonthValueFollowsTheHouseDemandForInverterHeatPumps)
{
    FakeDokument doc;
    float out = -1;
    auto inv = load(kLuftInv);
    inv->WPLeistungMonat(CWPumpe2::WP_HEIZ, 2, 35, 35, 28, out, &doc, 0);
    EXPECT_NEAR(out, 7.0f, 1e-4f);
    // No demand in the month: the mean of both stages.
    inv->WPLeistungMonat(CWPumpe2::WP_HEIZ, 2, 35, 35, 28, out, &doc, 6);
    EXPECT_NEAR(out, 6.5f, 1e-4f);
    for (int month : {-1, 12}) {
        inv->WPLeistungMonat(CWPumpe2::WP_HEIZ, 2, 35, 35, 28, out, &doc, month);
        EXPECT_EQ(out, 0.0f);
    }
    inv->WPLeistungMonat(CWPumpe2::WP_HEIZ, 2, 35, 35, 28, out, nullptr, 0);
    EXPECT_EQ(out, 0.0f);
    // A fixed-speed heat pump needs no document.
    auto sole = load(kSole);
    sole->WPLeistungMonat(CWPumpe2::WP_HEIZ, 0, 35, 35, 28, out, nullptr, 0);
    EXPECT_NEAR(out, 8.0f, 1e-4f);
    // The house has no exhaust-air volume flow: an inverter exhaust-air heat pump cannot run.
    auto abluft = load(kAbluftInv);
    testUi().expectBox(fw::IDOK, "GetLeistungInvAbluft(VS)");
    EXPECT_THROW(abluft->WPLeistungMonat(CWPumpe2::WP_HEIZ, 20, 35, 35, 28, out, &doc, 0), fw::UserException);
}

} // namespace
