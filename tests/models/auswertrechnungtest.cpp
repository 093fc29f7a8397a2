/*
 * Checks the annual performance factor, the energy costs and the display name of the additional
 * generator that CAuswertRechnung computes, against sums worked out by hand. Each test runs a
 * table of cases through one static method and then feeds it selector values it rejects, expecting
 * a message box text. The inputs are plain arguments or a CAuswertDaten, and results come back as
 * a return value or through reference parameters. Most cases change only a few inputs from a
 * common base, so a wrong result points to the term that was changed.
 */
#include "modellfixture.h"

#include <app/models/auswertdaten.h>
#include <app/models/auswertrechnung.h>

#include <framework/userexception.h>

using namespace modeltest;

namespace {

class AuswertRechnungTest : public ModellTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. open() is then called without rows, as the tests in
        // this class pass their figures as arguments.
        ModellTest::SetUp();
        open();
    }

    // A year of 1500 h heating and 500 h hot water with an additional generator, a source pump,
    // circulation pumps, defrosting and solar heat.
    static CAuswertDaten jahr()
    {
        // The expected fractions in the performance factor table are built from these figures, so
        // changing one means recalculating the table. The amounts differ widely so that a term
        // left out or counted twice shifts the quotient visibly.
        CAuswertDaten d;
        // 1500 h against 500 h gives the shares 3/4 and 1/4 by which consumers serving both uses
        // are split.
        d.HeizLaufzeitJahr = 1500;
        d.WWLaufzeitJahr = 500;
        d.HeizElEnergieJahr = 2500;
        d.WWElEnergieJahr = 1000;
        d.HeizWaermeWP = 10000;
        d.WWWaermeWP = 2500;
        d.HeizWaermeZE = 400;
        d.WWWaermeZE = 100;
        d.StromQuellenpumpe = 300;
        d.StromHeizungspumpe = 150;
        d.StromAbtauen = 80;
        // Counts only when both uses are evaluated with the circulation pumps on: 4380 + 150 + 50
        // = 4580. The hot water case alone leaves it out.
        d.Zahl17 = 50;
        // Enters the divisor only in the extra heat case, as the 120 of 3800 + 120 + 580.
        d.Zahl18 = 120;
        d.SolarHeizJahr = 600;
        d.SolarWWJahr = 400;
        return d;
    }
};

