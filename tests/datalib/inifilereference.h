#pragma once

// Today's reader and writer of the file store, kept only in the tests (inifilereference.cpp).

#include <datalib/tsmstring.h>
#include <datalib/tsmstringarray.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace ref {

// Sections in store order, each with its entries in store order.
using Dump = std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>>;

// The map of the store as it stood.
template <class V> class Map {
    struct Node {
        QString key;
        V value{};
        uint32_t hash = 0;
        int32_t next = -1; // towards older keys of the bucket
        int32_t prev = -1; // towards newer keys of the bucket
        bool used = false;
    };

public:
    static constexpr int kBuckets = 17;
    // Maps up to this size find keys by walking their bucket.
    static constexpr size_t kIndexFrom = 48;

    static uint32_t hashKey(QStringView key)
    {
        uint32_t h = 0;
        for (QChar c : key)
            h = h * 33u + c.unicode();
        return h;
    }

    Map() { m_head.fill(-1); }
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
    Map(Map&& other) noexcept { *this = std::move(other); }
    Map& operator=(Map&& other) noexcept
    {
        // The index holds views of the keys' character data, which moving the deque keeps.
        m_nodes = std::move(other.m_nodes);
        m_free = std::move(other.m_free);
        m_head = other.m_head;
        m_count = other.m_count;
        m_index = std::move(other.m_index);
        m_indexed = other.m_indexed;
        other.m_head.fill(-1);
        other.m_count = 0;
        other.m_indexed = false;
        return *this;
    }

    size_t size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    V* find(QStringView key)
    {
        const int32_t n = locate(key, hashKey(key));
        return n < 0 ? nullptr : &m_nodes[n].value;
    }
    const V* find(QStringView key) const { return const_cast<Map*>(this)->find(key); }
    bool contains(QStringView key) const { return find(key) != nullptr; }

    // The value of the key, added at the head of its bucket when the key is new; the flag tells
    // whether it was added.
    std::pair<V*, bool> tryEmplace(const QString& key)
    {
        const uint32_t h = hashKey(key);
        const int32_t n = locate(key, h);
        if (n >= 0)
            return {&m_nodes[n].value, false};
        return {&m_nodes[add(key, h)].value, true};
    }

    // Sets the value of the key; a new key goes to the head of its bucket, an existing one keeps
    // its place.
    void set(const QString& key, V value) { *tryEmplace(key).first = std::move(value); }

    bool remove(QStringView key)
    {
        const int32_t n = locate(key, hashKey(key));
        if (n < 0)
            return false;
        Node& node = m_nodes[n];
        if (m_indexed)
            m_index.remove(QStringView(node.key));
        if (node.prev >= 0)
            m_nodes[node.prev].next = node.next;
        else
            m_head[node.hash % kBuckets] = node.next;
        if (node.next >= 0)
            m_nodes[node.next].prev = node.prev;
        node = Node();
        m_free.push_back(n);
        --m_count;
        return true;
    }

    void clear()
    {
        m_index.clear();
        m_indexed = false;
        m_nodes.clear();
        m_free.clear();
        m_head.fill(-1);
        m_count = 0;
    }

    // Walks the map in store order.
    template <class M, class Ref> class Iter {
    public:
        Iter(M* map, int bucket) : m_map(map), m_bucket(bucket) { settle(); }
        const QString& key() const { return m_map->m_nodes[m_node].key; }
        Ref value() const { return m_map->m_nodes[m_node].value; }
        Iter& operator++()
        {
            m_node = m_map->m_nodes[m_node].next;
            if (m_node < 0) {
                ++m_bucket;
                settle();
            }
            return *this;
        }
        bool operator==(const Iter& o) const { return m_bucket == o.m_bucket && m_node == o.m_node; }
        bool operator!=(const Iter& o) const { return !(*this == o); }
        // Range-for yields the iterator itself: for (auto& it : map) it.key(), it.value().
        const Iter& operator*() const { return *this; }

    private:
        void settle()
        {
            m_node = -1;
            for (; m_bucket < kBuckets; ++m_bucket) {
                m_node = m_map->m_head[m_bucket];
                if (m_node >= 0)
                    return;
            }
        }
        M* m_map;
        int m_bucket;
        int32_t m_node = -1;
    };
    using iterator = Iter<Map, V&>;
    using const_iterator = Iter<const Map, const V&>;

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, kBuckets); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, kBuckets); }

private:
    int32_t locate(QStringView key, uint32_t h) const
    {
        if (m_indexed)
            return m_index.value(key, -1);
        for (int32_t n = m_head[h % kBuckets]; n >= 0; n = m_nodes[n].next) {
            const Node& node = m_nodes[n];
            if (node.hash == h && QStringView(node.key) == key)
                return n;
        }
        return -1;
    }

    int32_t add(const QString& key, uint32_t h)
    {
        int32_t n;
        if (!m_free.empty()) {
            n = m_free.back();
            m_free.pop_back();
        } else {
            n = static_cast<int32_t>(m_nodes.size());
            m_nodes.emplace_back();
        }
        Node& node = m_nodes[n];
        node.key = key;
        node.hash = h;
        node.used = true;
        int32_t& head = m_head[h % kBuckets];
        node.next = head;
        node.prev = -1;
        if (head >= 0)
            m_nodes[head].prev = n;
        head = n;
        ++m_count;
        if (m_indexed) {
            m_index.insert(QStringView(node.key), n);
        } else if (m_count > kIndexFrom) {
            m_index.reserve(static_cast<qsizetype>(m_count * 2));
            for (size_t i = 0; i < m_nodes.size(); ++i) {
                if (m_nodes[i].used)
                    m_index.insert(QStringView(m_nodes[i].key), static_cast<int32_t>(i));
            }
            m_indexed = true;
        }
        return n;
    }

    // A deque keeps every value at its address while the map grows.
    std::deque<Node> m_nodes;
    std::vector<int32_t> m_free;
    std::array<int32_t, kBuckets> m_head;
    size_t m_count = 0;
    QHash<QStringView, int32_t> m_index;
    bool m_indexed = false;
};

class Store {
public:
    explicit Store(int bibo);
    // The firm modes of the reference, set by its reads as the store's are by the store's.
    static bool s_firmRead;
    static bool s_firmWrite;
    static void resetFirmModes() { s_firmRead = s_firmWrite = false; }

    // Adds the file's sections and entries, as Load did.
    void load(const QString& path);
    // What the writer wrote: with startsFile the mark, the marker line of quoted texts when it
    // holds any and, in firm write mode, the marker line of a scrambled file first (Flush to the
    // store's own file or a new file); without, what it appended; appendedToNothing: what it
    // appended to a file that was empty or missing, the mark and the marker of quoted texts first.
    QByteArray render(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter, int newFile,
                      bool startsFile, bool appendedToNothing = false) const;
    Dump dump() const;
    // The changes of WriteIniString, DeleteKeyInSection, DeleteSection and DeleteValueInSection.
    void set(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    void removeSection(const QString& section);
    void removeValue(const QString& section, const QString& value);

private:
    using Entries = Map<QString>;
    void parse(QStringView text);
    // The sections; quote: texts that a plain line cannot hold are quoted, counted in needed, and
    // so are those that only look quoted.
    QByteArray renderBody(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                          int newFile, bool quote, size_t& needed) const;
    bool writesListSections(int newFile) const { return m_bibo != 0 || newFile; }
    Map<Entries> m_sections;
    int m_bibo;
};

} // namespace ref
