/*
 * Resizes and edits the list of owned rows; dropping a slot's pointer deletes its row.
 */
#include "wpdatenarray.h"

#include <algorithm>

void CWPDatenArray::SetSize(int size)
{
    // A negative size counts as 0.
    m_rows.resize(static_cast<size_t>(std::max(size, 0)));
}

void CWPDatenArray::SetAt(int i, std::unique_ptr<CWPLeistDaten> row)
{
    m_rows.at(static_cast<size_t>(i)) = std::move(row);
}

int CWPDatenArray::Add(std::unique_ptr<CWPLeistDaten> row)
{
    m_rows.push_back(std::move(row));
    return GetSize() - 1;
}

void CWPDatenArray::RemoveAt(int i)
{
    // The index must name an existing slot.
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
}

void CWPDatenArray::RemoveAll()
{
    m_rows.clear();
}
