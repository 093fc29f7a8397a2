/*
 * Checks the yearly cost formula of CBKVergleichRechnung and the servicing costs it collects for
 * the heat pump and the other generators. The first test needs no project and passes plain
 * numbers. The second goes through the states in order: no project, a filled one, then one that
 * cannot be read. It reuses the same output variables throughout, so values left over from an
 * earlier state would be noticed.
 */
#include "modellfixture.h"
#include "modellkontextfake.h"

#include <app/models/bkvergleichrechnung.h>
#include <app/models/projekt2.h>

#include <limits>

using namespace modeltest;

namespace {

class BKVergleichRechnungTest : public ModellTest {
protected:
    // Supplies the active project. The servicing test switches it by setting the projekt pointer.
    FakeModellKontext kontext;
};

TEST_F(BKVergleichRechnungTest, YearlyCostIsTheTruncatedEnergyCostPlusTheOthers)
{
    struct Case {
        unsigned int energie;
        int wirkungsgrad;
        float preis;
        int32_t zusatz;
        unsigned int fest;
        unsigned int kosten;
        bool verfuegbar;
    };
    // Energy is divided by the efficiency and priced in hundredths: 15000 / 0.85 × 9.5 / 100 =
    // 1676.47. The fraction is cut before 120 + 30 are added, giving 1826. A negative addition is
    // allowed while the total stays at 0 or above: 1000 - 500 = 500, but 10 - 500 is refused. The
    // largest case reaches 4e11, beyond 32 bits.
    const Case cases[] = {
        {15000, 85, 9.5f, 120, 30, 1676 + 150, true}, // 1676.47
        {10000, 90, 8.0f, 0, 0, 888, true},           // 888.89
        {12345, 85, 7.9f, 0, 0, 1147, true},          // 1147.36
        {0, 90, 8.0f, 250, 12, 262, true},
        {10000, 100, 10.0f, -500, 0, 500, true},
        // No efficiency, or a total below 0 or beyond the range: not available.
        {10000, 0, 8.0f, 100, 0, 0, false},
        {10000, -90, 8.0f, 100, 0, 0, false},
        {1000, 100, 1.0f, -500, 0, 0, false},
        {10000, 90, -8.0f, 0, 0, 0, false},
        {4000000000u, 1, 100.0f, 0, 0, 0, false},
        {10000, 90, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so the check fails if the method leaves it
        // unwritten.
        bool verfuegbar = !c.verfuegbar;
        EXPECT_EQ(CBKVergleichRechnung::BerechneJahresKosten(c.energie, c.wirkungsgrad, c.preis, c.zusatz,
                                                             c.fest, &verfuegbar),
                  c.kosten)
            << c.energie << " / " << c.wirkungsgrad << " × " << c.preis;
        EXPECT_EQ(verfuegbar, c.verfuegbar) << c.energie << " / " << c.wirkungsgrad << " × " << c.preis;
        // The flag is optional; without it the cost must be the same, and 0 is then the only sign
        // of an unavailable result.
        EXPECT_EQ(
            CBKVergleichRechnung::BerechneJahresKosten(c.energie, c.wirkungsgrad, c.preis, c.zusatz, c.fest),
            c.kosten);
    }
}

TEST_F(BKVergleichRechnungTest, ServicingCostsOfTheActiveProject)
{
    // Servicing by name order: heat pump 100 (option), oil 111, gas 222, night storage 333,
    // electric direct 0, user-named 555 (the project's own lists).
    open({{"Testprojekt", zeilen(QStringLiteral("Testprojekt"), {{"ZKostenOel", "1#1#111#1#1#1#1#"},
                                                                 {"ZKostenGas", "0#0#222#0#0#0#0#"},
                                                                 {"ZKostenNSp", "0#0#333#0#0#0#0#"},
                                                                 {"ZKostenZET", "9#9#555#9#9#9#9#"}})}});
    GetOptionsManager()->SetLongOption(OPT_WKostenWP, 100);
    // Nonzero start values prove that every sum is written, even when the result is 0.
    int32_t wp = 1, oel = 1, gas = 1, eigener = 1, ns = 1, direkt = 1, zweiter = 1;
    const auto lesen = [&](bool mitWP, int betriebsweise, int zweiterET) {
        CBKVergleichRechnung::GetZusatzKostenSummen(wp, oel, gas, eigener, ns, direkt, zweiter, mitWP,
                                                    betriebsweise, zweiterET);
    };

    // No project open: nothing to read, no box.
    lesen(true, 2, 0);
    EXPECT_EQ(std::vector<int32_t>({wp, oel, gas, eigener, ns, direkt, zweiter}), std::vector<int32_t>(7, 0));

    CProjekt2 projekt;
    fill(projekt, "Testprojekt");
    kontext.projekt = &projekt;
    struct Case {
        bool mitWP;
        int betriebsweise, zweiterET;
        int32_t zweiter;
    };
    // zweiter repeats one of the other sums, chosen by zweiterET from 0 to 4, in modes 2, 4, 6 and
    // 8. It is 0 in modes 0 and 1, without the heat pump, or for an index outside that range. The
    // other six sums do not depend on these arguments.
    const Case cases[] = {
        {true, 2, 0, 222}, {true, 4, 1, 111}, {true, 6, 2, 333}, {true, 8, 3, 0}, {true, 2, 4, 555},
        {true, 1, 0, 0},   {true, 0, 1, 0},   {false, 2, 0, 0},  {true, 2, 5, 0}, {true, 2, -1, 0},
    };
    for (const auto& c : cases) {
        lesen(c.mitWP, c.betriebsweise, c.zweiterET);
        EXPECT_EQ(std::vector<int32_t>({wp, oel, gas, eigener, ns, direkt}),
                  std::vector<int32_t>({100, 111, 222, 555, 333, 0}));
        EXPECT_EQ(zweiter, c.zweiter) << c.betriebsweise << " " << c.zweiterET;
    }

    // A project that cannot be read: its boxes, then the sums stay 0.
    CProjekt2 leer;
    kontext.projekt = &leer;
    // Both boxes are announced before the call that raises them. The heat pump's sum must also
    // fall to 0, although its option still holds 100.
    testUi().expectBox(fw::IDOK, "CProjekt2::GetZusatzKosten()").expectBox(fw::IDOK, "Projekt::ZusatzKosten");
    lesen(true, 2, 0);
    EXPECT_EQ(std::vector<int32_t>({wp, oel, gas, eigener, ns, direkt, zweiter}), std::vector<int32_t>(7, 0));
}

} // namespace
