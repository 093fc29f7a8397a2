#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

// The maps of the file store keep the order in which the library files have always been written:
// 17 buckets chosen by the hash h = 33 * h + c over the key's UTF-16 code units (from 0, modulo
// 2^32), visited from bucket 0 to 16, and within a bucket the most recently added key first.
// Replacing a value keeps its place; removing a key leaves the order of the others. Beside that
// order, a hash index answers look-ups once a map has grown, so that no look-up walks a bucket
// chain of thousands of keys.
//
// The keys and values live in a pool of nodes, which one map owns (CIniMap) or many maps share
// (the entry maps of a store's sections, CIniChains over one CIniPool): a load then fills one
// array of nodes instead of one per section.

namespace ini {

// Asks the system to back a large buffer that is about to be filled with huge pages: filling
// memory fresh from the system then takes one page fault per 2 MB instead of one per 4 KB, which
// makes a process's first load of a large file as fast as the next. The advice covers the small
// pages the buffer touches; the system makes huge pages of those 2 MB of it that lie at a 2 MB
// boundary. Its ends stay on small pages, so that memory it does not fill is not taken either.
// Where the system has no huge pages nothing changes.
inline void preferHugePages(const void* buffer, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    // Linux 6.1; older systems refuse it.
    constexpr int kCollapse = 25;
    static const auto kPage = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (bytes < kHuge)
        return;
    const auto start = reinterpret_cast<uintptr_t>(buffer);
    const auto begin = start & ~(kPage - 1);
    const auto end = (start + bytes + kPage - 1) & ~(kPage - 1);
    if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) != 0)
        return;
    // The allocator has written its own few bytes before the buffer, and its owner perhaps a
    // null after it: a small page touched already keeps its 2 MB on small pages. Such 2 MB at
    // either end become a huge page now.
    const auto collapse = [&](uintptr_t huge, uintptr_t page) {
        unsigned char resident = 0;
        if (huge >= begin && huge + kHuge <= end &&
            ::mincore(reinterpret_cast<void*>(page), kPage, &resident) == 0 && (resident & 1))
            ::madvise(reinterpret_cast<void*>(huge), kHuge, kCollapse);
    };
    const uintptr_t first = start & ~(kHuge - 1), last = (end - 1) & ~(kHuge - 1);
    collapse(first, begin);
    if (last != first)
        collapse(last, end - kPage);
#else
    (void)buffer;
    (void)bytes;
#endif
}

constexpr int kBuckets = 17;
// Maps up to this size find keys by walking their bucket.
constexpr uint32_t kIndexFrom = 48;

inline uint32_t hashKey(QStringView key)
{
    uint32_t h = 0;
    for (QChar c : key)
        h = h * 33u + c.unicode();
    return h;
}

template <class V> struct Node {
    QString key;
    V value{};
    uint32_t hash = 0;
    int32_t next = -1; // towards older keys of the bucket
    int32_t prev = -1; // towards newer keys of the bucket; kFree for a node not in use
    static constexpr int32_t kFree = -2;
};

// The nodes of one or more maps; a node keeps its number while the pool grows.
template <class V> class Pool {
public:
    Node<V>& operator[](int32_t n) { return m_nodes[static_cast<size_t>(n)]; }
    const Node<V>& operator[](int32_t n) const { return m_nodes[static_cast<size_t>(n)]; }

    // A node in use with the key and hash, not yet linked into a map.
    [[gnu::always_inline]] int32_t allocate(QString&& key, uint32_t hash)
    {
        int32_t n;
        if (!m_free.empty()) {
            n = m_free.back();
            m_free.pop_back();
        } else {
            n = static_cast<int32_t>(m_nodes.size());
            m_nodes.emplace_back();
        }
        Node<V>& node = m_nodes[static_cast<size_t>(n)];
        node.key = std::move(key);
        node.hash = hash;
        node.next = node.prev = -1;
        return n;
    }
    void release(int32_t n)
    {
        Node<V>& node = m_nodes[static_cast<size_t>(n)];
        node = Node<V>();
        node.prev = Node<V>::kFree;
        m_free.push_back(n);
    }
    void reserve(size_t n)
    {
        if (n <= m_nodes.capacity())
            return;
        m_nodes.reserve(n);
        // The nodes beyond those in use are not touched yet.
        preferHugePages(m_nodes.data() + m_nodes.size(),
                        (m_nodes.capacity() - m_nodes.size()) * sizeof(Node<V>));
    }
    void clear()
    {
        m_nodes.clear();
        m_free.clear();
    }
    // Every node, in use or not, in the order of their numbers.
    const std::vector<Node<V>>& nodes() const { return m_nodes; }

private:
    std::vector<Node<V>> m_nodes;
    std::vector<int32_t> m_free;
};

