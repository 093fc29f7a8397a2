/*
 * Attaches a module library and lets the proxies send it commands as text. Load checks the file
 * version, collects the entry points and runs the proxy's initialisation; the guarded operations
 * pass Pruefe once the entry points are in place. A command goes through Befehl, which calls entry
 * point 1 with an input and an output text; static helpers build that input and take the answer
 * apart at the same separator. Component records come from IModulDaten, yet they need the module
 * attached too.
 */
#include "modulschnittstelle.h"

#include "fehler.h"
#include "moduldaten.h"

#include <datalib/texthelpers.h>
#include <datalib/tsmvariant.h>
#include <datalib/tsmwerteliste.h>

#include <framework/numbers.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <cmath>
#include <exception>
#include <limits>

namespace {
} // namespace

// The count is clamped to 1 to 4: 9 becomes 4, so no loop runs past the array, and 0 becomes 1, as
// IstGeladen would otherwise be true without a single entry point.
CModulSchnittstelle::CModulSchnittstelle(const char16_t* fileName, int ordinals, unsigned int missingTextId,
                                         unsigned int errorTextId)
    : m_strDatei(fileName), m_iAnzahl(ordinals < 1               ? 1
                                      : ordinals > kMaxEinsprung ? kMaxEinsprung
                                                                 : ordinals),
      m_nFehltText(missingTextId), m_nFehlerText(errorTextId), m_strVersion(u"?")
{
}

void CModulSchnittstelle::Reset()
{
    m_einsprung.fill(nullptr);
}

bool CModulSchnittstelle::Load(const std::function<void()>& init)
{
    Reset();
    m_strVersion = u"?";
    // The handle of a former load goes; the library itself stays mapped for the rest of the run,
    // whatever happens below, as a library is never unloaded.
    m_bibliothek = std::make_unique<fw::ModuleLibrary>(m_strDatei);
    fw::ModuleLibrary* lib = m_bibliothek.get();
    if (!lib->isLoaded())
        return false;
    try {
        const auto version = lib->fileVersion();
        uint32_t nummer = 0;
        if (version) {
            const uint32_t ms = version->first;
            const uint32_t ls = version->second;
            nummer = (ms >> 16) * 10000u + (ms & 0xFFFFu) * 1000u + (ls >> 16) * 10u + (ls & 0xFFFFu);
        }
        // Catches missing version data as well as a version of all zeros.
        if (nummer == 0)
            ThrowModulFehler(txt::FileVersionError, m_strDatei);
        if (nummer < TSM_MODULE_MIN_VERSION) {
            CTsmString detail;
            detail.Format(txt::VersionRequired, getVersionString(TSM_MODULE_MIN_VERSION), m_strDatei);
            ThrowModulFehler(0, detail);
        }
        // Set before the entry points are looked up, so the text stays when a later step fails;
        // IstGeladen tells whether the module is attached, not the version.
        m_strVersion = getVersionString(nummer);
        // Collected in a local array first, so a missing ordinal cannot leave a half-filled set in
        // the member.
        std::array<void*, kMaxEinsprung> einsprung{};
        for (int i = 0; i < m_iAnzahl; ++i) {
            einsprung[static_cast<size_t>(i)] = lib->ordinal(i + 1);
            if (!einsprung[static_cast<size_t>(i)])
                ThrowFehler(0, {}, 0);
        }
        // The entry points must be in place before init runs, since init may send a command
        // through Befehl; a failure there clears them again.
        m_einsprung = einsprung;
        if (init)
            init();
    } catch (const fw::UserException&) {
        // The failing step has shown its box; the module stays off.
        Reset();
        return false;
    } catch (const std::exception& e) {
        // Nobody has told the user yet.
        Reset();
        FehlerMsg(0, CTsmString(QString::fromLocal8Bit(e.what())));
        return false;
    }
    return IstGeladen();
}

bool CModulSchnittstelle::IstGeladen() const
{
    for (int i = 0; i < m_iAnzahl; ++i) {
        if (!m_einsprung[static_cast<size_t>(i)])
            return false;
    }
    return true;
}

void* CModulSchnittstelle::Einsprung(int n) const
{
    if (n < 1 || n > m_iAnzahl)
        return nullptr;
    return m_einsprung[static_cast<size_t>(n - 1)];
}

void CModulSchnittstelle::Pruefe(unsigned int missingTextId, const char16_t* label) const
{
    if (!IstGeladen())
        ThrowFehler(missingTextId, CTsmString(label), 0);
}

void CModulSchnittstelle::Pruefe(const char16_t* label) const
{
    // With no text of its own the module gets the bare box, and the label is dropped.
    if (m_nFehltText == 0 && !IstGeladen())
        ThrowFehler(0, {}, 0);
    Pruefe(m_nFehltText, label);
}

CTsmString CModulSchnittstelle::Kommando(uint32_t command, const CTsmString& args,
                                         const char16_t* label) const
{
    Pruefe(label);
    CTsmString out;
    if (!Befehl(command, args, out))
        ThrowModulFehler(m_nFehlerText, out);
    return out;
}

