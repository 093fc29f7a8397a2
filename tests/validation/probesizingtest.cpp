// The probe length the program sizes against the simple method of VDI 4640 part 2, for the probe
// example's heat pump in soils of every class of the method and for both of its running times.

#include "reference.h"
#include "samplefixture.h"

#include <app/models/modellwerte.h>
#include <app/models/wquelle2.h>

namespace validation {
namespace {

using ProbeSizingTest = SampleFixture;

const CTsmString kSonden(u"Example new build probes_(bib)");

// VDI 4640 part 2 (2001), table 2, general values: specific heat extraction of a double-U probe
// of 40 to 100 m in W/m, by the ground's thermal conductivity: poor ground (below 1.5 W/(m·K)),
// normal rock and water-saturated sediment (1.5 to 3.0), consolidated rock of high conductivity
// (above 3.0); for 1800 and for 2400 full-load hours a year.
double vdi4640Entzug(double lambda, double stunden)
{
    const bool lang = stunden > 1800.0;
    if (lambda < 1.5)
        return lang ? 20.0 : 25.0;
    if (lambda <= 3.0)
        return lang ? 50.0 : 60.0;
    return lang ? 70.0 : 84.0;
}

// The probe example's heat pump with its probe in soils of the sample database, sized for its
// extraction power at B0/W35 (heating output less electrical input of its table) and a year of
// 1800 or 2400 full-load hours (extraction energy = extraction power × hours).
//
// The program limits the specific extraction by the ground's conductivity alone and the yearly
// extraction per metre separately (65, 100 and 135 kWh/(m·a)); the simple method folds the
// running time into its specific extraction. Both agree within 10 % (the spread of the method's
// own rock-by-rock values around its general ones) for poor and normal ground at 1800 h.
// Elsewhere the program departs by design: in normal and high-conductivity ground its yearly limit
// asks for longer probes than the method; in poor ground at 2400 h its conductivity limit, which
// does not know the running time, keeps the 1800 h length. There the test holds what the method
// guarantees: a longer running time never asks for a shorter probe, and no probe is loaded above
// the method's highest extraction for its ground (the 1800 h value) by more than the same 10 %.
TEST_F(ProbeSizingTest, SizedProbeLengthAgainstTheVdi4640SimpleMethod)
{
    struct Boden {
        const char16_t* name;
        bool vergleichbar1800; // the methods agree at 1800 h
    };
    const Boden boeden[] = {
        {u"sand (moist)_(bib)", true}, {u"clay/loam (dry)_(bib)", true}, {u"marl_(bib)", true},
        {u"sandstone_(bib)", true},    {u"limestone_(bib)", true},       {u"granite_(bib)", false},
        {u"quartzite_(bib)", false},
    };
    SampleProject project(*this, kSonden);
    CWQuelle2& source = project.source();
    ASSERT_EQ(source.getWert(DID_QuellMediumIdx).GetLongVal(), 0);
    float heiz = 0.0f, strom = 0.0f;
    ASSERT_TRUE(project.heatPump.getTabellenWert(CWPumpe2::WP_HEIZ, 0.0f, 35.0f, heiz));
    ASSERT_TRUE(project.heatPump.getTabellenWert(CWPumpe2::WP_ELEKTRO, 0.0f, 35.0f, strom));
    const double entzug = heiz - strom; // kW

    int klassen[3] = {0, 0, 0};
    for (const Boden& b : boeden) {
        const double lambda =
            WertFloat(CTsmdatenProvider::get().getWert(CTsmString(b.name), DID_Waermeleitzahl));
        ++klassen[lambda < 1.5 ? 0 : (lambda <= 3.0 ? 1 : 2)];
        // The probe stands in this soil alone: every layer of it.
        for (const TKorvexDatenID schicht : {DID_Boden1, DID_Boden2, DID_Boden3, DID_Boden4})
            source.getWert(schicht) = CTsmString(b.name);
        ASSERT_NEAR(WertFloat(source.getWert(DID_Waermeleitzahl)), lambda, 1e-4);
        double vorher = 0.0;
        for (const double stunden : {1800.0, 2400.0}) {
            float flaeche = 0.0f, laenge = 0.0f;
            source.DimensioniereWQuelle(-1, static_cast<float>(entzug), static_cast<float>(entzug * stunden),
                                        -1.0f, false, CTsmString(), flaeche, laenge);
            const double vdi = entzug * 1000.0 / vdi4640Entzug(lambda, stunden);
            const std::string was = "probe length in " + CTsmString(b.name).toStdString() + " (" +
                                    zahl(lambda) + " W/(m K)), " + zahl(stunden) + " h a year";
            const std::string quelle =
                "VDI 4640 part 2, table 2, " + zahl(vdi4640Entzug(lambda, stunden)) + " W/m";
            if (stunden <= 1800.0 && b.vergleichbar1800) {
                EXPECT_TRUE(stimmt(was, quelle, laenge, vdi, prozent(10)));
            } else {
                const double vdi1800 = entzug * 1000.0 / vdi4640Entzug(lambda, 1800.0);
                EXPECT_TRUE(mindestens(was + " (the methods depart here)",
                                       quelle + "; at least the 1800 h length less 10 %", laenge,
                                       0.9 * vdi1800));
            }
            EXPECT_GE(laenge, vorher) << was;
            vorher = laenge;
        }
    }
    EXPECT_GE(klassen[0], 1);
    EXPECT_GE(klassen[1], 1);
    EXPECT_GE(klassen[2], 1);
}

} // namespace
} // namespace validation
