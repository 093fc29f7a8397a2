// Brine properties of the sample database's antifreeze fluids against Melinder's correlations for
// aqueous solutions, from -5 °C to the +20 °C of a collector's summer brine. Concentrations are %
// by mass, as the correlations' and the program's figures are.

#include "reference.h"
#include "samplefixture.h"

#include <app/models/fsmdaten.h>

#include <cmath>
#include <set>

namespace validation {
namespace {

// Melinder, Properties of Secondary Working Fluids for Indirect Systems, 2nd ed., IIR 2010: each
// property of an aqueous solution as f(x, t) = sum of c[i][j] (x - xm)^i (t - tm)^j, i from 0 to
// 5 and j from 0 to 3 with i + j at most 5, x the concentration in % by mass and t in °C; the
// viscosity's correlation gives ln of the dynamic viscosity in mPa·s. The coefficients are the
// book's for each fluid (rows i, columns j).
struct Melinder {
    double xm, tm;
    double dichte[6][4]; // kg/m³
    double waerme[6][4]; // J/(kg·K)
    double leit[6][4];   // W/(m·K)
    double viskos[6][4]; // ln(mPa·s)
};

double korrelation(const double (&c)[6][4], const Melinder& m, double x, double t)
{
    double f = 0.0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4 && i + j <= 5; ++j)
            f += c[i][j] * std::pow(x - m.xm, i) * std::pow(t - m.tm, j);
    return f;
}

struct Stoffwerte {
    double dichte, waerme, leit, viskos; // kg/m³, kJ/(kg·K), W/(m·K), kinematic mm²/s
};

Stoffwerte melinder(const Melinder& m, double x, double t)
{
    const double dichte = korrelation(m.dichte, m, x, t);
    return {dichte, korrelation(m.waerme, m, x, t) / 1000.0, korrelation(m.leit, m, x, t),
            std::exp(korrelation(m.viskos, m, x, t)) / dichte * 1000.0};
}

constexpr Melinder kEthylenglykol = {
    30.8462,
    31.728,
    {{1.0340e03, -4.7810e-01, -2.6920e-03, 4.7250e-06},
     {1.3110e00, -6.8760e-03, 4.8050e-05, 1.6900e-08},
     {7.4900e-05, 7.8550e-05, -3.9950e-07, 4.9820e-09},
     {-1.0620e-04, 1.2290e-06, -1.1530e-08},
     {-9.6230e-07, -7.2110e-08},
     {4.8910e-08}},
    {{3.7370e03, 2.9300e00, -4.6750e-03, -1.3890e-05},
     {-1.7990e01, 1.0460e-01, -4.1470e-04, 1.8470e-07},
     {-9.9330e-02, 3.5160e-04, 5.1090e-06, -7.1380e-08},
     {2.6100e-03, -1.1890e-06, -1.6430e-07},
     {1.5370e-05, -4.2720e-07},
     {-1.6180e-06}},
    {{4.7200e-01, 8.9030e-04, -1.0580e-06, -2.7890e-09},
     {-4.2860e-03, -1.4730e-05, 1.0590e-07, -1.1420e-10},
     {1.7470e-05, 6.8140e-08, -3.6120e-09, 2.3650e-12},
     {3.0170e-08, -2.4120e-09, 4.0040e-11},
     {-1.3220e-09, 2.5550e-11},
     {2.6780e-11}},
    {{4.7050e-01, -2.5500e-02, 1.7820e-04, -7.6690e-07},
     {2.4710e-02, -1.1710e-04, 1.0520e-06, -1.6340e-08},
     {3.3280e-06, 1.0860e-06, 1.0510e-08, -6.4750e-10},
     {1.6590e-06, 3.1570e-09, 4.0630e-10},
     {3.0890e-08, 1.8310e-10},
     {-1.8650e-09}},
};

constexpr Melinder kPropylenglykol = {
    30.7031,
    32.7083,
    {{1.0180e03, -5.4060e-01, -2.6660e-03, 1.3470e-05},
     {7.6040e-01, -9.4500e-03, 5.5410e-05, -1.3430e-07},
     {-2.4980e-03, 2.7000e-05, -4.0180e-07, 3.3760e-09},
     {-1.5500e-04, 2.8290e-06, -7.1750e-09},
     {-1.1310e-06, -2.2210e-08},
     {2.3420e-08}},
    {{3.8820e03, 2.6990e00, -1.6590e-03, -1.0320e-05},
     {-1.3040e01, 5.0700e-02, -4.7520e-05, 1.5220e-06},
     {-1.5980e-01, 9.5340e-05, 1.1670e-05, -4.8700e-08},
     {3.5390e-04, 3.1020e-05, -2.9500e-07},
     {5.0000e-05, -7.1350e-07},
     {-4.9590e-07}},
    {{4.5130e-01, 7.9550e-04, 3.4820e-08, -5.9660e-09},
     {-4.7950e-03, -1.6780e-05, 8.9410e-08, 1.4930e-10},
     {2.0760e-05, 1.5630e-07, -4.6150e-09, 9.8970e-12},
     {-9.0830e-08, -2.5180e-09, 6.5430e-11},
     {-5.9520e-10, -3.6050e-11},
     {2.1040e-11}},
    {{6.8370e-01, -3.0450e-02, 2.5250e-04, -1.3990e-06},
     {3.3280e-02, -3.9840e-04, 4.3320e-06, -1.8600e-08},
     {5.4530e-05, -8.6000e-08, -1.5930e-08, -4.4650e-11},
     {-3.9000e-06, 1.0540e-07, -1.5890e-09},
     {-1.5870e-08, 4.4750e-10},
     {3.5640e-09}},
};

constexpr Melinder kEthanol = {
    29.2361,
    8.1578,
    {{9.6190e02, -5.2220e-01, -3.2810e-03, 1.5690e-05},
     {-1.4330e00, -1.9890e-02, 1.8700e-04, -9.1540e-07},
     {-2.2600e-02, 2.2810e-04, -8.5810e-08, 4.0560e-09},
     {-1.6900e-04, 8.5940e-06, -9.6070e-08},
     {1.2910e-05, -1.5900e-07},
     {-8.3180e-08}},
    {{4.2040e03, 2.3190e00, -3.0420e-02, 6.8600e-04},
     {-2.1020e01, 4.9270e-01, -3.0720e-03, -5.6900e-05},
     {-3.7140e-01, -2.3350e-03, -1.9600e-05, 7.4610e-07},
     {1.7430e-02, -2.9690e-04, 1.9010e-06},
     {-6.2920e-05, 5.3530e-06},
     {-8.2900e-06}},
    {{4.0670e-01, 6.7750e-04, 3.1050e-07, -2.0000e-08},
     {-5.0080e-03, -2.3770e-05, -3.2160e-08, 8.3620e-11},
     {2.8010e-05, 2.6690e-07, -3.6060e-09, 1.5520e-11},
     {-2.0090e-08, -6.8130e-09, 1.4290e-10},
     {-1.5060e-09, 1.1670e-10},
     {-1.6530e-11}},
    {{1.4740e00, -4.7450e-02, 4.3140e-04, -3.0230e-06},
     {1.5650e-02, -4.1060e-05, -5.1350e-06, 7.0040e-08},
     {-8.4350e-04, 1.6400e-05, -1.0910e-07, -1.9670e-09},
     {7.5520e-06, -1.1180e-07, 1.8990e-09},
     {1.5290e-07, -9.4810e-10},
     {-4.1300e-09}},
};

constexpr const char* kQuelle = "Melinder (IIR 2010) correlation";

// Water at 0.1 MPa, kinematic viscosity in mm²/s (IAPWS 2008 viscosity over the IAPWS-95 density).
struct Wasser {
    float temp;
    double viskos;
};
constexpr Wasser kWasser[] = {{0, 1.7917}, {5, 1.5182}, {10, 1.3063}, {15, 1.1386}, {20, 1.0034}};

// How far the program's linear formulas may lie from the correlation, by what each property does
// in the program. Density and specific heat make the brine's capacity rate, which sets its
// temperature spread one to one: within 5 % each, 0.15 K on a spread of 3 K, which moves the
// mean brine temperature by half that and the heat pump's COP by about a quarter of a percent.
// Conductivity and viscosity act through the brine's film coefficient, which in turbulent flow
// goes with λ^0.6 and ν^-0.4 (Dittus-Boelter): 15 % in conductivity and 25 % in viscosity keep
// it within 10 %, a few percent of a probe's borehole resistance.
const Toleranz kDichte = prozent(5), kWaerme = prozent(5), kLeit = prozent(15), kViskos = prozent(25);

struct Fluid {
    const char* fluid;
    const char* wort; // what the fluid's record names
    const Melinder& korrelation;
};
const Fluid kFluide[] = {
    {"ethylene glycol", "ethylenglycol", kEthylenglykol},
    {"propylene glycol", "propylenglycol", kPropylenglykol},
};

// The antifreeze record's concentration, as the heat source reads it.
class FluidRecord : public IDatenConsumer {
public:
    void GetDatenIDs(CWordArray& ids) override { ids << DID_FSMKonz; }
    void init(CTsmwerteListe& record) override { m_Werte = record; }
    unsigned konz() const { return static_cast<unsigned>(m_Werte.get(DID_FSMKonz).GetLongVal()); }
};

class BrinePropertiesTest : public SampleFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        openSample(QString::fromLatin1(GetParam()));
    }
};

