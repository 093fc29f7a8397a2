/*
 * Holds a temperature and a gain for each month and converts them to and from the "#" text form.
 * Both setters validate everything first and touch the month's slot last, so an error leaves the
 * old entry in place. A null slot means no entry, which the getters report as 0 or an empty text.
 * The flag m_iProQm tells whether the gains are still per area, and CalcTotalGewinne clears it.
 */
#include "solaregewinne.h"

#include "globerror.h"

#include <framework/numbers.h>

#include <cmath>
#include <limits>

namespace {

constexpr unsigned short kMonate = 12;

void checkMonth(unsigned short month, const char16_t* operation)
{
    if (month >= kMonate)
        ThrowGlobError(txt::DataMissingOrWrong, operation);
}

// A number of the text as a float; false when it is not finite or out of the float's range.
bool toFloat(QStringView text, float& value)
{
    const double d = fw::toDouble(text);
    // The range is tested on the double, because converting a value beyond the float's range is
    // undefined: 1e39 is finite as a double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(d);
    return true;
}

} // namespace

CSolareGewinne::CSolareGewinne(int proQm) : m_iProQm(proQm) {}

CSolareGewinne::~CSolareGewinne() = default;

void CSolareGewinne::SetGewinn(unsigned short month, float temp, float gewinn, int)
{
    checkMonth(month, u"CSolareGewinne::SetGewinn(f,f)");
    if (!std::isfinite(temp) || !std::isfinite(gewinn))
        ThrowGlobError(txt::DataMissingOrWrong, u"CSolareGewinne::SetGewinn(f,f)");
    auto& entry = m_arrMonate[month];
    if (!entry)
        entry = std::make_unique<TSolarerGewinn>();
    entry->fTemp = temp;
    entry->fGewinn = gewinn;
}

void CSolareGewinne::SetGewinn(unsigned short month, const CTsmString& text, int)
{
    checkMonth(month, u"CSolareGewinne::SetGewinn(str)");
    const qsizetype first = text.indexOf(u'#');
    if (first < 0) {
        m_arrMonate[month].reset();
        return;
    }
    float temp = 0.0f;
    float gewinn = 0.0f;
    bool ok = toFloat(QStringView(text).left(first), temp);
    // For "12.5#300#" first is 4 and second is 8, so the gain is the 3 characters from index 5.
    // For "12.5#300" second is -1: the unterminated "300" is ignored and the gain stays 0.
    const qsizetype second = text.indexOf(u'#', first + 1);
    if (ok && second >= 0)
        ok = toFloat(QStringView(text).sliced(first + 1, second - first - 1), gewinn);
    if (!ok)
        ThrowGlobError(txt::DataMissingOrWrong, u"CSolareGewinne::SetGewinn(str)");
    auto& entry = m_arrMonate[month];
    if (!entry)
        entry = std::make_unique<TSolarerGewinn>();
    entry->fTemp = temp;
    entry->fGewinn = gewinn;
}

void CSolareGewinne::DeleteGewinn(unsigned short month)
{
    checkMonth(month, u"CSolareGewinne::DeleteGewinn()");
    m_arrMonate[month].reset();
}

void CSolareGewinne::GetDatenString(unsigned short month, CTsmString& text) const
{
    checkMonth(month, u"CSolareGewinne::GetDatenString");
    const TSolarerGewinn* entry = m_arrMonate[month].get();
    if (!entry) {
        text.clear();
        return;
    }
    // The text keeps two decimals, so a value read back through SetGewinn can differ from the
    // stored one: 0.126 returns as 0.13.
    text.Format(u"%.2f%s%.2f%s", entry->fTemp, u"#", entry->fGewinn, u"#");
}

float CSolareGewinne::GetGewinnTemp(unsigned short month) const
{
    checkMonth(month, u"CSolareGewinne::GetGewinnTemp");
    const TSolarerGewinn* entry = m_arrMonate[month].get();
    return entry ? entry->fTemp : 0.0f;
}

float CSolareGewinne::GetGewinnWert(unsigned short month) const
{
    checkMonth(month, u"CSolareGewinne::GetGewinnWert");
    const TSolarerGewinn* entry = m_arrMonate[month].get();
    return entry ? entry->fGewinn : 0.0f;
}

const TSolarerGewinn* CSolareGewinne::GetGewinn(unsigned short month) const
{
    checkMonth(month, u"CSolareGewinne::GetGewinn");
    return m_arrMonate[month].get();
}

bool CSolareGewinne::IstGewinnEingetragen(unsigned short month) const
{
    const TSolarerGewinn* entry = GetGewinn(month);
    // A month with a negative gain fails this test but still passes IstTempEingetragen, which asks
    // only for an entry.
    return entry && entry->fGewinn >= 0.0f;
}

bool CSolareGewinne::IstTempEingetragen(unsigned short month) const
{
    return GetGewinn(month) != nullptr;
}

void CSolareGewinne::CalcTotalGewinne(float flaeche)
{
    // The flag must be exactly 1, so a second call raises the error instead of multiplying by the
    // area twice. The tests come before the loop, so a refused call changes no month.
    if (m_iProQm != 1 || !std::isfinite(flaeche) || flaeche < 0.0f)
        ThrowGlobError(txt::DataMissingOrWrong, u"CSolareGewinne::CalcTotalGewinne");
    for (unsigned short month = 0; month < kMonate; ++month) {
        // The test also guarantees a non-null slot for the next line. Negative gains are left as
        // they are; with an area of 8, a gain of 300 becomes 2400.
        if (IstGewinnEingetragen(month))
            m_arrMonate[month]->fGewinn *= flaeche;
    }
    m_iProQm = 0;
}
