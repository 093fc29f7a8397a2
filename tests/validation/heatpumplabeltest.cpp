// The sample database's heat pumps against the minimum coefficients of performance of the
// European quality label for heat pumps (rating to EN 14511 at 35 °C flow).

#include "reference.h"
#include "samplefixture.h"

#include <app/models/wpdatenarray.h>
#include <app/models/wpleistdaten.h>

#include <map>
#include <set>

namespace validation {
namespace {

using HeatPumpLabelTest = SampleFixture;

// EHPA quality label, minimum COP at the rating point: brine/water B0/W35 4.0, water/water
// W10/W35 4.5, air/water A2/W35 3.0. Direct evaporation and exhaust air have no minimum here.
struct Guetesiegel {
    const char* punkt;
    float quellTemp;
    double minCOP;
};
const std::map<int, Guetesiegel> kGuetesiegel = {
    {0, {"B0/W35", 0.0f, 4.0}},
    {1, {"A2/W35", 2.0f, 3.0}},
    {2, {"W10/W35", 10.0f, 4.5}},
};
constexpr const char* kEHPA = "EHPA quality label minimum";

TEST_F(HeatPumpLabelTest, EveryHeatPumpMeetsTheLabelAtItsRatingPointAndItsCOPIsHeatOverElectricity)
{
    std::set<int> rated;
    const CTsmStringArray heatPumps = names(LIST_WPUMPEN);
    ASSERT_FALSE(heatPumps.isEmpty());
    for (const CTsmString& name : heatPumps) {
        SCOPED_TRACE(name.toStdString());
        CWPumpe2 heatPump;
        fill(heatPump, name);
        const int type = heatPump.getWert(DID_MedienTyp).GetLongVal();

        // Each row's COPs are its heating output over its electrical input (both columns; the
        // table holds three decimals). The table has twelve slots; the rows fill the first.
        const CWPDatenArray& rows = heatPump.GetLeistDaten();
        int filled = 0;
        for (int i = 0; i < rows.GetSize(); ++i) {
            const CWPLeistDaten* row = rows[i];
            if (!row)
                continue;
            ++filled;
            const std::string was = name.toStdString() + " at source " + zahl(row->m_fQuellTemp) + " °C";
            EXPECT_TRUE(stimmt(was + " COP W35", "heating output / electrical input", row->GetCOP35(),
                               row->m_fHeizLeist35 / row->m_fElLeist35, prozent(0.1)));
            EXPECT_TRUE(stimmt(was + " COP W" + zahl(row->m_fVorlaufTemp2),
                               "heating output / electrical input", row->GetCOP2(),
                               row->m_fHeizLeist2 / row->m_fElLeist2, prozent(0.1)));
        }

        EXPECT_GE(filled, 3);

        const auto label = kGuetesiegel.find(type);
        if (label == kGuetesiegel.end())
            continue;
        float cop = 0.0f;
        ASSERT_TRUE(heatPump.GetTabellenCOP(label->second.quellTemp, 35.0f, cop)) << label->second.punkt;
        const std::string was = name.toStdString() + " COP " + label->second.punkt;
        EXPECT_TRUE(mindestens(was, kEHPA, cop, label->second.minCOP));
        rated.insert(type);
    }
    EXPECT_EQ(rated, (std::set<int>{0, 1, 2}));
}

} // namespace
} // namespace validation