// Open addressing over node numbers with their hashes; the pool is asked only for keys.
class Index {
public:
    template <class V> int32_t find(const Pool<V>& pool, QStringView key, uint32_t hash) const
    {
        if (m_slots.empty())
            return -1;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = home(hash);; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.node == kEmpty)
                return -1;
            if (s.node >= 0 && s.hash == hash && QStringView(pool[s.node].key) == key)
                return s.node;
        }
    }
    // The node must not be in the index yet.
    void insert(int32_t node, uint32_t hash)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            rehash(2 * (m_live + 1));
        place(node, hash);
        ++m_live;
    }
    void erase(int32_t node, uint32_t hash)
    {
        if (m_slots.empty())
            return;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = home(hash);; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.node == kEmpty)
                return;
            if (s.node == node) {
                s.node = kErased;
                --m_live;
                return;
            }
        }
    }
    // Room for n nodes without growing.
    void reserve(size_t n)
    {
        if (2 * n > m_slots.size())
            rehash(n);
    }

private:
    static constexpr int32_t kEmpty = -1, kErased = -2;
    struct Slot {
        int32_t node = kEmpty;
        uint32_t hash = 0;
    };
    size_t home(uint32_t hash) const
    {
        // Fibonacci hashing spreads the low-quality bits of h = 33 * h + c over the table.
        return static_cast<size_t>((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    void place(int32_t node, uint32_t hash)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = home(hash);
        while (m_slots[i].node >= 0)
            i = (i + 1) & mask;
        if (m_slots[i].node == kEmpty)
            ++m_used;
        m_slots[i] = Slot{node, hash};
    }
    // A table of at least 2 * n slots holding the live nodes; erased slots go.
    void rehash(size_t n)
    {
        size_t size = 16;
        int bits = 4;
        while (size < 2 * n) {
            size *= 2;
            ++bits;
        }
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(size, Slot());
        m_shift = 64 - bits;
        m_used = 0;
        for (const Slot& s : old) {
            if (s.node >= 0)
                place(s.node, s.hash);
        }
    }

    std::vector<Slot> m_slots;
    int m_shift = 64;
    size_t m_used = 0; // live and erased slots
    size_t m_live = 0;
};

// The order and the look-up of one map whose nodes live in a pool.
template <class V> class Chains {
public:
    Chains() { m_head.fill(-1); }
    Chains(const Chains&) = delete;
    Chains& operator=(const Chains&) = delete;
    Chains(Chains&& other) noexcept { *this = std::move(other); }
    Chains& operator=(Chains&& other) noexcept
    {
        m_head = other.m_head;
        m_count = other.m_count;
        m_filter = other.m_filter;
        m_index = std::move(other.m_index);
        m_order = std::move(other.m_order);
        other.m_head.fill(-1);
        other.m_count = 0;
        other.m_filter = 0;
        return *this;
    }

    uint32_t size() const { return m_count; }
    int32_t head(int bucket) const { return m_head[static_cast<size_t>(bucket)]; }

    // The node of the key, -1 when the map does not hold it. Inlined into the reader's loop, as
    // link is.
    [[gnu::always_inline]] int32_t locate(const Pool<V>& pool, QStringView key, uint32_t hash) const
    {
        if (m_index)
            return m_index->find(pool, key, hash);
        if (!(m_filter & filterBit(hash)))
            return -1;
        for (int32_t n = m_head[hash % kBuckets]; n >= 0;) {
            const Node<V>& node = pool[n];
            if (node.hash == hash && QStringView(node.key) == key)
                return n;
            n = node.next;
        }
        return -1;
    }

    // Puts a node that the map does not hold at the head of its bucket.
    [[gnu::always_inline]] void link(Pool<V>& pool, int32_t n)
    {
        Node<V>& node = pool[n];
        int32_t& head = m_head[node.hash % kBuckets];
        m_order.reset();
        node.next = head;
        node.prev = -1;
        if (head >= 0)
            pool[head].prev = n;
        head = n;
        ++m_count;
        m_filter |= filterBit(node.hash);
        if (m_index)
            m_index->insert(n, node.hash);
        else if (m_count > kIndexFrom)
            index(pool, m_count);
    }

    // Room for n keys in the look-up of a map about to grow to them, so that its index is not
    // rebuilt again and again on the way.
    void reserve(const Pool<V>& pool, size_t n)
    {
        if (n <= kIndexFrom)
            return;
        if (!m_index)
            index(pool, n);
        else
            m_index->reserve(n);
    }

    // Takes the node out of the map; the pool keeps it.
    void unlink(Pool<V>& pool, int32_t n)
    {
        Node<V>& node = pool[n];
        m_order.reset();
        if (m_index)
            m_index->erase(n, node.hash);
        if (node.prev >= 0)
            pool[node.prev].next = node.next;
        else
            m_head[node.hash % kBuckets] = node.next;
        if (node.next >= 0)
            pool[node.next].prev = node.prev;
        node.next = node.prev = -1;
        --m_count;
    }

    // Releases every node of the map to the pool.
    void clear(Pool<V>& pool)
    {
        for (int b = 0; b < kBuckets; ++b) {
            for (int32_t n = m_head[static_cast<size_t>(b)]; n >= 0;) {
                const int32_t next = pool[n].next;
                pool.release(n);
                n = next;
            }
        }
        reset();
    }
    // Forgets every node, for a pool that is emptied as a whole.
    void reset()
    {
        m_head.fill(-1);
        m_count = 0;
        m_filter = 0;
        m_index.reset();
        m_order.reset();
    }

    // The nodes of the map in store order. The map keeps them until it changes, so that a store
    // written again walks only the chains of the maps that changed since. Not for callers on
    // several threads at once: the saves of a store take their turns.
    std::span<const int32_t> order(const Pool<V>& pool) const
    {
        if (!m_order && m_count > 0) {
            m_order = std::make_unique_for_overwrite<int32_t[]>(m_count);
            walkOrder(pool, m_order.get());
        }
        return {m_order.get(), m_count};
    }

    // Walks the map in store order: for (auto& it : chains.walk(pool)) it.key(), it.value().
    template <class P, class Ref> class Iter {
    public:
        Iter(P* pool, const Chains* chains, int bucket) : m_pool(pool), m_chains(chains), m_bucket(bucket)
        {
            settle();
        }
        const QString& key() const { return (*m_pool)[m_node].key; }
        Ref value() const { return (*m_pool)[m_node].value; }
        int32_t node() const { return m_node; }
        Iter& operator++()
        {
            m_node = (*m_pool)[m_node].next;
            if (m_node < 0) {
                ++m_bucket;
                settle();
            }
            return *this;
        }
        bool operator==(const Iter& o) const { return m_bucket == o.m_bucket && m_node == o.m_node; }
        bool operator!=(const Iter& o) const { return !(*this == o); }
        const Iter& operator*() const { return *this; }

    private:
        void settle()
        {
            m_node = -1;
            for (; m_bucket < kBuckets; ++m_bucket) {
                m_node = m_chains->m_head[static_cast<size_t>(m_bucket)];
                if (m_node >= 0)
                    return;
            }
        }
        P* m_pool;
        const Chains* m_chains;
        int m_bucket;
        int32_t m_node = -1;
    };
    template <class P, class Ref> struct Range {
        P* pool;
        const Chains* chains;
        Iter<P, Ref> begin() const { return Iter<P, Ref>(pool, chains, 0); }
        Iter<P, Ref> end() const { return Iter<P, Ref>(pool, chains, kBuckets); }
    };
    Range<Pool<V>, V&> walk(Pool<V>& pool) const { return {&pool, this}; }
    Range<const Pool<V>, const V&> walk(const Pool<V>& pool) const { return {&pool, this}; }

private:
    // Starts the index of the map with room for n keys.
    [[gnu::noinline]] void index(const Pool<V>& pool, size_t n)
    {
        m_index = std::make_unique<Index>();
        m_index->reserve(n);
        for (int b = 0; b < kBuckets; ++b) {
            for (int32_t i = m_head[static_cast<size_t>(b)]; i >= 0; i = pool[i].next)
                m_index->insert(i, pool[i].hash);
        }
    }

    // The bit of 64 that a key of the hash sets in the filter.
    static uint64_t filterBit(uint32_t hash) { return uint64_t{1} << ((hash * 0x9E3779B1u) >> 26); }

    // Writes the nodes in store order to out, which has room for them. The 17 chains of a large
    // map are followed side by side, so that the memory of one chain's next node is on its way
    // while the others are followed; the second walk then finds every node at hand.
    void walkOrder(const Pool<V>& pool, int32_t* out) const
    {
        if (m_count <= kIndexFrom) {
            // A short map: its nodes are few and mostly at hand.
            size_t i = 0;
            for (size_t b = 0; b < kBuckets; ++b) {
                for (int32_t n = m_head[b]; n >= 0; n = pool[n].next)
                    out[i++] = n;
            }
            return;
        }
        // Each step takes the next node of every chain that has one; a chain's nodes come in
        // its own order, so sorting the steps' nodes by bucket, stably, gives the store order.
        std::array<int32_t, kBuckets> at = m_head;
        std::array<size_t, kBuckets + 1> start{};
        std::vector<std::pair<int32_t, uint8_t>> taken;
        taken.reserve(m_count);
        for (bool more = true; more;) {
            more = false;
            for (size_t b = 0; b < kBuckets; ++b) {
                const int32_t n = at[b];
                if (n >= 0) {
                    taken.emplace_back(n, static_cast<uint8_t>(b));
                    ++start[b + 1];
                    at[b] = pool[n].next;
                    more = true;
                }
            }
        }
        for (size_t b = 0; b < kBuckets; ++b)
            start[b + 1] += start[b];
        for (const auto& [n, b] : taken)
            out[start[b]++] = n;
    }

    std::array<int32_t, kBuckets> m_head;
    uint32_t m_count = 0;
    // The bits of the keys a short map holds or held (a removed key's bit stays set): a key whose
    // bit is not set is not in the map, and its look-up walks no chain; a load looks up every key
    // it adds.
    uint64_t m_filter = 0;
    std::unique_ptr<Index> m_index;
    // The store order from the last order() until the map changes.
    mutable std::unique_ptr<int32_t[]> m_order;
};

} // namespace ini

