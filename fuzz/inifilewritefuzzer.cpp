// The file store's writer: sections, keys and values of any code units, written through
// WriteIniString, saved and loaded again, read back as they were written, in the library's store
// and in the user data file's; the reloaded store writes the same lines again.
//
// The input is read as UTF-16 code units, split at U+FFFF into texts, three texts to a write:
// section, key, value.
#include "inifilefuzz.h"

#include <datalib/texthelpers.h>

#include <QFile>
#include <QMap>
#include <QStringList>

#include <array>
#include <cstring>
#include <map>
#include <utility>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the target reads UTF-16LE bytes as code units in memory");

namespace {

QString lowered(const QString& s)
{
    CTsmString t(s);
    return MakeStringLower(t);
}

QStringList sortedLines(const QByteArray& bytes)
{
    QStringList l = fuzz::writtenText(bytes).split(u'\n');
    l.sort();
    return l;
}

// A look-up of the section and key as the store lowers them.
QString readBack(CIniFile& store, const QString& section, const QString& key, bool& found)
{
    CTsmString value;
    found = store.GetIniString(CTsmString(section), CTsmString(key), value, CTsmString()) == 1;
    return value == CIniFile::ValueFoundButEmpty ? QString() : QString(value);
}

void roundTrip(const QString& file, int bibo, const std::vector<std::array<QString, 3>>& writes)
{
    QFile::remove(file);
    CIniFile::ResetFirmModes();
    CIniFile first(bibo);
    first.Init(CTsmString(file), 0);
    // What the store holds after the writes: the last value of each key of each section, by the
    // lowered names the store keys them by.
    std::map<QString, std::map<QString, QString>> expected;
    std::map<QString, QString> sectionNames, keyNames; // a name that looks each up
    for (const auto& [section, key, value] : writes) {
        first.WriteIniString(CTsmString(section), CTsmString(key), CTsmString(value), 0);
        const QString s = lowered(section), k = lowered(key);
        expected[s][k] = value;
        sectionNames.emplace(s, section);
        keyNames.emplace(s + QChar(0xFFFF) + k, key);
    }
    first.Flush();
    const QByteArray written = fuzz::readFile(file);

    CIniFile second(bibo);
    fuzz::loadWritten(second, file);
    for (const auto& [s, entries] : expected) {
        const QString& section = sectionNames[s];
        CTsmStringArray values;
        // A section without a name is looked up by its entries alone.
        if (!section.isEmpty())
            second.GetValuesFromSection(CTsmString(section), values);
        QStringList read(values.begin(), values.end()), wanted;
        for (const auto& [k, value] : entries) {
            wanted << value;
            // The keys of list entries carry no meaning in the library's store.
            if (bibo == 1 && fuzz::isListSection(s))
                continue;
            bool found = false;
            const QString back = readBack(second, section, keyNames[s + QChar(0xFFFF) + k], found);
            if (!found || back != value)
                fuzz::finding(
                    "an entry does not read back",
                    QStringLiteral("store %1, [%2] %3: %4 -> %5")
                        .arg(bibo)
                        .arg(section, keyNames[s + QChar(0xFFFF) + k], value, found ? back : "<none>"));
        }
        read.sort();
        wanted.sort();
        if (!section.isEmpty() && read != wanted)
            fuzz::finding("a section does not read back",
                          QStringLiteral("store %1, [%2]: %3 -> %4")
                              .arg(bibo)
                              .arg(section, wanted.join(u'|'), read.join(u'|')));
    }
    second.Flush();
    if (sortedLines(fuzz::readFile(file)) != sortedLines(written))
        fuzz::finding("the reloaded store writes other lines", QStringLiteral("store %1").arg(bibo));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    if (size >= 2)
        memcpy(units.data(), data, size / 2 * 2);
    const QStringList texts = units.split(QChar(0xFFFF));
    std::vector<std::array<QString, 3>> writes;
    for (qsizetype i = 0; i + 2 < texts.size() && writes.size() < 64; i += 3)
        writes.push_back({texts[i], texts[i + 1], texts[i + 2]});
    if (writes.empty())
        return 0;
    const QString file = fuzz::scratchPath(QStringLiteral("geschrieben.bib"));
    for (int bibo : {1, 0})
        roundTrip(file, bibo, writes);
    CIniFile::ResetFirmModes();
    return 0;
}
