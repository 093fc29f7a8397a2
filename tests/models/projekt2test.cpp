/*
 * Exercises CProjekt2 against a library file that is written anew for a test: the cost and
 * heating-system texts, the defaults and replacements made on loading, saving under a new name,
 * and the error boxes. A typical test calls open() with changed sections, fills a CProjekt2 from
 * one of them, and then compares three views: the object in memory, the section read back from
 * disk, and the message boxes shown. Boxes a test provokes while loading are announced before the
 * load. The program folder, the attached modules and the options are state shared by the whole
 * run, so the fixtures set them up and put them back in a fixed order. The second fixture extends
 * the first by attaching the solar and photovoltaic modules.
 */
#include "modellfixture.h"
#include "modultestutil.h"

#include <app/models/projekt2.h>
#include <app/services/pv.h>
#include <app/services/solar.h>

#include <framework/modulelibrary.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <set>

using namespace modeltest;

namespace {

// One character per heating system in display order, here with all six switched on.
const QString kAlleSysteme = QStringLiteral("111111");

// The program folder is empty: neither the solar nor the photovoltaic module is attached, whatever
// an earlier test of the run left loaded.
class Projekt2Test : public ModellTest {
protected:
    // The folder has to be switched before LoadModule() runs, because the modules are looked up
    // there; with an empty folder the call leaves both detached. A failed ASSERT returns from
    // SetUp() at once, before the global folder is touched.
    void SetUp() override
    {
        ModellTest::SetUp();
        ASSERT_TRUE(m_leer.isValid());
        fw::setProgramFolder(m_leer.path());
        ISolar::LoadModule();
        IPv::LoadModule();
    }
    // The folder is pointed at the empty directory once more because a derived fixture may have
    // moved it. The reload then detaches the modules, and only after that is the folder reset and
    // the base state torn down.
    void TearDown() override
    {
        fw::setProgramFolder(m_leer.path());
        ISolar::LoadModule();
        IPv::LoadModule();
        fw::setProgramFolder({});
        ModellTest::TearDown();
    }

    // The fixture project's lines with some values replaced or added.
    static QString projekt(const std::map<QString, QString>& werte)
    {
        // The lines come from the section Testprojekt whatever name the caller files them under. A
        // project stored as "Ohne Haus" therefore still refers to Testprojekt_WQX unless werte
        // changes that.
        return zeilen(QStringLiteral("Testprojekt"), werte);
    }
    QStringList fehler(const std::function<void()>& call, int boxes) { return failingBoxTexts(call, boxes); }
    // The count runs from the start of the test, so checks in the middle of a test compare it with
    // an earlier reading.
    int boxen() const { return static_cast<int>(testUi().boxes().size()); }

