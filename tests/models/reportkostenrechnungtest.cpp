#include <app/models/reportkostenrechnung.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

const double kDreiProzent = CReportKostenRechnung::Steigerungsfaktor(3.0f);

TEST(ReportKostenRechnungTest, HeatPumpCostsRiseYearByYearTruncated)
{
    struct Case {
        int32_t kosten, zweiter;
        unsigned int jahre;
        double faktor;
        int64_t mittel;
    };
    const Case cases[] = {
        {999, 333, 1, kDreiProzent, 999},
        // 999, trunc(342.99 + 685.98) = 1028 with 342, trunc(352.26 + 706.58) = 1058: 3085 / 3. Without
        // the yearly truncation the sum would be 3087.8 and the average 1029.
        {999, 333, 3, kDreiProzent, 1028},
        {1000, 200, 3, kDreiProzent, 1030},
        {1000, 200, 20, 1.0, 1000},
        // A cost below 0 averages downwards.
        {-7, 0, 2, 1.0, -7},
    };
    for (const auto& c : cases) {
        int64_t mittel = -1;
        EXPECT_TRUE(CReportKostenRechnung::WPKosten(c.kosten, c.zweiter, c.jahre, c.faktor, mittel));
        EXPECT_EQ(mittel, c.mittel) << c.kosten << " over " << c.jahre;
    }
    int64_t mittel = -1;
    EXPECT_FALSE(CReportKostenRechnung::WPKosten(1000, 0, 0, kDreiProzent, mittel));
    EXPECT_EQ(mittel, 0);
    // Prices that double each year leave the range long before four billion years.
    EXPECT_FALSE(CReportKostenRechnung::WPKosten(1000, 0, 4000000000u, 2.0, mittel));
    // Without a rise the years need not be counted one by one.
    EXPECT_TRUE(CReportKostenRechnung::WPKosten(1000, 0, 4000000000u, 1.0, mittel));
    EXPECT_EQ(mittel, 1000);
}

TEST(ReportKostenRechnungTest, OtherSystemsCostTheirEnergyPumpsAndAdditionalCostsAtLeastTheMaintenance)
{
    struct Case {
        unsigned int waerme;
        int wirkungsgrad;
        float preis;
        int32_t zusatz, wartung;
        float pumpenPreis;
        unsigned int pumpenEnergie;
        float weitere;
        unsigned int jahre;
        int64_t mittel;
    };
    const Case cases[] = {
        // trunc(20000 / 90 × 8) = 1777, pumps trunc(20 × 264 × 0.01) = 52, plus 100.
        {20000, 90, 8.0f, 100, 150, 20.0f, 264, 0.0f, 1, 1929},
        // Then 1831 + 54 + 100 = 1985 and 1886 + 56 + 100 = 2042 at 3 % more a year: 5956 / 3.
        {20000, 90, 8.0f, 100, 150, 20.0f, 264, 0.0f, 3, 1985},
        // The further electricity is taken whole: trunc(99.9) × 20 × 0.01 = 19.8.
        {20000, 90, 8.0f, 100, 150, 20.0f, 264, 99.9f, 1, 1948},
        // trunc(1000 / 90 × 8) = 88 is below the maintenance of 300.
        {1000, 90, 8.0f, 0, 300, 0.0f, 0, 0.0f, 1, 300},
        {1000, 90, 8.0f, 0, 300, 0.0f, 0, 0.0f, 3, 300},
        {0, 85, 0.0f, 0, 0, 0.0f, 0, 0.0f, 1, 0},
    };
    for (const auto& c : cases) {
        int64_t mittel = -1;
        EXPECT_TRUE(CReportKostenRechnung::SystemKosten(c.waerme, c.wirkungsgrad, c.preis, c.zusatz,
                                                        c.wartung, c.pumpenPreis, c.pumpenEnergie, c.weitere,
                                                        c.jahre, kDreiProzent, mittel));
        EXPECT_EQ(mittel, c.mittel) << c.waerme << " at " << c.preis << " over " << c.jahre;
    }
    // No efficiency, no years, or a cost beyond the range: no figure.
    int64_t mittel = -1;
    EXPECT_FALSE(
        CReportKostenRechnung::SystemKosten(20000, 0, 8.0f, 0, 0, 0.0f, 0, 0.0f, 1, kDreiProzent, mittel));
    EXPECT_FALSE(
        CReportKostenRechnung::SystemKosten(20000, 90, 8.0f, 0, 0, 0.0f, 0, 0.0f, 0, kDreiProzent, mittel));
    EXPECT_FALSE(CReportKostenRechnung::SystemKosten(20000, 90, 8.0f, 0, 0, -5.0f, 264, 0.0f, 1, kDreiProzent,
                                                     mittel));
    EXPECT_FALSE(CReportKostenRechnung::SystemKosten(4000000000u, 1, 1.0e6f, 0, 0, 0.0f, 0, 0.0f, 1,
                                                     kDreiProzent, mittel));
    EXPECT_FALSE(CReportKostenRechnung::SystemKosten(
        20000, 90, 8.0f, 0, 0, 0.0f, 0, std::numeric_limits<float>::infinity(), 1, kDreiProzent, mittel));
}

} // namespace
