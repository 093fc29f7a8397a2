#pragma once

#include "wpleistdaten.h"

#include <vector>

// An array of performance rows. Slots may be empty (null). The array does not own its rows:
// destroying it leaves them alone, RemoveAll deletes them. The scans look at every row in array
// order, whether valid or not.
class CWPDatenArray {
public:
    CWPDatenArray() = default;
    virtual ~CWPDatenArray() = default;

    int GetSize() const { return static_cast<int>(m_rows.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_rows.empty(); }
    // Grows with empty slots or shrinks without deleting the rows cut off.
    void SetSize(int size);
    CWPLeistDaten* GetAt(int i) const { return m_rows.at(static_cast<size_t>(i)); }
    void SetAt(int i, CWPLeistDaten* row) { m_rows.at(static_cast<size_t>(i)) = row; }
    CWPLeistDaten*& operator[](int i) { return m_rows.at(static_cast<size_t>(i)); }
    CWPLeistDaten* operator[](int i) const { return GetAt(i); }
    int Add(CWPLeistDaten* row);
    // Takes the slot out without deleting its row.
    void RemoveAt(int i);
    // Deletes every row and empties the array.
    void RemoveAll();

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

    std::vector<CWPLeistDaten*> m_rows;
};