// A map from text to value in the store order, owning its nodes.
template <class V> class CIniMap {
public:
    static constexpr int kBuckets = ini::kBuckets;
    static constexpr size_t kIndexFrom = ini::kIndexFrom;
    static uint32_t hashKey(QStringView key) { return ini::hashKey(key); }

    CIniMap() = default;
    CIniMap(const CIniMap&) = delete;
    CIniMap& operator=(const CIniMap&) = delete;
    CIniMap(CIniMap&& other) noexcept = default;
    CIniMap& operator=(CIniMap&& other) noexcept
    {
        m_pool = std::move(other.m_pool);
        m_chains = std::move(other.m_chains);
        other.m_pool.clear();
        return *this;
    }

    size_t size() const { return m_chains.size(); }
    bool isEmpty() const { return m_chains.size() == 0; }

    V* find(QStringView key) { return nodeValue(locate(key, hashKey(key))); }
    const V* find(QStringView key) const { return const_cast<CIniMap*>(this)->find(key); }
    bool contains(QStringView key) const { return locate(key, hashKey(key)) >= 0; }

    // The value of the key, added at the head of its bucket when the key is new; the flag tells
    // whether it was added.
    std::pair<V*, bool> tryEmplace(const QString& key)
    {
        return tryEmplace(key, hashKey(key), [&key] { return key; });
    }
    // The node of the key with the key's hash given, added when the key is new (makeKey gives the
    // key to store); the flag tells whether it was added.
    template <class MakeKey>
    std::pair<int32_t, bool> emplaceNode(QStringView key, uint32_t hash, MakeKey&& makeKey)
    {
        const int32_t n = locate(key, hash);
        if (n >= 0)
            return {n, false};
        const int32_t added = m_pool.allocate(QString(makeKey()), hash);
        m_chains.link(m_pool, added);
        return {added, true};
    }
    template <class MakeKey> std::pair<V*, bool> tryEmplace(QStringView key, uint32_t hash, MakeKey&& makeKey)
    {
        const auto [n, added] = emplaceNode(key, hash, std::forward<MakeKey>(makeKey));
        return {&m_pool[n].value, added};
    }

    // Sets the value of the key; a new key goes to the head of its bucket, an existing one keeps
    // its place.
    void set(const QString& key, V value) { *tryEmplace(key).first = std::move(value); }

    bool remove(QStringView key)
    {
        const int32_t n = locate(key, hashKey(key));
        if (n < 0)
            return false;
        m_chains.unlink(m_pool, n);
        m_pool.release(n);
        return true;
    }

    void clear()
    {
        m_chains.reset();
        m_pool.clear();
    }

    int32_t locate(QStringView key, uint32_t hash) const { return m_chains.locate(m_pool, key, hash); }
    V* nodeValue(int32_t n) { return n < 0 ? nullptr : &m_pool[n].value; }
    // Room for n keys in all.
    void reserve(size_t n)
    {
        m_pool.reserve(n);
        m_chains.reserve(m_pool, n);
    }
    // Every node, in use or not (Node::prev == Node::kFree), in the order of their numbers.
    const std::vector<ini::Node<V>>& nodes() const { return m_pool.nodes(); }
    // The nodes in store order, kept until the map changes.
    std::span<const int32_t> order() const { return m_chains.order(m_pool); }

    using iterator = typename ini::Chains<V>::template Iter<ini::Pool<V>, V&>;
    using const_iterator = typename ini::Chains<V>::template Iter<const ini::Pool<V>, const V&>;
    iterator begin() { return m_chains.walk(m_pool).begin(); }
    iterator end() { return m_chains.walk(m_pool).end(); }
    const_iterator begin() const { return m_chains.walk(m_pool).begin(); }
    const_iterator end() const { return m_chains.walk(m_pool).end(); }

private:
    ini::Pool<V> m_pool;
    ini::Chains<V> m_chains;
};
