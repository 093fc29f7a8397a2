/*
 * Checks the rules for feeding solar yield into a project, first as plain functions, then through
 * the document. The two rule tests compare tables of inputs with results worked out by hand and
 * need no started program. The document tests start the program, open the sample project and call
 * DoSolarEinspeisung with three lists of destinations, one entry a month, and the records for
 * heating, hot water and ground; what was served is then read from those records. Failures are
 * seen as the boxes they show.
 */
#include "support/solarfixture.h"

#include <app/frame/solarregeln.h>
#include <app/services/solar.h>
#include <datalib/solaregewinne.h>

namespace {

TEST(SolarRegelnTest, StorageFactorByStoreAndMonth)
{
    // The ratio r is volumen / bedarf, and monat counts from 0, so 0 is January and 11 December.
    // February takes x as it is, 50 x 0.02 / 1.1 = 0.909; January and December take half of it. No
    // row exceeds 1: in April 24 x 0.02 / 0.5 = 0.96 times five would be 4.8 and becomes 1.
    const struct Case {
        unsigned int volumen, bedarf;
        float flaeche;
        uint16_t monat;
        bool durchWP;
        float faktor;
    } cases[] = {
        // Two days' demand or less (r = 1.5): f = 1.1, x = 300 / 6 x 0.02 / 1.1.
        {300, 200, 6.0f, 0, true, 0.5f * 50.0f * 0.02f / 1.1f},
        {300, 200, 6.0f, 1, true, 50.0f * 0.02f / 1.1f},
        {300, 200, 6.0f, 2, true, 1.0f},
        {300, 200, 6.0f, 5, true, 1.0f},
        // r = 2.25 (an integer ratio would be 2): f = 0.9.
        {450, 200, 6.0f, 0, true, 0.5f * 75.0f * 0.02f / 0.9f},
        // r = 6: f = 0.5; April's five-fold share is capped.
        {1200, 200, 50.0f, 11, true, 0.5f * 24.0f * 0.02f / 0.5f},
        {1200, 200, 50.0f, 3, true, 1.0f},
        {1200, 200, 50.0f, 4, true, 1.0f},
        // Hot water not by the heat pump, or no demand.
        {300, 200, 6.0f, 0, false, 1.0f},
        {300, 0, 6.0f, 0, true, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WwSpeicherFaktorSolar(c.volumen, c.bedarf, c.flaeche, c.monat, c.durchWP), c.faktor,
                    1e-5f)
            << c.volumen << "/" << c.bedarf << " month " << c.monat;
    // The first row once more as a plain number, 0.5 / 1.1, so that the check does not rest on the
    // table's formula alone.
    EXPECT_NEAR(WwSpeicherFaktorSolar(300, 200, 6.0f, 0, true), 0.4545f, 1e-4f);

    // The box texts compared below come from the language library, so it is loaded first and freed
    // at the end.
    ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en")));
    // An area of 0.1 fails even with durchWP false, where a valid area gives 1: the input is
    // checked before that shortcut.
    EXPECT_EQ(failingBoxTexts([] { WwSpeicherFaktorSolar(300, 200, 0.1f, 0, false); }, 1).value(0),
              "Required data missing or data wrong\n(CKorvexDoc::WwSpeicherFaktorSolar)");
    EXPECT_EQ(failingBoxTexts([] { WwSpeicherFaktorSolar(300, 200, 6.0f, 12, true); }, 1).value(0),
              "Switch constant wrong\n(CKorvexDoc::WwSpeicherFaktorSolar)");
    CResManager::freeRes();
}

TEST(SolarRegelnTest, HeatingFeedTemperatureGoesUpToTheNextTen)
{
    // The sum of feed temperature and loss goes to the next ten above it, even when it is a full
    // ten already: 38 + 5 = 43 gives 50, 35 + 5 = 40 gives 50 too, and 0 gives 10.
    const struct Case {
        float vorlauf;
        unsigned int verlust;
        int temp;
    } cases[] = {{38.0f, 5, 50}, {35.0f, 5, 50}, {29.5f, 0, 30},
                 {30.0f, 0, 40}, {0.0f, 0, 10},  {55.2f, 8, 70}};
    for (const Case& c : cases)
        EXPECT_EQ(SolarHeizTemperatur(c.vorlauf, c.verlust), c.temp) << c.vorlauf << " + " << c.verlust;
}

// The document's distribution of the yield along the destinations.
class SolarEinspeisungTest : public SolarFixture {
protected:
    // Builds a list of anzahl entries: erste for the months before index bis, rest from there on.
    // monate(1, 0, 6) gives 1 from January to June and 0 from July to December.
    static CUIntArray monate(unsigned int erste, unsigned int rest, int bis = 12, int anzahl = 12)
    {
        CUIntArray l;
        for (int m = 0; m < anzahl; ++m)
            l.append(m < bis ? erste : rest);
        return l;
    }
};

TEST_F(SolarEinspeisungTest, AProjectWithASolarSystemOpensWhileTheModuleIsAttached)
{
    ASSERT_TRUE(starte());
    ASSERT_TRUE(ISolar::IstGeladen());
    CKorvexDoc* doc = oeffne(kProjekt);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(testUi().boxes().isEmpty());
    // The feed temperatures of hot water and heating follow the house in the system's record; the
    // file gets them when the project's data are saved.
    EXPECT_EQ(ISolar::get(kSolar, DID_SolSollTemp).GetUIntVal(), 50u);
    EXPECT_EQ(ISolar::get(kSolar, DID_SolSollTempH).GetUIntVal(), 35u);
    const QString text = datenbankText();
    // The slice runs from the section's heading to the end of the text, so the key must be missing
    // in the sections after it as well.
    const QString anlage = text.mid(text.indexOf("[probes solar]", 0, Qt::CaseInsensitive));
    EXPECT_FALSE(anlage.contains("SolSollTemp", Qt::CaseInsensitive)) << anlage.left(400).toStdString();
}

TEST_F(SolarEinspeisungTest, AcceptedOutputsFillTheirRecordsAndNothingElse)
{
    ASSERT_TRUE(starte());
    CKorvexDoc* doc = oeffne(kProjekt);
    ASSERT_NE(doc, nullptr);
    CSolareGewinne heizung(1), warmwasser(1), erdreich(1);
    // Heating first; heating again (not served twice); hot water from January to June only.
    ASSERT_TRUE(doc->DoSolarEinspeisung(monate(2, 2), monate(2, 2), monate(1, 0, 6), &heizung, &warmwasser,
                                        &erdreich));
    EXPECT_TRUE(testUi().boxes().isEmpty());
    for (uint16_t m = 0; m < 12; ++m) {
        EXPECT_TRUE(heizung.IstTempEingetragen(m)) << m;
        // Heating is entered in full tens, the steps in which SolarHeizTemperatur answers.
        EXPECT_EQ(static_cast<int>(heizung.GetGewinnTemp(m)) % 10, 0) << m;
        EXPECT_GE(heizung.GetGewinnTemp(m), 40.0f) << m;
        EXPECT_EQ(warmwasser.IstTempEingetragen(m), m < 6) << m;
        EXPECT_FALSE(erdreich.IstTempEingetragen(m)) << m;
    }
    // Hot water at the set temperature plus the exchanger losses, at most the collector's yield.
    EXPECT_FLOAT_EQ(warmwasser.GetGewinnTemp(0), 55.0f);
    // Index 5 is June, the last month in which the third list still names hot water.
    EXPECT_GT(warmwasser.GetGewinnWert(5), 0.0f);
    EXPECT_LE(warmwasser.GetGewinnWert(5), 5.0f * 1.0f + 0.001f);

    // Without destinations no record gets an entry.
    CSolareGewinne leer(1);
    // One record stands for all three destinations, so an entry made for any of them would show up
    // in it.
    ASSERT_TRUE(doc->DoSolarEinspeisung(monate(0, 0), monate(0, 0), monate(0, 0), &leer, &leer, &leer));
    for (uint16_t m = 0; m < 12; ++m)
        EXPECT_FALSE(leer.IstTempEingetragen(m));
}

TEST_F(SolarEinspeisungTest, AListOfElevenMonthsStopsBeforeAnyMonth)
{
    ASSERT_TRUE(starte());
    CKorvexDoc* doc = oeffne(kProjekt);
    ASSERT_NE(doc, nullptr);
    CSolareGewinne heizung(1), warmwasser(1), erdreich(1);
    // An entry made beforehand shows whether the call touches the record before it has checked its
    // lists; 30 degrees must still stand in January afterwards.
    heizung.SetGewinn(0, 30.0f, 1.5f, 1);
    // The first box names the second list, P2, as the wrong one, the other reports the failed
    // distribution as a whole.
    testUi().expectBox(fw::IDOK, "Required data missing or data wrong\n(CKorvexDoc::DoSolarEinspeisung(P2))");
    testUi().expectBox(fw::IDOK, "Could not compute results\n(SolarEinspeisung)");
    EXPECT_FALSE(doc->DoSolarEinspeisung(monate(2, 2), monate(1, 1, 12, 11), monate(0, 0), &heizung,
                                         &warmwasser, &erdreich));
    EXPECT_FLOAT_EQ(heizung.GetGewinnTemp(0), 30.0f);
    for (uint16_t m = 1; m < 12; ++m)
        EXPECT_FALSE(heizung.IstTempEingetragen(m) || warmwasser.IstTempEingetragen(m));
    // The wait cursor must be released on the failing path too.
    EXPECT_EQ(testUi().waitCursorDepth(), 0);
}

TEST_F(SolarEinspeisungTest, AProjectThatDoesNotUseItsSolarSystemLeavesTheRecords)
{
    // The database is changed before starte(), so that the program opens the project with its
    // solar system switched off.
    kopiere(QStringLiteral("tsmdaten.bib"));
    schreibe(QStringLiteral("tsmdaten.bib"),
             MitSolaranlage(lies(QStringLiteral("tsmdaten.bib")), "1", "2", "3", false));
    ASSERT_TRUE(starte());
    CKorvexDoc* doc = oeffne(kProjekt);
    ASSERT_NE(doc, nullptr);
    CSolareGewinne heizung(1);
    // The April entry must outlive the call, which still returns true. Two records are null here:
    // with the system unused, the call succeeds without them.
    heizung.SetGewinn(3, 30.0f, 1.5f, 1);
    EXPECT_TRUE(
        doc->DoSolarEinspeisung(monate(2, 2), monate(1, 1), monate(3, 3), &heizung, nullptr, nullptr));
    for (uint16_t m = 0; m < 12; ++m)
        EXPECT_EQ(heizung.IstTempEingetragen(m), m == 3);
    EXPECT_FLOAT_EQ(heizung.GetGewinnWert(3), 1.5f);
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

} // namespace
