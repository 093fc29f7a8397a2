/*
 * Checks how a heat pump performance row is written as text, read back, judged valid and
 * completed. The text starts with the two COPs, while fields() returns them last, so expected
 * values are listed in that second order. Writing and reading obey the static CKodierSchalter
 * switches, which the fixture resets after each test. Validity and completion work on the figures
 * themselves and are told the heat pump type and whether it is an inverter.
 */
#include "support/testui.h"

#include <app/models/wpleistdaten.h>
#include <app/services/kodierschalter.h>

#include <gtest/gtest.h>

#include <array>

namespace {

// Flattens a row so that one loop can compare it. An index in a failure message counts in this
// order, so 10 and 11 are the COPs.
std::array<float, 12> fields(const CWPLeistDaten& r)
{
    return {r.m_fQuellTemp,      r.m_fHeizLeist35,  r.m_fHeizLeist2,  r.m_fElLeist35,
            r.m_fElLeist2,       r.m_fQuellLeist35, r.m_fQuellLeist2, r.m_fVorlaufTemp2,
            r.m_fMaxVorlaufTemp, r.m_fStufe,        r.m_fCOP35,       r.m_fCOP2};
}

class WPLeistDatenTest : public ::testing::Test {
protected:
    // The switches are static and outlast a test; left on, they would scramble rows written later
    // or make plain rows unreadable.
    void TearDown() override
    {
        CKodierSchalter::SetEncWP(false);
        CKodierSchalter::SetDecWP(false);
    }
};

// Source -5 °C; outputs at 35 and 50 °C; max flow 60.4; stage 2; COPs 4.5 and 3.2.
const CWPLeistDaten kRow(-5.0f, 8.1234f, 7.5f, 1.8f, 2.3456f, 6.4f, 5.2f, 50.0f, 60.4f, 4.5f, 3.2f, 2.0f);
// Outputs, inputs and COPs are rounded to three decimals, 8.1234 to 8.123 and 2.3456 to 2.346;
// temperatures and the stage become whole numbers, 60.4 to 60.
const QString kRowText = "4.500#3.200#-5#8.123#7.500#1.800#2.346#6.400#5.200#50#60#2#";

TEST_F(WPLeistDatenTest, TextRoundTripKeepsThreeDecimalsAndWholeTemperatures)
{
    EXPECT_EQ(kRow.ToString(), kRowText);
    const CWPLeistDaten back(kRow.ToString());
    const std::array<float, 12> expected = {-5,   8.123f, 7.5f, 1.8f, 2.346f, 6.4f,
                                            5.2f, 50,     60,   2,    4.5f,   3.2f};
    const auto got = fields(back);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(got[i], expected[i]) << "field " << i;
    // The rounding happens once: a second trip through the text changes nothing more.
    EXPECT_EQ(back.ToString(), kRowText);
}

TEST_F(WPLeistDatenTest, ReadsLegacyShortAndMalformedTexts)
{
    struct Case {
        const char* name;
        QString text;
        std::array<float, 12> fields; // declared order: source temp ... stage, COP 35, COP 2
    };
    // With eleven or twelve separators the COPs stand in front; with ten numbers they are computed
    // as output over input, 8 / 2 = 4 and 7.5 / 2.5 = 3. A stage without its separator stays 0. In
    // the last case 12abc reads as 12, while abc, nan, inf and numbers too large for a float
    // become 0.
    const Case cases[] = {
        {"empty", "", {}},
        {"ten numbers without COPs",
         "-5#8#7.5#2#2.5#6.08#5.1#50#60#0#",
         {-5, 8, 7.5f, 2, 2.5f, 6.08f, 5.1f, 50, 60, 0, 4.0f, 3.0f}},
        {"eleven separators: no COPs put in front",
         "4.5#3.2#-5#8#7.5#2#2.5#6.08#5.1#50#60#",
         {-5, 8, 7.5f, 2, 2.5f, 6.08f, 5.1f, 50, 60, 0, 4.5f, 3.2f}},
        {"a number without its separator is not read; beyond twelve are ignored",
         "4.5#3.2#-5#8#7.5#2#2.5#6.08#5.1#50#60#3#99#",
         {-5, 8, 7.5f, 2, 2.5f, 6.08f, 5.1f, 50, 60, 3, 4.5f, 3.2f}},
        {"last number without separator",
         "4.5#3.2#-5#8#7.5#2#2.5#6.08#5.1#50#60#3",
         {-5, 8, 7.5f, 2, 2.5f, 6.08f, 5.1f, 50, 60, 0, 4.5f, 3.2f}},
        {"small COP with an input of exactly 0.01 stays",
         "0.05#0.05#0#8#7#0.01#0.01#6#5#50#60#0#",
         {0, 8, 7, 0.01f, 0.01f, 6, 5, 50, 60, 0, 0.05f, 0.05f}},
        {"garbage, C rules and numbers a float cannot hold read as far as they go",
         "abc#12abc#nan#inf#1e300#-1e999#2#2.5#6#5#50#60#",
         {0, 0, 0, 0, 2, 2.5f, 6, 5, 50, 60, 0, 12}},
    };
    for (const auto& c : cases) {
        const auto got = fields(CWPLeistDaten(c.text));
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.fields[i]) << c.name << ", field " << i;
    }
}

