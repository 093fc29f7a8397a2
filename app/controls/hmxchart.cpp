/*
 * Keeps a fixed set of data series with their labels and settings, and draws them as lines, bars
 * or areas on the widget or into an image. Both ways run prepareContext, CalcLayout and PaintChart
 * in that order: CalcLayout settles m_dMin, m_dMax, m_layout and m_nCategoryCount, and the drawing
 * steps take their positions from these. The steps share one painter, and StepState gives back the
 * pen, brush and font a step changes. Failures go through ThrowFehler; paintEvent holds the
 * message back until the paint is over, while the image methods leave it to their caller.
 */
#include "hmxchart.h"

#include <app/services/fehler.h>
#include <app/services/schreibziel.h>

#include <framework/bmpwriter.h>
#include <framework/controlid.h>
#include <framework/dialogcontrols.h>
#include <framework/guard.h>
#include <framework/style.h>
#include <framework/textformat.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QPolygon>
#include <QTimer>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Pen, brush and font of a drawing step, given back at its end; the background mode and colour
// stay as the step leaves them, as on a device context.
class StepState {
public:
    explicit StepState(QPainter* dc) : m_dc(dc), m_pen(dc->pen()), m_brush(dc->brush()), m_font(dc->font()) {}
    ~StepState()
    {
        m_dc->setPen(m_pen);
        m_dc->setBrush(m_brush);
        m_dc->setFont(m_font);
    }
    // A copy would put the old state back a second time, at the wrong moment.
    StepState(const StepState&) = delete;
    StepState& operator=(const StepState&) = delete;

private:
    QPainter* m_dc;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
};

// A rectangle outlined with the current pen and filled with the current brush, covering left up
// to right - 1 and top up to bottom - 1.
void winRectangle(QPainter* dc, int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // An empty rectangle draws nothing, so callers that want at least a line must widen it
    // themselves, as DrawDataset does for thin bars.
    if (right - left < 1 || bottom - top < 1)
        return;
    // The outline of a one-pixel pen adds a pixel to the width and height of the QRect. From left
    // 10 to right 20 the QRect is 9 wide and the columns 10 to 19 are covered.
    dc->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void drawTextIn(QPainter* dc, const ChartRect& r, uint32_t format, const QString& text)
{
    QString shown = text;
    // Line breaks reach Qt as single newlines, without a carriage return in the text.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    dc->drawText(r.toQRect(), fw::toQtTextFlags(format), shown);
}

void drawTextIn(QPainter* dc, int left, int top, int right, int bottom, uint32_t format, const QString& text)
{
    drawTextIn(dc, ChartRect{left, top, right, bottom}, format, text);
}

// The state of a fresh device context: black one-pixel pen, white brush, opaque white text
// background, no smoothing of lines.
void prepareContext(QPainter* dc, const QFont& font)
{
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setRenderHint(QPainter::TextAntialiasing, true);
    dc->setPen(QPen(Qt::black, 1));
    dc->setBrush(Qt::white);
    dc->setBackgroundMode(Qt::OpaqueMode);
    dc->setBackground(Qt::white);
    dc->setFont(font);
}

} // namespace

