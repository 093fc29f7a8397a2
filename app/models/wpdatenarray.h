#pragma once

#include "wpleistdaten.h"

#include <memory>
#include <vector>

// An array of performance rows that owns them. Slots may be empty (null). The searches and scans
// read it through a CWPDatenSicht.
class CWPDatenArray {
public:
    CWPDatenArray() = default;
    CWPDatenArray(CWPDatenArray&&) = default;
    CWPDatenArray& operator=(CWPDatenArray&&) = default;
    virtual ~CWPDatenArray() = default;

    int GetSize() const { return static_cast<int>(m_rows.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_rows.empty(); }
    // Grows with empty slots or shrinks, deleting the rows cut off.
    void SetSize(int size);
    CWPLeistDaten* GetAt(int i) const { return m_rows.at(static_cast<size_t>(i)).get(); }
    CWPLeistDaten* operator[](int i) const { return GetAt(i); }
    // Puts the row into the slot, deleting the one it held.
    void SetAt(int i, std::unique_ptr<CWPLeistDaten> row);
    int Add(std::unique_ptr<CWPLeistDaten> row);
    // Takes the slot out, deleting its row.
    void RemoveAt(int i);
    // Deletes every row and empties the array.
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CWPLeistDaten>> m_rows;
};
