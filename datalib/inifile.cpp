#include "inifile.h"

#include "globerror.h"
#include "korvexlistid.h"
#include "texthelpers.h"

#include <framework/fileexception.h>
#include <framework/filekind.h>
#include <framework/mappedfile.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

// The store reads UTF-16LE bytes straight into the code units of its texts and writes the code
// units of its texts straight out as UTF-16LE bytes.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the store copies UTF-16LE code units as they are in memory");
static_assert(sizeof(char16_t) == 2 && sizeof(QChar) == 2);

const CTsmString CIniFile::ValueFoundButEmpty = CTsmString(u"ValueFoundButEmpty");

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
// The highest number AddValueToSection gives a list entry.
constexpr qsizetype kMaxListNumber = 4999;

std::atomic<bool> s_firmRead{false};
std::atomic<bool> s_firmWrite{false};

// Text ids of the store's errors.

std::atomic<CIniFile::ErrorRoutine> s_errorRoutine{&ThrowGlobError};

// The white space that ends of lines, keys and values lose (the C locale's).
inline bool isBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QStringView trimmed(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s[n - 1].unicode()))
        --n;
    qsizetype i = 0;
    while (i < n && isBlank(s[i].unicode()))
        ++i;
    return s.sliced(i, n - i);
}

// The file format.
//
// Its lines are those every version of the program reads: "[section]", "key=value" and the bare
// values of list sections, in UTF-16LE after the byte-order mark. A reader splits a file at line
// feeds, removes blanks from the ends of lines, keys and values, and splits an entry line at its
// first "=". A text that such a line cannot hold is written in double quotes: a text with a line
// feed, or with a control character that makes a file no text (any below U+0020 but tab,
// vertical tab, form feed and carriage return); a value or a key with blanks at an end; a key with
// "=". Inside the quotes a backslash escapes: \\ a backslash, \" a quote, \n a line feed, \r a
// carriage return, and a backslash, "u" and four hex digits any other of those control characters.
// A value is quoted as a whole ( notiz="Zeile 1\nZeile 2" ), a key before its "=" ( "a=b"=1 ), a
// section name within its brackets ( ["name\nzwei"] ). A list value that a bare line cannot hold
// is written as an entry, as before.
//
// A file that holds quoted texts starts with the line CIniFile::kQuotedMarker, before its first
// section. Only in such a file are quotes and escapes read; every other file reads as it always
// has, so that a backslash in an older file (a Windows path) keeps its meaning. In such a file a
// text that merely looks quoted (a value "...", a key "..., a section ["...]") is quoted too. A
// reader of the older format skips the marker as a line before the first section and reads the
// quoted texts with their quotes and escapes; every other line reads the same for it.

// Code units that only a quoted text holds: a line feed ends a line, and the control characters
// but tab, vertical tab, form feed and carriage return make a file no text.
inline bool isControl(char16_t c)
{
    return c < 0x20 && (c < u'\t' || c > u'\r' || c == u'\n');
}

bool hasControl(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return isControl(c.unicode()); });
}

bool hasBlankEnd(QStringView s)
{
    return !s.isEmpty() && (isBlank(s.front().unicode()) || isBlank(s.back().unicode()));
}

// Whether a value or key cannot stand in a line as it is.
bool valueNeedsQuotes(QStringView v)
{
    return hasBlankEnd(v) || hasControl(v);
}

bool keyNeedsQuotes(QStringView k)
{
    return hasBlankEnd(k) ||
           std::any_of(k.begin(), k.end(), [](QChar c) { return c == u'=' || isControl(c.unicode()); });
}

// Whether a section key ("[name]") cannot stand in a line as it is. A key that does not end with
// "]" was read from a line and is written as it was read.
bool sectionNeedsQuotes(QStringView key)
{
    return key.size() >= 2 && key.front() == u'[' && key.back() == u']' && hasControl(key);
}

// Texts that read as quoted in a file with the marker.
bool valueLooksQuoted(QStringView v)
{
    return v.size() >= 2 && v.front() == u'"' && v.back() == u'"';
}

bool keyLooksQuoted(QStringView k)
{
    return !k.isEmpty() && k.front() == u'"';
}

bool sectionLooksQuoted(QStringView key)
{
    return key.size() >= 4 && key.startsWith(u"[\"") && key.endsWith(u"\"]");
}

inline int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The text of a quoted form ("..." with its quotes); none when it is not one the writer writes:
// an escape it does not know, or a quote inside that no backslash escapes.
std::optional<QString> unquoted(QStringView q)
{
    if (q.size() < 2 || q.front() != u'"' || q.back() != u'"')
        return std::nullopt;
    QString out;
    out.reserve(q.size() - 2);
    const qsizetype end = q.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const char16_t c = q[i].unicode();
        if (c == u'"')
            return std::nullopt;
        if (c != u'\\') {
            out += QChar(c);
            continue;
        }
        if (++i >= end)
            return std::nullopt;
        switch (q[i].unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'"':
            out += u'"';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'u': {
            if (i + 4 >= end)
                return std::nullopt;
            int v = 0;
            for (int k = 1; k <= 4; ++k) {
                const int d = hexDigit(q[i + k].unicode());
                if (d < 0)
                    return std::nullopt;
                v = v * 16 + d;
            }
            out += QChar(static_cast<char16_t>(v));
            i += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The end of a quoted form that starts at from: the index after its closing quote, -1 when it has
// none.
qsizetype quotedEnd(const char16_t* b, qsizetype from, qsizetype to)
{
    for (qsizetype i = from + 1; i < to; ++i) {
        if (b[i] == u'\\')
            ++i;
        else if (b[i] == u'"')
            return i + 1;
    }
    return -1;
}

// Appends the quoted form of the text.
void appendQuoted(QString& out, QStringView s)
{
    out += u'"';
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += ch;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (isControl(c)) {
            out += QStringLiteral("\\u%1").arg(static_cast<int>(c), 4, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
    out += u'"';
}

// The case rule of every key (MakeStringLower): A to Z and Ä, Ö, Ü lowered, nothing else.
inline char16_t lowerUnit(char16_t u)
{
    // Without branches: keys mix cases, and a branch per code unit would be guessed wrong often.
    const unsigned upper =
        (static_cast<unsigned>(u - u'A') < 26u) | (u == u'\u00C4') | (u == u'\u00D6') | (u == u'\u00DC');
    return static_cast<char16_t>(u + (upper << 5));
}

#if defined(__SSE2__)
// The weights of a block of k code units in the hash h = 33 * h + c: unit i of the block counts
// 33^(k-1-i) times, a unit beyond k none; the weights split into their low and high 16 bits. A
// block then adds to the hash as h * 33^k + the sum of its weighted units.
struct HashWeights {
    uint16_t lo[9][8];
    uint16_t hi[9][8];
    uint16_t inBlock[9][8]; // all ones for the k units of the block
    uint32_t step[9];       // 33^k
};

constexpr HashWeights hashWeights()
{
    HashWeights w{};
    for (int k = 0; k <= 8; ++k) {
        uint32_t power = 1;
        for (int i = k - 1; i >= 0; --i) {
            w.lo[k][i] = static_cast<uint16_t>(power);
            w.hi[k][i] = static_cast<uint16_t>(power >> 16);
            w.inBlock[k][i] = 0xFFFF;
            power *= 33u;
        }
        w.step[k] = power;
    }
    return w;
}

alignas(16) constexpr HashWeights kHashWeights = hashWeights();

// The eight code units lowered (lowerUnit).
inline __m128i lowerBlock(__m128i c)
{
    const __m128i a = _mm_set1_epi16(u'A'), span = _mm_set1_epi16(u'Z' - u'A'), zero = _mm_setzero_si128(),
                  ae = _mm_set1_epi16(static_cast<short>(0x00C4)),
                  oe = _mm_set1_epi16(static_cast<short>(0x00D6)),
                  ue = _mm_set1_epi16(static_cast<short>(0x00DC)), step = _mm_set1_epi16(0x20);
    // A to Z: c - 'A' is at most 25 (below 'A' it wraps round).
    const __m128i upper = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(c, a), span), zero);
    const __m128i umlaut =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, ae), _mm_cmpeq_epi16(c, oe)), _mm_cmpeq_epi16(c, ue));
    return _mm_add_epi16(c, _mm_and_si128(_mm_or_si128(upper, umlaut), step));
}

// The sum of the k lowered units weighted for the hash, modulo 2^32: each product of a unit and a
// weight of 32 bits is put together from products of 16 bits.
inline uint32_t blockHash(__m128i low, int k)
{
    const __m128i lo = _mm_load_si128(reinterpret_cast<const __m128i*>(kHashWeights.lo[k]));
    const __m128i hi = _mm_load_si128(reinterpret_cast<const __m128i*>(kHashWeights.hi[k]));
    const __m128i productLow = _mm_mullo_epi16(low, lo);
    const __m128i productHigh = _mm_add_epi16(_mm_mulhi_epu16(low, lo), _mm_mullo_epi16(low, hi));
    __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(productLow, productHigh),
                                _mm_unpackhi_epi16(productLow, productHigh));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
}
#endif

// Lowers the code units in place and gives the hash of the lowered text (ini::hashKey).
// Inlined into the reader's loop, where it lowers every key of a load. readable: the end of the
// code units that may be read and written back as they are, at p + n or beyond; from p + n on
// they are not changed.
[[gnu::always_inline]] inline uint32_t lowerInPlace(char16_t* p, qsizetype n,
                                                    const char16_t* readable = nullptr)
{
    uint32_t h = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight code units at a time, a last block shorter than eight too where it may be read whole.
    const qsizetype room = readable ? readable - p : n;
    for (; i < n && i + 8 <= room; i += 8) {
        auto* at = reinterpret_cast<__m128i*>(p + i);
        const __m128i c = _mm_loadu_si128(at);
        const __m128i low = lowerBlock(c);
        const int k = static_cast<int>(std::min<qsizetype>(8, n - i));
        if (k == 8) {
            _mm_storeu_si128(at, low);
        } else {
            const __m128i in = _mm_load_si128(reinterpret_cast<const __m128i*>(kHashWeights.inBlock[k]));
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(in, low), _mm_andnot_si128(in, c)));
        }
        h = h * kHashWeights.step[k] + blockHash(low, k);
    }
#else
    (void)readable;
#endif
    for (; i < n; ++i) {
        const char16_t c = lowerUnit(p[i]);
        p[i] = c;
        h = h * 33u + c;
    }
    return h;
}

// Whether the n code units at p, lowered (lowerUnit), are those at lowered; eight at a time.
bool equalsLowered(const char16_t* lowered, const char16_t* p, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        const __m128i low = lowerBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        const __m128i want = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lowered + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(low, want)) != 0xFFFF)
            return false;
    }
#endif
    for (; i < n; ++i) {
        if (lowered[i] != lowerUnit(p[i]))
            return false;
    }
    return true;
}

// Lowered as every key of the store is (MakeStringLower).
QString lowered(QStringView s)
{
    CTsmString text(s.toString());
    return MakeStringLower(text);
}

inline char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool equalAsciiNoCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (p[i] != q[i] && asciiLower(p[i]) != asciiLower(q[i]))
            return false;
    }
    return true;
}

// A hash of the text with A to Z lowered; four code units at a time go into four independent
// sums, so that long values do not wait for one multiplication after the other.
uint32_t hashAsciiNoCase(QStringView s)
{
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    uint32_t h0 = 0, h1 = 0, h2 = 0, h3 = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        h0 = h0 * 31u + asciiLower(p[i]);
        h1 = h1 * 31u + asciiLower(p[i + 1]);
        h2 = h2 * 31u + asciiLower(p[i + 2]);
        h3 = h3 * 31u + asciiLower(p[i + 3]);
    }
    for (; i < n; ++i)
        h0 = h0 * 31u + asciiLower(p[i]);
    return ((h0 * 0x9E3779B1u + h1) * 0x85EBCA77u + h2) * 0xC2B2AE3Du + h3 + static_cast<uint32_t>(n);
}

// An empty text that is not null, as the values and keys of empty entries have always been.
QString emptyText()
{
    static const QChar none;
    return QString(&none, 0);
}

