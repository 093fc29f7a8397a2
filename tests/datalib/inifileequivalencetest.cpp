// The store reads and writes byte for byte what it did before it was made fast: every fixture, the
// fuzz seeds (the fixtures and the sample database) and generated files give the same store, in
// store order, as today's reader and writer (inifilereference.cpp), and the same written bytes in
// every way Flush writes, before and after the same changes.
#include "inifilereference.h"
#include "inifiletestutil.h"
#include "support/testui.h"

#include <datalib/texthelpers.h>

#include <QDirIterator>
#include <QRandomGenerator>
#include <QStringList>

#include <functional>

// The store's sections and entries in store order, for the comparison with the reference.
struct CIniFileTestAccess {
    static ref::Dump dump(const CIniFile& f)
    {
        ref::Dump d;
        for (const auto& s : f.m_store.sections) {
            d.emplace_back(s.key(), std::vector<std::pair<QString, QString>>());
            for (const auto& e : s.value().walk(f.m_store.entries))
                d.back().second.emplace_back(e.key(), e.value());
        }
        return d;
    }
    static void finishPrefetch() { CIniFile::finishPrefetch(); }
};

namespace {

// Describes the first difference of two dumps.
std::string firstDifference(const ref::Dump& a, const ref::Dump& b)
{
    if (a.size() != b.size())
        return "section count " + std::to_string(a.size()) + " != " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first)
            return "section " + std::to_string(i) + ": " + a[i].first.toStdString() +
                   " != " + b[i].first.toStdString();
        const auto& x = a[i].second;
        const auto& y = b[i].second;
        if (x.size() != y.size())
            return "entries of " + a[i].first.toStdString() + ": " + std::to_string(x.size()) +
                   " != " + std::to_string(y.size());
        for (size_t k = 0; k < x.size(); ++k) {
            if (x[k] != y[k])
                return "entry " + std::to_string(k) + " of " + a[i].first.toStdString() + ": " +
                       x[k].first.toStdString() + "=" + x[k].second.toStdString() +
                       " != " + y[k].first.toStdString() + "=" + y[k].second.toStdString();
            // Empty keys and values are empty texts, as they have always been, never null ones.
            if (x[k].first.isNull() != y[k].first.isNull() || x[k].second.isNull() != y[k].second.isNull())
                return "null text in entry " + std::to_string(k) + " of " + a[i].first.toStdString();
        }
    }
    return {};
}

// A and Z and a to z, Ä, Ö, Ü raised: the case the store's look-ups lower again.
QString raised(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || u == u'\u00E4' || u == u'\u00F6' || u == u'\u00FC')
            c = QChar(static_cast<char16_t>(u - 0x20));
    }
    return r;
}

// A section name the operations can address: a key of the form "[name]".
bool addressable(const QString& key)
{
    return key.size() >= 3 && key.startsWith(u'[') && key.endsWith(u']');
}

class IniFileEquivalenceTest : public IniFileTest {
protected:
    // Files of the comparisons: in memory where the machine has such a folder, as a save's sync
    // costs nothing there and the comparisons save some ten thousand times.
    QString scratch(const QString& name) const { return m_scratch.filePath(name); }
    // Whether each load is read ahead on a thread of its own first.
    bool m_vorab = false;
    QTemporaryDir m_scratch{QDir(QStringLiteral("/dev/shm")).exists()
                                ? QStringLiteral("/dev/shm/tsm-vergleich-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/tsm-vergleich-XXXXXX")};

