/*
 * Drives the weather editor, which holds a number of days for each of 63 temperature classes per
 * location. The set-up adds a test location with known days to the database before the program
 * starts, so that expected values can be computed with tage(). The tests follow typed days from
 * the field through the dialog's m_fWerte to the stored record, and look at the states in which
 * there are no days to edit. Boxes and name prompts are queued before the action that raises them.
 */
#include "stammdatenfixture.h"

#include <app/masterdata/wetterdlg.h>

namespace {

const QString kOrt = QStringLiteral("Teststadt 12xxx (D)");

// The days of a test location: class i has i / 4 days.
QString tage(int geaendert = -1, const QString& wert = {})
{
    QString text;
    // Class 50 gets 50 / 4 = 12.50 days and class 51 gets 12.75, so neighbouring classes differ
    // and a mix-up shows. A changed class takes its text as given, which must therefore already
    // have two decimals.
    for (int i = 0; i < 63; ++i)
        text += (i == geaendert ? wert : QString::asprintf("%.2f", i / 4.0)) + u'#';
    return text;
}

class WetterDlgTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The lines go in after the base set-up, which provides the file, and before the start, so
        // that the program finds the location in its database. It needs both the entry in the list
        // and the record with its days.
        ergaenze(QStringLiteral("Wetterorte"), {kOrt});
        ergaenze(QStringLiteral("Wetterdaten"), {kOrt + "=" + tage(), kOrt + "anz=1"});
        ASSERT_TRUE(starteWartung());
    }

    // Types days into the field of class +0 °C.
    static QLineEdit* tippe(CWetterDlg& dlg, const char* text)
    {
        waehle(dlg, CWetterDlg::IDC_KLASSE, "+0 °C");
        QLineEdit* field = edit(dlg, CWetterDlg::IDC_TAGE);
        field->setFocus();
        // The typed text has to replace the days already shown, not be added to them.
        field->selectAll();
        QTest::keyClicks(field, text);
        return field;
    }
};

} // namespace