// The entries of one section by value, with A to Z compared without case: the values a bare
// line may not repeat, and the values a list section has written. It holds node numbers of the
// store's entry pool, whose values do not change while the set is in use.
class ValueSet {
public:
    bool contains(const ini::Pool<QString>& pool, QStringView value, uint32_t hash) const
    {
        if (m_slots.empty())
            return false;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = home(hash);; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.node < 0)
                return false;
            if (s.hash == hash && equalAsciiNoCase(pool[s.node].value, value))
                return true;
        }
    }
    void insert(int32_t node, uint32_t hash)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        place(node, hash);
        ++m_count;
    }
    void clear()
    {
        if (m_count) {
            std::fill(m_slots.begin(), m_slots.end(), Slot());
            m_count = 0;
        }
    }

private:
    struct Slot {
        int32_t node = -1;
        uint32_t hash = 0;
    };
    size_t home(uint32_t hash) const
    {
        return static_cast<size_t>((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    void place(int32_t node, uint32_t hash)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = home(hash);
        while (m_slots[i].node >= 0)
            i = (i + 1) & mask;
        m_slots[i] = Slot{node, hash};
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        const size_t size = old.empty() ? 16 : old.size() * 2;
        m_slots.assign(size, Slot());
        m_shift = 64 - std::countr_zero(size);
        for (const Slot& s : old) {
            if (s.node >= 0)
                place(s.node, s.hash);
        }
    }
    std::vector<Slot> m_slots;
    int m_shift = 64;
    size_t m_count = 0;
};

// Keys and values that share the characters of one text: each is a view of the text that holds
// a reference to it, as Qt's own strings do, so each stays valid whatever becomes of the others.
// References are taken in batches; the text must outlive this object.
class SharedSlices {
public:
    // base: the text's characters, taken while the text was not shared.
    SharedSlices(QString& text, char16_t* base)
        : m_d(text.data_ptr().d_ptr()), m_base(base), m_end(base + text.size())
    {
    }
    SharedSlices(const SharedSlices&) = delete;
    SharedSlices& operator=(const SharedSlices&) = delete;
    ~SharedSlices() noexcept
    {
        if (m_credit)
            m_d->ref_.fetchAndSubRelaxed(m_credit);
    }
    // The characters from..from+n as a text of its own; the code unit after them becomes the
    // text's terminating NUL (it must be one the reader is done with).
    QString slice(qsizetype from, qsizetype n)
    {
        if (n == 0)
            return emptyText();
        if (m_credit == 0) {
            m_d->ref_.fetchAndAddRelaxed(kBatch);
            m_credit = kBatch;
        }
        --m_credit;
        m_base[from + n] = 0;
        return QString(QString::DataPointer(m_d, m_base + from, n));
    }
    // The end of the text's characters.
    const char16_t* end() const { return m_end; }

private:
    static constexpr int kBatch = 4096;
    QTypedArrayData<char16_t>* m_d;
    char16_t* m_base;
    const char16_t* m_end;
    int m_credit = 0;
};

// The keys "1", "2", ... of bare values, written one after another into texts of their own.
class CounterKeys {
public:
    explicit CounterKeys(std::vector<QString>& buffers) : m_buffers(buffers) {}
    QString make(QStringView digits)
    {
        if (!m_slices || m_used + digits.size() + 1 > kUnits) {
            m_slices.reset();
            m_buffers.emplace_back(kUnits, Qt::Uninitialized);
            m_base = reinterpret_cast<char16_t*>(m_buffers.back().data());
            m_slices = std::make_unique<SharedSlices>(m_buffers.back(), m_base);
            m_used = 0;
        }
        memcpy(m_base + m_used, digits.utf16(), static_cast<size_t>(digits.size()) * 2);
        QString key = m_slices->slice(m_used, digits.size());
        m_used += digits.size() + 1;
        return key;
    }

private:
    static constexpr qsizetype kUnits = 16384;
    std::vector<QString>& m_buffers;
    std::unique_ptr<SharedSlices> m_slices;
    char16_t* m_base = nullptr;
    qsizetype m_used = 0;
};

// The decimal digits of the number, in the buffer's last positions.
QStringView decimal(uint32_t n, char16_t (&buffer)[10])
{
    int i = 10;
    do {
        buffer[--i] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n);
    return QStringView(buffer + i, 10 - i);
}

// The first code unit c in [p, e), null when there is none.
inline const char16_t* findUnit(const char16_t* p, const char16_t* e, char16_t c)
{
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi16(static_cast<short>(c));
    for (; e - p >= 8; p += 8) {
        const unsigned m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), v)));
        if (m)
            return p + std::countr_zero(m) / 2;
    }
#endif
    for (; p < e; ++p) {
        if (*p == c)
            return p;
    }
    return nullptr;
}

// Lines of a text: line feeds plus one, and lines that start with "[". control: whether the text
// holds a code unit that only a quoted text holds (isControl) other than the line feeds.
struct LineCounts {
    size_t lines = 1;
    size_t sectionLines = 0;
    bool control = false;
};

#if defined(__x86_64__)
// The lines of the text from i on, sixteen code units at a time, added to c; the index it stopped
// at, where fewer than 17 code units are left. As the eight lanes of countLines.
__attribute__((target("avx2"))) qsizetype countLinesWide(const char16_t* p, qsizetype i, qsizetype n,
                                                         LineCounts& c)
{
    const __m256i lf = _mm256_set1_epi16(u'\n'), bracket = _mm256_set1_epi16(u'['),
                  ones = _mm256_set1_epi16(1);
    const __m256i high = _mm256_set1_epi16(static_cast<short>(0xFFE0)), zero = _mm256_setzero_si256(),
                  tab = _mm256_set1_epi16(u'\t'), four = _mm256_set1_epi16(u'\r' - u'\t');
    __m256i control = _mm256_setzero_si256();
    while (i + 17 <= n) {
        __m256i lines = _mm256_setzero_si256(), sections = _mm256_setzero_si256();
        for (int round = 0; round < 32767 && i + 17 <= n; ++round, i += 16) {
            const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
            const __m256i isLf = _mm256_cmpeq_epi16(here, lf);
            lines = _mm256_sub_epi16(lines, isLf);
            const __m256i below = _mm256_cmpeq_epi16(_mm256_and_si256(here, high), zero);
            const __m256i text =
                _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_sub_epi16(here, tab), four), zero);
            control = _mm256_or_si256(control, _mm256_andnot_si256(text, below));
            sections = _mm256_sub_epi16(sections, _mm256_and_si256(isLf, _mm256_cmpeq_epi16(next, bracket)));
        }
        // The lanes added up, neighbours first.
        alignas(32) int32_t v[2][8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(v[0]), _mm256_madd_epi16(lines, ones));
        _mm256_store_si256(reinterpret_cast<__m256i*>(v[1]), _mm256_madd_epi16(sections, ones));
        uint32_t found[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            for (const int32_t x : v[k])
                found[k] += static_cast<uint32_t>(x);
        }
        c.lines += found[0];
        c.sectionLines += found[1];
    }
    if (_mm256_movemask_epi8(control) != 0)
        c.control = true;
    return i;
}

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

LineCounts countLines(const char16_t* p, qsizetype n)
{
    LineCounts c;
    if (n > 0 && p[0] == u'[')
        ++c.sectionLines;
    qsizetype i = 0;
#if defined(__x86_64__)
    if (hasAvx2())
        i = countLinesWide(p, i, n, c);
#endif
#if defined(__SSE2__)
    // Each of the eight lanes counts its own finds (a match is -1, subtracted); the lanes are
    // added up before one of them could overflow.
    const __m128i lf = _mm_set1_epi16(u'\n'), bracket = _mm_set1_epi16(u'['), ones = _mm_set1_epi16(1);
    // Below 0x20 and not tab to carriage return (c - tab is at most four; below tab it wraps).
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFFE0)), zero = _mm_setzero_si128(),
                  tab = _mm_set1_epi16(u'\t'), four = _mm_set1_epi16(u'\r' - u'\t');
    __m128i control = _mm_setzero_si128();
    const auto sum = [&](__m128i lanes) {
        const __m128i pairs = _mm_madd_epi16(lanes, ones);
        alignas(16) int32_t v[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(v), pairs);
        return static_cast<size_t>(static_cast<uint32_t>(v[0]) + static_cast<uint32_t>(v[1]) +
                                   static_cast<uint32_t>(v[2]) + static_cast<uint32_t>(v[3]));
    };
    while (i + 9 <= n) {
        __m128i lines = _mm_setzero_si128(), sections = _mm_setzero_si128();
        for (int round = 0; round < 32767 && i + 9 <= n; ++round, i += 8) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            const __m128i isLf = _mm_cmpeq_epi16(here, lf);
            lines = _mm_sub_epi16(lines, isLf);
            const __m128i below = _mm_cmpeq_epi16(_mm_and_si128(here, high), zero);
            const __m128i text = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(here, tab), four), zero);
            control = _mm_or_si128(control, _mm_andnot_si128(text, below));
            sections = _mm_sub_epi16(sections, _mm_and_si128(isLf, _mm_cmpeq_epi16(next, bracket)));
        }
        c.lines += sum(lines);
        c.sectionLines += sum(sections);
    }
    if (_mm_movemask_epi8(control) != 0)
        c.control = true;
#endif
    for (; i < n; ++i) {
        if (p[i] != u'\n' && isControl(p[i]))
            c.control = true;
        if (p[i] == u'\n') {
            ++c.lines;
            if (i + 1 < n && p[i + 1] == u'[')
                ++c.sectionLines;
        }
    }
    return c;
}

// The sections whose entries are the names of a list, one bare value per name.
constexpr QStringView kListSections[] = {
    u"[projekte]",        u"[klimaorte]",        u"[wetterorte]",
    u"[sonnenorte]",      u"[tarife]",           u"[wpumpen]",
    u"[umhuellungenabs]", u"[materialienabs]",   u"[frostschutzmittel]",
    u"[bodenorte]",       u"[bodenarten]",       u"[laender]",
    u"[solaranlagen]",    u"[solarkollektoren]", u"[kollektorensolar]",
    u"[h\u00E4user]",     u"[wquellen]",         u"[kuehlanlagen]",
    u"[abluftanlagen]",   u"[wpmanager]",        u"[pvanlagen]",
    u"[kollektorenpv]",
};

bool isListSection(QStringView key)
{
    for (QStringView name : kListSections) {
        if (equalAsciiNoCase(key, name))
            return true;
    }
    return false;
}

QString sectionKey(QStringView name)
{
    return QLatin1Char('[') + lowered(name) + QLatin1Char(']');
}

// The section's name: its key without the brackets.
QStringView sectionName(QStringView key)
{
    if (key.startsWith(u'['))
        key = key.sliced(1);
    if (key.endsWith(u']'))
        key.chop(1);
    return key;
}

bool isNumber(QStringView key)
{
    return !key.isEmpty() &&
           std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString caption()
{
    return CTsmString::languageText(txt::ProductName);
}

CIniFile::DiskState diskState(const struct stat& st)
{
    CIniFile::DiskState d;
    d.dev = static_cast<uint64_t>(st.st_dev);
    d.ino = static_cast<uint64_t>(st.st_ino);
    d.size = static_cast<int64_t>(st.st_size);
    d.mtimeSec = st.st_mtim.tv_sec;
    d.mtimeNsec = st.st_mtim.tv_nsec;
    d.ctimeSec = st.st_ctim.tv_sec;
    d.ctimeNsec = st.st_ctim.tv_nsec;
    return d;
}

std::optional<CIniFile::DiskState> stateOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return diskState(st);
}

QString readOpenFile(int fd, const QString& path, qsizetype expected);

// Files from this size on are taken through a mapping (readOpenFile).
constexpr qsizetype kMapFrom = qsizetype{8} << 20;

// How long a program that writes a file in place may pause between two writes, in milliseconds.
constexpr int64_t kQuietMs = 50;

