// The seasonal performance factor of every example project against the range that field
// measurements of heat pumps in houses show.

#include "reference.h"
#include "samplefixture.h"

#include <map>
#include <set>

namespace validation {
namespace {

using SeasonalPerformanceTest = SampleFixture;

// Seasonal performance factors measured in the field (heat delivered over the electricity of heat
// pump and source pump or fan, per year), by heat-pump type; Fraunhofer ISE field tests of heat
// pumps in new and existing houses.
struct Band {
    const char* art;
    double unten, oben;
};
const std::map<int, Band> kFeldmessung = {
    {0, {"brine/water", 3.8, 4.8}},
    {1, {"air/water", 3.0, 3.8}},
    {2, {"water/water", 4.0, 5.2}},
};

TEST_F(SeasonalPerformanceTest, EveryExampleProjectLiesInTheFieldMeasuredBandOfItsType)
{
    std::set<int> seen;
    for (const CTsmString& name : names(LIST_PROJEKTE)) {
        SampleProject project(*this, name);
        const int type = project.type();
        const auto band = kFeldmessung.find(type);
        ASSERT_NE(band, kFeldmessung.end()) << name.toStdString() << " type " << type;
        const CAuswertDaten year = project.evaluate();
        // The program's factor: heat delivered without the additional generator over the heat
        // pump's electricity with the source pump's (and an air heat pump's defrosting).
        const double spf = datatest::Jahresarbeitszahl(year);
        EXPECT_TRUE(imBand(name.toStdString() + " seasonal performance factor",
                           std::string("field measurements, ") + band->second.art, spf, band->second.unten,
                           band->second.oben));
        seen.insert(type);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

} // namespace
} // namespace validation
