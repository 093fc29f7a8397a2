// The library-file reader: any bytes load; what the store writes loads again into the same store.
#include "inifilefuzz.h"

#include <QMap>
#include <QStringList>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the target reads UTF-16LE bytes as code units in memory");

namespace {

// The text without the white space the reader trims from keys and values (the C locale's).
QString trimmedBlanks(QStringView s)
{
    auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!s.isEmpty() && blank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && blank(s.back()))
        s.chop(1);
    return s.toString();
}

// The written file's lines by section, sorted within each: the store order of a reloaded file
// may differ, its content may not. The keys of list entries are counted afresh by every load, so
// in the library's store a list section compares by its values.
QMap<QString, QStringList> content(const QByteArray& bytes, bool lists)
{
    const QString text = fuzz::writtenText(bytes);
    QMap<QString, QStringList> sections;
    QString current;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // The marker says how the file is written, not what it holds: a store writes it only when
        // a text needs quotes, and a list key that needed them is counted afresh by the reload.
        if (line == QStringView(CIniFile::kQuotedMarker))
            continue;
        if (line.startsWith(u'[')) {
            if (sections.contains(line))
                fuzz::finding("section written twice", line);
            current = line;
            sections[current];
        } else if (lists && current.endsWith(u']') &&
                   fuzz::isListSection(QStringView(current).sliced(1, current.size() - 2))) {
            const qsizetype eq = line.indexOf(u'=');
            sections[current].append(eq < 0 ? line.trimmed() : line.mid(eq + 1).trimmed());
        } else {
            // The reader trims an entry line's value: a value with leading blanks,
            // which only a bare line keeps, reads back without them from an entry line.
            const qsizetype eq = line.indexOf(u'=');
            sections[current].append(
                eq < 0 ? line : line.first(eq + 1) + trimmedBlanks(QStringView(line).sliced(eq + 1)));
        }
    }
    for (QStringList& l : sections)
        l.sort();
    return sections;
}

void roundTrip(const QString& file, int bibo)
{
    CIniFile::ResetFirmModes();
    CIniFile first(bibo);
    first.Init(CTsmString(file), 1);
    // Firm libraries depend on the scrambler's round trip; those inputs are only read.
    const bool firm = CIniFile::IsFirmReadMode() || CIniFile::IsFirmWriteMode();

    CTsmStringArray values;
    for (int kind = 0; kind < 21; ++kind)
        first.GetValuesFromSection(kind, values);
    CTsmString version;
    first.GetBiboVersion(version);
    if (firm)
        return;

    first.Flush();
    const QByteArray written = fuzz::readFile(file);
    CIniFile second(bibo);
    fuzz::loadWritten(second, file);
    second.Flush();
    const QByteArray again = fuzz::readFile(file);
    const auto before = content(written, bibo == 1), after = content(again, bibo == 1);
    if (before != after) {
        // Names the first section that differs.
        QString section;
        for (auto it = before.begin(); it != before.end() && section.isEmpty(); ++it) {
            if (after.value(it.key()) != it.value())
                section = it.key();
        }
        for (auto it = after.begin(); it != after.end() && section.isEmpty(); ++it) {
            if (!before.contains(it.key()))
                section = it.key();
        }
        fuzz::finding("the reloaded store differs",
                      QStringLiteral("store %1, section %2: %3 -> %4")
                          .arg(bibo)
                          .arg(section, before.value(section).join(u'|'), after.value(section).join(u'|')));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = fuzz::scratchPath(QStringLiteral("tsmdaten.bib"));
    // The library's store and the user data file's store read the same grammar and write
    // list sections differently.
    for (int bibo : {1, 0}) {
        fuzz::writeFile(file, data, size);
        roundTrip(file, bibo);
    }
    CIniFile::ResetFirmModes();
    return 0;
}
