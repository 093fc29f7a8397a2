/*
 * Collects stateless helpers for names, numbers and display texts. The name helpers share one
 * lowering rule, lowerChar, so that comparing, searching a list and looking for the library marker
 * agree on what equal case means. Most of the functions ending in IDS hand a small table of value
 * and text id pairs to lookupIds; they return an id, not a text, and a value outside the table
 * raises an error that carries the function's name.
 */
#include "texthelpers.h"

#include "globerror.h"

#include <framework/ui.h>

#include <QFileInfo>

#include <algorithm>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using IdsRow = std::pair<uint16_t, unsigned int>;

unsigned int lookupIds(std::initializer_list<IdsRow> table, uint16_t value, const char16_t* name)
{
    // The first matching row wins. A value without a row falls through to the error, so there is
    // no default text id for callers to test for.
    for (const auto& [v, id] : table)
        if (v == value)
            return id;
    ThrowGlobError(txt::SwitchWrong, name);
}

} // namespace

namespace {

inline char16_t lowerChar(char16_t u)
{
    if (u >= u'A' && u <= u'Z')
        return static_cast<char16_t>(u + (u'a' - u'A'));
    // The three umlauts lie as far from their small forms as A lies from a, 32 units: U+00C4
    // becomes U+00E4. Other letters, such as É, stay unchanged, whatever the system's locale.
    if (u == u'Ä' || u == u'Ö' || u == u'Ü')
        return static_cast<char16_t>(u + (u'ä' - u'Ä'));
    return u;
}

} // namespace

CTsmString& MakeStringLower(CTsmString& text)
{
    const qsizetype n = text.size();
    const auto* src = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype i = 0;
    // Only reads, to find the first unit that would change. Asking for writable data at once would
    // detach the string and copy it even when it is already lower case.
    while (i < n && lowerChar(src[i]) == src[i])
        ++i;
    if (i == n)
        return text; // nothing to lower: the text stays shared
    // data() may move the text to a new buffer, so src must not be used from here on; the loop
    // reads and writes through p, starting at the first unit that changes.
    for (QChar* p = text.data() + i; i < n; ++i, ++p)
        *p = QChar(lowerChar(p->unicode()));
    return text;
}

