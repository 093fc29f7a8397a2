// The seasonal performance factor of every example project, as the annual results show it after
// the project document's own yearly evaluation, against the range that field measurements of heat
// pumps in houses show; and the year's energy balance of the heat pump.

#include "reference.h"
#include "support/appfixture.h"

#include <app/frame/befehlsids.h>
#include <app/models/auswertdaten.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/wquelle2.h>
#include <app/pages/auswertdlg.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <framework/commandregistry.h>

#include <cmath>
#include <map>
#include <set>

namespace validation {
namespace {

// The program started on a copy of the sample database with each example project opened in turn.
class DocumentYearTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(starte());
    }
    static CTsmStringArray projekte()
    {
        CTsmStringArray list;
        CTsmdatenProvider::get().getListe(list, LIST_PROJEKTE, 1, nullptr, 0);
        return list;
    }
    // The project's year as the document evaluates it.
    static CAuswertDaten jahr(CKorvexDoc& doc)
    {
        CKorvexErgebnisse e;
        CAuswertDaten j;
        float strom[12];
        doc.BerechneAuswertung(e, j, strom, 0, 0.0f);
        return j;
    }
};

// Seasonal performance factors measured in the field (heat delivered over the electricity of heat
// pump and source pump or fan, per year), by heat-pump type: the Fraunhofer ISE field tests of heat
// pumps in new and existing houses ("WP Effizienz" and "WP im Gebäudebestand").
struct Band {
    const char* art;
    double unten, oben;
};
const std::map<int, Band> kFeldmessung = {
    {0, {"brine/water", 3.8, 4.8}},
    {1, {"air/water", 3.0, 3.8}},
    {2, {"water/water", 4.0, 5.2}},
};

TEST_F(DocumentYearTest, EveryExampleProjectsSeasonalPerformanceLiesInTheFieldMeasuredBandOfItsType)
{
    std::set<int> seen;
    for (const CTsmString& name : projekte()) {
        SCOPED_TRACE(name.toStdString());
        CKorvexDoc* doc = oeffne(name);
        ASSERT_NE(doc, nullptr);
        const int type = doc->GetWPumpe()->getWert(DID_MedienTyp).GetIntVal();
        const auto band = kFeldmessung.find(type);
        ASSERT_NE(band, kFeldmessung.end()) << "type " << type;
        // A heat pump running longer than the option allows is reported before the results.
        const CAuswertDaten j = jahr(*doc);
        if (j.HeizLaufzeitJahr + j.WWLaufzeitJahr >
            static_cast<float>(GetOptionsManager()->GetLongOption(OPT_WPLaufzeit)))
            testUi().expectBox(fw::IDOK, CTsmString::languageText(txt::RunningTimeAboveHours).left(20));
        double spf = std::nan("");
        testUi().expectModal([&](QDialog* d) {
            if (auto* dlg = dynamic_cast<CAuswertDlg*>(d))
                spf = dlg->GetJahresarbeitszahl();
            return int(fw::IDOK);
        });
        fw::CommandRegistry::instance().execute(ID_JAHRESAUSWERTUNG);
        EXPECT_TRUE(imBand(name.toStdString() + " seasonal performance factor",
                           std::string("field measurements, ") + band->second.art, spf, band->second.unten,
                           band->second.oben));
        seen.insert(type);
        doc->OnCloseDocument();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// First law: over the year the heat the heat pump takes from its source and the electricity it
// draws make up the heat it delivers, for every kind of source. The tolerance of 0.1 % covers the
// rounding of the monthly sums in single precision.
TEST_F(DocumentYearTest, SourceHeatAndElectricityMakeUpTheDeliveredHeatForEverySourceKind)
{
    std::set<int> kinds;
    for (const CTsmString& name : projekte()) {
        CKorvexDoc* doc = oeffne(name);
        ASSERT_NE(doc, nullptr);
        kinds.insert(doc->GetWQuelle(true)->getWert(DID_QuellMediumIdx).GetIntVal());
        const CAuswertDaten j = jahr(*doc);
        const double quelle = j.HeizQuellenEnergieJahr + j.WWQuellenEnergieJahr;
        const double strom = j.HeizElEnergieJahr + j.WWElEnergieJahr;
        const double waerme = j.HeizWaermeWP + j.WWWaermeWP;
        ASSERT_GT(waerme, 1000.0);
        EXPECT_TRUE(stimmt(
            name.toStdString() + " source heat " + zahl(quelle) + " + electricity " + zahl(strom) + " kWh",
            "heat delivered by the heat pump (first law)", quelle + strom, waerme, prozent(0.1)));
        doc->OnCloseDocument();
    }
    // Probe, horizontal collector, air and ground water.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
}

} // namespace
} // namespace validation
