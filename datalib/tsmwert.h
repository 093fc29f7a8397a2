#pragma once

#include "tsmvariant.h"

// A stored value: the current value (the variant itself), its default, the value as last read,
// saved or reset (the original), and whether it belongs in its record's section.
class CTsmwert : public CTsmVariant {
public:
    // Current value, default and original all empty with the tag.
    CTsmwert(TTsmDataType type);
    CTsmwert(const CTsmwert& w);
    // Current value, default and original all set to the value.
    CTsmwert(float v) { setAll(CTsmVariant(v)); }
    CTsmwert(const wchar_t* text) { setAll(CTsmVariant(text)); }
    CTsmwert(const char16_t* text) { setAll(CTsmVariant(text)); }
    CTsmwert(const CTsmString& text) { setAll(CTsmVariant(text)); }
    CTsmwert(const QString& text) { setAll(CTsmVariant(text)); }
    CTsmwert(unsigned int v) { setAll(CTsmVariant(v)); }
    CTsmwert(int v) { setAll(CTsmVariant(v)); }
    CTsmwert(bool v) { setAll(CTsmVariant(v)); }
    CTsmwert(long v) { setAll(CTsmVariant(v)); }
    CTsmwert(uint16_t v) { setAll(CTsmVariant(v)); }
    CTsmwert(unsigned long v) { setAll(CTsmVariant(v)); }
    CTsmwert(const char*) = delete;
    ~CTsmwert() override;

    // Set the current value only; the tag follows the assigned type.
    CTsmwert& operator=(float v) { return assign(v); }
    CTsmwert& operator=(long v) { return assign(v); }
    CTsmwert& operator=(const wchar_t* text) { return assign(text); }
    CTsmwert& operator=(const char16_t* text) { return assign(text); }
    CTsmwert& operator=(const CTsmString& text) { return assign(text); }
    CTsmwert& operator=(const QString& text) { return assign(text); }
    CTsmwert& operator=(unsigned int v) { return assign(v); }
    CTsmwert& operator=(int v) { return assign(v); }
    CTsmwert& operator=(bool v) { return assign(v); }
    CTsmwert& operator=(uint16_t v) { return assign(v); }
    CTsmwert& operator=(unsigned long v) { return assign(v); }
    CTsmwert& operator=(const char*) = delete;
    CTsmwert& operator=(const CTsmVariant& v) { return assign(v); }
    // Copies current value, default, original and the persistent flag.
    CTsmwert& operator=(const CTsmwert& w);

    // Current value and original become the variant; the default stays.
    void init(CTsmVariant v);
    // Refused (error 3105) when the value already holds a payload of another tag.
    void setDefault(const CTsmVariant& v);
    const CTsmVariant& getDefault() const { return m_default; }
    const CTsmVariant& getOriginal() const { return m_original; }
    // Whether the current value differs from the original.
    bool changed() const { return !(static_cast<const CTsmVariant&>(*this) == m_original); }
    // The current value counts as saved.
    void change() { m_original = static_cast<const CTsmVariant&>(*this); }
    // Throws the edits away.
    void reset() { CTsmVariant::operator=(m_original); }
    // Current value and original become the default.
    void defval();
    void setPersistent(bool persistent) { m_bPersistent = persistent; }
    bool isPersistent() const { return m_bPersistent; }

    // "key: value (Orig: original)\n", without a key "value (Orig: original)\n".
    CTsmString dump(const char16_t* key) const;
    CTsmString dump(const CTsmString& key) const;

private:
    template <class T> CTsmwert& assign(const T& v)
    {
        CTsmVariant::operator=(v);
        return *this;
    }
    void setAll(const CTsmVariant& v);

    bool m_bPersistent = true;
    CTsmVariant m_default;
    CTsmVariant m_original;
};
