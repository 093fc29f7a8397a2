#include "moduldatenfake.h"
#include "modultestutil.h"

#include <app/services/pv.h>

#include <framework/userexception.h>

#include <functional>

using namespace modtest;

namespace {

class PvTest : public ModulTest {
protected:
    // The box is announced before the call, because it opens while the call is still running. The
    // text is compared afterwards with the newest box, so boxes from earlier calls don't disturb
    // the check.
    void expectError(const std::function<void()>& call, const QString& text)
    {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(call(), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, text);
    }
    FakeModulDaten daten;
};

TEST_F(PvTest, WithoutModuleEveryOperationNamesItself)
{
    IPv::LoadModule();
    EXPECT_FALSE(IPv::IstGeladen());
    EXPECT_EQ(IPv::GetDefaultPvName(), "?");
    struct Case {
        const char* label;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"IPv::InitPvAnlage", [] { IPv::InitPvAnlage(u"PV"); }},
        {"IPv::SaveDatenAs()", [] { IPv::SaveDatenAs(u"PV", u"PV2"); }},
        {"IPv::get()", [] { IPv::get(u"PV", DID_SolKollBez); }},
        {"IPv::SaveDaten()", [] { IPv::SaveDaten(u"PV"); }},
        {"IPv::reset()", [] { IPv::reset(u"PV"); }},
    };
    for (const auto& c : cases)
        expectError(c.call, box("Interface 'Photovoltaics' not initialized", c.label));
}

TEST_F(PvTest, CommandsAndRecord)
{
    Standin module(folder(), kSolar, "tsmpv.so");
    IPv::LoadModule();
    ASSERT_TRUE(IPv::IstGeladen());
    EXPECT_EQ(IPv::GetDefaultPvName(), "StandardPV_(bib)");
    module.setAnswer(1398, true);
    module.setAnswer(1399, true);
    IPv::InitPvAnlage(u"Dach Süd");
    IPv::SaveDatenAs(u"Dach Süd", u"P1_PVA");
    const QStringList log = module.log();
    // The first of the three entries is command 1396, which the load sends by itself; the two
    // calls above follow in their order.
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].startsWith("1|1396|"));
    EXPECT_EQ(log[1], "1|1398|" + fields({"Dach Süd"}));
    EXPECT_EQ(log[2], "1|1399|" + fields({"Dach Süd", "P1_PVA"}));

    module.setAnswer(1398, false, "no such system");
    expectError([] { IPv::InitPvAnlage(u"X"); },
                box("Error in interface of module 'Photovoltaics'", "no such system"));

    daten.add(u"Dach Süd", DID_SolKollBez, CTsmVariant(7u));
    EXPECT_EQ(IPv::get(u"Dach Süd", DID_SolKollBez).GetUIntVal(), 7u);
    // get() hands out a reference into the record: the 9 is written straight through it, and
    // reset() brings back the 7 that was added.
    IPv::get(u"Dach Süd", DID_SolKollBez) = 9u;
    IPv::reset(u"Dach Süd");
    EXPECT_EQ(IPv::get(u"Dach Süd", DID_SolKollBez).GetUIntVal(), 7u);
    // Both entries come from the single reset() call, which saves the record after resetting it.
    const QStringList expected{"reset Dach Süd", "save Dach Süd 1"};
    EXPECT_EQ(daten.log, expected);
}

TEST_F(PvTest, LoadingFailures)
{
    struct Case {
        bool initOk;
        const char* stem; // null: the table's own text
        QString box;
        QString name;
    };
    // A failing 1396 and an empty name stem both leave the module unloaded. With the stem
    // "Solarstrom" the load succeeds and the default name becomes "Solarstrom_(bib)".
    const Case cases[] = {
        {false, nullptr, "Error in interface of module 'Photovoltaics'", "?"},
        {true, "", "Global variables not initialized!", "?"},
        {true, "Solarstrom", "", "Solarstrom_(bib)"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const auto folder = hooks::programFolder(dir.path());
        Standin module(dir.path(), kSolar, "tsmpv.so");
        if (!c.initOk)
            module.setAnswer(1396, false, "ignored");
        if (c.stem)
            CResManager::setEntry(6530, QString::fromUtf8(c.stem));
        if (!c.box.isEmpty())
            testUi().expectBox(fw::IDOK, c.box);
        IPv::LoadModule();
        EXPECT_EQ(IPv::IstGeladen(), c.box.isEmpty());
        EXPECT_EQ(IPv::GetDefaultPvName(), c.name);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(testUi().boxes().last().text, c.box);
        }
    }
}

} // namespace
