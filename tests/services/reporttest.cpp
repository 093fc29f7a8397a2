#include "modultestutil.h"

#include <app/services/report.h>

#include <datalib/tsmvariant.h>
#include <framework/guard.h>
#include <framework/userexception.h>

#include <functional>

using namespace modtest;

namespace {

class ReportTest : public ModulTest {
protected:
    void load(IReport::RequestHandler handler = {})
    {
        module = std::make_unique<Standin>(folder(), kReport, "tsmreport.so");
        IReport::LoadModule(std::move(handler));
        ASSERT_TRUE(IReport::IstGeladen());
    }
    // The module's log without the initialisation.
    QStringList calls()
    {
        // The log must hold at least the entry written by the load, so this helper is usable only
        // after load().
        QStringList log = module->log();
        log.removeFirst();
        return log;
    }
    std::unique_ptr<Standin> module;
};

// The order matters: the test below pairs these calls by index with its list of labels. The three
// SetDaten entries differ only in the argument type, which selects the overload for unsigned,
// signed and string values.
const std::function<void()> kOperations[] = {
    [] { IReport::InitReport(1, 0, 0, 0, 1); },
    [] { IReport::DoReport(); },
    [] { IReport::ShowReport2(u"a", u"b"); },
    [] { IReport::ShowReport1(u"a", 1); },
    [] { IReport::SaveReport(); },
    [] { IReport::SetDaten(152, 1u); },
    [] { IReport::SetDaten(152, -1); },
    [] { IReport::SetDaten(152, CTsmString(u"x")); },
    [] {
        CTsmString s;
        IReport::GetDaten(152, s);
    },
    [] { IReport::SetzeReportDaten(1173, nullptr); },
};

TEST_F(ReportTest, WithoutModuleEveryOperationNamesItself)
{
    IReport::LoadModule({});
    const char* labels[] = {"IReport::InitReport",      "IReport::DoReport",    "IReport::ShowReport2",
                            "IReport::ShowReport1",     "IReport::SaveReport",  "IReport::SetDaten(ui)",
                            "IReport::SetDaten(i)",     "IReport::SetDaten(s)", "IReport::GetDaten(s)",
                            "IReport::SetzeReportDaten"};
    for (size_t i = 0; i < std::size(kOperations); ++i) {
        testUi().expectBox(fw::IDOK);
        EXPECT_THROW(kOperations[i](), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, box("Interface 'Report' not initialized", labels[i]));
    }
}

TEST_F(ReportTest, RoundTripAnswersEveryRequestDuringTheReport)
{
    QList<std::pair<unsigned, int>> requests;
    // Code 0 closes the series and carries the final status, so it gets no answer. The other codes
    // are answered from inside the callback, while DoReport() is still running.
    load([&](unsigned code, int status) {
        requests.append({code, status});
        if (code != 0) {
            CTsmVariant answer(CTsmString(u"value %1").arg(code));
            IReport::SetzeReportDaten(code, &answer);
        }
    });
    // The three codes arrive with status 0; the 10 arrives last, together with code 0.
    module->setRequests({1173, 1190, 1209}, 10);
    module->setAnswer(158, true);

    IReport::SetDaten(154, CTsmString(u"/templates"));
    IReport::SetDaten(157, 1u);
    IReport::SetDaten(165, -2);
    IReport::InitReport(1, 0, 0, 0, 1);
    IReport::DoReport();

    const QList<std::pair<unsigned, int>> expectedRequests{{1173, 0}, {1190, 0}, {1209, 0}, {0, 10}};
    EXPECT_EQ(requests, expectedRequests);
    // In the "3|" entries the id is followed by a type and the value: 2 for a string, 3 for
    // unsigned, 4 for signed. Each "4|" answer stands directly behind its "R|" request, which
    // proves that the module had the answer before it asked for the next code.
    const QStringList expected{
        "3|154|2|/templates",
        "3|157|3|1",
        "3|165|4|-2",
        "1|158|" + fields({"1", "0", "0", "0", "1"}),
        "1|159|",
        "R|1173|0",
        "4|1173|2|value 1173",
        "R|1190|0",
        "4|1190|2|value 1190",
        "R|1209|0",
        "4|1209|2|value 1209",
        "R|0|10",
    };
    EXPECT_EQ(calls(), expected);
}

TEST_F(ReportTest, AHandlerThatFailsNeverReachesTheModule)
{
    // One code throws the program's own exception and the other a standard one, since both kinds
    // have to be stopped before they unwind into the module.
    load([](unsigned code, int) {
        if (code == 1173)
            throw fw::UserException(QStringLiteral("shown"));
        if (code == 1174)
            throw std::runtime_error("broken");
    });
    // Replaces the handler for unhandled exceptions with an empty one for as long as the guard
    // lives, so it has to stay in scope during DoReport().
    const auto handler = hooks::unhandledHandler([](const QString&) {});
    module->setRequests({1173, 1174}, 0);
    EXPECT_NO_THROW(IReport::DoReport());
    // The closing request is still logged, so the failures at 1173 and 1174 did not break off the
    // series.
    EXPECT_EQ(calls().last(), "R|0|0");
}

TEST_F(ReportTest, CommandsSendTheirArguments)
{
    load();
    // A command without a configured answer is refused as unknown, so these three need one before
    // they are sent.
    for (uint32_t command : {160u, 161u, 162u})
        module->setAnswer(command, true);
    IReport::ShowReport2(u"Tabelle", u"");
    // 4000000000 is above the signed 32-bit limit of 2147483647 and would turn negative in the log
    // if it were passed on as a signed number.
    IReport::ShowReport1(u"app", 4000000000u);
    IReport::SaveReport();
    IReport::SetzeReportDaten(1999, nullptr);
    // An empty variant and a null pointer lead to the same entry, type 0 with value 0, so the
    // module can't tell them apart.
    CTsmVariant empty;
    IReport::SetzeReportDaten(1200, &empty);
    const QStringList expected{
        "1|160|" + fields({"Tabelle", ""}),
        "1|161|" + fields({"app", "4000000000"}),
        "1|162|",
        "4|1999|0|0",
        "4|1200|0|0",
    };
    EXPECT_EQ(calls(), expected);
}

TEST_F(ReportTest, FailuresShowTheModulesText)
{
    load();
    struct Case {
        uint32_t command;
        bool configured;
        QString text;
        std::function<void()> call;
        QString box; // empty: no box
    };
    const Case cases[] = {
        {158, true, "", [] { IReport::InitReport(0, 0, 0, 0, 0); }, {}},
        {158, true, "Template missing", [] { IReport::InitReport(0, 0, 0, 0, 0); },
         box("Error in interface of module 'Report'", "Template missing")},
        {159, true, "busy", [] { IReport::DoReport(); },
         box("Error in interface of module 'Report'", "busy")},
        {160, false, "", [] { IReport::ShowReport2(u"a", u"b"); },
         box("Error in interface of module 'Report'", "unknown command 160")},
        {162, true, "", [] { IReport::SaveReport(); }, "Error in interface of module 'Report'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.configured)
            module->setAnswer(c.command, false, c.text);
        if (!c.box.isEmpty())
            testUi().expectBox(fw::IDOK);
        // Boxes add up over the cases, so only the increase is checked. This also catches a box in
        // the case that should stay silent.
        const qsizetype before = testUi().boxes().size();
        EXPECT_THROW(c.call(), fw::UserException);
        ASSERT_EQ(testUi().boxes().size(), before + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(testUi().boxes().last().text, c.box);
        }
    }
}

TEST_F(ReportTest, ValuesFromTheModule)
{
    load();
    module->setValue(152, true, TSM_VALUE_STRING, 0, "report.htm");
    module->setValue(153, true, TSM_VALUE_UINT, 7);
    module->setValue(154, false, TSM_VALUE_STRING, 0, "x");

    CTsmString out;
    IReport::GetDaten(152, out);
    EXPECT_EQ(out, u"report.htm");

    struct Case {
        unsigned id;
        QString box;
    };
    // Three ways to fail: 153 holds an unsigned value where a string is asked for, 154 is refused
    // by the module although it has a text, and 999 was never set.
    const Case cases[] = {
        {153, "Exception"},
        {154, "Error in interface of module 'Report'"},
        {999, "Error in interface of module 'Report'"},
    };
    for (const auto& c : cases) {
        testUi().expectBox(fw::IDOK);
        // The marker is written anew for each case, to show that a failed read leaves the caller's
        // string as it was.
        out = u"unchanged";
        EXPECT_THROW(IReport::GetDaten(c.id, out), fw::UserException);
        EXPECT_EQ(testUi().boxes().last().text, c.box);
        EXPECT_EQ(out, u"unchanged");
    }

    // A refused value raises the interface error without detail; a refused answer nothing.
    module->setResult(3, false);
    // The numbers 3 and 4 are the first fields of the log entries: 3 stands for values sent with
    // SetDaten, 4 for answers sent with SetzeReportDaten.
    module->setResult(4, false);
    testUi().expectBox(fw::IDOK);
    EXPECT_THROW(IReport::SetDaten(157, 1u), fw::UserException);
    EXPECT_EQ(testUi().boxes().last().text, "Error in interface of module 'Report'");
    EXPECT_NO_THROW(IReport::SetzeReportDaten(1173, nullptr));
}

} // namespace
