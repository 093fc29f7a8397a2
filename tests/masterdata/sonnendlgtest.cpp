/*
 * Exercises the editor of monthly hours per location and compares what it writes to tsmdaten.bib.
 * The set-up starts the program in maintenance mode, and each test then builds its own dialog and
 * works it through the fixture's helpers. Boxes and name prompts must be queued on testUi() before
 * the click or selection that raises them, because they come up inside that call.
 */
#include "stammdatenfixture.h"

#include <app/masterdata/sonnendlg.h>

namespace {

const QString kBerlin = QStringLiteral("Berlin 10xxx (D) (bib)");
const QString kEssen = QStringLiteral("Essen 45xxx (D) (bib)");

class SonnenDlgTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no dialog is built on a
        // program that did not start.
        ASSERT_TRUE(starteWartung());
    }
};

} // namespace

TEST_F(SonnenDlgTest, TheMonthlyHoursAreWholeNumbers)
{
    CSonnenDlg dlg;
    zeige(dlg);
    ASSERT_EQ(dlg.m_strOrt, kBerlin);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"12.5", "125"}, {"1,5", "15"}, {"300", "300"}};
    for (const auto& c : cases) {
        QLineEdit* januar = edit(dlg, COrtEditDlg::kMonatsEdits[0]);
        januar->setFocus();
        januar->clear();
        // Key presses pass through the field's input filter, which setText() would bypass. The
        // point and the comma are swallowed, so "12.5" arrives as 125 and "1,5" as 15.
        QTest::keyClicks(januar, c.typed);
        EXPECT_EQ(januar->text(), c.shown) << c.typed;
    }
}

TEST_F(SonnenDlgTest, ASwitchAsksAndLoadsTheChosenLocation)
{
    CSonnenDlg dlg;
    zeige(dlg);
    const QByteArray vorher = lies("tsmdaten.bib");
    // Showing the location marked it changed, whatever the user did.
    testUi().expectBox(fw::IDNO, "Save the monthly hours for location\r\n'" + kBerlin + "'?");
    // Answering No still completes the switch: the file stays the same byte for byte, and Essen
    // with its January value of 50 is shown.
    waehle(dlg, CSonnenDlg::IDC_ORT, kEssen);
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    EXPECT_EQ(dlg.m_strOrt, kEssen);
    EXPECT_EQ(edit(dlg, COrtEditDlg::kMonatsEdits[0])->text(), "50");

    edit(dlg, COrtEditDlg::kMonatsEdits[1])->setText("77");
    testUi().expectBox(fw::IDYES, "Save the monthly hours for location\r\n'" + kEssen + "'?");
    waehle(dlg, CSonnenDlg::IDC_ORT, kBerlin);
    // The record is twelve values with one decimal, each closed by "#". Only February, index 1,
    // differs from what was stored.
    EXPECT_EQ(wert("Sonnendaten", kEssen),
              "50.0#77.0#115.0#165.0#200.0#195.0#205.0#190.0#140.0#105.0#55.0#42.0#");
    EXPECT_EQ(wert("Sonnendaten", kEssen + "anz"), "1");
}

TEST_F(SonnenDlgTest, ANewLocationStartsWithZerosAndIsStoredAtOnce)
{
    const QString neu = QStringLiteral("Sonnental 12xxx (D)");
    CSonnenDlg dlg;
    zeige(dlg);
    // This only queues the answer to the name prompt, so it has to precede the click on the
    // button.
    nenne(neu);
    klicke(dlg, CSonnenDlg::IDC_NEU);
    EXPECT_EQ(wert("Sonnendaten", neu), QString("0.0#").repeated(12));
    EXPECT_EQ(wert("Sonnendaten", neu + "anz"), "1");
    EXPECT_TRUE(gelistet("Sonnenorte", neu));
    EXPECT_EQ(dlg.m_strOrt, neu);

    // A name already used creates nothing.
    const QByteArray vorher = lies("tsmdaten.bib");
    nenne(kEssen);
    testUi().expectBox(fw::IDOK, "Name '" + kEssen + "'\r\nis already used or not allowed!");
    klicke(dlg, CSonnenDlg::IDC_NEU);
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    // The refused name leaves the editor on the location created before.
    EXPECT_EQ(dlg.m_strOrt, neu);
}