TEST_F(WPLeistDatenTest, ScrambledRowsUseTheSlashAndReadBackEqual)
{
    CKodierSchalter::SetEncWP(true);
    const CTsmString scrambled = kRow.ToString();
    QString plain = kRowText;
    plain.replace(u'#', u'/');
    EXPECT_EQ(scrambled, CTsmString::EnCode(plain));
    EXPECT_NE(scrambled, plain);

    // This reference must be read while decoding is off; with the switch on, the same text yields
    // other figures.
    const auto plainFields = fields(CWPLeistDaten(kRowText));
    CKodierSchalter::SetEncWP(false);
    CKodierSchalter::SetDecWP(true);
    EXPECT_EQ(fields(CWPLeistDaten(scrambled)), plainFields);
    // Reading unscrambles: a plain row is no longer understood.
    EXPECT_NE(fields(CWPLeistDaten(kRowText)), plainFields);
}

TEST_F(WPLeistDatenTest, ValidityTestsEveryFigureButTheSourceTemperature)
{
    // Each case changes one figure in a copy, so kRow stays intact for the others.
    auto with = [](auto change) {
        CWPLeistDaten r = kRow;
        change(r);
        return r;
    };
    struct Case {
        const char* name;
        CWPLeistDaten row;
        bool inverter;
        bool valid;
    };
    const Case cases[] = {
        {"complete row", kRow, true, true},
        {"source temperature is not tested", with([](auto& r) { r.m_fQuellTemp = -100; }), false, true},
        {"stage 0 of a fixed-speed heat pump", with([](auto& r) { r.m_fStufe = 0; }), false, true},
        {"stage 0 of an inverter", with([](auto& r) { r.m_fStufe = 0; }), true, false},
        {"input exactly 0.01", with([](auto& r) { r.m_fElLeist2 = 0.01f; }), false, false},
        {"no maximum flow temperature", with([](auto& r) { r.m_fMaxVorlaufTemp = 0; }), false, false},
        {"no COP 2", with([](auto& r) { r.m_fCOP2 = 0; }), false, false},
    };
    for (const auto& c : cases) {
        for (int type = 0; type <= 4; ++type) {
            EXPECT_EQ(c.row.IstGueltig(c.inverter, type), c.valid) << c.name << ", type " << type;
            // Pruefe accepts even the rows here that IstGueltig rejects, so its result does not
            // tell whether a row is complete.
            EXPECT_TRUE(c.row.Pruefe(type, c.inverter));
        }
    }
}

TEST_F(WPLeistDatenTest, CompletionComputesMissingFiguresByType)
{
    struct Case {
        const char* name;
        int type;
        CWPLeistDaten row;
        bool valid;
        // Expected heating output, electrical input, source output and COP at 35 and at the
        // second flow temperature.
        std::array<float, 8> expected;
    };
    // Source temperature 0, second flow 50, max flow 60.
    auto row = [](float h35, float h2, float e35, float e2, float q35, float q2, float c35, float c2) {
        return CWPLeistDaten(0, h35, h2, e35, e2, q35, q2, 50, 60, c35, c2, 0);
    };
    // Missing figures are 0. For brine, air and water 0.96 of the input counts as heat: brine
    // gives 6 + 0.96 * 2 = 7.92, although COP x input would be 9, and air gives 3 * 2 = 6 with 6 -
    // 1.92 = 4.08 from the source. Direct evaporation takes the full difference, 10 - 8 = 2. At
    // the second flow temperature 0.96 * 2.5 + 5 = 7.4, and the COP is 7.4 / 2.5 = 2.96.
    const Case cases[] = {
        {"brine: output from input and source output overrides COP x input",
         0,
         row(0, 7, 2, 2.5f, 6, 4.6f, 4.5f, 2.8f),
         true,
         {7.92f, 2, 6, 4.5f, 7, 2.5f, 4.6f, 2.8f}},
        {"air: output and source output from COP and input",
         1,
         row(0, 7, 2, 2.5f, 0, 4.6f, 3, 2.8f),
         true,
         {6, 2, 6 - 1.92f, 3, 7, 2.5f, 4.6f, 2.8f}},
        {"water: input from output and COP, source output from both",
         2,
         row(10, 7, 0, 2.5f, 0, 4.6f, 5, 2.8f),
         true,
         {10, 2, 10 - 1.92f, 5, 7, 2.5f, 4.6f, 2.8f}},
        {"direct evaporation: input from output and source output; the COP is not computed",
         3,
         row(10, 7, 0, 2.5f, 8, 4.6f, 0, 2.8f),
         false,
         {10, 2, 8, 0, 7, 2.5f, 4.6f, 2.8f}},
        {"second flow temperature: output from input and source output, then the COP",
         0,
         row(9, 0, 2, 2.5f, 7, 5, 4.5f, 0),
         true,
         {9, 2, 7, 4.5f, 2.4f + 5, 2.5f, 5, (2.4f + 5) / 2.5f}},
        {"an output of exactly 0.01 is neither given nor missing",
         0,
         row(0.01f, 7, 2, 2.5f, 6, 4.6f, 4.5f, 2.8f),
         false,
         {0.01f, 2, 6, 4.5f, 7, 2.5f, 4.6f, 2.8f}},
    };
    for (const auto& c : cases) {
        CWPLeistDaten r = c.row;
        // The result tells whether the row is valid after completion: a COP that is still 0 or an
        // output of exactly 0.01 makes it false.
        EXPECT_EQ(r.Vervollstaendige(c.type, false), c.valid) << c.name;
        const std::array<float, 8> got = {r.m_fHeizLeist35, r.m_fElLeist35, r.m_fQuellLeist35, r.m_fCOP35,
                                          r.m_fHeizLeist2,  r.m_fElLeist2,  r.m_fQuellLeist2,  r.m_fCOP2};
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5) << c.name << ", figure " << i;
    }
}

} // namespace
