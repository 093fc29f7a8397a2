/*
 * Stores one value as a framework variant plus a tag, and keeps the two in step: each typed
 * assignment sets the tag and writes the payload through the matching setter. Copying and text
 * output then switch on the tag and read through the matching getter. The getters do not check
 * that the payload fits, apart from GetIntVal and GetStringVal, so callers look at the tag first.
 */
#include "tsmvariant.h"

#include "globerror.h"

void CTsmVariant::Clear()
{
    m_var.clear();
    m_type = TSM_EMPTY;
}

void CTsmVariant::set(void* p)
{
    m_type = TSM_PTR;
    m_var.setByRef(p);
}

void CTsmVariant::set(const CTsmVariant& v)
{
    // For a source with an empty tag this line is the only effect, because the assignment then
    // leaves the payload alone.
    m_type = v.m_type;
    *this = v;
}

CTsmVariant& CTsmVariant::operator=(float v)
{
    m_type = TSM_FLOAT;
    m_var.setR4(v);
    return *this;
}

CTsmVariant& CTsmVariant::operator=(long v)
{
    m_type = TSM_LONG;
    // Where long has 64 bits only the low 32 are kept: 4294967301 is stored as 5.
    m_var.setI4(static_cast<int32_t>(v));
    return *this;
}

CTsmVariant& CTsmVariant::operator=(const wchar_t* text)
{
    // A null pointer becomes an empty CTsmString, so the tag is still TSM_STRING.
    return *this = CTsmString(text);
}

CTsmVariant& CTsmVariant::operator=(const char16_t* text)
{
    return *this = CTsmString(text);
}

CTsmVariant& CTsmVariant::operator=(const CTsmString& text)
{
    m_type = TSM_STRING;
    m_var.setBstr(text);
    return *this;
}

CTsmVariant& CTsmVariant::operator=(unsigned int v)
{
    m_type = TSM_UINT;
    m_var.setUInt(v);
    return *this;
}

CTsmVariant& CTsmVariant::operator=(int v)
{
    m_type = TSM_INT;
    m_var.setInt(v);
    return *this;
}

CTsmVariant& CTsmVariant::operator=(bool v)
{
    m_type = TSM_BOOL;
    // Stored as a byte of 1 or 0; the assignment from a framework variant maps that type code back
    // to TSM_BOOL.
    m_var.setUI1(v ? 1 : 0);
    return *this;
}

CTsmVariant& CTsmVariant::operator=(uint16_t v)
{
    m_type = TSM_USHORT;
    m_var.setUI2(v);
    return *this;
}

CTsmVariant& CTsmVariant::operator=(unsigned long v)
{
    m_type = TSM_ULONG;
    m_var.setUI4(static_cast<uint32_t>(v));
    return *this;
}

CTsmVariant& CTsmVariant::operator=(const CTsmVariant& v)
{
    if (this == &v)
        return *this;
    // The value is read and assigned again by type, so this object's payload is rebuilt by the
    // setter of that tag. The copy constructor and copyFrom take tag and payload over unchanged
    // instead.
    switch (v.m_type) {
    case TSM_EMPTY:
        break;
    case TSM_FLOAT:
        *this = v.GetFloatVal();
        break;
    case TSM_STRING:
        *this = v.GetStringVal();
        break;
    case TSM_UINT:
        *this = v.GetUIntVal();
        break;
    case TSM_INT:
        *this = v.GetIntVal();
        break;
    case TSM_BOOL:
        *this = v.GetBoolVal();
        break;
    // GetLongVal returns int32_t, which would pick the int overload and turn the tag into TSM_INT;
    // the cast selects the long one. The unsigned long case needs its cast for the same reason, or
    // the tag would become TSM_UINT.
    case TSM_LONG:
        *this = static_cast<long>(v.GetLongVal());
        break;
    case TSM_USHORT:
        *this = v.GetUShortVal();
        break;
    case TSM_ULONG:
        *this = static_cast<unsigned long>(v.GetULongVal());
        break;
    case TSM_PTR:
        set(v.GetPtrVal());
        break;
    default:
        ThrowGlobError(txt::SwitchWrong, u"CTsmVariant::operator=(const CTsmVariant& v)");
    }
    return *this;
}