TEST_F(WetterDlgTest, TypedDaysGoIntoTheirClassWhenTheFieldIsLeft)
{
    CWetterDlg dlg;
    zeige(dlg);
    ASSERT_EQ(dlg.m_strOrt, kOrt);
    const QStringList klassen = eintraege(dlg, CWetterDlg::IDC_KLASSE);
    // The index of a class is its temperature plus 50, so -50 °C is 0, +0 °C is 50 and +12 °C is
    // 62.
    ASSERT_EQ(klassen.size(), 63);
    EXPECT_EQ(klassen[0], "-50 °C");
    EXPECT_EQ(klassen[50], "+0 °C");
    EXPECT_EQ(klassen[62], "+12 °C");
    EXPECT_EQ(edit(dlg, CWetterDlg::IDC_TAGE)->text(), "0");

    // A typed comma is accepted and turned into a point.
    tippe(dlg, "12,5");
    EXPECT_EQ(edit(dlg, CWetterDlg::IDC_TAGE)->text(), "12.5");
    // Choosing another class leaves the field first.
    dlg.item<QWidget>(CWetterDlg::IDC_KLASSE)->setFocus();
    // Setting the index in code moves no focus, unlike a click of the user, which is why the list
    // was given the focus beforehand.
    waehle(dlg, CWetterDlg::IDC_KLASSE, "+1 °C");
    EXPECT_EQ(edit(dlg, CWetterDlg::IDC_TAGE)->text(), "12.75");
    EXPECT_FLOAT_EQ(dlg.m_fWerte[50], 12.5f);
    klicke(dlg, fw::IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(wert("Wetterdaten", kOrt), tage(50, "12.50"));
}

TEST_F(WetterDlgTest, ReturnRightAfterTypingKeepsTheTypedDays)
{
    CWetterDlg dlg;
    zeige(dlg);
    QLineEdit* field = tippe(dlg, "7");
    // The field still has the focus here, so the days must be taken over by the closing itself and
    // not by a change of focus. The "7" is stored as "7.00" in class 50, and the other classes
    // keep their days.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), fw::IDOK);
    EXPECT_EQ(wert("Wetterdaten", kOrt), tage(50, "7.00"));
}

TEST_F(WetterDlgTest, ANewLocationIsWrittenAtOnceWithZeroDays)
{
    const QString neu = QStringLiteral("Neudorf 13xxx (D)");
    CWetterDlg dlg;
    zeige(dlg);
    nenne(neu);
    klicke(dlg, CWetterDlg::IDC_NEU);
    // One zero with two decimals for each of the 63 classes.
    EXPECT_EQ(wert("Wetterdaten", neu), QString("0.00#").repeated(63));
    EXPECT_EQ(wert("Wetterdaten", neu + "anz"), "1");
    EXPECT_TRUE(gelistet("Wetterorte", neu));
    EXPECT_EQ(dlg.m_strOrt, neu);
    EXPECT_EQ(dlg.m_nKlasse, 0);
}

TEST_F(WetterDlgTest, OpeningMarksTheLocationChangedAndNoLocationLeavesTheDaysReadOnly)
{
    {
        // Showing the first class in the empty field marks the location changed: Cancel asks.
        CWetterDlg dlg;
        zeige(dlg);
        EXPECT_TRUE(dlg.m_bGeaendert);
        const QByteArray vorher = lies("tsmdaten.bib");
        // Answering No closes the dialog and leaves the file untouched.
        testUi().expectBox(fw::IDNO, "Save changed weather data of " + kOrt + "?");
        klicke(dlg, fw::IDCANCEL);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    }
    CWetterDlg dlg;
    zeige(dlg);
    EXPECT_FALSE(edit(dlg, CWetterDlg::IDC_TAGE)->isReadOnly());
    // This country has no locations, so there is no class either (-1); the days become read-only,
    // and OK and the copy button are disabled.
    waehle(dlg, CWetterDlg::IDC_LAND, "Schweiz");
    EXPECT_TRUE(eintraege(dlg, CWetterDlg::IDC_ORT).isEmpty());
    EXPECT_EQ(dlg.m_nKlasse, -1);
    EXPECT_TRUE(edit(dlg, CWetterDlg::IDC_TAGE)->isReadOnly());
    EXPECT_FALSE(dlg.isItemEnabled(fw::IDOK));
    EXPECT_FALSE(dlg.isItemEnabled(CWetterDlg::IDC_KOPIE));
}

// The weather location that each project calculates from its climate location has no days of its
// own: shown without a box and without days, with a note that says so, no copy; OK writes its show
// flag alone.
TEST_F(WetterDlgTest, TheCalculatedLocationIsShownWithoutDaysAndWithoutABox)
{
    const QString standard = QStringLiteral("StandardW_(bib)");
    CWetterDlg dlg;
    zeige(dlg);
    waehle(dlg, CWetterDlg::IDC_LAND, "Other locations");
    EXPECT_EQ(eintraege(dlg, CWetterDlg::IDC_ORT), QStringList{standard});
    EXPECT_EQ(dlg.m_strOrt, standard);
    // Leaving the first location by changing the country raised no box, although opening had
    // marked it as changed.
    EXPECT_TRUE(testUi().boxes().isEmpty());
    for (int id : {CWetterDlg::IDC_KLASSE, CWetterDlg::IDC_TAGE, CWetterDlg::IDC_VERBORGEN})
        EXPECT_FALSE(dlg.isItemShown(id)) << id;
    EXPECT_TRUE(dlg.isItemShown(CWetterDlg::IDC_NUR_LESEN));
    EXPECT_EQ(dlg.itemText(CWetterDlg::IDC_NUR_LESEN),
              QStringLiteral("(values calculated from the climate location of each project)"));
    EXPECT_FALSE(dlg.isItemEnabled(CWetterDlg::IDC_KOPIE));
    ASSERT_TRUE(dlg.isItemEnabled(fw::IDOK));

    // The click clears the show flag, which OK then stores as "0".
    klicke(dlg, CWetterDlg::IDC_ANZEIGEN);
    klicke(dlg, fw::IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(wert(QStringLiteral("Wetterdaten"), standard + QStringLiteral("anz")), "0");
    // A null string means that the key is missing, so no record of days was made for this
    // location.
    EXPECT_TRUE(wert(QStringLiteral("Wetterdaten"), standard).isNull());
    EXPECT_TRUE(testUi().boxes().isEmpty());

    // Another location of the list is an ordinary one again.
    waehle(dlg, CWetterDlg::IDC_LAND, "Deutschland");
    // The dialog object outlives its window: after OK it is hidden, but its lists still react, and
    // the country leads back to the test location.
    EXPECT_EQ(dlg.m_strOrt, kOrt);
    EXPECT_TRUE(dlg.isItemShown(CWetterDlg::IDC_TAGE));
    EXPECT_FALSE(dlg.isItemShown(CWetterDlg::IDC_NUR_LESEN));
}

TEST_F(WetterDlgTest, RefusedDaysStayWithTheirClass)
{
    CWetterDlg dlg;
    zeige(dlg);
    // 300 lies above the limit of 250. The list must spring back to class 50 and the text stay for
    // correction, while m_fWerte keeps the last valid value, 50 / 4 = 12.5.
    QLineEdit* field = tippe(dlg, "300");
    testUi().expectBox(fw::IDOK, "Please enter a number between 0 and 250.");
    waehle(dlg, CWetterDlg::IDC_KLASSE, "+1 °C");
    EXPECT_EQ(dlg.item<QComboBox>(CWetterDlg::IDC_KLASSE)->currentText(), "+0 °C");
    EXPECT_EQ(dlg.m_nKlasse, 50);
    EXPECT_EQ(field->text(), "300");
    EXPECT_FLOAT_EQ(dlg.m_fWerte[50], 12.5f);
}
