// Opens the sample program database as the program does, in each of its three languages: every
// record of the lists that have a model fills that model, and every example project evaluates,
// without a box.

#include "binpath.h"
#include "datalib/globtestutil.h"
#include "models/modellkontextfake.h"
#include "models/projektfake.h"
#include "support/langtexts.h"

#include <app/frame/jahresrechnung.h>
#include <app/models/auswertdaten.h>
#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/models/wqberechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <app/services/wpdokument.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmdatenprovider.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>
#include <set>

namespace {

// A project's record with the values the annual evaluation reads besides the components' names:
// the source pump's and the heating pump's power (W), the heating pump's running hours and the
// defrosting electricity, given (kWh) or estimated.
class ProjektRecordJahr : public modeltest::ProjektRecord {
public:
    void GetDatenIDs(CWordArray& ids) override
    {
        ProjektRecord::GetDatenIDs(ids);
        for (const TKorvexDatenID id :
             {DID_LeistungSP2, DID_LeistungHUP2, DID_LaufzeitHUP, DID_BerechAT, DID_StromAbtauen})
            ids << id;
    }
    float zahl(TKorvexDatenID id) const { return static_cast<float>(m_Werte.get(id).GetLongVal()); }
    bool schalter(TKorvexDatenID id) const { return m_Werte.get(id).GetLongVal() != 0; }
};

// The year of a run, summed by the program's own yearly summation (the sample projects have no
// solar system and no hybrid operation).
CAuswertDaten Jahresauswertung(const CAuswertManager& engine, CWPumpe2& wp, CHaus2& haus,
                               const ProjektRecordJahr& projekt)
{
    CKorvexErgebnisse monate;
    engine.GetErgebnisse(monate);
    SJahresEingaben in;
    in.ave = wp.getWert(DID_AVE).GetLongVal() != 0;
    in.vse = wp.getWert(DID_VSE).GetLongVal() != 0;
    in.wpArt = wp.getWert(DID_MedienTyp).GetLongVal();
    in.leistungSP = projekt.zahl(DID_LeistungSP2);
    in.leistungHUP = projekt.zahl(DID_LeistungHUP2);
    in.laufzeitHUP = projekt.zahl(DID_LaufzeitHUP);
    in.erdEinspeisZuschlag = haus.GetErdEinspeisZuschlag(CTsmString());
    in.stromAbtauen = projekt.zahl(DID_StromAbtauen);
    in.berechneAbtauen = projekt.schalter(DID_BerechAT);
    CAuswertDaten jahr;
    float strom[12];
    CJahresRechnung::SummiereJahr(monate, in, jahr, strom);
    return jahr;
}

// The seasonal performance factor: the heat the heat pump delivers over its electricity, the
// source pump's (unless the heat pump's data hold it) and the defrosting electricity (unless the
// heat pump's data hold it) included.
double Jahresarbeitszahl(const CAuswertDaten& r)
{
    float strom = r.HeizElEnergieJahr + r.WWElEnergieJahr;
    if (!r.VSE)
        strom += r.StromQuellenpumpe;
    if (!r.AVE)
        strom += r.StromAbtauen;
    return GetArbeitszahl(r.HeizWaermeWP + r.WWWaermeWP, strom, 0.0f);
}

// The sample database copied into a temporary folder and opened as the library, with the
// language table of one language, the global texts and the program options loaded.
class SampleModelsTest : public GlobTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        ASSERT_TRUE(loadLanguageTexts(QString::fromLatin1(GetParam())));
        const QByteArray bytes = readBytes(binPath(QStringLiteral("tsmdaten.bib")));
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_EQ(InitGlobalModul(m_module, nullptr, 0), 1);
        writeBytes(path(QStringLiteral("tsmdaten.bib")), bytes);
        ASSERT_EQ(GlobalSetBiboDatei(CTsmString(path(QStringLiteral("tsmdaten.bib"))), 1), 1);
        InitGlobaleTexte();
        CTsmdatenProvider::get().remove();
        CTsmdatenProvider2::release();
        GetOptionsManager()->LoadOptions();
    }
    void TearDown() override
    {
        GetOptionsManager()->DeleteAllOptions();
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }

    modeltest::FakeModellKontext fakeContext;