    // Belongs to the test object and so outlives TearDown(), which still needs its path.
    QTemporaryDir m_leer;
};

// Float and unsigned pairs as the operating-cost comparison reads them.
void expectPaare(const SBetriebsKosten (&ist)[6], const std::vector<SBetriebsKosten>& soll,
                 const QString& was)
{
    // The expected list may be shorter than six. Missing places are compared with an empty pair,
    // so {{12.5, 90}} also demands that pairs 1 to 5 are zero.
    for (int i = 0; i < 6; ++i) {
        const SBetriebsKosten s = i < static_cast<int>(soll.size()) ? soll[i] : SBetriebsKosten{};
        EXPECT_FLOAT_EQ(ist[i].preis, s.preis) << was.toStdString() << " pair " << i;
        EXPECT_EQ(ist[i].wirkungsgrad, s.wirkungsgrad) << was.toStdString() << " pair " << i;
    }
}

// Each text goes through parse, format and parse again, and both parses must give the same pairs.
// The formatter writes prices with one decimal, so the round trip holds because the prices in the
// table need no more than one.
TEST_F(Projekt2Test, OperatingCostTextsParseFormatAndParseAgain)
{
    struct Case {
        const char* text;
        std::vector<SBetriebsKosten> paare;
        const char* formatiert;
    };
    // A number counts only once its '#' follows: "12.5" yields nothing, while "27.5#100#8.4#"
    // yields a second pair with efficiency 0. Text that is no number reads as 0 without shifting
    // its neighbours, leading digits are used ("95abc" gives 95), and a seventh pair is dropped.
    const Case cases[] = {
        {"12.5#90#", {{12.5f, 90}}, "12.5#90#0.0#0#0.0#0#0.0#0#0.0#0#0.0#0#"},
        {"0#100#0#85#0#90#0#90#0#100#0#100#",
         {{0, 100}, {0, 85}, {0, 90}, {0, 90}, {0, 100}, {0, 100}},
         "0.0#100#0.0#85#0.0#90#0.0#90#0.0#100#0.0#100#"},
        {"", {}, "0.0#0#0.0#0#0.0#0#0.0#0#0.0#0#0.0#0#"},
        {"27.5#100#8.4#", {{27.5f, 100}, {8.4f, 0}}, "27.5#100#8.4#0#0.0#0#0.0#0#0.0#0#0.0#0#"},
        {"12.5", {}, "0.0#0#0.0#0#0.0#0#0.0#0#0.0#0#0.0#0#"},
        {"abc#x#9.5#95abc#", {{0, 0}, {9.5f, 95}}, "0.0#0#9.5#95#0.0#0#0.0#0#0.0#0#0.0#0#"},
        {"1#1#2#2#3#3#4#4#5#5#6#6#7#7#",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}},
         "1.0#1#2.0#2#3.0#3#4.0#4#5.0#5#6.0#6#"},
        // A price that is no finite number reads as 0.
        {"nan#90#inf#85#1e999#80#-1e40#75#",
         {{0, 90}, {0, 85}, {0, 80}, {0, 75}},
         "0.0#90#0.0#85#0.0#80#0.0#75#0.0#0#0.0#0#"},
    };
    for (const auto& c : cases) {
        // Nothing is filled in beforehand, so the parser itself has to settle all six places, even
        // for an empty text.
        SBetriebsKosten paare[6];
        CProjekt2::ParseBKostenDaten(QString::fromUtf8(c.text), paare);
        expectPaare(paare, c.paare, c.text);
        CTsmString text;
        CProjekt2::FormatBKostenDaten(paare, text);
        EXPECT_EQ(QString(text), QString::fromUtf8(c.formatiert)) << c.text;
        SBetriebsKosten wieder[6];
        CProjekt2::ParseBKostenDaten(text, wieder);
        expectPaare(wieder, c.paare, c.text);
    }
}

TEST_F(Projekt2Test, InvestmentTextsParseFormatAndParseAgain)
{
    struct Case {
        const char* text;
        std::vector<std::pair<unsigned int, unsigned int>> paare;
    };
    // The same separator rule as for the operating costs, with whole numbers and fourteen pairs.
    // In "5#abc#7" the middle part reads as 0 and the unterminated 7 is ignored, which leaves the
    // pair 5, 0.
    const Case cases[] = {
        {"100#", {{100, 0}}},
        {"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#",
         {{0, 30},
          {0, 50},
          {0, 20},
          {0, 20},
          {0, 20},
          {0, 15},
          {0, 50},
          {0, 20},
          {0, 30},
          {0, 30},
          {0, 20},
          {0, 30},
          {0, 20}}},
        {"", {}},
        {"5#abc#7", {{5, 0}}},
        {"12000#20#x#15#", {{12000, 20}, {0, 15}}},
        // Fifteen pairs: the fifteenth is not read.
        {"1#2#3#4#5#6#7#8#9#10#11#12#13#14#15#16#17#18#19#20#21#22#23#24#25#26#27#28#29#30#",
         {{1, 2},
          {3, 4},
          {5, 6},
          {7, 8},
          {9, 10},
          {11, 12},
          {13, 14},
          {15, 16},
          {17, 18},
          {19, 20},
          {21, 22},
          {23, 24},
          {25, 26},
          {27, 28}}},
    };
    for (const auto& c : cases) {
        // Zeroed first, so places the case does not list are expected to be 0.
        unsigned int soll[14][2] = {};
        QString formatiert;
        for (size_t i = 0; i < c.paare.size(); ++i) {
            soll[i][0] = c.paare[i].first;
            soll[i][1] = c.paare[i].second;
        }
        // The formatter is expected to write all fourteen pairs, however short the input was:
        // "100#" comes back as "100#0#" followed by thirteen times "0#0#".
        for (const auto& paar : soll)
            formatiert += QString("%1#%2#").arg(paar[0]).arg(paar[1]);

        // Deliberately holds no defined values: a place the parser left untouched would show up in
        // the comparison below or in the formatted text.
        unsigned int paare[14][2];
        CProjekt2::ParseInvestKosten(QString::fromUtf8(c.text), paare);
        CTsmString text;
        CProjekt2::FormatInvestKosten(paare, text);
        EXPECT_EQ(QString(text), formatiert) << c.text;
        unsigned int wieder[14][2];
        CProjekt2::ParseInvestKosten(text, wieder);
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(paare[i][0], soll[i][0]) << c.text << " pair " << i;
            EXPECT_EQ(paare[i][1], soll[i][1]) << c.text << " pair " << i;
            EXPECT_EQ(wieder[i][0], soll[i][0]) << c.text << " pair " << i;
            EXPECT_EQ(wieder[i][1], soll[i][1]) << c.text << " pair " << i;
        }
    }
}