// The correlation reproduces two figures of the book quoted in the literature (propylene glycol
// 25 % by mass: specific heat 3.872 kJ/(kg·K) at 0 °C, kinematic viscosity 2.40 mm²/s at 20 °C),
// so a mistyped coefficient fails here.
TEST(MelinderCorrelation, ReproducesTheBooksFigures)
{
    EXPECT_NEAR(melinder(kPropylenglykol, 25, 0).waerme, 3.872, 0.001);
    EXPECT_NEAR(melinder(kPropylenglykol, 25, 20).viskos, 2.40, 0.01);
}

// Every glycol fluid of the sample database, at the concentration its record holds, has the
// properties of the correlation from -5 to +20 °C, in every language of the program, and is never
// thinner than water.
TEST_P(BrinePropertiesTest, GlycolFluidsOfTheSampleDatabaseMatchMelinder)
{
    std::set<std::pair<std::string, unsigned>> covered;
    for (const CTsmString& name : names(LIST_FROSTSCHUTZMITTEL)) {
        FluidRecord record;
        fill(record, name);
        const QString lowerName = name.toLower();
        for (const Fluid& f : kFluide) {
            if (!lowerName.contains(QString::fromLatin1(f.wort)))
                continue;
            const unsigned konz = record.konz();
            covered.insert({f.fluid, konz});
            for (int t = -5; t <= 20; t += 5) {
                const auto temp = static_cast<float>(t);
                const Stoffwerte r = melinder(f.korrelation, konz, t);
                const std::string was = name.toStdString() + " " + GetParam() + " at " + zahl(t) + " °C";
                EXPECT_TRUE(stimmt(was + " density", kQuelle, CFSMdaten::getDichte(name, konz, temp),
                                   r.dichte, kDichte));
                EXPECT_TRUE(stimmt(was + " specific heat", kQuelle,
                                   CFSMdaten::getSpezWaerme(name, konz, temp), r.waerme, kWaerme));
                EXPECT_TRUE(stimmt(was + " conductivity", kQuelle, CFSMdaten::getWaermeleit(name, konz, temp),
                                   r.leit, kLeit));
                EXPECT_TRUE(stimmt(was + " kinematic viscosity", kQuelle,
                                   CFSMdaten::getKinViskos(name, konz, temp), r.viskos, kViskos));
            }
            for (const Wasser& w : kWasser)
                EXPECT_TRUE(mindestens(name.toStdString() + " kinematic viscosity at " + zahl(w.temp) + " °C",
                                       "water, IAPWS", CFSMdaten::getKinViskos(name, konz, w.temp),
                                       w.viskos));
        }
    }
    const std::set<std::pair<std::string, unsigned>> expected = {{"ethylene glycol", 25},
                                                                 {"ethylene glycol", 30},
                                                                 {"ethylene glycol", 33},
                                                                 {"propylene glycol", 25},
                                                                 {"propylene glycol", 33}};
    EXPECT_EQ(covered, expected);
}

