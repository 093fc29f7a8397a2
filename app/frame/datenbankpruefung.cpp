#include "datenbankpruefung.h"

#include <datalib/textids.h>
#include <framework/filekind.h>
#include <framework/mappedfile.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Control characters a text file never holds; tab, line and page ends are text.
bool IstSteuerzeichen(char16_t c)
{
    return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\v' && c != u'\f' && c != u'\r';
}

bool IstLeer(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Whether the bytes are UTF-8 holding at least one character beyond ASCII, which the single-byte
// reader would turn into two or three wrong characters each.
bool IstUtf8(const QByteArray& bytes)
{
    bool mehrbyte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int folgende = 0;
        char32_t wert = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            folgende = 1;
            wert = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folgende = 2;
            wert = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folgende = 3;
            wert = c & 0x07;
        } else {
            return false;
        }
        if (i + folgende >= n)
            return false;
        for (int k = 1; k <= folgende; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            wert = (wert << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
        static constexpr char32_t kKleinster[] = {0, 0x80, 0x800, 0x10000};
        if (wert < kKleinster[folgende] || (wert >= 0xD800 && wert <= 0xDFFF) || wert > 0x10FFFF)
            return false;
        mehrbyte = true;
        i += folgende + 1;
    }
    return mehrbyte;
}

// The faults of UTF-16LE text, given in pieces of any length: a control character, no character
// but blanks, a last character that ends no line.
class Utf16Pruefung {
public:
    // False once a control character was met: the text is no text, nothing more need be read.
    bool weiter(const unsigned char* p, qsizetype n)
    {
        qsizetype i = 0;
        if (m_halb >= 0 && n > 0) {
            pruefe(static_cast<char16_t>(m_halb | (p[0] << 8)));
            m_halb = -1;
            i = 1;
        }
#if defined(__SSE2__)
        // Eight characters at a time while the text has shown a character other than a blank:
        // only a character below 0x20 other than tab, line and page ends needs a closer look.
        if (m_nichtLeer && !m_steuerzeichen) {
            const __m128i maske = _mm_set1_epi16(static_cast<short>(0xFFE0)), null = _mm_setzero_si128(),
                          tab = _mm_set1_epi16(u'\t'), vier = _mm_set1_epi16(u'\r' - u'\t');
            for (; i + 16 <= n; i += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
                const __m128i unter20 = _mm_cmpeq_epi16(_mm_and_si128(v, maske), null);
                // Tab to carriage return: c - tab is at most four (below tab it wraps round).
                const __m128i text = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, tab), vier), null);
                if (_mm_movemask_epi8(_mm_andnot_si128(text, unter20)) != 0) {
                    for (qsizetype k = i; k < i + 16; k += 2)
                        pruefe(static_cast<char16_t>(p[k] | (p[k + 1] << 8)));
                } else {
                    m_letztes = static_cast<char16_t>(p[i + 14] | (p[i + 15] << 8));
                    m_zeichen += 8;
                }
            }
        }
#endif
        for (; i + 1 < n; i += 2)
            pruefe(static_cast<char16_t>(p[i] | (p[i + 1] << 8)));
        if (i < n)
            m_halb = p[i];
        return !m_steuerzeichen;
    }
    unsigned int ergebnis() const
    {
        if (m_steuerzeichen)
            return txt::DatabaseNotText;
        if (!m_nichtLeer)
            return txt::DatabaseEmpty;
        // A byte left over ends the file inside a character.
        if (m_halb >= 0 || (m_zeichen > 0 && m_letztes != u'\n'))
            return txt::DatabaseIncomplete;
        return 0;
    }

private:
    void pruefe(char16_t c)
    {
        m_steuerzeichen = m_steuerzeichen || IstSteuerzeichen(c);
        m_nichtLeer = m_nichtLeer || !IstLeer(c);
        m_letztes = c;
        ++m_zeichen;
    }
    int m_halb = -1;
    bool m_steuerzeichen = false;
    bool m_nichtLeer = false;
    char16_t m_letztes = 0;
    qsizetype m_zeichen = 0;
};

// Whether the file's first bytes make it UTF-16LE text for the store (first byte FF or FE), and
// which encoding fault they show.
bool IstUtf16(const unsigned char* b, qsizetype n)
{
    return n > 0 && (b[0] == 0xFF || b[0] == 0xFE);
}

