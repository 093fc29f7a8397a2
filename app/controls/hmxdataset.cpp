/*
 * Holds the values of one chart series in a vector and gives bounds-checked access by index. An
 * index outside 0 to GetSize() - 1 goes to ThrowFehler before the vector is touched. GetMinMax
 * filters through IsValue, so the no-value mark, infinities and NaN never widen the range.
 */
#include "hmxdataset.h"

#include <app/services/fehler.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

void CHMXDataset::SetDrawSize(int size)
{
    m_nDrawSize = std::clamp(size, 1, 10);
}

void CHMXDataset::SetData(int nIndex, double nData)
{
    if (nIndex < 0 || nIndex >= GetSize())
        ThrowFehler(txt::ChartError, u"SetData( int nIndex, double nData )");
    m_data[static_cast<size_t>(nIndex)] = nData;
}

void CHMXDataset::GetData(int nIndex, double& nData) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        ThrowFehler(txt::ChartError, u"GetData( int nIndex, double& nData )");
    nData = m_data[static_cast<size_t>(nIndex)];
}

void CHMXDataset::SetSize(int n)
{
    if (n <= 0) {
        // Swapping with an empty temporary gives the memory back; a resize to 0 would keep the
        // capacity.
        std::vector<double>().swap(m_data);
        return;
    }
    m_data.resize(static_cast<size_t>(n), 0.0);
}

bool CHMXDataset::GetMinMax(double& min, double& max) const
{
    if (m_data.empty()) {
        min = 0.0;
        max = 0.0;
        return false;
    }
    min = DBL_MAX;
    max = -DBL_MAX;
    for (double v : m_data) {
        if (!CHMXDataset::IsValue(v))
            continue;
        min = std::min(min, v);
        max = std::max(max, v);
    }
    return true;
}

bool CHMXDataset::IsValue(double v)
{
    return v != DBL_MAX && std::isfinite(v);
}