CHMXChart::CHMXChart(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the widget before a paint, so each paint has to cover the old picture
    // itself; DrawBackground does this as the first drawing step.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CHMXChart::~CHMXChart() = default;

bool CHMXChart::SubclassDlgItem(int controlId, QWidget* parent)
{
    QWidget* placeholder = parent ? fw::controlById(parent, controlId) : nullptr;
    // Without a parent or a control of that id there is nothing to replace, and the chart cannot
    // take its own place.
    if (!placeholder || placeholder == this)
        return false;
    // The chart takes over the placeholder's size policy, minimum size and position before the
    // exchange, while the placeholder is still in its place.
    setSizePolicy(placeholder->sizePolicy());
    setMinimumSize(placeholder->minimumSize());
    setGeometry(placeholder->geometry());
    return fw::replaceControl(parent, controlId, this);
}

// --- series and settings ---------------------------------------------------------------------

const CHMXDataset& CHMXChart::dataset(int series, const char16_t* detail) const
{
    // The one range check for the methods that take a series number; detail tells the message
    // which of them was called.
    if (series < 0 || series >= kMaxDatasets)
        ThrowFehler(txt::ChartError, CTsmString(detail));
    return m_datasets[static_cast<size_t>(series)];
}

CHMXDataset& CHMXChart::dataset(int series, const char16_t* detail)
{
    if (series < 0 || series >= kMaxDatasets)
        ThrowFehler(txt::ChartError, CTsmString(detail));
    return m_datasets[static_cast<size_t>(series)];
}

void CHMXChart::SetXLabelStep(int step)
{
    // DrawXGridLines and CategoryLabels advance by this step, and with 0 their loops would never
    // end.
    m_nXLabelStep = std::max(step, 1);
}

void CHMXChart::SetXScaleLabel(int index, const CTsmString& label)
{
    if (index < 0)
        ThrowFehler(txt::ChartError, u"SetXScaleLabel(...)");
    // Missing entries before the index are filled with empty labels: index 3 on an empty list
    // makes four labels. The count matters, since CategoryLabels divides the plot by the number of
    // labels, empty ones included.
    while (m_xLabels.GetSize() <= index)
        m_xLabels.Add(CTsmString());
    m_xLabels.SetAt(index, label);
}

void CHMXChart::GetXScaleLabel(int index, CTsmString& label) const
{
    if (index < 0 || index >= m_xLabels.GetSize())
        ThrowFehler(txt::ChartError, u"GetXScaleLabel(...)");
    label = m_xLabels.GetAt(index);
}

void CHMXChart::ClearXScaleLabels()
{
    m_xLabels.RemoveAll();
}

void CHMXChart::SetXAxisText(const CTsmString& text)
{
    m_strXAxisText = text;
    Redraw();
}

void CHMXChart::SetYAxisText(const CTsmString& text)
{
    m_strYAxisText = text;
    Redraw();
}

void CHMXChart::SetRoundY(double step)
{
    // Written as a negation so that NaN is refused as well as zero and negative steps.
    if (!(step > 0.0))
        ThrowFehler(txt::ChartError, u"SetRoundY(...)");
    m_dRoundY = step;
}

void CHMXChart::SetYGridCount(int count)
{
    // A count of 0 turns off the value grid lines and the value labels together, and keeps the
    // later divisions by the count from being reached.
    m_nYGridCount = std::clamp(count, 0, 100);
}

void CHMXChart::SetTitle(const CTsmString& title)
{
    m_strTitle = title;
    Redraw();
}

void CHMXChart::SetBackgroundColor(fw::ColorRef color)
{
    m_crBackground = color;
    Redraw();
}

void CHMXChart::ChooseBackgroundColor()
{
    // Without a chosen colour the background stays and nothing is redrawn.
    const auto chosen = fw::Ui::instance().colour(nullptr, fw::toQColor(m_crBackground));
    if (chosen)
        SetBackgroundColor(fw::toColorRef(*chosen));
}

void CHMXChart::SetMaxDataset(int n)
{
    if (n < 0 || n >= kMaxDatasets)
        ThrowFehler(txt::ChartError, u"SetMaxDataset");
    // The legend splits its band by this number. DrawAllDatasets does not look at it and goes
    // through all series.
    m_nMaxDataset = n;
}

void CHMXChart::SetDatasetSize(int series, int n)
{
    dataset(series, u"Chart::SetDatasetSize").SetSize(n);
}

int CHMXChart::GetDatasetSize(int series) const
{
    return dataset(series, u"Chart::GetDatasetSize").GetSize();
}

void CHMXChart::SetDatasetPenColor(int series, fw::ColorRef color)
{
    dataset(series, u"SetDatasetPenColor").SetPenColor(color);
}

void CHMXChart::GetDatasetPenColor(int series, fw::ColorRef& color) const
{
    color = dataset(series, u"GetDatasetPenColor").GetPenColor();
}

void CHMXChart::SetDatasetDrawSize(int series, int size)
{
    dataset(series, u"SetDatasetDrawSize").SetDrawSize(size);
}

void CHMXChart::GetDatasetDrawSize(int series, int& size) const
{
    size = dataset(series, u"GetDatasetDrawSize").GetDrawSize();
}

void CHMXChart::SetDatasetStyle(int series, int style)
{
    dataset(series, u"SetDatasetStyle").SetStyle(style);
    // Style 3 is the horizontal bar, and it turns the whole chart: grids, labels and axis texts
    // swap their directions with m_bVertical. The other styles leave the direction as it is.
    if (style == 3)
        m_bVertical = false;
}

void CHMXChart::GetDatasetStyle(int series, int& style) const
{
    style = dataset(series, u"GetDatasetStyle").GetStyle();
}

void CHMXChart::SetDatasetMarker(int series, int marker)
{
    dataset(series, u"SetDatasetMarker").SetMarker(marker);
}

void CHMXChart::GetDatasetMarker(int series, int& marker) const
{
    marker = dataset(series, u"GetDatasetMarker").GetMarker();
}

void CHMXChart::SetLegend(int series, const CTsmString& legend)
{
    dataset(series, u"SetLegend").SetLegend(legend);
}

void CHMXChart::GetLegend(int series, CTsmString& legend) const
{
    // The const dataset() hands out a const reference; the cast is there to call GetLegend on it.
    legend = const_cast<CHMXDataset&>(dataset(series, u"GetLegend")).GetLegend();
}

void CHMXChart::SetData(int series, int index, double value)
{
    // Writes at a given index, while the overload without an index appends to the series.
    dataset(series, u"SetData(int,int,double)").SetData(index, value);
}

void CHMXChart::SetData(int series, double value)
{
    dataset(series, u"SetData(int,double)").AddData(value);
}

void CHMXChart::GetData(int series, int index, double& value) const
{
    dataset(series, u"GetData(int,int,double&)").GetData(index, value);
}

int CHMXChart::CountBarDatasets() const
{
    // Counts by style alone, so a bar series without values is included here but not in
    // CountShownSeries.
    return static_cast<int>(std::count_if(m_datasets.begin(), m_datasets.end(),
                                          [](const CHMXDataset& d) { return d.GetStyle() == 1; }));
}

int CHMXChart::CountShownSeries(int style, int series, int& rank) const
{
    int shown = 0;
    rank = 0;
    for (int i = 0; i < kMaxDatasets; ++i) {
        const CHMXDataset& d = m_datasets[static_cast<size_t>(i)];
        double dMin = 0.0;
        double dMax = 0.0;
        // A series with nothing but gaps reports DBL_MAX as its minimum. It is left out like an
        // empty one, so that no room is kept for bars that are never drawn.
        if (d.GetStyle() != style || !d.GetMinMax(dMin, dMax) || dMin == DBL_MAX)
            continue;
        // The rank is the place among the shown series only: when the bar series 0, 2 and 5 have
        // values, series 2 gets rank 1 of 3.
        if (i < series)
            ++rank;
        ++shown;
    }
    return shown;
}

int CHMXChart::CountHBarDatasets() const
{
    return static_cast<int>(std::count_if(m_datasets.begin(), m_datasets.end(),
                                          [](const CHMXDataset& d) { return d.GetStyle() == 3; }));
}

void CHMXChart::Redraw()
{
    // Only asks for a paint; the drawing runs later from the event loop, so several setters in a
    // row do not each paint at once.
    update();
    if (QWidget* parent = parentWidget())
        parent->update();
}

double CHMXChart::HorzToVert(double length) const
{
    const int w = m_layout.plot.width();
    return w != 0 ? length * m_layout.plot.height() / w : 0.0;
}

double CHMXChart::VertToHorz(double length) const
{
    const int h = m_layout.plot.height();
    // Lengths along the value axis are worked out on the plot height even in a horizontal chart
    // and are scaled here: in a plot 400 wide and 200 high, 50 becomes 100. An empty plot gives 0
    // instead of a division by zero.
    return h != 0 ? length * m_layout.plot.width() / h : 0.0;
}

// --- value range and layout ------------------------------------------------------------------

bool CHMXChart::FindValueRange()
{
    // DBL_MAX in both members means no range. They are set first so that every early return leaves
    // them that way and no range of an earlier paint survives.
    m_dMin = DBL_MAX;
    m_dMax = DBL_MAX;
    bool any = false;
    double lo = DBL_MAX;
    double hi = -DBL_MAX;
    for (const CHMXDataset& d : m_datasets) {
        double dMin = 0.0;
        double dMax = 0.0;
        if (!d.GetMinMax(dMin, dMax))
            continue;
        any = true;
        lo = std::min(lo, dMin);
        hi = std::max(hi, dMax);
    }
    if (!any)
        return false;
    if (lo == DBL_MAX || hi == -DBL_MAX)
        return true; // only gaps: the range stays unset
    // The raw extremes are adjusted with m_dRoundY before they are stored, so m_dMin and m_dMax
    // are the ends of the drawn scale rather than the smallest and largest values.
    HMXChartLayout::RoundRange(lo, hi, m_dRoundY);
    HMXChartLayout::WidenFlatRange(lo, hi, m_dRoundY);
    m_dMin = lo;
    m_dMax = hi;
    return true;
}

bool CHMXChart::HasValueRange() const
{
    // The same test as in CalcLayout, and both must stay alike: paintEvent relies on this answer
    // to avoid the case in which CalcLayout finds no range and fails.
    if (std::fabs(m_dYMaxFixed - m_dYMinFixed) > 0.001)
        return true;
    for (const CHMXDataset& d : m_datasets) {
        double dMin = 0.0;
        double dMax = 0.0;
        if (d.GetMinMax(dMin, dMax) && dMin != DBL_MAX)
            return true;
    }
    return false;
}

QString CHMXChart::ValueText(double v, bool decimals) const
{
    CTsmString text;
    text.Format(decimals ? txt::FormatOneDecimal : txt::FormatWhole, v);
    return text;
}

QString CHMXChart::YLabelText(int i) const
{
    const int n = m_nYGridCount;
    if (n <= 0)
        return QString();
    // The format follows the interval: decimals when it is below one.
    const double interval = (m_dMax - m_dMin) / n;
    return ValueText(m_dMin + i * interval, interval < 1.0);
}

void CHMXChart::CalcLayout(QPainter* dc)
{
    HMXChartLayout::Input in;
    in.width = width();
    in.height = height();
    in.hasTitle = !m_strTitle.isEmpty();
    in.legend = m_bShowLegend;
    in.vertical = m_bVertical;

    const double fixedMin = m_dYMinFixed;
    const double fixedMax = m_dYMaxFixed;
    // Two fixed limits that differ by more than 0.001 take the place of the data range, in
    // whichever order they were set. Equal limits, such as two zeros, mean that the range comes
    // from the data.
    if (std::fabs(fixedMax - fixedMin) > 0.001) {
        m_dMin = std::min(fixedMin, fixedMax);
        m_dMax = std::max(fixedMin, fixedMax);
    } else {
        FindValueRange();
        // Tests the members and not the result of FindValueRange, which is also true for series
        // made of gaps. The layout is still computed first, so m_layout fits the current size when
        // the failure leaves this method.
        if (m_dMin == DBL_MAX || m_dMax == DBL_MAX) {
            m_layout.Compute(in);
            ThrowFehler(0);
        }
    }

    // Measures with the font the painter holds on entry, so prepareContext must have set it
    // before.
    const QFontMetrics fm(dc->font());
    for (const CTsmString& label : m_xLabels)
        in.widestCategoryLabel = std::max(in.widestCategoryLabel, fm.horizontalAdvance(label));
    // The end of the scale with the larger magnitude stands for the value labels when their width
    // is measured.
    const double widest = std::max(std::fabs(m_dMin), std::fabs(m_dMax));
    in.valueLabelWidth = fm.horizontalAdvance(ValueText(widest, m_dRoundY < 1.0));

    m_layout.Compute(in);

    m_nCategoryCount = 0;
    // The longest series sets the number of slots; shorter ones leave their last slots empty. This
    // also means no index of a series lies beyond the last slot.
    for (const CHMXDataset& d : m_datasets)
        m_nCategoryCount = std::max(m_nCategoryCount, d.GetSize());
}

// --- painting --------------------------------------------------------------------------------

int CHMXChart::FontHeight(int& stored, int automatic)
{
    // 0 stands for automatic. The first height worked out is stored and used from then on, so it
    // does not follow later changes of the chart's size.
    if (stored == 0)
        stored = std::max(automatic, 1);
    return stored;
}

QFont CHMXChart::ContextFont() const
{
    // The font a fresh device context holds: a bold face of 16-pixel cells.
    return ChartFont(16, true);
}

QFont CHMXChart::ChartFont(int cellHeight, bool bold) const
{
    // Heights are cell heights (ascent plus descent), as the charts ask for them.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    // Qt's pixel size is not the cell height, so the font is first made with the wanted number,
    // measured, and then scaled by the ratio. For a cell of 16 that measures 18.4, 16 * 16 / 18.4
    // gives a pixel size of 14.
    font.setPixelSize(std::max(cellHeight, 1));
    const double cell = QFontMetricsF(font).height();
    if (cell > 0.0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight * cellHeight / cell))));
    return font;
}

