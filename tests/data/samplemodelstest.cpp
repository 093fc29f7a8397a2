// Opens the sample program database as the program does, in each of its three languages, and
// fills every record of the lists that have a model through that model: none may raise a box.

#include "datalib/globtestutil.h"

#include <app/models/haus2.h>
#include <app/models/tarif2.h>
#include <app/models/wpumpe2.h>
#include <app/models/wqberechnung.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmdatenprovider.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>

namespace {

QString binPath(const QString& fileName)
{
    QByteArray dir = qgetenv("TSM_BIN_DIR");
    if (dir.isEmpty())
        dir = TSM_BUILD_BIN_DIR;
    return QDir(QString::fromLocal8Bit(dir)).filePath(fileName);
}

// The sample database copied into a temporary folder and opened as the library, with the
// language table of one language, the global texts and the program options loaded.
class SampleModelsTest : public GlobTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        QFile table(QStringLiteral(TSM_SOURCE_DIR "/resources/%1/lang.txt").arg(GetParam()));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
            const qsizetype sep = line.indexOf(u"##");
            if (sep > 0)
                CResManager::setEntry(line.left(sep).toUInt(), line.mid(sep + 2));
        }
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

    CTsmStringArray names(TKorvexListID kind)
    {
        CTsmStringArray list;
        CTsmdatenProvider::get().getListe(list, kind, 1, nullptr, 0);
        return list;
    }
    void fill(IDatenConsumer& model, const CTsmString& name) { CTsmdatenProvider::get().fill(model, name); }
};

TEST_P(SampleModelsTest, EveryHouseHeatPumpAndTariffFillsItsModel)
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
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleModelsTest, ::testing::Values("de", "en", "it"));

} // namespace
