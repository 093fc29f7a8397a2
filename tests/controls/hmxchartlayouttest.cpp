#include <app/controls/hmxchartlayout.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(HMXChartLayout, RoundRangeFollowsTheRoundingStep)
{
    struct Case {
        double min, max, step;
        double roundedMin, roundedMax;
    } cases[] = {
        {1234, 7300, 1000, 0, 8000},    // the worked example
        {1234, 7000, 1000, 0, 8000},    // a whole step above still adds one
        {-500, 300, 1000, -1000, 1000}, // negative ends go down
        {0, 0, 1000, 0, 0},             // exact zeros stay
        {0, 47, 10, 0, 50},
        {2500, 2500, 1000, 1000, 3000},
        {0.2, 0.7, 0.5, 0.2, 0.7},              // (int)0.5 is 0: no rounding
        {7, 12, 2.5, 5, 17.5},                  // divided by (int)step, multiplied by the step
        {-2500, -1500, 1000, -3000, 0},         // a negative max rounds towards zero
        {3e12, 4e12, 10, 3e12 - 10, 4e12 + 10}, // far beyond int: no overflow
    };
    for (const auto& c : cases) {
        double min = c.min;
        double max = c.max;
        HMXChartLayout::RoundRange(min, max, c.step);
        EXPECT_DOUBLE_EQ(min, c.roundedMin) << c.min << " " << c.max << " " << c.step;
        EXPECT_DOUBLE_EQ(max, c.roundedMax) << c.min << " " << c.max << " " << c.step;
    }
}

TEST(HMXChartLayout, AFlatRangeGetsAWidth)
{
    struct Case {
        double value, step;
        double min, max;
    } cases[] = {{0, 10, 0, 10}, {0, 0.5, 0, 0.5}, {0.4, 0.5, 0, 0.4}, {-2, 0.5, -2, 0}};
    for (const auto& c : cases) {
        double min = c.value;
        double max = c.value;
        HMXChartLayout::WidenFlatRange(min, max, c.step);
        EXPECT_EQ(min, c.min) << c.value;
        EXPECT_EQ(max, c.max) << c.value;
        EXPECT_GT(max - min, 0.0);
        EXPECT_EQ(HMXChartLayout::Offset(c.value, min, max, 100) >= 0, true);
    }
    double min = 1.0;
    double max = 5.0;
    HMXChartLayout::WidenFlatRange(min, max, 10);
    EXPECT_EQ(min, 1.0);
    EXPECT_EQ(max, 5.0);
    EXPECT_EQ(HMXChartLayout::Offset(3.0, 3.0, 3.0, 100), 0.0);
}

TEST(HMXChartLayout, BandsOfAVerticalChart)
{
    HMXChartLayout l;
    HMXChartLayout::Input in;
    in.width = 400;
    in.height = 250;
    in.hasTitle = true;
    in.valueLabelWidth = 30;
    in.widestCategoryLabel = 50;
    l.Compute(in);
    // 400/80 = 5, 250/80 = 3
    EXPECT_EQ(l.inner, (ChartRect{5, 3, 395, 247}));
    EXPECT_EQ(l.title, (ChartRect{5, 3, 395, 24}));
    // legend 247/10 = 24
    EXPECT_EQ(l.area, (ChartRect{5, 24, 395, 223}));
    EXPECT_EQ(l.y85, 24 + (199 * 85) / 100);
    EXPECT_EQ(l.axisX, 35);
    EXPECT_EQ(l.plot, (ChartRect{35, 24, 395, 193}));
    EXPECT_EQ(l.xLabels, (ChartRect{35, 193, 395, 223}));
    EXPECT_EQ(l.yLabels, (ChartRect{5, 24, 35, 193}));
    EXPECT_EQ(l.legend, (ChartRect{35, 223, 395, 247}));
}

TEST(HMXChartLayout, NoTitleNoLegendAndHorizontalOrientation)
{
    HMXChartLayout l;
    HMXChartLayout::Input in;
    in.width = 400;
    in.height = 250;
    in.hasTitle = false;
    in.legend = false;
    in.vertical = false;
    in.valueLabelWidth = 30;
    in.widestCategoryLabel = 50;
    l.Compute(in);
    EXPECT_TRUE(l.title.isEmpty()); // never had a title
    EXPECT_EQ(l.area, (ChartRect{5, 3, 395, 247}));
    EXPECT_EQ(l.axisX, 55);
    EXPECT_EQ(l.plot.right, 395 - 15);
    EXPECT_EQ(l.legend.height(), 0);

    // A title band once computed stays when the title goes; the area starts at the top again.
    in.hasTitle = true;
    l.Compute(in);
    const ChartRect title = l.title;
    in.hasTitle = false;
    l.Compute(in);
    EXPECT_EQ(l.title, title);
    EXPECT_EQ(l.area.top, l.inner.top);
}

TEST(HMXChartLayout, BarPlacement)
{
    struct Case {
        double slot;
        int drawSize, bars, rank;
        bool overlap;
        int offset, halfWidth;
    } cases[] = {
        // 12 categories, four series side by side, draw size 5, plot width 480
        {40, 5, 4, 0, false, 8, 4},   {40, 5, 4, 1, false, 16, 4}, {40, 5, 4, 2, false, 24, 4},
        {40, 5, 4, 3, false, 32, 4},  {40, 5, 4, 2, true, 20, 10}, // overlapping: centred, full width
        {40, 5, 1, 0, false, 20, 10},                              // one series: centred
        {40, 1, 1, 0, false, 20, 2},                               // a thin bar: centred too
        {39, 5, 2, 0, false, 13, 6},  {39, 5, 2, 1, false, 25, 6}, // two of the house chart's bars
    };
    for (const auto& c : cases) {
        const auto place = HMXChartLayout::BarPlacement(c.slot, c.drawSize, c.bars, c.rank, c.overlap);
        EXPECT_EQ(place.offset, c.offset) << c.rank << " " << c.drawSize;
        EXPECT_EQ(place.halfWidth, c.halfWidth) << c.rank << " " << c.drawSize;
    }
    // Side by side, the group stands centred in its slot, clear of both its edges.
    for (int bars = 1; bars <= 6; ++bars) {
        for (const double slot : {17.0, 39.0, 40.0, 118.5}) {
            const auto first = HMXChartLayout::BarPlacement(slot, 5, bars, 0, false);
            const auto last = HMXChartLayout::BarPlacement(slot, 5, bars, bars - 1, false);
            const int left = first.offset - first.halfWidth;
            const int right = last.offset + last.halfWidth;
            EXPECT_GT(left, 0) << bars << " in " << slot;
            EXPECT_LT(right, slot) << bars << " in " << slot;
            EXPECT_LE(std::abs((left + right) - slot), 2.0) << bars << " in " << slot;
        }
    }
}

TEST(HMXChartLayout, PixelSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(HMXChartLayout::Pixel(12.9), 12);
    EXPECT_EQ(HMXChartLayout::Pixel(-12.9), -12);
    EXPECT_EQ(HMXChartLayout::Pixel(1e300), 1000000);
    EXPECT_EQ(HMXChartLayout::Pixel(-DBL_MAX), -1000000);
    EXPECT_EQ(HMXChartLayout::Pixel(std::nan("")), 0);
}

} // namespace
