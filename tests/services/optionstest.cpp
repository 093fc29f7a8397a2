/*
 * Tests the options kept in the [Optionen] section of the library file. The fixture writes such a
 * file, LoadOptions fills a COptionsManager from it and puts defaults where a key is missing, and
 * the typed getters and setters work on the result until SaveOptions writes it back. Some values
 * are reworked on the way: path placeholders, blank names and cost lists of seven numbers. Program
 * folder and paths are set to known values first, as several expected texts are built from them.
 * The last test uses the shared manager of GetOptionsManager and has to empty it again.
 */
#include "datalib/globtestutil.h"

#include <app/services/globals.h>
#include <app/services/optionsmanager.h>

#include <datalib/global.h>
#include <framework/modulelibrary.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <QDir>

#include <array>
#include <variant>

namespace {

// An id that names no option.
constexpr uint16_t kKeineOption = 9999;

class OptionsTest : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        InitGlobaleTexte();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("prog"));
        m_prog = m_dir.path() + "/prog";
        m_ordner = hooks::programFolder(m_prog);
        // Three callables supply the paths, so the expected values do not depend on the machine.
        // The first is what {DataDir} stands for, and the third is the program returned for an
        // empty ReportApp.
        COptionsManager::SetPfade({[this] { return CTsmString(m_dir.path() + "/data/"); },
                                   [] { return CTsmString(u"/home/u/.config/"); },
                                   [] { return CTsmString(u"/usr/bin/writer"); }});
    }
    void TearDown() override
    {
        // The paths are static and the first callable captures this fixture, so it must be dropped
        // before the fixture is destroyed.
        COptionsManager::SetPfade({});
        GlobTest::TearDown();
    }
    // A library file with the given options section (and a tariff list) as the write target.
    void library(const QString& options)
    {
        // [Optionen] has to stay last, because the caller's lines are simply appended to it. The
        // first tariff is also the expected default of DefTarif.
        start("[Bibo]\nVersion=4.5\n[Tarife]\nTarif A\nTarif B\n[Optionen]\n" + options, nullptr, 1);
    }
    // The library file as text (UTF-16LE after its byte-order mark).
    QString libraryText()
    {
        const QByteArray bytes = readBytes(path("tsmdaten.bib")).mid(2);
        // The byte count is halved because fromUtf16 expects the number of 16-bit units.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }

    QString m_prog;
    HookGuard m_ordner;
};

using Default = std::variant<const char16_t*, int32_t, float>;

