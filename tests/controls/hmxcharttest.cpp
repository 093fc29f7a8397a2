/*
 * Drives a chart control through its public interface and checks the stored settings, the rendered
 * pixels, the written bitmap and the reported errors. Most tests fill series, render to an image
 * and probe pixels whose positions they compute from the chart's layout, which is read after
 * rendering. Message boxes and dialogs are answered by the test interface, so the expected answer
 * must be registered before the call that opens one. Failures show up twice, as a box and as a
 * thrown exception.
 */
#include "charttexts.h"

#include <app/controls/hmxchart.h>
#include <app/services/anwendungsinfo.h>
#include <framework/controlid.h>
#include <framework/userexception.h>
#include <support/testui.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cfloat>
#include <functional>

namespace {

// Marks a category without a value. It is left out of the value range: otherwise the maximum in
// the range test could not come out as 8000.
constexpr double kNoValue = DBL_MAX;
constexpr fw::ColorRef kRed = fw::rgb(255, 0, 0);
constexpr fw::ColorRef kBlue = fw::rgb(0, 0, 255);
constexpr fw::ColorRef kGreen = fw::rgb(0, 160, 0);

// Each test gets its own chart of 400 x 250 pixels, so settings that cannot be undone, such as the
// turn to horizontal, do not reach the next test.
class HMXChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        enterChartTexts();
        chart.resize(400, 250);
    }

    // The size is set before the values because SetData with an index refuses a place outside the
    // series. Setting it also drops the surplus when a shorter list replaces a longer one.
    void fill(int series, const std::vector<double>& values)
    {
        chart.SetDatasetSize(series, static_cast<int>(values.size()));
        for (int i = 0; i < static_cast<int>(values.size()); ++i)
            chart.SetData(series, i, values[static_cast<size_t>(i)]);
    }

    // Compares channel by channel, so a pixel passes only if red, green and blue are each within
    // the tolerance. The default of 40 accepts slightly blended edges; 0 asks for the exact
    // colour.
    static bool near(QRgb pixel, fw::ColorRef colour, int tolerance = 40)
    {
        const QColor c = fw::toQColor(colour);
        return std::abs(qRed(pixel) - c.red()) <= tolerance &&
               std::abs(qGreen(pixel) - c.green()) <= tolerance &&
               std::abs(qBlue(pixel) - c.blue()) <= tolerance;
    }

    // QRect's bottom and right are the last pixels inside, hence the <= in both loops. The area
    // must lie within the image, since QImage::pixel has no valid result outside it.
    static int countNear(const QImage& image, const QRect& area, fw::ColorRef colour, int tolerance = 40)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (near(image.pixel(x, y), colour, tolerance))
                    ++count;
        return count;
    }

    // Renders land outside the tree for a look by eye when TSM_CHART_DIR names a folder.
    static void saveForViewing(const QImage& image, const char* name)
    {
        const QString dir = QString::fromLocal8Bit(qgetenv("TSM_CHART_DIR"));
        if (!dir.isEmpty())
            image.save(QDir(dir).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }

    CHMXChart chart;
};

TEST_F(HMXChartTest, SettersKeepTheirLimits)
{
    // A step of 0 would make no progress along the labels, so the smallest one kept is 1.
    chart.SetXLabelStep(0);
    EXPECT_EQ(chart.GetXLabelStep(), 1);
    chart.SetXLabelStep(3);
    EXPECT_EQ(chart.GetXLabelStep(), 3);
    struct Case {
        int set, stored;
    } counts[] = {{250, 100}, {-3, 0}, {8, 8}};
    // Grid counts are held between 0 and 100: 250 becomes 100, -3 becomes 0, and 8 passes
    // unchanged.
    for (const auto& c : counts) {
        chart.SetYGridCount(c.set);
        EXPECT_EQ(chart.GetYGridCount(), c.stored);
    }
    chart.SetDatasetDrawSize(2, 25);
    int size = 0;
    chart.GetDatasetDrawSize(2, size);
    EXPECT_EQ(size, 10);

    // Horizontal bars turn the chart for good.
    EXPECT_TRUE(chart.IsVertical());
    // Style 3 is horizontal bars, style 1 vertical ones. Going back to 1 changes what the series
    // counts as, but not the orientation the chart has taken.
    chart.SetDatasetStyle(3, 3);
    EXPECT_FALSE(chart.IsVertical());
    chart.SetDatasetStyle(3, 1);
    EXPECT_FALSE(chart.IsVertical());
    EXPECT_EQ(chart.CountBarDatasets(), 1);
    EXPECT_EQ(chart.CountHBarDatasets(), 0);

    // Setting label 5 first creates the five before it as empty ones. The getter's argument starts
    // as "x" so that a getter that leaves it untouched would be noticed.
    chart.SetXScaleLabel(5, CTsmString(u"Jun"));
    for (int i = 0; i < 5; ++i) {
        CTsmString label(u"x");
        chart.GetXScaleLabel(i, label);
        EXPECT_TRUE(label.isEmpty());
    }
    CTsmString label;
    chart.GetXScaleLabel(5, label);
    EXPECT_EQ(label, QStringLiteral("Jun"));
}

