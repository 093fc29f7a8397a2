/*
 * Checks the formulas for heating load and hot water losses as plain functions, with tables of
 * inputs and expected results. Beside ordinary values the tables hold zero, negative, infinite and
 * very large ones, since the results end up in unsigned 32-bit fields. Storage losses pass through
 * GanzerVerlust before they are compared; circulation losses are compared unrounded.
 */
#include <app/pages/heizlastformeln.h>
#include <app/pages/wwverlustformeln.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(HeizlastFormeln, LoadByAreaAndByFormerConsumption)
{
    // 150 × 50 / 1000 = 7.5.
    EXPECT_FLOAT_EQ(HeizlastNachFlaeche(150, 50), 7.5f);
    // Products beyond 32 bits do not wrap.
    EXPECT_FLOAT_EQ(HeizlastNachFlaeche(100000, 100000), 1.0e7f);

    // Consumption × efficiency / 100 × 10, less 800 for each person: 2000 × 0.85 × 10 = 17000, and
    // 15400 with two persons; 850 - 1600 = -750.
    const struct {
        uint32_t verbrauch, wirkungsgrad, personen;
        double energie;
    } faelle[] = {
        {2000, 85, 0, 17000.0},        {2000, 85, 2, 15400.0},
        {100, 85, 2, -750.0}, // less than the hot water: negative, passed on as it is
        {4000000000u, 100, 0, 4.0e10}, {0, 85, 4000000000u, -3.2e12},
    };
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(HeizenergieAusVerbrauch(f.verbrauch, f.wirkungsgrad, f.personen), f.energie)
            << f.verbrauch << " " << f.personen;
}

TEST(HeizlastFormeln, TheSpecificLoadNeedsAnAreaAndAUsableLoad)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Rounded to the nearest: 7570 / 150 = 50.47 gives 50, 7580 / 150 = 50.53 gives 51. A load of
    // 0 is valid; the 33 passed in comes back for a missing area, a negative or non-finite load,
    // or a result beyond 32 bits.
    const struct {
        float last;
        uint32_t flaeche;
        uint32_t erwartet;
    } faelle[] = {{7.5f, 150, 50},  {7.57f, 150, 50}, {7.58f, 150, 51}, {0.0f, 150, 0},  {7.5f, 0, 33},
                  {-2.0f, 150, 33}, {nan, 150, 33},   {inf, 150, 33},   {1.0e10f, 1, 33}};
    for (const auto& f : faelle)
        EXPECT_EQ(SpezHeizlast(f.last, f.flaeche, 33), f.erwartet) << f.last << " " << f.flaeche;
}

TEST(WWVerlustFormeln, StandbyStorageAndCirculationLosses)
{
    EXPECT_EQ(BereitschaftsVerlust(0), 0.0f);
    EXPECT_NEAR(BereitschaftsVerlust(300), 2.36, 0.005);

    const struct {
        uint32_t soll;
        bool innen;
        float q;
        uint32_t p;
        uint32_t erwartet;
    } speicher[] = {
        {60, false, 2.0f, 0, 877},
        {60, true, 2.0f, 0, 453},
        // Below 20 °C counts as 20 °C: inside only the further losses remain.
        {10, true, 2.0f, 100, 60},
        {10, false, 2.0f, 0, 130},
    };
    // Outside, the loss follows the difference to 13 °C: 47 K give 877, so 7 K give 877 × 7 / 47 =
    // 130.6, cut to 130.
    for (const auto& s : speicher)
        EXPECT_EQ(GanzerVerlust(SpeicherVerlust(s.soll, s.innen, s.q, s.p)), s.erwartet) << s.soll << s.innen;

    // The whole line inside the envelope: its losses less the 44.9 % that heat the house.
    const double innen = 40.0 * 10 * 0.2 * 24 * 0.35;
    EXPECT_NEAR(ZirkulationsVerlust(60, 0.2f, 10, 10, 24.0f), innen * 0.55071429, 1e-3);
    EXPECT_NEAR(ZirkulationsVerlust(60, 0.2f, 10, 0, 24.0f), 47.0 * 10 * 0.2 * 24 * 0.35, 1e-3);
    // 10 °C counts as 20 °C: the 6 outside lose at 20 - 13 = 7 K, the 4 inside at 0 K.
    EXPECT_NEAR(ZirkulationsVerlust(10, 0.2f, 10, 4, 24.0f), 7.0 * 6 * 0.2 * 24 * 0.35, 1e-3);
    // Whole-number products beyond 32 bits do not wrap.
    EXPECT_GT(ZirkulationsVerlust(4000000000u, 1.0f, 4000000000u, 0, 24.0f), 1.0e19);
}

TEST(WWVerlustFormeln, ALossIsStoredAsItsWholePartAndNeverNegative)
{
    // A finite loss that is too large stops at the highest 32-bit value, but an infinite one
    // becomes 0. Both need handling before the cast, which C++ leaves undefined outside the
    // target's range.
    const struct {
        double verlust;
        uint32_t erwartet;
    } faelle[] = {{877.3, 877},         {0.99, 0},      {-5.0, 0},
                  {std::nan(""), 0},    {-HUGE_VAL, 0}, {HUGE_VAL, 0},
                  {1.0e20, 4294967295u}};
    for (const auto& f : faelle)
        EXPECT_EQ(GanzerVerlust(f.verlust), f.erwartet) << f.verlust;
}

} // namespace