TEST_F(Projekt2Test, RecordHoldsItsIdsWithTheirKeys)
{
    CProjekt2 p;
    // Starts with two entries to show that GetDatenIDs() replaces the list instead of appending;
    // otherwise the size would be 65 and the first entry 1.
    CWordArray ids{1, 2};
    p.GetDatenIDs(ids);
    ASSERT_EQ(ids.size(), 63);
    EXPECT_EQ(ids.front(), DID_Notiz);
    EXPECT_EQ(ids.back(), DID_VET);
    // A set drops duplicates, so an equal size proves that no ID is listed twice.
    EXPECT_EQ(std::set<uint16_t>(ids.begin(), ids.end()).size(), 63u);
    for (uint16_t id : {465, 466, 476, 480, 492, 493, 494, 497, 510, 523, 531})
        EXPECT_FALSE(ids.contains(id)) << id;
    // An ID without a key would have no name to be stored under in the library file.
    for (uint16_t id : ids)
        EXPECT_FALSE(CTsmwerteListe::getKey(toDatenID(id)).isEmpty()) << id;
}

TEST_F(Projekt2Test, CompleteProjectLoadsWithoutBoxAndGetsItsCostDefaults)
{
    open();
    CProjekt2 p;
    EXPECT_FALSE(p.IstVollstaendig());
    fill(p, "Testprojekt");
    EXPECT_EQ(boxen(), 0);
    EXPECT_TRUE(p.istInitialisiert());
    EXPECT_TRUE(p.IstVollstaendig());
    EXPECT_TRUE(p.IstAenderbar(true));
    // Read from disk rather than from p, so the checks cover what actually stands in the file
    // after loading.
    auto datei = section("Testprojekt");
    EXPECT_EQ(datei["Haus"], "Testprojekt_HausX");
    EXPECT_EQ(datei["WQuelle"], "Testprojekt_WQX");
    // The default text has thirteen pairs although the array has fourteen, so the last pair reads
    // as 0, 0 until it is set below.
    EXPECT_EQ(datei["Wirtschaft"], "0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#");
    EXPECT_EQ(datei["BKostenDaten"], "0#100#0#85#0#90#0#90#0#100#0#100#");
    EXPECT_EQ(datei["HeizsystemJN"], kAlleSysteme);

    SBetriebsKosten bk[6];
    p.GetBKostenDaten(bk);
    expectPaare(bk, {{0, 100}, {0, 85}, {0, 90}, {0, 90}, {0, 100}, {0, 100}}, "defaults");
    const SBetriebsKosten neu[6] = {{24.5f, 100}, {9.5f, 85},  {8.0f, 92},
                                    {6.0f, 70},   {20.0f, 95}, {27.5f, 100}};
    // The setter writes through to the file at once; no separate save follows before the section
    // is read again.
    p.SetBKostenDaten(neu);
    EXPECT_EQ(section("Testprojekt")["BKostenDaten"], "24.5#100#9.5#85#8.0#92#6.0#70#20.0#95#27.5#100#");
    p.GetBKostenDaten(bk);
    expectPaare(bk, std::vector<SBetriebsKosten>(neu, neu + 6), "saved");

    unsigned int inv[14][2];
    p.GetInvestKosten(inv);
    EXPECT_EQ(inv[1][1], 50u);
    inv[0][0] = 12500;
    // Index 13 is the pair the default text lacks. Setting its second number makes the saved text
    // end in "#0#25#", which shows that the fourteenth pair is written too.
    inv[13][1] = 25;
    p.SetInvestKosten(inv);
    const QString gespeichert = section("Testprojekt")["Wirtschaft"];
    EXPECT_TRUE(gespeichert.startsWith("12500#30#0#50#")) << gespeichert.toStdString();
    EXPECT_TRUE(gespeichert.endsWith("#0#25#")) << gespeichert.toStdString();

    // A second fill of the same record keeps what was saved.
    CProjekt2 q;
    fill(q, "Testprojekt");
    q.GetInvestKosten(inv);
    // The default for this place is 0, so 12500 shows that loading fills in defaults without
    // overwriting stored costs.
    EXPECT_EQ(inv[0][0], 12500u);
    EXPECT_EQ(boxen(), 0);
}

