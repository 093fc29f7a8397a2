#pragma once

#include <QString>

#include <cstdint>

namespace fw {

// Type codes of the automation variant; they keep their Windows values.
enum VarType : uint16_t {
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_BSTR = 8,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_BYREF = 0x4000,
};

// A tagged value in place of the automation variant: a type code and one payload. Numbers share
// one payload word, so reading it as another type gives the bits of what was stored (a float read
// as unsigned gives its bit pattern). Setting a value clears the whole word first. Texts are
// copied on assignment; two variants never share a text that one of them could change.
class Variant {
public:
    Variant() = default;

    uint16_t vt() const { return m_vt; }
    bool isEmpty() const { return m_vt == VT_EMPTY; }
    void clear();

    void setR4(float v);
    void setI4(int32_t v) { setWord(VT_I4, static_cast<uint32_t>(v)); }
    void setInt(int32_t v) { setWord(VT_INT, static_cast<uint32_t>(v)); }
    void setUInt(uint32_t v) { setWord(VT_UINT, v); }
    void setUI1(uint8_t v) { setWord(VT_UI1, v); }
    void setUI2(uint16_t v) { setWord(VT_UI2, v); }
    void setUI4(uint32_t v) { setWord(VT_UI4, v); }
    void setBstr(const QString& text);
    // VT_BYREF | VT_UI1: an untyped pointer.
    void setByRef(void* p);

    // The payload read as the given type, whatever the type code.
    float fltVal() const;
    int32_t lVal() const { return static_cast<int32_t>(ulVal()); }
    uint32_t ulVal() const { return static_cast<uint32_t>(m_bits); }
    uint16_t uiVal() const { return static_cast<uint16_t>(m_bits); }
    uint8_t bVal() const { return static_cast<uint8_t>(m_bits); }
    void* byRef() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(m_bits)); }
    // The text; empty unless the variant holds one.
    const QString& bstrVal() const { return m_text; }

    // Equal type codes and equal payloads (texts by their characters, floats as numbers).
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    void setWord(uint16_t vt, uint64_t bits);

    uint16_t m_vt = VT_EMPTY;
    uint64_t m_bits = 0;
    QString m_text;
};

} // namespace fw
