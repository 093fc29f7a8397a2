// Today's reader and writer of the file store, as they stood before the store was made fast
// (datalib/inifile.cpp and datalib/inimap.h of that time), kept only here, so that the tests can
// show that the store reads the same stores and writes the same bytes. The changes are those the
// hardening brought: a bare value line keeps its leading blanks, and a text that a plain line
// cannot hold is quoted in a file that starts with the marker line of quoted texts.
#include "inifilereference.h"

#include <datalib/texthelpers.h>

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace ref {

bool Store::s_firmRead = false;
bool Store::s_firmWrite = false;

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kCreateFirm[] = u"[CreateMorvaneBib]";
constexpr char16_t kReadFirm[] = u"[GetMorvaneBib]";
constexpr char16_t kDecode[] = u"[decode-wp-data]";
constexpr char16_t kEncode[] = u"[encode-wp-data]";
constexpr char16_t kQuoted[] = u"; format 2: \"quoted\" texts carry \\ escapes";

// What the writer wrote to its file, as its line sink did.
struct Sink {
    QByteArray bytes;
    void put(QStringView s) { bytes.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2); }
    void put(char16_t c) { bytes.append(reinterpret_cast<const char*>(&c), 2); }
    void line(QStringView s)
    {
        put(s);
        put(u'\n');
    }
};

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

// A control character that a plain line cannot hold: a line feed, or one that makes a file no
// text (tab, vertical tab, form feed and carriage return are text).
bool isControl(QChar ch)
{
    const char16_t c = ch.unicode();
    return c < 0x20 && c != u'\t' && c != u'\v' && c != u'\f' && c != u'\r';
}

bool blankEnd(QStringView s)
{
    return !s.isEmpty() && (isBlank(s.front().unicode()) || isBlank(s.back().unicode()));
}

bool anyControl(QStringView s)
{
    return std::any_of(s.begin(), s.end(), isControl);
}

QString quotedForm(QStringView s)
{
    QString out = QStringLiteral("\"");
    for (QChar ch : s) {
        if (ch == u'\\' || ch == u'"')
            out += QLatin1Char('\\') + ch;
        else if (ch == u'\n')
            out += QStringLiteral("\\n");
        else if (ch == u'\r')
            out += QStringLiteral("\\r");
        else if (isControl(ch))
            out += QStringLiteral("\\u") + QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += ch;
    }
    return out + QLatin1Char('"');
}

// The text of a quoted form; false when it is none.
bool fromQuoted(QStringView q, QString& out)
{
    if (q.size() < 2 || !q.startsWith(u'"') || !q.endsWith(u'"'))
        return false;
    out.clear();
    const QStringView in = q.sliced(1, q.size() - 2);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'"')
            return false;
        if (in[i] != u'\\') {
            out += in[i];
            continue;
        }
        if (++i >= in.size())
            return false;
        const QChar e = in[i];
        if (e == u'\\' || e == u'"') {
            out += e;
        } else if (e == u'n') {
            out += u'\n';
        } else if (e == u'r') {
            out += u'\r';
        } else if (e == u'u' && i + 4 < in.size()) {
            uint v = 0;
            for (qsizetype k = i + 1; k <= i + 4; ++k) {
                const int d = QStringLiteral("0123456789abcdef").indexOf(in[k].toLower());
                if (d < 0 || in[k].unicode() > 0x7F)
                    return false;
                v = v * 16 + static_cast<uint>(d);
            }
            out += QChar(static_cast<char16_t>(v));
            i += 4;
        } else {
            return false;
        }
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
    if (key == QStringView(kDecode) || key == QStringView(kEncode)) {
        QString line = key;
        line[1] = line[1].toUpper();
        return line;
    }
    return key;
}

} // namespace

Store::Store(int bibo) : m_bibo(bibo) {}