TEST_F(AuswertRechnungTest, SeasonalPerformanceFactorByShareAndAuxiliaries)
{
    // The defaults describe a monovalent year with both uses, the source pump counted and no solar
    // deduction, so a case names only what differs. Designated initializers must follow the order
    // of declaration, so a new member has to be placed with the existing cases in mind.
    struct Case {
        const char* was;
        std::function<void(CAuswertDaten&)> aendern = {};
        int quellenpumpe = 1, heizungspumpen = 0, betriebsweise = 1;
        bool solarHeizung = false, solarErdreich = false;
        int regenerativ = 0, wwModus = 1;
        float zusatzWaerme = 0;
        bool heizung = true, warmwasser = true, mitZusatzWaerme = false;
        // Expected quotient of heat delivered and electricity used, written as a fraction so that
        // both sums stay readable.
        double jaz;
        const char* liste = "";
    };
    const char* const stabUndAbtauen = "heating elements, defrosting energy";
    // In bivalent operation the additional generator's 500 kWh leave both sums: 12500 / (3500 +
    // 300 + 80). With electric hot water its 100 kWh return to both, giving 12600 / 3980. Hot
    // water alone adds 1/4 of the source pump and of the shared auxiliaries: 1000 + 75 + 57.5 +
    // 100 = 1232.5. Without running times the source pump's share drops out while the 230 kWh of
    // auxiliaries stay whole: 2500 + 230 + 400 = 3130.
    const Case cases[] = {
        // Both uses: (12500 + 500) / (3500 + 300 + 500 + 80).
        {.was = "monovalent", .jaz = 13000.0 / 4380, .liste = stabUndAbtauen},
        {.was = "with circulation pumps",
         .heizungspumpen = 1,
         .jaz = 13000.0 / 4580,
         .liste = "heating elements, heat circulation pump, circulation pump, defrosting energy"},
        {.was = "bivalent", .betriebsweise = 2, .jaz = 12500.0 / 3880, .liste = "defrosting energy"},
        {.was = "bivalent, electric hot water",
         .betriebsweise = 2,
         .wwModus = 2,
         .jaz = 12600.0 / 3980,
         .liste = stabUndAbtauen},
        {.was = "solar heat deducted", .solarHeizung = true, .jaz = 12000.0 / 4380, .liste = stabUndAbtauen},
        {.was = "regenerative keeps the solar heat",
         .solarHeizung = true,
         .regenerativ = 1,
         .jaz = 13000.0 / 4380,
         .liste = stabUndAbtauen},
        {.was = "solar into the ground only",
         .solarErdreich = true,
         .jaz = 13000.0 / 4380,
         .liste = stabUndAbtauen},
        {.was = "fan in the heat pump's data",
         .aendern = [](CAuswertDaten& d) { d.VSE = true; },
         .jaz = 13000.0 / 4080,
         .liste = stabUndAbtauen},
        {.was = "defrosting in the heat pump's data",
         .aendern = [](CAuswertDaten& d) { d.AVE = true; },
         .jaz = 13000.0 / 4300,
         .liste = "heating elements"},
        // (2000 + 12500 - 1000 + 500) / (3800 + 120 + 580).
        {.was = "extra heat",
         .zusatzWaerme = 2000,
         .mitZusatzWaerme = true,
         .jaz = 14000.0 / 4500,
         .liste = stabUndAbtauen},
        // Heating alone: 3/4 of the source pump; (150 + 80) × 3/4 + 400 auxiliaries.
        {.was = "heating", .heizungspumpen = 1, .warmwasser = false, .jaz = 10400.0 / 3297.5},
        // The solar pump's 2 × 60 kWh joins the shared auxiliaries.
        {.was = "heating with solar",
         .heizungspumpen = 1,
         .solarHeizung = true,
         .warmwasser = false,
         .jaz = 10400.0 / 3387.5},
        {.was = "hot water", .heizungspumpen = 1, .heizung = false, .jaz = 2600.0 / 1232.5},
        {.was = "hot water, bivalent",
         .heizungspumpen = 1,
         .betriebsweise = 2,
         .heizung = false,
         .jaz = 2500.0 / 1132.5},
        // Without running times nothing is shared out: no NaN.
        {.was = "heating without running times",
         .aendern = [](CAuswertDaten& d) { d.HeizLaufzeitJahr = d.WWLaufzeitJahr = 0; },
         .heizungspumpen = 1,
         .warmwasser = false,
         .jaz = 10400.0 / 3130},
        // Neither: the source pump always counts, the heating elements are named only.
        {.was = "whole year",
         .quellenpumpe = 0,
         .heizung = false,
         .warmwasser = false,
         .jaz = 12500.0 / 3880,
         .liste = stabUndAbtauen},
        {.was = "no electricity",
         .aendern = [](CAuswertDaten& d) { d = CAuswertDaten(); },
         .jaz = 0.0,
         .liste = "heating elements"},
        {.was = "more deducted than delivered",
         .aendern = [](CAuswertDaten& d) { d.SolarHeizJahr = 20000; },
         .solarHeizung = true,
         .jaz = 0.0,
         .liste = stabUndAbtauen},
    };
    for (const auto& c : cases) {
        // Each case gets a new copy of the year, so a change made by one aendern cannot reach the
        // next.
        CAuswertDaten d = jahr();
        if (c.aendern)
            c.aendern(d);
        // Starts with old text to show that the method replaces the list. The cases for a single
        // use expect it to come back empty.
        CTsmString liste = u"alt"_qs;
        const float jaz = CAuswertRechnung::BerechneJahresarbeitszahl(
            d, c.quellenpumpe, c.heizungspumpen, c.betriebsweise, c.solarHeizung, false, c.solarErdreich,
            c.regenerativ, 99.0f, c.wwModus, 60, liste, 3, c.zusatzWaerme, c.heizung, c.warmwasser,
            c.mitZusatzWaerme);
        // The method returns a float while the expected quotient is a double, so an exact
        // comparison would fail on rounding.
        EXPECT_NEAR(jaz, c.jaz, 1e-4) << c.was;
        EXPECT_EQ(QString(liste), c.liste) << c.was;
    }
    CTsmString liste;
    // Mode 9 is outside the range the method accepts, and it reports this with one box that
    // carries the method's name.
    EXPECT_EQ(failingBoxTexts(
                  [&] {
                      CAuswertRechnung::BerechneJahresarbeitszahl(jahr(), 1, 1, 9, false, false, false, 0, 0,
                                                                  1, 0, liste, 0, 0, true, true, false);
                  },
                  1),
              QStringList{"Switch constant wrong\n(CAuswertDlg::BerechneJahresarbeitszahl)"});
}