TEST_F(OptionsTest, EveryOptionWithKeyTypeAndDefault)
{
    library({});
    COptionsManager m;
    m.LoadOptions();
    // Colours hold red in the lowest byte and blue in the highest, the reverse of the usual RRGGBB
    // notation.
    constexpr int32_t red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000, white = 0xFFFFFF;
    const QString img = m_prog + "/";
    // The type held by def is also the type the option must have, so 0 and 0.0f would be different
    // expectations. A null text marks ImgDir, whose default is the program folder with a slash and
    // is known only at run time.
    struct Case {
        uint16_t id;
        const char16_t* key;
        Default def;
    } cases[] = {
        {1256, u"RoderaProg", u""},
        {1257, u"VorlagenDir", u""},
        {1258, u"ReportDir", u""},
        {1259, u"ReportApp", u""},
        {1260, u"StdErgReport", u""},
        {1261, u"DefKlimaort", u"Potsdam 14xxx (D) (bib)"},
        {1262, u"DefBodenort", u"<calculated from climate>"},
        {1263, u"DefWetterort", u"<calculated from climate>"},
        {1264, u"ReportPrint", 0},
        {1265, u"WarnQTemp1", 0},
        {1266, u"WarnVorlauf1", 0},
        {1267, u"WarnDVundSP", 0},
        {1268, u"GeldInEuro", 1},
        {1277, u"ZKostenElektrisch", u""},
        {1278, u"ZKostenGas", u""},
        {1279, u"ZKostenNSpeicher", u""},
        {1280, u"ZKostenOel", u""},
        {1281, u"ZKostenWP", u""},
        {1282, u"ColorQTempU", green},
        {1283, u"ColorSTemp", red},
        {1284, u"ColorQTempG", blue},
        {1285, u"ColorBkgndHaus", white},
        {1286, u"ColorBkgndQuelle", white},
        {1287, u"ColorHeizBedarf", red},
        {1288, u"ColorWaWaBedarf", blue},
        {1289, u"ColorBkgndWPD", white},
        {1290, u"ColorStdWWPD", green},
        {1291, u"PolysunProg", u""},
        {1293, u"GrenzBT", 100},
        {1294, u"DefTarif", u"Tarif A"},
        {1295, u"SaveReport", 1},
        {1296, u"ColorSolarGewinn", green},
        {1299, u"ZKostenZET", u""},
        {1300, u"NameZET", u"Wood heating"},
        {1301, u"WarnSTuSolar", 0},
        {1302, u"GrenzErdT", 25},
        {1303, u"GrenzEinT", 60},
        {1304, u"DefSonnenort", u"StandardS_(bib)"},
        {1305, u"Wirtschaft", u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#"},
        {1306, u"ColorBkgndWIV", white},
        {1307, u"ColorBkgndBKV", white},
        {1308, u"ColorWIV", blue},
        {1309, u"ColorBKV", red},
        {1310, u"KVhorizontal", 0},
        {1311, u"BKostenDaten", u"0#100#0#85#0#90#0#90#0#100#0#100#"},
        {1312, u"ColorBkgndHF", 0x93D9E6},
        {1313, u"ColorHFtext", 0},
        {1314, u"WPLaufzeit", 2000},
        {1328, u"ColorWK", green},
        {1329, u"Classic", 1},
        {1330, u"UserReport", 0},
        {1331, u"WKostenElektrisch", 0},
        {1332, u"WKostenGas", 0},
        {1333, u"WKostenNSpeicher", 0},
        {1334, u"WKostenOel", 0},
        {1335, u"WKostenWP", 0},
        {1336, u"WKostenZET", 0},
        {1339, u"DefKLand", 1},
        {1340, u"KLandAnz", u"(D)(A)(CH)"},
        {1341, u"PEFaktor", 2.4f},
        {1342, u"ExMode", 1},
        {1343, u"Vorlage1", u""},
        {1344, u"Vorlage2", u""},
        {1345, u"Vorlage3", u""},
        {1346, u"ColorBKV2", blue},
        {1347, u"ReportBKO", 15},
        {1348, u"AskDS", 1},
        {1349, u"ImgDir", nullptr},
        {1350, u"AQT", 0},
        {1351, u"Vorlage4", u""},
        {1352, u"RDF", u"32"},
        {1353, u"RDV", u"32"},
        {1354, u"RMW", 1},
        {1355, u"GSW", 0},
        {1356, u"GHB", -20},
        {1357, u"CAS", 0.5f},
        {1358, u"CAG", 0.2f},
        {1359, u"CAO", 0.28f},
        {1360, u"IKF", 1.0f},
        {1362, u"WarnKeinHeizen", 1},
        {1363, u"PEFaktor2", 2.0f},
    };
    EXPECT_EQ(std::size(cases), 81u);
    int count = 0;
    // The scan over 1200 to 1399 finds options the table does not list. A new option in that range
    // needs a row here and a higher number in both counts.
    for (uint16_t id = 1200; id < 1400; ++id)
        count += m.FindOption(id) != nullptr;
    EXPECT_EQ(count, 81);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        COption* o = m.FindOption(c.id);
        // The checks that follow dereference the option and its value, so the test has to stop
        // here if the id is unknown.
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetKey(), QString::fromUtf16(c.key));
        EXPECT_TRUE(o->GetSaveFlag());
        const fw::Variant& v = *m.GetOptionValue(c.id);
        if (const auto* s = std::get_if<const char16_t*>(&c.def)) {
            // The type is asserted before the value is read, so a wrong type ends the test instead
            // of being read as a text.
            ASSERT_EQ(v.vt(), fw::VT_BSTR);
            EXPECT_EQ(v.bstrVal(), *s ? QString::fromUtf16(*s) : img);
        } else if (const auto* l = std::get_if<int32_t>(&c.def)) {
            ASSERT_EQ(v.vt(), fw::VT_I4);
            EXPECT_EQ(v.lVal(), *l);
        } else {
            ASSERT_EQ(v.vt(), fw::VT_R4);
            EXPECT_EQ(v.fltVal(), std::get<float>(c.def));
        }
    }
    // Ids between the options are none.
    for (uint16_t id : {1269, 1276, 1292, 1297, 1298, 1315, 1327, 1337, 1338, 1361})
        EXPECT_EQ(m.FindOption(id), nullptr) << id;
}