TEST_F(HMXChartTest, BadArgumentsAreReportedWithTheOperationsName)
{
    // detail is the second line of the message, which names the refused operation. The lambdas let
    // calls with different signatures share one loop.
    struct Case {
        const char* detail;
        std::function<void(CHMXChart&)> call;
    } cases[] = {
        {"(SetMaxDataset)", [](CHMXChart& c) { c.SetMaxDataset(6); }},
        {"(SetRoundY(...))", [](CHMXChart& c) { c.SetRoundY(0.0); }},
        {"(GetXScaleLabel(...))",
         [](CHMXChart& c) {
             // No label has been set on this chart yet, so even index 0 is out of range.
             CTsmString s;
             c.GetXScaleLabel(0, s);
         }},
        {"(Chart::SetDatasetSize)", [](CHMXChart& c) { c.SetDatasetSize(6, 3); }},
        {"(Chart::GetDatasetSize)", [](CHMXChart& c) { c.GetDatasetSize(-1); }},
        {"(SetDatasetPenColor)", [](CHMXChart& c) { c.SetDatasetPenColor(6, 0); }},
        {"(SetDatasetStyle)", [](CHMXChart& c) { c.SetDatasetStyle(-1, 3); }},
        {"(GetDatasetMarker)",
         [](CHMXChart& c) {
             int m = 0;
             c.GetDatasetMarker(7, m);
         }},
        {"(SetLegend)", [](CHMXChart& c) { c.SetLegend(6, CTsmString(u"x")); }},
        {"(SetData(int,int,double))", [](CHMXChart& c) { c.SetData(6, 0, 1.0); }},
        {"(SetData(int,double))", [](CHMXChart& c) { c.SetData(-1, 1.0); }},
        {"(GetData(int,int,double&))",
         [](CHMXChart& c) {
             double v = 0;
             c.GetData(9, 0, v);
         }},
        {"(SetData( int nIndex, double nData ))", [](CHMXChart& c) { c.SetData(0, 3, 1.0); }},
    };
    // A value other than the refused 0.0 is stored first, so that the check after the loop can
    // tell whether the failed call changed it.
    chart.SetRoundY(100.0);
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDOK, QStringLiteral("Error when showing chart\n") + QLatin1String(c.detail));
        EXPECT_THROW(c.call(chart), fw::UserException) << c.detail;
    }
    // Nothing changed.
    EXPECT_EQ(chart.GetRoundY(), 100.0);
    // -1 is the value before a successful call, so the refused 6 left no trace. 5 is the highest
    // value accepted, matching series indices 0 to 5.
    EXPECT_EQ(chart.GetMaxDataset(), -1);
    EXPECT_TRUE(chart.IsVertical());
    chart.SetMaxDataset(5);
    EXPECT_EQ(chart.GetMaxDataset(), 5);
}