int CHMXChart::ValueRow(double v) const
{
    const ChartRect& p = m_layout.plot;
    // Rows count downwards, so the offset is taken from the bottom: with the bottom at 220, an
    // offset of 50 is row 170.
    return p.bottom - HMXChartLayout::Pixel(HMXChartLayout::Offset(v, m_dMin, m_dMax, p.height()));
}

int CHMXChart::ValueColumn(double v) const
{
    const ChartRect& p = m_layout.plot;
    const int a = HMXChartLayout::Pixel(HMXChartLayout::Offset(v, m_dMin, m_dMax, p.height()));
    // The offset is rounded on the plot height and then stretched to the width, one column in from
    // the left edge: left 60 and offset 50 in a plot 400 wide and 200 high give column 161.
    return p.left + 1 + HMXChartLayout::Pixel(VertToHorz(a));
}

void CHMXChart::paintEvent(QPaintEvent*)
{
    // A failed check while painting is reported after the paint, and once for one failure: the
    // box would repaint the chart, which would fail again.
    fw::BoxDeferral deferral;
    // The painter lives inside the guarded lambda, so it has ended on every way out before the
    // deferral goes out of scope.
    const bool painted = fw::guard([this] {
        QPainter dc(this);
        prepareContext(&dc, ContextFont());
        if (!HasValueRange()) {
            // Nothing to scale: an empty frame, and the message once for this state.
            m_layout.client = {0, 0, width(), height()};
            DrawBackground(&dc);
            ReportNoData();
            return;
        }
        // With values present again, a later loss of them is reported anew.
        m_bNoDataReported = false;
        CalcLayout(&dc);
        PaintChart(&dc);
    });
    // The texts are compared with those of the last paint, and a repeated failure is dropped. A
    // paint that succeeds stores an empty text, so the same failure is shown again if it returns
    // afterwards.
    const QString failure = painted ? QString() : deferral.texts().join(u'\n');
    if (!painted && failure == m_strPaintFailure)
        deferral.discard();
    m_strPaintFailure = failure;
}