CTsmVariant& CTsmVariant::operator=(const fw::Variant& v)
{
    // The payload is taken over first and the tag derived from its type code. VT_I4 and VT_INT get
    // different tags, so the distinction between long and int survives.
    m_var = v;
    switch (v.vt()) {
    case fw::VT_I4:
        m_type = TSM_LONG;
        break;
    case fw::VT_R4:
        m_type = TSM_FLOAT;
        break;
    case fw::VT_BSTR:
        m_type = TSM_STRING;
        break;
    case fw::VT_UI1:
        m_type = TSM_BOOL;
        break;
    case fw::VT_UI2:
        m_type = TSM_USHORT;
        break;
    case fw::VT_UI4:
        m_type = TSM_ULONG;
        break;
    case fw::VT_INT:
        m_type = TSM_INT;
        break;
    case fw::VT_UINT:
        m_type = TSM_UINT;
        break;
    case fw::VT_BYREF | fw::VT_UI1:
        m_type = TSM_PTR;
        break;
    default:
        // Also drops the payload copied above, so no value remains under an empty tag.
        Clear();
        break;
    }
    return *this;
}

CTsmVariant& CTsmVariant::operator=(const fw::Variant* v)
{
    if (!v) {
        Clear();
        return *this;
    }
    return *this = *v;
}

int CTsmVariant::operator==(const CTsmVariant& v) const
{
    // No conversion takes place: an int 5 and a long 5 are unequal because their tags differ.
    if (m_var.vt() != v.m_var.vt() || m_type != v.m_type)
        return 0;
    return m_var == v.m_var ? 1 : 0;
}

bool CTsmVariant::IsEmptyStr() const
{
    // A number 0 is not empty here; only a missing payload or a text of length zero counts.
    return m_var.isEmpty() || (m_type == TSM_STRING && m_var.bstrVal().isEmpty());
}

int CTsmVariant::GetIntVal() const
{
    if (m_type == TSM_INT)
        return m_var.lVal();
    // Other tags are not converted, so a long 7 gives 0.
    if (m_type == TSM_BOOL)
        return m_var.bVal() != 0 ? 1 : 0;
    return 0;
}

CTsmString CTsmVariant::GetStringVal() const
{
    if (m_var.isEmpty() || m_type != TSM_STRING)
        return CTsmString();
    return CTsmString(m_var.bstrVal());
}

CTsmString CTsmVariant::toString(unsigned int formatTextId) const
{
    CTsmString text;
    // formatTextId matters only for floats. Bools become the language's words for yes and no.
    // Empty and pointer values have no text form and end in the default branch, which raises an
    // error, so test the tag before calling.
    switch (m_type) {
    case TSM_FLOAT:
        text.Format(formatTextId != 0 ? formatTextId : txt::FormatFloat, static_cast<double>(GetFloatVal()));
        break;
    case TSM_STRING:
        text.Format(txt::FormatInParentheses, GetStringVal());
        break;
    case TSM_UINT:
        text.Format(txt::FormatUInt, GetUIntVal());
        break;
    case TSM_INT:
        text.Format(txt::FormatInt, GetIntVal());
        break;
    case TSM_BOOL:
        text.LoadStringW(GetBoolVal() ? txt::Yes : txt::No);
        break;
    case TSM_LONG:
        text.Format(txt::FormatLong, static_cast<long>(GetLongVal()));
        break;
    case TSM_USHORT:
        text.Format(txt::FormatUShort, GetUShortVal());
        break;
    case TSM_ULONG:
        text.Format(txt::FormatULong, static_cast<unsigned long>(GetULongVal()));
        break;
    default:
        ThrowGlobError(txt::SwitchWrong, u"CTsmVariant::toString");
    }
    return text;
}