// How long until the file of the state has held still long enough to be whole: 0 when its last
// write is kQuietMs old, or when it was put in its place (renamed) after its last write, as a
// save puts the file it wrote whole; at most kQuietMs.
int64_t msUntilSettled(const CIniFile::DiskState& s)
{
    if (s.ctimeSec > s.mtimeSec || (s.ctimeSec == s.mtimeSec && s.ctimeNsec > s.mtimeNsec))
        return 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t age =
        (int64_t(now.tv_sec) - s.mtimeSec) * 1000 + (int64_t(now.tv_nsec) - s.mtimeNsec) / 1000000;
    return std::clamp<int64_t>(kQuietMs - age, 0, kQuietMs);
}

// Reads the whole file as text: UTF-16LE after a first byte FF or FE (the two bytes of the mark
// skipped; an odd last byte is no code unit), else single-byte text, each byte the character of
// the same number. UTF-16 bytes are read straight into the text's code units. state: the file's
// state when it was opened; steady: whether it was the same when it had been read and the path
// still named it, so that the text is one version of the file.
QString readText(const QString& path, CIniFile::DiskState* state = nullptr, bool* steady = nullptr,
                 bool regular = false)
{
    // A pipe would block the program and a device could feed it without end. regular: the caller
    // has just found a regular file at the path.
    if (!regular)
        fw::requireFileOrNothing(path);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fw::FileException::fromErrno(errno, path);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw fw::FileException::fromErrno(errno, path);
    const CIniFile::DiskState before = diskState(st);
    if (state)
        *state = before;
    QString text = readOpenFile(fd, path, st.st_size > 0 ? static_cast<qsizetype>(st.st_size) : 0);
    if (steady) {
        // The path still names the file that was read (same device and inode), and that file is
        // as it was when it was opened.
        struct stat named {};
        *steady = ::stat(native.constData(), &named) == 0 && diskState(named) == before;
    }
    return text;
}

QString readOpenFile(int fd, const QString& path, qsizetype expected)
{
    // Reads into the buffer until it is full, the file ends, or a read that came back short has
    // brought the bytes the file was expected to hold (want): a file that ends there needs no
    // read that finds its end, and one that grew meanwhile is read again (steady in readText).
    // The bytes read.
    auto readInto = [&](char* buffer, size_t size, size_t want) {
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd, buffer + done, size - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw fw::FileException::fromErrno(errno, path);
            }
            if (n == 0)
                break;
            done += static_cast<size_t>(n);
            if (done >= want && done < size)
                break;
        }
        return done;
    };
    // The whole file, its mark included, goes straight into the code units of one text. One code
    // unit more than the file should hold, so that a file that ends as expected fills no buffer;
    // a file that grew meanwhile is read on.
    QString text(expected / 2 + 1, Qt::Uninitialized);
    ini::preferHugePages(text.constData(), static_cast<size_t>(text.size()) * 2);
    qsizetype bytes = 0;
    // A large file's bytes are taken through a mapping, which costs less than reading them; what
    // it may have grown by since is read. A file shortened meanwhile is read as usual. A small
    // file costs less to read than to map.
    if (expected >= kMapFrom) {
        const fw::MappedFile mapped(fd, static_cast<size_t>(expected));
        if (mapped.copy(0, text.data(), static_cast<size_t>(expected)) &&
            ::lseek(fd, expected, SEEK_SET) == expected)
            bytes = expected;
        else if (::lseek(fd, 0, SEEK_SET) != 0)
            throw fw::FileException::fromErrno(errno, path);
    }
    for (;;) {
        const size_t room = static_cast<size_t>(text.size()) * 2 - static_cast<size_t>(bytes);
        const size_t want = bytes < expected ? static_cast<size_t>(expected - bytes) : 0;
        const size_t n = readInto(reinterpret_cast<char*>(text.data()) + bytes, room, want);
        bytes += static_cast<qsizetype>(n);
        if (n < room)
            break;
        text.resize(text.size() * 2);
    }
    const auto* const head = reinterpret_cast<const unsigned char*>(text.constData());
    if (bytes == 0)
        return QString();
    if (head[0] == 0xFF || head[0] == 0xFE) {
        if (bytes < 2)
            return QString();
        text.resize(bytes / 2);
        // Taking the mark off the front moves where the text begins; nothing is copied.
        text.remove(0, 1);
        return text;
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(head), bytes);
}

// Writes every byte; 0 or the error number.
int writeAll(int fd, const char* p, size_t left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// Copies n code units; short texts, the most, without a call.
inline void copyUnits(char16_t* d, const char16_t* s, size_t n)
{
    const size_t bytes = n * 2;
    auto* dst = reinterpret_cast<char*>(d);
    const auto* src = reinterpret_cast<const char*>(s);
    if (bytes > 32) {
        memcpy(dst, src, bytes);
    } else if (bytes >= 16) {
        // Two copies of 16 bytes that overlap in the middle.
        char a[16], b[16];
        memcpy(a, src, 16);
        memcpy(b, src + bytes - 16, 16);
        memcpy(dst, a, 16);
        memcpy(dst + bytes - 16, b, 16);
    } else if (bytes >= 8) {
        uint64_t a, b;
        memcpy(&a, src, 8);
        memcpy(&b, src + bytes - 8, 8);
        memcpy(dst, &a, 8);
        memcpy(dst + bytes - 8, &b, 8);
    } else if (bytes >= 4) {
        uint32_t a, b;
        memcpy(&a, src, 4);
        memcpy(&b, src + bytes - 4, 4);
        memcpy(dst, &a, 4);
        memcpy(dst + bytes - 4, &b, 4);
    } else if (bytes == 2) {
        *d = *s;
    }
}

// What saves keep from one to the next, so that a save needs neither fresh memory, which the
// system hands out zeroed page by page, nor a new thread: the buffers of the text and two threads,
// one that writes the pieces of a large text and one that makes them durable while it goes on. A
// save that finds both busy (other saves in the process at the same time) has a writer of its own
// and leaves the rest to its fsync.
class SaveResources {
public:
    // 256 KB: large enough that the writes cost little, small enough to stay in the cache.
    static constexpr size_t kUnits = size_t{1} << 17;

    // A buffer of kUnits code units.
    static char16_t* takeBuffer()
    {
        {
            const std::lock_guard lock(kept().m_mutex);
            if (!kept().m_buffers.empty()) {
                char16_t* b = kept().m_buffers.back();
                kept().m_buffers.pop_back();
                return b;
            }
        }
        auto* p = static_cast<char16_t*>(std::malloc(kUnits * 2));
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    // Gives the buffer back (null does nothing); a few are kept, the rest freed.
    static void giveBuffer(char16_t* b) noexcept
    {
        if (!b)
            return;
        {
            const std::lock_guard lock(kept().m_mutex);
            if (kept().m_buffers.size() < kKeptBuffers) {
                kept().m_buffers.push_back(b);
                return;
            }
        }
        std::free(b);
    }
    // Runs the task on a kept thread that waits; false when none does or none can be had.
    static bool runOnKeptThread(std::function<void()>& task) noexcept
    {
        try {
            SaveResources& k = kept();
            const std::lock_guard lock(k.m_mutex);
            for (Worker& w : k.m_workers) {
                if (!w.started) {
                    // Detached: it waits for tasks as long as the process lives.
                    std::thread([&k, &w] { k.run(w); }).detach();
                    w.started = true;
                }
                if (w.task)
                    continue;
                w.task = std::move(task);
                k.m_changed.notify_all();
                return true;
            }
        } catch (...) {
        }
        return false;
    }

private:
    static constexpr size_t kKeptBuffers = 8;
    struct Worker {
        // The task being run; empty while the thread waits.
        std::function<void()> task;
        bool started = false;
    };

    static SaveResources& kept()
    {
        static SaveResources* resources = new SaveResources; // never destroyed: see the threads
        return *resources;
    }
    [[noreturn]] void run(Worker& w)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&w] { return bool(w.task); });
            lock.unlock();
            w.task();
            lock.lock();
            w.task = nullptr;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<char16_t*> m_buffers;
    Worker m_workers[2];
};

} // namespace

// The text of a file as the store writes it, written to the file as it is built: its code units
// gather in a buffer of a fixed size, so that a save of any size needs no more memory than a few
// such buffers. A text larger than its first buffer is written by another thread while the next
// buffer is built, and the disk of a large text is asked to start writing as pieces arrive and
// to make them durable, so that building the text, copying it to the system and the disk's work
// overlap; the fsync after the last piece then waits for less.
class CIniText {
public:
    // fd: the file, written from its current offset; mark: the text starts with the byte-order
    // mark.
    CIniText(int fd, bool mark) : m_fd(fd)
    {
        m_data = SaveResources::takeBuffer();
        if (mark)
            m_data[m_size++] = kByteOrderMark;
    }
    CIniText(const CIniText&) = delete;
    CIniText& operator=(const CIniText&) = delete;
    ~CIniText()
    {
        stopWriter();
        stopSyncer();
        SaveResources::giveBuffer(m_data);
        for (char16_t* b : m_free)
            SaveResources::giveBuffer(b);
    }

    void put(QStringView s) { append(s.utf16(), static_cast<size_t>(s.size())); }
    void put(char16_t c)
    {
        if (m_size == m_limit)
            drain();
        m_data[m_size++] = c;
    }
    void line(QStringView s)
    {
        const size_t n = static_cast<size_t>(s.size());
        if (m_limit - m_size < n + 1) {
            put(s);
            put(u'\n');
            return;
        }
        copyUnits(m_data + m_size, s.utf16(), n);
        m_data[m_size + n] = u'\n';
        m_size += n + 1;
    }
    // A key=value line; blank: a blank before the key.
    void entry(bool blank, QStringView key, QStringView value)
    {
        const size_t k = static_cast<size_t>(key.size()), v = static_cast<size_t>(value.size());
        const size_t n = (blank ? 1 : 0) + k + v + 2;
        if (m_limit - m_size < n) {
            if (blank)
                put(u' ');
            put(key);
            put(u'=');
            put(value);
            put(u'\n');
            return;
        }
        char16_t* p = m_data + m_size;
        if (blank)
            *p++ = u' ';
        copyUnits(p, key.utf16(), k);
        p[k] = u'=';
        copyUnits(p + k + 1, value.utf16(), v);
        p[k + 1 + v] = u'\n';
        m_size += n;
    }
    // Writes what is left, once the pieces before it are written; 0 or the error number of the
    // first write that failed (after which nothing more is written).
    int finish()
    {
        stopWriter();
        // The syncer may still be at work: what it finds counts as much as this write's error.
        int error = errorSoFar();
        if (!error && m_size > 0)
            error = writeAll(m_fd, reinterpret_cast<const char*>(m_data), m_size * 2);
        m_size = 0;
        stopSyncer();
        if (!m_error)
            m_error = error;
        return m_error;
    }

private:
    static constexpr size_t kUnits = SaveResources::kUnits;
    // 64 KB: a text that fits is written at once, a larger one starts the writer when it is full.
    static constexpr size_t kFirstUnits = size_t{1} << 15;
    // The buffers of a large text: one being built, the others on their way to the file.
    static constexpr size_t kBuffers = 4;
    // The disk is asked to write what lies more than this behind the end of what was written: a
    // file smaller than that goes to the disk whole with the fsync, which costs less than in
    // pieces; a larger one goes on its way as the text goes on.
    static constexpr off_t kLag = off_t{1} << 20;

