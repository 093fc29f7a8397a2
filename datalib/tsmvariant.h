#pragma once

#include "tsmstring.h"

#include <framework/variant.h>

#include <cstdint>

// The value-type tag of every stored value.
enum TTsmDataType : int32_t {
    TSM_EMPTY = 0,
    TSM_FLOAT = 1,
    TSM_STRING = 2,
    TSM_UINT = 3,
    TSM_INT = 4,
    TSM_BOOL = 5,
    TSM_LONG = 6,
    TSM_USHORT = 7,
    TSM_ULONG = 8,
    TSM_PTR = 9,
};

// One value with its type tag. The tag and the payload are kept apart: a variant made from a tag
// has the tag and no payload yet (IsEmpty is true, IsEmptyVal false). long and unsigned long
// select the tags 6 and 8; their payload is 32 bits wide, as everywhere in the stored data.
class CTsmVariant {
public:
    CTsmVariant() = default;
    CTsmVariant(TTsmDataType type) : m_type(type) {}
    CTsmVariant(const CTsmVariant&) = default;
    CTsmVariant(const wchar_t* text) { *this = text; }
    CTsmVariant(const char16_t* text) { *this = text; }
    CTsmVariant(const CTsmString& text) { *this = text; }
    CTsmVariant(const QString& text) { *this = CTsmString(text); }
    CTsmVariant(unsigned int v) { *this = v; }
    CTsmVariant(int v) { *this = v; }
    CTsmVariant(bool v) { *this = v; }
    CTsmVariant(uint16_t v) { *this = v; }
    CTsmVariant(unsigned long v) { *this = v; }
    CTsmVariant(float v) { *this = v; }
    CTsmVariant(long v) { *this = v; }
    CTsmVariant(void* p) { set(p); }
    // The tag follows the variant's type code; types without a tag give an empty variant.
    CTsmVariant(const fw::Variant& v) { *this = v; }
    CTsmVariant(const fw::Variant* v) { *this = v; }
    // A narrow text would otherwise turn into a bool.
    CTsmVariant(const char*) = delete;
    virtual ~CTsmVariant() = default;

    void Clear();
    void set(void* p);
    // Takes the source's tag, then assigns it.
    void set(const CTsmVariant& v);

    CTsmVariant& operator=(float v);
    CTsmVariant& operator=(long v);
    CTsmVariant& operator=(const wchar_t* text);
    CTsmVariant& operator=(const char16_t* text);
    CTsmVariant& operator=(const CTsmString& text);
    CTsmVariant& operator=(const QString& text) { return *this = CTsmString(text); }
    CTsmVariant& operator=(unsigned int v);
    CTsmVariant& operator=(int v);
    CTsmVariant& operator=(bool v);
    CTsmVariant& operator=(uint16_t v);
    CTsmVariant& operator=(unsigned long v);
    CTsmVariant& operator=(const char*) = delete;
    // Copies by the source's tag: an empty tag leaves this variant as it is.
    CTsmVariant& operator=(const CTsmVariant& v);
    CTsmVariant& operator=(const fw::Variant& v);
    // A null pointer gives an empty variant.
    CTsmVariant& operator=(const fw::Variant* v);

    // Equal type codes, equal tags and equal payloads.
    int operator==(const CTsmVariant& v) const;
    int operator!=(const CTsmVariant& v) const { return !(*this == v); }

    TTsmDataType GetTsmType() const { return m_type; }
    bool IsFloat() const { return m_type == TSM_FLOAT; }
    bool IsString() const { return m_type == TSM_STRING; }
    bool IsUInt() const { return m_type == TSM_UINT; }
    bool IsInt() const { return m_type == TSM_INT; }
    bool IsBool() const { return m_type == TSM_BOOL; }
    bool IsLong() const { return m_type == TSM_LONG; }
    bool IsUShort() const { return m_type == TSM_USHORT; }
    bool IsULong() const { return m_type == TSM_ULONG; }
    bool IsPtr() const { return m_type == TSM_PTR; }
    // No payload (whatever the tag).
    bool IsEmpty() const { return m_var.isEmpty(); }
    // The tag is empty.
    bool IsEmptyVal() const { return m_type == TSM_EMPTY; }
    bool IsNullPtr() const { return m_type == TSM_PTR && m_var.byRef() == nullptr; }
    // No payload, or an empty text.
    bool IsEmptyStr() const;

    // The payload as it stands, without conversion.
    float GetFloatVal() const { return m_var.fltVal(); }
    // The int of an int value, 0 or 1 of a bool, else 0.
    int GetIntVal() const;
    bool GetBoolVal() const { return m_var.bVal() != 0; }
    uint16_t GetUShortVal() const { return m_var.uiVal(); }
    unsigned int GetUIntVal() const { return m_var.ulVal(); }
    int32_t GetLongVal() const { return m_var.lVal(); }
    uint32_t GetULongVal() const { return m_var.ulVal(); }
    void* GetPtrVal() const { return m_var.byRef(); }
    // The text of a text value, else empty.
    CTsmString GetStringVal() const;

    operator float() const { return GetFloatVal(); }
    operator int() const { return GetIntVal(); }
    operator bool() const { return GetBoolVal(); }
    operator uint16_t() const { return GetUShortVal(); }
    operator unsigned int() const { return GetUIntVal(); }
    operator long() const { return GetLongVal(); }
    operator unsigned long() const { return GetULongVal(); }
    operator CTsmString() const { return GetStringVal(); }

    // The value as text, formatted by its tag with language texts; formatTextId (not 0) gives the
    // format of a float.
    virtual CTsmString toString(unsigned int formatTextId = 0) const;

    // The stored variant itself.
    const fw::Variant& variant() const { return m_var; }

protected:
    // An exact copy of tag and payload, whatever the tag.
    void copyFrom(const CTsmVariant& v)
    {
        m_var = v.m_var;
        m_type = v.m_type;
    }

private:
    friend class CTsmwert;

    fw::Variant m_var;
    TTsmDataType m_type = TSM_EMPTY;
};
