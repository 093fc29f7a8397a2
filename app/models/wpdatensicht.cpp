/*
 * Scans the rows of a view once or twice for extreme stage values and heating outputs, skipping
 * empty slots. The constructor takes over the array's row pointers, so slots added to the array
 * later do not appear in the view. Each scan starts from the constant that stands for "no row
 * found" and replaces it only by a strictly better value.
 */
#include "wpdatensicht.h"

#include "wpdatenarray.h"

#include <algorithm>
#include <cmath>

CWPDatenSicht::CWPDatenSicht(const CWPDatenArray& rows)
{
    m_rows.reserve(static_cast<size_t>(rows.GetSize()));
    for (int i = 0; i < rows.GetSize(); ++i)
        m_rows.push_back(rows.GetAt(i));
}

int CWPDatenSicht::Add(const CWPLeistDaten* row)
{
    m_rows.push_back(row);
    return GetSize() - 1;
}

float CWPDatenSicht::GetMinStufe() const
{
    float result = kKeinMinimum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && row->m_fStufe < result)
            result = row->m_fStufe;
    }
    return result;
}

float CWPDatenSicht::GetMaxStufe() const
{
    float result = kKeinMaximum;
    for (const CWPLeistDaten* row : m_rows) {
        // Since the start value is 0, a stage value of 0 or less leaves the result at 0.
        if (row && row->m_fStufe > result)
            result = row->m_fStufe;
    }
    return result;
}

float CWPDatenSicht::GetMinLeistung(float limit, bool below) const
{
    float result = kKeinMinimum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && (below ? row->m_fStufe < limit : row->m_fStufe > limit) && row->m_fHeizLeist35 < result)
            result = row->m_fHeizLeist35;
    }
    return result;
}

float CWPDatenSicht::GetMaxLeistung(float limit, bool below) const
{
    float result = kKeinMaximum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && (below ? row->m_fStufe < limit : row->m_fStufe > limit) && row->m_fHeizLeist35 > result)
            result = row->m_fHeizLeist35;
    }
    return result;
}

// Temperatures are truncated as floating-point numbers, so that no temperature overflows an int.
float CWPDatenSicht::GetMinStufeBei(int t) const
{
    float result = kKeinMinimum;
    for (const CWPLeistDaten* row : m_rows) {
        // Truncation puts -6.5 with -6, and both -0.5 and 0.5 with 0.
        if (row && std::trunc(row->m_fQuellTemp) == static_cast<float>(t) && row->m_fStufe < result)
            result = row->m_fStufe;
    }
    return result;
}

float CWPDatenSicht::GetMaxStufeBei(int t) const
{
    float result = kKeinMaximum;
    for (const CWPLeistDaten* row : m_rows) {
        if (row && std::trunc(row->m_fQuellTemp) == static_cast<float>(t) && row->m_fStufe > result)
            result = row->m_fStufe;
    }
    return result;
}

const CWPLeistDaten* CWPDatenSicht::firstRow() const
{
    for (const CWPLeistDaten* row : m_rows) {
        if (row)
            return row;
    }
    return nullptr;
}

// Works in two passes and relies on rows rising in source temperature. The first pass takes the
// best stage at the first row's temperature, which stands if nothing lies at or below t. The
// second can only climb from there. With rows at -7, 2 and 7 and t = 5 it moves from -7 to 2 and
// skips 7.
float CWPDatenSicht::stufeBeiNaechsterTemp(float t, bool smallest) const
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
        // The untruncated temperature is compared with t, so a row at 7.5 does not count for t =
        // 7.2.
        if (!row || !(row->m_fQuellTemp <= t))
            continue;
        const float temp = std::trunc(row->m_fQuellTemp);
        // A nearer temperature discards the stage found so far, even a better one.
        if (temp > current) {
            current = temp;
            result = row->m_fStufe;
        } else if (temp == current && better(row->m_fStufe, result)) {
            result = row->m_fStufe;
        }
    }
    return result;
}

float CWPDatenSicht::GetMinStufeBeiNaechsterTemp(float t) const
{
    return stufeBeiNaechsterTemp(t, true);
}

float CWPDatenSicht::GetMaxStufeBeiNaechsterTemp(float t) const
{
    return stufeBeiNaechsterTemp(t, false);
}
