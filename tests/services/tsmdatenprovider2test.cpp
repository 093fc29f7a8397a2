/*
 * Tests CTsmdatenProvider2, which reads and writes climate, weather, ground, sunshine, soil and
 * heat pump data as rows of numbers separated by "#". The fixture starts from a small library
 * text, and the tests either read it, or save something and read it back through the same
 * provider. Weather and ground data can also be calculated from a climate location, in which case
 * nothing is stored for them. Most failures show a chain of boxes, the cause first and then the
 * operation that was interrupted, before the exception arrives.
 */
#include "datalib/globtestutil.h"

#include <app/models/wpdatenarray.h>
#include <app/services/globals.h>
#include <app/services/tsmdatenprovider2.h>

#include <datalib/global.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Counts up in steps of one and closes each number with "#": plainRow(3, 1) gives "1#2#3#". The
// closing sign matters, because a last number without it is not read.
QString plainRow(int count, float first)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::number(first + i) + "#";
    return text;
}

// A library with a climate location, its linked locations, and weather and ground data, as the
// write target.
class Provider2Test : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        InitGlobaleTexte();
        CTsmdatenProvider::get().remove();
        CTsmdatenProvider2::release();
        // Some gaps are intended. Leer (D) is listed as a location but has no climate data, Rest
        // ends in a number without "#", Grund has only eleven months, and WP A starts with a
        // leftover row 7.
        const QString bib = "[Bibo]\nVersion=4.5\n"
                            "[Klimaorte]\nBerlin (D)\nLeer (D)\n"
                            "[Klimadaten]\n"
                            "Berlin (D)=-1.0#0.5#4.0#8.5#13.0#16.0#17.5#17.0#13.5#9.0#4.0#0.5#\n"
                            "Berlin (D)nat=-14.0\nBerlin (D)wlf=999\nBerlin (D)snk=1000\n"
                            "Berlin (D)wort=Wetter Berlin\n"
                            "[Wetterdaten]\n"
                            "Kurz=" +
                            plainRow(60, 1) + "\nLang=" + plainRow(70, 1) + "\nRest=" + plainRow(3, 1) +
                            "4.5\n"
                            "[Bodendaten]\nGrund=1#2#3#4#5#6#7#8#9#10#11#\n"
                            "[Sonnendaten]\nSonnig=50#80#120#160#200#210#220#200#150#100#60#40#\n"
                            "[WP A]\nLeistDaten7=1#2#3#\n";
        start(bib, nullptr, 1);
    }
    void TearDown() override
    {
        // Released in front of the first provider, in the reverse of the usual order of use, and
        // before the base class takes down the environment.
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }
    CTsmdatenProvider2& p2() { return CTsmdatenProvider2::get(); }
    // Copies n values into a vector, so that a whole row can be compared at once; v must point to
    // at least n floats.
    static std::vector<float> vec(const float* v, int n) { return std::vector<float>(v, v + n); }
};

TEST_F(Provider2Test, ClimateLocationValuesAndLinkedLocations)
{
    float temps[12];
    p2().getKlimaMonatsTemps(u"Berlin (D)", temps);
    EXPECT_EQ(vec(temps, 12),
              (std::vector<float>{-1.0f, 0.5f, 4, 8.5f, 13, 16, 17.5f, 17, 13.5f, 9, 4, 0.5f}));
    // Months count from 0, so 6 is the seventh value of the row.
    EXPECT_FLOAT_EQ(p2().getKlimaMonatsTemp(u"Berlin (D)", 6), 17.5f);
    EXPECT_FLOAT_EQ(p2().getNormAussenTemp(u"Berlin (D)").GetFloatVal(), -14.0f);
    // 999 is a value, 1000 means "not given".
    EXPECT_FLOAT_EQ(p2().getStandortWLF(u"Berlin (D)").GetFloatVal(), 999.0f);
    EXPECT_FLOAT_EQ(p2().getStandortSNK(u"Berlin (D)").GetFloatVal(), 0.0f);
    EXPECT_EQ(p2().getWetterort(u"Berlin (D)"), "Wetter Berlin");
    // The library names a weather location for Berlin but no ground or sunshine location, so these
    // two return their defaults.
    EXPECT_EQ(p2().getBodenort(u"Berlin (D)"), "<calculated from climate>");
    EXPECT_EQ(p2().getSonnenort(u"Berlin (D)"), "StandardS_(bib)");

    const float neu[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.26f};
    p2().saveKlimaMonatsTemps(u"Leer (D)", neu);
    p2().saveNormAussenTemp(u"Leer (D)", -12.0f);
    p2().saveStandortWLF(u"Leer (D)", 0.05f);
    p2().saveStandortSNK(u"Leer (D)", 2.5f);
    p2().getKlimaMonatsTemps(u"Leer (D)", temps);
    EXPECT_FLOAT_EQ(temps[11], 12.3f); // one decimal is stored
    EXPECT_FLOAT_EQ(p2().getNormAussenTemp(u"Leer (D)").GetFloatVal(), -12.0f);
    // 0.05 was saved but 0 is read. The small value is stored as the 1000 that means "not given",
    // as the raw entry below confirms, and reading turns that into 0. The 2.5 saved for the other
    // value is kept.
    EXPECT_FLOAT_EQ(p2().getStandortWLF(u"Leer (D)").GetFloatVal(), 0.0f);
    EXPECT_FLOAT_EQ(p2().getStandortSNK(u"Leer (D)").GetFloatVal(), 2.5f);
    CTsmString stored;
    IGlobal::ReadIniString(u"Klimadaten", u"Leer (D)wlf", stored, {});
    EXPECT_EQ(stored.toDouble(), 1000.0);

    float sun[12];
    p2().getSonnenMonatsStd(u"Sonnig", sun);
    EXPECT_FLOAT_EQ(sun[6], 220.0f);
    // The cast is needed to choose the overload for a single month: a plain 0 would also convert
    // to a null float pointer, and the call would be ambiguous.
    EXPECT_FLOAT_EQ(p2().getSonnenMonatsStd(u"Sonnig", uint16_t(0)), 50.0f);
}