TEST_F(Projekt2Test, MissingComponentsAreReportedAndReplaced)
{
    struct Case {
        const char* name;
        std::map<QString, QString> werte;
        QStringList gemeldet; // the names of the 3382 boxes, in order
        std::map<QString, QString> gespeichert;
        QString wpumpe; // in memory after the check
        bool vollstaendig;
    };
    // A name that points to nothing is reported in a box, an empty one is filled in silently.
    // House and heat source get a name derived from the project, the tariff falls back to a
    // library entry. The heat pump has no replacement when its name is unknown, which leaves the
    // project incomplete. The reports come in the order house, tariff, heat pump, heat source, not
    // in the order of the record.
    const Case cases[] = {
        {"Ohne Haus",
         {{"Haus", "Abgerissen_HausX"}},
         {"Abgerissen_HausX"},
         {{"Haus", "Ohne Haus_HausX"}, {"WQuelle", "Testprojekt_WQX"}},
         "Sole 8 kW_(bib)",
         true},
        {"Alles weg",
         {{"Haus", "Weg_HausX"}, {"WPumpe", "Weg WP"}, {"WQuelle", "Weg_WQX"}, {"Tarif", "Weg Tarif"}},
         {"Weg_HausX", "Weg Tarif", "Weg WP", "Weg_WQX"},
         {{"Haus", "Alles weg_HausX"},
          {"WQuelle", "Alles weg_WQX"},
          {"Tarif", "Prüftarif_(bib)"},
          // The heat pump is forgotten in memory only.
          {"WPumpe", "Weg WP"}},
         "",
         false},
        {"Leer",
         {{"Haus", ""}, {"WQuelle", ""}, {"Tarif", ""}, {"HeizsystemJN", "10"}},
         {},
         {{"Haus", "Leer_HausX"},
          {"WQuelle", "Leer_WQX"},
          {"Tarif", "Prüftarif_(bib)"},
          {"HeizsystemJN", "111111"}},
         "Sole 8 kW_(bib)",
         true},
        {"Alle aus", {{"HeizsystemJN", "000000"}}, {}, {{"HeizsystemJN", "000000"}}, "Sole 8 kW_(bib)", true},
    };
    // All projects share one library file, written once by open(). What one case stores is
    // therefore still there for the following ones, and the lists at the end can be checked for
    // several cases together.
    std::map<QString, QString> projekte;
    for (const auto& c : cases)
        projekte[c.name] = projekt(c.werte);
    open(projekte);
    for (const auto& c : cases) {
        // The answers must be queued before fill(), since the boxes appear during loading.
        for (const QString& name : c.gemeldet)
            testUi().expectBox(fw::IDOK, "'" + name + "'");
        const int vorher = boxen();
        CProjekt2 p;
        fill(p, c.name);
        // Has to be an ASSERT: the loop below indexes the boxes by this count.
        ASSERT_EQ(boxen() - vorher, c.gemeldet.size()) << c.name;
        for (int i = vorher; i < boxen(); ++i) {
            const auto& box = testUi().boxes()[i];
            EXPECT_EQ(box.caption, c.name);
            EXPECT_TRUE(box.style & fw::MB_ICONINFORMATION);
            EXPECT_TRUE(box.text.startsWith("Project component '")) << box.text.toStdString();
        }
        // Memory and file differ on purpose in "Alles weg": the object holds an empty heat pump
        // while the file keeps "Weg WP".
        EXPECT_EQ(p.getWert(DID_WPumpe).GetStringVal(), c.wpumpe) << c.name;
        EXPECT_EQ(p.IstVollstaendig(), c.vollstaendig) << c.name;
        auto datei = section(c.name);
        for (const auto& [key, value] : c.gespeichert)
            EXPECT_EQ(datei[key], value) << c.name << " " << key.toStdString();
    }
    // The new names are in the lists of the written file.
    const QString liste = sectionLines(QStringLiteral("Häuser")).join('\n');
    EXPECT_TRUE(liste.contains("Ohne Haus_HausX")) << liste.toStdString();
    EXPECT_TRUE(liste.contains("Alles weg_HausX")) << liste.toStdString();
    EXPECT_TRUE(liste.contains("Leer_HausX")) << liste.toStdString();
    EXPECT_TRUE(sectionLines(QStringLiteral("WQuellen")).join('\n').contains("Alles weg_WQX"));
}

