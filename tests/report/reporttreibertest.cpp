#include "reportfixture.h"
#include "support/testpage.h"

#include <app/frame/befehlsids.h>

#include <QDir>
#include <QPushButton>
#include <QTimer>

using modtest::fields;

namespace {

class ReportTreiberTest : public ReportFixture {
protected:
    // The base SetUp must run first, because it puts the module into the program folder before
    // starteMit starts the program. A failed assertion here skips the test body, so tests may use
    // doc unchecked.
    void SetUp() override
    {
        ReportFixture::SetUp();
        doc = starteMit(kSonden);
        ASSERT_NE(doc, nullptr);
        // These values come back in the expected logs: the folders and the template in anfang(),
        // viewer and 2 in command 161, and the 1 of OPT_SaveReport as value 157.
        setze(OPT_VorlagenDir, u"/vorlagen");
        setze(OPT_ReportDir, u"/berichte");
        setze(OPT_StdErgReport, u"projekt.htm");
        setze(OPT_ReportApp, u"viewer");
        GetOptionsManager()->SetLongOption(OPT_ReportPrint, 2);
        GetOptionsManager()->SetLongOption(OPT_SaveReport, 1);
    }
    static void setze(uint16_t option, const char16_t* text)
    {
        const CTsmString wert(text);
        GetOptionsManager()->SetOptionValue(option, &wert);
    }
    // The charts' grey switch on, as the library file then holds it.
    void grauAn()
    {
        // The tests expect 0 in the file after a report, which proves something only if 1 was
        // saved before. The assertion leaves just this helper; the calling test goes on.
        GetOptionsManager()->SetLongOption(OPT_GSW, 1);
        GetOptionsManager()->SaveOptions();
        ASSERT_EQ(gespeicherteOption(QStringLiteral("gsw")), "1");
    }
    // Runs command ID_REPORT_ERSTELLEN and gives the module's calls it caused.
    QStringList bericht()
    {
        // The log grows over the whole test, so its length before the run marks where this
        // report's calls begin. aufrufe() drops the initialisation line both times, which keeps
        // the two positions comparable.
        const qsizetype vorher = aufrufe().size();
        EXPECT_TRUE(fw::CommandRegistry::instance().execute(ID_REPORT_ERSTELLEN));
        // The wait dialog must be gone as soon as the command returns, whatever way the report
        // ended.
        EXPECT_EQ(doc->GetWaitDialog().GetWindow(), nullptr);
        return aufrufe().mid(vorher);
    }
    // What the report sends before the module makes it.
    QStringList anfang(const QString& ausgabe = QStringLiteral("/berichte"), int speichern = 1)
    {
        // The lists are compared as a whole, so the order counts too. A sent value reads id, type,
        // value: 3|157|4|1 is value 157 of type 4 with content 1.
        return {"3|164|3|0",
                "3|154|2|/vorlagen",
                "3|155|2|" + ausgabe,
                "3|152|2|/vorlagen/projekt.htm",
                "3|157|4|" + QString::number(speichern),
                "3|156|2|" + kSonden,
                "3|165|4|0",
                "1|158|" + fields({"0", "0", "0", "0", "0"}),
                "1|159|"};
    }
    // Presses the wait dialog's cancel button the first time the report pumps its messages.
    void abbrechenBeimErstenPumpen()
    {
        // The timer has no delay but fires only when events are processed, so it has to be set
        // before bericht(), and the click then falls inside the running report. By that time the
        // wait dialog must already have its button.
        QTimer::singleShot(0, doc, [this] {
            QPushButton* cancel = doc->GetWaitDialog().GetCancelButton();
            ASSERT_NE(cancel, nullptr);
            cancel->click();
        });
    }

