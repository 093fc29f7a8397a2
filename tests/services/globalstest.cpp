/*
 * Checks the program's free helper functions against worked figures: number texts, pipe and cost
 * arithmetic, axis ticks, splines, climate models, file names and the naming of new objects. Most
 * tests run a table of cases through one function and compare each result. The functions share
 * state for the whole process, namely the language texts and the two hooks for the name dialog and
 * for entering a name, which the fixture sets up and clears. Where an error is expected, its box
 * is announced first and the exception is checked after it.
 */
#include "support/langtexts.h"
#include "support/testui.h"

#include <app/controls/namedlg.h>
#include <app/services/globals.h>

#include <datalib/resmanager.h>
#include <framework/controlid.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

// The hooks outlive a test unless they are cleared, and some tests install lambdas that refer to
// their own local variables. Clearing them in TearDown keeps a later test from calling into a
// finished one.
class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override
    {
        SetNamensDialog({});
        SetAddUniqueString({});
        CResManager::freeRes();
    }
};

// The array is left unset on purpose of the comparison: StringToFloats has to fill all twelve
// places, also for a short or empty text.
std::vector<float> floats(const CTsmString& text)
{
    float v[12];
    StringToFloats(text, u"#", v);
    return std::vector<float>(v, v + 12);
}

TEST_F(GlobalsTest, GlobalTextsAndTheEmptyTextError)
{
    // The getters below return what this call has loaded for the current language.
    InitGlobaleTexte();
    EXPECT_EQ(GetOhneOrtText(), "<without location>");
    EXPECT_EQ(GetDefBodenortText(), "<calculated from climate>");
    EXPECT_EQ(GetDefWetterortText(), "<calculated from climate>");
    EXPECT_EQ(GetDefKlimaort(), "Potsdam 14xxx (D) (bib)");
    EXPECT_EQ(GetDefSonnenort(), "StandardS_(bib)");
    EXPECT_EQ(GetDefMaterialKupfer(), "Copper_(bib)");
    EXPECT_EQ(GetDefMaterialPE(), "PE_(bib)");
    EXPECT_EQ(GetKeinWertText(), "--");
    EXPECT_EQ(GetKeinWertText2(), "--");
    EXPECT_FALSE(IstOrtGesetzt(u""));
    EXPECT_FALSE(IstOrtGesetzt(u"<without location>"));
    // Only the exact placeholder counts as no location; a capital letter makes it an ordinary
    // name.
    EXPECT_TRUE(IstOrtGesetzt(u"<Without location>"));
    CTsmString name = u"Berlin";
    SetOhneOrt(name);
    EXPECT_EQ(name, "<without location>");

    // One empty text is enough to make the whole initialisation raise.
    CResManager::setEntry(5693, QString());
    testUi().expectBox(fw::IDOK, "Global variables not initialized!");
    EXPECT_THROW(InitGlobaleTexte(), fw::UserException);
}

