#include "inifile.h"

#include "globerror.h"
#include "korvexlistid.h"
#include "texthelpers.h"

#include <framework/fileexception.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the store copies UTF-16LE code units as they are in memory");

const CTsmString CIniFile::ValueFoundButEmpty = CTsmString(u"ValueFoundButEmpty");

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

std::atomic<bool> s_firmRead{false};
std::atomic<bool> s_firmWrite{false};

// Text ids of the store's errors.

std::atomic<CIniFile::ErrorRoutine> s_errorRoutine{&ThrowGlobError};

// The white space that ends of lines, keys and values lose (the C locale's).
inline bool isBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QStringView trimmedRight(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s[n - 1].unicode()))
        --n;
    return s.first(n);
}

QStringView trimmed(QStringView s)
{
    s = trimmedRight(s);
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i].unicode()))
        ++i;
    return s.sliced(i);
}

// Lowered as every key of the store is (MakeStringLower).
QString lowered(QStringView s)
{
    CTsmString text(s.toString());
    return MakeStringLower(text);
}

// Only A to Z lowered.
QString asciiLowered(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const char16_t* p = s.utf16();
    for (qsizetype i = 0; i < s.size(); ++i)
        d[i] = (p[i] >= u'A' && p[i] <= u'Z') ? static_cast<char16_t>(p[i] + 32) : p[i];
    return out;
}

bool equalAsciiNoCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

