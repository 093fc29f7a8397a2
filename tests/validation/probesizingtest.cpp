// The probe length the program sizes for the sample database's probe projects against the simple
// method of VDI 4640 part 2 for the soil the probes stand in.

#include "reference.h"
#include "samplefixture.h"

namespace validation {
namespace {

using ProbeSizingTest = SampleFixture;

// VDI 4640 part 2, specific extraction of a double-U probe in W/m, by the soil's thermal
// conductivity: poor (below 1.5 W/(m·K)), normal (1.5 to 3.0), high (above 3.0); for 1800 and for
// 2400 full-load hours a year.
double vdi4640Entzug(double lambda, double stunden)
{
    const bool lang = stunden > 1800.0;
    if (lambda < 1.5)
        return lang ? 20.0 : 25.0;
    if (lambda <= 3.0)
        return lang ? 50.0 : 60.0;
    return lang ? 70.0 : 84.0;
}

TEST_F(ProbeSizingTest, SizedProbeLengthMatchesTheVdi4640SimpleMethod)
{
    int probeProjects = 0;
    for (const CTsmString& name : names(LIST_PROJEKTE)) {
        SampleProject project(*this, name);
        CWQuelle2& source = project.source();
        if (source.getWert(DID_QuellMediumIdx).GetLongVal() != 0)
            continue;
        ++probeProjects;
        const CAuswertDaten year = project.evaluate();
        const double stunden = year.HeizLaufzeitJahr + year.WWLaufzeitJahr;
        // The simple method holds for heat pumps running up to 2400 h a year.
        ASSERT_LE(stunden, 2400.0) << name.toStdString();

        // Design extraction: the heat pump's source output at B0 and the design flow temperature;
        // the year's extraction from the evaluation.
        const float vorlauf = project.house.GetAuslegungVorlauf();
        float entzug = 0.0f;
        project.heatPump.WPLeistung(CWPumpe2::WP_QUELLE, 0.0f, vorlauf, vorlauf,
                                    project.house.GetAuslegungRuecklauf(), entzug, -1.0f, -1.0f);
        ASSERT_GT(entzug, 1.0f);
        float flaeche = 0.0f, laenge = 0.0f;
        source.DimensioniereWQuelle(-1, entzug, year.HeizQuellenEnergieJahr + year.WWQuellenEnergieJahr,
                                    -1.0f, false, CTsmString(), flaeche, laenge);

        const double lambda = source.getWert(DID_Waermeleitzahl).GetFloatVal();
        const double vdi = entzug * 1000.0 / vdi4640Entzug(lambda, stunden);
        EXPECT_TRUE(stimmt(name.toStdString() + " probe length (soil " + zahl(lambda) + " W/(m K), " +
                               zahl(stunden) + " h a year)",
                           "VDI 4640 part 2 simple method, " + zahl(vdi4640Entzug(lambda, stunden)) + " W/m",
                           laenge, vdi, prozent(10)));
    }
    EXPECT_GE(probeProjects, 1);
}

} // namespace
} // namespace validation