    CKorvexDoc* doc = nullptr;
};

// The status given to setRequests comes back as the last field of R|0. 0 and 10 both save (162)
// and show (161) the report, 5 brings a box with the code, and 100 ends without box, saving or
// showing.
TEST_F(ReportTreiberTest, DataArriveInOrderAndTheEndFollowsTheStatus)
{
    struct Case {
        int status;
        QStringList ende;
        QString box;
    };
    const QString zeigen = "1|161|" + fields({"viewer", "2"});
    const Case cases[] = {
        {0, {"R|0|0", "1|162|", zeigen}, {}},
        {10, {"R|0|10", "1|162|", zeigen}, {}},
        {5, {"R|0|5"}, QStringLiteral("Error when creating the report (Code 5)")},
        {100, {"R|0|100"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        grauAn();
        modul->setRequests({}, c.status);
        // The box has to be announced before the report runs, since it opens inside bericht().
        if (!c.box.isEmpty())
            testUi().expectBox(fw::IDOK, c.box);
        EXPECT_EQ(bericht(), anfang() + c.ende);
        EXPECT_EQ(gespeicherteOption(QStringLiteral("gsw")), "0");
    }
    // Only status 5 may open a box, so one box over all four cases shows that the others stayed
    // silent.
    EXPECT_EQ(testUi().boxes().size(), 1);
}

// 125 leaves just its request line, while 60 and 5000 are answered with type 0. 152 is looked up
// in the module (2|152), which has no value set for it here, and is then answered empty. 480 still
// gets the project name, so the earlier failure did not stop the report.
TEST_F(ReportTreiberTest, RequestsOfSection13GetNoAnswerOthersOutsideEverySectionAnEmptyOne)
{
    // A value that cannot be collected shows its error and is answered empty; the report goes on.
    modul->setRequests({125, 60, 5000, 152, 480}, 100);
    testUi().expectBox(fw::IDOK, QStringLiteral("Error in interface of module 'Report'"));
    const QStringList ende{"R|125|0", "R|60|0",    "4|60|0|0", "R|5000|0",           "4|5000|0|0", "R|152|0",
                           "2|152",   "4|152|0|0", "R|480|0",  "4|480|2|" + kSonden, "R|0|100"};
    EXPECT_EQ(bericht(), anfang() + ende);
}

TEST_F(ReportTreiberTest, ACancelledReportIsToldAndSavedOrShownAsTheUserSays)
{
    // The number of entries in antworten decides how many boxes are expected: a No to saving ends
    // the questions, so the show question has no entry then.
    struct Case {
        int speichern;
        std::vector<int> antworten; // save, show
        QStringList nachAbbruch;
    };
    const Case cases[] = {
        // Not kept: the module learns of the cancel, nobody is asked.
        {0, {}, {}},
        {1, {fw::IDNO}, {}},
        {1, {fw::IDYES, fw::IDNO}, {"1|162|"}},
        {1, {fw::IDYES, fw::IDYES}, {"1|162|", "1|161|" + fields({"viewer", "0"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.antworten));
        grauAn();
        GetOptionsManager()->SetLongOption(OPT_SaveReport, c.speichern);
        if (c.antworten.size() > 0)
            testUi().expectBox(c.antworten[0], QStringLiteral("Save canceled report"));
        if (c.antworten.size() > 1)
            testUi().expectBox(c.antworten[1], QStringLiteral("Do you want to see the canceled report"));
        modul->setRequests({1173, 1174, 1175}, 0);
        // The cancel arrives while 1173 is being handled. Instead of its answer the log gets
        // 4|1999|0|0, which tells the module of the cancel, and 1174, 1175 and the end are logged
        // without an answer. With OPT_SaveReport 0 the output folder is the temporary one. A
        // cancelled report is shown with 0 in the second field, although OPT_ReportPrint is 2.
        abbrechenBeimErstenPumpen();
        // Requests after the cancel, the end included, go unanswered.
        QStringList erwartet =
            anfang(c.speichern == 0 ? QDir::tempPath() : QStringLiteral("/berichte"), c.speichern);
        erwartet << "R|1173|0"
                 << "4|1999|0|0";
        erwartet += c.nachAbbruch;
        erwartet << "R|1174|0"
                 << "R|1175|0"
                 << "R|0|0";
        EXPECT_EQ(bericht(), erwartet);
        EXPECT_EQ(gespeicherteOption(QStringLiteral("gsw")), "0");
        EXPECT_TRUE(doc->m_bReportAbbruch);
    }
    // Boxes that were announced but never opened would still be pending here.
    EXPECT_EQ(testUi().pending(), 0u);
}

TEST_F(ReportTreiberTest, TheTemplateLiesInTheTemplateFolderUnlessItIsAbsolute)
{
    struct Case {
        const char16_t* ordner;
        const char16_t* vorlage;
        QString gesendet;
    };
    const Case cases[] = {
        {u"/vorlagen", u"projekt.htm", QStringLiteral("/vorlagen/projekt.htm")},
        {u"/vorlagen", u"/andere/projekt.htm", QStringLiteral("/andere/projekt.htm")},
        {u"", u"projekt.htm", QDir(pfad(QString())).filePath(QStringLiteral("projekt.htm"))},
        {u"vorlagen", u"projekt.htm", QDir(pfad(QString())).filePath(QStringLiteral("vorlagen/projekt.htm"))},
        {u"/vorlagen", u"", QString()},
    };
    // Status 100 ends the report without saving or showing, so no box or viewer call gets in the
    // way of checking the start.
    modul->setRequests({}, 100);
    for (const auto& c : cases) {
        setze(OPT_VorlagenDir, c.ordner);
        setze(OPT_StdErgReport, c.vorlage);
        const QStringList log = bericht();
        EXPECT_TRUE(log.contains("3|152|2|" + c.gesendet)) << log.join(u'\n').toStdString();
    }
}

// With OPT_SaveReport 0 an ordinary report goes to the temporary folder, as the cancel test shows.
// The third argument, sent as value 165, overrides that.
TEST_F(ReportTreiberTest, AKeptReportGoesToTheReportFolderWhateverTheSaveOption)
{
    GetOptionsManager()->SetLongOption(OPT_SaveReport, 0);
    modul->setRequests({}, 100);
    const qsizetype vorher = aufrufe().size();
    doc->ErstelleReport(true, false, true);
    const QStringList log = aufrufe().mid(vorher);
    EXPECT_TRUE(log.contains("3|155|2|/berichte"));
    EXPECT_TRUE(log.contains("3|165|4|1"));
}

TEST_F(ReportTreiberTest, WhileTheReportRunsNoCommandRuns)
{
    // A report asked for while one runs waits until the first has ended.
    modul->setRequests({1173, 1174}, 100);
    // post only queues the command, so it is already waiting when bericht() runs the first report
    // directly. If it ran in between, 159 would appear twice or the end would not be the last
    // line. It gets its turn in processEvents below.
    fw::CommandRegistry::instance().post(ID_REPORT_ERSTELLEN);
    const QStringList erster = bericht();
    EXPECT_EQ(erster.count(QStringLiteral("1|159|")), 1);
    EXPECT_EQ(erster.last(), "R|0|100");
    const qsizetype vorher = aufrufe().size();
    QCoreApplication::processEvents();
    EXPECT_EQ(aufrufe().mid(vorher).count(QStringLiteral("1|159|")), 1);
}

// Without the end request there is no R|0 line, and the answer to 1173 is the last entry. The grey
// switch and the busy state must be put back all the same, or later commands would stay blocked.
TEST_F(ReportTreiberTest, AModuleThatReturnsWithoutEndingTheReportLeavesNoWaitDialog)
{
    grauAn();
    modul->setRequests({1173}, 0);
    modul->setEnde(false);
    const QStringList log = bericht();
    EXPECT_EQ(log.last(), "4|1173|0|0");
    EXPECT_FALSE(fw::CommandRegistry::instance().isBusy());
    EXPECT_EQ(gespeicherteOption(QStringLiteral("gsw")), "0");
}

// A failure of 158 stops the report before 159 is called, whereas a failing 159 is in the log
// itself. Only a failure that carries a text opens a box.
TEST_F(ReportTreiberTest, AFailingModuleEndsTheReportQuietlyOrWithItsText)
{
    struct Case {
        uint32_t befehl;
        QString text;
        bool box;
    };
    const Case cases[] = {
        {158, QStringLiteral("Template missing"), true},
        // The module has told the user itself.
        {158, QString(), false},
        {159, QStringLiteral("busy"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        grauAn();
        // Answers stay set from case to case, so 158 must succeed again first; otherwise the last
        // case would never reach 159.
        modul->setAnswer(158, true);
        modul->setAnswer(c.befehl, false, c.text);
        modul->setRequests({}, 100);
        if (c.box)
            testUi().expectBox(fw::IDOK, "Error in interface of module 'Report'\n(" + c.text + ")");
        const QStringList log = bericht();
        EXPECT_EQ(log.contains(QStringLiteral("1|159|")), c.befehl == 159);
        EXPECT_EQ(gespeicherteOption(QStringLiteral("gsw")), "0");
        EXPECT_FALSE(fw::CommandRegistry::instance().isBusy());
    }
    modul->setAnswer(159, true);
}

TEST_F(ReportTreiberTest, AnIncompleteProjectStartsNothing)
{
    EXPECT_TRUE(fw::CommandRegistry::instance().state(ID_REPORT_ERSTELLEN).enabled);
    // Emptying the tariff makes the project incomplete. The command is then disabled, so the test
    // calls ErstelleReport directly to reach the check inside it, which must stop before the
    // module is called.
    doc->GetProjekt().getWert(DID_Tarif) = CTsmString();
    EXPECT_FALSE(fw::CommandRegistry::instance().state(ID_REPORT_ERSTELLEN).enabled);
    testUi().expectBox(fw::IDOK,
                       QStringLiteral("Calculations are only possible if all project components exist"));
    const qsizetype vorher = aufrufe().size();
    doc->ErstelleReport(true, false, false);
    EXPECT_EQ(aufrufe().size(), vorher);
    EXPECT_EQ(testUi().boxes().last().caption, kSonden);
}

// Derives from ReportFixture because ReportTreiberTest would already have opened the project in
// SetUp.
class ReportSeitenTest : public ReportFixture {};

TEST_F(ReportSeitenTest, AnOpenPageWithInputStartsNothing)
{
    ASSERT_TRUE(starte());
    // Has to exist before the project is opened, since the cast below relies on the page being a
    // TestPage.
    TestPages seiten;
    CKorvexDoc* doc = oeffne(kSonden);
    ASSERT_NE(doc, nullptr);
    doc->OnEditDatenPage(0);
    static_cast<TestPage*>(doc->m_pHausPage.get())->tippe(QStringLiteral("typed"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Please close all data pages first."));
    const qsizetype vorher = aufrufe().size();
    doc->ErstelleReport(true, false, false);
    EXPECT_EQ(aufrufe().size(), vorher);
}

class OhneProjektTest : public ReportFixture {};

// No project means no values sent beforehand, so the log starts directly with 159. 480, the
// project name elsewhere, gets no answer, and the viewer is empty because this test sets no
// options.
TEST_F(OhneProjektTest, WithoutAProjectTheApplicationAnswers)
{
    ASSERT_TRUE(starte());
    // Only report values are answered, empty; the end saves and shows the report.
    modul->setRequests({1173, 480}, 0);
    IReport::DoReport();
    const QStringList erwartet{
        "1|159|", "R|1173|0", "4|1173|0|0", "R|480|0", "R|0|0", "1|162|", "1|161|" + fields({"", "0"})};
    EXPECT_EQ(aufrufe(), erwartet);
}

class OhneReportModulTest : public ReportFixture {};

TEST_F(OhneReportModulTest, WithoutTheModuleTheCommandIsDisabledAndNothingHappens)
{
    // The module must be gone before the program starts, since loading happens there. Both direct
    // calls below bypass the disabled command and must return without box or wait dialog.
    modul.reset();
    QFile::remove(pfad(QStringLiteral("tsmreport.so")));
    CKorvexDoc* doc = starteMit(kSonden);
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(IReport::IstGeladen());
    EXPECT_FALSE(fw::CommandRegistry::instance().state(ID_REPORT_ERSTELLEN).enabled);
    doc->OnReportErstellen();
    doc->ErstelleReport(true, false, false);
    EXPECT_TRUE(testUi().boxes().isEmpty());
    EXPECT_EQ(doc->GetWaitDialog().GetWindow(), nullptr);
}

} // namespace
