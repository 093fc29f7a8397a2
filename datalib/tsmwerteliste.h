#pragma once

#include "korvexdatenid.h"
#include "tsmstring.h"
#include "tsmwert.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A record: the values of one section of a data file, keyed by data id, with the section's name.
// Values are shared: a shallow copy (operator=) enters the same value objects, so a change made
// through one record is seen through the other. A value lives as long as any record holds it,
// so freeing or destroying one record never leaves another with a dangling value.
class CTsmwerteListe {
public:
    // The entries, sorted by id: a record's few dozen entries lie side by side, so that finding
    // and copying them touches little memory.
    using Entries = std::vector<std::pair<TKorvexDatenID, std::shared_ptr<CTsmwert>>>;

    CTsmwerteListe() = default;
    explicit CTsmwerteListe(const CTsmString& name) : m_strName(name) {}
    // Records are copied only by copy (deep) or operator= (shallow).
    CTsmwerteListe(const CTsmwerteListe&) = delete;
    virtual ~CTsmwerteListe() = default;

    // An empty name raises error 3105.
    void setName(const CTsmString& name);
    const CTsmString& getName() const { return m_strName; }
    const CTsmString& getSection() const { return m_strName; }

    // The value of the id. A missing entry throws fw::UserException (quiet: without a box,
    // else error 3162); an entry without a value raises error 3105.
    CTsmwert& get(TKorvexDatenID id, bool quiet = false) const;

    // Deep copy: this record's entries are replaced by new copies of the source's values; the
    // name stays. The source needs a name (error 3105, nothing changes).
    void copy(const CTsmwerteListe& source);
    // Shallow copy: the same value objects and the name. The source needs a name (error 3105).
    CTsmwerteListe& operator=(const CTsmwerteListe& source);

    // Removes every entry; values no other record holds are deleted.
    void free() { m_entries.clear(); }
    void clear() { m_entries.clear(); }
    // Every value back to its original / to its default.
    void reset();
    void defval();

    // The map itself. An entry may hold no value (null) until one is set.
    void SetAt(TKorvexDatenID id, std::shared_ptr<CTsmwert> value);
    // Whether the record has an entry for the id; value receives it (null for an empty entry).
    bool Lookup(TKorvexDatenID id, std::shared_ptr<CTsmwert>& value) const;
    bool RemoveKey(TKorvexDatenID id);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Room for as many entries in all, so that entering them allocates once.
    void reserve(int count) { m_entries.reserve(static_cast<size_t>(std::max(count, 0))); }
    bool IsEmpty() const { return m_entries.empty(); }
    // Entries in id order.
    Entries::const_iterator begin() const { return m_entries.begin(); }
    Entries::const_iterator end() const { return m_entries.end(); }

    // A diagnostic listing: a head line with the name (and label), then one line per entry.
    CTsmString dump(const char16_t* label = nullptr) const;
    // Passes the listing in chunks of at most 500 characters to the debug log category
    // "tsm.records" (off unless enabled).
    void trace(const char16_t* label = nullptr) const;

    // The key of the id in its record's section; an id without a key raises error 3162.
    static const CTsmString& getKey(TKorvexDatenID id);

private:
    Entries::const_iterator find(TKorvexDatenID id) const;

    Entries m_entries;
    CTsmString m_strName;
};