TEST_F(OptionsTest, LoadFixesPlaceholdersAndListsOfSeven)
{
    // The keys are written in lower case here although GetKey returns mixed case, so these lines
    // also show that case does not matter when loading.
    library("defklimaort=<without location>\ndefbodenort=<without location>\nnamezet=  Pellets  \n"
            "imgdir=img\nreportdir={DataDir}reports\nvorlagendir=x{DataDir}\nstdergreport={InstDir}/erg.doc\n"
            "reportapp=\nrmw=1\nzkostengas=120\nzkostenoel=1#2#3#4#5#6#7#8#\nzkostenwp=1#2#abc#\n");
    COptionsManager m;
    m.LoadOptions();
    // A placeholder is replaced only at the start of a text, so "x{DataDir}" stays as it is.
    // {InstDir} becomes the templates folder below the program folder, and the relative "img" is
    // placed in the program folder. "<without location>" gives way to the option's default, and
    // the carrier's name loses its outer blanks.
    struct Case {
        uint16_t id;
        QString expected;
    } strings[] = {
        {OPT_DefKlimaort, "Potsdam 14xxx (D) (bib)"},
        {OPT_DefBodenort, "<calculated from climate>"},
        {OPT_NameZET, "Pellets"},
        {OPT_ImgDir, m_prog + "/img"},
        {OPT_ReportDir, m_dir.path() + "/data/reports"},
        {OPT_VorlagenDir, "x{DataDir}"},
        {OPT_StdErgReport, m_prog + "/templates/erg.doc"},
        {OPT_ReportApp, "/usr/bin/writer"},
    };
    for (const auto& c : strings) {
        CTsmString value;
        m.GetStringOption(c.id, value);
        EXPECT_EQ(value, c.expected) << c.id;
    }
    // For a list of seven, GetLongOption returns the sum. A plain 120 counts as one entry, 1 to 8
    // gives 28 because the eighth number is dropped, and "1#2#abc#" gives 3 because the text
    // counts as 0.
    struct Sum {
        uint16_t id;
        int32_t expected;
    } sums[] = {{OPT_ZKostenGas, 120}, {OPT_ZKostenOel, 28}, {OPT_ZKostenWP, 3}, {OPT_ZKostenElektrisch, 0}};
    for (const auto& s : sums)
        EXPECT_EQ(m.GetLongOption(s.id), s.expected) << s.id;

    // ReportApp was empty in the file, and the writer path came back only while RMW was 1. No
    // reload happens in between, so the substitution is made when the option is read.
    m.SetLongOption(OPT_RMW, 0);
    CTsmString app;
    m.GetStringOption(OPT_ReportApp, app);
    EXPECT_TRUE(app.isEmpty());
}

TEST_F(OptionsTest, AbsolutePictureFolderAndBlankCarrierName)
{
    // An absolute folder is kept as written, including its final slash. A name made only of blanks
    // is empty after trimming and therefore falls back to the default.
    library("imgdir=/srv/bilder/\nnamezet=   \n");
    COptionsManager m;
    m.LoadOptions();
    CTsmString value;
    m.GetStringOption(OPT_ImgDir, value);
    EXPECT_EQ(value, "/srv/bilder/");
    m.GetStringOption(OPT_NameZET, value);
    EXPECT_EQ(value, "Wood heating");
}

