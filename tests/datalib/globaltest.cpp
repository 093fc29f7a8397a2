/*
 * Drives the IGlobal interface over the ini-file store: how failures are reported, how numbers and
 * typed values are converted, how lists and names are looked up, and how initialisation checks the
 * library version. Most tests begin with start(), which initialises the module, writes the library
 * file and names it to the library; the version test installs its own fresh application object
 * instead. Expected boxes are queued before the call that shows them. Values written through a
 * typed member are read back as text too, so that writing and reading cannot hide each other's
 * errors.
 */
#include "globtestutil.h"

#include <datalib/global.h>
#include <datalib/tsmwert.h>
#include <datalib/tsmwertfabrik.h>

namespace {

// A store error inside a plain function shows three boxes: the store's, the function's 3501 and
// the facade's 3482; then the facade throws.
TEST_F(GlobTest, FacadeTurnsAFailureIntoItsOwnError)
{
    // The null pointer means that no user data file is written or named, so reads can find values
    // in the library file alone.
    start(QStringLiteral("[S]\nK=1\n"), nullptr, 1);
    testUi().expectBox(fw::IDOK, QStringLiteral("Empty string not allowed\n(CIniFile::DeleteSection)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Unknown error in module 'Tsm-Global'\n(DeleteSection)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error in interface of module 'Global'"));
    EXPECT_THROW(IGlobal::DeleteSection(CTsmString(), 1), fw::UserException);

    // The folder and library-file members raise 4297.
    testUi().expectBox(fw::IDOK, QStringLiteral("File not found"));
    // The file nix.bib is not created in the temporary folder, so naming it as the library file
    // must fail.
    testUi().expectBox(fw::IDOK, QStringLiteral("Database file not found!"));
    EXPECT_THROW(IGlobal::SetBiboDatei(CTsmString(path(QStringLiteral("nix.bib"))), 1), fw::UserException);

    // A file that cannot be written: the file error, 3501 "WriteIniValues", 3482; the old file stays.
    const QByteArray before = readBytes(path(QStringLiteral("tsmdaten.bib")));
    // The last argument 0 keeps the change in memory: K is now 2 there, while the file on disk
    // still holds 1. This pending change is what the failed save below must not lose.
    IGlobal::WriteIniString(CTsmString(u"S"), CTsmString(u"K"), CTsmString(u"2"), 0);
    const QString blocked = path(QStringLiteral("blocked"));
    // mkpath creates a folder that is itself named x.bib. A file cannot take its place, so the
    // save fails without relying on access rights.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/x.bib")));
    testUi().expectBox(fw::IDOK);
    testUi().expectBox(fw::IDOK, QStringLiteral("(WriteIniValues)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error in interface of module 'Global'"));
    EXPECT_THROW(IGlobal::saveToDisk(CTsmString(blocked + QStringLiteral("/x.bib")), nullptr, nullptr, 1),
                 fw::UserException);
    EXPECT_EQ(readBytes(path(QStringLiteral("tsmdaten.bib"))), before);
    IGlobal::WriteIniValues();
    // The pending value survived the failed save and is written now. Section and key names come
    // out in lower case, "[S]" and "K" as "[s]" and "k".
    EXPECT_EQ(lines(QStringLiteral("tsmdaten.bib")), QStringLiteral("[s]\nk=2\n"));
}

TEST_F(GlobTest, NumbersAreReadWithTheCRulesAndWrittenInTheCLocale)
{
    // Parsing stops at the first character that does not fit, so "12abc" gives 12 and "  -7.25x"
    // gives -7.25, or -7 as a long. An empty or missing value gives the default 5, but "abc" is a
    // value without digits and gives 0. E is the largest 32-bit unsigned number and must not be
    // cut to the signed range.
    start(QStringLiteral("[N]\nA=12abc\nB=\nC=  -7.25x\nD=abc\nE=4294967295\n"), nullptr, 1);
    const CTsmString n(u"N");
    EXPECT_EQ(IGlobal::ReadIniInt(n, CTsmString(u"A"), 5), 12);
    EXPECT_EQ(IGlobal::ReadIniInt(n, CTsmString(u"B"), 5), 5);
    EXPECT_EQ(IGlobal::ReadIniInt(n, CTsmString(u"Missing"), 5), 5);
    EXPECT_EQ(IGlobal::ReadIniInt(n, CTsmString(u"D"), 5), 0);
    EXPECT_FLOAT_EQ(IGlobal::ReadIniFloat(n, CTsmString(u"C"), 1.0f), -7.25f);
    EXPECT_DOUBLE_EQ(IGlobal::ReadIniDouble(n, CTsmString(u"C"), 1.0), -7.25);
    EXPECT_EQ(IGlobal::ReadIniLong(n, CTsmString(u"C"), 1), -7);
    EXPECT_EQ(IGlobal::ReadIniClr(n, CTsmString(u"E"), 1), 4294967295u);

    IGlobal::WriteIniInt(n, CTsmString(u"I"), -3, 0);
    // The smallest 32-bit integer is written as a subtraction because 2147483648 alone does not
    // fit into a 32-bit signed type.
    IGlobal::WriteIniLong(n, CTsmString(u"L"), -2147483647 - 1, 0);
    IGlobal::WriteIniClr(n, CTsmString(u"U"), 0x00FF8000u, 0);
    IGlobal::WriteIniFloat(n, CTsmString(u"F"), 2.85f, 0);
    IGlobal::WriteIniDouble(n, CTsmString(u"G"), 1234.5, 0);
    // Floating-point values get six decimals and a point, whatever the locale. The colour value is
    // written as a decimal number, 0x00FF8000 as 16744448.
    const struct {
        const char16_t* key;
        const char* text;
    } written[] = {
        {u"I", "-3"}, {u"L", "-2147483648"}, {u"U", "16744448"}, {u"F", "2.850000"}, {u"G", "1234.500000"}};
    for (const auto& w : written) {
        CTsmString text;
        IGlobal::ReadIniString(n, CTsmString(w.key), text, CTsmString());
        EXPECT_EQ(text, QString::fromLatin1(w.text));
    }
}

// A stored number that is not finite (a "nan" once written, an overflowing exponent) is no value:
// it reads as the default, so that no model starts from a NaN or an infinity.
TEST_F(GlobTest, NonFiniteNumbersReadAsTheDefault)
{
    // 1e39 lies above the largest float, about 3.4e38, but well within a double, so D gives the
    // default in one reading and its value in the other. 1e400 overflows both, and 3.4e38 still
    // fits both.
    start(QStringLiteral("[N]\nA=nan\nB=inf\nC=-inf\nD=1e39\nE=3.4e38\nF=1e400\nG=-nan\n"), nullptr, 1);
    const CTsmString n(u"N");
    const struct Case {
        const char16_t* key;
        float asFloat;   // read with the default 1.5
        double asDouble; // read with the default 2.5
    } cases[] = {
        {u"A", 1.5f, 2.5},       {u"B", 1.5f, 2.5}, {u"C", 1.5f, 2.5}, {u"D", 1.5f, 1e39},
        {u"E", 3.4e38f, 3.4e38}, {u"F", 1.5f, 2.5}, {u"G", 1.5f, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        // Exact comparison is intended: the defaults 1.5 and 2.5 have exact binary forms, and a
        // NaN that slipped through would compare unequal to any expected number.
        EXPECT_EQ(IGlobal::ReadIniFloat(n, CTsmString(c.key), 1.5f), c.asFloat);
        EXPECT_EQ(IGlobal::ReadIniDouble(n, CTsmString(c.key), 2.5), c.asDouble);
    }
    // A value of a record reads the same way.
    CTsmwert w(4.0f);
    // The stored text is "nan", so the value made from 4.0 must still give 4.0 after the read.
    IGlobal::readWert(n, CTsmString(u"A"), w);
    EXPECT_EQ(w.GetFloatVal(), 4.0f);
}

TEST_F(GlobTest, TypedValuesRoundTripByTheirTag)
{
    start(QStringLiteral("[R]\nB2=2\nU=-1\n"), nullptr, 1);
    const CTsmString r(u"R");
    struct Case {
        CTsmVariant value;
        const char* text;
    };
    // An unsigned value is stored through its signed form: 4000000000 - 4294967296 = -294967296,
    // and reading turns it back into the same 32 bits. The text with two "=" shows that the first
    // one of a line ends the key and later ones belong to the value.
    const Case cases[] = {
        {CTsmVariant(2.85f), "2.850000"},
        {CTsmVariant(true), "1"},
        {CTsmVariant(false), "0"},
        {CTsmVariant(-12), "-12"},
        {CTsmVariant(4000000000u), "-294967296"},
        {CTsmVariant(CTsmString(u"Text = mit =")), "Text = mit ="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The type tag is set before the value is assigned, since writeWert and readWert pick the
        // conversion by it.
        CTsmwert w(c.value.GetTsmType());
        w = c.value;
        IGlobal::writeWert(r, CTsmString(u"Key"), w, 0);
        CTsmString text;
        IGlobal::ReadIniString(r, CTsmString(u"Key"), text, CTsmString());
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // This object gets the tag but no value, so a match can come from nothing but the stored
        // text.
        CTsmwert back(c.value.GetTsmType());
        IGlobal::readWert(r, CTsmString(u"Key"), back);
        // The cast selects the comparison of the base class, which compares the values. A value
        // just read from the store must not be marked as changed.
        EXPECT_TRUE(static_cast<const CTsmVariant&>(back) == c.value);
        EXPECT_FALSE(back.changed());
    }
    // A bool reads true only from exactly 1; an unsigned takes the 32 bits of the integer.
    CTsmwert b(TSM_BOOL);
    IGlobal::readWert(r, CTsmString(u"B2"), b);
    EXPECT_FALSE(b.GetBoolVal());
    CTsmwert u(TSM_UINT);
    IGlobal::readWert(r, CTsmString(u"U"), u);
    EXPECT_EQ(u.GetUIntVal(), 0xFFFFFFFFu);
    // Missing from both files: the factory's default.
    auto nat = CTsmwertFabrik::createWert(DID_NAT);
    *nat = 5.0f;
    // The value was set to 5 beforehand, so the expected 1000 proves that a missing key resets it
    // to its default instead of leaving it alone.
    IGlobal::readWert(r, CTsmString(u"fehlt"), *nat);
    EXPECT_FLOAT_EQ(nat->GetFloatVal(), 1000.0f);

    // An empty section and an empty key are refused before any conversion. TSM_LONG is a tag that
    // neither direction supports, which gives the switch error both when writing and when reading.
    expectLibraryError([&] { IGlobal::readWert(CTsmString(), CTsmString(u"K"), b); }, kDataWrong,
                       "IGlobal::readWert");
    expectLibraryError([&] { IGlobal::writeWert(r, CTsmString(), b, 0); }, kDataWrong, "IGlobal::writeWert");
    CTsmwert l(TSM_LONG);
    expectLibraryError([&] { IGlobal::writeWert(r, CTsmString(u"K"), l, 0); }, kSwitchWrong,
                       "IGlobal::writeWert");
    expectLibraryError([&] { IGlobal::readWert(r, CTsmString(u"K"), l); }, kSwitchWrong, "IGlobal::readWert");
}

TEST_F(GlobTest, ListsAndNames)
{
    start(QStringLiteral("[SolarKollektoren]\nA\nB\n[KollektorenPv]\n[Laender]\n1#Deutschland#D\n"
                         "[Tarife]\nT1\nT2\nT3\n"),
          nullptr, 1);
    CTsmString names;
    IGlobal::GetKollektoren(names, 1);
    // Each name is followed by the separator, including the last one, so an empty section gives an
    // empty text.
    EXPECT_EQ(names, QString::fromUtf8("A§#§B§#§"));
    IGlobal::GetKollektorenPv(names, 1);
    EXPECT_TRUE(names.isEmpty());

    CTsmStringArray ziel, bib;
    // The filter ignores case, as "t3" finds T3, and drops names that do not exist, such as X. T1
    // comes before T3 although the filter names them the other way round.
    const CTsmStringArray filter = strings({u"t3", u"T1", u"X"});
    IGlobal::GetStringListe(LIST_TARIFE, ziel, bib, &filter);
    EXPECT_EQ(QStringList(ziel.begin(), ziel.end()), QStringList({"T1", "T3"}));
    EXPECT_EQ(QStringList(bib.begin(), bib.end()), QStringList({"T1", "T3"}));

    // The result is an index into this array, and the code must stand in parentheses: "Wien (A)"
    // gives 2, "Wien A" gives -1. With both "(CH)" and "(D)" in the name the result is 0, the
    // index of "D".
    const CTsmStringArray codes = strings({u"D", u"CH", u"A"});
    EXPECT_EQ(IGlobal::getLandVonOrt(CTsmString(u"Wien (A)"), codes), 2);
    EXPECT_EQ(IGlobal::getLandVonOrt(CTsmString(u"Basel (CH) (D)"), codes), 0);
    EXPECT_EQ(IGlobal::getLandVonOrt(CTsmString(u"Wien A"), codes), -1);

    EXPECT_EQ(IGlobal::IstBiboName(CTsmString(u"Standard_(BIB)")), 1);
    CTsmString version;
    IGlobal::GetBiboVersion(version);
    // The file written above holds no version, and the placeholder text takes its place.
    EXPECT_EQ(version, QStringLiteral("?.??"));
    EXPECT_EQ(IGlobal::GetIstPassendeWP(CTsmString(u"WP")), 0);
    // There is nothing to compare here; the two calls just have to return without an exception.
    IGlobal::ConnectToServer(CTsmString(u"s"), 1, CTsmString(u"u"));
    IGlobal::ShutDownConnection();
}

TEST_F(GlobTest, InitInterfaceTestsTheLibraryVersion)
{
    // This test does not call start(), so it has to provide the current resource module itself
    // before InitInterface runs.
    fw::setCurrentResourceModule(m_module);
    struct Case {
        QString file; // empty: the library's own file
        int result;
        QString box;
        const char* version;
    };
    const QString old = QStringLiteral(TSM_GLOB_STUB_4499);
    const QString missing = path(QStringLiteral("libnix.so"));
    const Case cases[] = {
        {old, 0,
         QStringLiteral("Version 4.5.0.0 or higher of file\r\n") + QFileInfo(old).fileName() +
             QStringLiteral(" required!"),
         ""},
        {missing, 0, QStringLiteral("Error when determining file version\n(libnix.so)"), ""},
        {QStringLiteral(TSM_GLOB_STUB_4500), 1, QString(), "4.5.0.0"},
        {QString(), 1, QString(), "4.5.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // A fresh application object for each row keeps the initialised state of one row from
        // leaking into the next. The module file must be named before InitInterface, which checks
        // its version.
        CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        IGlobal::SetModulDatei(CTsmString(c.file));
        if (!c.box.isEmpty())
            testUi().expectBox(fw::IDOK, c.box);
        EXPECT_EQ(IGlobal::InitInterface(0, nullptr), c.result);
        EXPECT_EQ(GlobalIstInitialisiert(), c.result);
        if (c.result)
            EXPECT_EQ(IGlobal::GetModulVersion(), QLatin1String(c.version));
        else
            EXPECT_EQ(testUi().boxes().last().text, c.box);
    }
    // A refused network call fails inside and ends in 4312.
    CTsmglobApp::install(std::make_unique<CTsmglobApp>());
    testUi().expectBox(fw::IDOK, QStringLiteral("(CTsmglobApp::Init(NoNet))"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Module Global not initialized"));
    EXPECT_EQ(IGlobal::InitInterface(1, nullptr), 0);
    // The empty name selects the library's own file again, so that the missing file or stub named
    // here does not affect later tests.
    IGlobal::SetModulDatei(CTsmString());
}

} // namespace
