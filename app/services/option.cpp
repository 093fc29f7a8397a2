/*
 * Holds a typed option value and refreshes it from the library file. The constructor stores the
 * default and copies it into the value, whose variant type then decides which getter succeeds and
 * which reader load() uses. As load() falls back on the value in memory, a missing key gives the
 * default just after construction or reset().
 */
#include "option.h"

#include "fehler.h"
#include "globals.h"
#include "optionids.h"

#include <datalib/global.h>
#include <framework/modulelibrary.h>

#include <QDir>

COption::COption(uint16_t id, const CTsmString& key, const CTsmString& def, bool saveFlag)
    : m_id(id), m_key(key), m_bSave(saveFlag)
{
    if (key.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"COption::COption(s)");
    m_default.setBstr(def);
    m_value = m_default;
}

COption::COption(uint16_t id, const CTsmString& key, int32_t def, bool saveFlag)
    : m_id(id), m_key(key), m_bSave(saveFlag)
{
    if (key.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"COption::COption(l)");
    m_default.setI4(def);
    m_value = m_default;
}

COption::COption(uint16_t id, const CTsmString& key, float def, bool saveFlag)
    : m_id(id), m_key(key), m_bSave(saveFlag)
{
    if (key.isEmpty())
        ThrowFehler(txt::DataMissingOrWrong, u"COption::COption(f)");
    m_default.setR4(def);
    m_value = m_default;
}

CTsmString COption::GetStringWert() const
{
    // No conversion takes place: a long option asked for as text raises the error rather than
    // giving its digits.
    if (m_value.vt() != fw::VT_BSTR)
        ThrowFehler(txt::WrongVariantType, u"COption::GetStringWert");
    return m_value.bstrVal();
}

int32_t COption::GetLongWert() const
{
    if (m_value.vt() != fw::VT_I4)
        ThrowFehler(txt::WrongVariantType, u"COption::GetLongWert");
    return m_value.lVal();
}

float COption::GetFloatWert() const
{
    if (m_value.vt() != fw::VT_R4)
        ThrowFehler(txt::WrongVariantType, u"COption::GetFloatWert");
    return m_value.fltVal();
}

void COption::load()
{
    switch (m_value.vt()) {
    case fw::VT_I4:
        m_value.setI4(IGlobal::ReadIniLong(kSection, m_key, m_value.lVal()));
        break;
    case fw::VT_R4:
        m_value.setR4(IGlobal::ReadIniFloat(kSection, m_key, m_value.fltVal()));
        break;
    case fw::VT_BSTR: {
        CTsmString text;
        IGlobal::ReadIniString(kSection, m_key, text, m_value.bstrVal());
        switch (m_id) {
        case OPT_DefKlimaort:
            // The text for no location counts as unset, so the current default location takes its
            // place; the next two cases do the same.
            if (text == GetOhneOrtText())
                text = GetDefKlimaort();
            break;
        case OPT_DefBodenort:
            if (text == GetOhneOrtText())
                text = GetDefBodenortText();
            break;
        case OPT_DefWetterort:
            if (text == GetOhneOrtText())
                text = GetDefWetterortText();
            break;
        case OPT_NameZET:
            text = text.trimmed();
            // Tested after trimming, so a name of blanks alone also falls back on the language's
            // standard text.
            if (text.isEmpty())
                text.LoadStringW(txt::WoodHeating);
            break;
        // With the program in C:/Prog, "Bilder" becomes C:/Prog/Bilder; an absolute path stays as
        // it is.
        case OPT_ImgDir:
            // A relative folder lies in the program's folder.
            if (QDir::isRelativePath(text))
                text = QDir(fw::programFolder()).absolutePath() + u'/' + text;
            break;
        default:
            break;
        }
        m_value.setBstr(text);
        break;
    }
    default:
        ThrowFehler(txt::SwitchWrong, u"COption::load");
    }
}
