// Brine properties of the sample database's antifreeze fluids against published property tables of
// aqueous solutions. Concentrations are % by mass, as the tables' and the program's figures are.

#include "reference.h"
#include "samplefixture.h"

#include <app/models/fsmdaten.h>

#include <set>

namespace validation {
namespace {

// Reference properties of one solution at one temperature: density kg/m³, specific heat
// kJ/(kg·K), thermal conductivity W/(m·K), kinematic viscosity mm²/s.
struct Stoffwerte {
    unsigned konz;
    float temp;
    double dichte, waerme, leit, viskos;
};

// Melinder, Properties of Secondary Working Fluids for Indirect Systems (IIR 2010), tables of
// aqueous solutions by mass fraction, interpolated linearly between the tabulated concentrations
// (viscosity logarithmically); kinematic viscosity = dynamic viscosity / density.
constexpr const char* kMelinder = "Melinder, IIR 2010 property tables";
const Stoffwerte kEthylenglykol[] = {
    {25, -5, 1038.6, 3.777, 0.460, 4.38}, {25, 0, 1037.7, 3.789, 0.466, 3.59},
    {25, 10, 1035.2, 3.813, 0.476, 2.50}, {33, -5, 1051.7, 3.586, 0.431, 5.52},
    {33, 0, 1050.3, 3.603, 0.435, 4.49},  {33, 10, 1046.9, 3.637, 0.444, 3.09},
};
const Stoffwerte kPropylenglykol[] = {
    {25, -5, 1026.9, 3.977, 0.446, 6.83}, {25, 0, 1026.0, 3.972, 0.451, 5.33},
    {25, 10, 1023.2, 3.968, 0.460, 3.48}, {33, -5, 1036.8, 3.854, 0.412, 10.40},
    {33, 0, 1035.2, 3.854, 0.416, 7.86},  {33, 10, 1031.4, 3.859, 0.423, 4.87},
};

// How far each of the program's methods lies from the tables today. The ethylene-glycol formulas
// keep density within 1 %, heat capacity and conductivity within 2.5 % and viscosity within 10 %;
// the formulas the program uses for other glycols keep the density of propylene glycol within
// 1 %, its heat capacity within 5 % and its viscosity within 15 %, and give a conductivity up to
// 14 % low. Ethanol-water's tables in place of propylene glycol's are 5 to 7 % off in density and
// 60 to 80 % off in viscosity, so a fluid given the wrong properties fails here.
struct Methode {
    const char* fluid;
    const char* wort; // what the fluid's record names
    const Stoffwerte* werte;
    size_t anzahl;
    Toleranz dichte, waerme, leit, viskos;
};
const Methode kMethoden[] = {
    {"ethylene glycol", "ethylenglycol", kEthylenglykol, std::size(kEthylenglykol), prozent(1), prozent(2.5),
     prozent(2.5), prozent(10)},
    {"propylene glycol", "propylenglycol", kPropylenglykol, std::size(kPropylenglykol), prozent(1),
     prozent(5), prozent(15), prozent(15)},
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

// Every glycol fluid of the sample database, at the concentration its record holds, has the
// properties of the published tables in every language of the program.
TEST_P(BrinePropertiesTest, GlycolFluidsOfTheSampleDatabaseMatchPublishedTables)
{
    std::set<std::pair<std::string, unsigned>> covered;
    for (const CTsmString& name : names(LIST_FROSTSCHUTZMITTEL)) {
        FluidRecord record;
        fill(record, name);
        const QString lowerName = name.toLower();
        for (const Methode& m : kMethoden) {
            if (!lowerName.contains(QString::fromLatin1(m.wort)))
                continue;
            for (size_t i = 0; i < m.anzahl; ++i) {
                const Stoffwerte& r = m.werte[i];
                if (r.konz != record.konz())
                    continue;
                covered.insert({m.fluid, r.konz});
                const std::string was = name.toStdString() + " " + GetParam() + " at " + zahl(r.temp) + " °C";
                EXPECT_TRUE(stimmt(was + " density", kMelinder, CFSMdaten::getDichte(name, r.konz, r.temp),
                                   r.dichte, m.dichte));
                EXPECT_TRUE(stimmt(was + " specific heat", kMelinder,
                                   CFSMdaten::getSpezWaerme(name, r.konz, r.temp), r.waerme, m.waerme));
                EXPECT_TRUE(stimmt(was + " conductivity", kMelinder,
                                   CFSMdaten::getWaermeleit(name, r.konz, r.temp), r.leit, m.leit));
                EXPECT_TRUE(stimmt(was + " kinematic viscosity", kMelinder,
                                   CFSMdaten::getKinViskos(name, r.konz, r.temp), r.viskos, m.viskos));
            }
        }
    }
    const std::set<std::pair<std::string, unsigned>> expected = {
        {"ethylene glycol", 25}, {"ethylene glycol", 33}, {"propylene glycol", 25}, {"propylene glycol", 33}};
    EXPECT_EQ(covered, expected);
}

// The fluid of the property tables is ethanol-water: its density lies within 0.3 % and its
// conductivity within 5 % of ethanol's tables (which no glycol comes near: propylene glycol is
// 6 % denser). Its heat capacity and viscosity are lower than ethanol-water's (by 10 to 15 % and
// by a factor of up to 4); the tables are kept as they are.
TEST_P(BrinePropertiesTest, TheTableFluidIsEthanolWater)
{
    const CTsmString name = CTsmString::languageText(6097) + QStringLiteral(" 30 %");
    ASSERT_EQ(CFSMdaten::GetFSMArt(name), 2);
    struct Ethanol {
        unsigned konz;
        float temp;
        double dichte, leit;
    };
    // Melinder (IIR 2010), ethanol-water by mass fraction.
    const Ethanol ethanol[] = {
        {20, -10, 977.6, 0.4383}, {30, -10, 969.8, 0.3917}, {40, -10, 955.8, 0.3477},
        {20, 0, 975.9, 0.4479},   {30, 0, 965.4, 0.3983},   {40, 0, 949.2, 0.3519},
        {20, 10, 972.9, 0.4574},  {30, 10, 960.1, 0.4048},  {40, 10, 942.2, 0.3560},
    };
    for (const Ethanol& r : ethanol) {
        const std::string was =
            "ethanol-water " + zahl(r.konz) + " % " + GetParam() + " at " + zahl(r.temp) + " °C";
        EXPECT_TRUE(stimmt(was + " density", kMelinder, CFSMdaten::getDichte(name, r.konz, r.temp), r.dichte,
                           prozent(0.3)));
        EXPECT_TRUE(stimmt(was + " conductivity", kMelinder, CFSMdaten::getWaermeleit(name, r.konz, r.temp),
                           r.leit, prozent(5)));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BrinePropertiesTest, ::testing::Values("de", "en", "it"));

} // namespace
} // namespace validation
