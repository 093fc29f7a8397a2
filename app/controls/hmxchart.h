#pragma once

#include "hmxchartlayout.h"
#include "hmxdataset.h"

#include <datalib/tsmstring.h>
#include <datalib/tsmstringarray.h>
#include <framework/colors.h>

#include <QFont>
#include <QImage>
#include <QList>
#include <QWidget>

#include <array>

class QPainter;

// The chart window: up to six series over one category axis, as lines, bars or areas, with
// title, labels, grid lines, zero line and legend. Owners put it in place of a frame control of
// their dialog (SubclassDlgItem) and fill it; it draws into its client rectangle.
class CHMXChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxDatasets = 6;

    explicit CHMXChart(QWidget* parent = nullptr);
    ~CHMXChart() override;

    // Takes the place of the control with the id in the parent: its geometry or its place in the
    // layout, and its id. The control itself is removed. False when there is no such control.
    bool SubclassDlgItem(int controlId, QWidget* parent);

    virtual void SaveAsBitmap();
    virtual void CopyToClipboard();
    virtual void SetXLabelStep(int step);
    virtual int GetXLabelStep() const { return m_nXLabelStep; }
    virtual void SetXScaleLabel(int index, const CTsmString& label);
    virtual void GetXScaleLabel(int index, CTsmString& label) const;
    virtual void ClearXScaleLabels();
    virtual void SetXGrid(bool on) { m_bXGrid = on; }
    virtual bool GetXGrid() const { return m_bXGrid; }
    virtual void SetXAxisText(const CTsmString& text);
    virtual CTsmString& GetXAxisText() { return m_strXAxisText; }
    virtual void SetYAxisText(const CTsmString& text);
    virtual CTsmString& GetYAxisText() { return m_strYAxisText; }
    virtual void SetRoundY(double step);
    virtual double GetRoundY() const { return m_dRoundY; }
    virtual void SetShowYLabels(bool on) { m_bShowYLabels = on; }
    virtual void SetYGrid(bool on) { m_bYGrid = on; }
    virtual bool GetYGrid() const { return m_bYGrid; }
    virtual void SetZeroLine(bool on) { m_bZeroLine = on; }
    virtual bool GetZeroLine() const { return m_bZeroLine; }
    virtual void SetYGridCount(int count);
    virtual int GetYGridCount() const { return m_nYGridCount; }
    virtual void SetYMax(double v) { m_dYMaxFixed = v; }
    virtual double GetYMax() const { return m_dYMaxFixed; }
    virtual void SetYMin(double v) { m_dYMinFixed = v; }
    virtual double GetYMin() const { return m_dYMinFixed; }
    virtual void SetBarsOverlap(bool on) { m_bBarsOverlap = on; }
    virtual bool GetBarsOverlap() const { return m_bBarsOverlap; }
    virtual double GetMinValue() const { return m_dMin; }
    virtual double GetMaxValue() const { return m_dMax; }
    virtual bool FindValueRange();
    virtual void SetTitle(const CTsmString& title);
    virtual CTsmString& GetTitle() { return m_strTitle; }
    virtual void SetBackgroundColor(fw::ColorRef color);
    virtual void ChooseBackgroundColor();
    virtual fw::ColorRef GetBackgroundColor() const { return m_crBackground; }
    virtual void SetMaxDataset(int n);
    virtual int GetMaxDataset() const { return m_nMaxDataset; }
    virtual void SetDatasetSize(int series, int n);
    virtual int GetDatasetSize(int series) const;
    virtual void SetDatasetPenColor(int series, fw::ColorRef color);
    virtual void GetDatasetPenColor(int series, fw::ColorRef& color) const;
    virtual void SetDatasetDrawSize(int series, int size);
    virtual void GetDatasetDrawSize(int series, int& size) const;
    virtual void SetDatasetStyle(int series, int style);
    virtual void GetDatasetStyle(int series, int& style) const;
    virtual void SetDatasetMarker(int series, int marker);
    virtual void GetDatasetMarker(int series, int& marker) const;
    virtual void SetShowLegend(bool on) { m_bShowLegend = on; }
    virtual void SetLegend(int series, const CTsmString& legend);
    virtual void GetLegend(int series, CTsmString& legend) const;
    virtual void SetData(int series, int index, double value);
    virtual void SetData(int series, double value);
    virtual void GetData(int series, int index, double& value) const;
    virtual int CountBarDatasets() const;
    virtual int CountHBarDatasets() const;
    virtual void Redraw();
    virtual void PaintChart(QPainter* dc);
    virtual void SetLegendFontHeight(int h) { m_nLegendFontHeight = h; }
    virtual void SetTitleFontHeight(int h) { m_nTitleFontHeight = h; }
    virtual void SetXLabelFontHeight(int h) { m_nXLabelFontHeight = h; }
    virtual void SetYLabelFontHeight(int h) { m_nYLabelFontHeight = h; }
    virtual void CalcLayout(QPainter* dc);
    virtual void DrawBackground(QPainter* dc);
    virtual void DrawTitle(QPainter* dc);
    virtual void DrawGrids(QPainter* dc);
    virtual void DrawAxes(QPainter* dc);
    virtual void DrawYGridLines(QPainter* dc);
    virtual void DrawXGridLines(QPainter* dc);
    virtual void DrawZeroLine(QPainter* dc);
    virtual void DrawXLabels(QPainter* dc);
    virtual void DrawYLabels(QPainter* dc);
    virtual void DrawLegend(QPainter* dc);
    virtual void DrawDataset(QPainter* dc, CHMXDataset& dataset, int series);
    virtual void DrawAllDatasets(QPainter* dc);

    // Writes the chart as a BMP file of the control's client size; replaces a file that is there.
    void CopyToFile(CTsmString path);
    // Lengths scaled by plot height / plot width and the reverse (horizontal orientation).
    double HorzToVert(double length) const;
    double VertToHorz(double length) const;

    // The chart drawn off screen at the control's client size, as the image output writes it.
    QImage RenderImage();

    // Label i (0 to the interval count) of the value axis for the range in use.
    QString YLabelText(int i) const;

    // A text of the chart as it is drawn: the box it is drawn in, its format and its font.
    struct TextPlace {
        QRect box;
        uint32_t format = 0;
        QString text;
        QFont font;
    };
    // The category labels where the present layout draws them. Each stays in its slot under the
    // plot (beside it, in horizontal orientation), wrapping at blanks where it is wider than the
    // slot; where a label still does not fit, all are drawn smaller.
    QList<TextPlace> CategoryLabels();

    bool IsVertical() const { return m_bVertical; }
    int GetCategoryCount() const { return m_nCategoryCount; }
    const HMXChartLayout& Layout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CHMXDataset& dataset(int series, const char16_t* detail) const;
    CHMXDataset& dataset(int series, const char16_t* detail);
    // Whether the chart has something to scale: a fixed range or a value in some series.
    bool HasValueRange() const;
    // The series of the style that have values, and the rank of the series among them.
    int CountShownSeries(int style, int series, int& rank) const;
    void ReportNoData();
    // The automatic font height of a step: computed once and kept.
    static int FontHeight(int& stored, int automatic);
    QFont ChartFont(int cellHeight, bool bold = false) const;
    // The font of a fresh context, which the layout measures its labels with.
    QFont ContextFont() const;
    QString ValueText(double v, bool decimals) const;
    int ValueRow(double v) const;
    int ValueColumn(double v) const;

    std::array<CHMXDataset, kMaxDatasets> m_datasets;
    CTsmStringArray m_xLabels;
    bool m_bVertical = true;
    int m_nXLabelStep = 1;
    double m_dRoundY = 10.0;
    bool m_bShowYLabels = true;
    bool m_bYGrid = false;
    bool m_bXGrid = false;
    bool m_bZeroLine = false;
    bool m_bShowLegend = true;
    int m_nYGridCount = 0;
    double m_dYMinFixed = 0.0;
    double m_dYMaxFixed = 0.0;
    int m_nCategoryCount = 0;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    int m_nMaxDataset = -1;
    CTsmString m_strTitle;
    CTsmString m_strYAxisText;
    CTsmString m_strXAxisText;
    fw::ColorRef m_crBackground = fw::rgb(200, 255, 255);
    bool m_bBarsOverlap = false;
    int m_nLegendFontHeight = 0;
    int m_nTitleFontHeight = 0;
    int m_nXLabelFontHeight = 0;
    int m_nYLabelFontHeight = 0;
    HMXChartLayout m_layout;
    // The "no data" message of the screen was shown for the present empty state.
    bool m_bNoDataReported = false;
    // The boxes of the last paint that failed; empty after one that succeeded.
    QString m_strPaintFailure;
};
