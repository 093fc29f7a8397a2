/*
 * Keeps the program options by id, from their defaults through loading and changing to saving.
 * LoadOptions rebuilds the set from InitDefaults and then lets each option read the library file;
 * SaveOptions hands the flagged values back. Getters raise an error for an unknown id, while
 * setters and ResetOption ignore it. Some ids are treated specially on access: report paths have
 * placeholders filled in, cost lists read as a sum, and one warning also depends on a run-time
 * status. The folder hooks are shared by all managers.
 */
#include "optionsmanager.h"

#include "fehler.h"
#include "globals.h"

#include <datalib/global.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/modulelibrary.h>
#include <framework/numbers.h>

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace {

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    // Red sits in the lowest byte: rgb(230, 217, 147) gives 0x0093D9E6.
    return r | (g << 8) | (b << 16);
}

bool istListeVonSieben(uint16_t id)
{
    // Relies on the ids 1277 to 1281 staying a gapless block of list options; 1299 lies apart.
    // Such an option is stored as text, yet it is read and set through the long methods.
    return (id >= OPT_ZKostenElektrisch && id <= OPT_ZKostenWP) || id == OPT_ZKostenZET;
}

COptionsManager::Pfade& pfade()
{
    static COptionsManager::Pfade p;
    return p;
}

CTsmString call(const std::function<CTsmString()>& fn)
{
    // An unset hook gives empty text, as calling an empty std::function would throw.
    return fn ? fn() : CTsmString();
}

CTsmString dataDir()
{
    if (pfade().dataDir)
        return pfade().dataDir();
    CTsmString folder;
    IGlobal::GetDatenDir(folder);
    return folder;
}

} // namespace

COptionsManager::~COptionsManager()
{
    DeleteAllOptions();
}

void COptionsManager::SetPfade(Pfade p)
{
    // Replaces the whole set, so a hook left empty in p is unset afterwards. Later reads see the
    // change at once, because placeholders are filled in when an option is read.
    pfade() = std::move(p);
}

void COptionsManager::add(std::unique_ptr<COption> option)
{
    // The id is read before the option moves into the map. A second option under the same id
    // destroys the first, which leaves pointers to it dangling.
    const uint16_t id = option->GetID();
    m_options[id] = std::move(option);
}

void COptionsManager::AddStringOption(uint16_t id, const CTsmString& key, const CTsmString& def,
                                      bool saveFlag)
{
    add(std::make_unique<COption>(id, key, def, saveFlag));
}

void COptionsManager::AddLongOption(uint16_t id, const CTsmString& key, int32_t def, bool saveFlag)
{
    add(std::make_unique<COption>(id, key, def, saveFlag));
}

void COptionsManager::AddFloatOption(uint16_t id, const CTsmString& key, float def, bool saveFlag)
{
    add(std::make_unique<COption>(id, key, def, saveFlag));
}

void COptionsManager::DeleteAllOptions()
{
    m_options.clear();
}

COption* COptionsManager::FindOption(uint16_t id)
{
    const auto it = m_options.find(id);
    return it == m_options.end() ? nullptr : it->second.get();
}

COption& COptionsManager::option(uint16_t id)
{
    COption* o = FindOption(id);
    if (!o) {
        CTsmString text;
        text.Format(txt::OptionNotFound, static_cast<unsigned int>(id));
        ThrowFehlerText(text);
    }
    return *o;
}

