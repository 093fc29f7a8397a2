/*
 * Reads and writes the settings file as a list of text lines. Nothing is cached: each read or
 * write loads the whole file, finds the key through FindeSchluessel and, for a write, replaces the
 * file in one step. Lines that are not touched keep their text and order, apart from blank lines
 * at the end. Section and key names are compared without regard to case.
 */
#include "konfigdatei.h"

#include <framework/filekind.h>
#include <framework/numbers.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

bool IstSektion(const QString& line, QString* name)
{
    // Blanks around and inside the brackets do not count, so " [ config ] " yields "config".
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The position of the key's line within the section, or -1; *end receives the line after the
// section's last line (where a new key goes).
qsizetype FindeSchluessel(const QStringList& lines, const QString& section, const QString& key,
                          qsizetype* end)
{
    bool inSection = false;
    if (end)
        *end = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (IstSektion(lines[i], &name)) {
            // The search ends at the next header, so a second section of the same name further
            // down is not looked at.
            if (inSection)
                return -1;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && end)
                *end = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        // Blank lines do not move the insert position, so a new key lands before the gap to the
        // next section. For "[a]", "x=1", "", "[b]" and a missing key in a, *end is 2.
        if (!lines[i].trimmed().isEmpty() && end)
            *end = i + 1;
        // A line that starts with "=" has no key and is passed over. Of duplicate keys the first
        // one counts.
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

CKonfigDatei::CKonfigDatei(QString path) : m_path(std::move(path)) {}

bool CKonfigDatei::Existiert() const
{
    return QFileInfo(m_path).isFile();
}

bool CKonfigDatei::ErzeugeLeer() const
{
    QFile file(m_path);
    // NewOnly makes the open fail when the file exists, so existing settings are never emptied.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    return file.write("\xFF\xFE", 2) == 2;
}

QStringList CKonfigDatei::Lines() const
{
    // A folder, pipe or device in the file's place reads as no settings: opening a pipe would
    // block the start, reading a device would not end.
    if (fw::fileKind(m_path) != fw::FileKind::Regular)
        return {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        // The length is counted in 16-bit units, so an odd byte at the end is dropped.
        const QByteArray body = bytes.mid(2);
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()), body.size() / 2);
    } else {
        text = QString::fromUtf8(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(u'\n');
}

bool CKonfigDatei::WriteLines(const QStringList& lines) const
{
    QStringList kept = lines;
    // Splitting text that ends in a line break leaves an empty last entry. Without this loop the
    // file would grow by a blank line on each write.
    while (!kept.isEmpty() && kept.last().isEmpty())
        kept.removeLast();
    const QString text = kept.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Never replace what is not a file.
    const fw::FileKind kind = fw::fileKind(m_path);
    if (kind == fw::FileKind::Folder || kind == fw::FileKind::Special)
        return false;
    // QSaveFile writes to a temporary file and replaces the old one on commit. A failed write
    // makes commit return false, so the two writes need no check of their own.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return file.commit();
}

int CKonfigDatei::ReadInt(const QString& section, const QString& key, int def) const
{
    const QString text = ReadString(section, key, QString());
    // An empty value counts as missing here, whereas ReadString returns it as an empty text.
    if (text.isEmpty())
        return def;
    return fw::toLong(text);
}

QString CKonfigDatei::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QStringList lines = Lines();
    const qsizetype at = FindeSchluessel(lines, section, key, nullptr);
    if (at < 0)
        return def;
    // Only the first "=" separates, so "k = a=b" gives "a=b".
    return lines[at].mid(lines[at].indexOf(u'=') + 1).trimmed();
}

bool CKonfigDatei::WriteString(const QString& section, const QString& key, const QString& value) const
{
    QStringList lines = Lines();
    qsizetype end = -1;
    const qsizetype at = FindeSchluessel(lines, section, key, &end);
    const QString line = key + u'=' + value;
    // An existing key has its whole line replaced, a missing key goes to the end of its section,
    // and a missing section is appended together with the key.
    if (at >= 0)
        lines[at] = line;
    else if (end >= 0)
        lines.insert(end, line);
    else {
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        lines << QStringLiteral("[%1]").arg(section) << line;
    }
    return WriteLines(lines);
}