// The empty house would be filled with the project name plus "_HausX", but the library already
// holds a house of that name. The load must then report the name and leave the field empty rather
// than share the existing house.
TEST_F(Projekt2Test, DerivedNameThatIsTakenLeavesTheComponentEmpty)
{
    // The fixture project's own house name is taken already.
    open({{"Testprojekt", projekt({{"Haus", ""}})}});
    testUi().expectBox(fw::IDOK, "Testprojekt_HausX");
    CProjekt2 p;
    fill(p, "Testprojekt");
    ASSERT_EQ(boxen(), 1);
    EXPECT_TRUE(testUi().boxes()[0].text.startsWith("Name 'Testprojekt_HausX'"));
    EXPECT_TRUE(p.getWert(DID_Haus).GetStringVal().isEmpty());
    EXPECT_FALSE(p.IstVollstaendig());
    // A missing key also reads as an empty text here, so this check accepts both.
    EXPECT_EQ(section("Testprojekt")["Haus"], "");
}

TEST_F(Projekt2Test, HeatingSystemFlagsByIndexAndInDisplayOrder)
{
    struct Case {
        const char* text;
        bool anzeige[6]; // display order
        bool index[6];   // heating-system index
        const char* nachLaden;
    };
    // The two orders agree for places 0 to 2; after that index 3 is place 4, index 4 is place 5
    // and index 5 is place 3. So "110101", off at places 2 and 4, is off at indices 2 and 3.
    // Places beyond the end of the text count as on, as "10" and "" show.
    const Case cases[] = {
        // Position 3 is the user-named carrier, index 5.
        {"111011", {1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 0}, "111011"},
        {"10", {1, 0, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1}, "111111"},
        {"000000", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, "000000"},
        {"", {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, "111111"},
        {"110101", {1, 1, 0, 1, 0, 1}, {1, 1, 0, 0, 1, 1}, "110101"},
        // Only "1" selects by index; all but "0" in display order.
        {"1x1111", {1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1}, "1x1111"},
    };
    open();
    CProjekt2 p;
    fill(p, "Testprojekt");
    for (const auto& c : cases) {
        // Stores the raw text directly, because SetHeizsystemJN() could not produce the short or
        // odd texts of the table.
        p.SaveWert(DID_HeizsystemJN, CTsmVariant(QString::fromUtf8(c.text)), 1);
        bool flags[6];
        p.GetHeizsystemJN(flags);
        for (unsigned int i = 0; i < 6; ++i) {
            EXPECT_EQ(flags[i], c.anzeige[i]) << c.text << " place " << i;
            EXPECT_EQ(p.GetHeizsystemJN(i), c.index[i]) << c.text << " index " << i;
        }
        // Loading the record into a second object repairs the stored text. The texts that are too
        // short become all ones, so "10" loses its switched-off second system, while "1x1111" has
        // six characters and stays as it is.
        CProjekt2 q;
        fill(q, "Testprojekt");
        EXPECT_EQ(section("Testprojekt")["HeizsystemJN"], c.nachLaden) << c.text;
    }

    // These flags are in display order and map to the text place by place; the alternating row
    // would expose any reordering.
    const bool gesetzt[][6] = {{0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 1, 0}, {1, 1, 1, 1, 1, 1}};
    const char* const texte[] = {"000000", "101010", "111111"};
    for (int k = 0; k < 3; ++k) {
        p.SetHeizsystemJN(gesetzt[k]);
        EXPECT_EQ(section("Testprojekt")["HeizsystemJN"], texte[k]);
        bool flags[6];
        p.GetHeizsystemJN(flags);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(flags[i], gesetzt[k][i]) << texte[k];
    }
    EXPECT_EQ(boxen(), 0);
}

TEST_F(Projekt2Test, AdditionalCostsFromTheProjectOrTheOptions)
{
    // Only indices 1 and 3 get a list of their own in the project; the others have to fall back to
    // the options.
    open({{"Testprojekt",
           projekt({{"ZKostenOel", "1#2#3#4#5#6#7#"}, {"ZKostenNSp", "2147483647#2147483647#"}})}});
    // Set after open(), which loads the options itself. TearDown() deletes them again, so they do
    // not reach the next test.
    COptionsManager& o = *GetOptionsManager();
    const CTsmString gasListe = u"10#20#30#40#50#60#70#"_qs;
    o.SetOptionValue(OPT_ZKostenGas, &gasListe);
    o.SetLongOption(OPT_WKostenGas, 5);
    o.SetLongOption(OPT_WKostenWP, 250);
    const CTsmString zetListe = u"120"_qs;
    o.SetOptionValue(OPT_ZKostenZET, &zetListe);
    CProjekt2 p;
    fill(p, "Testprojekt");

    struct Case {
        unsigned int heizsystem;
        bool eigene;
        int32_t werte[7];
        int32_t summe;
    };
    // For index 2 the single option replaces the third value of the list: 10+20+5+40+50+60+70 =
    // 255, not 280. Index 0 has just its single option, also in third place. The option for index
    // 5 is one number without a separator and lands in the sixth place.
    const Case cases[] = {
        {0, false, {0, 0, 250, 0, 0, 0, 0}, 250},
        {1, true, {1, 2, 3, 4, 5, 6, 7}, 28},
        {2, false, {10, 20, 5, 40, 50, 60, 70}, 255},
        // Two stored maximums add up beyond a long: the sum stays at the maximum.
        {3, true, {INT32_MAX, INT32_MAX, 0, 0, 0, 0, 0}, INT32_MAX},
        {4, false, {0, 0, 0, 0, 0, 0, 0}, 0},
        {5, false, {0, 0, 0, 0, 0, 120, 0}, 120},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.HatDetaillierteZKosten(c.heizsystem), c.eigene) << c.heizsystem;
        int32_t werte[7];
        p.GetZusatzKosten(c.heizsystem, werte);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(werte[i], c.werte[i]) << c.heizsystem << " value " << i;
        EXPECT_EQ(p.GetZusatzKostenSumme(c.heizsystem), c.summe) << c.heizsystem;
    }

    const int32_t eigene[7] = {1, -2, 3, 4, 5, 6, 7};
    // Index 4 had no list before. Saving one makes the project's own values take effect, and the
    // negative entry is kept and subtracted: 1-2+3+4+5+6+7 = 24.
    p.SetZusatzKosten(4, eigene);
    EXPECT_EQ(section("Testprojekt")["ZKostenEDi"], "1#-2#3#4#5#6#7#");
    EXPECT_TRUE(p.HatDetaillierteZKosten(4));
    EXPECT_EQ(p.GetZusatzKostenSumme(4), 24);
    EXPECT_EQ(boxen(), 0);
}