TEST_F(OptionsTest, ChangeSaveReloadAndReset)
{
    library("pefaktor=3.0\n");
    COptionsManager m;
    m.LoadOptions();
    EXPECT_FLOAT_EQ(m.GetFloatOption(OPT_PEFaktor), 3.0f);
    // Setting a number on a list option writes it to the sixth place and puts 0 in the others, so
    // the sum read back is again 350.
    m.SetLongOption(OPT_ZKostenElektrisch, 350);
    EXPECT_EQ(m.GetOptionValue(OPT_ZKostenElektrisch)->bstrVal(), "0#0#0#0#0#350#0#");
    EXPECT_EQ(m.GetLongOption(OPT_ZKostenElektrisch), 350);
    m.SetLongOption(OPT_WPLaufzeit, 1800);
    m.SetFloatOption(OPT_PEFaktor2, 1.8f);
    const CTsmString folder = u"/srv/reports";
    m.SetOptionValue(OPT_ReportDir, &folder);
    // A null pointer stores an empty text. After reloading, the option is empty and not its
    // default "32", so an empty entry in the file differs from a missing one.
    m.SetOptionValue(OPT_RDF, nullptr);
    // The setters ignore an unknown id without a box, and so does ResetOption below, whereas the
    // getters throw for one.
    m.SetFloatOption(kKeineOption, 1.0f);
    m.SetLongOption(kKeineOption, 1);
    m.SaveOptions();
    const QString file = libraryText();
    EXPECT_TRUE(file.contains("zkostenelektrisch=0#0#0#0#0#350#0#", Qt::CaseInsensitive))
        << file.toStdString();

    // A second manager has nothing in memory, so what it returns must come from the saved file or
    // the defaults.
    COptionsManager reloaded;
    reloaded.LoadOptions();
    EXPECT_EQ(reloaded.GetLongOption(OPT_ZKostenElektrisch), 350);
    EXPECT_EQ(reloaded.GetLongOption(OPT_WPLaufzeit), 1800);
    EXPECT_FLOAT_EQ(reloaded.GetFloatOption(OPT_PEFaktor2), 1.8f);
    CTsmString value;
    reloaded.GetStringOption(OPT_ReportDir, value);
    EXPECT_EQ(value, "/srv/reports");
    reloaded.GetStringOption(OPT_RDF, value);
    EXPECT_TRUE(value.isEmpty());

    // Reset goes back to the default, not to the value in memory.
    reloaded.ResetOption(OPT_PEFaktor, true);
    reloaded.ResetOption(OPT_WPLaufzeit, true);
    reloaded.ResetOption(kKeineOption, true);
    EXPECT_FLOAT_EQ(reloaded.GetFloatOption(OPT_PEFaktor), 2.4f);
    EXPECT_EQ(reloaded.GetLongOption(OPT_WPLaufzeit), 2000);
    // The file held 1800 for this key after the save above. The reset also removed the entry, so a
    // later load finds the default again.
    EXPECT_FALSE(libraryText().contains("wplaufzeit", Qt::CaseInsensitive));
}

TEST_F(OptionsTest, ErrorsAndWarnFlags)
{
    library("warnvorlauf1=1\n");
    COptionsManager m;
    // The manager has no options before LoadOptions, so even a valid id is reported as not found.
    testUi().expectBox(fw::IDOK, "Option 1300 not found !");
    EXPECT_THROW(m.GetLongOption(OPT_NameZET), fw::UserException);
    m.LoadOptions();

    // The getters do not convert between types: a mismatch shows a box naming the method that
    // noticed it and then throws. The expected box has to be announced before the call that
    // triggers it.
    testUi().expectBox(fw::IDOK, "Wrong type of variant variable\n(COption::GetLongWert)");
    EXPECT_THROW(m.GetLongOption(OPT_NameZET), fw::UserException);
    testUi().expectBox(fw::IDOK, "Wrong type of variant variable\n(COption::GetFloatWert)");
    EXPECT_THROW(m.GetFloatOption(OPT_WPLaufzeit), fw::UserException);
    testUi().expectBox(fw::IDOK, "Wrong type of variant variable\n(COption::GetStringWert)");
    CTsmString text;
    EXPECT_THROW(m.GetStringOption(OPT_PEFaktor, text), fw::UserException);
    testUi().expectBox(fw::IDOK, "Option 9999 not found !");
    EXPECT_THROW(m.GetFloatOption(kKeineOption), fw::UserException);
    testUi().expectBox(fw::IDOK, "Wrong type of variant variable\n(COptionsManager::SetFloatOption)");
    // Unlike an unknown id, which this setter ignores, an existing option of another type is an
    // error.
    EXPECT_THROW(m.SetFloatOption(OPT_WPLaufzeit, 1.0f), fw::UserException);
    testUi().expectBox(fw::IDOK, "Required data missing or data wrong\n(COption::COption(l))");
    // It is the empty key that is refused here: without one the option could not be found in the
    // file.
    EXPECT_THROW(m.AddLongOption(kKeineOption, u"", 1, true), fw::UserException);

    EXPECT_EQ(m.GetLongOption(OPT_WarnVorlauf1), 1);
    // The warn status lies over the stored option. With status 0 the getter returns 0 although the
    // option is still 1, and ResetWarnStatus brings that 1 back.
    m.SetWarnStatus(OPT_WarnVorlauf1, 0);
    EXPECT_EQ(m.GetLongOption(OPT_WarnVorlauf1), 0);
    EXPECT_EQ(m.GetWarnStatus(OPT_WarnVorlauf1), 0);
    // An untouched status is 1 even though this option's own value is 0, so the two must not be
    // confused.
    EXPECT_EQ(m.GetWarnStatus(OPT_WarnQTemp1), 1);
    m.ResetWarnStatus();
    EXPECT_EQ(m.GetLongOption(OPT_WarnVorlauf1), 1);
    // This changes the option itself, so the getter returns 0 although the status was reset just
    // before.
    m.SetLongOption(OPT_WarnVorlauf1, 0);
    EXPECT_EQ(m.GetLongOption(OPT_WarnVorlauf1), 0);
}