TEST_F(HMXChartTest, ValueRangeFromDataOrFixed)
{
    // The valued data run from 1234 to 7300. With a step of 1000 the ends round outwards to 0 and
    // 8000, and the longer series gives the three categories.
    chart.SetRoundY(1000.0);
    fill(0, {1234, kNoValue, 5000});
    fill(1, {kNoValue, 7300});
    chart.SetYMin(0.0);
    chart.SetYMax(0.0005); // counts as unset
    QImage image = chart.RenderImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(chart.GetMinValue(), 0.0);
    EXPECT_EQ(chart.GetMaxValue(), 8000.0);
    EXPECT_EQ(chart.GetCategoryCount(), 3);

    // Fixed ends are taken as they are: -50 and 150 are not rounded to the step of 1000 that is
    // still set.
    chart.SetYMin(-50.0);
    chart.SetYMax(150.0);
    chart.RenderImage();
    EXPECT_EQ(chart.GetMinValue(), -50.0);
    EXPECT_EQ(chart.GetMaxValue(), 150.0);
}

TEST_F(HMXChartTest, LabelFormatFollowsTheInterval)
{
    // The decimals follow the distance between labels, not the rounding step. A range of 8 in 4
    // intervals gives 2 and whole numbers even with a step of 0.5; a range of 2 in 4 intervals
    // gives 0.5 and one decimal even with a step of 10.
    struct Case {
        double min, max;
        int intervals;
        double roundY;
        QStringList labels;
    } cases[] = {
        {0, 8, 4, 0.5, {"0", "2", "4", "6", "8"}},
        {0, 2, 4, 10, {"0.0", "0.5", "1.0", "1.5", "2.0"}},
        {-1000, 3000, 2, 1000, {"-1000", "1000", "3000"}},
    };
    // One value is enough: the axis ends are fixed below, but rendering a chart without data would
    // throw.
    fill(0, {1.0});
    for (const auto& c : cases) {
        chart.SetRoundY(c.roundY);
        chart.SetYMin(c.min);
        chart.SetYMax(c.max);
        chart.SetYGridCount(c.intervals);
        chart.RenderImage();
        QStringList labels;
        // Four intervals have five labels, one at each end, so the loop includes the interval
        // count itself.
        for (int i = 0; i <= c.intervals; ++i)
            labels << chart.YLabelText(i);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(HMXChartTest, FlatDataStillGetsAnAxis)
{
    // The three cases get their width in different ways. Zeros stay zero when rounded and are
    // widened up to the step of 10. A step of 0.5 does no rounding, so 0.5 is widened down to
    // zero. For 5 the rounding to tens already gives 0 and 10.
    struct Case {
        std::vector<double> values;
        double roundY;
        double min, max;
    } cases[] = {{{0, 0, 0}, 10, 0, 10}, {{0.5, 0.5}, 0.5, 0, 0.5}, {{5, 5}, 10, 0, 10}};
    for (const auto& c : cases) {
        fill(0, c.values);
        chart.SetRoundY(c.roundY);
        const QImage image = chart.RenderImage();
        EXPECT_EQ(chart.GetMinValue(), c.min);
        EXPECT_EQ(chart.GetMaxValue(), c.max);
        EXPECT_GT(chart.GetMaxValue(), chart.GetMinValue());
    }
}

// Bars of two series and a line: each where the arithmetic puts it, the legend in its colours.
TEST_F(HMXChartTest, RenderedChartPutsSeriesWhereTheArithmeticSays)
{
    chart.SetTitle(CTsmString(u"Monthly heat"));
    chart.SetRoundY(100.0);
    chart.SetYMin(0.0);
    chart.SetYMax(400.0);
    // Four intervals over 0 to 400 put the grid lines at multiples of 100. The background probe at
    // 390 lies between two of them and above every series.
    chart.SetYGridCount(4);
    chart.SetYGrid(true);
    chart.SetMaxDataset(3);
    const char16_t* months[] = {u"Jan", u"Feb", u"Mar", u"Apr"};
    for (int i = 0; i < 4; ++i)
        chart.SetXScaleLabel(i, CTsmString(months[i]));
    // Two vertical bar series and one line (style 0). The line takes no place in the bar group, so
    // the placement below counts two bars.
    chart.SetDatasetStyle(0, 1);
    chart.SetDatasetStyle(1, 1);
    chart.SetDatasetStyle(2, 0);
    chart.SetDatasetPenColor(0, kRed);
    chart.SetDatasetPenColor(1, kBlue);
    chart.SetDatasetPenColor(2, kGreen);
    chart.SetDatasetDrawSize(0, 5);
    chart.SetDatasetDrawSize(1, 5);
    chart.SetLegend(0, CTsmString(u"Heating"));
    chart.SetLegend(1, CTsmString(u"Hot water"));
    chart.SetLegend(2, CTsmString(u"Solar"));
    fill(0, {100, kNoValue, 300, 200});
    fill(1, {200, 200, 200, 200});
    fill(2, {350, 350, 350, 350});

    const QImage image = chart.RenderImage();
    ASSERT_EQ(image.size(), QSize(400, 250));
    const HMXChartLayout& l = chart.Layout();
    const ChartRect& p = l.plot;
    const double slot = p.width() / 4.0;
    const auto place = HMXChartLayout::BarPlacement(slot, 5, 2, 0, false);
    // Turns a value into an image row. Rows grow downwards, so the value is subtracted from the
    // plot's bottom: 100 lies a quarter of the plot height above it. The cast cuts off fractions,
    // so probes keep well away from the edges of the bars.
    const auto row = [&](double v) { return p.bottom - static_cast<int>(p.height() * v / 400.0); };

    // Series 0, category 0: a red bar from the axis up to 100.
    const int x0 = p.left + place.offset;
    // The bar ends at 100; 50 lies inside it and 150 above it, which bounds its height from both
    // sides.
    EXPECT_TRUE(near(image.pixel(x0, row(50)), kRed));
    EXPECT_FALSE(near(image.pixel(x0, row(150)), kRed));
    // Category 1 has no value: no red in its slot.
    const int left1 = p.left + static_cast<int>(slot);
    // The whole slot is searched, not one point, so a bar drawn at a wrong place or height is
    // found as well. The tight tolerance keeps blended colours out of the count.
    EXPECT_EQ(countNear(image, QRect(left1, p.top, static_cast<int>(slot), p.height()), kRed, 10), 0);
    // Category 2 reaches 300.
    EXPECT_TRUE(near(image.pixel(p.left + static_cast<int>(2 * slot) + place.offset, row(280)), kRed));
    // Series 1 stands to the right of series 0.
    const auto place1 = HMXChartLayout::BarPlacement(slot, 5, 2, 1, false);
    EXPECT_GT(place1.offset, place.offset);
    EXPECT_TRUE(near(image.pixel(p.left + place1.offset, row(100)), kBlue));
    // The line at 350 runs across the middle of the slots, over the grid.
    const int midX = p.left + static_cast<int>(1.5 * slot);
    EXPECT_TRUE(near(image.pixel(midX, row(350)), kGreen));
    // 250 lies between the blue bar's top at 200 and the line at 350. Green here would mean that
    // the series was filled like an area.
    EXPECT_FALSE(near(image.pixel(midX, row(250)), kGreen));
    // The background colour around the plot and the legend in the series colours.
    EXPECT_TRUE(near(image.pixel(p.left + 3, row(390)), fw::rgb(200, 255, 255), 0));
    const QRect legend = l.legend.toQRect();
    // Three series share the legend's width equally, in the order of their indices, so each colour
    // is looked for in its own third.
    const int cell = legend.width() / 3;
    // The wide tolerance and the low count allow for thin strokes that blend with the background.
    EXPECT_GT(countNear(image, QRect(legend.left(), legend.top(), cell, legend.height()), kRed, 60), 5);
    EXPECT_GT(countNear(image, QRect(legend.left() + cell, legend.top(), cell, legend.height()), kBlue, 60),
              5);
    EXPECT_GT(
        countNear(image, QRect(legend.left() + 2 * cell, legend.top(), cell, legend.height()), kGreen, 60),
        5);
    // A black frame round the control.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(399, 249), qRgb(0, 0, 0));

    saveForViewing(image, "bars");
}

TEST_F(HMXChartTest, LinesBridgeGapsAndAreasFillDownToZero)
{
    // The fixed range of -10 to 10 puts zero at half the plot height, leaving room for the line
    // above it and the area below.
    chart.SetShowLegend(false);
    chart.SetRoundY(1.0);
    chart.SetYMin(-10.0);
    chart.SetYMax(10.0);
    chart.SetYGridCount(4);
    chart.SetZeroLine(true);
    chart.SetXGrid(true);
    chart.SetDatasetStyle(0, 0);
    chart.SetDatasetPenColor(0, kRed);
    chart.SetDatasetMarker(0, 2);
    chart.SetDatasetDrawSize(0, 2);
    chart.SetDatasetStyle(1, 2);
    chart.SetDatasetPenColor(1, kBlue);
    fill(0, {5, kNoValue, 7});
    fill(1, {-5, -5, -5});
    const QImage image = chart.RenderImage();
    const ChartRect& p = chart.Layout().plot;
    const double slot = p.width() / 3.0;
    // Points sit in the middle of their slots: x(1) is one and a half slots from the plot's left
    // edge.
    const auto x = [&](double i) { return p.left + static_cast<int>(i * slot + slot / 2); };
    // Shifts by 10 and divides by the range of 20, so -10 falls on the bottom, 0 on the middle and
    // 10 on the top.
    const auto row = [&](double v) { return p.bottom - static_cast<int>(p.height() * (v + 10.0) / 20.0); };
    // One straight segment from the first to the third point, through the empty middle slot.
    EXPECT_TRUE(near(image.pixel(x(1), row(6)), kRed));
    // Halfway between 5 and 7 the line passes through 6. It is thicker than one pixel, but
    // rounding decides on which side the extra row falls, so either one will do.
    EXPECT_TRUE(near(image.pixel(x(1), row(6) - 1), kRed) || near(image.pixel(x(1), row(6) + 1), kRed));
    // Square markers of 2 * draw size round each valued point.
    EXPECT_TRUE(near(image.pixel(x(0) + 3, row(5) + 3), kRed));
    // The line crosses the empty slot, but no marker is drawn there.
    EXPECT_FALSE(near(image.pixel(x(1) + 3, row(6) + 8), kRed));
    // The area lies between zero and -5, from the first to the last point.
    EXPECT_TRUE(near(image.pixel(x(1), row(-2.5)), kBlue));
    // -7.5 is below the area's edge at -5, and the next probe is just left of the first point: the
    // area starts at that point, not at the edge of its slot.
    EXPECT_FALSE(near(image.pixel(x(1), row(-7.5)), kBlue));
    EXPECT_FALSE(near(image.pixel(x(0) - 5, row(-2.5)), kBlue));
    // The zero line is drawn under the series: black where the area does not cover it.
    EXPECT_EQ(image.pixel(p.left + 2, row(0)), qRgb(0, 0, 0));
    saveForViewing(image, "lines");
}

TEST_F(HMXChartTest, HorizontalBarsStartAtTheBottom)
{
    chart.SetShowLegend(false);
    chart.SetYMin(0.0);
    chart.SetYMax(100.0);
    chart.SetDatasetStyle(0, 3);
    chart.SetDatasetPenColor(0, kRed);
    chart.SetDatasetDrawSize(0, 5);
    for (int i = 0; i < 3; ++i)
        chart.SetXScaleLabel(i, CTsmString(QStringLiteral("Cat %1").arg(i)));
    fill(0, {50, kNoValue, 100});
    const QImage image = chart.RenderImage();
    const ChartRect& p = chart.Layout().plot;
    // With horizontal bars the categories share the plot's height, and the placement's offset is
    // measured upwards from the bottom.
    const double slot = p.height() / 3.0;
    const auto place = HMXChartLayout::BarPlacement(slot, 5, 1, 0, false);
    // Category 0 is one offset above the bottom; category 2 lies two whole slots higher.
    const int rowOf0 = p.bottom - place.offset;
    const int rowOf2 = p.bottom - (static_cast<int>(2 * slot) + place.offset);
    // Category 0 at the bottom reaches half the width, category 2 at the top the full width.
    EXPECT_TRUE(near(image.pixel(p.left + p.width() / 4, rowOf0), kRed));
    // A value of 50 out of 100 ends at half the width, so a quarter is inside the bar and three
    // quarters outside.
    EXPECT_FALSE(near(image.pixel(p.left + p.width() * 3 / 4, rowOf0), kRed));
    EXPECT_TRUE(near(image.pixel(p.left + p.width() * 3 / 4, rowOf2), kRed));
    // The middle slot has no value. Two pixels are left out at its top and bottom, so that
    // rounding at the slot borders cannot bring in a neighbour's bar.
    EXPECT_EQ(countNear(image,
                        QRect(p.left, p.bottom - static_cast<int>(2 * slot) + 2, p.width(),
                              static_cast<int>(slot) - 4),
                        kRed, 10),
              0);
    saveForViewing(image, "horizontal");
}

TEST_F(HMXChartTest, BmpFileHasTheControlsSize)
{
    fill(0, {1, 2, 3});
    chart.SetDatasetPenColor(0, kRed);
    chart.SetDatasetStyle(0, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.bmp"));
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // A file already lies at the target, so the export has to replace its contents. It is closed
    // before the chart writes, which flushes it and releases the handle.
    stale.write(QByteArray(100000, 'x'));
    stale.close();
    chart.hide(); // a hidden chart writes the same picture
    chart.CopyToFile(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Reads little-endian numbers from the header. Each byte goes through uint8_t first because
    // char may be signed, and a byte above 127 would otherwise spread its sign over the higher
    // bits.
    const auto u32 = [&](int at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    const auto u16 = [&](int at) {
        return uint16_t(uint8_t(bytes[at])) | uint16_t(uint8_t(bytes[at + 1])) << 8;
    };
    // Stops the test before the header fields are read from a file too short to hold them.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // Rows are padded to a multiple of four bytes. 400 pixels of three bytes make 1200, which
    // needs no padding, so the file has 54 + 1200 * 250 = 300054 bytes.
    const uint32_t rowSize = (400 * 3 + 3) / 4 * 4;
    EXPECT_EQ(u32(2), 54 + rowSize * 250);
    EXPECT_EQ(static_cast<uint32_t>(bytes.size()), 54 + rowSize * 250); // the old, longer file is gone
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 400u);
    // A positive height means that the rows are stored from the bottom up.
    EXPECT_EQ(u32(22), 250u);
    EXPECT_EQ(u16(26), 1);
    EXPECT_EQ(u16(28), 24);
    EXPECT_EQ(u32(30), 0u);

    // The pixels are the rendered chart's, bottom row first.
    const QImage rendered = chart.RenderImage();
    const QImage read(path);
    ASSERT_EQ(read.size(), rendered.size());
    for (QPoint at : {QPoint(0, 0), QPoint(200, 120), QPoint(399, 249), QPoint(150, 200)})
        EXPECT_EQ(read.pixel(at), rendered.pixel(at));
}

TEST_F(HMXChartTest, ImageOutputFailuresAreReported)
{
    fill(0, {1, 2});
    // CopyToFile gives each reason its own detail: no file name here, then a file that cannot be
    // created, then a chart without a size.
    testUi().expectBox(fw::IDOK, "Required data missing or data wrong\n(CHMXChart::CopyToFile)");
    EXPECT_THROW(chart.CopyToFile(CTsmString()), fw::UserException);

    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/chart.bmp"));
    testUi().expectBox(fw::IDOK, "Error when showing chart\n(CopyToFile(strFile)3)");
    EXPECT_THROW(chart.CopyToFile(missing), fw::UserException);
    EXPECT_FALSE(QFile::exists(missing));

    // This case comes last because the chart keeps its empty size, and the others need one that
    // can be drawn.
    chart.resize(0, 0);
    testUi().expectBox(fw::IDOK, "(CopyToFile(strFile)2)");
    EXPECT_THROW(chart.CopyToFile(dir.filePath(QStringLiteral("empty.bmp"))), fw::UserException);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.bmp"))));
}

// The files the program holds open, as the application names them.
class OffeneDateien : public IAnwendungsInfo {
public:
    OffeneDateien(QString bibo, QString daten) : m_bibo(std::move(bibo)), m_daten(std::move(daten))
    {
        // The object registers itself for as long as it lives. The destructor takes the pointer
        // back, so later tests do not reach a destroyed object.
        IAnwendungsInfo::setInstance(this);
    }
    ~OffeneDateien() override { IAnwendungsInfo::setInstance(nullptr); }
    // The database and the library file at start are given the same path; the user data file has
    // its own.
    CTsmString GetDatenbankDatei() const override { return m_bibo; }
    CTsmString GetBiboDateiStart() const override { return m_bibo; }
    CTsmString GetDatenDatei() const override { return m_daten; }
    CTsmString GetExeVersion() const override { return {}; }
    CTsmString GetResDllVersion() const override { return {}; }
    CTsmString GetClientVersion() const override { return {}; }
    CTsmString GetResDllPfad() const override { return {}; }

private:
    CTsmString m_bibo, m_daten;
};

// A picture, saved by the user or for a report, never replaces the program database or the user
// data file.
TEST_F(HMXChartTest, APictureNeverReplacesTheDatabaseOrTheUserDataFile)
{
    fill(0, {1, 2});
    QTemporaryDir dir;
    const QString bibo = dir.filePath(QStringLiteral("tsmdaten.bib"));
    const QString daten = dir.filePath(QStringLiteral("benutzer.dat"));
    // Known contents, so that the end of the test can tell an untouched file from a rewritten one.
    QFile f(bibo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bib");
    f.close();
    const OffeneDateien offen(bibo, daten);
    const QString meldung =
        QStringLiteral("An export cannot replace the program database or the user data file.");
    // The third path is another spelling of the first, so comparing the texts alone would miss it.
    // The user data file does not exist on disk and is refused all the same.
    for (const QString& ziel : {bibo, daten, dir.path() + QStringLiteral("/./tsmdaten.bib")}) {
        SCOPED_TRACE(ziel.toStdString());
        testUi().expectBox(fw::IDOK, meldung);
        EXPECT_THROW(chart.CopyToFile(ziel), fw::UserException);
    }
    // The same refusal has to hold when the path comes from the save dialog, and it reaches the
    // caller as an exception there too.
    testUi().expectSaveFile(bibo);
    testUi().expectBox(fw::IDOK, meldung);
    EXPECT_THROW(chart.SaveAsBitmap(), fw::UserException);
    // Both prepared answers were used: the dialog did open and the box was shown.
    EXPECT_EQ(testUi().pending(), 0u);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "bib");
    // The refusal comes before the target is opened; otherwise an empty file would have been left
    // here.
    EXPECT_FALSE(QFile::exists(daten));
}

TEST_F(HMXChartTest, SaveDialogAndClipboard)
{
    fill(0, {1, 2});
    QTemporaryDir dir;
    // Without a file name from the dialog SaveAsBitmap simply returns: no box, no exception and no
    // file.
    testUi().expectSaveFile(QString());
    chart.SaveAsBitmap();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A name without an extension gets ".bmp" added.
    testUi().expectSaveFile(dir.filePath(QStringLiteral("picture")));
    chart.SaveAsBitmap();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("picture.bmp"))));

    chart.CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(400, 250));
    // Every wait cursor set during the exports has been taken back.
    EXPECT_EQ(testUi().waitCursorDepth(), 0);
}