    void append(const char16_t* p, size_t n)
    {
        while (m_limit - m_size < n) {
            const size_t part = m_limit - m_size;
            copyUnits(m_data + m_size, p, part);
            m_size = m_limit;
            drain();
            p += part;
            n -= part;
        }
        copyUnits(m_data + m_size, p, n);
        m_size += n;
    }
    // Hands the full buffer to the writer and goes on in a free one.
    void drain()
    {
        if (!m_writing) {
            for (size_t i = 1; i < kBuffers; ++i)
                m_free.push_back(SaveResources::takeBuffer());
            std::function<void()> task = [this] { write(); };
            if (!SaveResources::runOnKeptThread(task))
                m_own = std::thread(task);
            m_writing = true;
        }
        std::unique_lock lock(m_mutex);
        m_full.push_back({m_data, m_size});
        m_data = nullptr;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_free.empty(); });
        m_data = m_free.back();
        m_free.pop_back();
        m_size = 0;
        m_limit = kUnits;
    }
    // The writer's loop: the full buffers in their order, each written and its writing to the disk
    // started; after an error the rest only goes back. Once it says it is done it no longer
    // touches the text, which may be gone by then.
    void write()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_full.empty() || m_stop; });
            if (m_full.empty())
                break;
            const auto [buffer, units] = m_full.front();
            m_full.erase(m_full.begin());
            int error = m_error;
            lock.unlock();
            if (!error) {
                error = writeAll(m_fd, reinterpret_cast<const char*>(buffer), units * 2);
                const off_t end = error ? -1 : ::lseek(m_fd, 0, SEEK_CUR);
                if (end >= 0 && m_started < 0)
                    m_started = end - static_cast<off_t>(units * 2);
                if (end >= 0 && end - kLag > m_started) {
                    ::sync_file_range(m_fd, m_started, end - kLag - m_started, SYNC_FILE_RANGE_WRITE);
                    m_started = end - kLag;
                    startSyncer();
                }
            }
            lock.lock();
            if (!m_error)
                m_error = error;
            m_asked = m_started;
            m_free.push_back(buffer);
            m_changed.notify_all();
        }
        m_done = true;
        m_changed.notify_all();
    }
    // Starts the syncer, once the disk has been asked to write a piece; the writer's. Without a
    // kept thread the fsync after the last piece does it all.
    void startSyncer()
    {
        if (m_syncerAsked)
            return;
        m_syncerAsked = true;
        std::function<void()> task = [this] { sync(); };
        const bool started = SaveResources::runOnKeptThread(task);
        const std::lock_guard lock(m_mutex);
        m_syncing = started;
    }
    // The syncer's loop: the pieces the disk was asked to write are made durable while the text
    // goes on, so that the fsync after the last piece has little left to do (a disk with a cache
    // of its own takes as long to make a piece durable that it wrote long before as one it has
    // just been given). It stops once the text is complete. Its first error is the text's: the
    // fsync after it would no longer report it.
    void sync()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || m_asked > m_synced; });
            if (m_stop)
                break;
            const off_t upTo = m_asked;
            lock.unlock();
            const int error = ::fdatasync(m_fd) == 0 ? 0 : errno;
            lock.lock();
            if (!m_error)
                m_error = error;
            m_synced = upTo;
        }
        m_syncDone = true;
        m_changed.notify_all();
    }
    int errorSoFar()
    {
        const std::lock_guard lock(m_mutex);
        return m_error;
    }
    // Waits until the syncer is done, when one runs.
    void stopSyncer()
    {
        std::unique_lock lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_syncing || m_syncDone; });
    }
    // Waits until the writer has written every full buffer and is done.
    void stopWriter()
    {
        if (!m_writing)
            return;
        {
            std::unique_lock lock(m_mutex);
            m_stop = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_done; });
        }
        if (m_own.joinable())
            m_own.join();
        m_writing = false;
    }

    int m_fd;
    char16_t* m_data = nullptr;
    size_t m_size = 0;
    // Where the buffer being built counts as full.
    size_t m_limit = kFirstUnits;
    bool m_writing = false;
    // Shared with the writer under the mutex once it runs.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<char16_t*, size_t>> m_full;
    std::vector<char16_t*> m_free;
    bool m_stop = false;
    bool m_done = false;
    int m_error = 0;
    // The writer's: where the part of the file starts that the disk was not yet asked to write, and
    // whether the syncer was asked for.
    off_t m_started = -1;
    bool m_syncerAsked = false;
    // Shared under the mutex: the end of what the disk was asked to write, the end of what the
    // syncer made durable, whether it runs and whether it is done.
    off_t m_asked = -1;
    off_t m_synced = -1;
    bool m_syncing = false;
    bool m_syncDone = false;
    // The writer's thread when the kept one was busy.
    std::thread m_own;
};