void COptionsManager::InitDefaults()
{
    auto s = [this](uint16_t id, const char16_t* key, const CTsmString& def) {
        AddStringOption(id, key, def, true);
    };
    auto l = [this](uint16_t id, const char16_t* key, int32_t def) { AddLongOption(id, key, def, true); };
    auto f = [this](uint16_t id, const char16_t* key, float def) { AddFloatOption(id, key, def, true); };
    const uint32_t red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255),
                   white = rgb(255, 255, 255);

    CTsmStringArray tarife;
    // The default tariff is the first of the provider's list, so the data provider must exist by
    // now; an empty list gives empty text.
    CTsmdatenProvider::get().getListe(tarife, LIST_TARIFE, 1, nullptr, 0);
    const CTsmString defTarif = tarife.isEmpty() ? CTsmString() : tarife.first();

    // The key names the value in the file, so renaming one orphans values already saved. The
    // choice of s, l or f fixes the type the getters and setters accept.
    s(OPT_RoderaProg, u"RoderaProg", {});
    s(OPT_VorlagenDir, u"VorlagenDir", {});
    s(OPT_ReportDir, u"ReportDir", {});
    s(OPT_ReportApp, u"ReportApp", {});
    s(OPT_StdErgReport, u"StdErgReport", {});
    s(OPT_DefKlimaort, u"DefKlimaort", GetDefKlimaort());
    s(OPT_DefBodenort, u"DefBodenort", GetDefBodenortText());
    s(OPT_DefWetterort, u"DefWetterort", GetDefWetterortText());
    l(OPT_ReportPrint, u"ReportPrint", 0);
    l(OPT_WarnQTemp1, u"WarnQTemp1", 0);
    l(OPT_WarnVorlauf1, u"WarnVorlauf1", 0);
    l(OPT_WarnDVundSP, u"WarnDVundSP", 0);
    l(OPT_GeldInEuro, u"GeldInEuro", 1);
    s(OPT_ZKostenElektrisch, u"ZKostenElektrisch", {});
    s(OPT_ZKostenGas, u"ZKostenGas", {});
    s(OPT_ZKostenNSpeicher, u"ZKostenNSpeicher", {});
    s(OPT_ZKostenOel, u"ZKostenOel", {});
    s(OPT_ZKostenWP, u"ZKostenWP", {});
    l(OPT_ColorQTempU, u"ColorQTempU", green);
    l(OPT_ColorSTemp, u"ColorSTemp", red);
    l(OPT_ColorQTempG, u"ColorQTempG", blue);
    l(OPT_ColorBkgndHaus, u"ColorBkgndHaus", white);
    l(OPT_ColorBkgndQuelle, u"ColorBkgndQuelle", white);
    l(OPT_ColorHeizBedarf, u"ColorHeizBedarf", red);
    l(OPT_ColorWaWaBedarf, u"ColorWaWaBedarf", blue);
    l(OPT_ColorBkgndWPD, u"ColorBkgndWPD", white);
    l(OPT_ColorStdWWPD, u"ColorStdWWPD", green);
    s(OPT_PolysunProg, u"PolysunProg", {});
    l(OPT_GrenzBT, u"GrenzBT", 100);
    s(OPT_DefTarif, u"DefTarif", defTarif);
    l(OPT_SaveReport, u"SaveReport", 1);
    l(OPT_ColorSolarGewinn, u"ColorSolarGewinn", green);
    s(OPT_ZKostenZET, u"ZKostenZET", {});
    s(OPT_NameZET, u"NameZET", CTsmString::languageText(txt::WoodHeating));
    l(OPT_WarnSTuSolar, u"WarnSTuSolar", 0);
    l(OPT_GrenzErdT, u"GrenzErdT", 25);
    l(OPT_GrenzEinT, u"GrenzEinT", 60);
    s(OPT_DefSonnenort, u"DefSonnenort", GetDefSonnenort());
    s(OPT_Wirtschaft, u"Wirtschaft", u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#");
    l(OPT_ColorBkgndWIV, u"ColorBkgndWIV", white);
    l(OPT_ColorBkgndBKV, u"ColorBkgndBKV", white);
    l(OPT_ColorWIV, u"ColorWIV", blue);
    l(OPT_ColorBKV, u"ColorBKV", red);
    l(OPT_KVhorizontal, u"KVhorizontal", 0);
    s(OPT_BKostenDaten, u"BKostenDaten", u"0#100#0#85#0#90#0#90#0#100#0#100#");
    l(OPT_ColorBkgndHF, u"ColorBkgndHF", rgb(230, 217, 147));
    l(OPT_ColorHFtext, u"ColorHFtext", rgb(0, 0, 0));
    l(OPT_WPLaufzeit, u"WPLaufzeit", 2000);
    l(OPT_ColorWK, u"ColorWK", green);
    l(OPT_Classic, u"Classic", 0);
    l(OPT_UserReport, u"UserReport", 0);
    l(OPT_WKostenElektrisch, u"WKostenElektrisch", 0);
    l(OPT_WKostenGas, u"WKostenGas", 0);
    l(OPT_WKostenNSpeicher, u"WKostenNSpeicher", 0);
    l(OPT_WKostenOel, u"WKostenOel", 0);
    l(OPT_WKostenWP, u"WKostenWP", 0);
    l(OPT_WKostenZET, u"WKostenZET", 0);
    l(OPT_DefKLand, u"DefKLand", 1);
    s(OPT_KLandAnz, u"KLandAnz", CTsmString::languageText(txt::DefaultCountries));
    f(OPT_PEFaktor, u"PEFaktor", 2.4f);
    l(OPT_ExMode, u"ExMode", 1);
    s(OPT_Vorlage1, u"Vorlage1", {});
    s(OPT_Vorlage2, u"Vorlage2", {});
    s(OPT_Vorlage3, u"Vorlage3", {});
    l(OPT_ColorBKV2, u"ColorBKV2", blue);
    l(OPT_ReportBKO, u"ReportBKO", 15);
    l(OPT_AskDS, u"AskDS", 1);
    // An absolute default, so the relative-path rule of COption::load leaves it alone.
    s(OPT_ImgDir, u"ImgDir", QDir(fw::programFolder()).absolutePath() + u'/');
    l(OPT_AQT, u"AQT", 0);
    s(OPT_Vorlage4, u"Vorlage4", {});
    s(OPT_RDF, u"RDF", u"32");
    s(OPT_RDV, u"RDV", u"32");
    l(OPT_RMW, u"RMW", 1);
    l(OPT_GSW, u"GSW", 0);
    l(OPT_GHB, u"GHB", -20);
    f(OPT_CAS, u"CAS", 0.5f);
    f(OPT_CAG, u"CAG", 0.2f);
    f(OPT_CAO, u"CAO", 0.28f);
    f(OPT_IKF, u"IKF", 1.0f);
    l(OPT_WarnKeinHeizen, u"WarnKeinHeizen", 1);
    f(OPT_PEFaktor2, u"PEFaktor2", 2.0f);
}