TEST_F(Projekt2Test, ErrorsNameTheOperation)
{
    open();
    // Stays unfilled throughout, so calls on it hit the initialisation check.
    CProjekt2 leer;
    CProjekt2 p;
    fill(p, "Testprojekt");
    int32_t werte[7] = {};
    unsigned int inv[14][2] = {};
    SBetriebsKosten bk[6] = {};
    bool flags[6] = {};
    CTsmVariant v;
    const QString init = QStringLiteral("Object not initialized\n(%1)");
    const QString schalter = QStringLiteral("Switch constant wrong\n(%1)");
    const QString rechnen = QStringLiteral("Could not compute results\n(%1)");
    const QString speichern = QStringLiteral("Error when saving component\n(%1)");
    struct Case {
        const char* was;
        std::function<void()> call;
        QStringList texte;
    };
    // Most failures give two boxes: first the method that found the problem, then the operation
    // that was under way. The inner name shows who did the check: the sum reports
    // GetZusatzKosten() because it is built on it, and GetZusatzKosten(6) reports
    // HatDetaillierteZKosten(). Calls without an outer operation give a single box.
    const Case cases[] = {
        {"GetZusatzKosten",
         [&] { leer.GetZusatzKosten(0, werte); },
         {init.arg("CProjekt2::GetZusatzKosten()"), rechnen.arg("Projekt::ZusatzKosten")}},
        {"GetZusatzKostenSumme",
         [&] { leer.GetZusatzKostenSumme(0); },
         {init.arg("CProjekt2::GetZusatzKosten()"), rechnen.arg("Projekt::ZusatzKosten")}},
        {"SetZusatzKosten",
         [&] { leer.SetZusatzKosten(0, werte); },
         {init.arg("CProjekt2::SetZusatzKosten()"), speichern.arg("Projekt::ZusatzKosten")}},
        {"GetInvestKosten",
         [&] { leer.GetInvestKosten(inv); },
         {init.arg("CProjekt2::GetInvestKosten()"), rechnen.arg("Projekt::InvestKosten")}},
        {"SetInvestKosten",
         [&] { leer.SetInvestKosten(inv); },
         {init.arg("CProjekt2::SetInvestKosten()"), speichern.arg("Projekt::InvestKosten")}},
        {"GetBKostenDaten",
         [&] { leer.GetBKostenDaten(bk); },
         {init.arg("CProjekt2::GetBKostenDaten()"), rechnen.arg("Projekt::BKostenDaten")}},
        {"SetBKostenDaten",
         [&] { leer.SetBKostenDaten(bk); },
         {init.arg("CProjekt2::SetBKostenDaten()"), speichern.arg("Projekt::BKostenDaten")}},
        {"GetHeizsystemJN(B)",
         [&] { leer.GetHeizsystemJN(0u); },
         {init.arg("CProjekt2::GetHeizsystemJN(B)")}},
        {"GetHeizsystemJN",
         [&] { leer.GetHeizsystemJN(flags); },
         {init.arg("CProjekt2::GetHeizsystemJN()"), rechnen.arg("Projekt::HeizsystemJN")}},
        {"SetHeizsystemJN",
         [&] { leer.SetHeizsystemJN(flags); },
         {init.arg("CProjekt2::SetHeizsystemJN()"), speichern.arg("Projekt::HeizsystemeJaNein")}},
        {"GetProjektReportDaten",
         [&] { leer.GetProjektReportDaten(DID_Notiz, v); },
         {init.arg("CProjekt2::GetProjektReportDaten")}},
        {"HatDetaillierteZKosten(6)",
         [&] { p.HatDetaillierteZKosten(6); },
         {schalter.arg("CProjekt2::HatDetaillierteZKosten")}},
        {"GetZusatzKosten(6)",
         [&] { p.GetZusatzKosten(6, werte); },
         {schalter.arg("CProjekt2::HatDetaillierteZKosten"), rechnen.arg("Projekt::ZusatzKosten")}},
        {"SetZusatzKosten(6)",
         [&] { p.SetZusatzKosten(6, werte); },
         {schalter.arg("CProjekt2::SetZusatzKosten"), speichern.arg("Projekt::ZusatzKosten")}},
        {"GetHeizsystemJN(6)",
         [&] { p.GetHeizsystemJN(6u); },
         {schalter.arg("CProjekt2::GetHeizsystemJN(B)")}},
        {"SaveAs with an empty name",
         [&] { p.SaveAs(CTsmString()); },
         {QStringLiteral("Required data missing or data wrong\n(CProjekt2::SaveAs)"),
          QStringLiteral("Error when changing name")}},
        {"init of an empty record",
         [&] {
             // The record has a name but no values. Its name turns up in the second box.
             CTsmwerteListe record(u"Nichts"_qs);
             leer.init(record);
         },
         {QStringLiteral("Required data missing or data wrong\n(CProjekt2::init(1))"), init.arg("Nichts")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fehler(c.call, static_cast<int>(c.texte.size())), c.texte) << c.was;
    // The failed init must not leave the object half loaded; the SaveAs() check at the end relies
    // on this as well.
    EXPECT_FALSE(leer.istInitialisiert());

    // A value the record does not hold ends quietly.
    const int vorher = boxen();
    // This still throws, but without a box, unlike the failures in the table.
    EXPECT_THROW(p.GetProjektReportDaten(DID_Heizstab, v), fw::UserException);
    EXPECT_EQ(boxen(), vorher);
    // An unloaded project is not saved under a new name.
    leer.SaveAs(u"Nie"_qs);
    EXPECT_TRUE(sectionLines(QStringLiteral("Nie")).isEmpty());
    EXPECT_EQ(boxen(), vorher);
}

TEST_F(Projekt2Test, SaveAsNamesTheComponentsAfterTheNewProject)
{
    open();
    CProjekt2 p;
    fill(p, "Testprojekt");
    // The comma and the umlaut check that the note survives being written, copied and read back
    // unchanged.
    p.SaveWert(DID_Notiz, CTsmVariant(u"Altbau, Süd"_qs), 1);
    // Components that belong to the project are renamed after the copy, while the heat pump and
    // the tariff are shared library entries and keep their names.
    p.SaveAs(u"Kopie"_qs);
    auto kopie = section("Kopie");
    EXPECT_EQ(kopie["Haus"], "Kopie_HausX");
    EXPECT_EQ(kopie["WQuelle"], "Kopie_WQX");
    // Without the solar module no name is derived for this component.
    EXPECT_EQ(kopie["Solar"], "");
    EXPECT_EQ(kopie["WPumpe"], "Sole 8 kW_(bib)");
    EXPECT_EQ(kopie["Tarif"], "Prüftarif_(bib)");
    EXPECT_EQ(kopie["Notiz"], "Altbau, Süd");
    EXPECT_EQ(kopie["HeizsystemJN"], kAlleSysteme);
    // The project itself keeps its names, in memory and in the file.
    EXPECT_EQ(p.getConsumerName(), "Testprojekt");
    EXPECT_EQ(p.getWert(DID_Haus).GetStringVal(), "Testprojekt_HausX");
    EXPECT_EQ(section("Testprojekt")["WQuelle"], "Testprojekt_WQX");

    CTsmVariant v;
    p.GetProjektReportDaten(DID_Notiz, v);
    EXPECT_EQ(v.GetStringVal(), "Altbau, Süd");
    p.GetProjektReportDaten(DID_VergleichJahre, v);
    EXPECT_EQ(v.GetULongVal(), 20u);
    // Without the modules these values count as unavailable. The report then gets "--" instead of
    // the exception that a value missing from the record causes.
    for (TKorvexDatenID id : {DID_Solar, DID_SolarPumpe, DID_Photo, DID_PVBez}) {
        EXPECT_FALSE(CProjekt2::IstReportWertVerfuegbar(id)) << id;
        p.GetProjektReportDaten(id, v);
        EXPECT_EQ(v.GetStringVal(), "--") << id;
    }
    EXPECT_EQ(boxen(), 0);
}

// With the solar and photovoltaic modules attached, the project also names its solar and PV systems.
class Projekt2ModulTest : public Projekt2Test {
protected:
    // The base class first detaches whatever was loaded. Only then is the folder switched and
    // filled, and LoadModule() has to come last so that it finds the module files in place.
    void SetUp() override
    {
        Projekt2Test::SetUp();
        ASSERT_TRUE(m_programm.isValid());
        fw::setProgramFolder(m_programm.path());
        m_solar = std::make_unique<modtest::Standin>(m_programm.path(), modtest::kSolar, "tsmsolar.so");
        m_pv = std::make_unique<modtest::Standin>(m_programm.path(), modtest::kSolar, "tsmpv.so");
        ISolar::LoadModule();
        IPv::LoadModule();
        ASSERT_TRUE(ISolar::IstGeladen());
        ASSERT_TRUE(IPv::IstGeladen());
    }
    // The module files are released first; the base class then points the folder at the empty
    // directory and reloads, which detaches both modules for the next test.
    void TearDown() override
    {
        m_solar.reset();
        m_pv.reset();
        Projekt2Test::TearDown();
    }

    // Declared before the two members that use this directory, so it is destroyed after them.
    QTemporaryDir m_programm;
    std::unique_ptr<modtest::Standin> m_solar;
    std::unique_ptr<modtest::Standin> m_pv;
};

// With the modules attached, solar and PV systems follow the same rules as the house. The unknown
// solar name is reported and replaced by one derived from the project, while the PV system gets
// its derived name without a box, hence one box in total.
TEST_F(Projekt2ModulTest, SolarAndPvSystemsAreNamedAndCopied)
{
    open({{"Mit Sonne", projekt({{"Solar", "Verschwunden_Solar"}})}});
    testUi().expectBox(fw::IDOK, "'Verschwunden_Solar'");
    CProjekt2 p;
    fill(p, "Mit Sonne");
    EXPECT_EQ(boxen(), 1);
    auto datei = section("Mit Sonne");
    EXPECT_EQ(datei["Solar"], "Mit Sonne_Solar");
    EXPECT_EQ(datei["Photo"], "Mit Sonne_PVA");
    EXPECT_EQ(datei["PVBez"], "?");
    CTsmStringArray solar;
    // The derived name must also be in the provider's list of solar systems, not just in the
    // project's record.
    CTsmdatenProvider::get().getListe(solar, LIST_SOLARANLAGEN, 1, nullptr, 1);
    EXPECT_TRUE(solar.contains("Mit Sonne_Solar"));

    CTsmVariant v;
    p.GetProjektReportDaten(DID_Solar, v);
    EXPECT_EQ(v.GetStringVal(), "Mit Sonne_Solar");
    p.GetProjektReportDaten(DID_PVBez, v);
    EXPECT_EQ(v.GetStringVal(), "?");

    p.SaveAs(u"Zweite"_qs);
    auto kopie = section("Zweite");
    EXPECT_EQ(kopie["Solar"], "Zweite_Solar");
    EXPECT_EQ(kopie["Photo"], "Zweite_PVA");
    // The copy gets its own PV name, and the loaded project keeps the old one in memory.
    EXPECT_EQ(p.getWert(DID_Photo).GetStringVal(), "Mit Sonne_PVA");
}

} // namespace
