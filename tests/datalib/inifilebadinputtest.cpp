/*
 * Feeds the ini-file store damaged, odd and very large files, and makes saving fail at chosen
 * points. Bytes are written directly to a temporary folder, loaded, flushed and read again, so the
 * checks look at the file on disk as well as at the values in memory. Failing saves are produced
 * by limiting the file size for a short scope. The rules under test are that a written file is
 * valid UTF-16 with a byte-order mark, and that a failed save changes neither the old file nor the
 * pending data.
 */
#include "inifiletestutil.h"
#include "support/filesizelimit.h"
#include "support/testui.h"

#include <framework/fileexception.h>
#include <framework/userexception.h>

#include <QMap>

namespace {

// Builds the file from single code units, low byte first after the mark FF FE, so '[' becomes 5B
// 00. This allows lone surrogates and NUL characters to be placed exactly.
QByteArray utf16Units(std::initializer_list<char16_t> units)
{
    QByteArray b("\xFF\xFE", 2);
    for (char16_t u : units) {
        b.append(static_cast<char>(u & 0xFF));
        b.append(static_cast<char>(u >> 8));
    }
    return b;
}

// The lines of a written file, sorted within their sections.
QMap<QString, QStringList> linesBySection(const QByteArray& bytes)
{
    // The two bytes of the mark are skipped and the rest is halved into code units, so the bytes
    // must begin with a mark.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QMap<QString, QStringList> sections;
    QString current;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'['))
            current = line;
        else
            sections[current].append(line);
        // Looking up the section creates its entry, so a section without any lines still counts in
        // the comparison.
        sections[current];
    }
    for (QStringList& l : sections)
        l.sort();
    return sections;
}

// Whatever a file holds, the store reads what it can, and what it writes is a valid file that
// reads back into the same bytes.
TEST_F(IniFileTest, BadInputStillGivesAValidFile)
{
    // The value has 1,048,576 code units, which makes a line of about 2 MB.
    QString longValue(1 << 20, u'x');
    QString manySections;
    for (int i = 0; i < 100000; ++i)
        manySections += QStringLiteral("[s%1]\nk=%1\n").arg(i);
    struct Case {
        const char* what;
        QByteArray bytes;
        QString section; // a value that must have been read, when given
        QString key;
        QString value;
    };
    // Rows without a section just have to load and save; the others also name a value that must be
    // found. Names are looked up in lower case. "C=" without a value reads as the text
    // "ValueFoundButEmpty", "=B" is a value under an empty key, and the extra byte of the
    // odd-length file does not spoil B. The byte arrays with NULs need an explicit size, or they
    // would end at the first one.
    const Case cases[] = {
        {"empty file", QByteArray(), {}, {}, {}},
        {"lone byte-order mark", QByteArray("\xFF\xFE", 2), {}, {}, {}},
        {"single byte FF", QByteArray("\xFF", 1), {}, {}, {}},
        {"odd length", utf16File(QStringLiteral("[S]\nA=1\nB=2")) + QByteArray("\x41", 1),
         QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("2")},
        {"truncated in a line", utf16File(QStringLiteral("[S]\nA=1\nB=2\n[T]\nC=")), QStringLiteral("t"),
         QStringLiteral("c"), QStringLiteral("ValueFoundButEmpty")},
        {"lone surrogates kept",
         utf16Units({u'[', u'S', u']', u'\n', u'A', u'=', 0xD800, u'x', 0xDC00, u'\n'}), QStringLiteral("s"),
         QStringLiteral("a"), QString(QChar(0xD800)) + QLatin1Char('x') + QChar(0xDC00)},
        {"big-endian mark read as little-endian", QByteArray("\xFE\xFF\0[\0S\0]", 8), {}, {}, {}},
        {"NUL characters", utf16Units({u'[', u'S', u']', u'\n', u'A', u'=', 0, u'b', u'\n'}),
         QStringLiteral("s"), QStringLiteral("a"), QString(QChar(0)) + QLatin1Char('b')},
        {"very long line", utf16File(QStringLiteral("[S]\nA=") + longValue + QStringLiteral("\n")),
         QStringLiteral("s"), QStringLiteral("a"), longValue},
        {"section line without ]", utf16File(QStringLiteral("[S\nA=1\n")), {}, {}, {}},
        {"keys without values", utf16File(QStringLiteral("[S]\nA=\n=B\n=\nC\n")), QStringLiteral("s"),
         QString(), QStringLiteral("B")},
        {"only CR line ends", utf16File(QStringLiteral("[S]\rA=1\rB=2\r")), {}, {}, {}},
        {"binary single-byte", QByteArray("\x00\x01[\x80\xFF]\nK=\x9F\n", 12), {}, {}, {}},
        {"100,000 sections", utf16File(manySections), QStringLiteral("s99999"), QStringLiteral("k"),
         QStringLiteral("99999")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("bad.bib"));
        writeBytes(file, c.bytes);
        CIniFile store(1);
        store.Init(CTsmString(file), 1);
        if (!c.section.isEmpty()) {
            CTsmString value;
            EXPECT_EQ(store.GetIniString(CTsmString(c.section), CTsmString(c.key), value, CTsmString()), 1);
            // A failure prints the length alone, since the value itself can be a million
            // characters long.
            EXPECT_TRUE(value == c.value) << value.size() << " code units";
        }
        store.Flush();
        const QByteArray first = readBytes(file);
        // Even an empty file or a single byte must come back with the mark and an even number of
        // bytes.
        EXPECT_TRUE(first.startsWith("\xFF\xFE"));
        EXPECT_EQ(first.size() % 2, 0);

        // The written file reads back whole (the store order of a reloaded file may differ).
        CIniFile again(1);
        again.Init(CTsmString(file), 1);
        again.Flush();
        EXPECT_EQ(linesBySection(readBytes(file)), linesBySection(first));
    }
}