void CHMXChart::ReportNoData()
{
    if (m_bNoDataReported)
        return;
    m_bNoDataReported = true;
    // Shown after the paint, never from inside it.
    QTimer::singleShot(0, this, [] { fw::guard([] { ThrowFehler(0); }); });
}

void CHMXChart::PaintChart(QPainter* dc)
{
    // Later steps paint over earlier ones, so the background comes first and the series last, on
    // top of grid, axes and labels.
    DrawBackground(dc);
    DrawTitle(dc);
    DrawGrids(dc);
    DrawZeroLine(dc);
    DrawAxes(dc);
    DrawYLabels(dc);
    DrawXLabels(dc);
    DrawLegend(dc);
    DrawAllDatasets(dc);
}

void CHMXChart::DrawBackground(QPainter* dc)
{
    StepState keep(dc);
    dc->setBrush(fw::toQColor(m_crBackground));
    const ChartRect& c = m_layout.client;
    // The brush fills the area, while the black pen left by prepareContext draws the frame around
    // it.
    winRectangle(dc, c.left, c.top, c.right, c.bottom);
}

void CHMXChart::DrawTitle(QPainter* dc)
{
    if (m_strTitle.isEmpty())
        return;
    StepState keep(dc);
    const ChartRect& t = m_layout.title;
    // An automatic title takes five sevenths of its band: a band of 35 pixels gives a height of
    // 25.
    dc->setFont(ChartFont(FontHeight(m_nTitleFontHeight, t.height() * 5 / 7), true));
    dc->setBackgroundMode(Qt::OpaqueMode);
    dc->setBackground(fw::toQColor(m_crBackground));
    drawTextIn(dc, t, fw::DT_CENTER | fw::DT_VCENTER | fw::DT_SINGLELINE, m_strTitle);
}

void CHMXChart::DrawGrids(QPainter* dc)
{
    if (m_bXGrid)
        DrawXGridLines(dc);
    if (m_bYGrid)
        DrawYGridLines(dc);
}

