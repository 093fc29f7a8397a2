/*
 * Keeps an optional value for each of twelve months, where a null slot means no entry. The methods
 * that take a month pass it through checkMonth before indexing, since the array does not check its
 * index. A slot is allocated by the first set and freed by a delete or by init.
 */
#include "solareeinspeisung.h"

#include "globerror.h"

#include <cmath>

namespace {

void checkMonth(unsigned short month, const char16_t* operation)
{
    if (month >= 12)
        ThrowGlobError(txt::DataMissingOrWrong, operation);
}

} // namespace

CSolareEinspeisung::CSolareEinspeisung() = default;

CSolareEinspeisung::~CSolareEinspeisung() = default;

void CSolareEinspeisung::init()
{
    for (auto& entry : m_arrMonate)
        entry.reset();
}

void CSolareEinspeisung::SetEinspeisung(unsigned short month, float wert)
{
    checkMonth(month, u"CSolareEinspeisung::SetEinspeisung()");
    // Tested before the slot is allocated; otherwise a refused value would leave a new entry of 0
    // that counts as entered.
    if (!std::isfinite(wert))
        ThrowGlobError(txt::DataMissingOrWrong, u"CSolareEinspeisung::SetEinspeisung()");
    auto& entry = m_arrMonate[month];
    if (!entry)
        entry = std::make_unique<TSolareEinspeisung>();
    entry->fWert = wert;
}

float CSolareEinspeisung::GetEinspeisung(unsigned short month) const
{
    checkMonth(month, u"CSolareEinspeisung::GetEinspeisung");
    const TSolareEinspeisung* entry = m_arrMonate[month].get();
    return entry ? entry->fWert : 0.0f;
}

void CSolareEinspeisung::DeleteEinspeisung(unsigned short month)
{
    checkMonth(month, u"CSolareEinspeisung::DeleteEinspeisung()");
    m_arrMonate[month].reset();
}

bool CSolareEinspeisung::IstEinspeisungEingetragen(unsigned short month) const
{
    checkMonth(month, u"CSolareEinspeisung::IstEinspeisungEingetragen");
    const TSolareEinspeisung* entry = m_arrMonate[month].get();
    // A negative value is stored and returned by GetEinspeisung, yet counts as not entered here.
    return entry && entry->fWert >= 0.0f;
}
