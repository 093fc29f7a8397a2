/*
 * Puts int indices over QList and tolerates bad ones: reads give an empty text, writes and
 * removals do nothing, inserts move to the nearest end.
 */
#include "tsmstringarray.h"

CTsmString CTsmStringArray::GetAt(int index) const
{
    if (index < 0 || index >= size())
        return {};
    return at(index);
}

void CTsmStringArray::SetAt(int index, const CTsmString& text)
{
    if (index >= 0 && index < size())
        (*this)[index] = text;
}

int CTsmStringArray::Add(const CTsmString& text)
{
    append(text);
    return GetUpperBound();
}

void CTsmStringArray::InsertAt(int index, const CTsmString& text)
{
    insert(std::clamp<qsizetype>(index, 0, size()), text);
}

void CTsmStringArray::RemoveAt(int index, int count)
{
    if (index < 0 || count <= 0 || index >= size())
        return;
    // With 5 elements, index 3 and count 9, min(9, 2) removes two.
    remove(index, std::min<qsizetype>(count, size() - index));
}

int CTsmStringArray::Append(const CTsmStringArray& other)
{
    // The old size is the index of the first appended element.
    const int first = GetSize();
    append(other);
    return first;
}