void CHMXChart::DrawXGridLines(QPainter* dc)
{
    const int n = m_nCategoryCount;
    if (n <= 0)
        return;
    StepState keep(dc);
    dc->setPen(QPen(Qt::black, 1));
    dc->setBackground(fw::toQColor(m_crBackground));
    const ChartRect& p = m_layout.plot;
    const double w = p.width();
    const double h = p.height();
    for (int i = 0; i < n; i += m_nXLabelStep) {
        if (m_bVertical) {
            // The line stands in the middle of its slot, where column() in DrawDataset also puts
            // the points. Four slots in a width of 200 give 25, 75, 125 and 175 from the left;
            // with a label step of 2 only 25 and 125 remain.
            const int x = p.left + HMXChartLayout::Pixel((i + 0.5) * w / n);
            dc->drawLine(x, p.top, x, p.bottom);
        } else {
            const int y = p.bottom - HMXChartLayout::Pixel((i + 0.5) * h / n);
            dc->drawLine(p.left, y, p.right, y);
        }
    }
    // The slot lines never touch the plot's far edge, so this last line closes it, on the right or
    // at the top.
    if (m_bVertical)
        dc->drawLine(p.right, p.top, p.right, p.bottom);
    else
        dc->drawLine(p.left, p.top, p.right, p.top);
}

void CHMXChart::DrawYGridLines(QPainter* dc)
{
    const int n = m_nYGridCount;
    if (n <= 0)
        return;
    StepState keep(dc);
    dc->setPen(QPen(Qt::black, 1, Qt::DotLine));
    dc->setBackgroundMode(Qt::OpaqueMode);
    dc->setBackground(fw::toQColor(m_crBackground));
    const ChartRect& p = m_layout.plot;
    const double h = p.height();
    // Both ends are included, so n intervals have n + 1 lines: a height of 200 with 4 intervals
    // gives 0, 50, 100, 150 and 200.
    for (int i = 0; i <= n; ++i) {
        const double d = h * i / n;
        if (m_bVertical) {
            const int y = p.bottom - HMXChartLayout::Pixel(d);
            dc->drawLine(p.left, y, p.right, y);
        } else {
            const int x = p.left + HMXChartLayout::Pixel(VertToHorz(d));
            dc->drawLine(x, p.bottom, x, p.top);
        }
    }
}

void CHMXChart::DrawZeroLine(QPainter* dc)
{
    // When the range starts above zero, zero is not on the scale and no line is drawn.
    if (!m_bZeroLine || m_dMin > 0.0)
        return;
    StepState keep(dc);
    dc->setPen(QPen(Qt::black, 1));
    const ChartRect& p = m_layout.plot;
    const double d = HMXChartLayout::Offset(0.0, m_dMin, m_dMax, p.height());
    if (m_bVertical) {
        const int y = p.bottom - HMXChartLayout::Pixel(d);
        dc->drawLine(p.left, y, p.right, y);
    } else {
        const int x = p.left + HMXChartLayout::Pixel(VertToHorz(d));
        dc->drawLine(x, p.bottom, x, p.top);
    }
}

void CHMXChart::DrawAxes(QPainter* dc)
{
    const HMXChartLayout& l = m_layout;
    // Uses the pen as it finds it, the black one of prepareContext. This holds only because the
    // steps before it give back their own pens.
    dc->drawLine(l.axisX, l.y85, l.axisX, l.area.top);
    dc->drawLine(l.axisX, l.y85, l.plot.right, l.y85);
}

void CHMXChart::DrawYLabels(QPainter* dc)
{
    const int n = m_nYGridCount;
    if (!m_bShowYLabels || n <= 0)
        return;
    StepState keep(dc);
    const int fontHeight = FontHeight(m_nYLabelFontHeight, 13);
    dc->setFont(ChartFont(fontHeight));
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->setPen(Qt::black);
    const HMXChartLayout& l = m_layout;
    const double w = l.plot.width();
    const double h = l.plot.height();
    const QFontMetrics fm(dc->font());
    for (int i = 0; i <= n; ++i) {
        const QString text = YLabelText(i);
        if (m_bVertical) {
            const int half = fontHeight / 2;
            // The text stands on the bottom of its box, which lies half a font height below the
            // value, so it is centred on the value's height. With y85 at 300, a font height of 13
            // and the value 50 above, the box ends at 256 and the text reaches up to 243.
            const int bottom = HMXChartLayout::Pixel(l.y85 + half - h * i / n);
            const int top = HMXChartLayout::Pixel(l.y85 + half - h * (i + 1) / n);
            drawTextIn(dc, l.yLabels.left, top, l.axisX, bottom,
                       fw::DT_RIGHT | fw::DT_BOTTOM | fw::DT_SINGLELINE, text);
        } else {
            // Starting half the text width to the left and aligning left centres the number on its
            // value position.
            const int x0 = l.xLabels.left - fm.horizontalAdvance(text) / 2;
            drawTextIn(dc, HMXChartLayout::Pixel(x0 + w * i / n), l.xLabels.top,
                       HMXChartLayout::Pixel(x0 + w * (i + 1) / n), l.xLabels.bottom,
                       fw::DT_LEFT | fw::DT_TOP | fw::DT_SINGLELINE, text);
        }
    }
    // Each axis text belongs to its data axis, not to a screen direction. In a horizontal chart
    // the categories run upwards, so the x text is shown here and DrawXLabels shows the y text.
    const CTsmString& upward = m_bVertical ? m_strYAxisText : m_strXAxisText;
    if (!upward.isEmpty())
        drawTextIn(dc, l.title, fw::DT_LEFT | (m_bVertical ? fw::DT_TOP : fw::DT_BOTTOM) | fw::DT_SINGLELINE,
                   upward);
}

