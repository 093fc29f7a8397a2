#pragma once

#include <QRect>

// A rectangle as the chart's arithmetic uses it: right and bottom lie just outside.
struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const ChartRect&) const = default;
};

// The bands of the chart and the arithmetic of its value axis and bars, free of painting so that
// it can be checked without fonts.
class HMXChartLayout {
public:
    struct Input {
        int width = 0;
        int height = 0;
        bool hasTitle = false;
        bool legend = true;
        bool vertical = true;
        // Text widths measured by the caller: the widest value label, the widest category label.
        int valueLabelWidth = 0;
        int widestCategoryLabel = 0;
    };

    ChartRect client;
    ChartRect inner;
    // Left as it was when there is no title (empty at first).
    ChartRect title;
    ChartRect area;
    ChartRect plot;
    ChartRect xLabels;
    ChartRect yLabels;
    ChartRect legend;
    int y85 = 0;
    int axisX = 0;

    void Compute(const Input& in);

    // Rounds a range found from the data outwards by the rounding step: with r = (int)step > 0, a
    // min other than 0 becomes (((int)min - r)/r)*step and a max other than 0 (((int)max + r)/r)*step.
    static void RoundRange(double& min, double& max, double roundStep);
    // A range of no width gets one: from 0 to the value, or 0 to the rounding step when all is 0.
    static void WidenFlatRange(double& min, double& max, double roundStep);

    // Pixel offset of a value above the low end of a plot of the given extent.
    static double Offset(double v, double min, double max, int extent);
    // Truncation of a pixel position toward zero, saturated to a range that painting can take.
    static int Pixel(double v);

    struct BarPlace {
        int offset = 0;    // centre of the bar from the start of its slot
        int halfWidth = 0; // b
    };
    // Where a bar stands in its slot of the given size: all bars centred when they overlap, else
    // side by side in the order of their rank among the barSeries bars of a slot, the group
    // centred in the slot.
    static BarPlace BarPlacement(double slot, int drawSize, int barSeries, int rank, bool overlap);
};