TEST_F(GlobalsTest, MonthlySeriesReadAndWritten)
{
    const std::vector<float> zeros(12, 0.0f);
    // An unreadable field gives 0 and keeps its place, so the -3.25 after abc stays third. A
    // thirteenth value is dropped. Overflow and nan also give 0, and 7,5 is read up to the comma
    // as 7.
    struct Case {
        const char16_t* text;
        std::vector<float> expected;
    } cases[] = {
        // The last field without a separator is not read.
        {u"1#2#3", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"12.5#abc#-3.25#", {12.5f, 0, -3.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"1#2#3#4#5#6#7#8#9#10#11#", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}},
        {u"1#2#3#4#5#6#7#8#9#10#11#12#13#", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {u"", zeros},
        {u"1e999#nan#7,5#", {0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floats(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();

    // The values include exact halves, which go to the even neighbour: 0.5 becomes 0, 8.5 becomes
    // 8, 17.5 becomes 18, and -1.25 becomes -1.2. The last value is no such tie, because 0.05f
    // lies slightly above 0.05 and so gives 0.1.
    const float values[12] = {-1.25f, 0.5f, 4, 8.5f, 13, 16, 17.5f, 17, 13.5f, 9, 4, 0.05f};
    struct Out {
        uint16_t decimals;
        const char* text;
    } outs[] = {
        {0, "-1#0#4#8#13#16#18#17#14#9#4#0#"},
        {1, "-1.2#0.5#4.0#8.5#13.0#16.0#17.5#17.0#13.5#9.0#4.0#0.1#"},
        {2, "-1.25#0.50#4.00#8.50#13.00#16.00#17.50#17.00#13.50#9.00#4.00#0.05#"},
    };
    for (const auto& o : outs) {
        CTsmString text;
        FloatsToString(values, u"#", text, o.decimals);
        EXPECT_EQ(text, o.text);
    }
    CTsmString text;
    FloatsToString(values, u"#", text, 2);
    // Two decimals are enough for these values to come back as the very same floats.
    EXPECT_EQ(floats(text), std::vector<float>(values, values + 12));

    testUi().expectBox(fw::IDOK, "Switch constant wrong\n(FloatsToString)");
    EXPECT_THROW(FloatsToString(values, u"#", text, 3), fw::UserException);
}

TEST_F(GlobalsTest, RoundingPipesCircuitsAndMonths)
{
    // Runden takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3, unlike FloatsToString
    // above, which turns 8.5 into 8.
    struct Round {
        float x;
        uint16_t n;
        double expected;
    } rounds[] = {{-2.5f, 0, -3}, {2.5f, 0, 3},       {2.45f, 1, 2.5},
                  {0, 2, 0},      {-1.005f, 1, -1.0}, {1.234f, 2, 1.23}};
    for (const auto& r : rounds)
        EXPECT_NEAR(Runden(r.x, r.n), r.expected, 1e-6) << r.x << " " << r.n;

    EXPECT_DOUBLE_EQ(GetRohrInnenDurchmesser(32), 26.5);
    EXPECT_DOUBLE_EQ(GetRohrInnenDurchmesser(25), 20.5);
    // With 0 as second argument the result grows with the square of the inner diameter: 702.25 *
    // 0.00072722044 + 0.005 is about 0.5157.
    EXPECT_NEAR(GetVerlegeAbstand(32, 0), 26.5 * 26.5 * 0.00072722044 + 0.005, 1e-12);
    EXPECT_NEAR(GetVerlegeAbstand(32, 1), 1.12, 1e-6);
    // The first argument is divided by the second and compared with 1.4 times the 1.12 from above,
    // which is 1.568.
    EXPECT_TRUE(CheckVerlegeAbstand(100, 200, 32, 1));  // 0.5 < 1.568
    EXPECT_FALSE(CheckVerlegeAbstand(400, 200, 32, 1)); // 2.0 > 1.568
    // The inverse use of the same spacing: 112 / 1.12 = 100.
    EXPECT_NEAR(GetRohrLaenge(112, 32, 1), 100.0, 1e-4);
    testUi().expectBox(fw::IDOK, "Exception");
    EXPECT_THROW(CheckVerlegeAbstand(100, 0.5f, 32, 0), fw::UserException);

    // The count depends on the diameter too: a length of 150 gives two circuits at 32 but one at
    // 40. A length of 0 gives none.
    struct Circuits {
        unsigned d, length;
        int expected;
    } circuits[] = {{32, 150, 2}, {25, 150, 2}, {40, 150, 1}, {20, 300, 4}, {32, 0, 0}};
    for (const auto& c : circuits)
        EXPECT_EQ(GetAnzahlKreise(c.d, c.length), c.expected) << c.d << " " << c.length;

    // Months count from 0, so the month before January wraps to 11.
    EXPECT_EQ(VorMonat(0), 11);
    EXPECT_EQ(VorMonat(5), 4);
    // (4000 - 500) / 1000 = 3.5. A negative difference, as in 400 - 500, gives 0, and so does a
    // divisor as small as 0.1, which would otherwise yield 40000.
    EXPECT_DOUBLE_EQ(GetArbeitszahl(4000, 1000, 500), 3.5);
    EXPECT_DOUBLE_EQ(GetArbeitszahl(400, 1000, 500), 0.0);
    EXPECT_DOUBLE_EQ(GetArbeitszahl(4000, 0.1f, 0), 0.0);
}

TEST_F(GlobalsTest, AxisTicks)
{
    auto range = [](double from, double step, int count) {
        QList<double> v;
        for (int i = 0; i < count; ++i)
            v.append(from + i * step);
        return v;
    };
    // The ends are widened to whole steps: -7 to 13 with step 2 runs from -8 to 14, twelve ticks.
    // Swapped ends are put in order, equal ends get a span of 1 in steps of 0.1, and fromZero
    // pulls the start of 12 to 30 down to 0.
    struct Case {
        double min, max;
        bool fromZero;
        QList<double> expected;
    } cases[] = {
        {0, 87, false, range(0, 10, 10)}, {0, 30, false, range(0, 5, 7)}, {5, 5, false, range(5, 0.1, 11)},
        {30, 0, false, range(0, 5, 7)},   {12, 30, true, range(0, 5, 7)}, {-7, 13, false, range(-8, 2, 12)},
    };
    for (const auto& c : cases) {
        QList<double> ticks;
        BerechneAchsenTeilung(c.min, c.max, c.fromZero, ticks);
        // The loop below indexes both lists, so a wrong size has to stop the test here.
        ASSERT_EQ(ticks.size(), c.expected.size()) << c.min << ".." << c.max;
        for (qsizetype i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.expected[i], 1e-9);
    }
}

TEST_F(GlobalsTest, SplineThroughHandCheckedPoints)
{
    QList<double> outX, outY;
    // Natural spline through (0,0), (1,1), (2,0): the middle second derivative is -3.
    SplineInterpolation({0, 1, 2}, {0, 1, 0}, outX, outY, 4, 1e5, 1e5);
    const QList<double> x1 = {0, 0.5, 1, 1.5, 2};
    // At x = 0.5 the straight line gives 0.5, and the second derivative of -3 adds (0.125 - 0.5) *
    // -3 / 6 = 0.1875, hence 0.6875. Four intervals make five points.
    const QList<double> y1 = {0, 0.6875, 1, 0.6875, 0};
    ASSERT_EQ(outX.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(outX[i], x1[i], 1e-12);
        EXPECT_NEAR(outY[i], y1[i], 1e-12);
    }
    // With its true end slopes a parabola is reproduced exactly.
    SplineInterpolation({0, 1, 2, 3}, {0, 1, 4, 9}, outX, outY, 6, 0, 6);
    // The lists still held the first curve before this call, so matching from index 0 also shows
    // that the output is replaced and not appended to.
    for (int i = 0; i <= 6; ++i)
        EXPECT_NEAR(outY[i], outX[i] * outX[i], 1e-9) << outX[i];

    testUi()
        .expectBox(fw::IDOK, "Exception")
        .expectBox(fw::IDOK, "Exception")
        .expectBox(fw::IDOK, "Exception");
    // Refused in turn: fewer than three points, lists of unequal length, and zero intervals.
    EXPECT_THROW(SplineInterpolation({0, 1}, {0, 1}, outX, outY, 4, 0, 0), fw::UserException);
    EXPECT_THROW(SplineInterpolation({0, 1, 2}, {0, 1}, outX, outY, 4, 0, 0), fw::UserException);
    EXPECT_THROW(SplineInterpolation({0, 1, 2}, {0, 1, 0}, outX, outY, 0, 0, 0), fw::UserException);
}

TEST_F(GlobalsTest, CostsAndHeatingSystems)
{
    // Prices are per hundred: 1000 * 20 / 100 = 200, and a share of 60 percent makes it 120.
    EXPECT_EQ(GetEnergieKosten(1000, 20, 100), 200);
    EXPECT_EQ(GetEnergieKosten(1000, 20, 60), 120);
    // With true the two shares are added, 120 + 40 = 160, and the last price is ignored. With
    // false only that price counts: 1000 * 15 / 100 = 150.
    EXPECT_EQ(GetTarifKosten(true, 1000, 20, 60, 10, 40, 99), 160);
    EXPECT_EQ(GetTarifKosten(false, 1000, 20, 60, 10, 40, 15), 150);

    SPreise p;
    const float prices[9] = {20, 10, 25, 30, 0, 0, 0, 0, 0};
    std::copy(prices, prices + 9, p.Preis);
    // Each pair is a price and an efficiency in percent. The gas case uses {8, 90}: 6000 / 0.9 * 8
    // / 100 = 533.3, returned as 533.
    SBetriebsKosten pairs[6] = {{0, 100}, {9, 85}, {8, 90}, {0, 90}, {0, 100}, {0, 100}};
    // Gas burner: (5000 + 1000) / 0.9 kWh at 8 ct.
    EXPECT_EQ(GetKostenZweiterET(2, 0, 5000, 1000, p, 60, 40, pairs), 533);
    // Electric: heating at Preis3, hot water at Preis4.
    EXPECT_EQ(GetKostenZweiterET(0, 0, 1000, 100, p, 60, 40, pairs), 250 + 30);
    // Heating now costs the split heat pump tariff, 1000 * (20 * 0.6 + 10 * 0.4) / 100 = 160,
    // while hot water stays at 30.
    p.P3wieWP = true;
    EXPECT_EQ(GetKostenZweiterET(0, 0, 1000, 100, p, 60, 40, pairs), 160 + 30);

    // The efficiency is a divisor, so zero is reported as missing data.
    pairs[2].wirkungsgrad = 0;
    testUi().expectBox(fw::IDOK, "Required data missing or data wrong\n(GetKostenZweiterET)");
    EXPECT_THROW(GetKostenZweiterET(4, 0, 5000, 1000, p, 60, 40, pairs), fw::UserException);
    testUi().expectBox(fw::IDOK, "Switch constant wrong\n(GetKostenZweiterET)");
    EXPECT_THROW(GetKostenZweiterET(8, 5, 5000, 1000, p, 60, 40, pairs), fw::UserException);

    // kurz is ordered by chart position and lang by name index, and index leads from the first to
    // the second: Own is at 3 in kurz and at 5 in lang, so index[3] is 5.
    const int index[] = {0, 1, 2, 5, 3, 4};
    const char* kurz[] = {"Heat pump", "Oil", "Gas", "Own", "Night heater", "Electr. Direct"};
    const char* lang[] = {"Heat pump",         "Oil heating", "Gas heating", "Night storage heater",
                          "Electric (direct)", "Own"};
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_EQ(GetHeizsystemIndex(i), index[i]);
        EXPECT_EQ(GetHeizsystemKurzName(i, u"Own"), kurz[i]);
        EXPECT_EQ(GetHeizsystemName(i, u"Own"), lang[i]);
        // The chart position and its name-order index name the same system.
        EXPECT_EQ(GetHeizsystemName(index[i], u"Own").left(3), GetHeizsystemKurzName(i, u"Own").left(3));
    }
    // The name functions answer an index past the end with a question mark, whereas
    // GetHeizsystemIndex below raises an error.
    EXPECT_EQ(GetHeizsystemName(6, u"Own"), "?");
    EXPECT_EQ(GetHeizsystemKurzName(6, u"Own"), "?");
    EXPECT_EQ(GetZweiterETName(0, u"Own"), "Gas heating");
    EXPECT_EQ(GetZweiterETName(4, u"Own"), "Own");
    EXPECT_EQ(GetZweiterETName(5, u"Own"), "?");
    testUi().expectBox(fw::IDOK, "Exception");
    EXPECT_THROW(GetHeizsystemIndex(6), fw::UserException);
}

TEST_F(GlobalsTest, DataAreas)
{
    // Area 0 means that the id belongs to no area. Some rows sit on either side of a border: 1
    // gives 0 and 2 gives 9, 7 gives 9 and 8 gives 0, 710 gives 0 and 711 gives 11.
    struct Case {
        unsigned id, area;
    } cases[] = {{1224, 10}, {711, 11},  {1143, 11}, {171, 1},  {257, 1},  {261, 3},  {321, 4},   {420, 2},
                 {426, 5},   {548, 6},   {556, 8},   {661, 10}, {701, 10}, {11, 7},   {1396, 20}, {66, 12},
                 {135, 13},  {2, 9},     {7, 9},     {141, 10}, {151, 10}, {165, 10}, {1173, 14}, {1155, 15},
                 {1256, 16}, {1363, 16}, {1216, 17}, {1, 0},    {8, 0},    {147, 0},  {710, 0},   {9999, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetDatenBereich(c.id), c.area) << c.id;
}

TEST_F(GlobalsTest, FileNamesAndLanguageFromFile)
{
    // The picture name is the report's path without its extension, then _pic, an ending chosen by
    // the id and the picture's own extension. An id without an ending, such as 1, gets XY.
    struct Pic {
        unsigned id;
        const char* full;
        const char* file;
    } pics[] = {
        {670, "/data/out/report_picP.bmp", "report_picP.bmp"},
        {681, "/data/out/report_picSF.png", "report_picSF.png"},
        {1, "/data/out/report_picXY.bmp", "report_picXY.bmp"},
    };
    for (const auto& p : pics) {
        // Both outputs start filled, so a function that left one untouched would be noticed.
        CTsmString full = u"x", file = u"y";
        GetBildDateiName(u"/data/out/report.doc", p.id, full, file);
        EXPECT_EQ(full, p.full);
        EXPECT_EQ(file, p.file);
    }
    CTsmString full = u"x", file = u"y";
    GetBildDateiName(u"", 670, full, file);
    EXPECT_TRUE(full.isEmpty() && file.isEmpty());

    CTsmString path = u"/a/b/c.txt";
    GetDateiName(path);
    EXPECT_EQ(path, "c.txt");
    path = u"plain";
    GetDateiName(path);
    EXPECT_EQ(path, "plain");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(GetSprachIDVonDatei(dir.path(), u"tsmres*.dll"), 0);
    // The files stay empty, so the language can come only from the name: ENG gives 1033, ITA gives
    // 1040, and other.dll gives 0.
    for (const char* name : {"tsmresITA.dll", "tsmresENG.dll", "other.dll"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The first file by name: "tsmresENG" before "tsmresITA".
    EXPECT_EQ(GetSprachIDVonDatei(dir.path(), u"tsmres*.dll"), 1033);
    EXPECT_EQ(GetSprachIDVonDatei(dir.path(), u"tsmresI*.dll"), 1040);
    EXPECT_EQ(GetSprachIDVonDatei(dir.path(), u"other*.dll"), 0);
    EXPECT_TRUE(DateiExistiert(dir.filePath("other.dll")));
    EXPECT_FALSE(DateiExistiert(dir.filePath("none.dll")));
}

// The question for a new object's name is worded as each language names the kind, never glued
// from two texts.
TEST_F(GlobalsTest, NamePromptsAreWordedAsTheLanguageNeeds)
{
    struct Case {
        const char* sprache;
        unsigned int kind;
        const char16_t* prompt;
    } cases[] = {
        {"it", 7, u"Nome del progetto:"},
        {"it", 6, u"Nome dei dati meteorologici:"},
        {"it", 1, u"Nome della pompa di calore:"},
        {"it", 0, u"Nome dell'edificio:"},
        {"de", 7, u"Name des Projekts:"},
        {"de", 8, u"Name der Bodenart:"},
        {"en", 7, u"Project name:"},
        {"en", 4, u"Name of the ground temperature data:"},
    };
    QString gefragt;
    SetNamensDialog([&gefragt](const CTsmString& prompt, unsigned int, CTsmString&) {
        gefragt = prompt;
        return false;
    });
    for (const Case& c : cases) {
        ASSERT_TRUE(loadLanguageTexts(QString::fromLatin1(c.sprache)));
        CTsmString name;
        EXPECT_FALSE(FrageNeuenNamen(c.kind, name));
        EXPECT_EQ(gefragt, QString::fromUtf16(c.prompt)) << c.sprache << " " << c.kind;
    }
}

TEST_F(GlobalsTest, NewObjectsNamedThroughTheNameDialog)
{
    QList<QPair<int, QString>> added;
    // The hook below captures this by reference, so the test can switch between accepting and
    // refusing without installing it again.
    bool accept = true;
    SetAddUniqueString([&](int list, const CTsmString& name) {
        added.append({list, name});
        return accept;
    });
    SetNamensDialog([](const CTsmString& prompt, unsigned int kind, CTsmString& name) {
        CNameDlg dlg(prompt, static_cast<int>(kind));
        if (dlg.DoModal() != fw::IDOK)
            return false;
        name = dlg.m_strName;
        return true;
    });
    auto typeAndPress = [](const QString& text, int button) {
        // The handler runs only when AddNeuesObjekt opens the dialog, after typeAndPress has
        // returned, so it must capture text and button by value.
        testUi().expectModal([=](QDialog* d) {
            EXPECT_EQ(fw::controlText(fw::controlById(d, CNameDlg::IDC_PROMPT)), "Heat pump name:");
            qobject_cast<QLineEdit*>(fw::controlById(d, CNameDlg::IDC_NAME))->setText(text);
            qobject_cast<QPushButton*>(fw::controlById(d, button))->click();
            return d->result();
        });
    };

    CTsmString name;
    typeAndPress("  WP 1/2  ", fw::IDOK);
    EXPECT_TRUE(AddNeuesObjekt(1, name));
    // Outer blanks are trimmed, inner ones and the slash stay.
    EXPECT_EQ(name, "WP 1/2");
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].first, 4);

    // The name has to be emptied again, since a filled one would skip the dialog.
    name.clear();
    typeAndPress("WP 3", fw::IDCANCEL);
    EXPECT_FALSE(AddNeuesObjekt(1, name));
    EXPECT_EQ(name, "Heat pump");
    EXPECT_EQ(added.size(), 1);

    // A given name asks nothing; a refused name comes back as the kind's label.
    accept = false;
    name = u"Haus A";
    EXPECT_FALSE(AddNeuesObjekt(0, name));
    EXPECT_EQ(name, "Building");
    // The refused name did reach the hook. Kinds and lists are numbered differently: kind 0 goes
    // to list 1, kind 1 to list 4, kind 16 to list 19.
    EXPECT_EQ(added.last(), qMakePair(1, QString("Haus A")));
    accept = true;
    name = u"PV 1";
    EXPECT_TRUE(AddNeuesObjekt(16, name));
    EXPECT_EQ(added.last(), qMakePair(19, QString("PV 1")));

    // Kind 15 succeeds without a question, and the name stays empty.
    name.clear();
    EXPECT_TRUE(AddNeuesObjekt(15, name));
    EXPECT_TRUE(name.isEmpty());
    const int before = static_cast<int>(added.size());
    for (unsigned kind : {12u, 13u, 14u, 17u}) {
        testUi().expectBox(fw::IDOK, "Switch constant wrong\n(AddNeuesObjekt)");
        name = u"X";
        EXPECT_THROW(AddNeuesObjekt(kind, name), fw::UserException);
    }
    // The four kinds must be refused before the hook is called, so nothing was added.
    EXPECT_EQ(added.size(), before);

    SetAddUniqueString({});
    testUi().expectBox(fw::IDOK, "Switch constant wrong\n(CKorvexApp::AddUniqueString)");
    EXPECT_THROW(AddUniqueString(17, u"X"), fw::UserException);
}

TEST_F(GlobalsTest, ClimateModelsInSinglePrecision)
{
    // Reference values from an independent float32 computation of the same steps.
    struct Case {
        float air[12];
        float p;
        float days[63];
        float ground[12];
    } cases[] = {
        {{-1.0f, 0.5f, 4.0f, 8.5f, 13.0f, 16.0f, 17.5f, 17.0f, 13.5f, 9.0f, 4.0f, 0.5f},
         -14.0f,
         {0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,
          0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,
          0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,
          0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000761f,  0.006085f,
          0.020538f,  0.048683f,  0.095083f,  0.164304f,  0.260908f,  0.389460f,  0.554525f,  0.760665f,
          1.012445f,  1.314429f,  1.671181f,  2.087265f,  2.567244f,  3.115684f,  3.737147f,  4.436198f,
          5.217401f,  10.960000f, 28.379999f, 11.683416f, 12.406832f, 13.130248f, 13.853664f, 14.577080f,
          15.300496f, 16.023912f, 16.747328f, 16.017860f, 15.288396f, 14.558928f, 13.829463f},
         {4.344521f, 3.400001f, 4.344523f, 6.925002f, 10.450001f, 13.975000f, 16.555481f, 17.500000f,
          16.555481f, 13.974999f, 10.450000f, 6.924999f}},
        {{-15, -13, -8, 0, 6, 11, 14, 12, 6, -1, -8, -13},
         -30.0f,
         {0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000000f,
          0.000000f,  0.000000f,  0.000000f,  0.000000f,  0.000262f,  0.002098f,  0.007082f,  0.016787f,
          0.032787f,  0.056656f,  0.089968f,  0.134297f,  0.191215f,  0.262298f,  0.349119f,  0.453251f,
          0.576269f,  0.719746f,  0.885256f,  1.074373f,  1.288670f,  1.529722f,  1.799102f,  2.098384f,
          2.429142f,  2.792949f,  3.191380f,  3.626008f,  4.098406f,  4.610150f,  5.162812f,  5.757966f,
          6.397186f,  7.082046f,  7.814120f,  8.594981f,  9.426204f,  10.309361f, 11.246027f, 12.237776f,
          13.286181f, 14.392817f, 17.991020f, 22.245054f, 20.955486f, 19.665918f, 18.376348f, 17.086781f,
          15.797212f, 14.507644f, 13.218076f, 11.928507f, 10.638939f, 9.349370f,  8.059802f},
         {-8.952113f, -10.600000f, -8.952110f, -4.449997f, 1.700000f, 7.850000f, 12.352113f, 14.000000f,
          12.352112f, 7.849998f, 1.699999f, -4.450003f}},
    };
    for (const auto& c : cases) {
        // Fresh arrays for each case, so that no result is carried over from the one before.
        float days[63];
        float ground[12];
        BerechneWetterTage(c.air, days, c.p);
        BerechneBodenMonatsTemps(c.air, ground);
        // The tolerance leaves room for the six printed decimals and for single-precision
        // rounding.
        for (int i = 0; i < 63; ++i)
            EXPECT_NEAR(days[i], c.days[i], 2e-5f) << "class " << i;
        // The expected curve is a sine over the year. Its amplitude is (July - January) / 2 - 2.2
        // and its mean is July less the amplitude: for -1 and 17.5 that gives 7.05 and 10.45, the
        // latter in May and November.
        for (int i = 0; i < 12; ++i)
            EXPECT_NEAR(ground[i], c.ground[i], 2e-5f) << "month " << i;
    }

    // January -1 and July 17: mean 10.2 in May and November, amplitude 6.8.
    const float air[12] = {-1, 0, 0, 0, 0, 0, 17, 0, 0, 0, 0, 0};
    // The other ten months are 0 here, so the result can match only if January and July alone set
    // the curve.
    float ground[12];
    BerechneBodenMonatsTemps(air, ground);
    EXPECT_NEAR(ground[4], 10.2f, 1e-5f);
    EXPECT_NEAR(ground[10], 10.2f, 1e-5f);
    // The peak comes in August at 10.2 + 6.8 = 17, a month after the air, and the low in February
    // at 10.2 - 6.8 = 3.4.
    EXPECT_NEAR(ground[7], 17.0f, 1e-5f);
    EXPECT_NEAR(ground[1], 3.4f, 1e-5f);

    // A climate whose divisors vanish gives finite days, never NaN.
    const float cold[12] = {-3, -3, -3, -3, -3, -3, -2, -3, -3, -3, -3, -3};
    float days[63];
    BerechneWetterTage(cold, days, -10);
    // Only finite and not negative is asked for, with no exact day counts.
    for (float d : days)
        EXPECT_TRUE(std::isfinite(d) && d >= 0.0f);
    const float bad[12] = {NAN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    testUi().expectBox(fw::IDOK, "(BerechneWetterTage)");
    // An input that is not a number raises an error, unlike the vanishing divisors above, which
    // still give a result.
    EXPECT_THROW(BerechneWetterTage(bad, days, -10), fw::UserException);
}

} // namespace
