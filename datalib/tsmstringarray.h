#pragma once

#include "tsmstring.h"

#include <QList>

// An array of texts, as the list functions fill it; indices are ints as in the framework's array.
class CTsmStringArray : public QList<CTsmString> {
public:
    CTsmStringArray() = default;
    CTsmStringArray(const CTsmStringArray&) = default;
    CTsmStringArray(CTsmStringArray&&) noexcept = default;
    CTsmStringArray& operator=(const CTsmStringArray&) = default;
    CTsmStringArray& operator=(CTsmStringArray&&) noexcept = default;
    ~CTsmStringArray() = default;

    int GetSize() const { return static_cast<int>(size()); }
    int GetCount() const { return static_cast<int>(size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return isEmpty(); }
    // A copy of the element; an empty text for an index out of range.
    CTsmString GetAt(int index) const;
    void SetAt(int index, const CTsmString& text);
    // Appends and returns the new element's index.
    int Add(const CTsmString& text);
    void InsertAt(int index, const CTsmString& text);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { clear(); }
    int Append(const CTsmStringArray& other);
    void Copy(const CTsmStringArray& other) { *this = other; }
};