    // Loads the file into the store and into the reference, for each of the two stores, and
    // compares what they hold and what they write, before and after the same changes.
    void compare(const QString& what, const QByteArray& bytes)
    {
        SCOPED_TRACE(what.toStdString());
        for (int bibo : {1, 0}) {
            SCOPED_TRACE(bibo ? "library store" : "user data store");
            ASSERT_TRUE(m_scratch.isValid());
            const QString file = scratch(QStringLiteral("eingabe.bib"));
            writeBytes(file, bytes);
            CIniFile::ResetFirmModes();
            ref::Store::resetFirmModes();
            if (m_vorab)
                CIniFile::Prefetch(CTsmString(file), bibo);
            CIniFile store(bibo);
            store.Init(CTsmString(file), 1);
            ref::Store reference(bibo);
            reference.load(file);
            ASSERT_EQ(CIniFile::IsFirmReadMode(), ref::Store::s_firmRead);
            ASSERT_EQ(CIniFile::IsFirmWriteMode(), ref::Store::s_firmWrite);
            checkSame(store, reference, file);
            if (HasFatalFailure())
                return;
            lookUps(store, reference);
            change(store, reference);
            checkSame(store, reference, file);
            if (HasFatalFailure())
                return;
        }
    }

    // The same store in store order, and the same bytes from every way of writing.
    void checkSame(CIniFile& store, const ref::Store& reference, const QString& ownFile)
    {
        const ref::Dump expected = reference.dump();
        const std::string difference = firstDifference(CIniFileTestAccess::dump(store), expected);
        ASSERT_TRUE(difference.empty()) << difference;

        // The store's own file, replaced.
        store.Flush();
        ASSERT_EQ(readBytes(ownFile), reference.render(nullptr, nullptr, 0, true)) << "own file";
        // A new file.
        const QString copy = scratch(QStringLiteral("kopie.bib"));
        store.Flush(CTsmString(copy), nullptr, nullptr, 1);
        ASSERT_EQ(readBytes(copy), reference.render(nullptr, nullptr, 1, true)) << "new file";
        // Appended to a file that holds something, and to one that does not exist yet.
        const QByteArray before = utf16File(QStringLiteral("[Vorher]\nA=1\n"));
        writeBytes(copy, before);
        store.Flush(CTsmString(copy), nullptr, nullptr, 0);
        ASSERT_EQ(readBytes(copy), before + reference.render(nullptr, nullptr, 0, false)) << "appended";
        QFile::remove(copy);
        store.Flush(CTsmString(copy), nullptr, nullptr, 0);
        ASSERT_EQ(readBytes(copy), reference.render(nullptr, nullptr, 0, false, true))
            << "appended to nothing";
        QFile::remove(copy);
        // With filters: some sections by name, some entries by key or value.
        CTsmStringArray sections, entries;
        int n = 0;
        for (const auto& [key, list] : expected) {
            if (n % 3 == 0)
                sections.Add(CTsmString(raised(QString(key).mid(1).chopped(key.endsWith(u']') ? 1 : 0))));
            if (n % 4 == 1)
                entries.Add(CTsmString(QString(key).mid(1).chopped(key.endsWith(u']') ? 1 : 0)));
            // A few names: the filters are searched one by one for every section and entry.
            for (size_t k = 0; k < list.size() && entries.size() < 12; k += 3)
                entries.Add(CTsmString(k % 2 ? list[k].second : list[k].first));
            ++n;
        }
        if (!sections.isEmpty() && !entries.isEmpty()) {
            store.Flush(CTsmString(copy), &sections, &entries, 1);
            ASSERT_EQ(readBytes(copy), reference.render(&sections, &entries, 1, true)) << "filtered";
            QFile::remove(copy);
        }
    }

    // Every entry the reference holds is found under its key in any case, with its value.
    void lookUps(CIniFile& store, const ref::Store& reference)
    {
        for (const auto& [key, list] : reference.dump()) {
            if (!addressable(key))
                continue;
            const CTsmString section(raised(key.mid(1).chopped(1)));
            for (const auto& [k, v] : list) {
                CTsmString value;
                ASSERT_EQ(store.GetIniString(section, CTsmString(raised(k)), value, CTsmString(u"fehlt")), 1)
                    << key.toStdString() << " " << k.toStdString();
                ASSERT_EQ(value, v.isEmpty() ? CIniFile::ValueFoundButEmpty : v);
            }
            CTsmStringArray values;
            store.GetValuesFromSection(section, values);
            QStringList expected;
            for (const auto& e : list)
                expected.append(e.second);
            ASSERT_EQ(QStringList(values.begin(), values.end()), expected);
        }
    }