void COptionsManager::LoadOptions()
{
    try {
        // Rebuilt from scratch, so that each load() falls back on a fresh default and not on a
        // value left in memory. Pointers to the former options end here.
        DeleteAllOptions();
        InitDefaults();
        for (auto& entry : m_options)
            entry.second->load();
        // Comes after the loop, as load() would put the file's value over it.
        SetLongOption(OPT_Classic, 1);
    } catch (const std::exception&) {
        ThrowFehler(txt::OptionsLoadError);
    }
}

void COptionsManager::SaveOptions()
{
    try {
        for (const auto& [id, o] : m_options) {
            if (!o->GetSaveFlag())
                continue;
            const fw::Variant& v = *o->GetValue();
            switch (v.vt()) {
            case fw::VT_I4:
                IGlobal::WriteIniLong(COption::kSection, o->GetKey(), v.lVal(), 0);
                break;
            case fw::VT_R4:
                IGlobal::WriteIniFloat(COption::kSection, o->GetKey(), v.fltVal(), 0);
                break;
            case fw::VT_BSTR:
                IGlobal::WriteIniString(COption::kSection, o->GetKey(), v.bstrVal(), 0);
                break;
            default:
                ThrowFehler(txt::SwitchWrong, u"COptionsManager::SaveOptions");
            }
        }
        IGlobal::WriteIniValues();
    } catch (const std::exception&) {
        // Unlike LoadOptions, a failed save shows its message and returns normally, so the caller
        // gets no sign of it.
        FehlerMsg(txt::OptionsSaveError);
    }
}

void COptionsManager::GetStringOption(uint16_t id, CTsmString& out)
{
    // Works on a copy, so the stored option, and with it the saved file, keeps its placeholders.
    out = option(id).GetStringWert();
    if (id < OPT_VorlagenDir || id > OPT_StdErgReport)
        return;
    struct Platzhalter {
        const char16_t* name;
        std::function<CTsmString()> value;
    } const platzhalter[] = {
        {u"{DataDir}", dataDir},
        {u"{UserDir}", [] { return call(pfade().userDir); }},
        {u"{InstDir}",
         [] {
             return QDir(fw::programFolder()).absolutePath() + u'/' +
                    CTsmString::languageText(txt::TemplatesFolder);
         }},
        {u"{DocApp}", [] { return call(pfade().docOpenCommand); }},
    };
    // A placeholder counts at the start alone, but then every occurrence is replaced. With
    // D:/Daten as the data folder, {DataDir}/x becomes D:/Daten/x, while x{DataDir} stays. The
    // value function runs just for a match.
    for (const auto& p : platzhalter)
        if (out.startsWith(QStringView(p.name)))
            out.replace(QString::fromUtf16(p.name), p.value());
    // Tested after the replacement, so a placeholder that gave no text counts as empty too.
    if (id == OPT_ReportApp && out.isEmpty() && GetLongOption(OPT_RMW) == 1)
        out = call(pfade().docOpenCommand);
}

int32_t COptionsManager::GetLongOption(uint16_t id, int32_t& out)
{
    COption& o = option(id);
    if (istListeVonSieben(id)) {
        int32_t values[7];
        ParseZusatzKosten(o.GetStringWert(), values);
        // Summed in 64 bits, since seven 32-bit numbers can overflow, then clamped to the 32-bit
        // range: "10#20#0#0#0#5#0#" gives 35.
        int64_t sum = 0;
        for (int32_t v : values)
            sum += v;
        out = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
        return out;
    }
    out = o.GetLongWert();
    // The warning needs both the stored option and its run-time status to be non-zero; the result
    // is 1 or 0, whatever number is stored.
    if (id == OPT_WarnVorlauf1)
        out = (out != 0 && GetWarnStatus(OPT_WarnVorlauf1) != 0) ? 1 : 0;
    return out;
}

