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
    return r | (g << 8) | (b << 16);
}

bool istListeVonSieben(uint16_t id)
{
    return (id >= 1277 && id <= 1281) || id == 1299;
}

COptionsManager::Pfade& pfade()
{
    static COptionsManager::Pfade p;
    return p;
}

CTsmString call(const std::function<CTsmString()>& fn)
{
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
    pfade() = std::move(p);
}

void COptionsManager::add(COption* option)
{
    auto it = m_options.find(option->GetID());
    if (it != m_options.end()) {
        delete it->second;
        it->second = option;
    } else {
        m_options.emplace(option->GetID(), option);
    }
}

void COptionsManager::AddStringOption(uint16_t id, const CTsmString& key, const CTsmString& def,
                                      bool saveFlag)
{
    add(new COption(id, key, def, saveFlag));
}

void COptionsManager::AddLongOption(uint16_t id, const CTsmString& key, int32_t def, bool saveFlag)
{
    add(new COption(id, key, def, saveFlag));
}

void COptionsManager::AddFloatOption(uint16_t id, const CTsmString& key, float def, bool saveFlag)
{
    add(new COption(id, key, def, saveFlag));
}

void COptionsManager::DeleteAllOptions()
{
    for (auto& entry : m_options)
        delete entry.second;
    m_options.clear();
}

COption* COptionsManager::FindOption(uint16_t id)
{
    const auto it = m_options.find(id);
    return it == m_options.end() ? nullptr : it->second;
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
    CTsmdatenProvider::get().getListe(tarife, LIST_TARIFE, 1, nullptr, 0);
    const CTsmString defTarif = tarife.isEmpty() ? CTsmString() : tarife.first();

    s(1256, u"RoderaProg", {});
    s(1257, u"VorlagenDir", {});
    s(1258, u"ReportDir", {});
    s(1259, u"ReportApp", {});
    s(1260, u"StdErgReport", {});
    s(1261, u"DefKlimaort", GetDefKlimaort());
    s(1262, u"DefBodenort", GetDefBodenortText());
    s(1263, u"DefWetterort", GetDefWetterortText());
    l(1264, u"ReportPrint", 0);
    l(1265, u"WarnQTemp1", 0);
    l(1266, u"WarnVorlauf1", 0);
    l(1267, u"WarnDVundSP", 0);
    l(1268, u"GeldInEuro", 1);
    s(1277, u"ZKostenElektrisch", {});
    s(1278, u"ZKostenGas", {});
    s(1279, u"ZKostenNSpeicher", {});
    s(1280, u"ZKostenOel", {});
    s(1281, u"ZKostenWP", {});
    l(1282, u"ColorQTempU", green);
    l(1283, u"ColorSTemp", red);
    l(1284, u"ColorQTempG", blue);
    l(1285, u"ColorBkgndHaus", white);
    l(1286, u"ColorBkgndQuelle", white);
    l(1287, u"ColorHeizBedarf", red);
    l(1288, u"ColorWaWaBedarf", blue);
    l(1289, u"ColorBkgndWPD", white);
    l(1290, u"ColorStdWWPD", green);
    s(1291, u"PolysunProg", {});
    l(1293, u"GrenzBT", 100);
    s(1294, u"DefTarif", defTarif);
    l(1295, u"SaveReport", 1);
    l(1296, u"ColorSolarGewinn", green);
    s(1299, u"ZKostenZET", {});
    s(1300, u"NameZET", CTsmString::languageText(txt::WoodHeating));
    l(1301, u"WarnSTuSolar", 0);
    l(1302, u"GrenzErdT", 25);
    l(1303, u"GrenzEinT", 60);
    s(1304, u"DefSonnenort", GetDefSonnenort());
    s(1305, u"Wirtschaft", u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#");
    l(1306, u"ColorBkgndWIV", white);
    l(1307, u"ColorBkgndBKV", white);
    l(1308, u"ColorWIV", blue);
    l(1309, u"ColorBKV", red);
    l(1310, u"KVhorizontal", 0);
    s(1311, u"BKostenDaten", u"0#100#0#85#0#90#0#90#0#100#0#100#");
    l(1312, u"ColorBkgndHF", rgb(230, 217, 147));
    l(1313, u"ColorHFtext", rgb(0, 0, 0));
    l(1314, u"WPLaufzeit", 2000);
    l(1328, u"ColorWK", green);
    l(1329, u"Classic", 0);
    l(1330, u"UserReport", 0);
    l(1331, u"WKostenElektrisch", 0);
    l(1332, u"WKostenGas", 0);
    l(1333, u"WKostenNSpeicher", 0);
    l(1334, u"WKostenOel", 0);
    l(1335, u"WKostenWP", 0);
    l(1336, u"WKostenZET", 0);
    l(1339, u"DefKLand", 1);
    s(1340, u"KLandAnz", CTsmString::languageText(txt::DefaultCountries));
    f(1341, u"PEFaktor", 2.4f);
    l(1342, u"ExMode", 1);
    s(1343, u"Vorlage1", {});
    s(1344, u"Vorlage2", {});
    s(1345, u"Vorlage3", {});
    l(1346, u"ColorBKV2", blue);
    l(1347, u"ReportBKO", 15);
    l(1348, u"AskDS", 1);
    s(1349, u"ImgDir", QDir(fw::programFolder()).absolutePath() + u'/');
    l(1350, u"AQT", 0);
    s(1351, u"Vorlage4", {});
    s(1352, u"RDF", u"32");
    s(1353, u"RDV", u"32");
    l(1354, u"RMW", 1);
    l(1355, u"GSW", 0);
    l(1356, u"GHB", -20);
    f(1357, u"CAS", 0.5f);
    f(1358, u"CAG", 0.2f);
    f(1359, u"CAO", 0.28f);
    f(1360, u"IKF", 1.0f);
    l(1362, u"WarnKeinHeizen", 1);
    f(1363, u"PEFaktor2", 2.0f);
}

void COptionsManager::LoadOptions()
{
    try {
        DeleteAllOptions();
        InitDefaults();
        for (auto& entry : m_options)
            entry.second->load();
        SetLongOption(1329, 1);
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
        FehlerMsg(txt::OptionsSaveError);
    }
}

void COptionsManager::GetStringOption(uint16_t id, CTsmString& out)
{
    out = option(id).GetStringWert();
    if (id < 1257 || id > 1260)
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
    for (const auto& p : platzhalter)
        if (out.startsWith(QStringView(p.name)))
            out.replace(QString::fromUtf16(p.name), p.value());
    if (id == 1259 && out.isEmpty() && GetLongOption(1354) == 1)
        out = call(pfade().docOpenCommand);
}

int32_t COptionsManager::GetLongOption(uint16_t id, int32_t& out)
{
    COption& o = option(id);
    if (istListeVonSieben(id)) {
        int32_t values[7];
        ParseZusatzKosten(o.GetStringWert(), values);
        int64_t sum = 0;
        for (int32_t v : values)
            sum += v;
        out = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
        return out;
    }
    out = o.GetLongWert();
    if (id == 1266)
        out = (out != 0 && GetWarnStatus(1266) != 0) ? 1 : 0;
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
    if (!rest.contains(u'#')) {
        values[5] = fw::toLong(rest);
        return;
    }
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
    return m_warnStatus.value(id, 1);
}

void COptionsManager::ResetWarnStatus()
{
    m_warnStatus.clear();
}

COptionsManager* GetOptionsManager()
{
    static COptionsManager manager;
    return &manager;
}