// The sections whose entries are the names of a list, one bare value per name.
constexpr const char16_t* kListSections[] = {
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
    for (const char16_t* name : kListSections) {
        if (equalAsciiNoCase(key, QStringView(name)))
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

// Whether a value of a list section reads back from a bare line as itself: a line with "=" is
// an entry, a line starting with "[" a section or a marker, an empty line nothing, and a value
// equal to one before it in the section (ASCII case ignored) is dropped by the reader.
bool bareLineReadsBack(const QString& value, const QSet<QString>& before)
{
    return !value.isEmpty() && !value.contains(u'=') && !value.startsWith(u'[') &&
           !before.contains(asciiLowered(value));
}

bool isNumber(QStringView key)
{
    return !key.isEmpty() &&
           std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The line of a section key. A key that reads as a marker line ("[decode-wp-data]" after one of
// the two markers was seen) is written with its first letter in upper case, which reads back as
// the same key.
QString sectionLine(const QString& key)
{
    if (key == QStringView(CIniFile::kDecodeMarker) || key == QStringView(CIniFile::kEncodeMarker)) {
        QString line = key;
        line[1] = line[1].toUpper();
        return line;
    }
    return key;
}

QString caption()
{
    return CTsmString::languageText(txt::ProductName);
}

// Reads the whole file.
QByteArray readFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fw::FileException::fromErrno(errno, path);
    QByteArray bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<qsizetype>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw fw::FileException::fromErrno(err, path);
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    return bytes;
}

// Writes every byte; 0 or the error number.
int writeAll(int fd, const char* p, qsizetype left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

} // namespace

// Writes the lines of the file format as UTF-16LE code units straight to a file, through a
// buffer of its own; after the first failure it writes nothing more and keeps the error.
class CIniLineSink {
public:
    explicit CIniLineSink(int fd) : m_fd(fd), m_buf(kUnits) {}
    void put(QStringView s)
    {
        const char16_t* p = s.utf16();
        qsizetype left = s.size();
        while (left > 0) {
            const qsizetype n = std::min<qsizetype>(left, kUnits - m_used);
            memcpy(m_buf.data() + m_used, p, static_cast<size_t>(n) * 2);
            m_used += n;
            p += n;
            left -= n;
            if (m_used == kUnits)
                drain();
        }
    }
    void put(char16_t c)
    {
        m_buf[static_cast<size_t>(m_used++)] = c;
        if (m_used == kUnits)
            drain();
    }
    void line(QStringView s)
    {
        put(s);
        put(u'\n');
    }
    // Writes what is buffered; 0 or the error number of the first failure.
    int finish()
    {
        drain();
        return m_error;
    }

private:
    static constexpr qsizetype kUnits = 32 * 1024;
    void drain()
    {
        if (!m_error && m_used > 0)
            m_error = writeAll(m_fd, reinterpret_cast<const char*>(m_buf.data()), m_used * 2);
        m_used = 0;
    }
    int m_fd;
    std::vector<char16_t> m_buf;
    qsizetype m_used = 0;
    int m_error = 0;
};

namespace {

// Replaces the file as a whole: fill writes the new content to a new file in the same folder,
// which then takes the file's place. A failure at any point leaves the old file as it was.
void replaceFile(const QString& path, const std::function<int(CIniLineSink&)>& fill)
{
    const QFileInfo info(path);
    const QFileInfo target(info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath());
    const QByteArray nativeTarget = QFile::encodeName(target.absoluteFilePath());
    struct stat old {};
    const bool exists = ::stat(nativeTarget.constData(), &old) == 0;
    // A file that may not be written is not replaced either.
    if (exists && ::access(nativeTarget.constData(), W_OK) != 0)
        throw fw::FileException::fromErrno(errno, path);

    QByteArray nativeTemp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        const QString temp =
            target.absolutePath() + QStringLiteral("/.") + target.fileName() +
            QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        nativeTemp = QFile::encodeName(temp);
        fd = ::open(nativeTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw fw::FileException::fromErrno(errno, path);
    int err = 0;
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        err = errno;
    if (!err) {
        try {
            CIniLineSink sink(fd);
            err = fill(sink);
        } catch (...) {
            ::close(fd);
            ::unlink(nativeTemp.constData());
            throw;
        }
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && ::rename(nativeTemp.constData(), nativeTarget.constData()) != 0)
        err = errno;
    if (err) {
        ::unlink(nativeTemp.constData());
        throw fw::FileException::fromErrno(err, path);
    }
    // Makes the new name itself durable; a failure here no longer endangers either file.
    const int dirFd =
        ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // Temporary files of saves that a crash or a kill cut short would stay in the folder for
    // good, each as large as the file: the save that succeeds removes them.
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    const QDir folder(target.absolutePath());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".tmp")) ||
            name.size() != prefix.size() + 12)
            continue;
        const QStringView middle = QStringView(name).sliced(prefix.size(), 8);
        if (std::all_of(middle.begin(), middle.end(),
                        [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }))
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}

// Appends what fill writes to the file; a file that is new or empty starts with the byte-order
// mark.
void appendToFile(const QString& path, const std::function<int(CIniLineSink&)>& fill)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fw::FileException::fromErrno(errno, path);
    int err = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        err = errno;
    if (!err) {
        CIniLineSink sink(fd);
        if (st.st_size == 0)
            sink.put(kByteOrderMark);
        try {
            err = fill(sink);
        } catch (...) {
            ::close(fd);
            throw;
        }
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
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

CIniFile::CIniFile(int bibo) : m_iBibo(bibo) {}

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
    CIniMap<Entries> previous = std::move(m_mapSections);
    m_mapSections.clear();
    try {
        Load(path, mustExist);
    } catch (...) {
        m_mapSections = std::move(previous);
        throw;
    }
    m_strFileName = path;
}

void CIniFile::Load(const CTsmString& path, int mustExist)
{
    if (path.isEmpty())
        raise(txt::EmptyParameter, QStringLiteral("CIniFile::Load"));
    fw::WaitCursor wait;
    if (!QFileInfo::exists(path)) {
        if (mustExist)
            raise(txt::FileNotFound, path);
        return;
    }
    try {
        const QByteArray bytes = readFile(path);
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
        if (!bytes.isEmpty() && (b[0] == 0xFF || b[0] == 0xFE)) {
            // UTF-16LE after the byte-order mark; an odd last byte is not a code unit.
            const qsizetype units = bytes.size() >= 2 ? (bytes.size() - 2) / 2 : 0;
            QString text(units, Qt::Uninitialized);
            if (units > 0)
                memcpy(text.data(), bytes.constData() + 2, static_cast<size_t>(units) * 2);
            parse(text);
        } else {
            // Single-byte text: each byte is the character of the same number. A carriage return
            // before a line feed goes with the line's trailing white space.
            parse(QString::fromLatin1(bytes));
        }
    } catch (const fw::FileException& e) {
        e.reportError(caption());
        throw;
    } catch (const std::bad_alloc&) {
        fw::Ui::instance().messageBox(nullptr, QStringLiteral("Out of memory."), caption(),
                                      fw::MB_ICONEXCLAMATION);
        throw;
    }
}

void CIniFile::parse(QStringView text)
{
    const QStringView createFirm(kCreateFirmMarker), readFirm(kReadFirmMarker), decodeMarker(kDecodeMarker),
        encodeMarker(kEncodeMarker);
    bool decode = false, encode = false;
    uint32_t counter = 1;
    Entries* current = nullptr;
    // Lowered values of the sections that took bare values in this load, for the dedupe rule.
    QHash<Entries*, QSet<QString>> seen;
    auto seenOf = [&seen](Entries* section) -> QSet<QString>& {
        auto it = seen.find(section);
        if (it == seen.end()) {
            QSet<QString> values;
            for (const auto& e : *section)
                values.insert(asciiLowered(e.value()));
            it = seen.insert(section, std::move(values));
        }
        return *it;
    };

    qsizetype pos = 0;
    const qsizetype size = text.size();
    QString decoded;
    while (pos < size) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = size;
        QStringView line = trimmedRight(text.sliced(pos, end - pos));
        pos = end + 1;
        if (line.isEmpty())
            continue;
        if (line == createFirm) {
            s_firmWrite = true;
            continue;
        }
        if (line == readFirm) {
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
        if (s_firmRead && m_iBibo) {
            decoded = CTsmString::DeCode(CTsmString(line.toString()));
            line = decoded;
        }
        if (line.front() == u'[') {
            current = m_mapSections.tryEmplace(lowered(line)).first;
            continue;
        }
        if (!current)
            continue; // lines before the first section
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0) {
            const QString key = lowered(trimmed(line.first(eq)));
            if (current->contains(key))
                continue; // the first occurrence wins
            QString value;
            QStringView raw = line.sliced(eq + 1);
            if ((decode || encode) && key.startsWith(u"leistdaten")) {
                QString v = raw.toString();
                if (decode) {
                    v = CTsmString::DeCode(CTsmString(v));
                    v.replace(u'/', u'#');
                } else {
                    v.replace(u'#', u'/');
                    v = CTsmString::EnCode(CTsmString(v));
                }
                value = trimmed(v).toString();
            } else {
                value = trimmed(raw).toString();
            }
            auto it = seen.find(current);
            if (it != seen.end())
                it->insert(asciiLowered(value));
            *current->tryEmplace(key).first = std::move(value);
        } else {
            const QString key = QString::number(counter++);
            const QString value = trimmed(line).toString();
            QSet<QString>& values = seenOf(current);
            QString low = asciiLowered(value);
            if (values.contains(low) || current->contains(key))
                continue;
            *current->tryEmplace(key).first = value;
            values.insert(std::move(low));
        }
    }
}

int CIniFile::GetIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                           const CTsmString& def)
{
    requireFileName(u"CIniFile::GetIniString");
    if (const Entries* entries = m_mapSections.find(sectionKey(section))) {
        if (const QString* v = entries->find(lowered(key))) {
            value = v->isEmpty() ? ValueFoundButEmpty : CTsmString(*v);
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
    const QString secKey = sectionKey(section);
    const QString entryKey = lowered(key);
    std::lock_guard<std::mutex> lock(m_csWrite);
    if (Entries* entries = m_mapSections.find(secKey)) {
        entries->set(entryKey, value);
    } else {
        // The user data file never receives a new section named as a program-database record.
        const QString marker = lowered(CTsmString::languageText(txt::LibraryMarker));
        if (IsDatenDatei() && !marker.isEmpty() && secKey.contains(marker))
            return;
        m_mapSections.tryEmplace(secKey).first->set(entryKey, value);
    }
    if (flush)
        flushOwnFile();
}

bool CIniFile::writesListSections(int newFile) const
{
    return !IsDatenDatei() || newFile;
}

int CIniFile::render(CIniLineSink& out, const CTsmStringArray* sectionFilter,
                     const CTsmStringArray* entryFilter, int newFile, bool startsFile) const
{
    const bool filtered =
        sectionFilter && entryFilter && !sectionFilter->isEmpty() && !entryFilter->isEmpty();
    const bool lists = writesListSections(newFile);
    const bool scramble = s_firmWrite && m_iBibo && !newFile;
    const bool clearRows = s_firmWrite && m_iBibo && newFile;

    if (startsFile)
        out.put(kByteOrderMark);
    // A scrambled file tells the next load to descramble it.
    if (scramble && startsFile)
        out.line(kReadFirmMarker);

    QString buffer;
    for (const auto& s : m_mapSections) {
        const QString& secKey = s.key();
        bool onlyFilteredEntries = false;
        if (filtered) {
            const QStringView name = sectionName(secKey);
            const CTsmString nameText(name.toString());
            const bool inSections = NameEnthalten(*sectionFilter, nameText) != 0;
            if (!inSections && !NameEnthalten(*entryFilter, nameText))
                continue;
            onlyFilteredEntries = inSections;
        }
        if (scramble)
            out.line(CTsmString::EnCode(CTsmString(secKey)));
        else
            out.line(sectionLine(secKey));

        const bool bare = lists && isListSection(secKey);
        QSet<QString> before; // lowered values written so far in a list section
        for (const auto& e : s.value()) {
            const QString* key = &e.key();
            const QString& value = e.value();
            if (onlyFilteredEntries && !NameEnthalten(*entryFilter, *key) &&
                !NameEnthalten(*entryFilter, value))
                continue;
            QString renamed;
            if (bare) {
                const bool readsBack = bareLineReadsBack(value, before);
                before.insert(asciiLowered(value));
                if (readsBack) {
                    if (scramble)
                        out.line(CTsmString::EnCode(CTsmString(value)));
                    else
                        out.line(value);
                    continue;
                }
                // Written as an entry. A number as key could meet the number the reader counts
                // for a bare line, and the second of the two would be dropped; the keys of list
                // entries carry no meaning, so such a key gets a "#" in front.
                if (isNumber(*key)) {
                    renamed = QLatin1Char('#') + *key;
                    while (s.value().contains(renamed))
                        renamed.prepend(u'#');
                    key = &renamed;
                }
            }
            // A key starting with "[" would read as a section: a leading blank, which the reader
            // trims, keeps it an entry.
            const bool blank = key->startsWith(u'[');
            if (scramble) {
                buffer = (blank ? QStringLiteral(" ") : QString()) + *key + QLatin1Char('=') + value;
                out.line(CTsmString::EnCode(CTsmString(buffer)));
            } else {
                if (blank)
                    out.put(u' ');
                out.put(*key);
                out.put(u'=');
                if (clearRows && !bare && key->startsWith(u"leistdaten")) {
                    QString clear = CTsmString::DeCode(CTsmString(value));
                    clear.replace(u'/', u'#');
                    out.line(clear);
                } else {
                    out.line(value);
                }
            }
        }
    }
    return out.finish();
}

void CIniFile::Flush(const CTsmString& path, const CTsmStringArray* sectionFilter,
                     const CTsmStringArray* entryFilter, int newFile)
{
    requireFileName(u"CIniFile::Flush");
    fw::WaitCursor wait;
    const bool append = !path.isEmpty() && !newFile;
    const QString target = path.isEmpty() ? QString(m_strFileName) : QString(path);
    try {
        if (append) {
            appendToFile(target, [&](CIniLineSink& out) {
                return render(out, sectionFilter, entryFilter, newFile, false);
            });
        } else {
            replaceFile(target, [&](CIniLineSink& out) {
                return render(out, sectionFilter, entryFilter, newFile, true);
            });
        }
    } catch (const fw::FileException& e) {
        e.reportError(caption());
        throw;
    }
}

int CIniFile::ValueIsUsed(const CTsmString& keyFilter, CTsmString& value, CTsmString& place, int mode)
{
    if (value.isEmpty())
        raise(txt::EmptyStringNotAllowed, QStringLiteral("CIniFile::ValueIsUsed"));
    const QString filter = lowered(keyFilter);
    for (const auto& s : m_mapSections) {
        for (const auto& e : s.value()) {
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
            value = e.value();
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
    m_mapSections.remove(sectionKey(section));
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
    if (const Entries* entries = m_mapSections.find(sectionKey(section))) {
        values.reserve(static_cast<qsizetype>(entries->size()));
        for (const auto& e : *entries)
            values.append(CTsmString(e.value()));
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
        const QString prefix = lowered(keyPrefix);
        QString key = prefix + QLatin1Char('1');
        if (const Entries* entries = m_mapSections.find(sectionKey(section))) {
            int n = 1;
            while (entries->contains(key)) {
                if (++n > 4999)
                    throw fw::UserException(); // no free number: reported below
                key = prefix + QString::number(n);
            }
        }
        WriteIniString(section, key, value, flush);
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
        if (Entries* entries = m_mapSections.find(sectionKey(section))) {
            for (const auto& e : *entries) {
                if (KvxcompareNoCase(e.value(), value) == 0) {
                    entries->remove(QString(e.key()));
                    break;
                }
            }
        }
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
        if (Entries* entries = m_mapSections.find(sectionKey(section))) {
            // Keys are stored lowered, so the lowered key is the one that compares equal.
            entries->remove(lowered(key));
        }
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