int32_t COptionsManager::GetLongOption(uint16_t id)
{
    int32_t out = 0;
    return GetLongOption(id, out);
}

float COptionsManager::GetFloatOption(uint16_t id, float& out)
{
    out = option(id).GetFloatWert();
    return out;
}

float COptionsManager::GetFloatOption(uint16_t id)
{
    float out = 0.0f;
    return GetFloatOption(id, out);
}

fw::Variant* COptionsManager::GetOptionValue(uint16_t id)
{
    // The caller gets the live value: a write through it skips the setters' type check, and the
    // pointer is good until the option is replaced or deleted.
    return option(id).GetValue();
}

void COptionsManager::SetLongOption(uint16_t id, int32_t value)
{
    COption* o = FindOption(id);
    if (!o)
        return;
    fw::Variant& v = *o->GetValue();
    if (istListeVonSieben(id)) {
        CTsmString text;
        // The value goes into the sixth place and the other six become 0: 40 is stored as
        // 0#0#0#0#0#40#0#, which GetLongOption sums to 40 again. Earlier numbers in the list are
        // lost.
        for (int i = 0; i < 7; ++i) {
            CTsmString number;
            number.Format(txt::FormatInt, i == 5 ? static_cast<int>(value) : 0);
            text += number;
            text += QChar(u'#');
        }
        v.setBstr(text);
        return;
    }
    // An option keeps the type it was defined with.
    if (v.vt() != fw::VT_I4)
        ThrowFehler(txt::WrongVariantType, u"COptionsManager::SetLongOption");
    v.setI4(value);
}

void COptionsManager::SetFloatOption(uint16_t id, float value)
{
    COption* o = FindOption(id);
    if (!o)
        return;
    if (o->GetValue()->vt() != fw::VT_R4)
        ThrowFehler(txt::WrongVariantType, u"COptionsManager::SetFloatOption");
    o->GetValue()->setR4(value);
}

void COptionsManager::SetOptionValue(uint16_t id, const CTsmString* text)
{
    COption* o = FindOption(id);
    if (!o)
        return;
    if (o->GetValue()->vt() != fw::VT_BSTR)
        ThrowFehler(txt::WrongVariantType, u"COptionsManager::SetOptionValue");
    o->GetValue()->setBstr(text ? *text : CTsmString());
}

void COptionsManager::ResetOption(uint16_t id, bool flush)
{
    COption* o = FindOption(id);
    if (!o)
        return;
    // The order matters: with the key gone and the default back in memory, load() falls back on
    // that default and still applies its fixes. Without reset() it would keep the old value.
    IGlobal::DeleteKeyInSection(o->GetKey(), COption::kSection, flush ? 1 : 0);
    o->reset();
    o->load();
}

void COptionsManager::ParseZusatzKosten(const CTsmString& text, int32_t values[7])
{
    std::fill(values, values + 7, 0);
    if (text.isEmpty())
        return;
    QStringView rest(text);
    // A lone number goes into the same sixth place that SetLongOption uses: "40" sets values[5] to
    // 40.
    if (!rest.contains(u'#')) {
        values[5] = fw::toLong(rest);
        return;
    }
    // A number counts only with its # behind it: "10#20#30" gives 10, 20 and five zeros. An eighth
    // number is ignored.
    for (int i = 0; i < 7; ++i) {
        const qsizetype pos = rest.indexOf(u'#');
        if (pos < 0)
            break;
        values[i] = fw::toLong(rest.left(pos));
        rest = rest.mid(pos + 1);
    }
}

void COptionsManager::SetWarnStatus(int id, int flag)
{
    m_warnStatus.insert(id, flag);
}

int COptionsManager::GetWarnStatus(int id) const
{
    // A status that was not set counts as 1, so the run-time side leaves a warning on until
    // SetWarnStatus stores 0; ResetWarnStatus returns to this.
    return m_warnStatus.value(id, 1);
}

void COptionsManager::ResetWarnStatus()
{
    m_warnStatus.clear();
}

COptionsManager* GetOptionsManager()
{
    // Created on the first call and shared by all callers; it lives until the program ends, so the
    // returned pointer must not be deleted.
    static COptionsManager manager;
    return &manager;
}