void CModulSchnittstelle::Initialisiere(uint32_t command, const CTsmString& args) const
{
    CTsmString out;
    if (!Befehl(command, args, out))
        ThrowModulFehler(m_nFehlerText);
}

CTsmwert& CModulSchnittstelle::Wert(const CTsmString& name, TKorvexDatenID id, bool quiet,
                                    const char16_t* label) const
{
    Pruefe(label);
    return IModulDaten::get(label).getWerte(name).get(id, quiet);
}

void CModulSchnittstelle::SpeichereDaten(const CTsmString& name, const char16_t* label) const
{
    Pruefe(label);
    IModulDaten& daten = IModulDaten::get(label);
    daten.save(daten.getWerte(name), true);
}

void CModulSchnittstelle::SetzeDatenZurueck(const CTsmString& name, const char16_t* label) const
{
    Pruefe(label);
    IModulDaten::get(label).resetWerte(name);
}

bool CModulSchnittstelle::Befehl(uint32_t command, const CTsmString& args, CTsmString& out) const
{
    // Entry point 1 is taken as the command function, so the library's ordinal 1 must have exactly
    // this signature.
    auto fn = reinterpret_cast<TsmCommandFunc>(Einsprung(1));
    if (!fn)
        ThrowFehler(0, {}, 0);
    fw::ModuleText in(args);
    fw::ModuleText result;
    const bool ok = fn(command, in.block(), result.block()) != 0;
    // Copied out even after a refusal: Kommando passes this text on as the module's reason, while
    // Initialisiere drops it.
    out = result.text();
    return ok;
}

const CTsmString& CModulSchnittstelle::Separator()
{
    static const CTsmString separator(u"\u00A7#\u00A7");
    return separator;
}

void CModulSchnittstelle::AddULongParam(uint32_t value, CTsmString& args)
{
    args += fw::format(u"%lu", static_cast<unsigned long>(value));
    args += Separator();
}

void CModulSchnittstelle::AddStringParam(const CTsmString& text, CTsmString& args)
{
    args += text;
    args += Separator();
}

void CModulSchnittstelle::AddFloatParam(float value, CTsmString& args, const CTsmString& format)
{
    args += fw::format(format, value);
    args += Separator();
}

void CModulSchnittstelle::AddAdresseParam(const void* address, CTsmString& args)
{
    args += QString::number(reinterpret_cast<quintptr>(address));
    args += Separator();
}

// Taking from "12§#§ab§#§" gives field "12" and leaves "ab§#§" in rest. Without a separator both
// arguments stay as they were.
bool CModulSchnittstelle::NextParam(CTsmString& rest, CTsmString& field)
{
    const qsizetype pos = rest.indexOf(Separator());
    if (pos < 0)
        return false;
    field = rest.left(pos);
    rest = rest.mid(pos + Separator().size());
    return true;
}

bool CModulSchnittstelle::Feld(const CTsmString& answer, int32_t n, CTsmString& field, CTsmString& rest)
{
    rest = answer;
    if (n < 1)
        return false;
    // Each pass overwrites field, so the last one leaves the n-th. Asking "1§#§2" for field 2
    // fails with field still "1" and rest "2", so test the result before using field.
    for (int32_t i = 0; i < n; ++i) {
        if (!NextParam(rest, field))
            return false;
    }
    return true;
}

CTsmString CModulSchnittstelle::ParamFeld(const CTsmString& answer, int32_t n, unsigned int paramTextId)
{
    CTsmString field, rest;
    if (!Feld(answer, n, field, rest)) {
        CTsmString text;
        text.Format(paramTextId, n, rest);
        // The box comes before the throw because Load treats a UserException as already shown.
        MsgBoxText(text, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        throw fw::UserException(text);
    }
    return field;
}

float CModulSchnittstelle::ToFloat(const CTsmString& field)
{
    const double d = fw::toDouble(field);
    // Tested as a double, since converting a number outside the float range is undefined: 1e39
    // gives 0 instead.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(d);
}

void CModulSchnittstelle::ToModulWert(const CTsmVariant& value, fw::ModuleValue& out)
{
    // Cleared first, so an empty value and the types of the default case leave out empty, not with
    // its former content.
    out.clear();
    if (value.IsEmpty())
        return;
    switch (value.GetTsmType()) {
    case TSM_FLOAT:
        out.setFloat(value.GetFloatVal());
        break;
    case TSM_STRING:
        out.setText(value.GetStringVal());
        break;
    case TSM_UINT:
    case TSM_USHORT:
    case TSM_ULONG:
        out.setUInt(value.GetTsmType(), value.GetULongVal());
        break;
    case TSM_INT:
    case TSM_LONG:
        out.setInt(value.GetTsmType(), value.GetLongVal());
        break;
    case TSM_BOOL:
        out.setInt(TSM_VALUE_BOOL, value.GetBoolVal() ? 1 : 0);
        break;
    default:
        // Pointers and untyped values mean nothing to a module.
        break;
    }
}
