#include "modellfixture.h"

#include <app/models/wirtschaftrechnung.h>

#include <cmath>
#include <limits>

using namespace modeltest;

namespace {

class WirtschaftRechnungTest : public ModellTest {
protected:
    // Price and life span of the fourteen components.
    const unsigned int paare[14][2] = {
        {6000, 30},  // heat pump: heat delivery
        {9000, 50},  // heat pump: heat source
        {12000, 20}, // heat pump: unit
        {8000, 20},  // oil boiler
        {3000, 20},  // oil tank
        {7000, 15},  // gas boiler
        {2500, 50},  // gas connection
        {9000, 0},   // user-named carrier, no life span
        {5000, 30},  // night storage
        {4000, 30},  // electric direct
        {1000, 20},  // other buffers
        {4000, 30},  // other heat delivery
        {1500, 20},  // heat pump buffers
        {777, 10},   // second heat producer
    };
};

// The annuity factor a = q^n × i / (q^n − 1), q = 1 + i.
double annuitaet(double zins, unsigned int n)
{
    const double i = zins * 0.01;
    const double qn = std::pow(1.0 + i, n);
    return qn * i / (qn - 1.0);
}

TEST_F(WirtschaftRechnungTest, YearlyInvestmentCostWithAnnuity)
{
    // Heat pump with heat delivery and buffers: 200 + 180 + 600 + 75 = 1055 a year of life.
    EXPECT_NEAR(20 * annuitaet(5, 20), 1.6049, 1e-4);
    struct Case {
        const char* was;
        int art;
        unsigned int jahre;
        float zins;
        bool verteilung, speicher;
        double summe; // price over life span
        double faktor;
    };
    const Case cases[] = {
        {"5 % over 20 years", 0, 20, 5, true, true, 1055, 20 * annuitaet(5, 20)}, // 1693
        {"8 % over 15 years", 0, 15, 8, true, true, 1055, 15 * annuitaet(8, 15)}, // 1848
        {"without interest", 0, 10, 0, true, true, 1055, 1},                      // S
        {"below 0.01 %", 0, 10, 0.005f, true, true, 1055, 1},
        {"heat pump alone", 0, 20, 5, false, false, 780, 20 * annuitaet(5, 20)}, // 1251
        {"oil", 1, 20, 5, true, true, 400.0 + 150 + 4000.0 / 30 + 50, 20 * annuitaet(5, 20)},
        {"gas without buffers", 2, 15, 8, true, false, 7000.0 / 15 + 50 + 4000.0 / 30, 15 * annuitaet(8, 15)},
        // A component without life span adds nothing.
        {"user-named carrier", 5, 20, 5, false, false, 0, 20 * annuitaet(5, 20)},
        {"night storage ignores heat delivery", 3, 20, 5, true, true, 5000.0 / 30, 20 * annuitaet(5, 20)},
        {"electric direct", 4, 20, 5, false, false, 4000.0 / 30, 20 * annuitaet(5, 20)},
    };
    for (const auto& c : cases) {
        bool verfuegbar = false;
        EXPECT_EQ(CWirtschaftRechnung::GetInvestKosten(paare, c.jahre, c.zins, c.art, c.verteilung,
                                                       c.speicher, &verfuegbar),
                  static_cast<unsigned int>(std::trunc(c.faktor * c.summe)))
            << c.was;
        EXPECT_TRUE(verfuegbar) << c.was;
    }
    EXPECT_EQ(CWirtschaftRechnung::GetInvestKosten(paare, 20, 5, 0, true, true), 1693u);
    EXPECT_EQ(CWirtschaftRechnung::GetInvestKosten(paare, 15, 8, 0, true, true), 1848u);

    // No years: not available for every rate, never a division by zero.
    for (float zins : {0.0f, 5.0f}) {
        bool verfuegbar = true;
        EXPECT_EQ(CWirtschaftRechnung::GetInvestKosten(paare, 0, zins, 0, true, true, &verfuegbar), 0u)
            << zins;
        EXPECT_FALSE(verfuegbar) << zins;
    }
    // A rate whose factor overflows.
    bool verfuegbar = true;
    EXPECT_EQ(CWirtschaftRechnung::GetInvestKosten(paare, 50, 1e30f, 0, true, true, &verfuegbar), 0u);
    EXPECT_FALSE(verfuegbar);

    for (int art : {-1, 6})
        EXPECT_EQ(
            failingBoxTexts([&] { CWirtschaftRechnung::GetInvestKosten(paare, 20, 5, art, true, true); }, 1),
            QStringList{"Switch constant wrong\n(CWirtschaftPage::GetInvestKosten)"});
}

TEST_F(WirtschaftRechnungTest, PriceSumsOfTheSystems)
{
    struct Case {
        int art, betriebsweise, zweiterET;
        unsigned int summe;
    };
    const unsigned int wp = 6000 + 9000 + 12000 + 1500;
    const Case cases[] = {
        {0, 1, 0, wp},
        {0, 0, 1, wp},
        {0, 2, 0, wp + 7000 + 2500}, // gas
        {0, 4, 1, wp + 8000 + 3000}, // oil
        {0, 6, 2, wp + 5000},        // night storage
        {0, 8, 3, wp + 4000},        // electric direct
        {0, 2, 4, wp + 9000},        // user-named
        {0, 2, 5, wp},
        {1, 2, 0, 8000 + 3000 + 1000 + 4000},
        {2, 1, 0, 7000 + 2500 + 1000 + 4000},
        {3, 1, 0, 5000},
        {4, 1, 0, 4000},
        {5, 1, 0, 9000 + 1000 + 4000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWirtschaftRechnung::GetInvestKosten(paare, c.art, c.betriebsweise, c.zweiterET), c.summe)
            << c.art << " " << c.betriebsweise << " " << c.zweiterET;
    // Prices that together leave the range give the largest sum, not a wrapped one.
    unsigned int teuer[14][2] = {};
    teuer[0][0] = teuer[1][0] = teuer[2][0] = 4000000000u;
    EXPECT_EQ(CWirtschaftRechnung::GetInvestKosten(teuer, 0, 1, 0), std::numeric_limits<unsigned int>::max());
    EXPECT_EQ(failingBoxTexts([&] { CWirtschaftRechnung::GetInvestKosten(paare, 6, 1, 0); }, 1),
              QStringList{"Switch constant wrong\n(CWirtschaftPage::GetInvestKosten)"});
}

TEST_F(WirtschaftRechnungTest, UsableInvestmentData)
{
    struct Case {
        const char* was;
        int pair;   // the pair emptied, -1 none
        bool preis; // its price (else its life span) set to 0
        int art, wpTyp;
        bool nutzbar;
    };
    const Case cases[] = {
        {"heat pump", -1, false, 0, 0, true},
        {"heat pump without unit price", 2, true, 0, 0, false},
        {"heat pump without source life", 1, false, 0, 0, false},
        {"air heat pump without source price", 1, true, 0, 1, true},
        {"heat pump without heat delivery", 0, true, 0, 0, true},
        {"oil", -1, false, 1, 0, true},
        {"oil without tank life", 4, false, 1, 0, false},
        {"gas without connection price", 6, true, 2, 0, false},
        {"night storage", -1, false, 3, 0, true},
        {"electric direct without price", 9, true, 4, 0, false},
        {"user-named carrier without life", -1, false, 5, 0, false},
        {"unknown kind", -1, false, 6, 0, false},
    };
    for (const auto& c : cases) {
        unsigned int p[14][2];
        std::copy(&paare[0][0], &paare[0][0] + 28, &p[0][0]);
        if (c.pair >= 0)
            p[c.pair][c.preis ? 0 : 1] = 0;
        EXPECT_EQ(CWirtschaftRechnung::HatInvestKostenDaten(p, c.art, c.wpTyp), c.nutzbar) << c.was;
    }
}

} // namespace
