#pragma once

#include "data/binpath.h"
#include "datalib/globtestutil.h"
#include "models/modellkontextfake.h"
#include "models/projektfake.h"
#include "support/langtexts.h"

#include <app/models/auswertmanager.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmdatenprovider.h>

#include <memory>

namespace validation {

// The sample program database copied into a temporary folder and opened as the library, as the
// program opens it, with the language table of one language.
class SampleFixture : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        openSample(QStringLiteral("en"));
    }
    void TearDown() override
    {
        closeSample();
        GlobTest::TearDown();
    }

    void openSample(const QString& language)
    {
        ASSERT_TRUE(loadLanguageTexts(language));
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
    void closeSample()
    {
        GetOptionsManager()->DeleteAllOptions();
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
    }

public:
    static CTsmStringArray names(TKorvexListID kind)
    {
        CTsmStringArray list;
        CTsmdatenProvider::get().getListe(list, kind, 1, nullptr, 0);
        return list;
    }
    static void fill(IDatenConsumer& model, const CTsmString& name)
    {
        CTsmdatenProvider::get().fill(model, name);
    }

    modeltest::FakeModellKontext context;
};

// An example project's components, filled by the names its record holds, as the project
// document fills them, and its year through the evaluation engine.
struct SampleProject {
    SampleProject(SampleFixture& fixture, const CTsmString& projectName)
        : name(projectName), context(fixture.context)
    {
        SampleFixture::fill(record, name);
        SampleFixture::fill(house, record.name(DID_Haus));
        SampleFixture::fill(heatPump, record.name(DID_WPumpe));
        SampleFixture::fill(sources, record.name(DID_WQuelle));
        SampleFixture::fill(tariff, record.name(DID_Tarif));
        document.haus = &house;
        context.haus = &house;
        context.dokument = &document;
        context.leistung = [this](int kind, float source, float flow) {
            float out = 0.0f;
            heatPump.WPLeistungOhneKorr(kind, source, flow, out, -1.0f, -1.0f);
            return out;
        };
    }
    ~SampleProject()
    {
        context.haus = nullptr;
        context.dokument = nullptr;
        context.leistung = nullptr;
    }
    SampleProject(const SampleProject&) = delete;
    SampleProject& operator=(const SampleProject&) = delete;

    int type() { return heatPump.getWert(DID_MedienTyp).GetLongVal(); }
    CWQuelle2& source() { return *sources.GetErsteWQuelle(); }
    CTsmString climatePlace() { return house.getWert(DID_Klimaort).GetStringVal(); }

    // Runs the year through the evaluation engine.
    CAuswertManager& evaluate()
    {
        engine = std::make_unique<CAuswertManager>();
        engine->InitAuswertung(0, &record, &sources, &heatPump, &house, &tariff, CTsmString(), 0.0f);
        engine->DoAuswertung();
        return *engine;
    }
    // The heat pump's share of the year's heating: the heat without the additional generator over
    // all heat of the year (the months hold mean powers).
    double heatPumpShare()
    {
        const CAuswertManager& e = evaluate();
        double wp = 0.0, alle = 0.0;
        for (int m = 0; m < 12; ++m) {
            wp += e.HeizBedarfOhneZE[m];
            alle += e.HeizBedarf[m];
        }
        return wp / alle;
    }

    CTsmString name;
    modeltest::FakeModellKontext& context;
    modeltest::FakeDokument document;
    modeltest::ProjektRecord record;
    CHaus2 house;
    CWPumpe2 heatPump;
    CKombiWQuelle2 sources;
    CTarif2 tariff;
    std::unique_ptr<CAuswertManager> engine;
};

} // namespace validation