TEST_F(HMXChartTest, AChartWithoutDataShowsItsMessageOnce)
{
    // The image output reports every time: its callers show their own "not saved" message.
    testUi().expectBox(fw::IDOK, "Exception");
    EXPECT_THROW(chart.RenderImage(), fw::UserException);
    EXPECT_EQ(testUi().boxes().back().text, QStringLiteral("Exception"));

    // On the screen an empty frame, and the message once, not at every repaint.
    chart.show();
    // One box is prepared for three repaints. The frame and background are still drawn each time,
    // so missing data does not leave the control unpainted.
    testUi().expectBox(fw::IDOK, "Exception");
    for (int i = 0; i < 3; ++i) {
        const QImage shot = chart.grab().toImage();
        EXPECT_EQ(shot.pixel(200, 120), qRgb(200, 255, 255));
        EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0));
        QCoreApplication::processEvents();
    }
    // One box came from RenderImage and one from the screen.
    EXPECT_EQ(testUi().boxes().size(), 2);

    // Data makes it draw; losing the data again reports again.
    fill(0, {3});
    // Painting with data between the two losses makes the second one a new event, so the third box
    // is due.
    chart.grab();
    chart.SetDatasetSize(0, 0);
    testUi().expectBox(fw::IDOK, "Exception");
    chart.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(testUi().boxes().size(), 3);
}