void Store::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (!bytes.isEmpty() && (b[0] == 0xFF || b[0] == 0xFE)) {
        const qsizetype units = bytes.size() >= 2 ? (bytes.size() - 2) / 2 : 0;
        QString text(units, Qt::Uninitialized);
        if (units > 0)
            memcpy(text.data(), bytes.constData() + 2, static_cast<size_t>(units) * 2);
        parse(text);
    } else {
        parse(QString::fromLatin1(bytes));
    }
}

void Store::parse(QStringView text)
{
    const QStringView createFirm(kCreateFirm), readFirm(kReadFirm), decodeMarker(kDecode),
        encodeMarker(kEncode);
    bool decode = false, encode = false;
    // Whether the file holds quoted texts.
    bool quoted = false;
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
        if (!current && !quoted && line == QStringView(kQuoted)) {
            quoted = true;
            continue;
        }
        if (s_firmRead && m_bibo) {
            decoded = CTsmString::DeCode(CTsmString(line.toString()));
            line = decoded;
        }
        if (line.front() == u'[') {
            QString key = lowered(line);
            QString name;
            if (quoted && key.size() >= 4 && key.startsWith(u"[\"") && key.endsWith(u"\"]") &&
                fromQuoted(QStringView(key).sliced(1, key.size() - 2), name))
                key = QLatin1Char('[') + name + QLatin1Char(']');
            current = m_sections.tryEmplace(key).first;
            continue;
        }
        if (!current)
            continue; // lines before the first section
        if (quoted) {
            // A quoted key: a quote, the text up to the quote that no backslash escapes, blanks
            // and "=". A quoted value: the whole value.
            QString key, value;
            bool quotedKey = false;
            qsizetype eq = -1;
            qsizetype ks = 0;
            while (ks < line.size() && isBlank(line[ks].unicode()))
                ++ks;
            if (line.sliced(ks).startsWith(u'"')) {
                qsizetype close = -1;
                for (qsizetype i = ks + 1; i < line.size(); ++i) {
                    if (line[i] == u'\\') {
                        ++i;
                    } else if (line[i] == u'"') {
                        close = i;
                        break;
                    }
                }
                if (close > 0) {
                    qsizetype e = close + 1;
                    while (e < line.size() && isBlank(line[e].unicode()))
                        ++e;
                    if (e < line.size() && line[e] == u'=') {
                        quotedKey = fromQuoted(lowered(line.sliced(ks, close + 1 - ks)), key);
                        eq = e;
                    }
                }
            }
            if (!quotedKey)
                eq = line.indexOf(u'=');
            if (eq >= 0) {
                const QStringView raw = trimmed(line.sliced(eq + 1));
                const bool quotedValue = fromQuoted(raw, value);
                if (!quotedKey)
                    key = lowered(trimmed(line.first(eq)));
                const bool rows = !quotedKey && (decode || encode) && key.startsWith(u"leistdaten");
                if ((quotedKey || quotedValue) && !rows) {
                    if (current->contains(key))
                        continue;
                    if (!quotedValue)
                        value = raw.toString();
                    auto it = seen.find(current);
                    if (it != seen.end())
                        it->insert(asciiLowered(value));
                    *current->tryEmplace(key).first = std::move(value);
                    continue;
                }
            }
        }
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
            // The one change to the reader as it stood: a bare value keeps its leading blanks.
            const QString value = line.toString();
            QSet<QString>& values = seenOf(current);
            QString low = asciiLowered(value);
            if (values.contains(low) || current->contains(key))
                continue;
            *current->tryEmplace(key).first = value;
            values.insert(std::move(low));
        }
    }
}

QByteArray Store::render(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                         int newFile, bool startsFile, bool appendedToNothing) const
{
    // Texts that a plain line cannot hold are quoted, and then those that only look quoted too;
    // a store without such texts is written plain.
    size_t needed = 0;
    QByteArray body = renderBody(sectionFilter, entryFilter, newFile, true, needed);
    if (needed == 0)
        body = renderBody(sectionFilter, entryFilter, newFile, false, needed);
    Sink out;
    if (startsFile || appendedToNothing)
        out.put(kByteOrderMark);
    if (needed > 0 && (startsFile || appendedToNothing))
        out.line(kQuoted);
    // A scrambled file tells the next load to descramble it.
    if (s_firmWrite && m_bibo && !newFile && startsFile)
        out.line(kReadFirm);
    return out.bytes + body;
}

