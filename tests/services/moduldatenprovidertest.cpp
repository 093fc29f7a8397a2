/*
 * Checks CModulDatenProvider against a real library file copied into the test's folder. A consumer
 * names the ids it needs, CTsmdatenProvider::fill loads them for a section, and from then on
 * getWerte, resetWerte and save act on that loaded record. The provider is a singleton, so the
 * fixture calls remove both before and after a test.
 */
#include "datalib/globtestutil.h"

#include <app/services/moduldatenprovider.h>

#include <datalib/datenconsumer.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmwerteliste.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

namespace {

class HausConsumer : public IDatenConsumer {
public:
    void GetDatenIDs(CWordArray& ids) override { ids.append({DID_NormwaermeBedarf, DID_Klimaort}); }
    void init(CTsmwerteListe& record) override { m_Werte = record; }
};

// The proxies' record access on the sample places and houses of the provider's fixture.
class ModulDatenProviderTest : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        CTsmdatenProvider::get().remove();
        ASSERT_EQ(InitGlobalModul(m_module, nullptr, 0), 1);
        writeBytes(path("tsmdaten.bib"), readBytes(QStringLiteral(TSM_FIXTURES_DIR "/provider/orte.bib")));
        ASSERT_EQ(GlobalSetBiboDatei(CTsmString(path("tsmdaten.bib")), 1), 1);
        IModulDaten::setInstance(&m_daten);
        m_instanz = HookGuard([] { IModulDaten::setInstance(nullptr); });
    }
    void TearDown() override
    {
        m_instanz.release();
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }
    CModulDatenProvider m_daten;
    HookGuard m_instanz;
};

TEST_F(ModulDatenProviderTest, RecordsAreTheProvidersAndSavesReachTheFile)
{
    HausConsumer haus;
    CTsmdatenProvider::get().fill(haus, u"Haus Eins");
    IModulDaten& daten = IModulDaten::get(u"test");
    CTsmwerteListe& record = daten.getWerte(u"Haus Eins");
    // Comparing addresses proves that the interface hands out the provider's own record and not a
    // copy, so edits made through either are seen by both.
    EXPECT_EQ(&record, &CTsmdatenProvider::get().getWerte(u"Haus Eins"));
    CTsmwert& bedarf = record.get(DID_NormwaermeBedarf);
    EXPECT_FLOAT_EQ(bedarf.GetFloatVal(), 8.5f);

    // This edit exists in memory only, so the reset brings back the 8.5 that was loaded.
    bedarf = 9.25f;
    daten.resetWerte(u"Haus Eins");
    EXPECT_FLOAT_EQ(bedarf.GetFloatVal(), 8.5f);

    bedarf = 9.25f;
    daten.save(record, true);
    EXPECT_FALSE(bedarf.changed());
    EXPECT_TRUE(lines("tsmdaten.bib").contains("normwaermebedarf=9.250000\n"));

    // This value does not belong to the record; section and id alone decide which entry of the
    // file is written.
    CTsmwert value(7.5f);
    daten.save(u"Haus Eins", DID_NormwaermeBedarf, value, true);
    EXPECT_TRUE(lines("tsmdaten.bib").contains("normwaermebedarf=7.500000\n"));

    // A section that was never filled is the provider's error.
    testUi().expectBox(fw::IDOK, "Exception");
    EXPECT_THROW(daten.getWerte(u"Unbekannt"), fw::UserException);
}

} // namespace
