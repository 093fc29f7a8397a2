/*
 * Checks two records that hold values for twelve months, numbered 0 to 11: solar gains with a
 * temperature, and the solar feed-in. A gain or feed-in of -1 can be stored and read back but
 * counts as not entered, while 0 is a real entry. Gains also travel as text, temperature#gain#,
 * with two decimals and a point. Wrong months, numbers that are not finite and unsuitable areas
 * must raise the library error and leave the stored values as they were.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/solareeinspeisung.h>
#include <datalib/solaregewinne.h>

#include <functional>
#include <limits>

namespace {

using SolarRecordsTest = EnglishTextsTest;

TEST_F(SolarRecordsTest, GainTextsReadAndWriteWithAPoint)
{
    struct Case {
        const char* text;
        const char* daten; // GetDatenString afterwards; empty: no entry
        float temp;
        float gain;
        bool gainEntered;
    };
    // The first marker decides whether there is an entry at all: "12.5" gives none, while "#"
    // gives two zeros. A gain without its closing marker reads as 0. In " 12abc#7x#rest#" the
    // leading blank is skipped, each number ends at its first letter and the third field is
    // ignored, which leaves 12 and 7.
    const Case cases[] = {
        {"12.5#300#", "12.50#300.00#", 12.5f, 300.0f, true},
        {"12.5#300", "12.50#0.00#", 12.5f, 0.0f, true},
        {"12.5", "", 0.0f, 0.0f, false},
        {"", "", 0.0f, 0.0f, false},
        {"#", "0.00#0.00#", 0.0f, 0.0f, true},
        {"-3.25#-1#", "-3.25#-1.00#", -3.25f, -1.0f, false},
        {" 12abc#7x#rest#", "12.00#7.00#", 12.0f, 7.0f, true},
        {"abc#def#", "0.00#0.00#", 0.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CSolareGewinne gewinne(1);
        // Month 3 is filled first, so that a text without an entry is seen to remove the old
        // values and not merely to add nothing.
        gewinne.SetGewinn(3, 1.0f, 2.0f, 0);
        gewinne.SetGewinn(3, CTsmString(QString::fromUtf8(c.text)), 0);
        CTsmString daten;
        gewinne.GetDatenString(3, daten);
        EXPECT_EQ(daten, QString::fromUtf8(c.daten));
        // Exact comparison of floats works here because each value in the table, such as 12.5 or
        // -3.25, has an exact binary form.
        EXPECT_EQ(gewinne.GetGewinnTemp(3), c.temp);
        EXPECT_EQ(gewinne.GetGewinnWert(3), c.gain);
        // The temperature counts as entered whenever the month has an entry, even if its gain is
        // -1. An empty text stands for no entry.
        EXPECT_EQ(gewinne.IstTempEingetragen(3), *c.daten != '\0');
        EXPECT_EQ(gewinne.IstGewinnEingetragen(3), c.gainEntered);
        // The text form reads back as it was written.
        CSolareGewinne copy(1);
        // Another month of a new record takes the text, so nothing left from the first record can
        // make the comparison succeed.
        copy.SetGewinn(11, daten, 0);
        CTsmString again;
        copy.GetDatenString(11, again);
        EXPECT_EQ(again, daten);
    }
}

TEST_F(SolarRecordsTest, NumbersThatAreNotFiniteAreRefusedAndChangeNothing)
{
    CSolareGewinne gewinne(1);
    gewinne.SetGewinn(0, CTsmString(u"5#100#"), 0);
    const float inf = std::numeric_limits<float>::infinity();
    // 1e999 is too large even for a double. 1e39 fits a double but exceeds the largest float,
    // about 3.4e38, so the check has to cover the narrowed value too.
    const std::function<void()> calls[] = {
        [&] { gewinne.SetGewinn(0, CTsmString(u"1e999#100#"), 0); },
        [&] { gewinne.SetGewinn(0, CTsmString(u"5#1e39#"), 0); },
        [&] { gewinne.SetGewinn(0, CTsmString(u"nan#1#"), 0); },
    };
    for (const auto& call : calls)
        expectLibraryError(call, kDataWrong, "CSolareGewinne::SetGewinn(str)");
    expectLibraryError([&] { gewinne.SetGewinn(0, inf, 1.0f, 0); }, kDataWrong,
                       "CSolareGewinne::SetGewinn(f,f)");
    CTsmString daten;
    gewinne.GetDatenString(0, daten);
    // The finite gain of 1 that came along with the bad temperatures has not been stored either: a
    // call takes both numbers or neither.
    EXPECT_EQ(daten, "5.00#100.00#");

    CSolareEinspeisung einspeisung;
    einspeisung.SetEinspeisung(2, 4.0f);
    expectLibraryError([&] { einspeisung.SetEinspeisung(2, -inf); }, kDataWrong,
                       "CSolareEinspeisung::SetEinspeisung()");
    EXPECT_EQ(einspeisung.GetEinspeisung(2), 4.0f);
}

TEST_F(SolarRecordsTest, MonthTwelveAndAboveAreRefusedByEveryOperation)
{
    CSolareGewinne gewinne(1);
    CSolareEinspeisung einspeisung;
    CTsmString text;
    struct Case {
        std::function<void(unsigned short)> call;
        const char* detail;
    };
    // Every call captures the records above by reference and gets only the month, so one loop can
    // try them all. The detail names the operation in the error text; both queries for entered
    // values report the same one, "CSolareGewinne::GetGewinn".
    const Case cases[] = {
        {[&](unsigned short m) { gewinne.DeleteGewinn(m); }, "CSolareGewinne::DeleteGewinn()"},
        {[&](unsigned short m) { gewinne.SetGewinn(m, 1.0f, 2.0f, 0); }, "CSolareGewinne::SetGewinn(f,f)"},
        {[&](unsigned short m) { gewinne.SetGewinn(m, CTsmString(u"1#2#"), 0); },
         "CSolareGewinne::SetGewinn(str)"},
        {[&](unsigned short m) { gewinne.IstGewinnEingetragen(m); }, "CSolareGewinne::GetGewinn"},
        {[&](unsigned short m) { gewinne.IstTempEingetragen(m); }, "CSolareGewinne::GetGewinn"},
        {[&](unsigned short m) { gewinne.GetDatenString(m, text); }, "CSolareGewinne::GetDatenString"},
        {[&](unsigned short m) { gewinne.GetGewinnTemp(m); }, "CSolareGewinne::GetGewinnTemp"},
        {[&](unsigned short m) { gewinne.GetGewinnWert(m); }, "CSolareGewinne::GetGewinnWert"},
        {[&](unsigned short m) { einspeisung.SetEinspeisung(m, 1.0f); },
         "CSolareEinspeisung::SetEinspeisung()"},
        {[&](unsigned short m) { einspeisung.GetEinspeisung(m); }, "CSolareEinspeisung::GetEinspeisung"},
        {[&](unsigned short m) { einspeisung.DeleteEinspeisung(m); },
         "CSolareEinspeisung::DeleteEinspeisung()"},
        {[&](unsigned short m) { einspeisung.IstEinspeisungEingetragen(m); },
         "CSolareEinspeisung::IstEinspeisungEingetragen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        c.call(11); // the last month is fine
        // As an unsigned short, -1 becomes 65535, so a negative month is caught by the same upper
        // limit. 12 is the first number past the end.
        for (const int month : {12, 65535, -1})
            expectLibraryError([&] { c.call(static_cast<unsigned short>(month)); }, kDataWrong, c.detail);
    }
}

TEST_F(SolarRecordsTest, TotalsAreCalculatedOnceFromGainsPerArea)
{
    // The argument 1 marks the gains as given per area, which SindGewinneProQm() reports; 0
    // further down marks them as totals.
    CSolareGewinne gewinne(1);
    gewinne.SetGewinn(0, 10.0f, 50.0f, 0);
    gewinne.SetGewinn(1, 12.0f, -1.0f, 0); // temperature only
    gewinne.SetGewinn(2, 14.0f, 0.0f, 0);
    EXPECT_EQ(gewinne.SindGewinneProQm(), 1);

    // A refused area changes nothing.
    for (const float area : {-2.0f, std::numeric_limits<float>::quiet_NaN()})
        expectLibraryError([&] { gewinne.CalcTotalGewinne(area); }, kDataWrong,
                           "CSolareGewinne::CalcTotalGewinne");
    EXPECT_EQ(gewinne.SindGewinneProQm(), 1);
    EXPECT_EQ(gewinne.GetGewinnWert(0), 50.0f);

    // Month 0 becomes 50 * 2.5 = 125. Month 1 must keep its -1: multiplied, it would be -2.5 and
    // no longer the value that was set. The temperatures are not scaled.
    gewinne.CalcTotalGewinne(2.5f);
    EXPECT_EQ(gewinne.SindGewinneProQm(), 0);
    EXPECT_EQ(gewinne.GetGewinnWert(0), 125.0f);
    EXPECT_EQ(gewinne.GetGewinnWert(1), -1.0f);
    EXPECT_TRUE(gewinne.IstTempEingetragen(1));
    EXPECT_FALSE(gewinne.IstGewinnEingetragen(1));
    EXPECT_EQ(gewinne.GetGewinnWert(2), 0.0f);
    EXPECT_EQ(gewinne.GetGewinnTemp(0), 10.0f);

    // The first call has cleared the per-area mark. Without this refusal a second one would
    // multiply again and turn 125 into 312.5.
    expectLibraryError([&] { gewinne.CalcTotalGewinne(2.5f); }, kDataWrong,
                       "CSolareGewinne::CalcTotalGewinne");
    EXPECT_EQ(gewinne.GetGewinnWert(0), 125.0f);

    // A record created with totals refuses the conversion from the start, even for an area of 1,
    // which would change no number.
    CSolareGewinne totals(0);
    expectLibraryError([&] { totals.CalcTotalGewinne(1.0f); }, kDataWrong,
                       "CSolareGewinne::CalcTotalGewinne");
}

TEST_F(SolarRecordsTest, FeedInEntriesAndReset)
{
    CSolareEinspeisung einspeisung;
    einspeisung.SetEinspeisung(0, 3.5f);
    einspeisung.SetEinspeisung(1, -1.0f);
    einspeisung.SetEinspeisung(2, 0.0f);
    struct Case {
        unsigned short month;
        float value;
        bool entered;
    };
    // Months 2 and 3 both read 0, but only month 2 was set. A value of 0 therefore says nothing
    // about an entry; IstEinspeisungEingetragen() has to be asked.
    const Case cases[] = {{0, 3.5f, true}, {1, -1.0f, false}, {2, 0.0f, true}, {3, 0.0f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(einspeisung.GetEinspeisung(c.month), c.value) << c.month;
        EXPECT_EQ(einspeisung.IstEinspeisungEingetragen(c.month), c.entered) << c.month;
    }
    einspeisung.DeleteEinspeisung(0);
    EXPECT_FALSE(einspeisung.IstEinspeisungEingetragen(0));
    // init() clears all months at once. Month 1 then reads 0 and no longer the -1 set above, so
    // the stored values go along with the entry marks.
    einspeisung.init();
    EXPECT_FALSE(einspeisung.IstEinspeisungEingetragen(2));
    EXPECT_EQ(einspeisung.GetEinspeisung(1), 0.0f);
}

} // namespace