// Prices 20 (day), 10 (night), 30 (heating elements and hot water), 25 (defrosting), 20 (pumps and
// solar pump), each its own; 60 % of the heat pump's electricity by day. Oil costs 9 Ct/kWh at
// 90 %.
TEST_F(AuswertRechnungTest, EnergyCostsByGeneratorAndByUse)
{
    SPreise p;
    // Prices are per kWh in hundredths of the unit of the results: 200 kWh of defrosting at 25
    // give 50, and 500 kWh of pumps at 20 give 100.
    const float preise[9] = {20, 10, 30, 30, 25, 20, 0, 0, 20};
    std::copy(preise, preise + 9, p.Preis);
    // Price and efficiency in percent, picked by zweiterET. The entries differ so that a wrong
    // index shows: oil at entry 1 gives 900 / 0.9 × 9 / 100 = 90, while entry 2 would give 80.
    const SBetriebsKosten paare[6] = {{20, 100}, {9, 90}, {8, 90}, {10, 90}, {15, 100}, {25, 100}};

    // In the monovalent case the night part is trunc(0.4 × 4400 × 0.1 + 0.5) = 176 plus 40 for the
    // pumps, so 216. By use, the mean price is 16: heating costs (3000 + 300) × 0.16 = 528 plus 20
    // for the solar pump, hot water (1000 + 100) × 0.16 = 176 plus 30 for its element. The total
    // is 618 + 216 + 50 + 30 = 914; pumpen and zusatz are already inside the day and night parts.
    struct Ergebnis {
        unsigned int tag, nacht, pumpen, abtau, zweiter, heizung, warmwasser, gesamt, reserviert, zusatz;
        // Compares all ten amounts at once, so one expectation covers a whole case.
        bool operator==(const Ergebnis&) const = default;
    };
    struct Case {
        const char* was;
        int betriebsweise = 1, zweiterET = 0, wwModus = 1, wpTyp = 0;
        bool flagA = false, flagB = false;
        // In the exhaust air case the source pump's 800 kWh are taken off the heat pump's 3100
        // instead of being added: 2300 kWh give 276 by day and 92 by night. The heating alone
        // still costs 480 + 20 = 500.
        float wpWarmwasser = 1000, quellenpumpe = 400, zeHeizung = 0, zeWarmwasser = 100;
        Ergebnis soll;
    };
    // Heat pump 3000 + 1000 kWh with a 400 kWh source pump: by day trunc(0.6 × 4400 × 0.2 + 0.5)
    // = 528 + the pumps' day part (100 × 60 + 50) / 100 = 60 + solar pump 20 + extra 10.
    const Case cases[] = {
        {.was = "monovalent", .soll = {618, 216, 100, 50, 30, 548, 206, 914, 0, 10}},
        // Defrosting left out of the total, 37 / 13 taken out of heating / hot water (3 : 1).
        {.was = "defrosting in the heat pump's data",
         .flagA = true,
         .soll = {618, 216, 100, 50, 30, 511, 193, 864, 0, 10}},
        // Oil: 900 kWh / 0.9 at 9 Ct.
        {.was = "bivalent with oil",
         .betriebsweise = 2,
         .zweiterET = 1,
         .wwModus = 0,
         .zeHeizung = 900,
         .zeWarmwasser = 0,
         .soll = {618, 216, 100, 50, 90, 638, 176, 974, 0, 10}},
        // Hot-water element priced apart (30) and added to the additional generator.
        {.was = "monoenergetic, electric hot water",
         .betriebsweise = 0,
         .wwModus = 2,
         .zeHeizung = 200,
         .soll = {618, 216, 100, 50, 90, 608, 206, 974, 0, 10}},
        // The heating's share of the generator's 90 by running time: trunc(90 × 0.75) = 67.
        {.was = "monoenergetic",
         .betriebsweise = 0,
         .zeHeizung = 200,
         .soll = {618, 216, 100, 50, 90, 615, 199, 974, 0, 10}},
        // Exhaust-air heat pump with its fan in its data: the heat pump's 2300 kWh cost less than
        // the heating's 3000, so the hot water's remainder is below 0 and shows as 0.
        {.was = "exhaust air",
         .wpTyp = 4,
         .flagB = true,
         .wpWarmwasser = 100,
         .quellenpumpe = 800,
         .soll = {366, 132, 100, 50, 30, 500, 0, 578, 0, 10}},
    };
    for (const auto& c : cases) {
        Ergebnis e{};
        CAuswertRechnung::BerechneEnergiekosten(
            p, 500, 3000, c.wpWarmwasser, c.quellenpumpe, 100, 50, 60, 40, 7, 200, c.betriebsweise,
            c.zweiterET, c.zeHeizung, c.zeWarmwasser, 1500, 500, e.tag, e.nacht, e.pumpen, e.abtau, e.zweiter,
            e.heizung, e.warmwasser, e.gesamt, paare, 7, e.reserviert, e.zusatz, c.flagA, c.flagB, c.wwModus,
            c.wpTyp, 7);
        // The message prints eight of the ten amounts. If they all match, the difference lies in
        // reserviert or zusatz.
        EXPECT_EQ(e, c.soll) << c.was << ": " << e.tag << " " << e.nacht << " " << e.pumpen << " " << e.abtau
                             << " " << e.zweiter << " " << e.heizung << " " << e.warmwasser << " "
                             << e.gesamt;
        // The heat pump's line and the additional generator make up the total.
        EXPECT_EQ(e.tag + e.nacht + e.reserviert + (c.flagA ? 0 : e.abtau) + e.zweiter, e.gesamt) << c.was;
    }

    // Prices that follow the heat pump's tariff, in a year without running times: the pumps' 500 kWh
    // at 60 % of 20 and 40 % of 10.
    p.P6wieWP = true;
    Ergebnis e{};
    // The pumps cost 500 × (0.6 × 20 + 0.4 × 10) / 100 = 80. That sum is then divided 60 to 40 by
    // percentage, giving 48 and 32, and not by tariff, which would give 60 and 20.
    CAuswertRechnung::BerechneEnergiekosten(
        p, 500, 0, 0, 0, 0, 0, 60, 40, 0, 0, 1, 0, 0, 0, 0, 0, e.tag, e.nacht, e.pumpen, e.abtau, e.zweiter,
        e.heizung, e.warmwasser, e.gesamt, paare, 0, e.reserviert, e.zusatz, false, false, 1, 0, 0);
    EXPECT_EQ(e.pumpen, 80u);
    EXPECT_EQ(e.tag, 48u);
    EXPECT_EQ(e.nacht, 32u);

    struct Fehler {
        int betriebsweise, zweiterET, wpTyp;
        QStringList texte;
    };
    // One bad selector per entry: the mode, the heat pump type (4 is still accepted above) and the
    // additional generator. The last is reported under GetKostenZweiterET, and 5 is refused
    // although paare has six entries.
    const Fehler fehler[] = {
        {9, 0, 0, {"Switch constant wrong\n(CAuswertDlg::BerechneEnergiekosten)"}},
        {1, 0, 5, {"Switch constant wrong\n(CAuswertDlg::BerechneEnergiekosten)"}},
        {2, 5, 0, {"Switch constant wrong\n(GetKostenZweiterET)"}},
    };
    for (const auto& f : fehler) {
        EXPECT_EQ(failingBoxTexts(
                      [&] {
                          CAuswertRechnung::BerechneEnergiekosten(
                              p, 0, 0, 0, 0, 0, 0, 60, 40, 0, 0, f.betriebsweise, f.zweiterET, 0, 0, 0, 0,
                              e.tag, e.nacht, e.pumpen, e.abtau, e.zweiter, e.heizung, e.warmwasser, e.gesamt,
                              paare, 0, e.reserviert, e.zusatz, false, false, 1, f.wpTyp, 0);
                      },
                      1),
                  f.texte);
    }
}

