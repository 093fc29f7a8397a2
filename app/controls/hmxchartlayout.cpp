/*
 * Splits the chart's client rectangle into bands, and turns values and bar ranks into pixel
 * positions inside them. Compute fills the members from top to bottom, with later bands built on
 * earlier ones, so its order matters. The static functions keep no state: the range helpers change
 * their arguments in place, and Pixel gives bar sizes their integer form.
 */
#include "hmxchartlayout.h"

#include <algorithm>
#include <cmath>

void HMXChartLayout::Compute(const Input& in)
{
    client = {0, 0, in.width, in.height};
    const int dx = client.width() / 80;
    const int dy = client.height() / 80;
    inner = {client.left + dx, client.top + dy, client.right - dx, client.bottom - dy};
    if (in.hasTitle)
        title = {inner.left, inner.top, inner.right, inner.bottom / 10};
    // With height 400, inner runs from 5 to 395, so title ends at 39, the legend takes 39, area is
    // 39 to 356 and y85 is 308.
    const int legendHeight = in.legend ? inner.bottom / 10 : 0;
    area = {inner.left, in.hasTitle ? title.bottom : inner.top, inner.right, inner.bottom - legendHeight};
    y85 = area.top + (area.height() * 85) / 100;
    axisX = area.left + (in.vertical ? in.valueLabelWidth : in.widestCategoryLabel);
    const int plotRight = in.vertical ? area.right : area.right - in.valueLabelWidth / 2;
    plot = {axisX, area.top, plotRight, y85};
    xLabels = {axisX, y85, plotRight, area.bottom};
    yLabels = {area.left, area.top, axisX, y85};
    legend = {axisX, area.bottom, inner.right, inner.bottom};
}

void HMXChartLayout::RoundRange(double& min, double& max, double roundStep)
{
    // (int) of the step and of the ends, and the integer divisions, are done on whole doubles so
    // that values beyond the int range round the same way instead of overflowing.
    const double r = std::trunc(roundStep);
    // A step below 1 truncates to 0 and leaves the range as it is; NaN also stops here.
    if (!(r > 0.0))
        return;
    if (min != 0.0)
        min = std::trunc((std::trunc(min) - r) / r) * roundStep;
    // With step 10, 95 becomes 100, but 100 becomes 110: an exact multiple still moves a full
    // step.
    if (max != 0.0)
        max = std::trunc((std::trunc(max) + r) / r) * roundStep;
}

void HMXChartLayout::WidenFlatRange(double& min, double& max, double roundStep)
{
    // An inverted range is replaced too, judged by max alone.
    if (max > min)
        return;
    const double v = max;
    if (v > 0.0) {
        min = 0.0;
        max = v;
    } else if (v < 0.0) {
        min = v;
        max = 0.0;
    } else {
        min = 0.0;
        max = roundStep > 0.0 ? roundStep : 1.0;
    }
}

double HMXChartLayout::Offset(double v, double min, double max, int extent)
{
    const double range = max - min;
    // The negated test also catches NaN, and prevents division by zero.
    if (!(range > 0.0))
        return 0.0;
    return extent * (v - min) / range;
}

int HMXChartLayout::Pixel(double v)
{
    constexpr double limit = 1.0e6;
    // NaN would pass both limit tests below, and converting it to int is undefined.
    if (std::isnan(v))
        return 0;
    if (v > limit)
        return static_cast<int>(limit);
    if (v < -limit)
        return static_cast<int>(-limit);
    return static_cast<int>(v);
}

HMXChartLayout::BarPlace HMXChartLayout::BarPlacement(double slot, int drawSize, int barSeries, int rank,
                                                      bool overlap)
{
    const double half = slot / 2.0;
    BarPlace place;
    place.halfWidth = Pixel(drawSize * 0.1 * half);
    if (overlap) {
        place.offset = Pixel(half);
        return place;
    }
    const int k = barSeries > 0 ? barSeries : 1;
    // No bar is wider than its share of the slot, which leaves a gap at each side of the group.
    place.halfWidth = std::min(place.halfWidth, Pixel(half / (k + 1)));
    const int b = place.halfWidth;
    // Slot 100, draw size 10 and two series give b = 16, with centres at 34 and 66.
    place.offset = Pixel((slot - 2.0 * k * b) / 2.0) + b + 2 * b * rank;
    return place;
}
