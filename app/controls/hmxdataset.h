#pragma once

#include <datalib/tsmstring.h>
#include <framework/colors.h>

#include <vector>

// One data series of the chart: a value per category index, drawn as a line (style 0), vertical
// bars (1), a filled area (2) or horizontal bars (3). The largest double marks "no value".
class CHMXDataset {
public:
    CHMXDataset() = default;
    virtual ~CHMXDataset() = default;

    virtual void SetStyle(int style) { m_nStyle = style; }
    virtual int GetStyle() const { return m_nStyle; }
    virtual void SetPenColor(fw::ColorRef color) { m_crPenColor = color; }
    virtual fw::ColorRef GetPenColor() const { return m_crPenColor; }
    // Clamped to 1..10.
    virtual void SetDrawSize(int size);
    virtual int GetDrawSize() const { return m_nDrawSize; }
    virtual void SetMarker(int marker) { m_nMarker = marker; }
    virtual int GetMarker() const { return m_nMarker; }
    virtual void SetLegend(const CTsmString& legend) { m_strLegend = legend; }
    virtual CTsmString& GetLegend() { return m_strLegend; }
    virtual void SetData(int nIndex, double nData);
    virtual void AddData(double nData) { m_data.push_back(nData); }
    virtual void GetData(int nIndex, double& nData) const;
    // New values are 0.0; a smaller size drops the tail.
    virtual void SetSize(int n);
    virtual int GetSize() const { return static_cast<int>(m_data.size()); }
    // Smallest and largest value that is not the no-value mark; FALSE for an empty series. When
    // every value is the mark, min is the largest double and max its negative.
    virtual bool GetMinMax(double& min, double& max) const;

    // Whether a value is drawn and counted: not the no-value mark and finite.
    static bool IsValue(double v);

private:
    std::vector<double> m_data;
    int m_nStyle = 0;
    fw::ColorRef m_crPenColor = 0;
    int m_nMarker = 0;
    int m_nDrawSize = 2;
    CTsmString m_strLegend;
};