// A save that fails at any point leaves the old file whole, shows the file-error message and
// passes the file exception on; the next save that can write replaces the file.
TEST_F(IniFileTest, InterruptedSaveKeepsTheOldFile)
{
    // The 200 sections make the file much longer than 4096 bytes, so that one of the limits below
    // stops the save in the middle.
    QString text = QStringLiteral("[Projekte]\nA\nB\n");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("[Projekt %1]\nHaus=Haus %1\nNotiz=Eine l\u00E4ngere Notiz\n").arg(i);
    CIniFile store(1);
    load(store, text);
    const QString file = path(QStringLiteral("tsmdaten.bib"));
    const QByteArray old = readBytes(file);
    // With 0 as its last argument the change stays in memory, which leaves each Flush below
    // something to save.
    store.WriteIniString(CTsmString(u"Neu"), CTsmString(u"Key"), CTsmString(u"Wert"), 0);

    // The limits stop the save before the first byte, inside the mark, right after it, inside the
    // first character, in the middle and near the end. The last one works because the new text is
    // longer than the old by a section.
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(2), rlim_t(3), rlim_t(4096), rlim_t(old.size() - 1)}) {
        SCOPED_TRACE(limit);
        testUi().expectBox(fw::IDOK, QStringLiteral("Disk full while accessing ") + file);
        try {
            // The limit is lifted when the guard leaves the try block, before the handler and the
            // checks after it run.
            FileSizeLimit guard(limit);
            store.Flush();
            ADD_FAILURE() << "the save did not fail";
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), fw::FileException::diskFull);
        }
        EXPECT_EQ(readBytes(file), old);
        // Hidden files are counted too, so a temporary file left beside the library file would
        // make two.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot).size(), 1)
            << "no temporary file is left";
    }
    // A flushing write reports the same and keeps the change in memory.
    testUi().expectBox(fw::IDOK, QStringLiteral("Disk full"));
    {
        FileSizeLimit guard(100);
        EXPECT_THROW(store.WriteIniString(CTsmString(u"Neu"), CTsmString(u"Key2"), CTsmString(u"2"), 1),
                     fw::FileException);
    }
    EXPECT_EQ(readBytes(file), old);

    // This save has no limit and must write both pending changes: the key from before the loop and
    // Key2, whose own flush failed.
    store.Flush();
    const QString saved = lines(QStringLiteral("tsmdaten.bib"));
    EXPECT_TRUE(saved.contains(QStringLiteral("\nkey=Wert\n")) &&
                saved.contains(QStringLiteral("\nkey2=2\n")));
    EXPECT_EQ(testUi().boxes().back().caption, QStringLiteral("TSM Caption"));
}

TEST_F(IniFileTest, FileErrorsShowTheFrameworkMessage)
{
    CIniFile store(1);
    load(store, QStringLiteral("[S]\nA=1\n"));
    // The folder of the target is gone.
    const QString gone = path(QStringLiteral("weg/x.bib"));
    testUi().expectBox(fw::IDOK, gone + QStringLiteral(" was not found."));
    // The folder "weg" is never created. The error is shown and thrown whichever value the last
    // argument has.
    EXPECT_THROW(store.Flush(CTsmString(gone), nullptr, nullptr, 1), fw::FileException);
    testUi().expectBox(fw::IDOK, gone);
    EXPECT_THROW(store.Flush(CTsmString(gone), nullptr, nullptr, 0), fw::FileException);

    // A folder in place of the file cannot be read.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("ordner.bib")));
    testUi().expectBox(fw::IDOK, path(QStringLiteral("ordner.bib")));
    EXPECT_THROW(store.Load(CTsmString(path(QStringLiteral("ordner.bib"))), 1), fw::FileException);
    // An exception out of Load must still restore the cursor, or the wait cursor would stay on.
    EXPECT_EQ(testUi().waitCursorDepth(), 0);

    // The delete and add operations report the file error and then their own.
    testUi().expectBox(fw::IDOK, QStringLiteral("Disk full"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Value not deleted from list in user database\n(1)"));
    {
        // Four bytes hold the mark and one character, so the delete fails when it writes the file.
        // The caller gets a UserException here, not the FileException that Flush passes on.
        FileSizeLimit guard(4);
        EXPECT_THROW(store.DeleteValueInSection(CTsmString(u"1"), CTsmString(u"S"), 1), fw::UserException);
    }
}

} // namespace