QList<CHMXChart::TextPlace> CHMXChart::CategoryLabels()
{
    QList<TextPlace> places;
    const int n = m_xLabels.GetSize();
    if (n == 0)
        return places;
    const HMXChartLayout& l = m_layout;
    // A vertical chart takes five ninths of the label band, a horizontal one 0.625 of the height
    // one label has. The start height is held to 15 below.
    const int automatic =
        m_bVertical ? l.xLabels.height() * 5 / 9 : HMXChartLayout::Pixel(((l.y85 - l.area.top) / n) * 0.625);
    const int step = m_nXLabelStep;
    const double slot = static_cast<double>(l.plot.width()) / n;
    const int h = l.plot.height();
    // The smallest text the labels are made to fit with.
    constexpr int kSmallest = 7;
    // Places all labels at one height and, if any of them does not fit, starts again one pixel
    // smaller. The count goes down in a copy, so m_nXLabelFontHeight keeps the start height for
    // the next paint.
    for (int height = FontHeight(m_nXLabelFontHeight, std::min(automatic, 15));; --height) {
        places.clear();
        const QFont font = ChartFont(height);
        const QFontMetrics metrics(font);
        const fw::GlyphOverhang overhang = fw::glyphOverhang(metrics);
        bool fits = true;
        for (int i = 0; i < n; i += step) {
            TextPlace place;
            place.font = font;
            place.text = m_xLabels[i];
            place.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (m_bVertical) {
                // Under the axis with room for the marks over capitals; a label of one slot wraps in
                // it, a label of several slots runs across them.
                place.box = QRect(
                    QPoint(l.xLabels.left + HMXChartLayout::Pixel(i * slot), l.y85 + 2 + overhang.above),
                    QPoint(l.xLabels.left + HMXChartLayout::Pixel((i + step) * slot) - 1,
                           l.xLabels.bottom - 1));
                place.format = (step == 1 ? fw::DT_CENTER | fw::DT_WORDBREAK : fw::DT_LEFT) | fw::DT_TOP;
            } else {
                // Both edges come from the index and not from a rounded slot height, so neighbours
                // meet without gaps or drift: 3 labels in 100 pixels have their borders at 0, 33,
                // 66 and 100. The product is taken wide to keep it from overflowing.
                const int bottom = l.y85 - static_cast<int>(static_cast<long long>(h) * i / n);
                const int top = l.y85 - static_cast<int>(static_cast<long long>(h) * (i + step) / n);
                place.box = QRect(QPoint(l.yLabels.left, top), QPoint(l.axisX - 1, bottom - 1));
                place.format = fw::DT_RIGHT | fw::DT_VCENTER | fw::DT_SINGLELINE;
                // The trailing space keeps the right-aligned text off the axis.
                place.text += QStringLiteral(" ");
            }
            // A label that is too large even at the smallest height is drawn past its box rather
            // than cut, and an ampersand stays an ordinary character.
            place.format |= fw::DT_NOCLIP | fw::DT_NOPREFIX;
            const QRect ink = metrics.boundingRect(place.box, fw::toQtTextFlags(place.format), place.text)
                                  .adjusted(0, -overhang.above, 0, overhang.below);
            // A label over several slots of a vertical chart may run on, so it does not force a
            // smaller font. The top is tested only in a horizontal chart: in a vertical one the
            // box was lowered by overhang.above, and the widened ink reaches above it by that
            // much.
            if (step == 1 || !m_bVertical)
                fits = fits && ink.left() >= place.box.left() && ink.right() <= place.box.right() &&
                       ink.bottom() <= place.box.bottom() && (m_bVertical || ink.top() >= place.box.top());
            places << place;
        }
        if (fits || height <= kSmallest)
            return places;
    }
}

void CHMXChart::DrawXLabels(QPainter* dc)
{
    // The places are worked out before the painter is touched, each with the font it was measured
    // with, so drawing repeats exactly what was found to fit.
    const QList<TextPlace> labels = CategoryLabels();
    if (labels.isEmpty())
        return;
    StepState keep(dc);
    dc->setBackgroundMode(Qt::TransparentMode);
    dc->setPen(Qt::black);
    for (const TextPlace& label : labels) {
        dc->setFont(label.font);
        dc->drawText(label.box, fw::toQtTextFlags(label.format), label.text);
    }
    const CTsmString& across = m_bVertical ? m_strXAxisText : m_strYAxisText;
    if (!across.isEmpty())
        drawTextIn(dc, m_layout.xLabels, fw::DT_RIGHT | fw::DT_BOTTOM | fw::DT_SINGLELINE, across);
}

void CHMXChart::DrawLegend(QPainter* dc)
{
    const int n = m_nMaxDataset;
    // A count below 1 must end here, because the band is divided by it next.
    if (!m_bShowLegend || n < 1)
        return;
    StepState keep(dc);
    const ChartRect& band = m_layout.legend;
    dc->setFont(ChartFont(FontHeight(m_nLegendFontHeight, band.height() * 2 / 3)));
    dc->setBackgroundMode(Qt::TransparentMode);
    // Equal cells, each text in the colour of its series: a band of 300 with 4 series gives cells
    // of 75.
    const int cell = band.width() / n;
    for (int i = 0; i < n && i < kMaxDatasets; ++i) {
        CHMXDataset& d = m_datasets[static_cast<size_t>(i)];
        dc->setPen(fw::toQColor(d.GetPenColor()));
        drawTextIn(dc, band.left + i * cell, band.top, band.left + (i + 1) * cell, band.bottom,
                   fw::DT_CENTER | fw::DT_VCENTER | fw::DT_SINGLELINE, d.GetLegend());
    }
}

