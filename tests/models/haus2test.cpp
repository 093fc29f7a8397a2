/*
 * Tests the house model CHaus2 from loading and repairing a record to the heating and hot-water
 * results drawn from it. Each test opens a project made of the fixture house with some lines
 * replaced, fills a CHaus2 from it and compares results with hand-worked numbers. The fake context
 * stands in for the surroundings: it counts invalidations, supplies heat pump outputs and logs the
 * requests for them. Boxes are part of the expected behaviour, so tests announce them beforehand
 * and often count them, above all for warnings that may come only once until the evaluation is
 * invalidated.
 */
#include "modellfixture.h"
#include "modellkontextfake.h"

#include <app/models/haus2.h>
#include <app/models/modellwerte.h>
#include <app/models/wawadaten.h>

#include <framework/userexception.h>

#include <cmath>
#include <functional>

using namespace modeltest;

namespace {

const QString kHaus = QStringLiteral("Testprojekt_HausX");
const QString kPruefort = QStringLiteral("Prüfort 12345 (D) (bib)");

class Haus2Test : public ModellTest {
protected:
    void SetUp() override
    {
        ModellTest::SetUp();
        // Invalidating the evaluation lets the warnings come again.
        kontext.beimUngueltig = [] {
            GetOptionsManager()->ResetWarnStatus();
            GetOptionsManager()->SetLongOption(OPT_WarnKeinHeizen, 1);
        };
    }
    // The fixture house's lines with some of them replaced or added.
    static QString hausZeilen(const std::map<QString, QString>& werte)
    {
        return zeilen(QStringLiteral("Testprojekt_HausX"), werte);
    }
    // Runs a call that must fail with the given number of boxes and returns their texts in order.
    // An error that passes through several methods leaves one text for each method that reports
    // it, the innermost first.
    QStringList fehler(const std::function<void()>& call, int boxes) { return failingBoxTexts(call, boxes); }
    // Counts every box since the start of the test, so later checks compare with a count taken
    // before or name the running total.
    int boxen() const { return static_cast<int>(testUi().boxes().size()); }