TEST_F(AuswertRechnungTest, NameOfTheAdditionalGenerator)
{
    struct Case {
        int betriebsweise, wwModus, zweiterET;
        const char* name;
    };
    // Modes 0 and 7 give the heating elements whatever the other two values are. Modes 1 and 3
    // take the name from wwModus, while 2, 4, 6 and 8 take it from zweiterET and append the
    // electric hot water only for wwModus 2. An unknown generator becomes a question mark, not a
    // box.
    const Case cases[] = {
        {0, 1, 0, "Heating elements"},
        {7, 0, 3, "Heating elements"},
        {3, 2, 0, "Hot water with electricity"},
        {1, 1, 0, "Hot water heating rod"},
        {1, 2, 0, "Hot water with electricity"},
        {2, 1, 0, "Gas heating"},
        {4, 2, 1, "Oil heating + Hot water with electricity"},
        {6, 0, 2, "Night storage heater"},
        {8, 0, 3, "Electric (direct)"},
        {8, 3, 4, "Wood heating"},
        {2, 0, 7, "?"},
    };
    for (const auto& c : cases) {
        CTsmString name;
        CAuswertRechnung::getNameZwErzeuger(c.betriebsweise, c.wwModus, c.zweiterET, name);
        EXPECT_EQ(QString(name), c.name) << c.betriebsweise << " " << c.wwModus << " " << c.zweiterET;
    }
    CTsmString name;
    // The values just outside the modes 0 to 8 used above, one on each side.
    for (int betriebsweise : {-1, 9})
        EXPECT_EQ(failingBoxTexts([&] { CAuswertRechnung::getNameZwErzeuger(betriebsweise, 0, 0, name); }, 1),
                  QStringList{"Switch constant wrong\n(CAuswertDlg::getNameZwErzeuger)"});
}

} // namespace