TEST_F(Provider2Test, FailuresShowTheirTextThenTheOperationsLabel)
{
    float temps[12];
    // Boxes are announced in the order in which they appear. The inner step reports the cause,
    // then the outer one adds its own label, so a single failed call needs two announcements.
    testUi()
        .expectBox(fw::IDOK, "No building location selected on building data page")
        .expectBox(fw::IDOK, "Could not compute results\n(TsmdatenProvider2::KlimaMonatsTemps)");
    EXPECT_THROW(p2().getKlimaMonatsTemps(u"<without location>", temps), fw::UserException);

    // Valid months are 0 to 11. The range check reports directly, with one box and no second
    // label.
    testUi().expectBox(fw::IDOK,
                       "Required data missing or data wrong\n(TsmdatenProvider2::getKlimaMonatsTemp)");
    EXPECT_THROW(p2().getKlimaMonatsTemp(u"Berlin (D)", 12), fw::UserException);

    // A derived weather location whose climate location has no temperatures.
    float days[63];
    testUi()
        .expectBox(fw::IDOK, "Required data missing or data wrong\n(Climate location Leer (D) not available)")
        .expectBox(fw::IDOK, "Could not compute results\n(TsmdatenProvider2::KlimaMonatsTemps)")
        .expectBox(fw::IDOK, "Could not compute results\n(TsmdatenProvider2::WetterTage)");
    EXPECT_THROW(p2().getWetterTage(u"<calculated from climate>", days, u"Leer (D)"), fw::UserException);
    // The array was not initialised above, so the zeros show that the function clears it before
    // the climate location fails.
    for (float d : days)
        EXPECT_EQ(d, 0.0f);

    testUi()
        .expectBox(fw::IDOK, "Required data missing or data wrong\n(Weather location Nirgends not available)")
        .expectBox(fw::IDOK, "(TsmdatenProvider2::WetterTage)");
    EXPECT_THROW(p2().getWetterTage(u"Nirgends", days, u"Berlin (D)"), fw::UserException);

    testUi()
        .expectBox(fw::IDOK, "No location for ground temperatures given!")
        .expectBox(fw::IDOK, "(TsmdatenProvider2::BodenMonatsTemps)");
    EXPECT_THROW(p2().getBodenMonatsTemps(u"", temps, u"Berlin (D)"), fw::UserException);
    testUi()
        .expectBox(fw::IDOK, "(Location for ground temperature Nirgends unknown)")
        .expectBox(fw::IDOK, "(TsmdatenProvider2::BodenMonatsTemps)");
    EXPECT_THROW(p2().getBodenMonatsTemps(u"Nirgends", temps, u"Berlin (D)"), fw::UserException);

    testUi()
        .expectBox(fw::IDOK, "The building data are without a location")
        .expectBox(fw::IDOK, "(TsmdatenProvider2::getSonnenMonatsStd)");
    EXPECT_THROW(p2().getSonnenMonatsStd(u"", temps), fw::UserException);
    testUi()
        .expectBox(fw::IDOK, "(No sunshine hours for location Schatten available)")
        .expectBox(fw::IDOK, "(TsmdatenProvider2::getSonnenMonatsStd)");
    EXPECT_THROW(p2().getSonnenMonatsStd(u"Schatten", temps), fw::UserException);

    testUi()
        .expectBox(fw::IDOK, "No weather data selected on building data page")
        .expectBox(fw::IDOK, "Error when saving component\n(TsmdatenProvider2::WetterTage)");
    EXPECT_THROW(p2().saveWetterTage(u"", days), fw::UserException);

    // The id asked for is not one of the three soil values this function knows, so the error
    // concerns the id and not the unknown soil "Lehm".
    testUi()
        .expectBox(fw::IDOK, "Switch constant wrong\n(CTsmdatenProvider2::GetBodenDaten)")
        .expectBox(fw::IDOK, "Required data not loaded\n(Ground data from database)");
    EXPECT_THROW(p2().GetBodenDaten(DID_WaermeleitAbs, u"Lehm"), fw::UserException);
    // An empty name can't serve as a key and is refused before anything is saved.
    testUi()
        .expectBox(fw::IDOK, "(CTsmdatenProvider2::SaveBodenDaten)")
        .expectBox(fw::IDOK, "Error when saving component\n(CTsmdatenProvider2::BodenDaten)");
    EXPECT_THROW(p2().SaveBodenDaten(u"", 1, 2, 3), fw::UserException);
}

