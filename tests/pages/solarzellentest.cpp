/*
 * Turns texts of solar table cells into stored values and back, and compares the results with
 * expected ones. A single cell yields a number or nothing, and a list of collector cells yields
 * one row text or the index of the refused cell. Monthly gains go from a record to cell texts and
 * are read back together with that record, because the cells show rounded values.
 */
#include "support/langtexts.h"

#include <app/pages/solarzellen.h>
#include <datalib/solaregewinne.h>

#include <gtest/gtest.h>

namespace {

class SolarZellenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override { CResManager::freeRes(); }
};

TEST_F(SolarZellenTest, ACellIsANumberOnlyWhenAllOfItIs)
{
    const struct Case {
        const char* text;
        bool zahl;
        double wert;
    } cases[] = {{"12.5", true, 12.5}, {" -3 ", true, -3.0}, {"1e2", true, 100.0}, {"", false, 0},
                 {"  ", false, 0},     {"1#2", false, 0},    {"12abc", false, 0},  {"n/a", false, 0},
                 {"#", false, 0},      {"inf", false, 0}};
    for (const Case& c : cases) {
        const auto wert = SolarZahl(QString::fromLatin1(c.text));
        EXPECT_EQ(wert.has_value(), c.zahl) << c.text;
        // The second condition keeps an empty result from being dereferenced after the check above
        // has already reported it.
        if (c.zahl && wert) {
            EXPECT_DOUBLE_EQ(*wert, c.wert) << c.text;
        }
    }
}

TEST_F(SolarZellenTest, ACollectorRowIsWrittenFormattedOrRefusedAtItsCell)
{
    QStringList zellen{"30"};
    // Cell 0 stays the whole number, so month m sits at index m and the list has 13 cells.
    for (int m = 1; m <= 12; ++m)
        zellen << QString::number(m * 1.25);
    CTsmString zeile;
    EXPECT_EQ(KollektorZeile(zellen, zeile), -1);
    // Multiples of 1.25 are exact in binary, so ties are real and go to the even digit: 1.25 gives
    // 1.2, 3.75 gives 3.8.
    EXPECT_EQ(zeile, "30#1.2#2.5#3.8#5.0#6.2#7.5#8.8#10.0#11.2#12.5#13.8#15.0#");

    const struct Case {
        int spalte;
        const char* text;
    } refused[] = {{4, ""}, {4, "1#2"}, {12, "x"}, {0, "30.5"}, {0, "-1"}, {0, "70000"}, {0, "4#"}};
    // Each case spoils one cell of a fresh copy. The row text still holds the good row before the
    // first case, so a refusal has to empty it.
    for (const Case& c : refused) {
        QStringList falsch = zellen;
        falsch[c.spalte] = QString::fromLatin1(c.text);
        EXPECT_EQ(KollektorZeile(falsch, zeile), c.spalte) << c.text;
        EXPECT_TRUE(zeile.isEmpty());
    }
    // A row cut short is refused at its first missing cell.
    EXPECT_EQ(KollektorZeile(zellen.mid(0, 5), zeile), 5);
}

TEST_F(SolarZellenTest, CellsShowingTheStoredValueKeepItsPrecision)
{
    CSolareGewinne gespeichert(1);
    gespeichert.SetGewinn(0, 41.37f, 12.345f, 1);
    // The gain of -1 shows as "n/a", like both cells of month 2, which is not set.
    gespeichert.SetGewinn(1, 38.0f, -1.0f, 1);
    QStringList temps, werte;
    for (uint16_t m = 0; m < 12; ++m) {
        temps << GewinnTempText(gespeichert, m);
        werte << GewinnWertText(gespeichert, m);
    }
    EXPECT_EQ(temps.mid(0, 3), (QStringList{"41", "38", "n/a"}));
    EXPECT_EQ(werte.mid(0, 3), (QStringList{"12.3", "n/a", "n/a"}));
    temps[2] = "12";
    werte[2] = "4,5";
    werte[3] = "7.25";

    CSolareGewinne erde(1);
    // Month 0 still shows "41" and "12.3", so the stored 41.37 and 12.345 are taken instead of the
    // rounded texts.
    LiesGewinnTabelle(temps, werte, gespeichert, true, 0.0f, erde);
    EXPECT_FLOAT_EQ(erde.GetGewinnTemp(0), 41.37f);
    EXPECT_FLOAT_EQ(erde.GetGewinnWert(0), 12.345f);
    // A gain that shows "n/a" reads as 0; a typed comma ends the number.
    EXPECT_FLOAT_EQ(erde.GetGewinnTemp(1), 38.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnWert(1), 0.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnTemp(2), 12.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnWert(2), 4.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnTemp(3), 0.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnWert(3), 7.25f);

    // Hot water and heating take the feed temperature.
    CSolareGewinne warmwasser(1);
    LiesGewinnTabelle({}, werte, gespeichert, false, 55.0f, warmwasser);
    for (uint16_t m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(warmwasser.GetGewinnTemp(m), 55.0f);
    EXPECT_FLOAT_EQ(warmwasser.GetGewinnWert(0), 12.345f);
}

} // namespace
