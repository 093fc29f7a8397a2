/*
 * Types refused values into the master data editors and checks that nothing reaches tsmdaten.bib,
 * whether the user presses OK, cancels or picks another location. A table of cases supplies a
 * dialog, a field, a text and the expected message, and two tests run through it. Expected boxes
 * are queued with expectBox() before the action that raises them, and pending() at 0 then proves
 * that each one appeared. The file is compared byte by byte with a copy read before the change.
 */
#include "stammdatenfixture.h"

#include <app/masterdata/bodenartdlgedit.h>
#include <app/masterdata/klimadlg.h>
#include <app/masterdata/sonnendlg.h>
#include <app/masterdata/wetterdlg.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The month fields count from 0, so index 3 is April, the "Apr" of the messages below.
constexpr int kApril = COrtEditDlg::kMonatsEdits[3];

// Every editor on a location of its own with data.
class BereichsfehlerTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        ergaenze(QStringLiteral("Wetterorte"), {"Teststadt 12xxx (D)"});
        // Each value is closed by a "#", so this makes 63 values of 1.00; the ground data below
        // gets twelve of 8.0, one for each month.
        ergaenze(QStringLiteral("Wetterdaten"), {"Teststadt 12xxx (D)=" + QString("1.00#").repeated(63)});
        ergaenze(QStringLiteral("Bodenorte"), {"Teststadt 12xxx (D)"});
        ergaenze(QStringLiteral("Bodendaten"), {"Teststadt 12xxx (D)=" + QString("8.0#").repeated(12)});
        // The locations have to be in the database before this start. If it fails, the fatal
        // failure in SetUp() keeps the test body from running.
        ASSERT_TRUE(starteWartung());
    }
};

// The editors with the field each refuses a value of, by what the user typed, and the message.
struct Bereichsfall {
    // Only names the case in the failure trace.
    const char* dialog;
    // A factory and not a finished dialog, so that each run gets a fresh editor, created when the
    // program is already running.
    std::function<std::unique_ptr<fw::Dialog>()> neu;
    int feld;
    // The text as typed and not a number, so that input which is no number can be a case too.
    QString wert;
    QString meldung;
};

// Most values lie just past a limit: -51 against -50, 401 against 400, 251 against 250. The same
// class serves climate and ground data, told apart by its constructor argument.
std::vector<Bereichsfall> Ortsfaelle()
{
    return {
        {"climate", [] { return std::make_unique<CKlimaDlg>(1); }, kApril, "55",
         "Field \u201CMonthly average temperatures [\u00B0C] \u2013 Apr\u201D:\n"
         "Please enter a number between -30 and 50."},
        {"outdoor design", [] { return std::make_unique<CKlimaDlg>(1); }, CKlimaDlg::IDC_NAT, "-51",
         "Field \u201COutdoor design temperature [\u00B0C]\u201D:\nPlease enter a number between -50 and "
         "15."},
        {"ground", [] { return std::make_unique<CKlimaDlg>(2); }, kApril, "55",
         "Field \u201CMonthly average temperatures [\u00B0C] \u2013 Apr\u201D:\n"
         "Please enter a number between -30 and 50."},
        {"sunshine", [] { return std::make_unique<CSonnenDlg>(); }, kApril, "401",
         "Field \u201CMonthly hours of bright sunshine [hrs] \u2013 Apr\u201D:\n"
         "Please enter a number between 0 and 400."},
        {"sunshine negative", [] { return std::make_unique<CSonnenDlg>(); }, COrtEditDlg::kMonatsEdits[0],
         "-5",
         "Field \u201CMonthly hours of bright sunshine [hrs] \u2013 Jan\u201D:\n"
         "Please enter a number between 0 and 400."},
        {"weather", [] { return std::make_unique<CWetterDlg>(); }, CWetterDlg::IDC_TAGE, "251",
         "Field \u201COutdoor temperature \u2013 -50 \u00B0C [days]\u201D:\n"
         "Please enter a number between 0 and 250."},
    };
}

} // namespace

