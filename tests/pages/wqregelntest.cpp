/*
 * Checks the heat-source rules as plain function calls, without opening a page or project: tables
 * of soil names, depths, lengths and source kinds go in, and the returned lists, flags and amounts
 * are compared with expected ones. The fixture loads the English texts before each test and frees
 * them afterwards.
 */
#include "support/langtexts.h"

#include <app/pages/dlgaufwandszahl.h>
#include <app/pages/wqregeln.h>

#include <gtest/gtest.h>

namespace {

class WQRegelnTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no rule runs without its texts;
    // TearDown still runs.
    void SetUp() override { ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en"))); }
    void TearDown() override { CResManager::freeRes(); }
};

QStringList Liste(std::initializer_list<const char*> texte)
{
    QStringList liste;
    for (const char* t : texte)
        liste << QString::fromLatin1(t);
    return liste;
}

TEST_F(WQRegelnTest, SeriesDivisorsAreOfferedInTextOrder)
{
    // The order is by characters, not by value: "12" comes before "2" because '1' sorts before
    // '2'.
    EXPECT_EQ(WQReihenTeiler(12), Liste({"1", "12", "2", "3", "4", "6"}));
    EXPECT_EQ(WQReihenTeiler(7), Liste({"1", "7"}));
    EXPECT_EQ(WQReihenTeiler(1), Liste({"1"}));
    EXPECT_TRUE(WQReihenTeiler(0).isEmpty());
}

TEST_F(WQRegelnTest, EachLowerLayerOffersOnlyDeeperDepths)
{
    // A layer's list starts at the first depth below the one selected above it, and that selection
    // may itself have been filled in: with 10 and 30 chosen, layer 3 takes its first entry 40, so
    // layer 4 starts at 50. Below layer 1, a choice that is missing or not deeper is replaced by
    // the first entry; in layer 1 a missing one stays open. An empty list makes the layer
    // inactive.
    struct Case {
        const char* was;
        QString gewaehlt[4];
        QString erste[4];   // first entry of each list ("" for an empty list)
        QString auswahl[4]; // selected text ("" for none)
        bool aktiv[4];
    };
    const Case cases[] = {
        {"layer 1 down to 10 m",
         {"10", "", "", ""},
         {"2", "20", "30", "40"},
         {"10", "20", "30", "40"},
         {true, true, true, true}},
        {"layer 1 down to 200 m",
         {"200", "50", "", ""},
         {"2", "", "", ""},
         {"200", "", "", ""},
         {true, false, false, false}},
        // Layer 3 starts below layer 2's depth, not at layer 2's position in layer 1's list.
        {"layers at 10 and 30 m",
         {"10", "30", "", ""},
         {"2", "20", "40", "50"},
         {"10", "30", "40", "50"},
         {true, true, true, true}},
        {"a kept depth that is no longer deeper",
         {"2", "3", "3", "100"},
         {"2", "3", "4", "5"},
         {"2", "3", "4", "100"},
         {true, true, true, true}},
        {"only 200 left below 170",
         {"170", "200", "", ""},
         {"2", "200", "", ""},
         {"170", "200", "", ""},
         {true, true, false, false}},
        {"no depth for layer 1",
         {"", "", "", ""},
         {"2", "2", "3", "4"},
         {"", "2", "3", "4"},
         {true, true, true, true}},
    };
    for (const auto& c : cases) {
        const SWQTiefenKette kette = WQTiefenKette(c.gewaehlt);
        for (int n = 0; n < 4; ++n) {
            const QStringList& liste = kette.liste[n];
            // first() needs a non-empty list and at() a valid index, so both empty cases become an
            // empty text before comparing.
            EXPECT_EQ(liste.isEmpty() ? QString() : liste.first(), c.erste[n]) << c.was << " layer " << n + 1;
            EXPECT_EQ(kette.auswahl[n] < 0 ? QString() : liste.at(kette.auswahl[n]), c.auswahl[n])
                << c.was << " layer " << n + 1;
            EXPECT_EQ(kette.aktiv[n], c.aktiv[n]) << c.was << " layer " << n + 1;
        }
    }
}

TEST_F(WQRegelnTest, SoilClassesNeedTheirRatingAfterTheFirstCharacterOfALibraryName)
{
    struct Case {
        const char* name;
        bool flaeche;
        bool sonde;
    };
    const Case cases[] = {
        {"loam 25 W/qm_(bib)", true, false},  {"W/qm loam_(bib)", false, false},
        {"loam 25 W/qm_mine", false, false},  {"rock 55 W/m_(bib)", false, true},
        {"rock 55 W/m_(BIB)", false, true},   {"W/m rock_(bib)", false, false},
        {"sand (moist)_(bib)", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        const CTsmString name(QString::fromUtf8(c.name));
        EXPECT_EQ(WQIstFlaechenBodenklasse(name), c.flaeche) << c.name;
        EXPECT_EQ(WQIstSondenBodenklasse(name), c.sonde) << c.name;
    }
}

TEST_F(WQRegelnTest, AClassSoilMustSuitTheSourceKind)
{
    const CTsmString flaeche(u"loam 25 W/qm_(bib)"), sonde(u"rock 55 W/m_(bib)"), sand(u"sand (moist)_(bib)");
    struct Case {
        int kind;
        const CTsmString& boden1;
        const CTsmString& boden2;
        bool passt;
    };
    // Kind 0 refuses a W/qm soil and kind 1 a W/m soil; for kind 1 it is enough that either of the
    // two soils is one. Two soils without a rating suit kinds 1 and 2.
    const Case cases[] = {
        {0, flaeche, sand, false}, {1, flaeche, sand, true}, {4, flaeche, sand, true},
        {0, sonde, sand, true},    {1, sonde, sand, false},  {1, sand, sonde, false},
        {0, sand, sonde, true},    {1, sand, sand, true},    {2, sand, sand, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WQBodenPasstZurQuelle(c.kind, c.boden1, c.boden2), c.passt)
            << c.kind << " " << c.boden1.toStdString() << " / " << c.boden2.toStdString();
}

TEST_F(WQRegelnTest, TheMoistureASoilNameStates)
{
    struct Case {
        const char* name;
        bool klasse;
        // -1 means that the name states no moisture; 0 is dry, 1 average wet and 2 very wet.
        int feuchte;
    };
    const Case cases[] = {
        {"sand (dry)_(bib)", false, 0},
        {"dry sand_(bib)", false, -1}, // at the first character it does not count
        {"gravel (average wet)_(bib)", false, 1},
        {"gravel (very wet)_(bib)", false, 2},
        {"loam very wet 25 W/qm_(bib)", true, 1}, // a class soil is never very wet
        {"loam dry 25 W/qm_(bib)", true, 0},
        {"sand (moist)_(bib)", false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WQFeuchteAusName(CTsmString(QString::fromLatin1(c.name)), c.klasse), c.feuchte) << c.name;
}

TEST_F(WQRegelnTest, TheStoredLayingDistance)
{
    // For kind 1 the distance is the quotient of the last two arguments: 300 / 150 = 2 and 260 /
    // 520 = 0.5. For kinds 0 and 4 the same 300 and 150 give 0.5 and 0.05.
    EXPECT_FLOAT_EQ(WQVerlegeAbstand(1, 300, 150), 2.0f);
    EXPECT_FLOAT_EQ(WQVerlegeAbstand(1, 260, 520), 0.5f);
    EXPECT_FLOAT_EQ(WQVerlegeAbstand(0, 300, 150), 0.5f);
    EXPECT_FLOAT_EQ(WQVerlegeAbstand(2, 1, 100), 0.5f);
    EXPECT_FLOAT_EQ(WQVerlegeAbstand(4, 300, 150), 0.05f);
}

TEST_F(WQRegelnTest, AntifreezeConcentrateByKind)
{
    // 20 mm pipe: 0.314 l per metre; a quarter of it concentrate.
    struct Case {
        const char* was;
        int kind;
        unsigned int laenge, kreise;
        bool direkt;
        int sondenArt;
        unsigned int liter;
    };
    // Each metre takes 0.0785 l and the fraction is cut off: 1000 m give 78.5, so 78. Kind 6 has
    // 10 × 2 × 26 = 520 m and the double-U probes 65 × 2 × 4 = 520 m, both 40.8, so 40; single-U
    // probes have half of that, 20.4, so 20.
    const Case cases[] = {
        {"collector: one circuit of the whole length", 1, 1000, 5, false, 0, 78},
        {"kind 6: 26 pipe lengths per circuit", 6, 10, 2, false, 0, 40},
        {"double-U probes: four pipes each", 0, 65, 2, false, 0, 40},
        {"single-U probes: two pipes each", 0, 65, 2, false, 1, 20},
        {"air", 2, 1000, 5, false, 0, 0},
        {"direct evaporation", 0, 65, 2, true, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WQFrostschutzMenge(c.kind, c.laenge, c.kreise, 20.0f, 25.0f, c.direkt, c.sondenArt),
                  c.liter)
            << c.was;
}

TEST_F(WQRegelnTest, StandbyLossOfABufferFromItsVolume)
{
    EXPECT_EQ(CDlgAufwandszahl::BereitschaftsVerlust(500), 3u); // 500^0.4 × 0.25 + 0.5 = 3.503
    // 1000^0.4 × 0.25 + 0.5 = 4.46 is cut to 4; for volume 0 only the 0.5 remains, which is cut to
    // 0.
    EXPECT_EQ(CDlgAufwandszahl::BereitschaftsVerlust(1000), 4u);
    EXPECT_EQ(CDlgAufwandszahl::BereitschaftsVerlust(0), 0u);
}

} // namespace
