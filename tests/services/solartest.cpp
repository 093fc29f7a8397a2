#include "moduldatenfake.h"
#include "modultestutil.h"

#include <app/services/solar.h>

#include <datalib/solaregewinne.h>
#include <framework/userexception.h>

#include <functional>

using namespace modtest;

namespace {

const QString kInterfaceError = "Error in interface of module 'Solar'";

class SolarTest : public ModulTest {
protected:
    void load()
    {
        module = std::make_unique<Standin>(folder(), kSolar, "tsmsolar.so");
        ISolar::LoadModule();
        ASSERT_TRUE(ISolar::IstGeladen());
        daten.add(u"Anlage", DID_SolTauschVerlust, CTsmVariant(4u));
        daten.add(u"Anlage", DID_SolTauschVerlustH, CTsmVariant(6u));
        daten.add(u"Anlage", DID_SolTauschVerlustE, CTsmVariant(20u));
        daten.add(u"Anlage", DID_SolKollBez, CTsmVariant(CTsmString(u"Flach 1")));
    }
    // The module's calls without the initialisation.
    QStringList calls()
    {
        // Drops the entry written by the load, so load() must have run before this is called.
        QStringList log = module->log();
        log.removeFirst();
        return log;
    }
    // Announces the box first, since it opens during the call, and then checks both the exception
    // and the exact text of the newest box.
    void expectError(const std::function<void()>& call, const QString& text)
    {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(call(), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, text);
    }

    std::unique_ptr<Standin> module;
    FakeModulDaten daten;
};

TEST_F(SolarTest, WithoutModuleEveryOperationNamesItself)
{
    ISolar::LoadModule();
    EXPECT_FALSE(ISolar::IstGeladen());
    EXPECT_EQ(ISolar::GetVersion(), "?");
    // These two are declared outside the table because some of its lambdas hold them by reference
    // and run later, in the loop.
    CSolareGewinne gains(1);
    CKollektorErtragArray rows;
    struct Case {
        const char* label;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"ISolar::InitSolarAnlage", [] { ISolar::InitSolarAnlage(u"A"); }},
        {"ISolar::InitKollektor", [] { ISolar::InitKollektor(u"K"); }},
        {"ISolar::GetSolareGewinne", [&] { ISolar::GetSolareGewinne(u"A", 1, gains); }},
        {"ISolar::SetSolareGewinne", [&] { ISolar::SetSolareGewinne(u"A", 1, gains); }},
        {"ISolar::GetKollektorErtraege(3)", [&] { ISolar::GetKollektorErtraege(u"K", 50, gains); }},
        {"ISolar::GetKollektorErtraege(2)", [&] { ISolar::GetKollektorErtraege(u"K", rows); }},
        {"ISolar::SetKollektorErtraege", [] { ISolar::SetKollektorErtraege(u"K", {}); }},
        {"ISolar::SaveDatenAs()", [] { ISolar::SaveDatenAs(u"A", u"B"); }},
        {"ISolar::get()", [] { ISolar::get(u"Anlage", DID_SolKollBez); }},
        {"ISolar::set()", [] { ISolar::set(u"Anlage", DID_SolKollBez, CTsmVariant(1u), true); }},
        {"ISolar::SaveDaten()", [] { ISolar::SaveDaten(u"Anlage"); }},
        {"ISolar::reset()", [] { ISolar::reset(u"Anlage"); }},
        {"ISolar::GetTauscherVerluste", [] { ISolar::GetTauscherVerluste(u"Anlage", 1); }},
        {"ISolar::GetErdEinspeiseTemp", [] { ISolar::GetErdEinspeiseTemp(u"Anlage", 1); }},
    };
    for (const auto& c : cases)
        expectError(c.call, box("Interface 'Solar' not initialized", c.label));
    // The missing module is noticed before the record is touched: get, set, SaveDaten and reset
    // all failed without an entry in the fake's log.
    EXPECT_TRUE(daten.log.isEmpty());
}

