/*
 * Checks the free text functions of the library against tables of inputs and expected results:
 * lowering and comparing names, interpolation, version texts, section names, list filters and text
 * ids. Most tests walk through their table with one loop, so a new case is one more row. The name
 * functions share one narrow idea of upper and lower case, which is why the same umlauts and
 * accented letters turn up in several tables. Values outside an enumeration must raise the library
 * error that names the function.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/korvexlistid.h>
#include <datalib/texthelpers.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using TextHelpersTest = EnglishTextsTest;

// The literals hold umlauts as UTF-8 bytes, so they are decoded explicitly before they are
// compared with UTF-16 strings.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

CTsmStringArray texts(std::initializer_list<const char*> items)
{
    CTsmStringArray a;
    for (const char* t : items)
        a.Add(u8(t));
    return a;
}

TEST_F(TextHelpersTest, LoweringTouchesOnlyAToZAndTheThreeUmlauts)
{
    struct Case {
        const char* text;
        const char* lowered;
    };
    // The signs @ [ ` { are the direct neighbours of A to Z and a to z in the character table, so
    // a range that is one too wide would change them. Accented and Greek capitals must stay as
    // they are.
    const Case cases[] = {
        {"ÄRGER Über Öl", "ärger über öl"},
        {"É", "É"},
        {"ÀÇÑ ẞ Σ", "ÀÇÑ ẞ Σ"},
        {"Berlin (D)_(BIB)", "berlin (d)_(bib)"},
        {"äöü ß 0-9 @[`{", "äöü ß 0-9 @[`{"},
        {"", ""},
    };
    for (const auto& c : cases) {
        CTsmString s(u8(c.text));
        // The function changes its argument and also returns the text, so both are compared.
        EXPECT_EQ(MakeStringLower(s), u8(c.lowered)) << c.text;
        EXPECT_EQ(s, u8(c.lowered)) << c.text;
    }
}

TEST_F(TextHelpersTest, ComparisonAndSearchIgnoreOnlyThatCase)
{
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // The result is just -1, 0 or 1. "a" sorts before "B" because both are lowered first; by raw
    // code B (66) would precede a (97). É is not lowered and so stays different from é, and lower
    // by code. A text that is the beginning of the other counts as smaller.
    const Case cases[] = {
        {"Häuser", "HÄUSER", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"", "", 0},
        {"a", "", 1},
        {"É", "é", -1},
        {"Z", "ä", -1},
        {"WQuelle", "wquellen", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KvxcompareNoCase(u8(c.a), u8(c.b)), c.result) << c.a << " / " << c.b;

    const CTsmStringArray names = texts({"Häuser", "Tarife"});
    EXPECT_EQ(NameEnthalten(names, u8("HÄUSER")), 1);
    EXPECT_EQ(NameEnthalten(names, u8("tarife")), 1);
    // Only whole names match: "Tarif" is merely the beginning of an entry. An empty list contains
    // nothing, not even the empty name.
    EXPECT_EQ(NameEnthalten(names, u8("Tarif")), 0);
    EXPECT_EQ(NameEnthalten(CTsmStringArray(), u8("")), 0);
}

TEST_F(TextHelpersTest, BiboNamesContainTheMarkerInAnyCase)
{
    struct Case {
        const char* name;
        int result;
    };
    const Case cases[] = {
        {"Standard_(BIB)", 1}, {"Standard_(bib)", 1}, {"x(Bib)y", 1}, {"Standard_bib", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IstBiboName(u8(c.name)), c.result) << c.name;
    // The marker is not fixed in the code but comes from text 3621 of the language table. The
    // replacement has an umlaut, so the match with "(büb)" also needs the umlaut rule for
    // lowering.
    CResManager::setEntry(3621, u8("(BÜB)"));
    EXPECT_EQ(IstBiboName(u8("Haus_(büb)")), 1);
}

TEST_F(TextHelpersTest, InterpolationAndItsDegenerateCases)
{
    struct Case {
        float x1, x2, x, y1, y2, result;
        bool box;
    };
    // Points outside the two supports are extrapolated: for x = 20 between 0 and 10 the result is
    // 0 + 20 * 1 / 10 = 2. Equal supports give y1 if the two y values agree, else a message and 0.
    // Nearly equal counts as equal: with 1 and 1.000001 the plain formula would yield more than
    // 200 instead of 3.
    const Case cases[] = {
        {0, 10, 20, 0, 1, 2, false},    {0, 10, 5, 0, 1, 0.5f, false},
        {10, 0, 5, 0, 1, 0.5f, false},  {1, 1, 5, 3, 3, 3, false},
        {1, 1, 5, 3, 4, 0, true},       {1, 1.000001f, 5, 3, 3.00005f, 3, false},
        {-5, 5, -10, -2, 2, -4, false},
    };
    for (const auto& c : cases) {
        if (c.box)
            testUi().expectBox(fw::IDOK, "Linear interpolation not possible,\r\nbecause");
        EXPECT_FLOAT_EQ(InterpoliereLinear(c.x1, c.x2, c.x, c.y1, c.y2), c.result) << c.x1 << " " << c.x;
    }
    // Only the row with equal x and different y may have raised a message.
    ASSERT_EQ(testUi().boxes().size(), 1);
    EXPECT_EQ(testUi().boxes()[0].caption, "Tesmar");
    // The style also carries other bits, such as the buttons, so the mask picks out the icon
    // before it is compared.
    EXPECT_EQ(testUi().boxes()[0].style & fw::MB_ICONMASK, fw::MB_ICONINFORMATION);
}

TEST_F(TextHelpersTest, VersionDigitsAndFiles)
{
    struct Case {
        uint32_t version;
        const char* text;
    };
    // The last decimal digit is the fourth part, the two before it are the third, the next one is
    // the second and the rest is the first. So 123456 splits into 12, 3, 45 and 6, and 45019 into
    // 4, 5, 01 and 9, shown as 4.5.1.9.
    for (const Case& c : {Case{47000, "4.7.0.0"}, Case{45019, "4.5.1.9"}, Case{45000, "4.5.0.0"},
                          Case{42080, "4.2.8.0"}, Case{0, "0.0.0.0"}, Case{123456, "12.3.45.6"}})
        EXPECT_EQ(getVersionString(c.version), c.text);

    struct DigitCase {
        const char* text;
        int digit;
    };
    // -1 means that no digit was found, which keeps it apart from a found 0 as in "x0". Only 0 to
    // 9 count; the Arabic-Indic three is not taken as a digit.
    for (const DigitCase& c : {DigitCase{"München 80331", 8}, DigitCase{"A1B2", 1}, DigitCase{"Wien (A)", -1},
                               DigitCase{"", -1}, DigitCase{"x0", 0}, DigitCase{"٣", -1}})
        EXPECT_EQ(ErsteZiffer(u8(c.text)), c.digit) << c.text;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tsmeditglob.dat"));
    EXPECT_FALSE(DateiVorhanden(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Nothing has been written, so an empty file must count as present too.
    file.close();
    EXPECT_TRUE(DateiVorhanden(path));
    EXPECT_FALSE(DateiVorhanden(CTsmString()));
}

TEST_F(TextHelpersTest, ListKindsGiveSectionPrefixAndUseKey)
{
    struct Case {
        int kind;
        const char* section;
        const char* prefix;
        const char* useKey;
    };
    // The numbers are the values of TKorvexListID and have to stay in step with it. The use key
    // often differs from the prefix, as in row 2 with "Ort" and "Klimaort", so neither can be
    // derived from the other.
    const Case cases[] = {
        {0, "Projekte", "Projekt", "HatKeinenUseKeyZurZeit"},
        {1, "Häuser", "Haus", "Haus"},
        {2, "Klimaorte", "Ort", "Klimaort"},
        {3, "Tarife", "Tarif", "Tarif"},
        {4, "WPumpen", "WPumpe", "WPumpe"},
        {5, "UmhuellungenAbs", "UmhuellAbs", "nicht benutzt"},
        {6, "MaterialienAbs", "MaterialAbs", "AbsMaterial"},
        {7, "FrostschutzMittel", "FSMittel", "FSMittel"},
        {8, "Bodenorte", "BOrt", "bort"},
        {9, "WQuellen", "WQuelle", "WQuelle"},
        {10, "BodenArten", "BodenArt", "nicht benutzt"},
        {11, "Wetterorte", "WOrt", "wort"},
        {12, "SolarAnlagen", "Solar", ""},
        {13, "SolarKollektoren", "Kollektor", "SolKollBez"},
        {14, "Sonnenorte", "SOrt", "sort"},
        {15, "KuehlAnlagen", "Kuehl", ""},
        {16, "AbluftAnlagen", "Abluft", ""},
        {17, "Laender", "Land", "HatKeinenUseKeyZurZeit"},
        {18, "KollektorenSolar", "KollSol", "KollBezSol"},
        {19, "PvAnlagen", "PhotoV", ""},
        {20, "KollektorenPv", "KollPv", "KollBezPv"},
    };
    for (const auto& c : cases) {
        // The use key starts with an old text, so the rows that expect an empty one prove that the
        // function overwrites it.
        CTsmString section, prefix, useKey(QStringLiteral("old"));
        GetSectionAndKeys(static_cast<TKorvexListID>(c.kind), section, prefix, useKey);
        EXPECT_EQ(section, u8(c.section)) << c.kind;
        EXPECT_EQ(prefix, u8(c.prefix)) << c.kind;
        EXPECT_EQ(useKey, u8(c.useKey)) << c.kind;
    }
    // These are the numbers just past the last kind and just before the first.
    for (int kind : {21, -1}) {
        CTsmString section, prefix, useKey;
        expectLibraryError(
            [&] { GetSectionAndKeys(static_cast<TKorvexListID>(kind), section, prefix, useKey); },
            kSwitchWrong, "GetSectionAndKeys");
    }
}

TEST_F(TextHelpersTest, ListFilterKeepsIncludedNamesInOrder)
{
    CTsmStringArray places = texts({"Berlin (D)", "Wien (A)", "ÄSCHACH", "Rom (I)"});
    // The list is filtered in place and keeps its own order and spelling; the names to include
    // only select. "BERLIN (D)" keeps "Berlin (D)", Wien is dropped because it is not named, and
    // "Bern" adds nothing.
    FilterListe(LIST_KLIMAORTE, texts({"rom (i)", "äschach", "BERLIN (D)", "Bern"}), places);
    EXPECT_EQ(places, (texts({"Berlin (D)", "ÄSCHACH", "Rom (I)"})));

    // Countries compare by their numeric code only.
    CTsmStringArray countries = texts({"1#Deutschland#D", "3#Österreich#A", "2#Schweiz#CH", "8#Italien#I"});
    // The code is the number before the first marker. "01" equals 1, a bare "8" is enough, and
    // "Suisse" selects "Schweiz" because both have code 2. Code 3 is not named and drops out.
    FilterListe(LIST_LAENDER, texts({"2#Suisse#CH", "8", "01#Germany#DE"}), countries);
    EXPECT_EQ(countries, (texts({"1#Deutschland#D", "2#Schweiz#CH", "8#Italien#I"})));

    CTsmStringArray none = texts({"a"});
    // An empty selection means that nothing is kept, not that there is no filter.
    FilterListe(LIST_PROJEKTE, CTsmStringArray(), none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(TextHelpersTest, EnumerationTextIds)
{
    using Fn = std::function<unsigned(uint16_t)>;
    // Pairs of enumeration value and expected text id, followed by values the function must
    // refuse.
    struct Case {
        Fn fn;
        const char* name;
        std::vector<std::pair<int, unsigned>> ids;
        std::vector<int> refused;
    };
    // The ids cannot be computed from the value in general: in getEinspeiseIDS the values 3 and 4
    // share 3518, 5 and 8 are gaps, and 9 jumps to 6537. The functions with an empty id list are
    // expected to refuse every value tried here.
    const Case cases[] = {
        {getMonatAbkIDS, "getMonatAbkIDS", {{0, 3444}, {5, 3449}, {11, 3455}}, {12, 65535, -1}},
        {getEinspeiseIDS,
         "getEinspeiseIDS",
         {{0, 3515}, {1, 3516}, {2, 3517}, {3, 3518}, {4, 3518}, {9, 6537}, {10, 6539}},
         {5, 8, 11}},
        {getAbsorberRichtungIDS, "getAbsorberRichtungIDS", {{0, 3604}, {1, 3605}, {2, 3631}}, {3}},
        {getAbsorberFeuchteIDS, "getAbsorberFeuchteIDS", {{0, 3632}, {1, 3633}, {2, 3634}}, {3}},
        {getBetriebsweiseIDS,
         "getBetriebsweiseIDS",
         {{0, 3635}, {1, 3636}, {2, 3637}, {3, 3638}, {4, 3639}, {5, 5788}, {6, 5789}},
         {7}},
        {getWPmediumIDS, "getWPmediumIDS", {{0, 3194}, {1, 3195}, {2, 3196}, {3, 3197}}, {4}},
        {getSolarkollektorIDS, "getSolarkollektorIDS", {{0, 3658}, {1, 3659}, {2, 3660}, {3, 4044}}, {4}},
        {getGeraeteaufstellungIDS, "getGeraeteaufstellungIDS", {{0, 3676}, {1, 3677}}, {2}},
        {getWaermeverteilungIDS, "getWaermeverteilungIDS", {{0, 3676}, {1, 3677}}, {2}},
        {getWawaBereitungAazIDS, "getWawaBereitungAazIDS", {{0, 3678}, {1, 3679}}, {2}},
        {getWawaBereitungIDS,
         "getWawaBereitungIDS",
         {{0, 4976}, {1, 4983}, {2, 4985}, {3, 5053}, {4, 5740}},
         {5}},
        {getPufferSpeicherIDS, "getPufferSpeicherIDS", {{0, 6361}, {1, 6362}, {2, 6366}}, {3}},
        {getBauartIDS, "getBauartIDS", {{0, 6497}, {1, 6498}, {2, 6499}}, {3}},
        {getSondenartIDS, "getSondenartIDS", {}, {0, 1}},
        {getGebaeudetypIDS, "getGebaeudetypIDS", {}, {0}},
        {getALKlaufzeitIDS, "getALKlaufzeitIDS", {}, {0}},
        {getALKstufeIDS, "getALKstufeIDS", {}, {0}},
        {getHeizlastIDS, "getHeizlastIDS", {}, {0}},
        {getVerbrBerechArtIDS, "getVerbrBerechArtIDS", {}, {0}},
        {getVerbrBerechAusIDS, "getVerbrBerechAusIDS", {}, {0}},
        {getAbluftmodulIDS, "getAbluftmodulIDS", {}, {0}},
    };
    for (const auto& c : cases) {
        for (const auto& [value, id] : c.ids)
            EXPECT_EQ(c.fn(static_cast<uint16_t>(value)), id) << c.name << " " << value;
        // The cast turns -1 into 65535 before the call, so negative values arrive as large ones
        // and must be refused as well.
        for (int value : c.refused)
            expectLibraryError([&] { c.fn(static_cast<uint16_t>(value)); }, kSwitchWrong, u8(c.name));
    }
    // Arguments count as 16-bit values.
    EXPECT_EQ(getMonatAbkIDS(static_cast<uint16_t>(65536 + 2)), 3446u);
}

} // namespace
