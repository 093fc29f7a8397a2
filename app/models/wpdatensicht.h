#pragma once

#include "wpleistdaten.h"

#include <vector>

class CWPDatenArray;

// A view of performance rows in array order, for the searches and scans. Slots may be empty
// (null). It owns nothing: the rows belong to an array that must outlive the view. The scans look
// at every row in order, whether valid or not.
class CWPDatenSicht {
public:
    CWPDatenSicht() = default;
    // Every slot of the array, empty ones included; implicit, so that an array is read wherever a
    // view is.
    CWPDatenSicht(const CWPDatenArray& rows);

    int GetSize() const { return static_cast<int>(m_rows.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_rows.empty(); }
    const CWPLeistDaten* GetAt(int i) const { return m_rows.at(static_cast<size_t>(i)); }
    const CWPLeistDaten* operator[](int i) const { return GetAt(i); }
    int Add(const CWPLeistDaten* row);

    // Smallest / largest stage value; 1 000 000 / 0 without rows.
    float GetMinStufe() const;
    float GetMaxStufe() const;
    // Smallest / largest heating output at 35 °C of the rows whose stage value is strictly above
    // limit (strictly below it when below is set); 1 000 000 / 0 when no row qualifies.
    float GetMinLeistung(float limit, bool below) const;
    float GetMaxLeistung(float limit, bool below) const;
    // Smallest / largest stage value of the rows whose source temperature, truncated toward zero,
    // is t; 1 000 000 / 0 when there is none.
    float GetMinStufeBei(int t) const;
    float GetMaxStufeBei(int t) const;
    // Smallest / largest stage value at the nearest table source temperature at or below t; the
    // first row's temperature when no row lies at or below t; 1 000 000 / 0 without rows.
    float GetMinStufeBeiNaechsterTemp(float t) const;
    float GetMaxStufeBeiNaechsterTemp(float t) const;

    static constexpr float kKeinMinimum = 1000000.0f;
    static constexpr float kKeinMaximum = 0.0f;

private:
    const CWPLeistDaten* firstRow() const;
    float stufeBeiNaechsterTemp(float t, bool smallest) const;

    std::vector<const CWPLeistDaten*> m_rows;
};
