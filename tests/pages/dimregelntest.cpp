// The design assistant's rules without a window: the search and its thinning to families, the
// probes for a depth, and the design point.
#include <app/pages/dimregeln.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <map>

namespace {

TEST(DimRegeln, ProbesShareTheDepthBelowTheDrillLimit)
{
    struct Case {
        unsigned int tiefe;
        int grenze;
        unsigned int anzahl;
        unsigned int jeSonde;
    } cases[] = {
        {350, 100, 4, 88},      // 2 need 176 m, 3 need 117 m
        {2500, 100, 30, 84},    // 20 need 126 m
        {99, 100, 2, 50},       // 100 m is not below 100 m
        {98, 100, 1, 99},       //
        {0, 100, 1, 1},         // never fewer than one probe
        {50000, 100, 100, 501}, // none suffices: 100 probes
        {350, 0, 100, 4},       // a limit of 0 admits none
    };
    for (const Case& c : cases) {
        const SDimSonden s = DimSondenAnzahl(c.tiefe, c.grenze);
        EXPECT_EQ(s.anzahl, c.anzahl) << c.tiefe << " / " << c.grenze;
        EXPECT_EQ(s.tiefe, c.jeSonde) << c.tiefe << " / " << c.grenze;
        EXPECT_GE(s.anzahl, 1u);
    }
    // The depth value adds 0.5 %, at least 1 m; a typed count divides the length itself.
    EXPECT_EQ(DimSondenTiefe(348.3f), 350u);
    EXPECT_EQ(DimSondenTiefe(400.0f), 402u);
    EXPECT_EQ(DimSondenTiefe(-5.0f), 0u);
    EXPECT_EQ(DimSondenTiefe(NAN), 0u);
    EXPECT_EQ(DimTiefeJeSonde(350.0f, 4), 88u);
    EXPECT_EQ(DimTiefeJeSonde(350.0f, 0), 351u);
    EXPECT_EQ(DimPlusEins(259.7f), 260u);
    EXPECT_EQ(DimPlusEins(INFINITY), 4294967295u);
}

TEST(DimRegeln, ReferenceHeatPumpsAreSkippedAndACancelStopsTheSearch)
{
    const struct {
        const char* name;
        bool referenz;
    } namen[] = {{"WP_VDI4650_(bib)", true},
                 {"wp_vdi4650", true},
                 {"_VDI4650 WP", false},
                 {"VDI4650", false},
                 {"WP VDI4650", false}};
    for (const auto& n : namen)
        EXPECT_EQ(DimIstReferenzWPumpe(QString::fromUtf8(n.name)), n.referenz) << n.name;

    const QStringList kandidaten = {QStringLiteral("A 6"), QStringLiteral("A_VDI4650"), QStringLiteral("B 8"),
                                    QStringLiteral("C 9"), QStringLiteral("D 11")};
    const std::map<QString, float> leistung = {
        {QStringLiteral("A 6"), 6.0f}, {QStringLiteral("B 8"), 8.0f}, {QStringLiteral("D 11"), 11.0f}};
    QStringList getestet;
    const auto passt = [&](const QString& name, float& out) {
        getestet << name;
        const auto it = leistung.find(name);
        out = it == leistung.end() ? 3.0f : it->second;
        return it != leistung.end();
    };
    std::vector<SDimWPTreffer> treffer;
    int schritte = 0;
    EXPECT_TRUE(DimSucheWPumpen(
        kandidaten, [&] { return ++schritte > 0; }, passt, treffer));
    EXPECT_EQ(schritte, 5);
    EXPECT_EQ(getestet, QStringList({"A 6", "B 8", "C 9", "D 11"}));
    ASSERT_EQ(treffer.size(), 3u);
    EXPECT_EQ(treffer[2].name, QStringLiteral("D 11"));
    EXPECT_FLOAT_EQ(treffer[2].leistung, 11.0f);

    // Cancelled before the fourth candidate: nothing after it is tested.
    getestet.clear();
    schritte = 0;
    EXPECT_FALSE(DimSucheWPumpen(
        kandidaten, [&] { return ++schritte < 4; }, passt, treffer));
    EXPECT_EQ(getestet, QStringList({"A 6", "B 8"}));
}

TEST(DimRegeln, EachFamilyKeepsItsLowestOutputInTheStoresWalkOrder)
{
    // Buckets (h × 33 + c mod 17): "Ax" 4, "Bo 9 kW" 7, "Bo" 11, "Alpha 6" and "alpha 11" 13,
    // "Ax 9 kW" 14, "Alpha 8" 15.
    const std::vector<SDimWPTreffer> treffer = {
        {QStringLiteral("Alpha 6"), 6.2f},   {QStringLiteral("Alpha 8"), 8.1f},
        {QStringLiteral("alpha 11"), 11.0f}, {QStringLiteral("Ax"), 4.0f},
        {QStringLiteral("Ax 9 kW"), 3.0f},   {QStringLiteral("Bo"), 5.0f},
        {QStringLiteral("Bo 9 kW"), 9.0f},
    };
    // "Ax" leads before "Ax 9 kW", whose first five characters do not begin "ax": two families.
    // "Bo 9 kW" leads before "Bo", which begins it: one family, kept by the smaller "Bo". The
    // newest of bucket 13, "alpha 11", leads the Alpha family regardless of case.
    QStringList familien = DimWPFamilien(treffer);
    EXPECT_EQ(familien, QStringList({"Ax", "Bo", "Alpha 6", "Ax 9 kW"}));
    DimSortiereWPumpen(familien);
    EXPECT_EQ(familien, QStringList({"Alpha 6", "Ax", "Ax 9 kW", "Bo"}));

    // Of equal outputs the one met first stays: within a bucket the newer name is met first.
    EXPECT_EQ(DimWPFamilien({{QStringLiteral("Alpha 6"), 7.0f}, {QStringLiteral("alpha 11"), 7.0f}}),
              QStringList({"alpha 11"}));
    EXPECT_EQ(DimWPFamilien({{QStringLiteral("alpha 11"), 7.0f}, {QStringLiteral("Alpha 6"), 7.0f}}),
              QStringList({"Alpha 6"}));
    EXPECT_TRUE(DimWPFamilien({}).isEmpty());

    // Members whose names begin the leader's with keys of different lengths ("Bo", "Box",
    // "Boxer"): of equal outputs the first in walk order stays (buckets: "Boxer 12" 4, "Boxer 7" 6,
    // "Box" 7, "Bo" 11). Umlauts are lowered too.
    EXPECT_EQ(DimWPFamilien({{QStringLiteral("Boxer 12"), 9.0f},
                             {QStringLiteral("Box"), 5.0f},
                             {QStringLiteral("Boxer 7"), 5.0f},
                             {QStringLiteral("Bo"), 5.0f}}),
              QStringList({"Boxer 7"}));
    EXPECT_EQ(DimWPFamilien({{QStringLiteral("\u00C4lpha 6"), 6.0f},
                             {QStringLiteral("\u00E4lpha 8"), 8.0f},
                             {QStringLiteral("\u00C4LPHA 2"), 2.0f}}),
              QStringList({QStringLiteral("\u00C4LPHA 2")}));
}

TEST(DimRegeln, TheDesignPointLiesBetweenTheMinimumAndTwelveDegrees)
{
    struct Case {
        int dimPunkt, minimum;
        EDimPunkt ergebnis;
    } cases[] = {{13, -14, EDimPunkt::UeberMaximum},
                 {12, -14, EDimPunkt::Gut},
                 {-14, -14, EDimPunkt::Gut},
                 {-15, -14, EDimPunkt::UnterMinimum}};
    for (const Case& c : cases)
        EXPECT_EQ(DimPruefeDimPunkt(c.dimPunkt, c.minimum), c.ergebnis) << c.dimPunkt;

    // The minimum is the first outside temperature whose flow temperature stays below 76 °C.
    bool gefunden = false;
    EXPECT_EQ(DimMinDimPunkt(
                  -14, [](int t) { return 80.0f - static_cast<float>(t); }, gefunden),
              5);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(DimMinDimPunkt(
                  -14, [](int) { return 80.0f; }, gefunden),
              13);
    EXPECT_FALSE(gefunden);
    EXPECT_EQ(DimMinDimPunkt(
                  20, [](int) { return 20.0f; }, gefunden),
              20);
    EXPECT_FALSE(gefunden);
    EXPECT_EQ(DimGanzzahl(-14.7f), -14);
    EXPECT_EQ(DimGanzzahl(-1e30f), -100);
    EXPECT_EQ(DimGanzzahl(NAN), 0);
}

TEST(DimRegeln, TheTargetHeatIsAtMostTheYearsHeat)
{
    float ziel = -1.0f;
    EXPECT_TRUE(DimZielWaerme(0, 12000, 0, 10000, 2000, ziel));
    EXPECT_FLOAT_EQ(ziel, 12000.0f);
    ziel = -1.0f;
    EXPECT_FALSE(DimZielWaerme(0, 12001, 0, 10000, 2000, ziel));
    EXPECT_FLOAT_EQ(ziel, -1.0f);
    EXPECT_TRUE(DimZielWaerme(1, 99999, 25, 10000, 2000, ziel));
    EXPECT_FLOAT_EQ(ziel, 3000.0f);
}

// A house of 23 outside-temperature classes of 10 days each from -10 to 12 °C with a load of
// 15 - T kW: in parallel operation the second generator gives S(t) = 240 × k(k + 1) / 2 kWh for
// k = t + 10.
float ZweiterErzeuger(int t)
{
    double s = 0.0;
    for (int klasse = -10; klasse < t && klasse <= 12; ++klasse)
        s += (static_cast<double>(15 - klasse) - (15 - t)) * 10.0 * 24.0;
    return static_cast<float>(s);
}

TEST(DimRegeln, TheDesignPointIsWhereTheSecondGeneratorLeavesTheTarget)
{
    struct Case {
        int minimum;
        unsigned int heizung, warmwasser;
        float ziel;
        int ergebnis;
        bool ueber;
    } cases[] = {
        {-10, 100000, 20000, 120000.0f, -10, false}, // the whole heat: the minimum
        {-10, 100000, 20000, 110000.0f, -2, false},  // S' = 1.2 S reaches 10000 at k = 8
        {-10, 100000, 20000, 0.0f, 12, true},        // S' alone would need k = 29
        {-10, 0, 20000, 10000.0f, -1, false},        // no heating heat: S' = S, k = 9
        {13, 100000, 20000, 0.0f, 12, true},         // a minimum above 12 °C
    };
    for (const Case& c : cases) {
        bool ueber = !c.ueber;
        const int t = DimSucheDimPunkt(c.minimum, c.heizung, c.warmwasser, c.ziel, ZweiterErzeuger, ueber);
        EXPECT_EQ(t, c.ergebnis) << c.ziel << " / " << c.heizung;
        EXPECT_EQ(ueber, c.ueber) << c.ziel << " / " << c.heizung;
    }
}

TEST(DimRegeln, ModesAreClassifiedAsTheTableSays)
{
    for (int mode = -1; mode <= 9; ++mode) {
        const SDimBetriebsweise b = DimBetriebsweise(mode);
        const bool inTabelle = mode >= 0 && mode <= 8;
        EXPECT_EQ(b.monoEnergetisch + b.bivalent + b.monovalent, inTabelle ? 1 : 0) << mode;
        EXPECT_EQ(b.vollParallel, mode == 0 || mode == 2) << mode;
        EXPECT_EQ(b.alternativ, mode == 3 || mode == 4) << mode;
        EXPECT_EQ(b.parallel, inTabelle && mode != 1 && !b.alternativ) << mode;
    }
}

} // namespace