int KvxcompareNoCase(const CTsmString& a, const CTsmString& b)
{
    // Lowered code unit by code unit, as the comparison of lowered copies would be.
    const qsizetype n = std::min(a.size(), b.size());
    // Comparing in place avoids two lowered copies. The order is that of the code units, not of a
    // dictionary, so "ä" sorts after "z". When one text is the start of the other, the shorter
    // comes first: "Ab" against "aBc" gives -1.
    const auto* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const auto* pb = reinterpret_cast<const char16_t*>(b.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = lowerChar(pa[i]);
        const char16_t y = lowerChar(pb[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int NameEnthalten(const CTsmStringArray& names, const CTsmString& name)
{
    // Uses the same case rule as KvxcompareNoCase, so "Haus" is found when the list holds "HAUS";
    // blanks are not trimmed and count as a difference.
    for (const CTsmString& n : names)
        if (KvxcompareNoCase(n, name) == 0)
            return 1;
    return 0;
}

unsigned int NamensMangel(const CTsmString& name)
{
    // The order of the tests decides which defect is reported, and 0 means none. This one must
    // come first, because front() and back() below need a text that is not empty. A trailing tab
    // is reported as a control character, since that test runs before the one for blanks at the
    // ends.
    if (name.trimmed().isEmpty())
        return txt::NameEmpty;
    if (name.startsWith(u'['))
        return txt::NameBeginsWithBracket;
    for (QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return txt::NameControlCharacters;
    if (name.front().isSpace() || name.back().isSpace())
        return txt::NameBlankAtEnds;
    return 0;
}

float InterpoliereLinear(float x1, float x2, float x, float y1, float y2)
{
    // The limit keeps the division away from a zero or tiny distance. From (0, 20) to (10, 30), x
    // = 5 gives 25; x is not limited to the interval, so x = 12 gives 32.
    if (std::fabs(x2 - x1) >= 0.00001f)
        return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
    // Both points have practically the same x here. If their y values agree within 0.0001, y1
    // serves as the result; otherwise the user gets a message and the caller gets 0, which looks
    // like an ordinary result.
    if (std::fabs(y2 - y1) > 0.0001f) {
        GlobalMessageBox(txt::NoLinearInterpolation, txt::ProductName, fw::MB_OK | fw::MB_ICONINFORMATION,
                         nullptr);
        return 0.0f;
    }
    return y1;
}

CTsmString getVersionString(uint32_t version)
{
    CTsmString text;
    text.Format(u"%i.%i.%i.%i", static_cast<int>(version / 10000), static_cast<int>((version % 10000) / 1000),
                static_cast<int>((version % 1000) / 10), static_cast<int>(version % 10));
    return text;
}

int IstBiboName(const CTsmString& name)
{
    CTsmString marker;
    marker.LoadStringW(txt::LibraryMarker);
    // MakeStringLower changes its argument, so the constant name is copied first. The marker may
    // stand anywhere in the name, not just at its end.
    CTsmString lowered = name;
    return MakeStringLower(lowered).contains(MakeStringLower(marker), Qt::CaseSensitive) ? 1 : 0;
}

bool DateiVorhanden(const CTsmString& path)
{
    // exists() is also true for a folder, so a true result does not prove that the path can be
    // opened as a file.
    return !path.isEmpty() && QFileInfo::exists(path);
}

int ErsteZiffer(const CTsmString& text)
{
    // Returns the value of one digit, not of the whole number: "WP 17" gives 1. Only 0 to 9 count,
    // not the digits of other scripts; -1 tells "no digit" apart from the digit 0.
    for (const QChar c : text)
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            return c.unicode() - u'0';
    return -1;
}

unsigned int getMonatAbkIDS(uint16_t month)
{
    // Relies on the month text ids being consecutive from January: month 11 gives MonthJan + 11.
    if (month < 12)
        return txt::MonthJan + month;
    ThrowGlobError(txt::SwitchWrong, u"getMonatAbkIDS");
}

unsigned int getEinspeiseIDS(uint16_t target)
{
    // Targets 3 and 4 share one text, so the id cannot be turned back into the target. The values
    // 5 to 8 have no row and raise the error, as does anything above 10.
    return lookupIds({{0, txt::NoFeed},
                      {1, txt::HotWater},
                      {2, txt::Heating},
                      {3, txt::HeatPumpGround},
                      {4, txt::HeatPumpGround},
                      {9, txt::HeatPumpAndSolarBuffer},
                      {10, txt::Cooling}},
                     target, u"getEinspeiseIDS");
}

unsigned int getAbsorberRichtungIDS(uint16_t direction)
{
    return lookupIds({{0, txt::NormalPosition}, {1, txt::SouthAndSunny}, {2, txt::NorthAndShady}}, direction,
                     u"getAbsorberRichtungIDS");
}

unsigned int getAbsorberFeuchteIDS(uint16_t moisture)
{
    return lookupIds({{0, txt::Dry}, {1, txt::NormalWet}, {2, txt::VeryWet}}, moisture,
                     u"getAbsorberFeuchteIDS");
}

unsigned int getBetriebsweiseIDS(uint16_t mode)
{
    return lookupIds({{0, txt::MonoenergeticParallel},
                      {1, txt::Monovalent},
                      {2, txt::BivalentParallel},
                      {3, txt::MonoenergeticAlternative},
                      {4, txt::BivalentAlternative},
                      {5, txt::MonoenergeticPartlyParallel},
                      {6, txt::BivalentPartlyParallel}},
                     mode, u"getBetriebsweiseIDS");
}

unsigned int getWPmediumIDS(uint16_t medium)
{
    return lookupIds(
        {{0, txt::BrineWater}, {1, txt::AirWater}, {2, txt::WaterWater}, {3, txt::DirectEvaporation}}, medium,
        u"getWPmediumIDS");
}

unsigned int getSolarkollektorIDS(uint16_t kind)
{
    return lookupIds({{0, txt::AverageFlatCollector},
                      {1, txt::VeryGoodFlatCollector},
                      {2, txt::PoorFlatCollector},
                      {3, txt::TubeCollector}},
                     kind, u"getSolarkollektorIDS");
}

unsigned int getGeraeteaufstellungIDS(uint16_t installation)
{
    return lookupIds({{0, txt::OutOfBuilding}, {1, txt::InBuilding}}, installation,
                     u"getGeraeteaufstellungIDS");
}

unsigned int getWaermeverteilungIDS(uint16_t distribution)
{
    // The rows equal those of getGeraeteaufstellungIDS; only the name passed to the error differs.
    return lookupIds({{0, txt::OutOfBuilding}, {1, txt::InBuilding}}, distribution,
                     u"getWaermeverteilungIDS");
}

unsigned int getWawaBereitungAazIDS(uint16_t kind)
{
    return lookupIds({{0, txt::WithElectricStorageHeater}, {1, txt::WithElectricHeater}}, kind,
                     u"getWawaBereitungAazIDS");
}

unsigned int getWawaBereitungIDS(uint16_t kind)
{
    return lookupIds({{0, txt::NoHotWater},
                      {1, txt::HotWaterByHeatPump},
                      {2, txt::HotWaterByElectricity},
                      {3, txt::HotWaterBySecondSource},
                      {4, txt::HotWaterBySecondHeatPump}},
                     kind, u"getWawaBereitungIDS");
}

unsigned int getPufferSpeicherIDS(uint16_t kind)
{
    return lookupIds({{0, txt::NoBufferStorage}, {1, txt::BufferInSeries}, {2, txt::BufferInParallel}}, kind,
                     u"getPufferSpeicherIDS");
}

unsigned int getBauartIDS(uint16_t kind)
{
    return lookupIds({{0, txt::LightConstruction}, {1, txt::MediumConstruction}, {2, txt::HeavyConstruction}},
                     kind, u"getBauartIDS");
}

unsigned int getSondenartIDS(uint16_t kind)
{
    // With an empty table the loop in lookupIds finds no row, so each value raises the SwitchWrong
    // error under this function's name. The functions below work the same way, and a caller must
    // not expect an id from them.
    return lookupIds({}, kind, u"getSondenartIDS");
}

unsigned int getGebaeudetypIDS(uint16_t kind)
{
    return lookupIds({}, kind, u"getGebaeudetypIDS");
}

unsigned int getALKlaufzeitIDS(uint16_t kind)
{
    return lookupIds({}, kind, u"getALKlaufzeitIDS");
}

unsigned int getALKstufeIDS(uint16_t kind)
{
    return lookupIds({}, kind, u"getALKstufeIDS");
}

unsigned int getHeizlastIDS(uint16_t kind)
{
    return lookupIds({}, kind, u"getHeizlastIDS");
}

unsigned int getVerbrBerechArtIDS(uint16_t kind)
{
    return lookupIds({}, kind, u"getVerbrBerechArtIDS");
}

unsigned int getVerbrBerechAusIDS(uint16_t kind)
{
    return lookupIds({}, kind, u"getVerbrBerechAusIDS");
}

unsigned int getAbluftmodulIDS(uint16_t kind)
{
    return lookupIds({}, kind, u"getAbluftmodulIDS");
}
