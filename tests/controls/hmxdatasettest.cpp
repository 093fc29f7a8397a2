/*
 * Checks the chart data series CHMXDataset through its public calls: the draw size limits, growing
 * and shrinking, the minimum and maximum search, and the reaction to a bad index. Each test builds
 * its own series, so no data carries over between cases. The index test also needs the chart texts
 * entered and its message boxes announced before the calls that raise them.
 */
#include "charttexts.h"

#include <app/controls/hmxdataset.h>
#include <framework/userexception.h>
#include <support/testui.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

constexpr double kNoValue = DBL_MAX;

TEST(HMXDataset, DrawSizeIsClampedToOneToTen)
{
    struct Case {
        int set;
        int stored;
    } cases[] = {{25, 10}, {0, 1}, {-4, 1}, {1, 1}, {7, 7}, {10, 10}};
    for (const auto& c : cases) {
        CHMXDataset d;
        d.SetDrawSize(c.set);
        EXPECT_EQ(d.GetDrawSize(), c.stored) << c.set;
    }
}

TEST(HMXDataset, SizeGrowsWithZerosAndDropsTheTail)
{
    CHMXDataset d;
    d.AddData(5.0);
    d.SetSize(3);
    double v = -1.0;
    d.GetData(0, v);
    EXPECT_EQ(v, 5.0);
    d.GetData(2, v);
    EXPECT_EQ(v, 0.0);
    d.SetSize(1);
    EXPECT_EQ(d.GetSize(), 1);
    d.SetSize(0);
    EXPECT_EQ(d.GetSize(), 0);
}

// A series holding nothing but marks still returns true, with min at DBL_MAX and max at -DBL_MAX,
// so the result alone does not prove that a usable range exists. NaN and infinity are passed over
// as well.
TEST(HMXDataset, MinMaxSkipsTheNoValueMark)
{
    struct Case {
        std::vector<double> values;
        bool result;
        double min;
        double max;
    } cases[] = {
        {{}, false, 0.0, 0.0},
        {{kNoValue, 4.0, kNoValue, 7.0}, true, 4.0, 7.0},
        {{kNoValue, kNoValue}, true, DBL_MAX, -DBL_MAX},
        {{-3.5, 2.0, 0.0}, true, -3.5, 2.0},
        {{std::nan(""), 1.0, INFINITY}, true, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        CHMXDataset d;
        for (double v : c.values)
            d.AddData(v);
        // Starting at -1.0 shows that the empty series really writes 0.0 to both outputs.
        double min = -1.0;
        double max = -1.0;
        EXPECT_EQ(d.GetMinMax(min, max), c.result);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
}

TEST(HMXDataset, IndexOutsideTheSeriesIsReportedAndChangesNothing)
{
    enterChartTexts();
    CHMXDataset d;
    d.SetSize(2);
    testUi().expectBox(fw::IDOK, "Error when showing chart\n(SetData( int nIndex, double nData ))");
    // With two values the valid indices are 0 and 1, so 2 is the first one refused.
    EXPECT_THROW(d.SetData(2, 1.0), fw::UserException);
    testUi().expectBox(fw::IDOK, "(GetData( int nIndex, double& nData ))");
    double v = 0.0;
    EXPECT_THROW(d.GetData(-1, v), fw::UserException);
    EXPECT_EQ(d.GetSize(), 2);
    EXPECT_EQ(testUi().boxes().front().caption, QStringLiteral("Tesmar"));
}

} // namespace