unsigned int KopfMangel(const unsigned char* b, qsizetype n)
{
    // UTF-8 with its mark, and UTF-16 in the other byte order.
    if ((n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) || (n >= 2 && b[0] == 0xFE && b[1] == 0xFF))
        return txt::DatabaseEncoding;
    return 0;
}

} // namespace

unsigned int DatenbankMangel(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (const unsigned int mangel = KopfMangel(b, n))
        return mangel;
    // The store reads UTF-16LE when the first byte is FF or FE, else one character per byte.
    if (IstUtf16(b, n)) {
        Utf16Pruefung pruefung;
        pruefung.weiter(b + 2, std::max<qsizetype>(n - 2, 0));
        return pruefung.ergebnis();
    }
    qsizetype nichtLeer = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (IstSteuerzeichen(b[i]))
            return txt::DatabaseNotText;
        nichtLeer += IstLeer(b[i]) ? 0 : 1;
    }
    if (IstUtf8(bytes))
        return txt::DatabaseEncoding;
    if (nichtLeer == 0)
        return txt::DatabaseEmpty;
    // Every line the program writes ends with a line feed; a file that stops inside a line was
    // cut off.
    if (n > 0 && b[n - 1] != '\n')
        return txt::DatabaseIncomplete;
    return 0;
}

unsigned int DatenbankArtMangel(const QString& path)
{
    switch (fw::fileKind(path)) {
    case fw::FileKind::Folder:
        return txt::DatabaseIsFolder;
    case fw::FileKind::Special:
        return txt::DatabaseNotAFile;
    case fw::FileKind::None:
    case fw::FileKind::Regular:
        break;
    }
    return 0;
}

namespace {

// DatenbankInhaltMangel; gelesen tells whether the file could be read.
unsigned int InhaltMangel(const QString& path, bool& gelesen)
{
    gelesen = false;
    // Looked at before anything is read: a pipe would never answer, a device never end.
    if (const unsigned int art = DatenbankArtMangel(path))
        return art;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // UTF-16 text, the database as the program writes it, is read in pieces into one small buffer:
    // a large database is checked without a copy of its own in fresh memory.
    QByteArray stueck(64 << 10, Qt::Uninitialized);
    auto* puffer = reinterpret_cast<unsigned char*>(stueck.data());
    qint64 n = file.read(stueck.data(), 3);
    if (n < 0)
        return 0;
    unsigned int mangel = KopfMangel(puffer, n);
    if (!mangel && IstUtf16(puffer, n)) {
        Utf16Pruefung pruefung;
        bool weiter = pruefung.weiter(puffer + 2, std::max<qint64>(n - 2, 0));
        // The bytes the file holds come through a mapping, much faster than read; what it grew
        // by since is read.
        qint64 bisher = n;
        const fw::MappedFile abbild(file.handle(), static_cast<size_t>(std::max<qint64>(file.size(), 0)));
        while (weiter && bisher < static_cast<qint64>(abbild.size())) {
            const qint64 teil = std::min<qint64>(stueck.size(), static_cast<qint64>(abbild.size()) - bisher);
            // A file shortened meanwhile is left to the store.
            if (!abbild.copy(static_cast<size_t>(bisher), puffer, static_cast<size_t>(teil)))
                return 0;
            weiter = pruefung.weiter(puffer, teil);
            bisher += teil;
        }
        if (weiter && !file.seek(bisher))
            return 0;
        while (weiter && (n = file.read(stueck.data(), stueck.size())) > 0)
            weiter = pruefung.weiter(puffer, n);
        if (file.error() != QFileDevice::NoError)
            return 0;
        mangel = pruefung.ergebnis();
    } else if (!mangel) {
        file.seek(0);
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return 0;
        mangel = DatenbankMangel(bytes);
    }
    gelesen = true;
    return mangel;
}

} // namespace

unsigned int DatenbankInhaltMangel(const QString& path)
{
    bool gelesen = false;
    return InhaltMangel(path, gelesen);
}

unsigned int DatenbankDateiMangel(const QString& path)
{
    bool gelesen = false;
    const unsigned int mangel = InhaltMangel(path, gelesen);
    if (mangel || !gelesen)
        return mangel;
    // A save writes a new file beside the old one and puts it in its place: the file and its
    // folder must both be writable.
    const QFileInfo info(QFileInfo(path).canonicalFilePath());
    if (::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) != 0 ||
        ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        return txt::DatabaseReadOnly;
    return 0;
}
