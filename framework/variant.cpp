/*
 * Stores a number or pointer in one 64-bit word and a text in a separate string. Each setter here
 * clears both before it writes, directly or through setWord(), so no payload outlives a change of
 * type.
 */
#include "variant.h"

#include <bit>

namespace fw {

void Variant::clear()
{
    m_vt = VT_EMPTY;
    m_bits = 0;
    m_text = QString();
}

void Variant::setWord(uint16_t vt, uint64_t bits)
{
    clear();
    m_vt = vt;
    m_bits = bits;
}

void Variant::setR4(float v)
{
    setWord(VT_R4, std::bit_cast<uint32_t>(v));
}

void Variant::setBstr(const QString& text)
{
    clear();
    m_vt = VT_BSTR;
    m_text = text;
}

void Variant::setByRef(void* p)
{
    setWord(VT_BYREF | VT_UI1, reinterpret_cast<uintptr_t>(p));
}

float Variant::fltVal() const
{
    return std::bit_cast<float>(ulVal());
}

bool Variant::operator==(const Variant& other) const
{
    if (m_vt != other.m_vt)
        return false;
    switch (m_vt) {
    case VT_EMPTY:
        return true;
    case VT_R4:
        // Comparing as numbers makes 0.0 equal to -0.0, and a NaN unequal even to itself.
        return fltVal() == other.fltVal();
    case VT_BSTR:
        return m_text == other.m_text;
    case VT_UI1:
        return bVal() == other.bVal();
    case VT_UI2:
        return uiVal() == other.uiVal();
    default:
        return m_bits == other.m_bits;
    }
}

} // namespace fw