TEST_F(SolarTest, CommandsSendTheirArguments)
{
    load();
    for (uint32_t command : {14u, 49u, 16u, 40u, 46u})
        module->setAnswer(command, true);
    ISolar::InitSolarAnlage(u"Anlage");
    ISolar::InitKollektor(u"Flach 1");
    CSolareGewinne gains(1);
    // Only the first and the last month are set. The values are sent with two decimals, so 12.5
    // and 300 become "12.50#300.00#".
    gains.SetGewinn(0, 12.5f, 300.0f, 1);
    gains.SetGewinn(11, -1.0f, 0.13f, 1);
    ISolar::SetSolareGewinne(u"Anlage", 3, gains);
    CTsmStringArray rows;
    rows.Add(u"30#1#2#3#4#5#6#7#8#9#10#11#12#");
    rows.Add(u"");
    ISolar::SetKollektorErtraege(u"Flach 1", rows);
    ISolar::SaveDatenAs(u"Anlage", u"Anlage_P1");

    QStringList months{"12.50#300.00#"};
    // Months without a gain are sent as empty fields. That keeps December in twelfth place, since
    // the receiver has only the position to tell the months apart.
    for (int i = 1; i < 11; ++i)
        months << "";
    months << "-1.00#0.13#";
    // The empty second yield row is sent as an empty field too, not skipped.
    const QStringList expected{
        "1|14|" + fields({"Anlage"}),
        "1|49|" + fields({"Flach 1"}),
        "1|16|" + fields(QStringList{"Anlage", "3"} + months),
        "1|40|" + fields({"Flach 1", "30#1#2#3#4#5#6#7#8#9#10#11#12#", ""}),
        "1|46|" + fields({"Anlage", "Anlage_P1"}),
    };
    EXPECT_EQ(calls(), expected);

    // Replaces the successful answer set above. The module's text becomes the detail line of the
    // box; when it is empty, as for 49 below, only the general error remains.
    module->setAnswer(46, false, "name in use");
    expectError([] { ISolar::SaveDatenAs(u"Anlage", u"B"); }, box(kInterfaceError, "name in use"));
    module->setAnswer(49, false, "");
    expectError([] { ISolar::InitKollektor(u""); }, kInterfaceError);
}

TEST_F(SolarTest, MonthlyGains)
{
    load();
    QStringList eleven;
    // Month i gets the temperature 10 + i and the gain 100 * i, so index 3 is "13#300#". There is
    // deliberately no twelfth field.
    for (int i = 0; i < 11; ++i)
        eleven << QString("%1#%2#").arg(10 + i).arg(100 * i);
    module->setAnswer(15, true, fields(eleven));
    CSolareGewinne gains(1);
    // December is filled beforehand to show that a short answer overwrites only the months it
    // contains.
    gains.SetGewinn(11, 7.0f, 70.0f, 1);
    ISolar::GetSolareGewinne(u"Anlage", 2, gains);
    EXPECT_EQ(calls().last(), "1|15|" + fields({"Anlage", "2"}));
    EXPECT_FLOAT_EQ(gains.GetGewinnTemp(3), 13.0f);
    EXPECT_FLOAT_EQ(gains.GetGewinnWert(3), 300.0f);
    // December was not in the answer and stays.
    EXPECT_FLOAT_EQ(gains.GetGewinnWert(11), 70.0f);

    // A thirteenth field is the record's month error.
    module->setAnswer(15, true, fields(eleven + QStringList{"1#2#", "3#4#"}));
    // Eleven fields plus two make thirteen. The twelfth is still a valid month, and the error
    // comes from the record itself, not from the interface.
    testUi().expectBox(fw::IDOK, "CSolareGewinne::SetGewinn(str)");
    EXPECT_THROW(ISolar::GetSolareGewinne(u"Anlage", 2, gains), fw::UserException);

    // Yields at one temperature.
    module->setAnswer(32, true, fields({"10.5", "x", "30"}));
    CSolareGewinne yields(1);
    // The 45 asked for is entered as the temperature of the months that were answered. The
    // unreadable "x" counts as 0 and still occupies its month, whereas month 3 has no field and
    // stays without an entry.
    ISolar::GetKollektorErtraege(u"Flach 1", 45, yields);
    EXPECT_EQ(calls().last(), "1|32|" + fields({"Flach 1", "45"}));
    EXPECT_FLOAT_EQ(yields.GetGewinnTemp(0), 45.0f);
    EXPECT_FLOAT_EQ(yields.GetGewinnWert(0), 10.5f);
    EXPECT_FLOAT_EQ(yields.GetGewinnWert(1), 0.0f);
    EXPECT_FLOAT_EQ(yields.GetGewinnWert(2), 30.0f);
    EXPECT_FALSE(yields.IstTempEingetragen(3));
}

TEST_F(SolarTest, CollectorYieldRows)
{
    load();
    QStringList answer;
    // Each row takes 13 fields, a temperature followed by twelve yields. Row 1 starts with 30 + 20
    // = 50, and its last yield is 100 + 11 + 0.5 = 111.5.
    for (int row = 0; row < 2; ++row) {
        answer << QString::number(30 + 20 * row);
        for (int m = 0; m < 12; ++m)
            answer << QString::number(row * 100 + m + 0.5);
    }
    module->setAnswer(39, true, fields(answer));
    CKollektorErtragArray rows;
    // A row left over from earlier use; the call has to discard it, otherwise three rows would
    // come back instead of two.
    rows.push_back(std::make_unique<TKollektorErtrag>());
    ISolar::GetKollektorErtraege(u"Flach 1", rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->wTemp, 30);
    EXPECT_EQ(rows[1]->wTemp, 50);
    EXPECT_FLOAT_EQ(rows[0]->fErtrag[0], 0.5f);
    EXPECT_FLOAT_EQ(rows[1]->fErtrag[11], 111.5f);

    struct Case {
        QString answer;
        size_t rows;
        QString box;
    };
    // An empty temperature stops at the first row. Twenty fields are one full row of 13 plus 7, so
    // the first row is kept and the second is reported as incomplete. An empty box text marks the
    // case in which the module refuses and its answer is the error text.
    const Case cases[] = {
        {fields(QStringList{""} + answer.mid(1)), 0, "Exception"},
        {fields(answer.mid(0, 20)), 1, box(kInterfaceError, "ISolar::GetKollektorErtraege(2)")},
        {"unknown collector", 0, ""},
    };
    for (const auto& c : cases) {
        module->setAnswer(39, c.box.isEmpty() ? false : true, c.answer);
        // Adds an old row each time, so the expected counts also show that failing calls clear
        // what was there before.
        rows.push_back(std::make_unique<TKollektorErtrag>());
        expectError([&] { ISolar::GetKollektorErtraege(u"Flach 1", rows); },
                    c.box.isEmpty() ? box(kInterfaceError, c.answer) : c.box);
        EXPECT_EQ(rows.size(), c.rows);
    }
}