TEST_F(Provider2Test, WeatherRowsAndDerivedLocations)
{
    float days[63];
    // 60 values fill the warm end, classes 3..62.
    p2().getWetterTage(u"Kurz", days, u"Berlin (D)");
    // Short rows are aligned to the end: 63 - 60 = 3 classes stay 0, class 3 gets the first value
    // 1 and class 62 the last value 60.
    EXPECT_EQ(vec(days, 3), std::vector<float>(3, 0.0f));
    for (int c = 3; c < 63; ++c)
        EXPECT_EQ(days[c], static_cast<float>(c - 2)) << c;
    // 70 values: the first 63 are kept.
    p2().getWetterTage(u"Lang", days, u"Berlin (D)");
    // Long rows are aligned to the start instead; the values 64 to 70 are dropped.
    for (int c = 0; c < 63; ++c)
        EXPECT_EQ(days[c], static_cast<float>(c + 1)) << c;
    // A last value without "#" is not read.
    p2().getWetterTage(u"Rest", days, u"Berlin (D)");
    // The row "1#2#3#4.5" has three complete values, which move to classes 60 to 62. Had the 4.5
    // been read, they would start one class earlier.
    EXPECT_EQ(vec(days + 60, 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(days[59], 0.0f);

    float temps[12];
    p2().getKlimaMonatsTemps(u"Berlin (D)", temps);
    // The expected row is calculated from the same temperatures and Berlin's -14, so the provider
    // must return exactly these values.
    float expected[63];
    BerechneWetterTage(temps, expected, -14.0f);
    // The placeholder and the standard name mean the same calculation, and the name is recognised
    // whatever its upper and lower case.
    for (const char16_t* name : {u"<calculated from climate>", u"standardw_(BIB)"}) {
        p2().getWetterTage(name, days, u"Berlin (D)");
        EXPECT_EQ(vec(days, 63), vec(expected, 63));
    }
    float ground[12];
    float expectedGround[12];
    BerechneBodenMonatsTemps(temps, expectedGround);
    for (const char16_t* name : {u"<calculated from climate>", u"StandardG_(bib)"}) {
        p2().getBodenMonatsTemps(name, ground, u"Berlin (D)");
        EXPECT_EQ(vec(ground, 12), vec(expectedGround, 12));
    }
    // Missing months stay 0.
    p2().getBodenMonatsTemps(u"Grund", ground, u"Berlin (D)");
    // The library has eleven values for this location, so index 10 is the last one filled.
    EXPECT_FLOAT_EQ(ground[10], 11.0f);
    EXPECT_EQ(ground[11], 0.0f);
}

TEST_F(Provider2Test, LibraryLocationsAreStoredScrambled)
{
    // Decoding needs the same index as encoding. The round trip has to be exact, for negative
    // values and zero as well.
    for (int i = 0; i < 63; ++i)
        for (float v : {-12.5f, 0.0f, 3.25f, 190.0f})
            EXPECT_EQ(CTsmdatenProvider2::Entschluessele(CTsmdatenProvider2::Verschluessele(v, i), i), v);

    // Quarters fit into the two decimals stored for weather and halves into the one decimal stored
    // for ground, so rounding can't blur the comparison. The leading zeros give the unscrambled
    // row a beginning that is easy to recognise.
    float days[63];
    for (int i = 0; i < 63; ++i)
        days[i] = i < 20 ? 0.0f : 0.25f * static_cast<float>(i);
    float ground[12] = {2.5f, 1.5f, 2, 4, 7.5f, 10, 12, 13.5f, 12, 10, 7, 4.5f};
    struct Case {
        const char16_t* weather;
        const char16_t* soil;
        bool scrambled;
    } cases[] = {{u"Ort_(bib)", u"Boden_(BIB)", true}, {u"Eigen", u"Eigener Boden", false}};
    // Names ending in "_(bib)", in either case, are stored scrambled, other names as plain
    // numbers. The raw entries are checked first; reading through the provider must then give the
    // same values for both kinds.
    for (const auto& c : cases) {
        p2().saveWetterTage(c.weather, days);
        p2().saveBodenMonatsTemps(c.soil, ground);
        CTsmString stored;
        IGlobal::ReadIniString(u"Wetterdaten", c.weather, stored, {});
        EXPECT_EQ(stored.startsWith("0.00#0.00#0.00#"), !c.scrambled) << stored.toStdString();
        IGlobal::ReadIniString(u"Bodendaten", c.soil, stored, {});
        EXPECT_EQ(stored.startsWith("2.5#1.5#2.0#"), !c.scrambled) << stored.toStdString();

        float back[63];
        p2().getWetterTage(c.weather, back, u"Berlin (D)");
        for (int i = 0; i < 63; ++i)
            EXPECT_NEAR(back[i], days[i], 1e-4f) << i;
        float groundBack[12];
        p2().getBodenMonatsTemps(c.soil, groundBack, u"Berlin (D)");
        for (int i = 0; i < 12; ++i)
            EXPECT_NEAR(groundBack[i], ground[i], 1e-4f) << i;
    }
    // A calculated location's values come from the climate location and are never stored.
    p2().saveWetterTage(u"StandardW_(bib)", days);
    p2().saveBodenMonatsTemps(u"StandardG_(bib)", ground);
    for (const auto& [section, ort] :
         {std::pair{u"Wetterdaten", u"StandardW_(bib)"}, std::pair{u"Bodendaten", u"StandardG_(bib)"}}) {
        CTsmString stored;
        // The default comes back only if the key does not exist, so "none" proves that the saves
        // above wrote nothing.
        IGlobal::ReadIniString(section, ort, stored, QStringLiteral("none"));
        EXPECT_EQ(stored, QStringLiteral("none")) << stored.toStdString();
    }
}

TEST_F(Provider2Test, SoilValues)
{
    p2().SaveBodenDaten(u"Lehm", 1.8f, 0.9f, 1900.0f);
    // One save stores three values and each id fetches one of them; they differ enough for a swap
    // to be noticed.
    EXPECT_FLOAT_EQ(p2().GetBodenDaten(DID_Waermeleitzahl, u"Lehm"), 1.8f);
    EXPECT_FLOAT_EQ(p2().GetBodenDaten(DID_SpezWaerme, u"Lehm"), 0.9f);
    EXPECT_FLOAT_EQ(p2().GetBodenDaten(DID_Dichte, u"Lehm"), 1900.0f);
}

TEST_F(Provider2Test, PerformanceRowsWrittenAndReadBack)
{
    CWPDatenArray rows;
    // The source temperatures run from -5 to 15 in steps of 5. Row 2 has no second flow
    // temperature and row 3 no maximum, both given as 0, to exercise the replacements made on
    // reading.
    for (int i = 0; i < 5; ++i)
        rows.Add(std::make_unique<CWPLeistDaten>(-5.0f + 5 * i, 8 + i, 7 + i, 1.8f, 2.2f, 6.2f + i, 4.8f + i,
                                                 i == 2 ? 0.0f : 55, i == 3 ? 0.0f : 60, 4.4f, 3.2f, 1));
    p2().SaveWPLeistDaten(u"WP A", rows, true);
    CTsmString key7;
    IGlobal::ReadIniString(u"WP A", u"LeistDaten7", key7, {});
    // Five rows were saved, so the leftover row 7 from the library must be gone; otherwise it
    // would mix with the new data when read.
    EXPECT_TRUE(key7.isEmpty());

    CWPDatenArray back;
    p2().GetWPLeistDaten(u"WP A", back, 65);
    ASSERT_EQ(back.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(back[i], nullptr);
        EXPECT_FLOAT_EQ(back[i]->m_fQuellTemp, -5.0f + 5 * i);
        EXPECT_FLOAT_EQ(back[i]->m_fHeizLeist35, 8.0f + i);
    }
    // A missing second flow temperature is read as 50. A missing maximum takes the 65 passed to
    // the read call, while row 1 keeps its own 60.
    EXPECT_FLOAT_EQ(back[2]->m_fVorlaufTemp2, 50.0f);
    EXPECT_FLOAT_EQ(back[3]->m_fMaxVorlaufTemp, 65.0f);
    EXPECT_FLOAT_EQ(back[1]->m_fMaxVorlaufTemp, 60.0f);

    // Row 4 missing, row 5 present: an empty array cannot take row 5, twelve slots can.
    CWPDatenArray gap;
    // The rows are copied because the array takes over the objects it is given, and those in rows
    // are still owned there.
    gap.Add(std::make_unique<CWPLeistDaten>(*rows[0]));
    gap.Add(std::make_unique<CWPLeistDaten>(*rows[1]));
    gap.Add(std::make_unique<CWPLeistDaten>(*rows[2]));
    gap.Add(std::make_unique<CWPLeistDaten>(*rows[3]));
    gap.Add(nullptr);
    gap.Add(std::make_unique<CWPLeistDaten>(*rows[4]));
    p2().SaveWPLeistDaten(u"WP B", gap, false);
    CWPDatenArray empty;
    testUi()
        .expectBox(fw::IDOK, "Exception")
        .expectBox(fw::IDOK, "Could not compute results\n(CTsmdatenProvider2::WPLeistDaten)");
    EXPECT_THROW(p2().GetWPLeistDaten(u"WP B", empty, 65), fw::UserException);
    // The four rows before the gap were already added when the fifth position turned out to be
    // missing, and they stay in the array after the exception.
    EXPECT_EQ(empty.GetSize(), 4);
    empty.RemoveAll();
    CWPDatenArray twelve;
    // The slots exist beforehand and are empty, so the row at index 5 can go to its own place and
    // the gap at index 4 stays null. Its source temperature of 15 identifies it as the last of the
    // five rows.
    twelve.SetSize(12);
    p2().GetWPLeistDaten(u"WP B", twelve, 65);
    EXPECT_EQ(twelve.GetSize(), 12);
    EXPECT_EQ(twelve[4], nullptr);
    ASSERT_NE(twelve[5], nullptr);
    EXPECT_FLOAT_EQ(twelve[5]->m_fQuellTemp, 15.0f);
    EXPECT_EQ(twelve[6], nullptr);
    twelve.RemoveAll();
    back.RemoveAll();
    rows.RemoveAll();

    testUi().expectBox(fw::IDOK, "Exception").expectBox(fw::IDOK, "Error when saving component");
    EXPECT_THROW(p2().SaveWPLeistDaten(u"", rows, false), fw::UserException);
    testUi()
        .expectBox(fw::IDOK, "(CTsmdatenProvider2::GetWPLeistDaten)")
        .expectBox(fw::IDOK, "(CTsmdatenProvider2::WPLeistDaten)");
    EXPECT_THROW(p2().GetWPLeistDaten(u"", rows, 65), fw::UserException);
}

TEST_F(Provider2Test, NewNamesAreTestedAgainstTheLists)
{
    // The order of the cases counts: "Neu (D)" is free the first time and is added by that call,
    // so the second attempt must fail. Names are compared without regard to case, which is why
    // "berlin (d)" collides with "Berlin (D)". Calculated and standard names are refused as well,
    // although the library text doesn't list them.
    struct Case {
        int list;
        const char16_t* name;
        bool free;
    } cases[] = {
        {2, u"berlin (d)", false},       {8, u"<Calculated from climate>", false},
        {8, u"StandardG_(bib)", false},  {11, u"standardw_(bib)", false},
        {14, u"StandardS_(bib)", false}, {0, u"Projekt_(1)", false},
        {2, u"Neu (D)", true},           {2, u"Neu (D)", false},
        {11, u"Wetter Neu", true},
    };
    for (const auto& c : cases) {
        // Only a refused name opens a box, so none is announced for the free ones.
        if (!c.free)
            testUi().expectBox(fw::IDOK, QString("Name '%1'").arg(QString::fromUtf16(c.name)));
        EXPECT_EQ(AddUniqueString(c.list, c.name), c.free) << QString::fromUtf16(c.name).toStdString();
    }
    // The first provider's list must contain the new name too, so it was really added and not just
    // reported as free.
    CTsmStringArray names;
    CTsmdatenProvider::get().getListe(names, LIST_KLIMAORTE, 1, nullptr, 0);
    EXPECT_TRUE(names.contains("Neu (D)"));
}

} // namespace
