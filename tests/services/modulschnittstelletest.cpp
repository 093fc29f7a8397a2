/*
 * Tests how optional modules are loaded and how texts are exchanged with them. Standin copies a
 * prepared library under a module's name into the program folder, the test sets its version or
 * answers, and IReport::LoadModule or CModulSchnittstelle::Load then finds it there. A load has to
 * get through the version, the entry points and the initialisation; a failure leaves the module
 * off and is reported in a box, while an absent file stays silent. The parameter tests at the end
 * need no library and check only the joining and splitting of texts.
 */
#include "modultestutil.h"

#include <app/services/fehler.h>
#include <app/services/modulschnittstelle.h>
#include <app/services/report.h>

#include <framework/resourcemodule.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
// The heap in use, as AddressSanitizer counts it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <stdexcept>

using namespace modtest;

namespace {

class ModulLadenTest : public ModulTest {};

TEST_F(ModulLadenTest, MissingModuleStaysOffWithoutBox)
{
    IReport::LoadModule({});
    EXPECT_FALSE(IReport::IstGeladen());
    EXPECT_EQ(IReport::GetVersion(), "?");
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(ModulLadenTest, VersionDecidesWhetherTheModuleIsUsed)
{
    struct Case {
        uint32_t ms, ls;
        bool loaded;
        QString version;
        QString box; // empty: no box
    };
    // A version is four 16-bit parts, two in each word with the higher part first: 0x00050001 and
    // 0x00020003 give 5.1.2.3. In the third row 0x0063 is 99, and 4.6 lies below the required 4.7
    // whatever follows. Two zero words count as a version that could not be determined.
    const Case cases[] = {
        {0x00040007, 0x00000000, true, "4.7.0.0", {}},
        {0x00050001, 0x00020003, true, "5.1.2.3", {}},
        // 46999: 4.6.99.9
        {0x00040006, 0x00630009, false, "?",
         "Exception\n(Version 4.7.0.0 or higher of file\r\ntsmreport.so required!)"},
        {0, 0, false, "?", "Error when determining file version\n(tsmreport.so)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toStdString() + " " + std::to_string(c.ms));
        QTemporaryDir dir;
        const auto programFolder = hooks::programFolder(dir.path());
        Standin module(dir.path(), kReport, "tsmreport.so");
        module.setVersion(c.ms, c.ls);
        if (!c.box.isEmpty())
            testUi().expectBox(fw::IDOK, c.box);
        IReport::LoadModule({});
        EXPECT_EQ(IReport::IstGeladen(), c.loaded);
        EXPECT_EQ(IReport::GetVersion(), c.version);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(testUi().boxes().last().text, c.box);
        }
        // The module is initialised only after its version passed.
        EXPECT_EQ(module.log().size(), c.loaded ? 1 : 0);
    }
}

TEST_F(ModulLadenTest, MissingExportsLeaveTheModuleOff)
{
    struct Case {
        const char* variant;
        QString box;
    };
    // Both variants are asked for three entry points. The first lacks number 3, and one gap is
    // enough to reject the whole library; the second offers no version.
    const Case cases[] = {
        {kNoOrdinal3, "Exception"},
        {kNoVersion, "Error when determining file version\n(tsmsolar.so)"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const auto programFolder = hooks::programFolder(dir.path());
        Standin module(dir.path(), c.variant, "tsmsolar.so");
        CModulSchnittstelle modul(u"tsmsolar.so", 3);
        // Load runs the callback only once the library has been accepted, so the flag has to stay
        // false here.
        bool initialised = false;
        testUi().expectBox(fw::IDOK);
        EXPECT_FALSE(modul.Load([&] { initialised = true; }));
        EXPECT_EQ(testUi().boxes().last().text, c.box);
        EXPECT_FALSE(initialised);
        EXPECT_FALSE(modul.IstGeladen());
        // Entry points are numbered from 1. Those the library does export must be null as well, so
        // that no caller can reach a half-loaded module.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(modul.Einsprung(n), nullptr);
    }
}

TEST_F(ModulLadenTest, FailingInitialisationShowsItsTextAndLeavesTheModuleOff)
{
    Standin module(folder(), kReport, "tsmreport.so");
    // Command 151 is what IReport::LoadModule sends to initialise the module. Refusing it makes
    // the load fail although the file and its version were accepted.
    module.setAnswer(151, false, "no licence");
    testUi().expectBox(fw::IDOK);
    IReport::LoadModule({});
    EXPECT_EQ(testUi().boxes().last().text, "Error in interface of module 'Report'");
    EXPECT_FALSE(IReport::IstGeladen());
    // A second load starts afresh.
    module.setAnswer(151, true);
    IReport::LoadModule({});
    EXPECT_TRUE(IReport::IstGeladen());
}

TEST_F(ModulLadenTest, OnlyTheUsersExceptionCountsAsToldAlready)
{
    Standin module(folder(), kSolar, "tsmsolar.so");
    CModulSchnittstelle modul(u"tsmsolar.so", 3);
    // The program's own exception comes after its box: nothing more is shown.
    testUi().expectBox(fw::IDOK, "Interface");
    // ThrowFehler shows the box and then throws fw::UserException. Load catches it and returns
    // false, and the count of one proves that it adds no second box.
    EXPECT_FALSE(modul.Load([] { ThrowFehler(txt::SolarNotInitialized, u"Init"); }));
    EXPECT_EQ(testUi().boxes().size(), 1);
    // Any other exception has told nobody: its description is shown, the module stays off.
    testUi().expectBox(fw::IDOK);
    EXPECT_FALSE(modul.Load([] { throw std::runtime_error("licence file unreadable"); }));
    ASSERT_EQ(testUi().boxes().size(), 2);
    EXPECT_EQ(testUi().boxes().last().text, "Exception\n(licence file unreadable)");
    EXPECT_FALSE(modul.IstGeladen());
    // Two failed initialisations must not block the object: a load without a callback still
    // succeeds.
    EXPECT_TRUE(modul.Load());
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(ModulLadenTest, LoadingAgainKeepsNoFormerHandle)
{
    Standin module(folder(), kSolar, "tsmsolar.so");
    CModulSchnittstelle modul(u"tsmsolar.so", 3);
    ASSERT_TRUE(modul.Load());
    // Measured after the first successful load, so that one-time allocations do not count. The 16
    // KiB allowed over 2000 loads come to about 8 bytes a load, too little for a handle to hide
    // in.
    const size_t before = __sanitizer_get_current_allocated_bytes();
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(modul.Load());
    // A handle kept from every load would hold some hundred bytes each.
    EXPECT_LT(__sanitizer_get_current_allocated_bytes(), before + 16 * 1024);
}
#endif

TEST_F(ModulLadenTest, InitialisationHandsOverTheResourceHost)
{
    auto resources = std::make_shared<fw::MemoryResourceModule>();
    // The four bytes are a UTF-16LE byte-order mark and the character 3. The literal is split
    // because \xFE directly followed by 3 would be read as one longer hex escape, and the length
    // is given because the data contains a zero byte.
    resources->add("LNG", 250,
                   QByteArray("\xFF\xFE"
                              "3\0",
                              4));
    const auto resourceModule = hooks::resourceModule(resources);
    Standin module(folder(), kReport, "tsmreport.so");
    IReport::LoadModule({});
    ASSERT_TRUE(IReport::IstGeladen());
    const QStringList log = module.log();
    ASSERT_EQ(log.size(), 1);
    // Two addresses, each followed by the separator.
    EXPECT_TRUE(log[0].startsWith("1|151|"));
    EXPECT_EQ(log[0].count(kSep), 2);
    // The module looks the resource up through the host it was given: 4 is the size of the data
    // added above, and -1 reports an id that does not exist.
    EXPECT_EQ(module.resourceSize("LNG", 250), 4);
    EXPECT_EQ(module.resourceSize("LNG", 251), -1);
}

TEST_F(ModulLadenTest, ModuleOutsideTheProgramFolderIsNeverLoaded)
{
    // The program's own folder (where the tests run) holds no module of that name; the current
    // folder does.
    fw::setProgramFolder({});
    const QString programDir = QCoreApplication::applicationDirPath();
    // A precondition: if the program's folder held such a file, a successful load would prove
    // nothing about the current folder.
    ASSERT_FALSE(QFileInfo::exists(programDir + "/tsmreport.so"));
    {
        const auto current = hooks::currentFolder(folder());
        QFile::copy(QStringLiteral(TSM_STANDIN_DIR "/") + kReport, folder() + "/tsmreport.so");
        ASSERT_TRUE(QFileInfo::exists("tsmreport.so"));
        IReport::LoadModule({});
        EXPECT_FALSE(IReport::IstGeladen());
        const QByteArray path = QFileInfo("tsmreport.so").absoluteFilePath().toLocal8Bit();
        // With RTLD_NOLOAD, dlopen returns a handle only for a library that is already in the
        // process. Null therefore shows that the file was never mapped, not merely that IReport
        // calls it off.
        EXPECT_EQ(dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    }

    // A name with a folder part is refused outright.
    for (const QString& name : {QString("../tsmreport.so"), folder() + "/tsmreport.so", QString("..")}) {
        fw::ModuleLibrary lib(name);
        EXPECT_FALSE(lib.isLoaded());
        EXPECT_TRUE(lib.path().isEmpty());
    }
}

TEST(ModulParameterTest, ArgumentsAndFields)
{
    CTsmString args;
    // The calls append to args, and a separator follows the last argument too. The float goes
    // through the given format, so 2.345 arrives as 2.35.
    CModulSchnittstelle::AddStringParam(u"Anlage 1", args);
    CModulSchnittstelle::AddULongParam(42, args);
    CModulSchnittstelle::AddFloatParam(2.345f, args, u"%.2f");
    EXPECT_EQ(args, u"Anlage 1\u00A7#\u00A742\u00A7#\u00A72.35\u00A7#\u00A7");

    struct Case {
        QString answer;
        QStringList fields;
        QString rest;
    };
    // A field counts only when the full three-character separator follows it. Thus "c" and "12#"
    // stay in the rest, an empty field is still a field, and a section sign with # but no closing
    // sign belongs to the text.
    const Case cases[] = {
        {fields({"a", "b"}) + "c", {"a", "b"}, "c"},
        {fields({"", "x"}), {"", "x"}, ""},
        {"", {}, ""},
        {"12#", {}, "12#"},
        {QStringLiteral(u"a\u00A7#b") + kSep, {QStringLiteral(u"a\u00A7#b")}, ""},
    };
    for (const auto& c : cases) {
        CTsmString rest = c.answer, field;
        QStringList got;
        while (CModulSchnittstelle::NextParam(rest, field))
            got << field;
        EXPECT_EQ(got, c.fields) << c.answer.toStdString();
        EXPECT_EQ(rest, c.rest);
    }

    struct FeldCase {
        int32_t n;
        bool found;
        QString field, rest;
    };
    const QString answer = fields({"1", "2"}) + "3";
    // Feld counts from 1 and returns what follows the field. Asking for field 3 uses up both
    // complete fields, fails and leaves "3"; a number below 1 leaves the answer untouched.
    const FeldCase feldCases[] = {
        {1, true, "1", fields({"2"}) + "3"},
        {2, true, "2", "3"},
        {3, false, {}, "3"},
        {0, false, {}, answer},
        {-1, false, {}, answer},
    };
    for (const auto& c : feldCases) {
        CTsmString field, rest;
        EXPECT_EQ(CModulSchnittstelle::Feld(answer, c.n, field, rest), c.found) << c.n;
        if (c.found) {
            EXPECT_EQ(field, c.field);
        }
        EXPECT_EQ(rest, c.rest) << c.n;
    }
}

TEST(ModulParameterTest, FloatFields)
{
    struct Case {
        QString text;
        float value;
    };
    // Reading stops at the first character that does not fit, so "7x" gives 7. Text without a
    // number gives 0, and so do nan, inf and 1e300, which is too large for a float.
    const Case cases[] = {{"12.5", 12.5f}, {"-3", -3.0f}, {"abc", 0.0f}, {"7x", 7.0f},
                          {"1e300", 0.0f}, {"nan", 0.0f}, {"inf", 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(CModulSchnittstelle::ToFloat(c.text), c.value) << c.text.toStdString();
}

} // namespace