    // The same changes to both: values replaced and added, entries, values and sections deleted,
    // new sections.
    void change(CIniFile& store, ref::Store& reference)
    {
        const ref::Dump d = reference.dump();
        int n = 0;
        for (const auto& [key, list] : d) {
            if (!addressable(key))
                continue;
            const QString name = key.mid(1).chopped(1);
            const CTsmString section(raised(name));
            switch (n++ % 5) {
            case 0:
                for (size_t k = 0; k < list.size(); k += 2) {
                    store.WriteIniString(section, CTsmString(raised(list[k].first)),
                                         CTsmString(u"ge\u00E4ndert"), 0);
                    reference.set(name, list[k].first, QStringLiteral("ge\u00E4ndert"));
                }
                store.WriteIniString(section, CTsmString(u"NeuerKey"), CTsmString(u"  neu  "), 0);
                reference.set(name, QStringLiteral("NeuerKey"), QStringLiteral("  neu  "));
                break;
            case 1:
                if (!list.empty() && !list.front().first.isEmpty()) {
                    store.DeleteKeyInSection(CTsmString(raised(list.front().first)), section, 0);
                    reference.removeKey(name, list.front().first);
                }
                break;
            case 2:
                if (!list.empty() && !list.back().second.isEmpty()) {
                    store.DeleteValueInSection(CTsmString(list.back().second), section, 0);
                    reference.removeValue(name, list.back().second);
                }
                break;
            case 3:
                store.DeleteSection(section, 0);
                reference.removeSection(name);
                break;
            default: {
                // The first free number after the prefix, as AddValueToSection takes it.
                const QString prefix = QStringLiteral("wert");
                int number = 1;
                auto taken = [&](int i) {
                    const QString k = prefix + QString::number(i);
                    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == k; });
                };
                while (taken(number))
                    ++number;
                store.AddValueToSection(section, CTsmString(u"Wert"), CTsmString(u"Hinzu"), 0);
                reference.set(name, prefix + QString::number(number), QStringLiteral("Hinzu"));
                break;
            }
            }
        }
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("Neu %1").arg(i);
            store.WriteIniString(CTsmString(name), CTsmString(u"Key"), CTsmString(QString::number(i)), 0);
            reference.set(name, QStringLiteral("Key"), QString::number(i));
        }
    }
};