TEST_F(SolarTest, RecordValues)
{
    load();
    // The second argument selects one of the three loss values of the record; a selector of 0 has
    // no value and is an error.
    EXPECT_EQ(ISolar::GetTauscherVerluste(u"Anlage", 1), 4u);
    EXPECT_EQ(ISolar::GetTauscherVerluste(u"Anlage", 2), 6u);
    EXPECT_EQ(ISolar::GetTauscherVerluste(u"Anlage", 3), 20u);
    expectError([] { ISolar::GetTauscherVerluste(u"Anlage", 0); },
                box("Switch constant wrong", "ISolar::GetTauscherVerluste"));
    EXPECT_EQ(ISolar::get(u"Anlage", DID_SolKollBez).GetStringVal(), u"Flach 1");

    // The ground feed-in temperature: the month's gain temperature, else value 28.
    QStringList answer{"", "", "", "", "", "", "17.9#250#"};
    module->setAnswer(15, true, fields(answer));
    // Index 6 holds 17.9, and the fraction is cut off, not rounded. Index 5 is an empty field and
    // index 7 lies past the end of the answer, so both fall back to the 20 from the record. Index
    // 12 is no month and is refused.
    EXPECT_EQ(ISolar::GetErdEinspeiseTemp(u"Anlage", 6), 17);
    EXPECT_EQ(calls().last(), "1|15|" + fields({"Anlage", "3"}));
    EXPECT_EQ(ISolar::GetErdEinspeiseTemp(u"Anlage", 5), 20);
    EXPECT_EQ(ISolar::GetErdEinspeiseTemp(u"Anlage", 7), 20);
    expectError([] { ISolar::GetErdEinspeiseTemp(u"Anlage", 12); },
                box("Required data missing or data wrong", "ISolar::GetErdEinspeiseTemp(P1)"));
}

TEST_F(SolarTest, SettingTheCollectorTellsTheModule)
{
    load();
    // A loss value concerns only the record, so the module's log stays empty.
    ISolar::set(u"Anlage", DID_SolTauschVerlust, CTsmVariant(8u), false);
    EXPECT_EQ(ISolar::GetTauscherVerluste(u"Anlage", 1), 8u);
    EXPECT_TRUE(calls().isEmpty());

    ISolar::set(u"Anlage", DID_SolKollBez, CTsmVariant(CTsmString(u"Vakuum 2")), true);
    EXPECT_EQ(calls(), QStringList{"3|Anlage" + kSep + "|38|2|Vakuum 2|1"});
    // The number after the name is the value's id and the last one is the flag given to set(): 0
    // for false, 1 for true. The flag is passed on to the module in the same way.
    const QStringList saved{"save Anlage 24 8 0", "save Anlage 38 (Vakuum 2) 1"};
    EXPECT_EQ(daten.log, saved);

    module->setResult(3, false);
    expectError([] { ISolar::set(u"Anlage", DID_SolKollBez, CTsmVariant(CTsmString(u"X")), false); },
                kInterfaceError);
    // The value was saved before the module refused it.
    EXPECT_EQ(daten.log.last(), "save Anlage 38 (X) 0");

    // Starts the log afresh, so the list below holds only the next three calls. The module still
    // refuses values, which doesn't matter here because the loss value is not sent to it.
    daten.log.clear();
    ISolar::set(u"Anlage", DID_SolTauschVerlustE, CTsmVariant(30u), false);
    ISolar::reset(u"Anlage");
    ISolar::SaveDaten(u"Anlage");
    // reset() accounts for two entries, the reset and a save of its own; the last save belongs to
    // SaveDaten().
    const QStringList expected{"save Anlage 28 30 0", "reset Anlage", "save Anlage 1", "save Anlage 1"};
    EXPECT_EQ(daten.log, expected);

    // The module is still loaded, but the record provider is gone, which gives a different error
    // from the one for an unloaded interface. The guard below puts the fake back afterwards, so
    // the global pointer does not stay null.
    IModulDaten::setInstance(nullptr);
    const HookGuard zurueck([this] { IModulDaten::setInstance(&daten); });
    expectError([] { ISolar::SaveDaten(u"Anlage"); }, box("Object not initialized", "ISolar::SaveDaten()"));
}

} // namespace