    FakeModellKontext kontext;
};

TEST_F(Haus2Test, RepairOnLoadAndWrittenAfterSave)
{
    // werte are the lines changed before loading, gespeichert the lines looked at in the saved
    // copy. Fields not listed there are not checked.
    struct Case {
        const char* what;
        std::map<QString, QString> werte;
        std::map<QString, QString> gespeichert;
    };
    // A value of 1000 or more means not given and is replaced from the climate location; 999
    // stays. An empty location replaces the three values even when they were given. The minimum
    // return must be at least the room temperature and below the flow: with room 20 and flow 55,
    // 20 and 35 stay, while 19 and 55 become 24. With a flow of 20 no value fits, and 24 is
    // written all the same.
    const Case cases[] = {
        {"complete house stays", {}, {{"Klimaort", kPruefort}, {"NAT", "-12"}, {"MRU", "20"}}},
        {"empty climate location takes the default and its values",
         {{"Klimaort", ""}, {"NAT", "5.0"}, {"WLF", "0.5"}, {"SNK", "0.7"}},
         {{"Klimaort", kPruefort}, {"NAT", "-12"}, {"WLF", "2.1"}, {"SNK", "1.5"}}},
        {"not given values from the climate location",
         {{"NAT", "1000"}, {"WLF", "1000"}, {"SNK", "1000.5"}},
         {{"NAT", "-12"}, {"WLF", "2.1"}, {"SNK", "1.5"}}},
        {"values up to 999 stay",
         {{"NAT", "999"}, {"WLF", "0.5"}, {"SNK", "999"}},
         {{"NAT", "999"}, {"WLF", "0.5"}, {"SNK", "999"}}},
        {"linked locations follow the climate location",
         {{"Wetterort", "Irgendwo"}, {"Sonnenort", ""}},
         {{"Wetterort", "StandardW_(bib)"}, {"Sonnenort", "Sonnenort 12345 (D) (bib)"}}},
        {"climate location without links",
         {{"Klimaort", "Kaltort 12399 (D) (bib)"}, {"NAT", "1000"}},
         {{"Wetterort", "<calculated from climate>"}, {"Sonnenort", "StandardS_(bib)"}, {"NAT", "-20"}}},
        {"house without location",
         {{"Klimaort", "<without location>"},
          {"WLF", "1.0"},
          {"SNK", "1.0"},
          {"Wetterort", ""},
          {"Sonnenort", ""}},
         {{"Klimaort", "<without location>"},
          {"Wetterort", "<without location>"},
          {"Sonnenort", "<without location>"},
          {"WLF", "1"}}},
        {"minimum return at flow temperature", {{"MRU", "55"}}, {{"MRU", "24"}}},
        {"minimum return below room temperature", {{"MRU", "19"}}, {{"MRU", "24"}}},
        {"minimum return between room and flow", {{"MRU", "35"}}, {{"MRU", "35"}}},
        {"minimum return with a low flow", {{"MRU", "20"}, {"HeizVorlauf", "20.0"}}, {{"MRU", "24"}}},
    };
    // All houses go into one project, each under its description, so a single open() serves the
    // whole table.
    std::map<QString, QString> haeuser;
    for (const auto& c : cases)
        haeuser[QString(c.what) + "_HausX"] = hausZeilen(c.werte);
    open(haeuser);
    for (const auto& c : cases) {
        CHaus2 h;
        fill(h, QString(c.what) + "_HausX");
        EXPECT_EQ(h.GetName(), c.what);
        const QString kopie = QString(c.what) + " Kopie_HausX";
        // Saving under a new name writes the repaired values to the copy, while the object keeps
        // the name it was loaded with.
        h.SaveAs(kopie);
        EXPECT_EQ(h.getConsumerName(), QString(c.what) + "_HausX");
        auto datei = section(kopie);
        for (const auto& [key, value] : c.gespeichert) {
            bool zahl = false;
            // Numbers are compared as numbers, because the file may write them in another form
            // than the table; everything else must match as text.
            const double erwartet = value.toDouble(&zahl);
            if (zahl)
                EXPECT_NEAR(datei[key].toDouble(), erwartet, 1e-4) << c.what << " " << key.toStdString();
            else
                EXPECT_EQ(datei[key], value) << c.what << " " << key.toStdString();
        }
    }
    // The repairs happen silently.
    EXPECT_EQ(boxen(), 0);
}

TEST_F(Haus2Test, DerivedValuesAndRelevance)
{
    open();
    CHaus2 h;
    EXPECT_FALSE(h.IstInitialisiert());
    fill(h, kHaus);
    EXPECT_TRUE(h.IstInitialisiert());
    EXPECT_EQ(h.GetName(), "Testprojekt");
    // Floor heating is off: its stored 40 % read as 0.
    EXPECT_EQ(WertInt(h.getWert(DID_DeckungFB)), 0);
    EXPECT_EQ(WertInt(h.getWert(DID_DeckungRA)), 100);
    EXPECT_FLOAT_EQ(h.GetAuslegungVorlauf(), 55.0f);
    EXPECT_FLOAT_EQ(h.GetAuslegungRuecklauf(), 45.0f);
    EXPECT_FLOAT_EQ(h.GetMinVorlaufTemp(), 30.0f);
    EXPECT_FLOAT_EQ(h.GetHeizkurvenExponent(), 1.3f);
    EXPECT_FLOAT_EQ(h.GetDeckungFlaechenheizung(), 0.0f);

    struct Case {
        TKorvexDatenID id;
        bool relevant;
    };
    const Case cases[] = {
        {DID_NormwaermeBedarf, true},
        {DID_DeckungFB, false},
        {DID_ExponentRA, true},
        {DID_DeckungWH, false},
        {DID_WWproTag, true},
        {DID_BKZ, false},
        {DID_HKL, false},
        {DID_HPV, false},
        {DID_ProjMitPv, true},
        {DID_GewinnIntern, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(h.IstWertRelevant(c.id), c.relevant) << c.id;
    // A value that is not relevant appears in the report as dashes, not as its number.
    CTsmVariant v;
    h.GetHausReportDaten(DID_DeckungFB, v);
    EXPECT_EQ(v.GetStringVal(), "--");
    h.GetHausReportDaten(DID_NormwaermeBedarf, v);
    EXPECT_FLOAT_EQ(WertFloat(v), 8.0f);

    // With a demand index the litres a day follow from it; without hot water by the heat pump its
    // values are not relevant.
    h.SaveWert(DID_BBK, CTsmVariant(true), 0);
    // The 256 litres replace the stored daily amount while the index is on; the hot-water test
    // shows where they come from.
    EXPECT_EQ(WertInt(h.getWert(DID_WWproTag)), 256);
    EXPECT_TRUE(h.IstWertRelevant(DID_BKZ));
    // The demand index stays switched on here, so this shows that hot water by the heat pump is
    // the stronger condition.
    h.SaveWert(DID_WWmitWP, CTsmVariant(0), 0);
    EXPECT_FALSE(h.IstWertRelevant(DID_WWproTag));
    EXPECT_FALSE(h.IstWertRelevant(DID_BKZ));
    EXPECT_FALSE(h.IstKuehlProjekt(u"x"));
    EXPECT_FALSE(h.IstAbluftProjekt(u"x"));
}

TEST_F(Haus2Test, SolarDestinations)
{
    struct Case {
        const char* text;
        std::vector<unsigned int> ziele;
    };
    // An entry counts only once its closing # is there: "1#2" gives 1 and then zeros. Text that is
    // no number reads as 0, missing months are 0 and entries after the twelfth are dropped. The 7
    // shows that the parser does not limit the values.
    const Case cases[] = {
        {"1#2#3#0#0#0#0#0#0#0#0#3#", {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
        {"1#2", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"2#2#2#2#2#2#2#2#2#2#2#2#2#2#", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"x#7#", {0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Filled with 9 beforehand, so a month the parser does not write would show up.
        CUIntArray ziele(12, 9);
        CHaus2::SetSolarWohin(CTsmString(QString::fromUtf8(c.text)), ziele);
        EXPECT_EQ(std::vector<unsigned int>(ziele.begin(), ziele.end()), c.ziele) << c.text;
    }

    open({{kHaus, hausZeilen({{"SolarWohin2", "0#0#0#0#0#3#3#0#0#0#0#0#"}})}});
    CHaus2 h;
    CUIntArray ziele(12, 1);
    // Before fill the object refuses to save: the first box gives the cause, the second comes from
    // the saving method around it.
    EXPECT_EQ(fehler([&] { h.SetSolarWohin(ziele, 1, 1); }, 2),
              (QStringList{"Object not initialized\n(CHaus2::SetSolarWohin())",
                           "Error when saving component\n(Haus2::SetSolarWohin)"}));
    fill(h, kHaus);
    // Months count from 0 and outputs from 1, so this is June of SolarWohin2.
    EXPECT_EQ(h.GetSolarWohin(5, 2), 3u);
    EXPECT_TRUE(h.HatSolarWohin(3));
    EXPECT_FALSE(h.HatSolarWohin(1));
    h.SetSolarWohin(ziele, 1, 1);
    // A new destination changes the results, so the evaluation must be invalidated, and exactly
    // once.
    EXPECT_EQ(kontext.ungueltig, 1);
    EXPECT_TRUE(h.HatSolarWohin(1));
    // Read from the project itself, which shows that setting the destinations also saves them.
    EXPECT_EQ(section(kHaus)["SolarWohin1"], "1#1#1#1#1#1#1#1#1#1#1#1#");

    h.SetSolarWohin(CTsmString(u"2#0#"), 3);
    EXPECT_EQ(h.GetSolarWohinArray(3).value(0), 2u);
    const QString fehlt = "Required data missing or data wrong\n(";
    // Month 12 is one past December, and outputs run from 1 to 3. Each failing check has its own
    // text, so the test also tells which one caught the value.
    EXPECT_EQ(fehler([&] { h.GetSolarWohin(12, 1); }, 1), QStringList{fehlt + "CHaus2::GetSolarWohin(us))"});
    EXPECT_EQ(fehler([&] { h.GetSolarWohin(0, 4); }, 1), QStringList{fehlt + "CHaus2::GetSolarWohin2(us))"});
    EXPECT_EQ(fehler([&] { h.GetSolarWohin(uint16_t(0)); }, 1),
              QStringList{fehlt + "CHaus2::GetSolarWohin())"});
    // The array must hold all twelve months; eleven are refused before anything is saved.
    EXPECT_EQ(fehler([&] { h.SetSolarWohin(CUIntArray(11), 1, 0); }, 2),
              (QStringList{fehlt + "CHaus2::SetSolarWohin())",
                           "Error when saving component\n(Haus2::SetSolarWohin)"}));
    // A text for a wrong output is shown, and the caller goes on.
    testUi().expectBox(fw::IDOK);
    testUi().expectBox(fw::IDOK);
    h.SetSolarWohin(CTsmString(u"1#"), 4);
    EXPECT_EQ(testUi().boxes().last().text, "Could not compute results\n(Haus2::SetSolarWohin(s))");
}

TEST_F(Haus2Test, HeatingDemandOfMonthsAndTheWarningWithoutHeating)
{
    open({{"Warm_HausX", hausZeilen({{"Klimaort", "Warmort 12388 (D) (bib)"}})}});
    CHaus2 h;
    fill(h, kHaus);
    // Nine heating months; 8 kW at -12 °C, room 20 °C.
    float bedarf = 0;
    h.MomHeizbedarf(0, bedarf, false);
    // The demand falls in line with the distance to room temperature: 5.5 of 8 kW is 22 of the 32
    // K between 20 °C and -12 °C, as for a month at -2 °C.
    EXPECT_NEAR(bedarf, 5.5f, 1e-4f);
    h.MomHeizbedarf(0, bedarf, true);
    // The two yearly gains are spread over the nine heating months at 720 hours each: 7000 / 9 /
    // 720 is about 1.08 kW, which leaves 4.42 kW.
    EXPECT_NEAR(bedarf, 5.5f - (3000.0f + 4000.0f) / 9 / 720, 1e-4f);
    // July is no heating month: no solar gain, and no demand.
    EXPECT_FLOAT_EQ(h.getSolarGewinn(6, 9), 0.0f);
    h.MomHeizbedarf(6, bedarf, true);
    EXPECT_FLOAT_EQ(bedarf, 0.0f);
    h.GetMonatsHeizbedarf(4.0f, bedarf, true);
    EXPECT_NEAR(bedarf, 4.0f - 7000.0f / 9 / 720, 1e-4f);
    float summe = 0;
    for (uint16_t m = 0; m < 12; ++m) {
        h.MomHeizbedarf(m, bedarf, false);
        summe += bedarf * 720;
    }
    // The yearly energy counts each month with 720 hours too, so the sum of the twelve monthly
    // demands has to meet it.
    EXPECT_NEAR(h.GetJahresHeizenergie(false), summe, 0.5f);
    EXPECT_EQ(fehler([&] { h.MomHeizbedarf(12, bedarf, true); }, 1),
              QStringList{"Required data missing or data wrong\n(CHaus2::GetMomentanerHeizbedarf(2))"});

    // No month cold enough: demand 0, the information once until the evaluation is invalidated.
    CHaus2 warm;
    fill(warm, "Warm_HausX");
    // The count is taken here because the failing call above has already shown a box.
    const int vorher = boxen();
    testUi().expectBox(fw::IDOK, "There is no month as cold as to heat the building.");
    // Neither 0 nor a possible demand, so the check proves that the call wrote its result.
    bedarf = -1;
    warm.MomHeizbedarf(0, bedarf, true);
    EXPECT_FLOAT_EQ(bedarf, 0.0f);
    warm.GetMonatsHeizbedarf(-5, bedarf, true);
    EXPECT_EQ(warm.GetJahresHeizenergie(true), 0.0f);
    EXPECT_EQ(boxen(), vorher + 1);
    // Invalidating arms the warning again, through the function set in SetUp.
    kontext.SetAlleUngueltig();
    testUi().expectBox(fw::IDOK, "There is no month as cold as to heat the building.");
    warm.GetMonatsHeizbedarf(-5, bedarf, true);
    EXPECT_FLOAT_EQ(bedarf, 0.0f);
    EXPECT_EQ(boxen(), vorher + 2);
}

TEST_F(Haus2Test, StandardHeatLoadFromYearlyEnergy)
{
    open({{"Warm_HausX", hausZeilen({{"Klimaort", "Warmort 12388 (D) (bib)"}})},
          {"Flach_HausX", hausZeilen({{"NAT", "20.0"}})}});
    CHaus2 h;
    fill(h, kHaus);
    struct Case {
        float last;
        float erwartet;
    };
    // Rising from 10 ends on the first tenth that reaches the energy; falling, on the last tenth above it.
    const Case cases[] = {{12.35f, 12.4f}, {25.0f, 25.0f}, {4.25f, 4.3f}, {8.0f, 8.1f}};
    for (const auto& c : cases) {
        // Turns the calculation round: the yearly energy is worked out for a known load, the
        // stored load goes back to 8, and the search has to find the known load again from the
        // energy alone.
        h.getWert(DID_NormwaermeBedarf) = c.last;
        const float energie = h.GetJahresHeizenergie(true);
        h.getWert(DID_NormwaermeBedarf) = 8.0f;
        // The search moves in tenths. Upwards 12.35 ends on 12.4; downwards 8.0 ends on 8.1,
        // because 8.0 itself is no longer above the energy. The tolerance of 0.051 leaves room for
        // rounding but not for a whole step.
        EXPECT_NEAR(h.BerechneNormwaermeBedarf(energie), c.erwartet, 0.051f) << c.last;
        // The search may try loads, but the stored one must be unchanged afterwards.
        EXPECT_FLOAT_EQ(WertFloat(h.getWert(DID_NormwaermeBedarf)), 8.0f);
    }
    EXPECT_FLOAT_EQ(h.BerechneNormwaermeBedarf(0), 0.0f);

    // No heating month, or a design temperature at room temperature: the error, never an endless
    // search; the load stays.
    for (const char* name : {"Warm_HausX", "Flach_HausX"}) {
        CHaus2 falsch;
        fill(falsch, name);
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(falsch.BerechneNormwaermeBedarf(5000), fw::UserException) << name;
        EXPECT_TRUE(testUi().boxes().last().text.startsWith("Could not compute results")) << name;
        EXPECT_FLOAT_EQ(WertFloat(falsch.getWert(DID_NormwaermeBedarf)), 8.0f);
    }
}

TEST_F(Haus2Test, FlowTemperatureAndItsWarning)
{
    open({{"Fest_HausX", hausZeilen({{"HOK", "1"}})}, {"Ohne_HausX", hausZeilen({{"RadiatorenHeiz", "0"}})}});
    GetOptionsManager()->SetLongOption(OPT_WarnVorlauf1, 1);
    CHaus2 h;
    fill(h, kHaus);
    float vorlauf = 0;
    // January: 5.5 of 8 kW.
    h.MomentaneVorlaufTemp(uint16_t(0), 1.0f, vorlauf, false);
    // The flow lies above the 20 °C room by the design difference of 35 K times the load share to
    // the power 1 / 1.3: 0.6875 gives about 26.2 K, so 46.2 °C.
    EXPECT_NEAR(vorlauf, 35 * std::pow(5.5f / 8, 1 / 1.3f) + 20, 1e-3f);
    // The full load gives the design flow; a quarter of it would be 32.05, raised to 30 only below.
    h.MomentaneVorlaufTemp(-12.0f, 1.0f, vorlauf, false);
    EXPECT_NEAR(vorlauf, 55.0f, 1e-3f);
    h.MomentaneVorlaufTemp(12.0f, 1.0f, vorlauf, false);
    EXPECT_NEAR(vorlauf, 35 * std::pow(0.25f, 1 / 1.3f) + 20, 1e-3f);
    h.MomentaneVorlaufTemp(uint16_t(4), 1.0f, vorlauf, false); // May: 1.5 kW
    // The curve alone would give about 29.7 °C for 1.5 of 8 kW; the minimum flow of 30 °C lifts
    // it.
    EXPECT_NEAR(vorlauf, 30.0f, 1e-3f);
    EXPECT_EQ(boxen(), 0);

    // Above the design flow: the information once until the evaluation is invalidated.
    testUi().expectBox(fw::IDOK, "Calculated flow heating water temperature is greater than designed");
    h.MomentaneVorlaufTemp(uint16_t(0), 2.0f, vorlauf, false);
    EXPECT_GT(vorlauf, 55.0f);
    h.MomentaneVorlaufTemp(uint16_t(0), 2.0f, vorlauf, false);
    // At -20 °C, colder than the design point of -12 °C, the flow also exceeds 55 °C, but the
    // warning has been given already.
    h.MomentaneVorlaufTemp(-20.0f, 1.0f, vorlauf, false);
    EXPECT_EQ(boxen(), 1);
    kontext.SetAlleUngueltig();
    // With the last argument true the call stays silent although the warning is armed again. The
    // next call still shows it, so a silent call does not use it up.
    h.MomentaneVorlaufTemp(uint16_t(0), 2.0f, vorlauf, true);
    EXPECT_EQ(boxen(), 1);
    testUi().expectBox(fw::IDOK, "Calculated flow heating water temperature is greater than designed");
    h.MomentaneVorlaufTemp(uint16_t(0), 2.0f, vorlauf, false);
    EXPECT_EQ(boxen(), 2);

    CHaus2 fest;
    fill(fest, "Fest_HausX");
    // With HOK set the flow stays at the design value whatever the load. The month is not looked
    // up, so even 40 raises no error.
    for (uint16_t m : {0, 6, 40}) {
        fest.MomentaneVorlaufTemp(m, 3.0f, vorlauf, false);
        EXPECT_FLOAT_EQ(vorlauf, 55.0f);
    }
    CHaus2 ohne;
    fill(ohne, "Ohne_HausX");
    // Radiators are off and so is the floor heating, which leaves nothing to calculate a curve
    // from. The month and the temperature versions share an inner step but end in their own text.
    EXPECT_EQ(fehler([&] { ohne.MomentaneVorlaufTemp(uint16_t(0), 1.0f, vorlauf, false); }, 3),
              (QStringList{"Exception", "Could not compute results\n(Haus2::MomentaneVorlaufTemp3)",
                           "Could not compute results\n(Haus2::MomentaneVorlaufTemp1)"}));
    EXPECT_EQ(fehler([&] { ohne.MomentaneVorlaufTemp(0.0f, 1.0f, vorlauf, false); }, 3).last(),
              "Could not compute results\n(Haus2::MomentaneVorlaufTemp2)");
}

TEST_F(Haus2Test, HotWaterOfTheMonth)
{
    open({{"Index_HausX", hausZeilen({{"BBK", "1"}})},
          {"Ohne_HausX", hausZeilen({{"WWmitWP", "0"}})},
          {"Verlust_HausX", hausZeilen({{"GSV", "600"}, {"ZIV", "600"}, {"WWTVerluste", "5"}})}});
    // Fixed outputs for the three kinds asked for. Kind 1 gives 8 and kind 2 gives 2, so the
    // results below divide by 8 for the running time and by 8 / 2 = 4 for the electrical energy;
    // the 6 of kind 0 enters neither.
    kontext.leistung = [](int art, float, float) { return art == 0 ? 6.0f : art == 1 ? 8.0f : 2.0f; };
    struct Case {
        const char* haus;
        float monat;
        unsigned int liter;
    };
    // A month has 30 days: 200 litres at 0.046704 kWh each make 9.3408 kWh a day and 280.224 a
    // month. The index gives 12 kWh a day, and 12 / 0.046704 = 256.9 is cut to 256 litres. The
    // yearly losses of 600 + 600 add 100 a month but leave the litres at 200.
    const Case cases[] = {
        {"Testprojekt_HausX", 280.224f, 200},
        {"Index_HausX", 360.0f, 256},
        {"Ohne_HausX", 0.0f, 200},
        // 100 kWh a month of losses on top.
        {"Verlust_HausX", 380.224f, 200},
    };
    for (const auto& c : cases) {
        CHaus2 h;
        fill(h, c.haus);
        float monat = -1;
        h.MonatlicherWWbedarf(3, monat);
        EXPECT_NEAR(monat, c.monat, 1e-3f) << c.haus;
        // The version for all twelve months must agree with the one for a single month, as the
        // demand does not change over the year.
        float monate[12];
        h.MonatlicherWWbedarf(monate);
        EXPECT_NEAR(monate[11], c.monat, 1e-3f) << c.haus;
        EXPECT_EQ(h.GetWWproTag(), c.liter) << c.haus;
    }

    CHaus2 h;
    fill(h, kHaus);
    CWawaDaten w;
    // Source temperature and highest flow are inputs that the caller sets; the house fills in the
    // rest.
    w.m_fQuellTemp = 2;
    w.m_iMaxVorlaufTemp = 55;
    h.WarmwasserEnergie(0, w, 0, false);
    EXPECT_EQ(w.m_iSpeicherTyp, 2);
    EXPECT_EQ(w.m_iLiterProTag, 200);
    EXPECT_EQ(w.m_iSollTemp, 50);
    EXPECT_EQ(w.m_iEintrittsTemp, 40);
    // The outputs are asked for at two flow temperatures, 45 and then 50, each time for kinds 0, 1
    // and 2 and at the source temperature of 2 set above.
    EXPECT_EQ(kontext.log, (QStringList{"0 2 45", "1 2 45", "2 2 45", "0 2 50", "1 2 50", "2 2 50"}));
    EXPECT_NEAR(w.m_fWWEnergie, 280.224f, 1e-2f);
    EXPECT_NEAR(w.m_fLaufzeit, 280.224f / 8, 1e-2f);
    EXPECT_NEAR(w.m_fElEnergie, 280.224f / 4, 1e-2f);
    // A given daily energy sets the litres.
    h.WarmwasserEnergie(0, w, 11.676f, false);
    // 11.676 kWh a day at 0.046704 kWh per litre are 250 litres, which take the place of the
    // stored 200.
    EXPECT_EQ(w.m_iLiterProTag, 250);

    // Losses of the store: the litres of the daily losses come on top; with climate data the
    // temperature losses are left out.
    CHaus2 verlust;
    fill(verlust, "Verlust_HausX");
    verlust.WarmwasserEnergie(0, w, 0, false);
    EXPECT_EQ(w.m_iTempVerluste, 5);
    // 100 kWh a month are 3.33 a day, or 71.4 litres at 0.046704 kWh, cut to 71.
    EXPECT_EQ(w.m_iLiterProTag, 200 + 71);
    verlust.WarmwasserEnergie(0, w, 0, true);
    EXPECT_EQ(w.m_iTempVerluste, 0);

    CHaus2 ohne;
    fill(ohne, "Ohne_HausX");
    w.m_iLiterProTag = 1;
    ohne.WarmwasserEnergie(0, w, 0, false);
    EXPECT_FLOAT_EQ(w.m_fWWEnergie, 0.0f);
    // Months run from 0 to 11, so 12 is refused with a single box.
    EXPECT_EQ(fehler([&] { h.WarmwasserEnergie(12, w, 0, false); }, 1),
              QStringList{"Required data missing or data wrong\n(CHaus2::WarmwasserEnergie)"});
}

} // namespace
