#include "inifiletestutil.h"
#include "support/testui.h"

#include <QStringList>

namespace {

// Texts a user can type, with every character the plain lines of the file cannot hold: line
// breaks, "=", brackets, quotes, backslashes, blanks at the ends, control characters, any
// Unicode character.
const QStringList& typedTexts()
{
    static const QStringList texts = {
        QStringLiteral("Erste Zeile\n[Neue Sektion]\nHaus=kaputt"),
        QStringLiteral("x\n[Projekte]\ny"),
        QStringLiteral("\nZeile nach einem Umbruch\n"),
        QStringLiteral("Windows\r\nZeilen\r\n"),
        QStringLiteral("a=b=c"),
        QStringLiteral("[Klammer"),
        QStringLiteral("Klammer]"),
        QStringLiteral("  vorn"),
        QStringLiteral("hinten \t"),
        QStringLiteral(" \t\v\f "),
        QStringLiteral("C:\\Daten\\neu\\tsm.bib"),
        QStringLiteral("\\n ist kein Umbruch"),
        QStringLiteral("\"in Anf\u00FChrungszeichen\""),
        QStringLiteral("\"halb"),
        QStringLiteral("\""),
        QStringLiteral("\"\\\""),
        QStringLiteral("Steuer\x01zeichen\x1B und \x7F"),
        QString(QChar(0)) + QStringLiteral("Null"),
        QStringLiteral("mitten\rim\vText\f"),
        QStringLiteral("\u00C4rger \u00FC\u00DF \u20AC \U0001F600 \u4E2D\u6587"),
        QString(QChar(0xD800)) + QStringLiteral(" einzelnes Surrogat"),
        QStringLiteral("; format 2: \"quoted\" texts carry \\ escapes"),
        QStringLiteral("decode-wp-data"),
        QStringLiteral("[GetMorvaneBib]"),
    };
    return texts;
}

QStringList sortedLines(const QByteArray& bytes)
{
    QStringList l =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
            .split(u'\n');
    l.sort();
    return l;
}

// The store of the file, loaded afresh as the next start of the program loads it.
void reload(CIniFile& store, const QString& file)
{
    CIniFile::ResetFirmModes();
    store.Init(CTsmString(file), 1);
}

// Every text reads back exactly after a save and a new load, as a value, as a key, as the name of
// a section and as a list value, in the library's store and in the user data file's; a second save
// writes the same lines.
TEST_F(IniFileTest, EveryTypedTextReadsBackAfterASaveAndALoad)
{
    for (int bibo : {1, 0}) {
        SCOPED_TRACE(bibo ? "library" : "user data");
        const QString file = path(bibo ? QStringLiteral("tsmdaten.bib") : QStringLiteral("daten.dat"));
        writeBytes(file, utf16File(QStringLiteral("[Projekte]\nErstes\n[S]\nA=1\n")));
        CIniFile store(bibo);
        store.Init(CTsmString(file), 1);
        int n = 0;
        for (const QString& text : typedTexts()) {
            const QString section = QStringLiteral("Sektion %1").arg(n++);
            store.WriteIniString(CTsmString(section), CTsmString(u"Wert"), CTsmString(text), 0);
            store.WriteIniString(CTsmString(section), CTsmString(text), CTsmString(u"als Schl\u00FCssel"), 0);
            store.WriteIniString(CTsmString(text), CTsmString(u"K"), CTsmString(section), 0);
            store.AddValueToSection(CTsmString(u"Projekte"), CTsmString(u"projekt"), CTsmString(text), 0);
        }
        store.Flush();
        const QByteArray written = readBytes(file);

        CIniFile again(bibo);
        reload(again, file);
        n = 0;
        CTsmStringArray list;
        again.GetValuesFromSection(CTsmString(u"Projekte"), list);
        for (const QString& text : typedTexts()) {
            SCOPED_TRACE(text.toStdString());
            const QString section = QStringLiteral("Sektion %1").arg(n++);
            CTsmString value;
            EXPECT_EQ(again.GetIniString(CTsmString(section), CTsmString(u"Wert"), value, CTsmString()), 1);
            EXPECT_EQ(value, text);
            EXPECT_EQ(again.GetIniString(CTsmString(section), CTsmString(text), value, CTsmString()), 1);
            EXPECT_EQ(value, QStringLiteral("als Schl\u00FCssel"));
            EXPECT_EQ(again.GetIniString(CTsmString(text), CTsmString(u"k"), value, CTsmString()), 1);
            EXPECT_EQ(value, section);
            EXPECT_TRUE(list.contains(CTsmString(text)));
        }
        EXPECT_EQ(list.size(), typedTexts().size() + 1);
        // The entries of before are untouched.
        CTsmString value;
        EXPECT_EQ(again.GetIniString(CTsmString(u"S"), CTsmString(u"A"), value, CTsmString()), 1);
        EXPECT_EQ(value, QStringLiteral("1"));
        // Written again, it gives the same lines (a load takes the store order of a file in
        // another order within a bucket).
        again.Flush();
        EXPECT_EQ(sortedLines(readBytes(file)), sortedLines(written));
    }
}

// The same in the firm write mode, where every line of the library is scrambled.
TEST_F(IniFileTest, QuotedTextsReadBackFromAScrambledLibrary)
{
    CIniFile store(1);
    load(store, QStringLiteral("[CreateMorvaneBib]\n[WPumpen]\nSole 8\n[Sole 8]\nTyp=0\n"));
    const QString note = typedTexts().front();
    store.WriteIniString(CTsmString(u"Sole 8"), CTsmString(u"Notiz"), CTsmString(note), 1);
    EXPECT_FALSE(lines(QStringLiteral("tsmdaten.bib")).contains(QStringLiteral("Neue Sektion")));

    CIniFile again(1);
    reload(again, path(QStringLiteral("tsmdaten.bib")));
    ASSERT_TRUE(CIniFile::IsFirmReadMode());
    CTsmString value;
    EXPECT_EQ(again.GetIniString(CTsmString(u"Sole 8"), CTsmString(u"Notiz"), value, CTsmString()), 1);
    EXPECT_EQ(value, note);
    EXPECT_EQ(again.GetIniString(CTsmString(u"Sole 8"), CTsmString(u"Typ"), value, CTsmString()), 1);
    EXPECT_EQ(value, QStringLiteral("0"));
}

// A file without the marker line reads as it always has: backslashes, quotes and escapes are the
// text itself. A marker line anywhere but before the first section is no marker.
TEST_F(IniFileTest, FilesWithoutTheMarkerReadAsBefore)
{
    const QString marker = QString::fromUtf16(CIniFile::kQuotedMarker);
    struct Case {
        const char* what;
        QString text;
        QString section, key, value;
    };
    const Case cases[] = {
        {"a Windows path", QStringLiteral("[S]\nPfad=C:\\neu\\test\\u0041.bib\n"), QStringLiteral("S"),
         QStringLiteral("Pfad"), QStringLiteral("C:\\neu\\test\\u0041.bib")},
        {"a quoted value", QStringLiteral("[S]\nName=\"Haus\\n am See\"\n"), QStringLiteral("S"),
         QStringLiteral("Name"), QStringLiteral("\"Haus\\n am See\"")},
        {"a quoted key", QStringLiteral("[S]\n\"a=b\"=1\n"), QStringLiteral("S"), QStringLiteral("\"a"),
         QStringLiteral("b\"=1")},
        {"a quoted section", QStringLiteral("[\"S\\n\"]\nK=1\n"), QStringLiteral("\"S\\n\""),
         QStringLiteral("K"), QStringLiteral("1")},
        {"the marker after a section",
         QStringLiteral("[S]\n") + marker + QStringLiteral("\nName=\"a\\nb\"\n"), QStringLiteral("S"),
         QStringLiteral("Name"), QStringLiteral("\"a\\nb\"")},
        {"the marker with quoted texts", marker + QStringLiteral("\n[S]\nName=\"a\\nb\"\n"),
         QStringLiteral("S"), QStringLiteral("Name"), QStringLiteral("a\nb")},
        {"a quote that is none in a file with the marker",
         marker + QStringLiteral("\n[S]\nPfad=\"C:\\neu\\x\"\n"), QStringLiteral("S"), QStringLiteral("Pfad"),
         QStringLiteral("\"C:\\neu\\x\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int bibo : {1, 0}) {
            CIniFile store(bibo);
            load(store, c.text);
            CTsmString value;
            EXPECT_EQ(store.GetIniString(CTsmString(c.section), CTsmString(c.key), value, CTsmString()), 1);
            EXPECT_EQ(value, c.value);
        }
    }
}

// A control character that a file without the marker holds raw is written quoted by the next save,
// wherever it stands in the file: the file is read in blocks of several code units.
TEST_F(IniFileTest, ARawControlCharacterAnywhereInTheFileIsWrittenQuoted)
{
    const QString marker = QString::fromUtf16(CIniFile::kQuotedMarker);
    for (int at = 0; at < 40; ++at) {
        SCOPED_TRACE(at);
        const QString value = QString(at, u'x') + QChar(0x01) + QString(40 - at, u'y');
        CIniFile store(1);
        load(store, QStringLiteral("[S]\nK=") + value + QStringLiteral("\n[T]\nL=1\n"));
        store.Flush();
        EXPECT_TRUE(lines(QStringLiteral("tsmdaten.bib")).startsWith(marker + QStringLiteral("\n")));
        reload(store, path(QStringLiteral("tsmdaten.bib")));
        CTsmString read;
        EXPECT_EQ(store.GetIniString(CTsmString(u"S"), CTsmString(u"K"), read, CTsmString()), 1);
        EXPECT_EQ(read, value);
    }
}

// Only the texts that a plain line cannot hold are written quoted, behind the marker line: a
// reader of the older format, which skips the marker, reads every other line as before, and a
// store without such texts writes the file as before.
TEST_F(IniFileTest, OnlyTheLinesOfQuotedTextsDiffer)
{
    const QString text = QStringLiteral("[Projekte]\nHaus A\n[Haus A]\nPfad=C:\\Daten\nName=\"Villa\"\n");
    CIniFile plain(1);
    load(plain, text, QStringLiteral("plain.bib"));
    plain.Flush();
    const QStringList before = lines(QStringLiteral("plain.bib")).split(u'\n');
    EXPECT_FALSE(before.contains(QString::fromUtf16(CIniFile::kQuotedMarker)));

    CIniFile store(1);
    load(store, text);
    store.WriteIniString(CTsmString(u"Haus A"), CTsmString(u"Notiz"), CTsmString(u"Zeile 1\nZeile 2"), 1);
    const QStringList after = lines(QStringLiteral("tsmdaten.bib")).split(u'\n');
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.front(), QString::fromUtf16(CIniFile::kQuotedMarker));
    QStringList added = after, removed = before;
    for (const QString& line : before)
        added.removeOne(line);
    for (const QString& line : after)
        removed.removeOne(line);
    added.sort();
    // The value that looks quoted is quoted too now, as the marker asks.
    EXPECT_EQ(added, (QStringList{QString::fromUtf16(CIniFile::kQuotedMarker),
                                  QStringLiteral("name=\"\\\"Villa\\\"\""),
                                  QStringLiteral("notiz=\"Zeile 1\\nZeile 2\"")}));
    EXPECT_EQ(removed, QStringList{QStringLiteral("name=\"Villa\"")});

    // Once the text is gone, the file is plain again.
    store.DeleteKeyInSection(CTsmString(u"Notiz"), CTsmString(u"Haus A"), 1);
    EXPECT_EQ(readBytes(path(QStringLiteral("tsmdaten.bib"))), readBytes(path(QStringLiteral("plain.bib"))));
}

} // namespace