namespace {

// Temporary files of a save: ".<file>.<process id>-<8 hex digits>.tmp" beside the file. The save
// that writes one holds an exclusive lock on it until it has taken the file's place, so a temporary
// file that can be locked is one that a crash or a kill cut short. Files of the older form
// ".<file>.<8 hex digits>.tmp" are left by earlier versions.
struct TempName {
    bool matches = false;
    pid_t pid = 0; // 0 for the older form
};

bool isLowerHex(QStringView s)
{
    return std::all_of(s.begin(), s.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

TempName parseTempName(QStringView name, QStringView prefix)
{
    TempName t;
    if (name.size() < prefix.size() + 4 || !name.startsWith(prefix) || !name.endsWith(u".tmp"))
        return t;
    const QStringView middle = name.sliced(prefix.size(), name.size() - prefix.size() - 4);
    if (middle.size() == 8) {
        t.matches = isLowerHex(middle);
        return t;
    }
    const qsizetype dash = middle.indexOf(u'-');
    if (dash < 1 || dash > 10 || middle.size() - dash - 1 != 8 || !isLowerHex(middle.sliced(dash + 1)) ||
        !isNumber(middle.first(dash)))
        return t;
    bool ok = false;
    const qlonglong pid = middle.first(dash).toLongLong(&ok);
    if (!ok || pid <= 0 || pid > 0x7fffffff)
        return t;
    t.matches = true;
    t.pid = static_cast<pid_t>(pid);
    return t;
}

// Removes the temporary files of saves of the file that a crash or a kill cut short; a file that
// another save is writing stays.
void removeStaleTemporaries(const QFileInfo& target)
{
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            continue;
        const TempName t = parseTempName(QFile::decodeName(entry->d_name), prefix);
        // This process's own temporary files belong to saves still running in it: a failed
        // save removes its file itself.
        if (!t.matches || t.pid == self)
            continue;
        const QByteArray file = folder + '/' + entry->d_name;
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        bool stale = false;
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            // Still the same file under the name: a save that renamed it has let go of it.
            struct stat opened {
            }, named{};
            stale = ::fstat(fd, &opened) == 0 && ::lstat(file.constData(), &named) == 0 &&
                    opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && opened.st_nlink > 0 &&
                    S_ISREG(opened.st_mode);
        } else if (errno != EWOULDBLOCK && t.pid > 0) {
            // A file system without locks: the writer's process tells.
            stale = ::kill(t.pid, 0) != 0 && errno == ESRCH;
        }
        if (stale)
            ::unlink(file.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// The file a path names in the end, its symbolic links followed (it need not exist): a save
// writes beside it and renames over it, so that a link stays a link.
QString resolvedPath(const QString& path)
{
    QString p = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < 40; ++i) {
        const QFileInfo info(p);
        if (!info.isSymLink())
            break;
        p = info.symLinkTarget();
    }
    return p;
}

// Closes descriptors on a thread of its own. The last close of a file that a save has replaced
// frees the file's blocks, which on a large file takes milliseconds (longer where the file system
// discards freed blocks); nobody waits for that, so the save need not either. The thread lives as
// long as the process and is started by the first file it closes.
class BackgroundCloser {
public:
    // Closes the descriptor in the background, or at once when no thread can be had.
    static void close(int fd) noexcept
    {
        try {
            static BackgroundCloser* closer = new BackgroundCloser; // never destroyed: see the thread
            {
                const std::lock_guard lock(closer->m_mutex);
                closer->m_fds.push_back(fd);
            }
            closer->m_waiting.notify_one();
        } catch (...) {
            ::close(fd);
        }
    }

private:
    BackgroundCloser()
    {
        // Detached: the process's end closes what is left, and the closer's state outlives it.
        std::thread([this] { run(); }).detach();
    }
    [[noreturn]] void run()
    {
        std::vector<int> fds;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_waiting.wait(lock, [this] { return !m_fds.empty(); });
                fds.swap(m_fds);
            }
            for (int fd : fds)
                ::close(fd);
            fds.clear();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::vector<int> m_fds;
};

// The exclusive lock of a save on the file it replaces, held from the save's look at the file until
// the new file has taken its place. It is an open file description lock (fcntl) on a byte far
// beyond any end of the file (CIniFile::kSaveLockByte):
// - the kernel releases it when the process ends, however it ends, so a kill leaves no lock;
// - closing another descriptor of the file does not release it, as it would a process's POSIX
//   lock (the save reads the file again while it holds the lock);
// - on a network file system it reaches the server, so that programs on other machines see it;
// - it covers no byte of the file, so that where a server enforces byte-range locks no reader
//   waits for it.
// Where the file system knows no such locks, flock() stands in; where it knows no locks at all,
// the save goes on without one.
// Each save puts a new file in the place of the old one. The new file is locked before it takes
// the name, and the old one's lock is let go once it has: a save that waited on the old file
// finds that the path names another, and queues for that one. Saves queue on the byte after the
// lock's (a turnstile, held while waiting for the lock), so that a program that saves again at
// once does not overtake one that waits. A file that is missing is made, empty, to hold the lock;
// the save then puts its file in its place, and a failed save removes it again.
class SaveLock {
public:
    enum class Waited { Locked, TimedOut };

    // path: the store's file; waitMs: how long other saves may hold the lock.
    SaveLock(const QString& path, int waitMs, Waited& result) : m_path(path)
    {
        // A constructor that throws runs no destructor: the lock and a file made for it go here.
        try {
            acquire(path, waitMs, result);
        } catch (...) {
            release();
            throw;
        }
    }
    ~SaveLock()
    {
        release();
        if (m_oldFd >= 0)
            BackgroundCloser::close(m_oldFd);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The file the path names in the end.
    const QString& target() const { return m_target; }
    // Whether the file was missing and the lock made it.
    bool created() const { return m_created; }
    const struct stat& status() const { return m_stat; }

    // Locks the new file (its open descriptor), before it takes the file's place.
    void lockNew(int fd) const
    {
        if (m_useFlock)
            ::flock(fd, LOCK_EX | LOCK_NB);
        else
            setLock(fd, CIniFile::kSaveLockByte);
    }
    // The new file has the file's place: the lock of the old one goes, the new one's is held from
    // now on (its descriptor is this lock's).
    void moveTo(int fd)
    {
        m_created = false;
        // The old file's lock goes now, so that a save waiting on it goes on at once; its
        // descriptor, the old file's last when no one else reads it, is closed in the background
        // once the save is done.
        if (m_useFlock) {
            ::flock(m_fd, LOCK_UN);
        } else {
            setLock(m_fd, CIniFile::kSaveLockByte, F_UNLCK);
        }
        m_oldFd = m_fd;
        m_fd = fd;
    }

private:
    void acquire(const QString& path, int waitMs, Waited& result)
    {
        QElapsedTimer clock;
        clock.start();
        for (int attempt = 0;; ++attempt) {
            m_target = resolvedPath(path);
            const QByteArray native = QFile::encodeName(m_target);
            m_created = false;
            m_fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (m_fd < 0 && errno == ENOENT) {
                m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
                m_created = m_fd >= 0;
                if (m_fd < 0 && errno == EEXIST && attempt < 1000)
                    continue;
            }
            if (m_fd < 0) {
                // A link made in the meantime is followed on the next round.
                if (errno == ELOOP && attempt < 1000)
                    continue;
                throw fw::FileException::fromErrno(errno, path);
            }
            if (!lock(clock, waitMs)) {
                result = Waited::TimedOut;
                return;
            }
            struct stat named {};
            if (::fstat(m_fd, &m_stat) != 0)
                throw fw::FileException::fromErrno(errno, path);
            // Still the file of the path: a save that held the lock has put another in its place.
            if (m_stat.st_nlink > 0 && ::lstat(native.constData(), &named) == 0 &&
                named.st_dev == m_stat.st_dev && named.st_ino == m_stat.st_ino)
                break;
            if (attempt >= 1000)
                throw fw::FileException::fromErrno(EAGAIN, path);
            release();
        }
        if (!S_ISREG(m_stat.st_mode))
            fw::requireFileOrNothing(m_target);
        result = Waited::Locked;
    }

    static bool setLock(int fd, int64_t byte, short type = F_WRLCK)
    {
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(byte);
        fl.l_len = 1;
        return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
    }
    // Takes the lock, waiting as long as another save holds it and the time allows; false when
    // the time ran out. A file system without locks gives true at once.
    bool lock(const QElapsedTimer& clock, int waitMs)
    {
        enum class Got { Yes, Busy, NoLocks };
        auto take = [&](int64_t byte) {
            for (;;) {
                if (m_useFlock ? ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 : setLock(m_fd, byte))
                    return Got::Yes;
                const int e = errno;
                if (!m_useFlock && e == EINVAL) {
                    m_useFlock = true;
                    continue;
                }
                if (e != EAGAIN && e != EACCES && e != EWOULDBLOCK && e != EINTR)
                    return Got::NoLocks;
                if (clock.elapsed() >= waitMs)
                    return Got::Busy;
                ::usleep(1000);
            }
        };
        const int64_t turnstile = CIniFile::kSaveLockByte + 1;
        const Got queued = take(turnstile);
        if (queued == Got::Busy)
            return false;
        if (m_useFlock)
            return true; // flock() knows the whole file alone, and the turnstile was the lock
        const Got got = take(CIniFile::kSaveLockByte);
        if (queued == Got::Yes)
            setLock(m_fd, turnstile, F_UNLCK);
        return got != Got::Busy;
    }
    void release()
    {
        if (m_fd < 0)
            return;
        if (m_created) {
            // The empty file made for the lock goes again, unless something else took its place.
            const QByteArray native = QFile::encodeName(m_target);
            struct stat named {
            }, own{};
            if (::fstat(m_fd, &own) == 0 && own.st_size == 0 && ::lstat(native.constData(), &named) == 0 &&
                named.st_dev == own.st_dev && named.st_ino == own.st_ino)
                ::unlink(native.constData());
        }
        ::close(m_fd);
        m_fd = -1;
    }

    QString m_path;
    QString m_target;
    int m_fd = -1;
    // The replaced file's descriptor, closed once the save is done (moveTo).
    int m_oldFd = -1;
    bool m_created = false;
    bool m_useFlock = false;
    struct stat m_stat {};
};

// Writes a text to the open file; 0 or the error number.
using TextWriter = std::function<int(int fd)>;

// Writes the text as a new file beside the target, which then takes the target's place: a failure
// at any point leaves the old file as it was. path: the file's name for errors; old: the status
// of the file replaced, none when there is none; lock: the save lock on the file, which moves to
// the new file. The state of the new file under its name.
CIniFile::DiskState writeBeside(const QString& target, const QString& path, const TextWriter& text,
                                const struct stat* old, SaveLock* lock = nullptr)
{
    const QFileInfo targetInfo(target);
    const QByteArray nativeTarget = QFile::encodeName(target);
    // What saves cut short left goes first: each such file is as large as the file, and a folder
    // full of them may leave no room for this one.
    removeStaleTemporaries(targetInfo);

    QByteArray nativeTemp;
    int fd = -1;
    int openError = EEXIST;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        const QString temp = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                             QStringLiteral(".%1-%2.tmp")
                                 .arg(::getpid())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        nativeTemp = QFile::encodeName(temp);
        fd = ::open(nativeTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            openError = errno;
            if (openError != EEXIST)
                break;
            continue;
        }
        // The lock tells other saves that this file is being written. One that found the file
        // unlocked in the moment before may have removed it: then another name is taken.
        struct stat st {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                ::close(fd);
                fd = -1;
                openError = EEXIST;
            }
        } else if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            openError = EEXIST;
        }
    }
    if (fd < 0)
        throw fw::FileException::fromErrno(openError, path);
    // The lock lasts as long as one of the two stays open: lockFd until the file has its name.
    int lockFd = ::dup(fd);
    int err = lockFd < 0 ? errno : 0;
    if (!err && old && ::fchmod(fd, old->st_mode & 07777) != 0)
        err = errno;
    if (!err) {
        try {
            err = text(fd);
        } catch (...) {
            ::close(fd);
            ::close(lockFd);
            ::unlink(nativeTemp.constData());
            throw;
        }
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    // A look at the file's times before the rename makes the rename stamp it later than its last
    // write, which tells readers that it was put in its place whole (msUntilSettled).
    struct stat st {};
    if (!err && ::fstat(fd, &st) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && lock)
        lock->lockNew(lockFd);
    if (!err && ::rename(nativeTemp.constData(), nativeTarget.constData()) != 0)
        err = errno;
    if (err)
        ::unlink(nativeTemp.constData());
    struct stat written {};
    if (!err && ::fstat(lockFd, &written) != 0)
        err = errno;
    if (!err && lock) {
        lock->moveTo(lockFd);
        lockFd = -1;
    }
    if (lockFd >= 0)
        ::close(lockFd);
    if (err)
        throw fw::FileException::fromErrno(err, path);
    // Makes the new name itself durable; a failure here no longer endangers either file.
    const int dirFd =
        ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // A save cut short while this one was writing left its file too.
    removeStaleTemporaries(targetInfo);
    return diskState(written);
}

// Replaces a file other than the store's own as a whole.
void replaceFile(const QString& path, const TextWriter& text)
{
    fw::requireFileOrNothing(path);
    const QString target = resolvedPath(path);
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(nativeTarget.constData(), &old) == 0;
    // A file that may not be written is not replaced either.
    if (exists && ::access(nativeTarget.constData(), W_OK) != 0)
        throw fw::FileException::fromErrno(errno, path);
    writeBeside(target, path, text, exists ? &old : nullptr);
}

// The line that says that a file holds quoted texts, as the file holds it.
QByteArray quotedMarkerLine()
{
    const QString line = QString::fromUtf16(CIniFile::kQuotedMarker) + QLatin1Char('\n');
    return QByteArray(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
}

// Appends the text to the file; a file that is new or empty starts with the byte-order mark, and
// with the marker line when the text holds quoted texts. (Behind the start of a file that holds
// other texts the marker cannot stand: there quoted texts read as they are written.) text: writes
// the text to the descriptor, starting with the mark when told so.
void appendToFile(const QString& path, const std::function<int(int fd, bool mark)>& text, bool quoted)
{
    fw::requireFileOrNothing(path);
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fw::FileException::fromErrno(errno, path);
    struct Closer {
        int fd;
        ~Closer()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } closer{fd};
    int err = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        err = errno;
    if (!err) {
        // The text goes to the file as it is written: one cut short leaves the file as it was.
        try {
            const bool starts = st.st_size == 0;
            if (starts && quoted) {
                QByteArray head("\xFF\xFE", 2);
                head += quotedMarkerLine();
                err = writeAll(fd, head.constData(), static_cast<size_t>(head.size()));
                if (!err)
                    err = text(fd, false);
            } else {
                err = text(fd, starts);
            }
        } catch (...) {
            (void)::ftruncate(fd, st.st_size);
            throw;
        }
        if (err)
            (void)::ftruncate(fd, st.st_size);
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    closer.fd = -1;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (err)
        throw fw::FileException::fromErrno(err, path);
}

} // namespace

void CIniFile::setErrorRoutine(ErrorRoutine routine)
{
    s_errorRoutine = routine ? routine : &ThrowGlobError;
}

void CIniFile::raise(unsigned int textId, const QString& detail)
{
    s_errorRoutine.load()(textId, CTsmString(detail));
    // A routine that returns still ends the operation.
    throw fw::UserException(detail);
}

bool CIniFile::IsFirmReadMode()
{
    return s_firmRead;
}

bool CIniFile::IsFirmWriteMode()
{
    return s_firmWrite;
}

void CIniFile::ResetFirmModes()
{
    s_firmRead = false;
    s_firmWrite = false;
}

void CIniFile::SetFirmModes(bool read, bool write)
{
    s_firmRead = read;
    s_firmWrite = write;
}

CIniFile::CIniFile(int bibo) : m_iBibo(bibo) {}

int CIniFile::s_lockWaitMs = 20000;

// The one prefetch of the process; its thread is joined before its store is looked at.
struct CIniFilePrefetch {
    std::mutex mutex;
    std::thread thread;
    QString path;
    int bibo = 0;
    bool firmReadBefore = false;
    // Set by the thread: the store read, the firm modes its file set, the file's state.
    std::unique_ptr<CIniFile> file;
    CIniFile::FirmModes firm;
    std::optional<CIniFile::DiskState> state;

    ~CIniFilePrefetch() { join(); }
    void join()
    {
        if (thread.joinable())
            thread.join();
    }
    static CIniFilePrefetch& instance()
    {
        static CIniFilePrefetch p;
        return p;
    }
};

void CIniFile::Prefetch(const CTsmString& path, int bibo)
{
    CIniFilePrefetch& p = CIniFilePrefetch::instance();
    const std::lock_guard lock(p.mutex);
    p.join();
    p.path = path;
    p.bibo = bibo;
    p.firmReadBefore = s_firmRead;
    p.file.reset();
    p.state.reset();
    p.firm = FirmModes{p.firmReadBefore, false};
    p.thread = std::thread([&p] {
        try {
            auto file = std::make_unique<CIniFile>(p.bibo);
            DiskState state;
            bool steady = false;
            QString text = readText(p.path, &state, &steady);
            if (!steady || msUntilSettled(state) > 0)
                return;
            file->parse(text, &p.firm);
            p.state = state;
            p.file = std::move(file);
        } catch (...) {
            // The load reads the file itself and meets the error there.
        }
    });
}

void CIniFile::finishPrefetch()
{
    CIniFilePrefetch& p = CIniFilePrefetch::instance();
    const std::lock_guard lock(p.mutex);
    p.join();
}

std::optional<CIniFile::DiskState> CIniFile::takePrefetched(const CTsmString& path)
{
    CIniFilePrefetch& p = CIniFilePrefetch::instance();
    const std::lock_guard lock(p.mutex);
    if (p.path.isEmpty() || p.path != path)
        return std::nullopt;
    p.join();
    p.path.clear();
    std::unique_ptr<CIniFile> file = std::move(p.file);
    const bool passt = file && p.bibo == m_iBibo && p.firmReadBefore == s_firmRead &&
                       m_store.buffers.empty() && m_store.sections.nodes().empty() &&
                       m_store.entries.nodes().empty() && stateOf(path) == p.state;
    if (!passt)
        return std::nullopt;
    m_store = std::move(file->m_store);
    if (p.firm.read)
        s_firmRead = true;
    if (p.firm.write)
        s_firmWrite = true;
    return p.state;
}

CIniFile::~CIniFile() = default;

void CIniFile::requireFileName(const char16_t* detail) const
{
    if (m_strFileName.isEmpty())
        raise(txt::ObjectNotInitialized, QString::fromUtf16(detail));
}

void CIniFile::Init(const CTsmString& path, int mustExist)
{
    if (path.isEmpty())
        raise(txt::EmptyParameter, QStringLiteral("CIniFile::Init"));
    // The store takes the new file's content alone: what it held, saved or not, belongs to its
    // previous file and must not be written into this one. A file that cannot be read leaves the
    // store and its name as they were.
    Store previous = std::move(m_store);
    std::vector<Change> previousChanges = std::move(m_changes);
    m_store.clear();
    m_changes.clear();
    try {
        const std::optional<DiskState> state = loadFile(path, mustExist, nullptr);
        m_base = state;
    } catch (...) {
        m_store = std::move(previous);
        m_changes = std::move(previousChanges);
        throw;
    }
    m_strFileName = path;
}

void CIniFile::Load(const CTsmString& path, int mustExist)
{
    if (path.isEmpty())
        raise(txt::EmptyParameter, QStringLiteral("CIniFile::Load"));
    // What a named store takes from a file is its change, which its next save makes on its own
    // file as that is then.
    if (m_strFileName.isEmpty()) {
        loadFile(path, mustExist, nullptr);
        return;
    }
    std::vector<Change> added;
    try {
        loadFile(path, mustExist, &added);
    } catch (...) {
        m_changes.insert(m_changes.end(), added.begin(), added.end());
        throw;
    }
    m_changes.insert(m_changes.end(), added.begin(), added.end());
}

std::optional<CIniFile::DiskState> CIniFile::loadFile(const CTsmString& path, int mustExist,
                                                      std::vector<Change>* added)
{
    fw::WaitCursor wait;
    const fw::FileKind kind = fw::fileKind(path);
    if (kind == fw::FileKind::None) {
        if (mustExist)
            raise(txt::FileNotFound, path);
        return std::nullopt;
    }
    try {
        if (!added) {
            if (const std::optional<DiskState> state = takePrefetched(path))
                return state;
        }
        auto [text, state] = readSteadily(path, kind == fw::FileKind::Regular);
        parse(text, nullptr, added);
        return state;
    } catch (const fw::FileException& e) {
        e.reportError(caption());
        throw;
    } catch (const std::bad_alloc&) {
        fw::Ui::instance().messageBox(nullptr, QStringLiteral("Out of memory."), caption(),
                                      fw::MB_ICONEXCLAMATION);
        throw;
    }
}

std::pair<QString, CIniFile::DiskState> CIniFile::readSteadily(const QString& path, bool regular)
{
    // Another program that writes the file in place while it is read would leave parts of two
    // versions in the text: such a text is read again, after a pause that grows each time. One
    // whose last write is recent may have been read in a pause of such a program: it is read
    // again once the file has held still a while.
    constexpr int kAttempts = 8;
    DiskState waited; // the state whose stillness was waited for, when hasWaited
    bool hasWaited = false;
    for (int attempt = 1;; ++attempt) {
        DiskState state;
        bool steady = false;
        QString text = readText(path, &state, &steady, regular && attempt == 1);
        if (steady && ((hasWaited && waited == state) || msUntilSettled(state) == 0))
            return {std::move(text), state};
        if (attempt == kAttempts)
            raise(txt::FileChangedWhileRead, path);
        text = QString();
        hasWaited = steady;
        if (steady) {
            waited = state;
            std::this_thread::sleep_for(std::chrono::milliseconds(msUntilSettled(state)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
        }
    }
}

void CIniFile::parse(QString& text, FirmModes* firm, std::vector<Change>* added)
{
    const qsizetype size = text.size();
    if (size == 0)
        return;
    // The text is the store's alone: keys are lowered in place and every key and value shares
    // its characters.
    char16_t* const base = reinterpret_cast<char16_t*>(text.data());
    m_store.buffers.push_back(text);
    SharedSlices slices(text, base);

    // The tables are sized once: every line but a section line gives at most one entry.
    const LineCounts counts = countLines(base, size);
    if (counts.control)
        m_store.quoted = true;
    m_store.entries.reserve(m_store.entries.nodes().size() + counts.lines - counts.sectionLines);
    m_store.sections.reserve(m_store.sections.nodes().size() + counts.sectionLines);

    const QStringView createFirm(kCreateFirmMarker), readFirm(kReadFirmMarker), decodeMarker(kDecodeMarker),
        encodeMarker(kEncodeMarker), quotedMarker(kQuotedMarker);
    bool decode = false, encode = false;
    // Whether the file holds quoted texts (its first line says so).
    bool quoted = false;
    uint32_t counter = 1;
    ini::Pool<QString>& pool = m_store.entries;
    int32_t current = -1;       // the node of the current section
    Entries* entries = nullptr; // its entries
    // The values of the sections that took bare values in this load, for the rule that a bare
    // value may not repeat one of its section (A to Z compared without case).
    // A few sections at most: a list is searched faster than a hash table is built.
    std::vector<std::pair<int32_t, ValueSet>> seen;
    ValueSet* values = nullptr; // the current section's, once it has taken a bare value
    CounterKeys counterKeys(m_store.buffers);

    // Notes an entry the text added, for a store that counts them as its changes.
    auto note = [&](Change::Kind kind, int32_t n) {
        added->push_back(Change{kind, m_store.sections.nodes()[static_cast<size_t>(current)].key,
                                kind == Change::LoadedEntry ? pool[n].key : QString(), pool[n].value});
    };

    // A section line; key: the line lowered.
    auto enterSection = [&](QStringView key, uint32_t h, auto&& makeKey) {
        current = m_store.sections.emplaceNode(key, h, makeKey).first;
        entries = m_store.sections.nodeValue(current);
        values = nullptr;
        for (auto& [section, set] : seen) {
            if (section == current) {
                values = &set;
                break;
            }
        }
    };

    // An entry line of a file with quoted texts whose key or value is quoted; false for any other
    // line, which the plain reading takes. b[from, to) as in handleLine.
    auto quotedEntry = [&](char16_t* b, qsizetype from, qsizetype to, SharedSlices& sl) {
        qsizetype ks = from;
        while (ks < to && isBlank(b[ks]))
            ++ks;
        std::optional<QString> key;
        qsizetype eq = -1;
        if (ks < to && b[ks] == u'"') {
            const qsizetype qe = quotedEnd(b, ks, to);
            qsizetype e = qe;
            while (e > 0 && e < to && isBlank(b[e]))
                ++e;
            if (qe > 0 && e < to && b[e] == u'=') {
                // Lowered in a copy: what a quote that is none leaves to the plain reading is read
                // as it stands.
                QString raw = QStringView(b + ks, qe - ks).toString();
                lowerInPlace(reinterpret_cast<char16_t*>(raw.data()), raw.size());
                key = unquoted(raw);
                eq = e;
            }
        }
        if (!key) {
            const char16_t* eqAt = findUnit(b + from, b + to, u'=');
            if (!eqAt)
                return false;
            eq = eqAt - b;
        }
        qsizetype vs = eq + 1;
        while (vs < to && isBlank(b[vs]))
            ++vs;
        std::optional<QString> value;
        if (valueLooksQuoted(QStringView(b + vs, to - vs)))
            value = unquoted(QStringView(b + vs, to - vs));
        if (!key && !value)
            return false;
        if (!key) {
            qsizetype ke = eq;
            while (ke > ks && isBlank(b[ke - 1]))
                --ke;
            lowerInPlace(b + ks, ke - ks);
            const QStringView plain(b + ks, ke - ks);
            if ((decode || encode) && plain.startsWith(u"leistdaten"))
                return false;
            key = plain.toString();
        }
        const uint32_t h = ini::hashKey(*key);
        if (entries->locate(pool, *key, h) >= 0)
            return true; // the first occurrence wins
        const int32_t n = pool.allocate(std::move(*key), h);
        pool[n].value = value ? std::move(*value) : sl.slice(vs, to - vs);
        entries->link(pool, n);
        if (values)
            values->insert(n, hashAsciiNoCase(pool[n].value));
        if (added)
            note(Change::LoadedEntry, n);
        return true;
    };

    // Each kind of line is read by a function of its own, out of the line loop: one function for
    // all of them kept more values than there are registers, and spilled them on every line.
    // A section line b[from, to), as handleLine has it.
    auto sectionLine = [&](char16_t* b, qsizetype from, qsizetype to, SharedSlices& sl)
        __attribute__((noinline))
    {
        const uint32_t h = lowerInPlace(b + from, to - from, sl.end());
        const QStringView key(b + from, to - from);
        if (quoted && sectionLooksQuoted(key)) {
            if (const std::optional<QString> name = unquoted(key.sliced(1, key.size() - 2))) {
                const QString k = QLatin1Char('[') + *name + QLatin1Char(']');
                enterSection(k, ini::hashKey(k), [&] { return k; });
                return;
            }
        }
        enterSection(key, h, [&] { return sl.slice(from, to - from); });
    };

    // An entry line b[from, to) whose first "=" is at eq, as handleLine has it.
    auto entryLine = [&](char16_t* b, qsizetype from, qsizetype eq, qsizetype to, SharedSlices& sl)
        __attribute__((noinline))
    {
        qsizetype ks = from, ke = eq;
        while (ks < ke && isBlank(b[ks]))
            ++ks;
        while (ke > ks && isBlank(b[ke - 1]))
            --ke;
        const uint32_t h = lowerInPlace(b + ks, ke - ks, sl.end());
        const QStringView key(b + ks, ke - ks);
        if (entries->locate(pool, key, h) >= 0)
            return; // the first occurrence wins
        QString value;
        if ((decode || encode) && key.startsWith(u"leistdaten")) {
            QString v = QStringView(b + eq + 1, to - eq - 1).toString();
            if (decode) {
                v = CTsmString::DeCode(CTsmString(v));
                v.replace(u'/', u'#');
            } else {
                v.replace(u'#', u'/');
                v = CTsmString::EnCode(CTsmString(v));
            }
            value = trimmed(v).toString();
            // The scrambler's text may hold any character.
            m_store.quoted = true;
        } else {
            qsizetype vs = eq + 1;
            while (vs < to && isBlank(b[vs]))
                ++vs;
            value = sl.slice(vs, to - vs);
        }
        const int32_t n = pool.allocate(sl.slice(ks, ke - ks), h);
        pool[n].value = std::move(value);
        entries->link(pool, n);
        if (values)
            values->insert(n, hashAsciiNoCase(pool[n].value));
        if (added)
            note(Change::LoadedEntry, n);
    };

    // A line without "=" b[from, to) in a section, as handleLine has it.
    auto bareLine = [&](char16_t* b, qsizetype from, qsizetype to, SharedSlices& sl) __attribute__((noinline))
    {
        // A bare value keeps its leading blanks: only entry lines have their keys and values
        // trimmed. An entry line would not keep them.
        if (isBlank(b[from]))
            m_store.quoted = true;
        char16_t digits[10];
        const QStringView key = decimal(counter++, digits);
        const QStringView value(b + from, to - from);
        if (!values) {
            values = &seen.emplace_back(current, ValueSet()).second;
            for (const auto& e : entries->walk(pool))
                values->insert(e.node(), hashAsciiNoCase(e.value()));
        }
        const uint32_t valueHash = hashAsciiNoCase(value);
        if (values->contains(pool, value, valueHash))
            return;
        const uint32_t h = ini::hashKey(key);
        if (entries->locate(pool, key, h) >= 0)
            return;
        const int32_t n = pool.allocate(counterKeys.make(key), h);
        pool[n].value = sl.slice(from, to - from);
        entries->link(pool, n);
        values->insert(n, valueHash);
        if (added)
            note(Change::LoadedValue, n);
    };

    // One line, without trailing white space and not empty, at b[from, to); b is a text of the
    // store's own, and lines of it are handled in the order they stand in it.
    auto handleLine = [&](char16_t* b, qsizetype from, qsizetype to, SharedSlices& sl) {
        if (b[from] == u'[')
            return sectionLine(b, from, to, sl);
        if (!entries)
            return; // lines before the first section
        if (quoted && quotedEntry(b, from, to, sl))
            return;
        if (const char16_t* eqAt = findUnit(b + from, b + to, u'='))
            return entryLine(b, from, eqAt - b, to, sl);
        bareLine(b, from, to, sl);
    };

    qsizetype pos = 0;
    while (pos < size) {
        const char16_t* lf = findUnit(base + pos, base + size, u'\n');
        const qsizetype end = lf ? lf - base : size;
        const qsizetype from = pos;
        qsizetype to = end;
        pos = end + 1;
        while (to > from && isBlank(base[to - 1]))
            --to;
        if (to == from)
            continue;
        const QStringView line(base + from, to - from);
        if (line.size() >= 15 && line.front() == u'[') {
            if (line == createFirm) {
                if (firm)
                    firm->write = true;
                else
                    s_firmWrite = true;
                continue;
            }
            if (line == readFirm) {
                if (firm)
                    firm->read = true;
                else
                    s_firmRead = true;
                continue;
            }
            if (!decode && !encode) {
                if (line == decodeMarker) {
                    decode = true;
                    continue;
                }
                if (line == encodeMarker) {
                    encode = true;
                    continue;
                }
            }
        }
        if (!entries && !quoted && line == quotedMarker) {
            quoted = true;
            m_store.quoted = true;
            continue;
        }
        if ((firm ? firm->read : s_firmRead.load()) && m_iBibo) {
            // The descrambled line is a text of its own, as long as the line; the scrambler's
            // text may hold any character.
            m_store.quoted = true;
            QString decoded = CTsmString::DeCode(CTsmString(line.toString()));
            char16_t* db = reinterpret_cast<char16_t*>(decoded.data());
            SharedSlices ds(decoded, db);
            handleLine(db, 0, decoded.size(), ds);
            continue;
        }
        handleLine(base, from, to, slices);
    }
}

CIniFile::Entries* CIniFile::findSection(QStringView section)
{
    // The section found last, when its key is "[" + the lowered name + "]".
    const int32_t last = m_lastSection.load(std::memory_order_relaxed);
    const auto& nodes = m_store.sections.nodes();
    if (last >= 0 && static_cast<size_t>(last) < nodes.size()) {
        const ini::Node<Entries>& node = nodes[static_cast<size_t>(last)];
        const qsizetype n = section.size();
        if (node.prev != ini::Node<Entries>::kFree && node.key.size() == n + 2) {
            const char16_t* k = reinterpret_cast<const char16_t*>(node.key.constData());
            if (k[0] == u'[' && k[n + 1] == u']' && equalsLowered(k + 1, section.utf16(), n))
                return m_store.sections.nodeValue(last);
        }
    }
    // "[" + the lowered name + "]", built without a text of its own.
    QVarLengthArray<char16_t, 256> key(section.size() + 2);
    key[0] = u'[';
    memcpy(key.data() + 1, section.utf16(), static_cast<size_t>(section.size()) * 2);
    key[section.size() + 1] = u']';
    const uint32_t h = lowerInPlace(key.data(), key.size());
    const int32_t found = m_store.sections.locate(QStringView(key.data(), key.size()), h);
    if (found >= 0)
        m_lastSection.store(found, std::memory_order_relaxed);
    return m_store.sections.nodeValue(found);
}

CIniFile::Entries* CIniFile::sectionOfKey(QStringView sectionKey)
{
    return m_store.sections.nodeValue(m_store.sections.locate(sectionKey, ini::hashKey(sectionKey)));
}

const CIniFile::Entries* CIniFile::sectionOfKey(QStringView sectionKey) const
{
    return const_cast<CIniFile*>(this)->sectionOfKey(sectionKey);
}

QString CIniFile::handedOut(const QString& text) const
{
    // Pointers are compared as addresses: a text of the store lies inside a buffer or not at all.
    const auto p = reinterpret_cast<uintptr_t>(text.constData());
    if (!text.isEmpty()) {
        for (const QString& buffer : m_store.buffers) {
            const auto b = reinterpret_cast<uintptr_t>(buffer.constData());
            if (p >= b && p <= b + static_cast<uintptr_t>(buffer.size()) * 2)
                return QString(text.constData(), text.size());
        }
    }
    return text;
}

int CIniFile::GetIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                           const CTsmString& def)
{
    requireFileName(u"CIniFile::GetIniString");
    if (const Entries* entries = findSection(section)) {
        QVarLengthArray<char16_t, 128> k(key.size());
        memcpy(k.data(), key.constData(), static_cast<size_t>(key.size()) * 2);
        const uint32_t h = lowerInPlace(k.data(), k.size());
        const int32_t n = entries->locate(m_store.entries, QStringView(k.data(), k.size()), h);
        if (n >= 0) {
            const QString& v = m_store.entries[n].value;
            value = v.isEmpty() ? ValueFoundButEmpty : CTsmString(handedOut(v));
            return 1;
        }
    }
    value = def;
    return 0;
}

void CIniFile::WriteIniString(const CTsmString& section, const CTsmString& key, const CTsmString& value,
                              int flush)
{
    requireFileName(u"CIniFile::WriteIniString");
    QVarLengthArray<char16_t, 128> k(key.size());
    memcpy(k.data(), key.constData(), static_cast<size_t>(key.size()) * 2);
    lowerInPlace(k.data(), k.size());
    // "[" + the lowered name + "]".
    QVarLengthArray<char16_t, 256> s(section.size() + 2);
    s[0] = u'[';
    memcpy(s.data() + 1, section.constData(), static_cast<size_t>(section.size()) * 2);
    s[section.size() + 1] = u']';
    lowerInPlace(s.data(), s.size());
    std::lock_guard<std::mutex> lock(m_csWrite);
    const Placed placed = setEntry(QStringView(s.data(), s.size()), QStringView(k.data(), k.size()), value);
    // A value written as it stood is no change: written again on a file that another program
    // changed, it would undo that program's change.
    if (placed.changed)
        m_changes.push_back(Change{Change::Write,
                                   m_store.sections.nodes()[static_cast<size_t>(placed.section)].key,
                                   m_store.entries[placed.entry].key, value});
    if (flush)
        flushOwnFile();
}

CIniFile::Placed CIniFile::setEntry(QStringView sectionKey, QStringView key, const QString& value)
{
    Placed placed;
    const uint32_t sh = ini::hashKey(sectionKey);
    int32_t section = m_store.sections.locate(sectionKey, sh);
    if (section < 0) {
        // The user data file never receives a new section named as a program-database record.
        const QString marker = lowered(CTsmString::languageText(txt::LibraryMarker));
        if (IsDatenDatei() && !marker.isEmpty() && sectionKey.contains(marker))
            return placed;
        section = m_store.sections.emplaceNode(sectionKey, sh, [&] { return sectionKey.toString(); }).first;
    }
    Entries* entries = m_store.sections.nodeValue(section);
    const uint32_t h = ini::hashKey(key);
    int32_t n = entries->locate(m_store.entries, key, h);
    if (n < 0) {
        n = m_store.entries.allocate(key.toString(), h);
        entries->link(m_store.entries, n);
        placed.changed = true;
    } else {
        placed.changed = m_store.entries[n].value != value;
    }
    m_store.entries[n].value = value;
    if (!m_store.quoted && (valueNeedsQuotes(value) || keyNeedsQuotes(key) || hasControl(sectionKey)))
        m_store.quoted = true;
    placed.section = section;
    placed.entry = n;
    return placed;
}

bool CIniFile::removeSection(QStringView sectionKey)
{
    Entries* entries = sectionOfKey(sectionKey);
    if (!entries)
        return false;
    entries->clear(m_store.entries);
    m_store.sections.remove(sectionKey);
    return true;
}

bool CIniFile::removeKey(QStringView sectionKey, QStringView key)
{
    Entries* entries = sectionOfKey(sectionKey);
    if (!entries)
        return false;
    const int32_t n = entries->locate(m_store.entries, key, ini::hashKey(key));
    if (n < 0)
        return false;
    entries->unlink(m_store.entries, n);
    m_store.entries.release(n);
    return true;
}

bool CIniFile::removeValue(QStringView sectionKey, const QString& value)
{
    Entries* entries = sectionOfKey(sectionKey);
    if (!entries)
        return false;
    for (const auto& e : entries->walk(m_store.entries)) {
        if (KvxcompareNoCase(e.value(), value) == 0) {
            const int32_t n = e.node();
            entries->unlink(m_store.entries, n);
            m_store.entries.release(n);
            return true;
        }
    }
    return false;
}

QString CIniFile::freeKey(QStringView sectionKey, const QString& prefix, qsizetype limit) const
{
    const Entries* entries = sectionOfKey(sectionKey);
    for (qsizetype n = 1;; ++n) {
        const QString key = prefix + QString::number(n);
        if (!entries || entries->locate(m_store.entries, key, ini::hashKey(key)) < 0)
            return key;
        if (limit > 0 && n >= limit)
            return {};
    }
}

void CIniFile::replay(const Change& change)
{
    switch (change.kind) {
    case Change::Write:
        setEntry(change.section, change.key, change.value);
        break;
    case Change::RemoveSection:
        removeSection(change.section);
        break;
    case Change::RemoveKey:
        removeKey(change.section, change.key);
        break;
    case Change::RemoveValue:
        removeValue(change.section, change.value);
        break;
    case Change::AddValue: {
        // Under the first number free in the file as it is now: a value that another program
        // added under the same number keeps it.
        const QString key = freeKey(change.section, change.key, kMaxListNumber);
        if (key.isEmpty())
            raise(txt::ValueNotStored, change.value);
        setEntry(change.section, key, change.value);
        break;
    }
    case Change::LoadedEntry: {
        const Entries* entries = sectionOfKey(change.section);
        if (!entries || entries->locate(m_store.entries, change.key, ini::hashKey(change.key)) < 0)
            setEntry(change.section, change.key, change.value);
        break;
    }
    case Change::LoadedValue: {
        // As a bare line is read: not when the section holds the value (A to Z without case).
        if (const Entries* entries = sectionOfKey(change.section)) {
            for (const auto& e : entries->walk(m_store.entries)) {
                if (equalAsciiNoCase(e.value(), change.value))
                    return;
            }
        }
        setEntry(change.section, freeKey(change.section, QString(), 0), change.value);
        break;
    }
    }
}

bool CIniFile::writesListSections(int newFile) const
{
    return !IsDatenDatei() || newFile;
}

namespace {

// The lines a render writes, to the text or, without one, nowhere (a render that only counts).
struct Emit {
    CIniText* out;
    void line(QStringView s) const
    {
        if (out)
            out->line(s);
    }
    void put(char16_t c) const
    {
        if (out)
            out->put(c);
    }
    void entry(bool blank, QStringView key, QStringView value) const
    {
        if (out)
            out->entry(blank, key, value);
    }
};

} // namespace

size_t CIniFile::renderSections(CIniText* out, const CTsmStringArray* sectionFilter,
                                const CTsmStringArray* entryFilter, int newFile, bool quote) const
{
    const bool filtered =
        sectionFilter && entryFilter && !sectionFilter->isEmpty() && !entryFilter->isEmpty();
    const bool lists = writesListSections(newFile);
    const bool scramble = s_firmWrite && m_iBibo && !newFile;
    const bool clearRows = s_firmWrite && m_iBibo && newFile;
    const ini::Pool<QString>& pool = m_store.entries;
    const std::vector<ini::Node<Entries>>& sections = m_store.sections.nodes();
    const QStringView decodeMarker(kDecodeMarker), encodeMarker(kEncodeMarker);
    const Emit lines{out};
    ValueSet before; // the values written so far in a list section
    // Texts that must be quoted to read back.
    size_t needed = 0;
    // Whether the text is written quoted: when it must be, or when it only looks quoted.
    auto quotes = [&](bool must, bool lookalike) {
        if (must)
            ++needed;
        return must || lookalike;
    };

    // The sections in store order. Their nodes, texts and entries lie wherever the loads and
    // changes put them: what the next sections need is asked for from memory ahead of them, the
    // section's node first, then, once that is at hand, its name and its entries' nodes (a loaded
    // section's entries lie side by side, up to its newest node).
    const std::span<const int32_t> order = m_store.sections.order();
    constexpr size_t kAhead = 16;
    auto prefetchNode = [&](size_t k) {
        if (k < order.size()) {
            const char* node = reinterpret_cast<const char*>(&sections[static_cast<size_t>(order[k])]);
            __builtin_prefetch(node);
            __builtin_prefetch(node + 64);
        }
    };
    auto prefetchEntries = [&](size_t k) {
        if (k >= order.size())
            return;
        const ini::Node<Entries>& s = sections[static_cast<size_t>(order[k])];
        const char* name = reinterpret_cast<const char*>(s.key.constData());
        for (int line = 0; line < 4; ++line)
            __builtin_prefetch(name + 64 * line);
        int32_t newest = -1;
        for (int b = 0; b < ini::kBuckets; ++b)
            newest = std::max(newest, s.value.head(b));
        const int32_t count = static_cast<int32_t>(std::min<uint32_t>(s.value.size(), 64));
        for (int32_t n = std::max(newest - count + 1, 0); n <= newest; ++n)
            __builtin_prefetch(&pool[n]);
    };
    for (size_t k = 0; k < std::min(order.size(), 2 * kAhead); ++k)
        prefetchNode(k);
    for (size_t k = 0; k < std::min(order.size(), kAhead); ++k)
        prefetchEntries(k);
    for (size_t k = 0; k < order.size(); ++k) {
        prefetchNode(k + 2 * kAhead);
        prefetchEntries(k + kAhead);
        // A render that counts ends once it knows that the file carries quoted texts.
        if (!out && needed > 0)
            return needed;
        const ini::Node<Entries>& s = sections[static_cast<size_t>(order[k])];
        const QString& secKey = s.key;
        const Entries& entries = s.value;
        bool onlyFilteredEntries = false;
        if (filtered) {
            const CTsmString nameText(sectionName(secKey).toString());
            const bool inSections = NameEnthalten(*sectionFilter, nameText) != 0;
            if (!inSections && !NameEnthalten(*entryFilter, nameText))
                continue;
            onlyFilteredEntries = inSections;
        }
        if (quote && quotes(sectionNeedsQuotes(secKey), sectionLooksQuoted(secKey))) {
            QString line = QStringLiteral("[");
            appendQuoted(line, QStringView(secKey).sliced(1, secKey.size() - 2));
            line += u']';
            lines.line(scramble ? QString(CTsmString::EnCode(CTsmString(line))) : line);
        } else if (scramble) {
            lines.line(CTsmString::EnCode(CTsmString(secKey)));
        } else if (secKey == decodeMarker || secKey == encodeMarker) {
            // A key that reads as a marker line ("[decode-wp-data]" after one of the two markers
            // was seen) is written with its first letter in upper case, which reads back as the
            // same key.
            lines.put(u'[');
            lines.put(QChar(secKey[1]).toUpper().unicode());
            lines.line(QStringView(secKey).sliced(2));
        } else {
            lines.line(secKey);
        }

        const bool bare = lists && isListSection(secKey);
        before.clear();
        const std::span<const int32_t> ids = entries.order(pool);
        for (size_t i = 0; i < ids.size(); ++i) {
            if (i + 4 < ids.size()) {
                const ini::Node<QString>& ahead = pool[ids[i + 4]];
                __builtin_prefetch(ahead.key.constData());
                __builtin_prefetch(ahead.value.constData());
            }
            const int32_t node = ids[i];
            const QString* key = &pool[node].key;
            const QString& value = pool[node].value;
            if (onlyFilteredEntries && !NameEnthalten(*entryFilter, *key) &&
                !NameEnthalten(*entryFilter, value))
                continue;
            QString renamed;
            if (bare) {
                // Whether the value reads back from a bare line as itself: a line with "=" is an
                // entry, a line starting with "[" a section or a marker, an empty line nothing, a
                // line loses its trailing blanks, and a value equal to one before it in the
                // section (A to Z compared without case) is dropped by the reader.
                const uint32_t valueHash = hashAsciiNoCase(value);
                const bool readsBack = !value.isEmpty() && value.front() != u'[' && !value.contains(u'=') &&
                                       !before.contains(pool, value, valueHash) &&
                                       (!quote || (!isBlank(value.back().unicode()) && !hasControl(value)));
                before.insert(node, valueHash);
                if (readsBack) {
                    if (scramble)
                        lines.line(CTsmString::EnCode(CTsmString(value)));
                    else
                        lines.line(value);
                    continue;
                }
                // Written as an entry. A number as key could meet the number the reader counts
                // for a bare line, and the second of the two would be dropped; the keys of list
                // entries carry no meaning, so such a key gets a "#" in front.
                if (isNumber(*key)) {
                    renamed = QLatin1Char('#') + *key;
                    while (entries.locate(pool, renamed, ini::hashKey(renamed)) >= 0)
                        renamed.prepend(u'#');
                    key = &renamed;
                }
            }
            QString clear;
            const QString* written = &value;
            if (clearRows && !bare && key->startsWith(u"leistdaten")) {
                clear = CTsmString::DeCode(CTsmString(value));
                clear.replace(u'/', u'#');
                written = &clear;
            }
            const bool quoteKey = quote && quotes(keyNeedsQuotes(*key), keyLooksQuoted(*key));
            const bool quoteValue = quote && quotes(valueNeedsQuotes(*written), valueLooksQuoted(*written));
            // A key starting with "[" would read as a section: a leading blank, which the reader
            // trims, keeps it an entry.
            const bool blank = !quoteKey && !key->isEmpty() && key->front() == u'[';
            if (scramble || quoteKey || quoteValue) {
                QString line;
                if (blank)
                    line += u' ';
                if (quoteKey)
                    appendQuoted(line, *key);
                else
                    line += *key;
                line += u'=';
                if (quoteValue)
                    appendQuoted(line, *written);
                else
                    line += *written;
                lines.line(scramble ? QString(CTsmString::EnCode(CTsmString(line))) : line);
            } else {
                lines.entry(blank, *key, *written);
            }
        }
    }
    return needed;
}

bool CIniFile::writesQuoted(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                            int newFile) const
{
    // A store that may hold texts a plain line cannot is written with them quoted, unless none
    // needs it after all: then it is written plain, as a file without the marker reads it.
    return m_store.quoted && renderSections(nullptr, sectionFilter, entryFilter, newFile, true) > 0;
}

void CIniFile::render(CIniText& out, const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                      int newFile, bool startsFile, bool quote) const
{
    // The marker line of quoted texts and the marker line of a scrambled file, which tells the
    // next load to descramble it, come first.
    if (quote && startsFile)
        out.line(kQuotedMarker);
    if (s_firmWrite && m_iBibo && !newFile && startsFile)
        out.line(kReadFirmMarker);
    renderSections(&out, sectionFilter, entryFilter, newFile, quote);
}

void CIniFile::Flush(const CTsmString& path, const CTsmStringArray* sectionFilter,
                     const CTsmStringArray* entryFilter, int newFile)
{
    requireFileName(u"CIniFile::Flush");
    fw::WaitCursor wait;
    try {
        if (path.isEmpty()) {
            saveOwnFile(sectionFilter, entryFilter, newFile);
            return;
        }
        const bool quote = writesQuoted(sectionFilter, entryFilter, newFile);
        if (newFile) {
            replaceFile(path, [&](int fd) {
                CIniText text(fd, true);
                render(text, sectionFilter, entryFilter, newFile, true, quote);
                return text.finish();
            });
        } else {
            appendToFile(
                path,
                [&](int fd, bool mark) {
                    CIniText text(fd, mark);
                    render(text, sectionFilter, entryFilter, newFile, false, quote);
                    return text.finish();
                },
                quote);
        }
    } catch (const fw::FileException& e) {
        e.reportError(caption());
        throw;
    }
}

void CIniFile::saveOwnFile(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                           int newFile)
{
    const QString path = m_strFileName;
    fw::requireFileOrNothing(path);
    SaveLock::Waited waited = SaveLock::Waited::Locked;
    SaveLock lock(path, s_lockWaitMs, waited);
    if (waited == SaveLock::Waited::TimedOut)
        raise(txt::DatabaseBusy, path);

    // The file as this store last read or wrote it takes the store as it is. A file that another
    // program wrote since is read again, and this store's changes are made on what it holds: the
    // other program's work stays, and where both changed the same entry this store's value is
    // written, the value of the save that comes last. A file that is missing now takes the whole
    // store, so that nothing of it is lost.
    std::unique_ptr<CIniFile> merged;
    if (!lock.created() && diskState(lock.status()) != m_base) {
        merged = std::make_unique<CIniFile>(m_iBibo);
        QString text = readSteadily(lock.target()).first;
        merged->parse(text);
        for (const Change& change : m_changes)
            merged->replay(change);
    }
    const CIniFile& source = merged ? *merged : *this;
    const bool quote = source.writesQuoted(sectionFilter, entryFilter, newFile);
    const DiskState written = writeBeside(
        lock.target(), path,
        [&](int fd) {
            CIniText text(fd, true);
            source.render(text, sectionFilter, entryFilter, newFile, true, quote);
            return text.finish();
        },
        lock.created() ? nullptr : &lock.status(), &lock);
    if (merged)
        m_store = std::move(merged->m_store);
    m_changes.clear();
    m_base = written;
}

int CIniFile::ValueIsUsed(const CTsmString& keyFilter, CTsmString& value, CTsmString& place, int mode)
{
    if (value.isEmpty())
        raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::ValueIsUsed"));
    const QString filter = lowered(keyFilter);
    for (const auto& s : m_store.sections) {
        for (const auto& e : s.value().walk(m_store.entries)) {
            if (KvxcompareNoCase(e.value(), value) != 0)
                continue;
            const QString& key = e.key();
            if (filter.isEmpty()) {
                place = sectionName(s.key()).toString();
            } else if (mode == 1) {
                if (key.size() < filter.size() || KvxcompareNoCase(key.last(filter.size()), filter) != 0)
                    continue;
                place = QStringView(key).first(key.size() - filter.size()).toString();
            } else {
                if (KvxcompareNoCase(key, filter) != 0)
                    continue;
                place = sectionName(s.key()).toString();
            }
            value = handedOut(e.value());
            return 1;
        }
    }
    place.clear();
    return 0;
}

void CIniFile::DeleteSection(const CTsmString& section, int flush)
{
    if (section.isEmpty())
        raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::DeleteSection"));
    const QString key = sectionKey(section);
    if (removeSection(key))
        m_changes.push_back(Change{Change::RemoveSection, key, QString(), QString()});
    if (flush)
        flushOwnFile();
}

void CIniFile::GetValuesFromSection(int listKind, CTsmStringArray& values)
{
    requireFileName(u"CIniFile::GetValuesFromSection(id)");
    CTsmString section, keyPrefix, useKey;
    GetSectionAndKeys(static_cast<TKorvexListID>(listKind), section, keyPrefix, useKey);
    GetValuesFromSection(section, values);
}

void CIniFile::GetValuesFromSection(const CTsmString& section, CTsmStringArray& values)
{
    requireFileName(u"CIniFile::GetValuesFromSection");
    if (section.isEmpty())
        raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::GetSectionValuesFromMap"));
    values.clear();
    if (const Entries* entries = findSection(section)) {
        values.reserve(static_cast<qsizetype>(entries->size()));
        for (const auto& e : entries->walk(m_store.entries))
            values.append(CTsmString(handedOut(e.value())));
    }
}

void CIniFile::AddValueToSection(const CTsmString& section, const CTsmString& keyPrefix,
                                 const CTsmString& value, int flush)
{
    try {
        if (section.isEmpty())
            raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::AddValueToSection1"));
        if (value.isEmpty())
            raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::AddValueToSection2"));
        requireFileName(u"CIniFile::WriteIniString");
        const QString secKey = sectionKey(section);
        const QString prefix = lowered(keyPrefix);
        const QString key = freeKey(secKey, prefix, kMaxListNumber);
        if (key.isEmpty())
            throw fw::UserException(); // no free number: reported below
        std::lock_guard<std::mutex> lock(m_csWrite);
        if (setEntry(secKey, key, value).section >= 0)
            m_changes.push_back(Change{Change::AddValue, secKey, prefix, value});
        if (flush)
            flushOwnFile();
    } catch (const fw::UserException&) {
        raise(txt::ValueNotStored, value);
    } catch (const fw::FileException&) {
        raise(txt::ValueNotStored, value);
    }
}

void CIniFile::DeleteValueInSection(const CTsmString& value, const CTsmString& section, int flush)
{
    try {
        if (section.isEmpty())
            raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::DeleteValueInSection1"));
        if (value.isEmpty())
            raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::DeleteValueInSection2"));
        const QString key = sectionKey(section);
        if (removeValue(key, value))
            m_changes.push_back(Change{Change::RemoveValue, key, QString(), value});
        if (flush)
            flushOwnFile();
    } catch (const fw::UserException&) {
        raise(txt::ValueNotDeleted, value);
    } catch (const fw::FileException&) {
        raise(txt::ValueNotDeleted, value);
    }
}

void CIniFile::DeleteKeyInSection(const CTsmString& key, const CTsmString& section, int flush)
{
    try {
        if (section.isEmpty())
            raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::DeleteKeyInSection1"));
        if (key.isEmpty())
            raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::DeleteKeyInSection2"));
        // Keys are stored lowered, so the lowered key is the one that compares equal.
        const QString secKey = sectionKey(section);
        const QString k = lowered(key);
        if (removeKey(secKey, k))
            m_changes.push_back(Change{Change::RemoveKey, secKey, k, QString()});
        if (flush)
            flushOwnFile();
    } catch (const fw::UserException&) {
        raise(txt::KeyNotDeleted, key);
    } catch (const fw::FileException&) {
        raise(txt::KeyNotDeleted, key);
    }
}

void CIniFile::GetBiboVersion(CTsmString& version)
{
    GetIniString(CTsmString(u"BiboInfo"), CTsmString(u"Version"), version, CTsmString(u"?.??"));
}
