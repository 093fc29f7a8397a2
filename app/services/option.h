#pragma once

#include <datalib/tsmstring.h>
#include <framework/variant.h>

#include <cstdint>

// One program option: a typed value (string, long or float, fixed by the constructor), its id,
// its key in section "Optionen" of the library file and whether it is saved. The default given
// to the constructor is kept, so the option can go back to it.
class COption {
public:
    // An empty key raises error 3105.
    COption(uint16_t id, const CTsmString& key, const CTsmString& def, bool saveFlag);
    COption(uint16_t id, const CTsmString& key, int32_t def, bool saveFlag);
    COption(uint16_t id, const CTsmString& key, float def, bool saveFlag);
    virtual ~COption() = default;

    // The value; another type raises error 3439.
    CTsmString GetStringWert() const;
    int32_t GetLongWert() const;
    float GetFloatWert() const;

    fw::Variant* GetValue() { return &m_value; }
    const fw::Variant* GetValue() const { return &m_value; }
    const fw::Variant& GetDefault() const { return m_default; }

    uint16_t GetID() const { return m_id; }
    const CTsmString& GetKey() const { return m_key; }
    bool GetSaveFlag() const { return m_bSave; }

    // Reads the value from section "Optionen", falling back on the value in memory, then applies
    // the load fixes of the location, carrier-name and picture-folder options.
    void load();
    // The value back to the default.
    void reset() { m_value = m_default; }

    static constexpr const char16_t* kSection = u"Optionen";

private:
    fw::Variant m_value;
    fw::Variant m_default;
    uint16_t m_id;
    CTsmString m_key;
    bool m_bSave;
};
