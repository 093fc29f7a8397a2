/*
 * Checks the plain functions that start the data module, choose its library and user file, and
 * read, search, list and write their entries. These calls return 1 on success and 0 on refusal,
 * and a refusal also shows a message box that the test has to expect beforehand. The order is
 * fixed: a state object is installed, then initialised, then given its files. Much depends on the
 * write target, which decides where a write goes and which file answers a read first. Tests that
 * need a fresh start install a new state object.
 */
#include "globtestutil.h"

#include <datalib/global.h>

namespace {

TEST_F(GlobTest, InitRefusesTheNetworkAndANullModuleThenSucceedsOnce)
{
    // Two bad calls come first, each with one wrong argument, and the state must still be
    // uninitialised after both, so that the good call can succeed.
    testUi().expectBox(fw::IDOK,
                       QStringLiteral("Unknown error in module 'Tsm-Global'\n(CTsmglobApp::Init(NoNet))"));
    EXPECT_EQ(InitGlobalModul(m_module, nullptr, 1), 0);
    EXPECT_EQ(GlobalIstInitialisiert(), 0);

    testUi().expectBox(fw::IDOK, QStringLiteral("NULL parameter\n(CTsmglobApp::Init(res))"));
    EXPECT_EQ(InitGlobalModul(nullptr, nullptr, 0), 0);
    EXPECT_EQ(GlobalIstInitialisiert(), 0);

    EXPECT_EQ(InitGlobalModul(m_module, nullptr, 0), 1);
    EXPECT_EQ(GlobalIstInitialisiert(), 1);
    // A successful start also makes the module the current source of resources.
    EXPECT_EQ(fw::currentResourceModule(), m_module);
    // Once initialised, a later call changes nothing.
    EXPECT_EQ(InitGlobalModul(nullptr, nullptr, 1), 1);
    // The null module and the network flag, both refused above, now return 1 without being looked
    // at, and the module in use stays.
    EXPECT_EQ(fw::currentResourceModule(), m_module);
}

TEST_F(GlobTest, EveryOperationOnTheStoresNeedsInit)
{
    // The call is stored and not made at once, so its box can be registered first. The detail is
    // the method name expected in that box.
    struct Case {
        const char* detail;
        std::function<int()> call;
    };
    // The lambdas hold these by reference, so they must be declared before the table and outlive
    // it.
    CTsmString text;
    CTsmStringArray list;
    const Case cases[] = {
        {"SetDatenDir", [] { return GlobalSetDatenDir(CTsmString(u"/tmp")); }},
        {"GetDatenDir", [&] { return GlobalGetDatenDir(text); }},
        {"SetDatenDatei", [] { return GlobalSetDatenDatei(CTsmString(u"x.dat")); }},
        {"LoadDatenDatei", [] { return GlobalLoadDatenDatei(CTsmString(u"x.dat")); }},
        {"SetBiboDatei", [] { return GlobalSetBiboDatei(CTsmString(u"x.bib"), 1); }},
        {"GetIniString",
         [&] { return GlobalGetIniString(CTsmString(u"S"), CTsmString(u"K"), text, CTsmString()); }},
        {"GetStringListe", [&] { return GlobalGetStringListe(LIST_WPUMPEN, 1, list); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        testUi().expectBox(fw::IDOK, QStringLiteral("Module 'Global' not initialized !\n(CTsmglobApp::%1)")
                                         .arg(QLatin1String(c.detail)));
        EXPECT_EQ(c.call(), 0);
    }
    // A store operation called through its plain function: the state's box, then the function's.
    testUi().expectBox(fw::IDOK, QStringLiteral("(CTsmglobApp::WriteIniString)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Unknown error in module 'Tsm-Global'\n(WriteIniString)"));
    EXPECT_EQ(GlobalWriteIniString(CTsmString(u"S"), CTsmString(u"K"), CTsmString(u"V"), 0), 0);

    // The library file's name needs no initialisation: empty before one was set.
    text = CTsmString(u"old");
    EXPECT_EQ(GlobalGetBiboDateiname(text), 1);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(GlobalDatenGeladen(), 0);
}

TEST_F(GlobTest, AMissingLibraryFileIsRefusedAndKeepsTheWriteTarget)
{
    const QString dat = QStringLiteral("[S]\nK=user\n");
    // Both files define the same key with different values, so a read tells which file answered.
    // The user file is the write target.
    start(QStringLiteral("[S]\nK=bib\n"), &dat, 0);
    const QString missing = path(QStringLiteral("missing.bib"));
    testUi().expectBox(fw::IDOK, QStringLiteral("File not found\n(") + missing + QLatin1Char(')'));
    EXPECT_EQ(GlobalSetBiboDatei(CTsmString(missing), 1), 0);
    // The refused call asked for the library as target. Had the target changed before the file was
    // checked, the read below would no longer give "user".
    EXPECT_FALSE(app().IstBiboZiel());
    CTsmString value;
    EXPECT_EQ(GlobalGetIniString(CTsmString(u"S"), CTsmString(u"K"), value, CTsmString()), 1);
    EXPECT_EQ(value, QStringLiteral("user"));
    // The files loaded earlier stay loaded after the refusal.
    EXPECT_EQ(GlobalDatenGeladen(), 1);
}

// Which file answers a read, which receives a write, and the write target's precedence.
TEST_F(GlobTest, ReadsAndWritesFollowTheWriteTarget)
{
    // Each key covers one case: Typ has a value in both files, Notiz is empty in the user file,
    // and Nur exists only in the library.
    const QString bib =
        QStringLiteral("[Klimaorte]\nBerlin (D)\nRom (I)\n[Haus]\nNotiz=bib note\nTyp=bib type\n"
                       "Nur=bib only\n");
    const QString dat = QStringLiteral("[Klimaorte]\nEigen (D)\n[Haus]\nNotiz=\nTyp=user type\n");
    // One row is one write target with the answers it leads to.
    struct Case {
        int target;
        QString read;        // GetIniString of Typ
        QString readBib;     // GetIniStringBib of Typ
        QString notiz;       // the user's empty entry hides the library's only when the user file is read
        QStringList listBib; // GetStringListe with the library flag
        QStringList listZiel;
        const char* written; // the file that receives a write
    };
    // The lists are compared without sorting, so the order counts: for target 0 the library's
    // places come first and the user's after them. With the library as target the user's place is
    // missing even from the list with the library flag.
    const Case cases[] = {
        {0, "user type", "bib type", "", {"Berlin (D)", "Rom (I)", "Eigen (D)"}, {"Eigen (D)"}, "user.dat"},
        {1,
         "bib type",
         "bib type",
         "bib note",
         {"Berlin (D)", "Rom (I)"},
         {"Berlin (D)", "Rom (I)"},
         "tsmdaten.bib"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // A new state for each round, so neither loaded entries nor the write target carry over
        // from the round before.
        CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        start(bib, &dat, c.target);
        CTsmString value;
        // Section and key are found in any case: "haus" and "TYP" reach the entry Typ of [Haus].
        ASSERT_EQ(GlobalGetIniString(CTsmString(u"haus"), CTsmString(u"TYP"), value, CTsmString(u"def")), 1);
        EXPECT_EQ(value, c.read);
        ASSERT_EQ(GlobalGetIniStringBib(CTsmString(u"Haus"), CTsmString(u"Typ"), value, CTsmString(u"def")),
                  1);
        EXPECT_EQ(value, c.readBib);
        ASSERT_EQ(GlobalGetIniString(CTsmString(u"Haus"), CTsmString(u"Notiz"), value, CTsmString(u"def")),
                  1);
        // For target 0 the user's empty entry counts as found, so neither the library's note nor
        // the default "def" appears.
        EXPECT_EQ(value, c.notiz);
        ASSERT_EQ(GlobalGetIniStringBib(CTsmString(u"Haus"), CTsmString(u"Notiz"), value, CTsmString(u"def")),
                  1);
        EXPECT_EQ(value, QStringLiteral("bib note"));
        // Missing in both files: the default; the library answers what the user file lacks.
        ASSERT_EQ(GlobalGetIniString(CTsmString(u"Haus"), CTsmString(u"Fehlt"), value, CTsmString(u"def")),
                  1);
        EXPECT_EQ(value, QStringLiteral("def"));
        ASSERT_EQ(GlobalGetIniString(CTsmString(u"Haus"), CTsmString(u"Nur"), value, CTsmString(u"def")), 1);
        EXPECT_EQ(value, QStringLiteral("bib only"));

        CTsmStringArray list;
        ASSERT_EQ(GlobalGetStringListe(LIST_KLIMAORTE, 1, list), 1);
        EXPECT_EQ(QStringList(list.begin(), list.end()), c.listBib);
        ASSERT_EQ(GlobalGetStringListe(LIST_KLIMAORTE, 0, list), 1);
        EXPECT_EQ(QStringList(list.begin(), list.end()), c.listZiel);

        // Searches and section values: the write target, or the library when asked for.
        CTsmString found(u"USER TYPE"), place;
        // Starts at -1 so that the 0 of an unsuccessful search is seen to be set by the call.
        int isUsed = -1;
        ASSERT_EQ(GlobalValueIsUsed(CTsmString(u"Typ"), found, place, isUsed, 0), 1);
        EXPECT_EQ(isUsed, c.target == 0 ? 1 : 0);
        EXPECT_EQ(place, c.target == 0 ? QStringLiteral("haus") : QString());
        // Flag 1 reads the library whatever the target is; flag 0 reads the target, so "bib only"
        // appears there only in the second round.
        ASSERT_EQ(GlobalGetValuesFromSection(CTsmString(u"Haus"), list, 1), 1);
        EXPECT_TRUE(list.contains(CTsmString(u"bib only")));
        ASSERT_EQ(GlobalGetValuesFromSection(CTsmString(u"Haus"), list, 0), 1);
        EXPECT_EQ(list.contains(CTsmString(u"bib only")), c.target == 1);

        // Both files are kept as bytes, because the write must change exactly one of them and
        // leave the other untouched.
        const QByteArray bibBefore = readBytes(path(QStringLiteral("tsmdaten.bib")));
        const QByteArray datBefore = readBytes(path(QStringLiteral("user.dat")));
        // The change is on disk when the call returns: the files are read directly afterwards,
        // with no write call in between.
        ASSERT_EQ(GlobalWriteIniString(CTsmString(u"Neu"), CTsmString(u"Wert"), CTsmString(u"1"), 1), 1);
        const bool toBib = QLatin1String(c.written) == QLatin1String("tsmdaten.bib");
        EXPECT_EQ(readBytes(path(QStringLiteral("tsmdaten.bib"))) == bibBefore, !toBib);
        EXPECT_EQ(readBytes(path(QStringLiteral("user.dat"))) == datBefore, toBib);
        EXPECT_TRUE(lines(QString::fromLatin1(c.written)).contains(QStringLiteral("[neu]\nwert=1\n")));
        // Only the write target is read by the library-only read when it is the library.
        ASSERT_EQ(GlobalGetIniStringBib(CTsmString(u"Neu"), CTsmString(u"Wert"), value, CTsmString()), 1);
        // For target 0 the new entry is in the user file, which this read does not consult, so the
        // empty default comes back.
        EXPECT_EQ(value, toBib ? QStringLiteral("1") : QString());
    }
}

TEST_F(GlobTest, LoadingTheUserDataFileWritesItBackAsUtf16)
{
    start(QStringLiteral("[S]\nK=bib\n"), nullptr, 0);
    // A file in a single-byte code page: the byte FC stands for ü.
    writeBytes(path(QStringLiteral("alt.dat")), QByteArray("[Haus]\r\nName=M\xFC"
                                                           "ller\r\n"));
    ASSERT_EQ(GlobalSetDatenDatei(CTsmString(path(QStringLiteral("alt.dat")))), 1);
    // Loading needs the file to exist, whereas naming it does not, as the end of the test shows.
    ASSERT_EQ(GlobalLoadDatenDatei(CTsmString(path(QStringLiteral("alt.dat")))), 1);
    // Section and key come back in lower case; the value keeps its capital and its umlaut.
    EXPECT_EQ(lines(QStringLiteral("alt.dat")), QString::fromUtf8("[haus]\nname=Müller\n"));

    const QString missing = path(QStringLiteral("fehlt.dat"));
    testUi().expectBox(fw::IDOK, QStringLiteral("File not found"));
    EXPECT_EQ(GlobalLoadDatenDatei(CTsmString(missing)), 0);
    // A missing user data file named by SetDatenDatei is an empty store.
    EXPECT_EQ(GlobalSetDatenDatei(CTsmString(missing)), 1);
}

// The firm library modes last as long as the library's state.
TEST_F(GlobTest, UnloadingTheStateEndsTheFirmModes)
{
    // The section [CreateMorvaneBib] in the library switches the firm write mode on.
    start(QStringLiteral("[CreateMorvaneBib]\n[S]\nK=1\n"), nullptr, 1);
    EXPECT_TRUE(CIniFile::IsFirmWriteMode());
    // The mode is asked for through a static function of CIniFile and not through a state object.
    // Replacing the state therefore has to switch it off, or it would apply to the next library
    // too.
    CTsmglobApp::install(std::make_unique<CTsmglobApp>());
    EXPECT_FALSE(CIniFile::IsFirmWriteMode());
}

} // namespace
