/*
 * Keeps three variants in step: the current value in the base class, the default and the original.
 * The header's assignment operators touch the current value alone, so changed() sees an edit until
 * change(), reset(), init() or defval() makes current value and original equal again.
 */
#include "tsmwert.h"

#include "globerror.h"

CTsmwert::CTsmwert(TTsmDataType type) : CTsmVariant(type), m_default(type), m_original(type) {}

CTsmwert::CTsmwert(const CTsmwert& w)
    : CTsmVariant(w), m_bPersistent(w.m_bPersistent), m_default(w.m_default), m_original(w.m_original)
{
}

CTsmwert::~CTsmwert()
{
    m_original.Clear();
    m_default.Clear();
    Clear();
}

void CTsmwert::setAll(const CTsmVariant& v)
{
    copyFrom(v);
    m_default.copyFrom(v);
    m_original.copyFrom(v);
}

CTsmwert& CTsmwert::operator=(const CTsmwert& w)
{
    if (this != &w) {
        copyFrom(w);
        m_default.copyFrom(w.m_default);
        m_original.copyFrom(w.m_original);
        m_bPersistent = w.m_bPersistent;
    }
    return *this;
}

void CTsmwert::init(CTsmVariant v)
{
    CTsmVariant::operator=(v);
    m_original = v;
}

void CTsmwert::setDefault(const CTsmVariant& v)
{
    // An empty value accepts a default of any type, while a filled one must match, so a value
    // holding an int refuses a float default and keeps its old one.
    if (!IsEmpty() && v.GetTsmType() != GetTsmType())
        ThrowGlobError(txt::DataMissingOrWrong, u"CTsmwert::setDefault");
    m_default = v;
}

void CTsmwert::defval()
{
    CTsmVariant::operator=(m_default);
    m_original = m_default;
}

CTsmString CTsmwert::dump(const char16_t* key) const
{
    CTsmString text;
    if (key)
        text.Format(u"%s: %s (Orig: %s)\n", key, toString(0), m_original.toString(0));
    else
        text.Format(u"%s (Orig: %s)\n", toString(0), m_original.toString(0));
    return text;
}

CTsmString CTsmwert::dump(const CTsmString& key) const
{
    // A null key selects the form without a key; an empty key that is not null still prints the
    // colon.
    return dump(key.isNull() ? nullptr : reinterpret_cast<const char16_t*>(key.utf16()));
}