// The fluid of the property tables is ethanol-water: its density lies within 0.3 % and its
// conductivity within 5 % of the correlation for ethanol (which no glycol comes near: propylene
// glycol is 6 % denser). Its heat capacity and viscosity are lower than ethanol-water's (by 10 to
// 15 % and by a factor of up to 4); the tables are kept as they are.
TEST_P(BrinePropertiesTest, TheTableFluidIsEthanolWater)
{
    const CTsmString name = CTsmString::languageText(6097) + QStringLiteral(" 30 %");
    ASSERT_EQ(CFSMdaten::GetFSMArt(name), 2);
    for (const unsigned konz : {20u, 30u, 40u}) {
        for (const int t : {-10, 0, 10}) {
            const auto temp = static_cast<float>(t);
            const Stoffwerte r = melinder(kEthanol, konz, t);
            const std::string was =
                "ethanol-water " + zahl(konz) + " % " + GetParam() + " at " + zahl(t) + " °C";
            EXPECT_TRUE(stimmt(was + " density", kQuelle, CFSMdaten::getDichte(name, konz, temp), r.dichte,
                               prozent(0.3)));
            EXPECT_TRUE(stimmt(was + " conductivity", kQuelle, CFSMdaten::getWaermeleit(name, konz, temp),
                               r.leit, prozent(5)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BrinePropertiesTest, ::testing::Values("de", "en", "it"));

} // namespace
} // namespace validation
