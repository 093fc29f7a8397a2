#include "datenbankpruefung.h"

#include <datalib/textids.h>
#include <framework/filekind.h>

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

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

} // namespace

unsigned int DatenbankMangel(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // UTF-8 with its mark, and UTF-16 in the other byte order.
    if ((n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) || (n >= 2 && b[0] == 0xFE && b[1] == 0xFF))
        return txt::DatabaseEncoding;
    // The store reads UTF-16LE when the first byte is FF or FE, else one character per byte.
    const bool utf16 = n > 0 && (b[0] == 0xFF || b[0] == 0xFE);
    qsizetype zeichen = 0;
    qsizetype nichtLeer = 0;
    char16_t letztes = 0;
    if (utf16) {
        for (qsizetype i = 2; i + 1 < n; i += 2) {
            const char16_t c = static_cast<char16_t>(b[i] | (b[i + 1] << 8));
            if (IstSteuerzeichen(c))
                return txt::DatabaseNotText;
            nichtLeer += IstLeer(c) ? 0 : 1;
            letztes = c;
            ++zeichen;
        }
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            if (IstSteuerzeichen(b[i]))
                return txt::DatabaseNotText;
            nichtLeer += IstLeer(b[i]) ? 0 : 1;
            letztes = b[i];
            ++zeichen;
        }
        if (IstUtf8(bytes))
            return txt::DatabaseEncoding;
    }
    if (nichtLeer == 0)
        return txt::DatabaseEmpty;
    // Every line the program writes ends with a line feed; a file that stops inside a line or
    // inside a character was cut off.
    if ((utf16 && n % 2 != 0) || (zeichen > 0 && letztes != u'\n'))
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

unsigned int DatenbankDateiMangel(const QString& path)
{
    // Looked at before anything is read: a pipe would never answer, a device never end.
    if (const unsigned int art = DatenbankArtMangel(path))
        return art;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return 0;
    if (const unsigned int mangel = DatenbankMangel(bytes))
        return mangel;
    // A save writes a new file beside the old one and puts it in its place: the file and its
    // folder must both be writable.
    const QFileInfo info(QFileInfo(path).canonicalFilePath());
    if (::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) != 0 ||
        ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        return txt::DatabaseReadOnly;
    return 0;
}