public:
    CTsmStringArray names(TKorvexListID kind)
    {
        CTsmStringArray list;
        CTsmdatenProvider::get().getListe(list, kind, 1, nullptr, 0);
        return list;
    }
    void fill(IDatenConsumer& model, const CTsmString& name) { CTsmdatenProvider::get().fill(model, name); }
};

TEST_P(SampleModelsTest, EveryHouseHeatPumpTariffAndHeatSourceFillsItsModel)
{
    const CTsmStringArray houses = names(LIST_HAEUSER);
    ASSERT_FALSE(houses.isEmpty());
    for (const CTsmString& name : houses) {
        SCOPED_TRACE(name.toStdString());
        CHaus2 house;
        fill(house, name);
        EXPECT_TRUE(house.IstInitialisiert());
        EXPECT_TRUE(house.DatenOK(true, CTsmString(), true));
        float temps[12];
        house.GetKlimaMonatsTemps(temps);
        for (const float t : temps)
            EXPECT_TRUE(std::isfinite(t) && t > -20 && t < 30);
    }

    const CTsmStringArray heatPumps = names(LIST_WPUMPEN);
    ASSERT_GE(heatPumps.size(), 12);
    for (const CTsmString& name : heatPumps) {
        SCOPED_TRACE(name.toStdString());
        CWPumpe2 heatPump;
        fill(heatPump, name);
        EXPECT_TRUE(heatPump.istInitialisiert());
    }

    const CTsmStringArray tariffs = names(LIST_TARIFE);
    ASSERT_GE(tariffs.size(), 3);
    for (const CTsmString& name : tariffs) {
        SCOPED_TRACE(name.toStdString());
        CTarif2 tariff;
        fill(tariff, name);
        EXPECT_TRUE(tariff.IstInitialisiert());
        EXPECT_TRUE(tariff.GetSperrStunden() >= 0 && tariff.GetSperrStunden() < 24);
    }

    const CTsmStringArray sources = names(LIST_WQUELLEN);
    ASSERT_GE(sources.size(), 4);
    for (const CTsmString& name : sources) {
        SCOPED_TRACE(name.toStdString());
        CKombiWQuelle2 combined;
        fill(combined, name);
        ASSERT_GE(combined.GetCount(), 1);
        EXPECT_TRUE(combined.GetErsteWQuelle()->IstInitialisiert());
    }
}

// A project's components filled by the names its record holds, as the project document does.
struct Project {
    Project(SampleModelsTest& test, const CTsmString& name)
    {
        test.fill(record, name);
        test.fill(house, record.name(DID_Haus));
        test.fill(heatPump, record.name(DID_WPumpe));
        test.fill(sources, record.name(DID_WQuelle));
        test.fill(tariff, record.name(DID_Tarif));
    }
    ProjektRecordJahr record;
    CHaus2 house;
    CWPumpe2 heatPump;
    CKombiWQuelle2 sources;
    CTarif2 tariff;
};

TEST_P(SampleModelsTest, EveryProjectsHeatSourcesFitTheirHeatPumpAndPassTheirChecks)
{
    const CTsmStringArray projects = names(LIST_PROJEKTE);
    ASSERT_GE(projects.size(), 4);
    for (const CTsmString& name : projects) {
        SCOPED_TRACE(name.toStdString());
        Project p(*this, name);
        CHaus2& house = p.house;
        CWPumpe2& heatPump = p.heatPump;
        CKombiWQuelle2& sources = p.sources;
        ASSERT_TRUE(sources.IstInitialisiert());
        ASSERT_GE(sources.GetCount(), 1);

        const int type = heatPump.getWert(DID_MedienTyp).GetLongVal();
        const bool direct = type == 3;
        CWQuelle2& first = *sources.GetErsteWQuelle();
        const int kind = first.getWert(DID_QuellMediumIdx).GetLongVal();
        EXPECT_TRUE(CWQuelle2::CheckQuellenMedium(type, kind, false));
        first.DatenOK(direct, true);
        EXPECT_EQ(sources.IstBiValent() || sources.IstMonoEnergetisch(), !sources.IstMonoValent());

        // The undisturbed source temperatures of the house's place lie where such sources are.
        fakeContext.haus = &house;
        float temps[12];
        first.GetQuellenTempsU(temps, 20, -1, true, house.getWert(DID_Klimaort).GetStringVal());
        for (const float t : temps) {
            EXPECT_TRUE(std::isfinite(t) && t > -15 && t < 25) << t;
        }
        if (CWQuelle2::IstSoleQuelle(kind)) {
            const float conductivity = first.getWert(DID_Waermeleitzahl).GetFloatVal();
            EXPECT_TRUE(conductivity > 0.3f && conductivity < 4.0f) << conductivity;
            EXPECT_GT(first.GetMSEGrenzLeistung(house.getWert(DID_Klimaort).GetStringVal(), direct), 1000);
        }
        fakeContext.haus = nullptr;
    }
}