// A random file of the grammar's every kind of line, with the encodings, line ends and odd
// bytes the reader meets.
QByteArray generated(QRandomGenerator& rng)
{
    static const QStringList sections = {
        QStringLiteral("[WPumpen]"),
        QStringLiteral("[wpumpen]"),
        QStringLiteral("[PROJEKTE]"),
        QStringLiteral("[H\u00E4user]"),
        QStringLiteral("[H\u00C4USER]"),
        QStringLiteral("[Klimaorte]"),
        QStringLiteral("[BiboInfo]"),
        QStringLiteral("[WP 1 12kW_(bib)]"),
        QStringLiteral("[S]"),
        QStringLiteral("[s]"),
        QStringLiteral("[\u00C4\u00D6\u00DC\u00E9\u00C9]"),
        QStringLiteral("[Ort (D)] Rest"),
        QStringLiteral("["),
        QStringLiteral("[decode-wp-data]"),
        QStringLiteral("[Encode-WP-Data]"),
        QStringLiteral("[x=y]"),
        QStringLiteral("[T\tab]"),
    };
    static const QStringList markers = {
        QStringLiteral("[decode-wp-data]"), QStringLiteral("[encode-wp-data]"),
        QStringLiteral("[CreateMorvaneBib]"), QStringLiteral("[GetMorvaneBib]")};
    static const QStringList keys = {
        QStringLiteral("Haus1"),       QStringLiteral("HAUS1"),
        QStringLiteral(" Key "),       QStringLiteral("key"),
        QStringLiteral("LeistDaten0"), QStringLiteral("leistdaten11"),
        QStringLiteral("[x"),          QStringLiteral(""),
        QStringLiteral("1"),           QStringLiteral("2"),
        QStringLiteral("#1"),          QStringLiteral("\u00C4nderung"),
        QStringLiteral("K\u00FCrze"),  QStringLiteral("\tTab"),
        QStringLiteral("Version"),     QStringLiteral("wp1"),
    };
    static const QStringList values = {
        QStringLiteral("Alpha"),
        QStringLiteral("alpha"),
        QStringLiteral("ALPHA"),
        QStringLiteral(" Beta"),
        QStringLiteral("  beta "),
        QStringLiteral("a=b"),
        QStringLiteral(""),
        QStringLiteral("[GetMorvaneBib]"),
        QStringLiteral("[x"),
        QStringLiteral("12#3.5#-4#"),
        QStringLiteral("1/2/3"),
        QStringLiteral("M\u00FCller"),
        QStringLiteral("m\u00FCller"),
        QStringLiteral("\u00C4\u00D6\u00DC"),
        QStringLiteral("Wert mit  Leerzeichen"),
        QStringLiteral("\v\f"),
    };
    auto pick = [&rng](const QStringList& l) { return l[static_cast<qsizetype>(rng.bounded(l.size()))]; };
    auto blanks = [&rng]() {
        static const QString kinds = QStringLiteral(" \t\r\v\f");
        QString s;
        for (int i = static_cast<int>(rng.bounded(3)); i > 0; --i)
            s += kinds[static_cast<qsizetype>(rng.bounded(kinds.size()))];
        return s;
    };
    auto odd = [&rng]() -> QString {
        switch (rng.bounded(5)) {
        case 0:
            return QString(QChar(0));
        case 1:
            return QString(QChar(0xD800));
        case 2:
            return QString(QChar(static_cast<char16_t>(rng.bounded(0x20, 0xFFFF))));
        case 3:
            return QString(QChar(static_cast<char16_t>(rng.bounded(0x80, 0x100))));
        default:
            return QStringLiteral("\u00DF");
        }
    };
    QString text;
    const int lines = static_cast<int>(rng.bounded(1, 120));
    for (int i = 0; i < lines; ++i) {
        QString line;
        const quint32 kind = rng.bounded(100);
        if (kind < 12) {
            line = pick(sections);
        } else if (kind < 15) {
            line = pick(markers);
            // Firm libraries scramble everything after them; they come seldom.
            if (line.contains(QLatin1String("Morvane")) && rng.bounded(4) != 0)
                line = pick(markers.first(2));
        } else if (kind < 60) {
            line = blanks() + pick(keys) + blanks() + QLatin1Char('=') + blanks() + pick(values) + blanks();
        } else if (kind < 85) {
            line = blanks() + pick(values) + blanks();
        } else if (kind < 90) {
            line = blanks();
        } else {
            line = pick(values) + odd() + pick(keys) + (rng.bounded(2) ? QStringLiteral("=") : QString()) +
                   odd();
        }
        text += line;
        if (i + 1 < lines || rng.bounded(3))
            text += rng.bounded(6) == 0 ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    switch (rng.bounded(8)) {
    case 0: { // single-byte text: each code unit's low byte
        QByteArray bytes;
        for (QChar c : text)
            bytes.append(static_cast<char>(c.unicode() & 0xFF));
        if (!bytes.isEmpty() && (static_cast<unsigned char>(bytes[0]) >= 0xFE))
            bytes[0] = 'x';
        return bytes;
    }
    case 1:
        return utf16File(text) + QByteArray("\x41", 1); // odd length
    case 2: {
        QByteArray b = utf16File(text);
        b[1] = '\xFF';
        b[0] = '\xFE'; // a big-endian mark, read as little-endian all the same
        return b;
    }
    default:
        return utf16File(text);
    }
}

QByteArray library(int records)
{
    QRandomGenerator rng(4711);
    QString text = QStringLiteral("[BiboInfo]\nVersion=4.2.8\n");
    QStringList pumps, projects;
    for (int i = 0; i < records; ++i) {
        if (i % 3 == 0) {
            const QString name = QStringLiteral("WP %1 %2kW_(bib)").arg(i).arg(rng.bounded(4, 40));
            pumps << name;
            text += QLatin1Char('[') + name +
                    QStringLiteral("]\nHersteller=Hersteller %1\nWPMedium=%2\n")
                        .arg(rng.bounded(60))
                        .arg(rng.bounded(4));
            for (int row = 0; row < 12; ++row) {
                text += QStringLiteral("LeistDaten%1=").arg(row);
                for (int f = 0; f < 12; ++f)
                    text += QString::number(rng.generateDouble() * 20, 'f', 3) + QLatin1Char('#');
                text += QLatin1Char('\n');
            }
        } else {
            const QString name = QStringLiteral("Projekt %1 Familie M\u00FCller").arg(i);
            projects << name;
            text += QLatin1Char('[') + name +
                    QStringLiteral("]\nHaus=%1_HausX\nTarif=Tarif %2\nNotiz=\nAnzWP=%3\n")
                        .arg(name)
                        .arg(rng.bounded(30))
                        .arg(rng.bounded(1, 3));
        }
    }
    text += QStringLiteral("[WPumpen]\n") + pumps.join(u'\n') + QStringLiteral("\n[Projekte]\n") +
            projects.join(u'\n') + QStringLiteral("\n");
    return utf16File(text);
}

// The fixtures, the reader's fuzz seeds and the sample database.
QStringList Dateien()
{
    QStringList files;
    for (const QString& dir :
         {QStringLiteral(TSM_FIXTURES_DIR "/inifile"), QStringLiteral(TSM_FIXTURES_DIR "/fuzz")}) {
        QDirIterator it(dir, QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            if (dir.endsWith(QLatin1String("inifile")) ||
                QFileInfo(f).fileName().startsWith(QLatin1String("inifile-")))
                files << f;
        }
    }
    // The sample database, a seed of the reader's fuzz target, once the build has written it.
    const QString sample = qEnvironmentVariable("TSM_BIN_DIR") + QStringLiteral("/tsmdaten.bib");
    if (QFileInfo::exists(sample))
        files << sample;
    files.sort();
    return files;
}

TEST_F(IniFileEquivalenceTest, FixturesAndFuzzSeedsGiveTheSameStoreAndBytes)
{
    const QStringList files = Dateien();
    ASSERT_GE(files.size(), 6);
    for (const QString& f : files) {
        compare(f, readBytes(f));
        if (HasFatalFailure())
            return;
    }
}

TEST_F(IniFileEquivalenceTest, AFileReadAheadGivesTheSameStoreAndBytes)
{
    m_vorab = true;
    QStringList files = Dateien();
    ASSERT_GE(files.size(), 6);
    for (const QString& f : files) {
        compare(f, readBytes(f));
        if (HasFatalFailure())
            return;
    }
    QRandomGenerator rng(20261218);
    for (int i = 0; i < 50; ++i) {
        compare(QStringLiteral("generated file %1").arg(i), generated(rng));
        if (HasFatalFailure())
            return;
    }
}

// What was read ahead stands for no load of a file changed since, or of a library whose firm read
// mode another load has set meanwhile: the load reads the file as it is then.
TEST_F(IniFileEquivalenceTest, AFileReadAheadIsNotTakenOnceItOrTheFirmModeChanged)
{
    const QString file = scratch(QStringLiteral("vorab.bib"));
    const QString other = scratch(QStringLiteral("anders.bib"));
    const QByteArray plain = utf16File(QStringLiteral("[S]\nA=alt\n"));
    // Read in the firm read mode only, the file holds the section and the entry.
    const QByteArray scrambled =
        utf16File(CTsmString::EnCode(CTsmString(u"[S]")) + QStringLiteral("\n") +
                  CTsmString::EnCode(CTsmString(u"A=verdeckt")) + QStringLiteral("\n"));
    const struct {
        const char* what;
        QByteArray before;
        std::function<void()> change;
        QString expected;
    } cases[] = {
        {"written over, longer", plain,
         [&] { writeBytes(file, utf16File(QStringLiteral("[S]\nA=neu und lang\n"))); },
         QStringLiteral("neu und lang")},
        {"replaced by another file", plain,
         [&] {
             writeBytes(other, utf16File(QStringLiteral("[S]\nA=neu\n")));
             ASSERT_TRUE(QFile::remove(file) && QFile::rename(other, file));
         },
         QStringLiteral("neu")},
        {"the firm read mode set by another file", scrambled,
         [&] {
             writeBytes(other, utf16File(QStringLiteral("[GetMorvaneBib]\n")));
             CIniFile firm(1);
             firm.Init(CTsmString(other), 1);
             ASSERT_TRUE(CIniFile::IsFirmReadMode());
         },
         QStringLiteral("verdeckt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CIniFile::ResetFirmModes();
        writeBytes(file, c.before);
        CIniFile::Prefetch(CTsmString(file), 1);
        CIniFileTestAccess::finishPrefetch();
        c.change();
        CIniFile store(1);
        store.Init(CTsmString(file), 1);
        CTsmString value;
        EXPECT_EQ(store.GetIniString(CTsmString(u"S"), CTsmString(u"A"), value, CTsmString()), 1);
        EXPECT_EQ(value, c.expected);
    }
    CIniFile::ResetFirmModes();
}

TEST_F(IniFileEquivalenceTest, GeneratedFilesGiveTheSameStoreAndBytes)
{
    QRandomGenerator rng(20261217);
    for (int i = 0; i < 400; ++i) {
        compare(QStringLiteral("generated file %1").arg(i), generated(rng));
        if (HasFatalFailure())
            return;
    }
    compare(QStringLiteral("a library of 3000 records"), library(3000));
}

// Keys and bare values of every code unit: the store lowers keys in place by the rule of
// MakeStringLower, and keeps every other code unit as it is.
TEST_F(IniFileEquivalenceTest, EveryCodeUnitGivesTheSameStoreAndBytes)
{
    // 64 code units to a key and to a value, between letters so that no end is trimmed.
    QString text = QStringLiteral("[S]\n");
    QString bare = QStringLiteral("[Projekte]\n");
    QString units;
    for (uint32_t u = 0; u <= 0xFFFF; ++u) {
        if (u != u'\n' && u != u'=')
            units += QChar(static_cast<char16_t>(u));
    }
    for (qsizetype i = 0; i < units.size(); i += 64) {
        const QString part = units.mid(i, 64);
        text += QStringLiteral("k") + part + QStringLiteral("x=v") + part + QLatin1Char('\n');
        bare += QStringLiteral(" ") + part + QStringLiteral("w\n");
    }
    compare(QStringLiteral("every code unit"), utf16File(text + bare));
    // Every byte of a single-byte file.
    QByteArray latin1("x\n[S]\n");
    for (int b = 1; b < 256; ++b) {
        if (b == '\n' || b == '=')
            continue;
        latin1 += QByteArray("K") + char(b) + QByteArray("=") + char(b) + QByteArray("\n");
    }
    compare(QStringLiteral("every byte"), latin1);
}

} // namespace