TEST_F(HMXChartTest, TakesThePlaceOfAFrameControl)
{
    // The frame of the template that the chart takes the place of; the dialog has no second id.
    constexpr int IDC_RAHMEN = 1042;
    constexpr int IDC_FEHLT = 999;
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* frame = new QLabel(&dialog);
    fw::setControlId(frame, IDC_RAHMEN);
    layout->addWidget(frame);
    // Created without a parent; the dialog becomes its parent through the call below and then
    // deletes it.
    auto* chartInDialog = new CHMXChart;
    ASSERT_TRUE(chartInDialog->SubclassDlgItem(IDC_RAHMEN, &dialog));
    // The chart takes over the frame's id, parent and layout position, so code that looks the
    // control up by id finds the chart.
    EXPECT_EQ(fw::controlById(&dialog, IDC_RAHMEN), chartInDialog);
    EXPECT_EQ(chartInDialog->parentWidget(), &dialog);
    EXPECT_EQ(layout->indexOf(chartInDialog), 0);
    EXPECT_EQ(layout->indexOf(frame), -1);
    // An unknown id is answered with false, without a message or an exception.
    EXPECT_FALSE(chartInDialog->SubclassDlgItem(IDC_FEHLT, &dialog));
}

TEST_F(HMXChartTest, BackgroundColourThroughTheColourDialog)
{
    testUi().expectColour(QColor(10, 20, 30));
    chart.ChooseBackgroundColor();
    EXPECT_EQ(chart.GetBackgroundColor(), fw::rgb(10, 20, 30));
    // A cancelled dialog gives no colour, and the one chosen before stays.
    testUi().expectColour(std::nullopt);
    chart.ChooseBackgroundColor();
    EXPECT_EQ(chart.GetBackgroundColor(), fw::rgb(10, 20, 30));
}

} // namespace