// Every example project's year through the evaluation engine, as the project document runs it:
// no box, every monthly figure finite, the energy of each month balanced, and a seasonal
// performance factor a planner would expect of the heat pump's type.
TEST_P(SampleModelsTest, EveryExampleProjectsYearEvaluatesPlausibly)
{
    std::set<int> typesSeen;
    bool bivalentUsesTheBoiler = false;
    for (const CTsmString& name : names(LIST_PROJEKTE)) {
        SCOPED_TRACE(name.toStdString());
        Project p(*this, name);
        CHaus2& house = p.house;
        CWPumpe2& heatPump = p.heatPump;
        CKombiWQuelle2& sources = p.sources;

        modeltest::FakeDokument document;
        document.haus = &house;
        fakeContext.haus = &house;
        fakeContext.dokument = &document;
        fakeContext.leistung = [&](int kind, float source, float flow) {
            float out = 0.0f;
            heatPump.WPLeistungOhneKorr(kind, source, flow, out, -1.0f, -1.0f);
            return out;
        };

        CAuswertManager engine;
        engine.InitAuswertung(0, &p.record, &sources, &heatPump, &house, &p.tariff, CTsmString(), 0.0f);
        engine.DoAuswertung();
        EXPECT_TRUE(engine.IstAktuell(0));

        for (const auto& [label, values] : engine.GetMonatsFelder()) {
            for (int m = 0; m < 12; ++m)
                EXPECT_TRUE(std::isfinite(values[m])) << label << " month " << m;
        }

        for (int m = 0; m < 12; ++m) {
            EXPECT_GE(engine.HeizBedarf[m] + 1e-4f, engine.HeizBedarfOhneZE[m]) << "month " << m;
            EXPECT_TRUE(engine.HeizLaufzeit[m] + engine.WWLaufzeit[m] <= 720.5f) << "month " << m;
            EXPECT_GT(engine.WWMonatsEnergie[m], 0) << "month " << m;
        }
        // The year as the annual evaluation sums it; the factor is the delivered heat over the
        // electricity, the source pump's included, as the yearly results show it.
        const CAuswertDaten year = Jahresauswertung(engine, heatPump, house, p.record);
        const double boilerHeating = year.HeizWaermeZE, boilerWater = year.WWWaermeZE;
        ASSERT_GT(year.HeizElEnergieJahr + year.WWElEnergieJahr, 100);
        const double spf = Jahresarbeitszahl(year);
        const int type = heatPump.getWert(DID_MedienTyp).GetLongVal();
        typesSeen.insert(type);
        const bool floorHeated = house.getWert(DID_FussbodenHeiz).GetLongVal() != 0;
        switch (type) {
        case 0:
            if (floorHeated) {
                EXPECT_TRUE(spf >= 3.8 && spf <= 5.0) << spf;
            }
            break;
        case 1:
            EXPECT_TRUE(spf >= 2.7 && spf <= 4.0) << spf;
            break;
        case 2:
            EXPECT_TRUE(spf >= 3.8 && spf <= 6.0) << spf;
            break;
        default:
            ADD_FAILURE() << "type " << type;
        }

        if (sources.IstMonoValent()) {
            EXPECT_NEAR(boilerHeating, 0, 0.5);
            EXPECT_NEAR(boilerWater, 0, 0.5);
        } else {
            bivalentUsesTheBoiler |= boilerHeating > 1;
        }
        fakeContext.haus = nullptr;
        fakeContext.dokument = nullptr;
    }
    EXPECT_EQ(typesSeen, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(bivalentUsesTheBoiler);
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleModelsTest, ::testing::Values("de", "en", "it"));

} // namespace