TEST_F(BereichsfehlerTest, AValueOutOfRangeStoresNothingAndKeepsTheDialogAtTheField)
{
    std::vector<Bereichsfall> cases = Ortsfaelle();
    // An empty preset opens the editor at the first kind of soil in the list.
    const auto boden = [] { return std::make_unique<CBodenartDlgEdit>(CTsmString{}); };
    // Text that is no number draws the same message as a number out of range.
    cases.push_back({"soil density", boden, CBodenartDlgEdit::IDC_DICHTE, "x",
                     "Field \u201CDensity [kg/m\u00B3]\u201D:\nPlease enter a number between 500 and 5000."});
    cases.push_back(
        {"soil conductivity", boden, CBodenartDlgEdit::IDC_WLF, "-1",
         "Field \u201CHeat conductivity [W/(m*K)]\u201D:\nPlease enter a number between 0.01 and 10."});
    // Zero is refused as well, because the range starts at 0.01.
    cases.push_back(
        {"soil heat", boden, CBodenartDlgEdit::IDC_WAERME, "0",
         "Field \u201CSpecific heat [MJ/(m\u00B3K)]\u201D:\nPlease enter a number between 0.01 and 10."});
    // Read once for all cases: since none of them may store anything, the same bytes must be found
    // after every one.
    const QByteArray vorher = lies("tsmdaten.bib");
    for (const Bereichsfall& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<fw::Dialog> dlg = c.neu();
        zeige(*dlg);
        QLineEdit* feld = edit(*dlg, c.feld);
        feld->setFocus();
        feld->setText(c.wert);
        // Queued before the click, because the box comes up while the click is still being
        // handled.
        testUi().expectBox(fw::IDOK, c.meldung);
        klicke(*dlg, fw::IDOK);
        EXPECT_EQ(testUi().boxes().last().text, c.meldung);
        // After the refusal the user can correct the value at once: the dialog is open, the focus
        // is in the field and the typed text is still there.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), feld);
        EXPECT_EQ(feld->text(), c.wert);
        EXPECT_EQ(lies("tsmdaten.bib"), vorher);
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

// Six cases, three ways out and two answers make 36 runs. Each must end with a closed dialog and
// an unchanged file, even when the user asks to save.
TEST_F(BereichsfehlerTest, CancelClosesALocationEditorWithARefusedFieldAndStoresNothing)
{
    enum class Weg { Knopf, Escape, Schliessen };
    const QByteArray vorher = lies("tsmdaten.bib");
    for (const Bereichsfall& c : Ortsfaelle()) {
        for (const Weg weg : {Weg::Knopf, Weg::Escape, Weg::Schliessen}) {
            for (const int antwort : {fw::IDYES, fw::IDNO}) {
                SCOPED_TRACE(testing::Message() << c.dialog << " way " << int(weg) << " answer " << antwort);
                const std::unique_ptr<fw::Dialog> dlg = c.neu();
                zeige(*dlg);
                // Another month changed as well: nothing of the location is stored.
                if (QLineEdit* anderer = edit(*dlg, c.feld == kApril ? COrtEditDlg::kMonatsEdits[5] : kApril))
                    anderer->setText("7");
                edit(*dlg, c.feld)->setText(c.wert);
                // The first box asks whether to save. Yes leads to an attempt that meets the
                // refused value, so a second box with the range message follows; No closes without
                // one.
                testUi().expectBox(antwort, "?");
                if (antwort == fw::IDYES)
                    testUi().expectBox(fw::IDOK, c.meldung);
                switch (weg) {
                case Weg::Knopf:
                    klicke(*dlg, fw::IDCANCEL);
                    break;
                case Weg::Escape:
                    QTest::keyClick(dlg.get(), Qt::Key_Escape);
                    break;
                case Weg::Schliessen:
                    dlg->close();
                    break;
                }
                EXPECT_FALSE(dlg->isVisible());
                // The result stays IDCANCEL after Yes as well, since nothing was stored.
                EXPECT_EQ(dlg->result(), fw::IDCANCEL);
                EXPECT_EQ(testUi().pending(), 0u);
                EXPECT_EQ(lies("tsmdaten.bib"), vorher);
            }
        }
    }
}

// Picking another location stores the changes of the present one first. If that is refused, the
// choice must be undone, or the typed values would stand under the wrong location.
TEST_F(BereichsfehlerTest, ARefusedValueKeepsTheLocationWhenAnotherIsChosen)
{
    const QString berlin = QStringLiteral("Berlin 10xxx (D) (bib)");
    CKlimaDlg dlg(1);
    zeige(dlg);
    ASSERT_EQ(dlg.m_strOrt, berlin);
    // One valid and one refused change: the valid -2 must not be stored on its own and must not be
    // lost either.
    edit(dlg, COrtEditDlg::kMonatsEdits[0])->setText("-2");
    edit(dlg, kApril)->setText("55");
    const QByteArray vorher = lies("tsmdaten.bib");
    // This is only the end of the message; the field's name stands before it in the full text.
    testUi().expectBox(fw::IDOK, "Please enter a number between -30 and 50.");
    waehle(dlg, CKlimaDlg::IDC_ORT, "Potsdam 14xxx (D) (bib)");
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    EXPECT_EQ(dlg.m_strOrt, berlin);
    // The list itself has to jump back, not just the member, so that what is shown and what would
    // be stored agree.
    EXPECT_EQ(dlg.item<QComboBox>(CKlimaDlg::IDC_ORT)->currentText(), berlin);
    EXPECT_EQ(edit(dlg, COrtEditDlg::kMonatsEdits[0])->text(), "-2");
    EXPECT_EQ(QApplication::focusWidget(), edit(dlg, kApril));

    // Corrected, the change is stored under the location it was made for.
    edit(dlg, kApril)->setText("9.5");
    // Now both changes are valid. The first value becomes -2.0, the fourth 9.5, and the other ten
    // months keep what they had.
    klicke(dlg, fw::IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(wert("Klimadaten", berlin), "-2.0#1.9#5.1#9.5#14.6#17.9#20.1#19.6#15.3#10.1#5.3#2.0#");
}