namespace {

// Tiny controls, huge values and ranges beyond the data: drawn without a fault (the sanitizers
// watch every conversion to a pixel).
TEST_F(HMXChartTest, OddSizesAndExtremeValuesDrawSafely)
{
    // The cases cover controls too small for their bands, values that would overflow an int as
    // pixels, and values far outside a fixed range.
    struct Case {
        QSize size;
        std::vector<double> values;
        double fixedMin, fixedMax;
        int style;
    } cases[] = {
        {{1, 1}, {1, 2}, 0, 0, 0},
        {{3, 3}, {5, kNoValue, 7}, 0, 0, 1},
        {{12, 9}, {1e300, -1e300, 0}, 0, 0, 0},
        {{60, 20}, {1e300, 5}, 0, 10, 1},
        {{300, 40}, {-1e12, 4e12}, 0, 0, 3},
        {{500, 300}, {50, 60}, 100, 0, 2}, // a reversed fixed range
        {{500, 300}, {-5, -7}, 0, 0, 2},
    };
    for (const auto& c : cases) {
        // A new chart for each case, because style 3 would leave a shared one horizontal for the
        // cases after it.
        CHMXChart odd;
        odd.resize(c.size);
        odd.SetTitle(CTsmString(u"T"));
        odd.SetYGridCount(5);
        odd.SetYGrid(true);
        odd.SetXGrid(true);
        odd.SetZeroLine(true);
        odd.SetMaxDataset(2);
        odd.SetXScaleLabel(0, CTsmString(u"a"));
        // A label with a line break exercises the layout of labels with more than one line.
        odd.SetXScaleLabel(1, CTsmString(u"b\r\nc"));
        odd.SetDatasetStyle(0, c.style);
        odd.SetDatasetStyle(1, c.style);
        odd.SetDatasetMarker(0, c.style == 0 ? 3 : 2);
        odd.SetYMin(c.fixedMin);
        odd.SetYMax(c.fixedMax);
        // SetData without an index appends, so no size has to be set first.
        for (double v : c.values) {
            odd.SetData(0, v);
            // Half of DBL_MAX is no longer the mark for a missing value, so the second case gives
            // series 1 an ordinary value of about 9e307.
            odd.SetData(1, v / 2);
        }
        const QImage image = odd.RenderImage();
        EXPECT_EQ(image.size(), c.size);
        // Holds for the fixed minimum of 100 as well, although the data there reach only 60.
        EXPECT_GE(odd.GetMaxValue(), odd.GetMinValue());
    }
}

} // namespace