void CHMXChart::DrawAllDatasets(QPainter* dc)
{
    // Runs backwards so that series 0 is drawn last and lies in front of the others.
    for (int series = kMaxDatasets - 1; series >= 0; --series)
        DrawDataset(dc, m_datasets[static_cast<size_t>(series)], series);
}

void CHMXChart::DrawDataset(QPainter* dc, CHMXDataset& data, int series)
{
    if (series < 0 || series >= kMaxDatasets)
        ThrowFehler(txt::ChartError, u"DrawDataset");
    const int n = m_nCategoryCount;
    const ChartRect& p = m_layout.plot;
    // Without slots or with an empty plot there is nothing to draw on, and the divisions by n
    // below need this check.
    if (n <= 0 || p.width() <= 0 || p.height() <= 0)
        return;
    const int size = data.GetSize();
    int first = -1;
    // Looks for the first real value. Leading gaps are skipped by starting there, and a series of
    // gaps alone ends before it changes the painter.
    for (int i = 0; i < size && first < 0; ++i) {
        double v = 0.0;
        data.GetData(i, v);
        if (CHMXDataset::IsValue(v))
            first = i;
    }
    if (first < 0)
        return;

    StepState keep(dc);
    const QColor colour = fw::toQColor(data.GetPenColor());
    const int drawSize = data.GetDrawSize();
    const double s = static_cast<double>(p.width()) / n;
    const double half = s / 2.0;
    const auto column = [&](int i) {
        // The middle of slot i: with the plot's left edge at 60 and slots 50 wide, index 2 is at
        // 60 + 100 + 25 = 185.
        return p.left + HMXChartLayout::Pixel(i * s) + HMXChartLayout::Pixel(half);
    };
    const auto valueAt = [&](int i) {
        double v = 0.0;
        data.GetData(i, v);
        return v;
    };

    switch (data.GetStyle()) {
    case 0: {
        const int marker = data.GetMarker();
        // Checked before anything of this series is drawn, so a wrong marker does not leave half a
        // line.
        if (marker < 0 || marker > 4)
            ThrowFehler(txt::ChartError, u"DrawDataset");
        dc->setPen(QPen(colour, drawSize, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        dc->setBrush(colour);
        QPolygon line;
        for (int i = first; i < size; ++i) {
            const double v = valueAt(i);
            // A gap adds no point, so the line runs straight from the value before it to the one
            // after it.
            if (CHMXDataset::IsValue(v))
                line << QPoint(column(i), ValueRow(v));
        }
        // A single value makes no line and shows only through its marker, if it has one.
        if (line.size() > 1)
            dc->drawPolyline(line);
        if (marker == 0)
            break;
        // Half the marker's extent, so markers grow with the line: a draw size of 3 gives shapes
        // reaching 6 pixels to each side of the point.
        const int m = 2 * drawSize;
        for (const QPoint& pt : line) {
            const int x = pt.x();
            const int y = pt.y();
            switch (marker) {
            case 1:
                dc->drawPolygon(QPolygon({QPoint(x, y - m), QPoint(x + m, y + m), QPoint(x - m, y + m)}));
                break;
            case 2:
                dc->drawRect(QRect(QPoint(x - m, y - m), QPoint(x + m, y + m)));
                break;
            case 3:
                dc->drawEllipse(QRect(QPoint(x - m, y - m), QPoint(x + m, y + m)));
                break;
            case 4:
                dc->drawPolygon(
                    QPolygon({QPoint(x, y - m), QPoint(x + m, y), QPoint(x, y + m), QPoint(x - m, y)}));
                break;
            }
        }
        break;
    }
    case 1:
    case 3: {
        const bool vertical = data.GetStyle() == 1;
        // The slots lie along the width for style 1 and along the height for style 3, by the style
        // of the series itself.
        const double slot = vertical ? s : static_cast<double>(p.height()) / n;
        // The bars of the series that have values stand side by side, centred in their slot.
        int rank = 0;
        const int shown = CountShownSeries(data.GetStyle(), series, rank);
        const HMXChartLayout::BarPlace place =
            HMXChartLayout::BarPlacement(slot, drawSize, shown, rank, m_bBarsOverlap);
        const int b = place.halfWidth;
        QFont valueFont;
        // For bars, marker 2 is not a shape but asks for the value beside the bar. Its text shares
        // the stored height of the axis labels, so the two match.
        if (data.GetMarker() == 2) {
            if (vertical) {
                valueFont = ChartFont(FontHeight(m_nYLabelFontHeight, 13));
            } else {
                // At least 1, since a chart without category labels would otherwise divide by
                // zero.
                const int labels = std::max(m_xLabels.GetSize(), 1);
                const int automatic =
                    HMXChartLayout::Pixel(((m_layout.y85 - m_layout.area.top) / labels) * 0.625);
                valueFont = ChartFont(FontHeight(m_nXLabelFontHeight, std::min(automatic, 15)));
            }
        }
        for (int j = first; j < size; ++j) {
            const double v = valueAt(j);
            if (!CHMXDataset::IsValue(v))
                continue;
            // Bars grow from zero or, when zero is off the scale, from the end nearest to it: in a
            // range of 20 to 100 the value 50 starts at 20, in a range of -50 to -10 the value -30
            // starts at -10.
            const double base = v > 0.0 ? (m_dMin > 0.0 ? m_dMin : 0.0) : (m_dMax < 0.0 ? m_dMax : 0.0);
            int left = 0;
            int right = 0;
            int top = 0;
            int bottom = 0;
            if (vertical) {
                const int x0 = p.left + HMXChartLayout::Pixel(j * slot);
                // The offset leads from the slot's start to the middle of the bar: a slot at 100
                // with offset 25 and half width 8 gives 117 to 133.
                left = x0 - b + place.offset;
                right = x0 + b + place.offset;
                // A half width of 0 would give an empty rectangle, which winRectangle leaves out;
                // one more pixel keeps the bar visible.
                if (left == right)
                    ++right;
                top = ValueRow(v > 0.0 ? v : base);
                bottom = ValueRow(v > 0.0 ? base : v);
            } else {
                const int y0 = HMXChartLayout::Pixel(j * slot);
                top = p.bottom - (y0 + b + place.offset);
                bottom = p.bottom - (y0 - b + place.offset);
                if (top == bottom)
                    ++bottom;
                left = ValueColumn(v > 0.0 ? base : v);
                right = ValueColumn(v > 0.0 ? v : base);
            }
            // Set again for each bar, because writing the value of the bar before it leaves the
            // pen black.
            dc->setPen(QPen(colour, 1));
            dc->setBrush(colour);
            winRectangle(dc, left, top, right, bottom);
            if (data.GetMarker() != 2)
                continue;
            dc->setFont(valueFont);
            dc->setPen(Qt::black);
            const QString text = ValueText(v, false);
            if (vertical) {
                // The number goes to the far end of the bar, above or right of a positive value
                // and below or left of any other, so it does not cover the bar.
                if (v > 0.0)
                    drawTextIn(dc, left - 10, top - 20, right + 10, top,
                               fw::DT_CENTER | fw::DT_VCENTER | fw::DT_SINGLELINE, text);
                else
                    drawTextIn(dc, left - 10, bottom, right + 10, bottom + 20,
                               fw::DT_CENTER | fw::DT_VCENTER | fw::DT_SINGLELINE, text);
            } else {
                if (v > 0.0)
                    drawTextIn(dc, right + 5, top - 10, right + 85, bottom + 10,
                               fw::DT_LEFT | fw::DT_VCENTER | fw::DT_SINGLELINE, text);
                else
                    drawTextIn(dc, left - 85, top - 10, left - 5, bottom + 10,
                               fw::DT_RIGHT | fw::DT_VCENTER | fw::DT_SINGLELINE, text);
            }
        }
        break;
    }
    case 2: {
        dc->setPen(QPen(colour, 1));
        dc->setBrush(colour);
        // The area rests on the same base rule as the bars, but with one base for all its values.
        const double base = m_dMax < 0.0 ? m_dMax : (m_dMin > 0.0 ? m_dMin : 0.0);
        const int baseRow = ValueRow(base);
        QPolygon area;
        // The outline starts and ends on the base row, at the first and last value. Values at 1, 2
        // and 4 give five points, and the gap at 3 is crossed by a straight edge.
        area << QPoint(column(first), baseRow);
        int last = first;
        for (int i = first; i < size; ++i) {
            const double v = valueAt(i);
            if (!CHMXDataset::IsValue(v))
                continue;
            area << QPoint(column(i), ValueRow(v));
            last = i;
        }
        area << QPoint(column(last), baseRow);
        dc->drawPolygon(area);
        break;
    }
    default:
        break;
    }
}

// --- image output ----------------------------------------------------------------------------

QImage CHMXChart::RenderImage()
{
    const QSize size(std::max(width(), 0), std::max(height(), 0));
    if (size.isEmpty()) {
        // The layout still runs and reports a chart it cannot lay out.
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter dc(&probe);
        prepareContext(&dc, ContextFont());
        CalcLayout(&dc);
        return QImage();
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter dc(&image);
    prepareContext(&dc, ContextFont());
    // Unlike paintEvent, this does not ask HasValueRange first, so a chart without values fails
    // here and the caller gets no empty frame.
    CalcLayout(&dc);
    PaintChart(&dc);
    // The painter must let go of the image before it is returned, as it would otherwise still be
    // active on it at the return.
    dc.end();
    return image;
}

void CHMXChart::CopyToFile(CTsmString path)
{
    if (path.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"CHMXChart::CopyToFile");
    // The target is checked before the chart is rendered, so a refused path costs no drawing and
    // leaves the file alone.
    if (!PruefeSchreibziel(path))
        throw fw::UserException(CTsmString::languageText(txt::ExportNotOverDatabase));
    const QImage image = RenderImage();
    if (image.isNull())
        ThrowFehler(txt::ChartError, u"CopyToFile(strFile)2");
    if (!fw::writeBmp(image, path))
        ThrowFehler(txt::ChartError, u"CopyToFile(strFile)3");
}

void CHMXChart::SaveAsBitmap()
{
    QString path = fw::Ui::instance().saveFileName(nullptr, QString(), QStringLiteral("Chart"),
                                                   QStringLiteral("Bitmap  (*.bmp)"));
    if (path.isEmpty())
        return;
    // Only a name without a suffix gets one: Chart becomes Chart.bmp, while another suffix stays
    // although the content is a bitmap all the same.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".bmp");
    CopyToFile(path);
}

void CHMXChart::CopyToClipboard()
{
    fw::WaitCursor wait;
    const QImage image = RenderImage();
    // An empty chart leaves the clipboard with what it held.
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
}
