/*
 * Runs the ini store through its file round trip: a text is loaded, read or changed through the
 * store's calls, saved, and the bytes or lines on disk are compared with literal expectations.
 * Most tests walk a table of cases and give each case a new store, so that nothing carries over
 * but the process-wide state: the firm modes and the installed error routine. Tests that set or
 * depend on that state reset it themselves. Expected message boxes are announced before the call
 * that raises them. The map under the store is tested apart, against a plain model of its bucket
 * order, which also explains the order of the saved lines.
 */
#include "inifiletestutil.h"
#include "support/testui.h"

#include <framework/fileexception.h>
#include <framework/userexception.h>

#include <QRandomGenerator>

#include <functional>
#include <future>
#include <map>
#include <span>
#include <thread>
#include <vector>

namespace {

// Expected value of lookups that find nothing: those tests pass an empty default, and the default
// is what the caller gets back.
const QString kEmpty;

// Loading a file and writing it back gives exactly the expected bytes: store order, list
// sections as bare lines, lower-case section and entry keys, LF line ends, byte-order mark.
TEST_F(IniFileTest, FlushWritesTheGoldenFiles)
{
    // The same input can have two expected files, because the constructor argument bibo decides
    // how list sections are written: 1 gives bare lines, 0 gives number=value.
    struct Case {
        const char* input;
        int bibo;
        const char* folder; // the store's folder below the temporary one
        const char* expected;
    };
    // Every case saves under the name tsmdaten.bib, so a difference in the output comes from the
    // input, from bibo or from the folder, not from the file name.
    const Case cases[] = {
        {"library.bib", 1, "", "library.expected.bib"},
        // The user data file's store writes list entries under their keys.
        {"library.bib", 0, "", "library.expected.dat"},
        // A ".dat" in the folder does not make the library's store the user data file.
        {"library.bib", 1, "daten.dat/x.dat", "library.expected.bib"},
        // Single-byte text in, UTF-16LE out.
        {"latin1.bib", 1, "", "latin1.expected.bib"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " into " + c.folder);
        const QString folder = m_dir.filePath(QString::fromLatin1(c.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/tsmdaten.bib");
        // QFile::copy does not overwrite, and the cases with an empty folder share one path, so
        // the file of the case before has to go first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(fixture(QString::fromLatin1(c.input)), file));
        const QByteArray expected = readBytes(fixture(QString::fromLatin1(c.expected)));
        // An expected file that reads as empty would make the comparison below meaningless, so the
        // test stops here.
        ASSERT_FALSE(expected.isEmpty());

        CIniFile store(c.bibo);
        store.Init(CTsmString(file), 1);
        store.Flush();
        // Compares bytes, not text, so that the byte-order mark and the line ends count as well.
        EXPECT_EQ(readBytes(file), expected);
    }
}

// Each case loads one small text and makes one lookup, checking both the return value (1 found, 0
// not) and the string handed back. A key that exists with nothing after the = counts as found and
// yields the text ValueFoundButEmpty, which keeps it apart from a missing key.
TEST_F(IniFileTest, LinesFollowTheGrammar)
{
    struct Case {
        const char* what;
        QString text;
        QString section;
        QString key;
        int found;
        QString value;
    };
    // Both keys become haus1 in lower case, so the second line meets an existing entry and is
    // dropped: the lookup gives Alpha, not Beta.
    const QString text1 = QStringLiteral("[H\u00E4user]\nHaus1=Alpha\nHAUS1=Beta\n");
    // Bare lines get running numbers as keys. Alpha takes 1 and Beta 2; alpha repeats a value of
    // its section and is dropped, but uses up number 3. The counter does not restart at the next
    // section, so Gamma is stored in Tarife under 4.
    const QString bare = QStringLiteral("[Projekte]\nAlpha\nBeta\nalpha\n[Tarife]\nGamma\n");
    const Case cases[] = {
        {"first key wins", text1, QStringLiteral("H\u00C4USER"), QStringLiteral("haus1"), 1,
         QStringLiteral("Alpha")},
        {"bare 1", bare, QStringLiteral("Projekte"), QStringLiteral("1"), 1, QStringLiteral("Alpha")},
        {"bare 2", bare, QStringLiteral("projekte"), QStringLiteral("2"), 1, QStringLiteral("Beta")},
        {"bare duplicate dropped", bare, QStringLiteral("Projekte"), QStringLiteral("3"), 0, kEmpty},
        {"counter runs on", bare, QStringLiteral("Tarife"), QStringLiteral("4"), 1, QStringLiteral("Gamma")},
        {"= in value", QStringLiteral("[S]\nKey = a=b\n"), QStringLiteral("S"), QStringLiteral("KEY"), 1,
         QStringLiteral("a=b")},
        {"trimmed key and value", QStringLiteral("[S]\n \t KeY \t= \t v w \t\r\n"), QStringLiteral("s"),
         QStringLiteral("key"), 1, QStringLiteral("v w")},
        {"empty value", QStringLiteral("[S]\nNotiz=\n"), QStringLiteral("S"), QStringLiteral("Notiz"), 1,
         QStringLiteral("ValueFoundButEmpty")},
        {"missing key", QStringLiteral("[S]\nNotiz=\n"), QStringLiteral("S"), QStringLiteral("Other"), 0,
         kEmpty},
        {"before the first section", QStringLiteral("Name=X\n[S]\nA=1\n"), QStringLiteral("S"),
         QStringLiteral("name"), 0, kEmpty},
        {"section continued", QStringLiteral("[S]\nA=1\n[T]\nB=2\n[s]\nC=3\nA=4\n"), QStringLiteral("S"),
         QStringLiteral("c"), 1, QStringLiteral("3")},
        {"continued keeps first", QStringLiteral("[S]\nA=1\n[T]\nB=2\n[s]\nC=3\nA=4\n"), QStringLiteral("S"),
         QStringLiteral("a"), 1, QStringLiteral("1")},
        {"umlauts lowered", QStringLiteral("[\u00C4\u00D6\u00DC]\n\u00D6l=1\n"),
         QStringLiteral("\u00E4\u00F6\u00FC"), QStringLiteral("\u00F6L"), 1, QStringLiteral("1")},
        {"other letters kept", QStringLiteral("[S]\n\u00C9t\u00E9=1\n"), QStringLiteral("S"),
         QStringLiteral("\u00E9t\u00E9"), 0, kEmpty},
        {"other letters kept 2", QStringLiteral("[S]\n\u00C9t\u00E9=1\n"), QStringLiteral("S"),
         QStringLiteral("\u00C9T\u00E9"), 1, QStringLiteral("1")},
        {"dedupe is A to Z only", QStringLiteral("[P]\n\u00C4rger\n\u00E4rger\n"), QStringLiteral("P"),
         QStringLiteral("2"), 1, QStringLiteral("\u00E4rger")},
        {"dedupe against keyed values", QStringLiteral("[P]\nx=Alpha\nALPHA\n"), QStringLiteral("P"),
         QStringLiteral("1"), 0, kEmpty},
        {"bare key taken by an entry", QStringLiteral("[P]\n1=Alpha\nBeta\n"), QStringLiteral("P"),
         QStringLiteral("1"), 1, QStringLiteral("Alpha")},
        {"marker is no section", QStringLiteral("[S]\nA=1\n[decode-wp-data]\nB=2\n"), QStringLiteral("S"),
         QStringLiteral("b"), 1, QStringLiteral("2")},
        {"second marker is a section", QStringLiteral("[decode-wp-data]\n[S]\n[encode-wp-data]\nB=2\n"),
         QStringLiteral("encode-wp-data"), QStringLiteral("b"), 1, QStringLiteral("2")},
        {"marker with blanks after it", QStringLiteral("[encode-wp-data] \t\n[decode-wp-data]\nB=2\n"),
         QStringLiteral("decode-wp-data"), QStringLiteral("b"), 1, QStringLiteral("2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CIniFile store(1);
        load(store, c.text);
        CTsmString value;
        // The empty default makes a miss visible as an empty string, which is what kEmpty stands
        // for in the table.
        EXPECT_EQ(store.GetIniString(CTsmString(c.section), CTsmString(c.key), value, CTsmString()), c.found);
        EXPECT_EQ(value, c.value);
    }
    // The firm modes belong to the process, not to a store. None of the texts above, the
    // performance markers included, may switch them on, or they would change how later stores read
    // and write.
    EXPECT_FALSE(CIniFile::IsFirmReadMode());
    EXPECT_FALSE(CIniFile::IsFirmWriteMode());
}

// A marker line at the head of the file decides what happens to the LeistDaten rows while loading:
// one marker turns scrambled rows into clear ones, the other does the reverse, and without a
// marker the rows stay as they are.
TEST_F(IniFileTest, PerformanceRowsAreDecodedOrEncodedByTheFileMarker)
{
    const QString clear = QStringLiteral("4.500#4.100#0#8.100#");
    QString slashed = clear;
    // The scrambled form is made from the row with / as separator, while the clear form in the
    // store has #. The row 4.500#4.100#0#8.100# is therefore scrambled as 4.500/4.100/0/8.100/,
    // and decoding has to bring the # back.
    slashed.replace(u'#', u'/');
    const QString scrambled = CTsmString::EnCode(CTsmString(slashed));
    struct Case {
        const char* what;
        QString text;
        QString key;
        QString value;
    };
    // The rows use LeistDaten0 and LeistDaten3, so the rule is not tied to one number, and
    // Leistung shares only the beginning of the name and must stay untouched. In the last case the
    // second marker is read as a section and does not scramble the row again.
    const Case cases[] = {
        {"decode", QStringLiteral("[decode-wp-data]\n[WP]\nLeistDaten0=") + scrambled,
         QStringLiteral("leistdaten0"), clear},
        {"encode", QStringLiteral("[encode-wp-data]\n[WP]\nLeistDaten3=") + clear,
         QStringLiteral("leistdaten3"), scrambled},
        {"other keys untouched", QStringLiteral("[encode-wp-data]\n[WP]\nLeistung=") + clear,
         QStringLiteral("leistung"), clear},
        {"no marker", QStringLiteral("[WP]\nLeistDaten0=") + clear, QStringLiteral("leistdaten0"), clear},
        {"only the first marker counts",
         QStringLiteral("[decode-wp-data]\n[encode-wp-data]\n[WP]\nLeistDaten0=") + scrambled,
         QStringLiteral("leistdaten0"), clear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CIniFile store(1);
        load(store, c.text);
        CTsmString value;
        EXPECT_EQ(store.GetIniString(CTsmString(u"wp"), CTsmString(c.key), value, CTsmString()), 1);
        EXPECT_EQ(value, c.value);
    }
}

// Follows a library through scrambled writing and reading back. The header line of the loaded text
// switches the write mode on; the saved file begins with another header, and loading that one
// switches the read mode on.
TEST_F(IniFileTest, FirmModesScrambleTheLibraryAndReadItBack)
{
    {
        CIniFile store(1);
        load(store, QStringLiteral("[CreateMorvaneBib]\n[WPumpen]\nSole 8\n[Sole 8]\nTyp=0\n"));
        // Loading alone sets the mode, before anything is saved, and the two modes are independent
        // of each other.
        EXPECT_TRUE(CIniFile::IsFirmWriteMode());
        EXPECT_FALSE(CIniFile::IsFirmReadMode());
        // The last argument 1 saves at once, so the file checked below holds this entry too.
        store.WriteIniString(CTsmString(u"Sole 8"), CTsmString(u"Hersteller"), CTsmString(u"Nord"), 1);
    }
    const QString written = lines(QStringLiteral("tsmdaten.bib"));
    EXPECT_TRUE(written.startsWith(QStringLiteral("[GetMorvaneBib]\n"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("typ=0")));
    // The entry line is scrambled as a whole, key and = included, and not just its value: the file
    // holds the scrambled form of typ=0 as one line.
    EXPECT_TRUE(written.contains(CTsmString::EnCode(CTsmString(u"typ=0")) + QLatin1Char('\n')));

    // A new process reads the scrambled file back.
    CIniFile::ResetFirmModes();
    // This store learns of the scrambling from the file's header alone, since the modes were reset
    // just before.
    CIniFile store(1);
    store.Init(CTsmString(path(QStringLiteral("tsmdaten.bib"))), 1);
    EXPECT_TRUE(CIniFile::IsFirmReadMode());
    CTsmStringArray names;
    // List kinds have numbers as well as names: 4 reads the section WPumpen.
    store.GetValuesFromSection(4, names);
    EXPECT_EQ(names, strings({u"Sole 8"}));
    CTsmString value;
    EXPECT_EQ(store.GetIniString(CTsmString(u"sole 8"), CTsmString(u"hersteller"), value, CTsmString()), 1);
    // The entry was added after the load, so it has been through the scrambled file and back.
    EXPECT_EQ(value, QStringLiteral("Nord"));

    // The user data file's store is neither descrambled nor scrambled.
    CIniFile::ResetFirmModes();
    // The header line is not written back either: the saved file holds only the section and its
    // entry. The reset before keeps the modes of the library store above from deciding the result.
    CIniFile user(0);
    load(user, QStringLiteral("[CreateMorvaneBib]\n[S]\nA=1\n"), QStringLiteral("user.bib"));
    user.Flush();
    EXPECT_EQ(lines(QStringLiteral("user.bib")), QStringLiteral("[s]\na=1\n"));
}

// Saving to a file named in the call is an export. Even with the write mode on, it carries no
// header and no scrambled lines, and the performance rows are decoded on the way out.
TEST_F(IniFileTest, FirmLibraryExportsPerformanceRowsInClear)
{
    const QString scrambled = CTsmString::EnCode(CTsmString(u"4.5/4.1/0/"));
    CIniFile store(1);
    // The text has no decode marker, so the row enters the store in its scrambled form; the export
    // has to do the decoding.
    load(store,
         QStringLiteral("[CreateMorvaneBib]\n[WP]\nLeistDaten0=") + scrambled + QStringLiteral("\nTyp=0\n"));
    // Null for both filters means no selection, and the last argument 1 starts the file anew where
    // 0 would append.
    store.Flush(CTsmString(path(QStringLiteral("export.bib"))), nullptr, nullptr, 1);
    const QString exported = lines(QStringLiteral("export.bib"));
    // The separators change along with the decoding: 4.5/4.1/0/ comes out as 4.5#4.1#0#.
    EXPECT_TRUE(exported.contains(QStringLiteral("leistdaten0=4.5#4.1#0#\n")));
    EXPECT_TRUE(exported.contains(QStringLiteral("typ=0\n")));
    EXPECT_TRUE(exported.startsWith(QStringLiteral("[wp]\n")));
}

TEST_F(IniFileTest, WritesChangeTheStoreAndTheFile)
{
    CIniFile store(1);
    load(store, QStringLiteral("[S]\nA=1\nB=2\n"));
    CTsmStringArray before;
    store.GetValuesFromSection(CTsmString(u"S"), before);

    // The last argument 0 changes the store only. The section is found in spite of its other case,
    // and the entry is replaced and not added a second time.
    store.WriteIniString(CTsmString(u"s"), CTsmString(u"A"), CTsmString(u"10"), 0);
    CTsmStringArray after;
    store.GetValuesFromSection(CTsmString(u"S"), after);
    ASSERT_EQ(after.size(), before.size());
    // The list is in store order, so the same index before and after shows that replacing a value
    // does not remove the entry and insert it again.
    EXPECT_EQ(after.indexOf(CTsmString(u"10")), before.indexOf(CTsmString(u"1")))
        << "a replaced value keeps its place";
    EXPECT_EQ(lines(QStringLiteral("tsmdaten.bib")), QStringLiteral("[S]\nA=1\nB=2\n")) << "no flush yet";

    store.WriteIniString(CTsmString(u"Neu"), CTsmString(u"Key"), CTsmString(u"Wert"), 1);
    // One save writes the whole store: a=10 from the earlier unsaved write appears together with
    // the new section.
    EXPECT_EQ(lines(QStringLiteral("tsmdaten.bib")), QStringLiteral("[s]\na=10\nb=2\n[neu]\nkey=Wert\n"));
    EXPECT_TRUE(
        QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).contains(QStringLiteral("tsmdaten.bib")));
    // Hidden files are counted as well, since a leftover temporary file might not show in a plain
    // listing.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).size(), 1)
        << "no temporary file is left";
}

// The user data file never receives a new section named as a program-database record, and the
// refusal releases the write lock.
TEST_F(IniFileTest, UserDataFileRefusesNewLibrarySections)
{
    struct Case {
        int bibo;
        const char* section;
        int stored;
    };
    // The refusal depends on three things: the store is the user data file's (bibo 0), the name
    // ends in _(bib) in any case, and the section is not there yet. Changing one of them lets the
    // write through, as the last three cases show.
    const Case cases[] = {
        {0, "Haus_(bib)", 0}, {0, "HAUS_(BIB)", 0}, {0, "Existing_(bib)", 1},
        {0, "Haus", 1},       {1, "Haus_(bib)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        CIniFile store(c.bibo);
        load(store, QStringLiteral("[Existing_(bib)]\nA=1\n"), QStringLiteral("user.dat"));
        // A refused write raises nothing; a caller learns of it only by reading the entry back.
        store.WriteIniString(CTsmString(QString::fromLatin1(c.section)), CTsmString(u"Name"),
                             CTsmString(u"X"), 1);
        CTsmString value;
        EXPECT_EQ(store.GetIniString(CTsmString(QString::fromLatin1(c.section)), CTsmString(u"name"), value,
                                     CTsmString()),
                  c.stored);
        // The save was asked for in the same call, so the file must agree with the store about the
        // entry.
        EXPECT_EQ(lines(QStringLiteral("user.dat")).contains(QStringLiteral("name=X")), c.stored == 1);

        // The second write comes from another thread, because a lock that its own thread may take
        // again would not show here. It goes to a section that exists, so it is not refused
        // itself.
        auto other = std::async(std::launch::async, [&store] {
            store.WriteIniString(CTsmString(u"Existing_(bib)"), CTsmString(u"B"), CTsmString(u"2"), 0);
        });
        // The wait has a limit, so that a lock still held is reported as a failure of this check.
        ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "write lock still held";
        other.get();
    }
}

// A new list value gets the given prefix plus the lowest number from 1 to 4999 that is free in the
// section. With projekt1 and projekt3 present the value goes to projekt2. Bare values have plain
// numbers as keys, which do not match the prefix and take no place.
TEST_F(IniFileTest, AddValueToSectionTakesTheFirstFreeNumber)
{
    struct Case {
        const char* what;
        QString text;
        QString section;
        QString key;
    };
    const Case cases[] = {
        {"gap", QStringLiteral("[Projekte]\nprojekt1=A\nprojekt3=C\n"), QStringLiteral("Projekte"),
         QStringLiteral("projekt2")},
        {"full from 1", QStringLiteral("[Projekte]\nProjekt1=A\nProjekt2=B\n"), QStringLiteral("projekte"),
         QStringLiteral("projekt3")},
        {"bare keys do not count", QStringLiteral("[Projekte]\nA\nB\n"), QStringLiteral("Projekte"),
         QStringLiteral("projekt1")},
        {"new section", QStringLiteral("[S]\nA=1\n"), QStringLiteral("Neu"), QStringLiteral("projekt1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The user data file's store is used since it writes list entries with their keys, so the
        // chosen number can be checked in the file too.
        CIniFile store(0);
        load(store, c.text);
        store.AddValueToSection(CTsmString(c.section), CTsmString(u"Projekt"), CTsmString(u"Neuer Wert"), 1);
        CTsmString value;
        EXPECT_EQ(store.GetIniString(CTsmString(c.section), CTsmString(c.key), value, CTsmString()), 1);
        EXPECT_EQ(value, QStringLiteral("Neuer Wert"));
        EXPECT_TRUE(lines(QStringLiteral("tsmdaten.bib")).contains(c.key + QStringLiteral("=Neuer Wert\n")));
    }

    // Beyond 4999 the value is refused.
    QString full = QStringLiteral("[L]\n");
    // Occupies every number that may be given out, k1 to k4999, so that the next value finds none.
    for (int i = 1; i <= 4999; ++i)
        full += QStringLiteral("k%1=v%1\n").arg(i);
    CIniFile store(1);
    load(store, full);
    testUi().expectBox(fw::IDOK, QStringLiteral("Value not stored in user database\n(Letzter)"));
    EXPECT_THROW(store.AddValueToSection(CTsmString(u"L"), CTsmString(u"K"), CTsmString(u"Letzter"), 0),
                 fw::UserException);
    // Freeing one number in the middle is enough: the refused value then goes to k17, which also
    // shows that the failed attempt did not block later ones.
    store.DeleteKeyInSection(CTsmString(u"K17"), CTsmString(u"l"), 0);
    store.AddValueToSection(CTsmString(u"L"), CTsmString(u"K"), CTsmString(u"Letzter"), 0);
    CTsmString value;
    store.GetIniString(CTsmString(u"l"), CTsmString(u"k17"), value, CTsmString());
    EXPECT_EQ(value, QStringLiteral("Letzter"));
}

// A value is searched in store order and only its first match is removed. Letter case is ignored,
// umlauts included, so a value can hit an entry that is spelled differently.
TEST_F(IniFileTest, DeletesRemoveTheFirstMatchInStoreOrder)
{
    const QString text =
        QStringLiteral("[Projekte]\nAlpha\nBeta\nGamma\n[\u00C4]\nK=\u00D6l\nL=\u00F6l\n[Weg]\nA=1\n");
    struct Case {
        const char* what;
        std::function<void(CIniFile&)> op;
        QString expected;
    };
    // Gamma comes first in the saved lists because of its key. The bare values have the keys 1, 2
    // and 3 with the character codes 49, 50 and 51, which modulo 17 give the buckets 15, 16 and 0.
    // In the umlaut section k (107) falls into bucket 5 and l (108) into 6.
    const Case cases[] = {
        {"value, ignoring case",
         [](CIniFile& s) { s.DeleteValueInSection(CTsmString(u"BETA"), CTsmString(u"projekte"), 1); },
         QStringLiteral("[projekte]\nGamma\nAlpha\n[\u00E4]\nk=\u00D6l\nl=\u00F6l\n[weg]\na=1\n")},
        // Store order of [ä] is k before l: the umlauts compare equal, the first one goes.
        {"value with umlaut",
         [](CIniFile& s) { s.DeleteValueInSection(CTsmString(u"\u00F6L"), CTsmString(u"\u00C4"), 1); },
         QStringLiteral("[projekte]\nGamma\nAlpha\nBeta\n[\u00E4]\nl=\u00F6l\n[weg]\na=1\n")},
        {"key", [](CIniFile& s) { s.DeleteKeyInSection(CTsmString(u"L"), CTsmString(u"\u00E4"), 1); },
         QStringLiteral("[projekte]\nGamma\nAlpha\nBeta\n[\u00E4]\nk=\u00D6l\n[weg]\na=1\n")},
        {"section", [](CIniFile& s) { s.DeleteSection(CTsmString(u"WEG"), 1); },
         QStringLiteral("[projekte]\nGamma\nAlpha\nBeta\n[\u00E4]\nk=\u00D6l\nl=\u00F6l\n")},
        {"missing ones change nothing",
         [](CIniFile& s) {
             s.DeleteSection(CTsmString(u"Nix"), 0);
             s.DeleteKeyInSection(CTsmString(u"x"), CTsmString(u"weg"), 0);
             // This call finds nothing and still saves: the expected text has the store's order
             // and lower-case names, not the form that was loaded.
             s.DeleteValueInSection(CTsmString(u"x"), CTsmString(u"nix"), 1);
         },
         QStringLiteral("[projekte]\nGamma\nAlpha\nBeta\n[\u00E4]\nk=\u00D6l\nl=\u00F6l\n[weg]\na=1\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CIniFile store(1);
        load(store, text);
        c.op(store);
        // Compares the whole file, so an entry removed by mistake elsewhere would show as well.
        EXPECT_EQ(lines(QStringLiteral("tsmdaten.bib")), c.expected);
    }
}

// Reads of one section after the other, with the sections removed, added in their place, and the
// store named after another file in between: each read finds its section by name, whatever the
// read before it found.
TEST_F(IniFileTest, ReadsFindTheirSectionWhateverWasReadBefore)
{
    CIniFile store(1);
    load(store,
         QStringLiteral(
             "[A]\nk=1\n[\u00C4b]\nk=2\n[B]\nk=3\n[Pumpe Z@[ \u00D6l W\u00E4rme]\nk=5\n[Pumpe z`{ \u00D6l "
             "W\u00E4rme]\nk=6\n"));
    load(store, QStringLiteral("[B]\nk=9\n[X]\nk=8\n"), QStringLiteral("zwei.bib"));
    // Goes back to the first file, so the steps begin on a store that has already changed its
    // contents twice.
    store.Init(CTsmString(path(QStringLiteral("tsmdaten.bib"))), 1);
    // The steps run on one store and in this order. Each one depends on what the read before it
    // found, so they cannot be reordered or given a store of their own like the cases of other
    // tests.
    struct Step {
        const char* what;
        std::function<void(CIniFile&)> op;
        const char16_t* section;
        const char16_t* expected; // "-": not found
    };
    // The long names differ in signs whose codes lie 32 apart, just as capital and small letters
    // do: @ is 64 and ` is 96, [ is 91 and { is 123. A comparison that folds case by this distance
    // alone would take the sections with k=5 and k=6 for one, and the two mixed spellings for
    // either of them.
    const Step steps[] = {
        {"found", nullptr, u"A", u"1"},
        {"again, in other case", nullptr, u"a", u"1"},
        {"longer name", nullptr, u"AB", u"-"},
        {"umlaut in other case", nullptr, u"\u00E4B", u"2"},
        {"same length, other name", nullptr, u"\u00E4C", u"-"},
        // Signs next to A and Z are not letters: a name that has them where the section read
        // before has the letters' lower case is another.
        {"long name", nullptr, u"Pumpe z`{ \u00D6l W\u00E4rme", u"6"},
        {"long name in other case", nullptr, u"PUMPE Z`{ \u00F6L W\u00C4RME", u"6"},
        {"a sign after Z in its place", nullptr, u"PUMPE Z`[ \u00F6L W\u00C4RME", u"-"},
        {"a sign before A in its place", nullptr, u"PUMPE Z@{ \u00F6L W\u00C4RME", u"-"},
        {"both", nullptr, u"PUMPE Z@[ \u00F6L W\u00C4RME", u"5"},
        {"removed", [](CIniFile& s) { s.DeleteSection(CTsmString(u"A"), 0); }, u"A", u"-"},
        {"another in its place",
         [](CIniFile& s) { s.WriteIniString(CTsmString(u"C"), CTsmString(u"k"), CTsmString(u"4"), 0); }, u"A",
         u"-"},
        {"the new one", nullptr, u"C", u"4"},
        {"another file", [this](CIniFile& s) { s.Init(CTsmString(path(QStringLiteral("zwei.bib"))), 1); },
         u"C", u"-"},
        {"its own", nullptr, u"B", u"9"},
        {"its other", nullptr, u"x", u"8"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Most steps only read and have no operation; calling an empty std::function would throw.
        if (step.op)
            step.op(store);
        CTsmString value;
        const int found =
            store.GetIniString(CTsmString(step.section), CTsmString(u"K"), value, CTsmString(u"-"));
        EXPECT_EQ(QString(value), QString::fromUtf16(step.expected));
        // The return value must agree with the string: 1 when the entry was found, 0 when the
        // default was handed back.
        EXPECT_EQ(found, QString::fromUtf16(step.expected) != u"-" ? 1 : 0);
    }
}

// The search value goes in and comes back in its stored spelling. Mode 0 compares the whole key,
// or takes any key when the filter is empty, and reports the section; mode 1 compares the end of
// the key and reports what precedes it, so the filter bort on muenchenbort gives muenchen.
TEST_F(IniFileTest, ValueIsUsedSearchesByMode)
{
    CIniFile store(1);
    load(store, QStringLiteral("[Projekte]\nHaus A\n[Projekt 1]\nHaus=HAUS A\n[Klima]\nMuenchenbort=Lehm\n"
                               "Hamburgbort=lehm\n"));
    struct Case {
        const char* what;
        QString filter;
        QString value;
        int mode;
        int found;
        QString place;
        QString stored;
    };
    // Without a match the place is emptied and the search value stays as it was passed. The last
    // case uses a filter that would match in mode 1 and must not match in mode 0.
    const Case cases[] = {
        {"any key", kEmpty, QStringLiteral("haus a"), 0, 1, QStringLiteral("projekte"),
         QStringLiteral("Haus A")},
        {"key equal", QStringLiteral("HAUS"), QStringLiteral("haus a"), 0, 1, QStringLiteral("projekt 1"),
         QStringLiteral("HAUS A")},
        {"key ending", QStringLiteral("BOrt"), QStringLiteral("LEHM"), 1, 1, QStringLiteral("muenchen"),
         QStringLiteral("Lehm")},
        {"key ending, no match", QStringLiteral("wort"), QStringLiteral("Lehm"), 1, 0, kEmpty,
         QStringLiteral("Lehm")},
        {"key equal, no match", QStringLiteral("bort"), QStringLiteral("Lehm"), 0, 0, kEmpty,
         QStringLiteral("Lehm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old text in place shows that a search without a match clears it and does not merely
        // leave it alone.
        CTsmString value(c.value), place(u"old");
        EXPECT_EQ(store.ValueIsUsed(CTsmString(c.filter), value, place, c.mode), c.found);
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(value, c.stored);
    }
}

TEST_F(IniFileTest, FlushWithFiltersAndAppend)
{
    CIniFile store(1);
    load(store, QStringLiteral("[WPumpen]\nSole 8\nLuft 12\n[Sole 8]\nTyp=0\n[Luft 12]\nTyp=1\n"
                               "[Klimadaten]\nBerlinnat=1\nBerlinwlf=2\nHamburgnat=3\n"));
    const CTsmStringArray sections = strings({u"WPumpen", u"Klimadaten"});
    // A name in this list selects in three ways: as a key in a chosen section (berlinnat), as a
    // value of a chosen list (Sole 8 in wpumpen), and as the name of a section, which is then
    // written whole (sole 8). Case is ignored. Luft 12 is not named, so both its list value and
    // its section are left out.
    const CTsmStringArray entries = strings({u"SOLE 8", u"berlinnat", u"BerlinWlf"});
    const QString exportFile = path(QStringLiteral("export.bib"));

    store.Flush(CTsmString(exportFile), &sections, &entries, 1);
    const QString filtered =
        QStringLiteral("[klimadaten]\nberlinnat=1\nberlinwlf=2\n[sole 8]\ntyp=0\n[wpumpen]\nSole 8\n");
    EXPECT_EQ(lines(QStringLiteral("export.bib")), filtered);

    // One filter empty: everything.
    const CTsmStringArray none;
    // The section filter is still given here, so the equal files below show that it does not count
    // on its own.
    store.Flush(CTsmString(exportFile), &sections, &none, 1);
    store.Flush();
    EXPECT_EQ(readBytes(exportFile), readBytes(path(QStringLiteral("tsmdaten.bib"))));

    // Appending adds no second byte-order mark; a new file for appending starts with one.
    store.Flush(CTsmString(exportFile), &sections, &entries, 1);
    // The last argument 0 appends, so the same selection stands twice in the file.
    store.Flush(CTsmString(exportFile), &sections, &entries, 0);
    EXPECT_EQ(lines(QStringLiteral("export.bib")), filtered + filtered);
    const QString fresh = path(QStringLiteral("fresh.bib"));
    store.Flush(CTsmString(fresh), &sections, &entries, 0);
    EXPECT_EQ(lines(QStringLiteral("fresh.bib")), filtered);
}

TEST_F(IniFileTest, UserDataFileWritesListsAsKeysExceptInNewFiles)
{
    CIniFile store(0);
    load(store, QStringLiteral("[Projekte]\nAlpha\nBeta\n"));
    store.Flush();
    // The bare lines that were loaded come back under the numbers they got while loading.
    EXPECT_EQ(lines(QStringLiteral("tsmdaten.bib")), QStringLiteral("[projekte]\n1=Alpha\n2=Beta\n"));
    store.Flush(CTsmString(path(QStringLiteral("new.bib"))), nullptr, nullptr, 1);
    // The same store writes the list as bare lines when it exports to another file.
    EXPECT_EQ(lines(QStringLiteral("new.bib")), QStringLiteral("[projekte]\nAlpha\nBeta\n"));
    EXPECT_TRUE(store.IsDatenDatei());
    // The kind is fixed by the constructor, so it can be asked before a file is loaded.
    EXPECT_FALSE(CIniFile(1).IsDatenDatei());
}

TEST_F(IniFileTest, ListsAndVersionReadInStoreOrder)
{
    CIniFile store(1);
    load(store, QStringLiteral("[Projekte]\nA\nB\nC\n[KollektorenPv]\nM1\n"));
    // The array starts with a foreign value to show that a read replaces the contents and does not
    // add to them.
    CTsmStringArray values = strings({u"stale"});
    store.GetValuesFromSection(0, values);
    // C leads because its key 3 falls into bucket 0 of the store order, while the keys 1 and 2
    // fall into 15 and 16.
    EXPECT_EQ(values, strings({u"C", u"A", u"B"}));
    store.GetValuesFromSection(20, values);
    EXPECT_EQ(values, strings({u"M1"}));
    // An unknown section name is no error: the array is emptied. A list kind given by number
    // behaves differently, as the end of ErrorsShowTheirTextAndDetail shows.
    store.GetValuesFromSection(CTsmString(u"Nix"), values);
    EXPECT_TRUE(values.isEmpty());

    CTsmString version;
    store.GetBiboVersion(version);
    // A library without a version entry yields this text and raises nothing.
    EXPECT_EQ(version, QStringLiteral("?.??"));
    store.WriteIniString(CTsmString(u"BiboInfo"), CTsmString(u"Version"), CTsmString(u"4.5.0"), 0);
    store.GetBiboVersion(version);
    EXPECT_EQ(version, QStringLiteral("4.5.0"));
    EXPECT_EQ(store.GetFileName(), path(QStringLiteral("tsmdaten.bib")));
}

TEST_F(IniFileTest, MissingFileIsAnErrorOnlyWhenRequired)
{
    const QString missing = path(QStringLiteral("neu/tsmdaten.bib"));
    CIniFile required(1);
    testUi().expectBox(fw::IDOK, QStringLiteral("File not found\n(") + missing + QLatin1Char(')'));
    // The second argument decides: 1 makes a missing file an error, 0 starts with an empty store.
    EXPECT_THROW(required.Init(CTsmString(missing), 1), fw::UserException);

    const QString optional = path(QStringLiteral("user.bib"));
    CIniFile store(0);
    store.Init(CTsmString(optional), 0);
    CTsmStringArray values;
    store.GetValuesFromSection(CTsmString(u"S"), values);
    EXPECT_TRUE(values.isEmpty());
    // Loading does not create the file; only the first save does.
    EXPECT_FALSE(QFile::exists(optional));
    store.WriteIniString(CTsmString(u"S"), CTsmString(u"A"), CTsmString(u"1"), 1);
    EXPECT_EQ(lines(QStringLiteral("user.bib")), QStringLiteral("[s]\na=1\n"));
    // A depth of zero means that each wait cursor shown was taken back, also on the way out
    // through the exception above.
    EXPECT_EQ(testUi().waitCursorDepth(), 0);
}

TEST_F(IniFileTest, ErrorsShowTheirTextAndDetail)
{
    // textId and detail describe the first box. A call that wraps its errors shows another box
    // with its own message after it, although only one exception reaches the caller.
    struct Case {
        const char* detail;
        unsigned textId;
        std::function<void(CIniFile&)> op;
        const char* second = nullptr; // the wrapping error of add and delete
    };
    // The lambdas below hold references to these two, so they have to outlive the table.
    CTsmString out;
    CTsmStringArray arr;
    // All operations run on a store that was never loaded. Empty arguments are noticed before that
    // state, which is why DeleteSection gives 3337 and not 3101. With good arguments the inner
    // call fails: adding a value reports WriteIniString, and deleting a key with saving asked for
    // reports Flush. A wrapping message names the value in brackets, and leaves the brackets out
    // when the value is empty.
    const Case cases[] = {
        {"CIniFile::Init", 3503, [](CIniFile& s) { s.Init(CTsmString(), 1); }},
        {"CIniFile::Load", 3503, [](CIniFile& s) { s.Load(CTsmString(), 0); }},
        {"CIniFile::GetIniString", 3101,
         [&](CIniFile& s) { s.GetIniString(CTsmString(u"a"), CTsmString(u"b"), out, CTsmString()); }},
        {"CIniFile::WriteIniString", 3101,
         [](CIniFile& s) { s.WriteIniString(CTsmString(u"a"), CTsmString(u"b"), CTsmString(u"c"), 0); }},
        {"CIniFile::Flush", 3101, [](CIniFile& s) { s.Flush(); }},
        {"CIniFile::ValueIsUsed", 3337,
         [&](CIniFile& s) {
             CTsmString empty;
             s.ValueIsUsed(CTsmString(), empty, out, 0);
         }},
        {"CIniFile::DeleteSection", 3337, [](CIniFile& s) { s.DeleteSection(CTsmString(), 0); }},
        {"CIniFile::GetValuesFromSection(id)", 3101, [&](CIniFile& s) { s.GetValuesFromSection(0, arr); }},
        {"CIniFile::GetValuesFromSection", 3101,
         [&](CIniFile& s) { s.GetValuesFromSection(CTsmString(u"a"), arr); }},
        {"CIniFile::AddValueToSection1", 3337,
         [](CIniFile& s) { s.AddValueToSection(CTsmString(), CTsmString(u"p"), CTsmString(u"v"), 0); },
         "Value not stored in user database\n(v)"},
        {"CIniFile::AddValueToSection2", 3337,
         [](CIniFile& s) { s.AddValueToSection(CTsmString(u"s"), CTsmString(u"p"), CTsmString(), 0); },
         "Value not stored in user database"},
        {"CIniFile::WriteIniString", 3101,
         [](CIniFile& s) { s.AddValueToSection(CTsmString(u"s"), CTsmString(u"p"), CTsmString(u"v"), 0); },
         "Value not stored in user database\n(v)"},
        {"CIniFile::DeleteValueInSection1", 3337,
         [](CIniFile& s) { s.DeleteValueInSection(CTsmString(u"v"), CTsmString(), 0); },
         "Value not deleted from list in user database\n(v)"},
        {"CIniFile::DeleteValueInSection2", 3337,
         [](CIniFile& s) { s.DeleteValueInSection(CTsmString(), CTsmString(u"s"), 0); },
         "Value not deleted from list in user database"},
        {"CIniFile::DeleteKeyInSection1", 3337,
         [](CIniFile& s) { s.DeleteKeyInSection(CTsmString(u"k"), CTsmString(), 0); },
         "Key value not deleted from list in user database\n(k)"},
        {"CIniFile::DeleteKeyInSection2", 3337,
         [](CIniFile& s) { s.DeleteKeyInSection(CTsmString(), CTsmString(u"s"), 0); },
         "Key value not deleted from list in user database"},
        {"CIniFile::Flush", 3101,
         [](CIniFile& s) { s.DeleteKeyInSection(CTsmString(u"k"), CTsmString(u"s"), 1); },
         "Key value not deleted from list in user database\n(k)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        CIniFile store(1);
        const QString text = CTsmString::languageText(c.textId) + QStringLiteral("\n(") +
                             QString::fromLatin1(c.detail) + QLatin1Char(')');
        // The boxes are announced in the order they appear: the inner error first, then the
        // wrapping one.
        testUi().expectBox(fw::IDOK, text);
        if (c.second)
            testUi().expectBox(fw::IDOK, QString::fromLatin1(c.second));
        EXPECT_THROW(c.op(store), fw::UserException);
        // Stops the test if an announced box did not come, since the checks below look at the last
        // box shown.
        ASSERT_EQ(testUi().pending(), 0u);
        EXPECT_EQ(testUi().boxes().back().caption, QStringLiteral("TSM Caption"));
        EXPECT_EQ(testUi().boxes().back().style & fw::MB_ICONMASK, uint32_t(fw::MB_ICONEXCLAMATION));
    }

    // A list kind without a list section.
    CIniFile store(1);
    load(store, QStringLiteral("[S]\nA=1\n"));
    testUi().expectBox(fw::IDOK, QStringLiteral("(GetSectionAndKeys)"));
    // Asking by number for a list that the file does not have is an error, even though the store
    // itself is loaded.
    EXPECT_THROW(store.GetValuesFromSection(21, arr), fw::UserException);
}

// Reference of the store order: buckets 0 to 16 by h = 33 * h + c, newest first.
std::vector<QString> referenceOrder(const std::vector<QString>& insertedOldestFirst)
{
    std::vector<std::vector<QString>> buckets(17);
    for (const QString& k : insertedOldestFirst) {
        // The arithmetic is unsigned with 32 bits, so long keys wrap around. For k1 it gives 33 *
        // 107 + 49 = 3580, and 3580 % 17 = 10; k2 lands in bucket 11.
        uint32_t h = 0;
        for (QChar c : k)
            h = h * 33u + c.unicode();
        // Inserting at the front makes the newest key of a bucket the first one in the walk.
        buckets[h % 17].insert(buckets[h % 17].begin(), k);
    }
    std::vector<QString> order;
    for (const auto& b : buckets)
        order.insert(order.end(), b.begin(), b.end());
    return order;
}

// Applies random inserts, replacements and removals to the map and to a plain list of the live
// keys in order of insertion, then compares the walk through the map with the order worked out
// from the list.
TEST(IniMapTest, KeepsTheBucketOrderThroughInsertsAndRemovals)
{
    // Small maps walk their buckets, large ones use the index: both keep the same order.
    for (int count : {10, 48, 49, 3000}) {
        SCOPED_TRACE(count);
        CIniMap<int> map;
        std::vector<QString> live;
        // The seed comes from the count, so a failing run can be repeated exactly.
        QRandomGenerator rng(static_cast<quint32>(count));
        for (int i = 0; i < count; ++i) {
            // Keys are drawn from twice as many names as there are rounds, so some come up again
            // while they are still in the map.
            const QString key = QStringLiteral("k%1").arg(rng.bounded(count * 2));
            // Only a key that was really inserted joins the list. A repeated one keeps its old
            // place, and writing its value afterwards must not move it.
            if (map.tryEmplace(key).second)
                live.push_back(key);
            *map.find(key) = i;
            if (rng.bounded(4) == 0 && !live.empty()) {
                const size_t victim = rng.bounded(static_cast<quint32>(live.size()));
                EXPECT_TRUE(map.remove(live[victim]));
                // Erasing keeps the others in order of age, which the reference needs; moving the
                // last key into the gap would be quicker but would break it. A key that is
                // inserted again later counts as new.
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
            }
        }
        std::vector<QString> order;
        for (const auto& it : map)
            order.push_back(it.key());
        EXPECT_EQ(order, referenceOrder(live));
        EXPECT_EQ(map.size(), live.size());
        for (const QString& k : live)
            EXPECT_TRUE(map.contains(k));
        EXPECT_FALSE(map.contains(QStringLiteral("absent")));
        // Removing an unknown key reports false and is no error.
        EXPECT_FALSE(map.remove(QStringLiteral("absent")));
    }
}

// The store order a save asks for is kept between saves: after every insert and removal it is
// the order of the map as it is then.
TEST(IniMapTest, TheKeptOrderFollowsEveryChange)
{
    for (int count : {10, 49, 600}) {
        SCOPED_TRACE(count);
        CIniMap<int> map;
        QRandomGenerator rng(static_cast<quint32>(count) + 7);
        std::vector<QString> live;
        // More steps than names in the smallest useful run, so the map both grows and shrinks
        // while its order is being kept.
        for (int i = 0; i < 2 * count; ++i) {
            if (rng.bounded(3) == 0 && !live.empty()) {
                const size_t victim = rng.bounded(static_cast<quint32>(live.size()));
                map.remove(live[victim]);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
            } else {
                const QString key = QStringLiteral("k%1").arg(rng.bounded(count * 2));
                if (map.tryEmplace(key).second)
                    live.push_back(key);
            }
            // The walk gives the node numbers in the order the iterator visits them, which is the
            // measure for the kept order.
            std::vector<int32_t> walked;
            for (const auto& it : map)
                walked.push_back(it.node());
            // Asked for after every step, so each change meets an order that has already been
            // built and must be brought up to date. The span owns nothing and is used before the
            // map changes again.
            const std::span<const int32_t> kept = map.order();
            // Stops at the first step that differs, since later steps would only repeat the
            // failure.
            ASSERT_EQ(std::vector<int32_t>(kept.begin(), kept.end()), walked) << "step " << i;
        }
        // Clearing has to drop the kept order too, or it would name nodes that are gone.
        map.clear();
        EXPECT_TRUE(map.order().empty());
    }
}

} // namespace

namespace {

// Global because the routine is installed as a plain function pointer and has no object in which
// to keep what it was told.
std::vector<std::pair<unsigned, QString>> g_raised;

// Notes the error and then throws, as the store's calls expect: the exception ends the failing
// call, and a wrapping call catches it and raises its own error through the same routine.
void recordingRoutine(unsigned int textId, const CTsmString& detail)
{
    g_raised.emplace_back(textId, detail);
    throw fw::UserException(detail);
}

// The library installs its own error routine; the store raises every error through it.
TEST_F(IniFileTest, ErrorsGoThroughTheInstalledRoutine)
{
    g_raised.clear();
    CIniFile::setErrorRoutine(&recordingRoutine);
    CIniFile store(0);
    EXPECT_THROW(store.DeleteValueInSection(CTsmString(u"Wert"), CTsmString(), 0), fw::UserException);
    // The routine is shared by all stores, so it is taken out before the results are checked; null
    // restores the built-in one.
    CIniFile::setErrorRoutine(nullptr);
    // One failed call raises two errors: the empty section name with the place it was noticed,
    // then the message of the delete with the value concerned.
    const std::vector<std::pair<unsigned, QString>> expected{
        {3337, QStringLiteral("CIniFile::DeleteValueInSection1")}, {3344, QStringLiteral("Wert")}};
    EXPECT_EQ(g_raised, expected);

    // The built-in routine is back.
    testUi().expectBox(fw::IDOK, QStringLiteral("Object not initialized\n(CIniFile::Flush)"));
    EXPECT_THROW(store.Flush(), fw::UserException);
}

// A store whose file is a link writes through the link: the link stays, its target is replaced.
TEST_F(IniFileTest, SavingThroughALinkKeepsTheLink)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("daten")));
    writeBytes(path(QStringLiteral("daten/echt.bib")), utf16File(QStringLiteral("[S]\nA=1\n")));
    // The target is relative to the folder of the link and lies in a different folder, so the save
    // has to resolve the link and cannot simply use the link's own path.
    ASSERT_TRUE(QFile::link(QStringLiteral("daten/echt.bib"), path(QStringLiteral("link.bib"))));
    CIniFile store(1);
    store.Init(CTsmString(path(QStringLiteral("link.bib"))), 1);
    store.WriteIniString(CTsmString(u"S"), CTsmString(u"B"), CTsmString(u"2"), 1);
    // Renaming a finished file onto the link's path would put a plain file in its place; the link
    // must still be one after the save.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.bib"))).isSymLink());
    EXPECT_EQ(lines(QStringLiteral("daten/echt.bib")), QStringLiteral("[s]\na=1\nb=2\n"));
}

} // namespace

namespace {

// The file grammar removes only trailing white space from a line and trims the keys and values
// of entry lines alone: a bare value keeps its leading blanks, and is written back
// with them.
TEST_F(IniFileTest, BareValueKeepsItsLeadingBlanks)
{
    CIniFile store(1);
    // The tab before the first Altbau makes it another value than the second, so neither is
    // dropped as a repetition. The blanks, tab and carriage return after Neubau are removed, those
    // before it stay.
    load(store, QStringLiteral("[Projekte]\n  Neubau  \t\r\n\tAltbau\nAltbau\n[S]\n  Key  =  Wert  \n"));
    CTsmStringArray values;
    store.GetValuesFromSection(CTsmString(u"Projekte"), values);
    QStringList read(values.begin(), values.end());
    // Sorted because the store returns its own order; the tab (9) sorts before the blank (32), and
    // both before letters.
    read.sort();
    EXPECT_EQ(read, (QStringList{QStringLiteral("\tAltbau"), QStringLiteral("  Neubau"),
                                 QStringLiteral("Altbau")}));
    CTsmString v;
    EXPECT_EQ(store.GetIniString(CTsmString(u"S"), CTsmString(u"key"), v, CTsmString()), 1);
    EXPECT_EQ(v, QStringLiteral("Wert"));
    store.Flush();
    QStringList written = lines(QStringLiteral("tsmdaten.bib")).split(u'\n');
    written.sort();
    // The empty string comes from the line break at the end of the file, after which split returns
    // one more piece.
    EXPECT_EQ(written, (QStringList{QString(), QStringLiteral("\tAltbau"), QStringLiteral("  Neubau"),
                                    QStringLiteral("Altbau"), QStringLiteral("[projekte]"),
                                    QStringLiteral("[s]"), QStringLiteral("key=Wert")}));

    // The user data file's store writes list values as entries, whose values the reader trims:
    // there the value is quoted, and keeps its blanks when the file is read again.
    CIniFile data(0);
    load(data, QStringLiteral("[Projekte]\n  Neubau\n"), QStringLiteral("daten.dat"));
    data.Flush();
    // The marker line at the top tells the reader that quoted values occur; without the quotes,
    // trimming 1=  Neubau would lose the blanks.
    EXPECT_EQ(lines(QStringLiteral("daten.dat")),
              QString::fromUtf16(CIniFile::kQuotedMarker) + QStringLiteral("\n[projekte]\n1=\"  Neubau\"\n"));
    // Loads the file just written, so the value below has passed through the quoting and back.
    data.Init(CTsmString(path(QStringLiteral("daten.dat"))), 1);
    values.clear();
    data.GetValuesFromSection(CTsmString(u"Projekte"), values);
    EXPECT_EQ(QStringList(values.begin(), values.end()), QStringList{QStringLiteral("  Neubau")});
}

} // namespace
