/*
 * Holds a record's values in a vector sorted by id, so that lookups are binary searches and
 * listings come out in id order. SetAt keeps that order when it inserts, and both copy operations
 * take it over from their source. An entry may hold a null pointer: get refuses it, Lookup hands
 * it out, reset and defval skip it. For diagnostics, dump builds one text with the keys from
 * getKey, and trace cuts it into pieces for the log.
 */
#include "tsmwerteliste.h"

#include "globerror.h"

#include <framework/userexception.h>

#include <QLoggingCategory>

#include <algorithm>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcRecords, "tsm.records", QtWarningMsg)

constexpr qsizetype kTraceChunk = 500;

} // namespace

void CTsmwerteListe::setName(const CTsmString& name)
{
    if (name.isEmpty())
        ThrowGlobError(txt::DataMissingOrWrong, u"CTsmwerteListe::setName");
    m_strName = name;
}

CTsmwerteListe::Entries::const_iterator CTsmwerteListe::find(TKorvexDatenID id) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                     [](const auto& entry, TKorvexDatenID key) { return entry.first < key; });
    // The search stops at the first id that is not smaller: with entries 3, 7 and 9, looking for 5
    // stops at 7, so equality must still be tested.
    return it != m_entries.end() && it->first == id ? it : m_entries.end();
}

void CTsmwerteListe::SetAt(TKorvexDatenID id, std::shared_ptr<CTsmwert> value)
{
    // With entries 3, 7 and 9, id 5 goes in before 7, while id 7 only has its pointer replaced. No
    // id occurs twice, and another record sharing the old value keeps it.
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                     [](const auto& entry, TKorvexDatenID key) { return entry.first < key; });
    if (it != m_entries.end() && it->first == id)
        it->second = std::move(value);
    else
        m_entries.emplace(it, id, std::move(value));
}

bool CTsmwerteListe::RemoveKey(TKorvexDatenID id)
{
    const auto it = find(id);
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

CTsmwert& CTsmwerteListe::get(TKorvexDatenID id, bool quiet) const
{
    const auto it = find(id);
    if (it == m_entries.end()) {
        if (quiet)
            throw fw::UserException();
        ThrowGlobError(txt::SwitchWrong, u"CTsmwerteListe::get");
    }
    if (!it->second)
        ThrowGlobError(txt::DataMissingOrWrong, u"CTsmwerteListe::get");
    return *it->second;
}

void CTsmwerteListe::copy(const CTsmwerteListe& source)
{
    if (source.m_strName.isEmpty())
        ThrowGlobError(txt::DataMissingOrWrong, u"CTsmwerteListe::copy");
    // Built aside and moved in last, so an exception while copying leaves this record as it was,
    // and copying a record onto itself works. Null entries stay null.
    Entries copied;
    copied.reserve(source.m_entries.size());
    for (const auto& [id, value] : source.m_entries)
        copied.emplace_back(id, value ? std::make_shared<CTsmwert>(*value) : nullptr);
    m_entries = std::move(copied);
}

CTsmwerteListe& CTsmwerteListe::operator=(const CTsmwerteListe& source)
{
    if (source.m_strName.isEmpty())
        ThrowGlobError(txt::DataMissingOrWrong, u"CTsmwerteListe::operator=");
    if (this != &source) {
        // Only the pointers are copied. Later edits of a value show in both records, but SetAt or
        // RemoveKey changes the entries of one record alone.
        m_entries = source.m_entries;
        m_strName = source.m_strName;
    }
    return *this;
}

void CTsmwerteListe::reset()
{
    // Shared values are reset for the other records holding them too.
    for (const auto& [id, value] : m_entries)
        if (value)
            value->reset();
}

void CTsmwerteListe::defval()
{
    for (const auto& [id, value] : m_entries)
        if (value)
            value->defval();
}

bool CTsmwerteListe::Lookup(TKorvexDatenID id, std::shared_ptr<CTsmwert>& value) const
{
    const auto it = find(id);
    if (it == m_entries.end())
        return false;
    value = it->second;
    return true;
}

CTsmString CTsmwerteListe::dump(const char16_t* label) const
{
    CTsmString text;
    if (label)
        text.Format(u"%s (%s):\n", label, m_strName);
    else
        text.Format(u"Werteliste (%s):\n", m_strName);
    for (const auto& [id, value] : m_entries) {
        // A value that is not persistent is listed as <NULL>, just like an entry without a value.
        if (value && value->isPersistent()) {
            // getKey throws for an id without a key, so the row is checked first and such a value
            // is listed without one.
            const TKorvexDatenInfo* row = findDatenInfo(id);
            text += row && row->key ? value->dump(getKey(id)) : value->dump(nullptr);
        } else
            text += QStringLiteral("<NULL>\n");
    }
    return text;
}

void CTsmwerteListe::trace(const char16_t* label) const
{
    const CTsmString text = dump(label);
    for (qsizetype pos = 0; pos < text.size(); pos += kTraceChunk)
        qCDebug(lcRecords).noquote() << QStringView(text).mid(pos, kTraceChunk);
}

const CTsmString& CTsmwerteListe::getKey(TKorvexDatenID id)
{
    // One constant text per row, pointing at the table's own characters.
    static const std::vector<CTsmString> keys = [] {
        // Rows without a key get a null text rather than being skipped, because the position in
        // this list must match the row's position in the table.
        std::vector<CTsmString> v;
        for (const TKorvexDatenInfo& row : datenInfoTable())
            v.emplace_back(row.key ? QString::fromRawData(reinterpret_cast<const QChar*>(row.key),
                                                          std::char_traits<char16_t>::length(row.key))
                                   : QString());
        return v;
    }();
    const TKorvexDatenInfo* row = findDatenInfo(id);
    if (!row || !row->key) {
        CTsmString detail;
        detail.Format(u"CTsmwerteListe::getKey: %i", static_cast<int>(id));
        ThrowGlobError(txt::SwitchWrong, detail);
    }
    // The row's distance from the start of the table is the index, which requires findDatenInfo to
    // return a pointer into that same table.
    return keys[static_cast<size_t>(row - datenInfoTable().data())];
}
