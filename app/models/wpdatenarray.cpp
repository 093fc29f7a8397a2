#include "wpdatenarray.h"

#include <algorithm>
#include <cmath>

void CWPDatenArray::SetSize(int size)
{
    m_rows.resize(static_cast<size_t>(std::max(size, 0)), nullptr);
}

int CWPDatenArray::Add(CWPLeistDaten* row)
{
    m_rows.push_back(row);
    return GetSize() - 1;
}

void CWPDatenArray::RemoveAt(int i)
{
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
}

void CWPDatenArray::RemoveAll()
{
    for (CWPLeistDaten* row : m_rows)
        delete row;
    m_rows.clear();
}

float CWPDatenArray::GetMinStufe() const
{
    float result = kKeinMinimum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && row->m_fStufe < result)
            result = row->m_fStufe;
    }
    return result;
}

float CWPDatenArray::GetMaxStufe() const
{
    float result = kKeinMaximum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && row->m_fStufe > result)
            result = row->m_fStufe;
    }
    return result;
}

float CWPDatenArray::GetMinLeistung(float limit, bool below) const
{
    float result = kKeinMinimum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && (below ? row->m_fStufe < limit : row->m_fStufe > limit) && row->m_fHeizLeist35 < result)
            result = row->m_fHeizLeist35;
    }
    return result;
}

float CWPDatenArray::GetMaxLeistung(float limit, bool below) const
{
    float result = kKeinMaximum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && (below ? row->m_fStufe < limit : row->m_fStufe > limit) && row->m_fHeizLeist35 > result)
            result = row->m_fHeizLeist35;
    }
    return result;
}

// Temperatures are truncated as floating-point numbers, so that no temperature overflows an int.
float CWPDatenArray::GetMinStufeBei(int t) const
{
    float result = kKeinMinimum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && std::trunc(row->m_fQuellTemp) == static_cast<float>(t) && row->m_fStufe < result)
            result = row->m_fStufe;
    }
    return result;
}

float CWPDatenArray::GetMaxStufeBei(int t) const
{
    float result = kKeinMaximum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && std::trunc(row->m_fQuellTemp) == static_cast<float>(t) && row->m_fStufe > result)
            result = row->m_fStufe;
    }
    return result;
}

const CWPLeistDaten* CWPDatenArray::firstRow() const
{
    for (const CWPLeistDaten* row : m_rows) {
        if (row)
            return row;
    }
    return nullptr;
}

float CWPDatenArray::stufeBeiNaechsterTemp(float t, bool smallest) const
{
    const CWPLeistDaten* first = firstRow();
    if (!first)
        return smallest ? kKeinMinimum : kKeinMaximum;
    auto better = [smallest](float a, float b) { return smallest ? a < b : a > b; };

    float current = std::trunc(first->m_fQuellTemp);
    float result = smallest ? kKeinMinimum : kKeinMaximum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && std::trunc(row->m_fQuellTemp) == current && better(row->m_fStufe, result))
            result = row->m_fStufe;
    }
    for (const CWPLeistDaten* row : m_rows) {
        if (!row || !(row->m_fQuellTemp <= t))
            continue;
        const float temp = std::trunc(row->m_fQuellTemp);
        if (temp > current) {
            current = temp;
            result = row->m_fStufe;
        } else if (temp == current && better(row->m_fStufe, result)) {
            result = row->m_fStufe;
        }
    }
    return result;
}

float CWPDatenArray::GetMinStufeBeiNaechsterTemp(float t) const
{
    return stufeBeiNaechsterTemp(t, true);
}

float CWPDatenArray::GetMaxStufeBeiNaechsterTemp(float t) const
{
    return stufeBeiNaechsterTemp(t, false);
}