TEST_F(OptionsTest, ListsOfSeven)
{
    // A number without any # goes to the sixth place. In a list, # has to close an entry, so the
    // final 4 of the last row is dropped, while the unreadable "x" becomes 0 and keeps its place.
    // Entries beyond the seventh are ignored.
    struct Case {
        const char16_t* text;
        std::array<int32_t, 7> expected;
    } cases[] = {
        {u"", {0, 0, 0, 0, 0, 0, 0}},
        {u"120", {0, 0, 0, 0, 0, 120, 0}},
        {u"1#2#3#4#5#6#7#", {1, 2, 3, 4, 5, 6, 7}},
        {u"1#2#3#4#5#6#7#8#", {1, 2, 3, 4, 5, 6, 7}},
        {u"1#x#-3#4", {1, 0, -3, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The array is deliberately left uninitialised: ParseZusatzKosten has to write all seven
        // places, even for an empty text.
        int32_t values[7];
        COptionsManager::ParseZusatzKosten(c.text, values);
        EXPECT_EQ(std::to_array(values), c.expected) << QString::fromUtf16(c.text).toStdString();
    }
}

} // namespace

namespace {

TEST_F(OptionsTest, AuxiliaryConsumersNameTheOwnCarrier)
{
    library("namezet=Pellets\n");
    // GetPumpenZusatztext takes no manager as an argument, so the name has to be loaded into the
    // shared one.
    GetOptionsManager()->LoadOptions();
    // The source picks the second part of the text: brine pump for 0, fan for 1 and 4, water pump
    // for 2 and nothing for 3. The operating mode picks the last part, such as defrosting for 1 or
    // heating elements for 0 and 7. In the fourth row, mode 8 with carrier 4 prints the name from
    // NameZET.
    struct Case {
        unsigned source, operating, carrier;
        const char* expected;
    } cases[] = {
        {0, 0, 0, "(incl. heat circulation pump, brine circ. pump, heating elements)"},
        {1, 1, 0, "(incl. heat circulation pump, fan, defrosting)"},
        {2, 2, 0, "(incl. heat circulation pump, water circ. pump, gas heating)"},
        {3, 8, 4, "(incl. heat circulation pump, Pellets)"},
        {4, 7, 0, "(incl. heat circulation pump, fan, heating elements)"},
    };
    for (const auto& c : cases) {
        CTsmString text;
        GetPumpenZusatztext(c.source, 99, c.operating, c.carrier, text);
        EXPECT_EQ(text, c.expected);
    }
    CTsmString text;
    testUi().expectBox(fw::IDOK, "(GetPumpenZusatztext)");
    // Source 5 lies just past the last one used above, and mode 9 in the next check just past mode
    // 8. The two box texts tell which argument was refused.
    EXPECT_THROW(GetPumpenZusatztext(5, 0, 0, 0, text), fw::UserException);
    testUi().expectBox(fw::IDOK, "(GetPumpenZusatztext2)");
    EXPECT_THROW(GetPumpenZusatztext(0, 0, 9, 0, text), fw::UserException);
    // The shared manager outlives this test; without this call, "Pellets" would remain loaded for
    // the tests that follow.
    GetOptionsManager()->DeleteAllOptions();
}

} // namespace