QByteArray Store::renderBody(const CTsmStringArray* sectionFilter, const CTsmStringArray* entryFilter,
                             int newFile, bool quote, size_t& needed) const
{
    const bool filtered =
        sectionFilter && entryFilter && !sectionFilter->isEmpty() && !entryFilter->isEmpty();
    const bool lists = writesListSections(newFile);
    const bool scramble = s_firmWrite && m_bibo && !newFile;
    const bool clearRows = s_firmWrite && m_bibo && newFile;
    // Whether a text is quoted: one that must be is counted.
    auto quotes = [&](bool must, bool looksQuoted) {
        if (!quote)
            return false;
        if (must)
            ++needed;
        return must || looksQuoted;
    };

    Sink out;
    QString buffer;
    for (const auto& s : m_sections) {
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
        const bool bracketed = secKey.size() >= 2 && secKey.startsWith(u'[') && secKey.endsWith(u']');
        if (quotes(bracketed && anyControl(secKey),
                   secKey.size() >= 4 && secKey.startsWith(u"[\"") && secKey.endsWith(u"\"]"))) {
            const QString line = QLatin1Char('[') +
                                 quotedForm(QStringView(secKey).sliced(1, secKey.size() - 2)) +
                                 QLatin1Char(']');
            out.line(scramble ? QString(CTsmString::EnCode(CTsmString(line))) : line);
        } else if (scramble) {
            out.line(CTsmString::EnCode(CTsmString(secKey)));
        } else {
            out.line(sectionLine(secKey));
        }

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
                // A bare line also loses trailing blanks, and holds no control character that only
                // a quoted text holds.
                const bool readsBack = bareLineReadsBack(value, before) &&
                                       (!quote || (!isBlank(value.back().unicode()) && !anyControl(value)));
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
            QString written = value;
            if (clearRows && !bare && key->startsWith(u"leistdaten")) {
                written = CTsmString::DeCode(CTsmString(value));
                written.replace(u'/', u'#');
            }
            const bool quoteKey =
                quotes(blankEnd(*key) || key->contains(u'=') || anyControl(*key), key->startsWith(u'"'));
            const bool quoteValue =
                quotes(blankEnd(written) || anyControl(written),
                       written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"'));
            // A key starting with "[" would read as a section: a leading blank, which the reader
            // trims, keeps it an entry.
            const bool blank = !quoteKey && key->startsWith(u'[');
            buffer = (blank ? QStringLiteral(" ") : QString()) + (quoteKey ? quotedForm(*key) : *key) +
                     QLatin1Char('=') + (quoteValue ? quotedForm(written) : written);
            if (scramble)
                out.line(CTsmString::EnCode(CTsmString(buffer)));
            else
                out.line(buffer);
        }
    }
    return out.bytes;
}

Dump Store::dump() const
{
    Dump d;
    for (const auto& s : m_sections) {
        d.emplace_back(s.key(), std::vector<std::pair<QString, QString>>());
        for (const auto& e : s.value())
            d.back().second.emplace_back(e.key(), e.value());
    }
    return d;
}

void Store::set(const QString& section, const QString& key, const QString& value)
{
    m_sections.tryEmplace(sectionKey(section)).first->set(lowered(key), value);
}

void Store::removeKey(const QString& section, const QString& key)
{
    if (Entries* entries = m_sections.find(sectionKey(section)))
        entries->remove(lowered(key));
}

void Store::removeSection(const QString& section)
{
    m_sections.remove(sectionKey(section));
}

void Store::removeValue(const QString& section, const QString& value)
{
    if (Entries* entries = m_sections.find(sectionKey(section))) {
        for (const auto& e : *entries) {
            if (KvxcompareNoCase(e.value(), value) == 0) {
                entries->remove(QString(e.key()));
                break;
            }
        }
    }
}

} // namespace ref
