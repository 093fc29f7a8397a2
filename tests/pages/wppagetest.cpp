/*
 * Drives the two heat-pump pages in a running session and compares what they show, what they hold
 * in memory and what stands in tsmdaten.bib. A test brings a heat pump onto the sheet with zeige,
 * acts through the widgets or the page's methods, and reads the outcome back from the grid, the
 * page or the file. Message boxes and dialogs must be queued with testUi before the action that
 * raises them. Tests that need another language or a changed library end the session with beende,
 * write the file if needed, and start again with starte.
 */
#include "stammdatenfixture.h"
#include "support/bibdatei.h"

#include <app/controls/namedlg.h>
#include <app/frame/befehlsids.h>
#include <app/services/updatehint.h>

#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// The names serve both as entries of the selection boxes and as section names in tsmdaten.bib, so
// renaming one of them in the sample library breaks the tests.
const QString kSole6 = QStringLiteral("Brine-water 6 kW_(bib)");
const QString kSole8 = QStringLiteral("Brine-water 8 kW_(bib)");
const QString kLuft7 = QStringLiteral("Air-water 7 kW_(bib)");

class WPPageTest : public StammdatenFixture {
protected:
    // The names both heat-pump pages show and hold.
    void erwarteBeide(const QString& name)
    {
        // Held name, selection and visible box text are compared one by one: a refused switch has
        // to put the box back as well as leave the data alone, and a page could get one right
        // without the other.
        EXPECT_EQ(wp2()->GetName(), name);
        EXPECT_EQ(wp2()->GetAuswahl(), name);
        EXPECT_EQ(wp2()->item<QComboBox>(CWP2Page::IDC_AUSWAHL)->currentText(), name);
        EXPECT_EQ(wp1()->GetName(), name);
        EXPECT_EQ(wp1()->item<QComboBox>(CWP1Page::IDC_AUSWAHL)->currentText(), name);
    }
    // Brings page 1 into table editing. The note about calculated values comes up on the way in,
    // so it is queued before the call. A failing ASSERT leaves this helper alone and not the
    // calling test, which then runs on.
    void bearbeiteTabelle()
    {
        testUi().expectBox(fw::IDOK, QStringLiteral("calculated by the program"));
        wp2()->OnTabelleAendern();
        ASSERT_TRUE(wp2()->IstTabelleInBearbeitung());
    }
};

TEST_F(WPPageTest, HeatPumpsShowPageOneWithFreeChoiceAndTheCommandsFollowTheMaintenanceMode)
{
    // The reference is used again after the restart below, so the test relies on the registry
    // outliving a session and on the states being brought up to date in it.
    auto& befehle = fw::CommandRegistry::instance();
    EXPECT_TRUE(befehle.state(ID_WPUMPEN).enabled);
    EXPECT_TRUE(befehle.state(ID_NEUE_WPUMPE).enabled);
    for (int id : {ID_TARIFE, ID_NEUER_TARIF, ID_BODENARTEN, ID_EXPORT})
        EXPECT_FALSE(befehle.state(id).enabled) << id;
    befehle.execute(ID_WPUMPEN);
    EXPECT_TRUE(sheet().isVisible());
    EXPECT_EQ(sheet().GetActivePage(), wp2());
    // Free choice means that the user may pick another heat pump on the page, which is why the
    // selection box has to be enabled as well.
    EXPECT_EQ(wp2()->m_bAuswahl, 1);
    EXPECT_TRUE(wp2()->isItemEnabled(CWP2Page::IDC_AUSWAHL));
    EXPECT_FALSE(wp2()->isItemShown(CWP2Page::IDC_MATTEN));
    EXPECT_TRUE(testUi().boxes().isEmpty());

    beende();
    // The same four commands that were disabled after the plain start have to be enabled after a
    // start with these arguments. The field IDC_MATTEN, hidden before, is then shown too.
    ASSERT_TRUE(starte({QStringLiteral("-PL"), QStringLiteral("9"), QStringLiteral("-trevka")}));
    for (int id : {ID_TARIFE, ID_NEUER_TARIF, ID_BODENARTEN, ID_EXPORT})
        EXPECT_TRUE(befehle.state(id).enabled) << id;
    zeige(3, kSole6);
    EXPECT_TRUE(wp2()->isItemShown(CWP2Page::IDC_MATTEN));
    EXPECT_EQ(wp2()->itemText(CWP2Page::IDC_MATTEN), "0");
}

TEST_F(WPPageTest, TheTypeDecidesTheFieldsAndDirectEvaporationSavesNoPumpPower)
{
    zeige(3, kSole6);
    CWP2Page* page = wp2();
    EXPECT_FALSE(page->IsModified());
    // One row for each of the first four type indexes, with the fields that type has to show. Type
    // 3 shows none of the listed fields, and without a pump field there is no pump power to store.
    struct Case {
        int typ;
        bool zwischen, luft, sole, pumpe;
    } cases[] = {
        {0, false, false, true, true},
        {1, false, true, false, true},
        {2, true, false, false, true},
        {3, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The entry is chosen by its text, which is looked up by index first, so the cases hold
        // whatever the types are called in the language in use.
        waehle(page, CWP2Page::IDC_TYP, page->item<QComboBox>(CWP2Page::IDC_TYP)->itemText(c.typ));
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_ZKWT_VERLUST), c.zwischen) << c.typ;
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_AVE), c.luft) << c.typ;
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_VSE), c.luft) << c.typ;
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_MDV), c.sole) << c.typ;
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_PUMPE), c.pumpe) << c.typ;
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_TEXT_PUMPE), c.pumpe) << c.typ;
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_VOLSTROM), c.pumpe) << c.typ;
        // The lowest outdoor temperature goes with type 1, the same type that shows the two air
        // fields above.
        EXPECT_EQ(page->isItemShown(CWP2Page::IDC_MINLUFT), c.typ == 1) << c.typ;
    }
    EXPECT_TRUE(page->IsModified());
    // Four type changes have gone through the page by now, yet the file still has the old pump
    // power of 60: choosing a type writes nothing. The loop ends on type 3, so the click below
    // stores type 3 and turns the 60 into 0.
    EXPECT_EQ(wert(kSole6, QStringLiteral("LeistungSP")), "60");
    page->item<QPushButton>(fw::IDOK)->click();
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(wert(kSole6, QStringLiteral("MedienTyp")), "3");
    EXPECT_EQ(wert(kSole6, QStringLiteral("LeistungSP")), "0");
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(WPPageTest, BothPagesShowOneHeatPumpWhateverTheAnswer)
{
    zeige(3, kSole6);
    erwarteBeide(kSole6);
    // Cancel on either page keeps both on the old heat pump.
    tippe(wp2(), CWP2Page::IDC_UMWAELZ, QStringLiteral("99"));
    // The 99 typed above makes page 1 modified, so a switch has to ask first. Cancel must undo the
    // choice in the box on both pages and still leave the typed 99 in its field.
    testUi().expectBox(fw::IDCANCEL, QStringLiteral("Save changed heat pump data?"));
    waehle(wp2(), CWP2Page::IDC_AUSWAHL, kLuft7);
    erwarteBeide(kSole6);
    EXPECT_EQ(wp2()->itemText(CWP2Page::IDC_UMWAELZ), "99");
    testUi().expectBox(fw::IDCANCEL, QStringLiteral("Save changed heat pump data?"));
    // The same question has to come when the switch starts on the other page, although the unsaved
    // input is on this one.
    waehle(wp1(), CWP1Page::IDC_AUSWAHL, kLuft7);
    erwarteBeide(kSole6);

    // No drops the input and both switch.
    testUi().expectBox(fw::IDNO);
    // The 99 is still unsaved after two cancels. Answering No throws it away, which the cleared
    // modified state below confirms.
    waehle(wp1(), CWP1Page::IDC_AUSWAHL, kLuft7);
    erwarteBeide(kLuft7);
    EXPECT_FALSE(wp2()->IsModified());

    // While the table is edited the other page does not switch either.
    bearbeiteTabelle();
    // There is no choice to make here: the box has just OK, and the switch is refused until the
    // table editing has been ended.
    testUi().expectBox(fw::IDOK, QStringLiteral("First, end the editing of the performance data table"));
    waehle(wp1(), CWP1Page::IDC_AUSWAHL, kSole8);
    erwarteBeide(kLuft7);
    // No queued box may be left over; one that never came up would otherwise go unnoticed.
    EXPECT_EQ(testUi().pending(), 0u);
}

TEST_F(WPPageTest, SaveTableWritesTheTypedRowsSortedAndRemovesTheKeysOfRemovedRows)
{
    zeige(3, kSole6);
    // The four stored rows are the starting point for the row numbers below. Two heading rows come
    // first in the grid, so -5, 0, 5 and 10 stand in grid rows 2 to 5.
    EXPECT_EQ(gespeicherteTemps(kSole6), (std::vector<int>{-5, 0, 5, 10}));
    bearbeiteTabelle();
    CGridCtrl* grid = wp2()->GetGrid();
    // While the table is being edited the page's own save button is hidden and the type is locked,
    // so the table has to be finished with its own buttons first.
    EXPECT_FALSE(wp2()->isItemShown(fw::IDOK));
    EXPECT_FALSE(wp2()->isItemEnabled(CWP2Page::IDC_TYP));
    // The rows of -5 and 0 change places with the rows of 5 and 10, whose temperatures go.
    tippeZelle(grid, 2, 0, QStringLiteral("10"));
    // An empty temperature marks a row as removed. After the typing, row 2 holds 10, row 4 holds
    // -5 and row 6 a new 0, while rows 3 and 5 have no temperature. Saving must drop those two and
    // sort the rest to -5, 0 and 10.
    tippeZelle(grid, 3, 0, QString());
    tippeZelle(grid, 4, 0, QStringLiteral("-5"));
    tippeZelle(grid, 4, 1, QStringLiteral("6,5"));
    tippeZelle(grid, 5, 0, QString());
    // A new row pasted whole from a spreadsheet, its COPs and source outputs left to the program.
    fuegeEin(grid, 6, 0, QStringLiteral("0\t7\t1,75\t\t\t50\t6,5\t2\t\t\t60\r\n"));
    // Pasted text has to stay in the cells as it was given, comma included; it is put into its
    // stored form on saving. The ASSERT stops here, since the checks on the saved row mean nothing
    // if the paste failed.
    ASSERT_EQ(grid->GetCellText(6, 0), "0");
    ASSERT_EQ(grid->GetCellText(6, 2), "1,75");
    wp2()->item<QPushButton>(CWP2Page::IDC_TABELLE_SPEICHERN)->click();
    EXPECT_EQ(testUi().boxes().size(), 1); // only the note on the COPs
    EXPECT_FALSE(wp2()->IstTabelleInBearbeitung());
    EXPECT_EQ(gespeicherteTemps(kSole6), (std::vector<int>{-5, 0, 10}));
    // The row keys count from 0, so LeistDaten3 held the fourth row. With three rows left the key
    // has to go, or the file would keep a row that the table no longer has.
    EXPECT_TRUE(wert(kSole6, QStringLiteral("LeistDaten3")).isEmpty());
    EXPECT_EQ(grid->GetCellText(2, 0), "-5");
    // The 6,5 typed into row 4 has moved to the first data row with its temperature, and its comma
    // has become a point with three decimals.
    EXPECT_EQ(grid->GetCellText(2, 1), "6.500");
    EXPECT_EQ(grid->GetCellText(3, 4), "4.000"); // 7 / 1.75, computed
    EXPECT_EQ(grid->GetCellText(5, 0), "");
    // The rows in memory close up as well: three rows take the indexes 0 to 2, and index 3 gives a
    // null pointer, which marks the end.
    EXPECT_EQ(wp2()->GetTabelle().GetAt(2)->m_fQuellTemp, 10.0f);
    EXPECT_EQ(wp2()->GetTabelle().GetAt(3), nullptr);

    // The table's picture for a report.
    CTsmString datei;
    // The call returns the picture's bare name, made from the report's name: bericht.htm gives
    // bericht_picP.bmp. It has no folder, so pfad is needed to open it.
    ASSERT_TRUE(m_app->SaveStammdatenToFile(1, CTsmString(pfad(QStringLiteral("bericht.htm"))), datei));
    EXPECT_EQ(datei, "bericht_picP.bmp");
    const QImage bild(pfad(datei));
    EXPECT_FALSE(bild.isNull());
    // The picture has to be exactly as large as the visible part of the grid.
    EXPECT_EQ(bild.size(), grid->viewport()->size());
    EXPECT_FALSE(m_app->SaveStammdatenToFile(2, CTsmString(pfad(QStringLiteral("bericht.htm"))), datei));
}

TEST_F(WPPageTest, AFailedTableSaveKeepsTheTableTheGridAndTheFile)
{
    zeige(3, kSole6);
    // The whole library is kept as bytes, so a failed save that touched any other section would
    // show up too.
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    // The temperatures -21 and 61 lie one step outside the allowed range of -20 to 60. The last
    // case uses -7, which is within it, so that the refusal can come just from the missing stage
    // of an inverter heat pump.
    struct Case {
        bool inverter;
        QString temp;
        QString grund;
    } cases[] = {
        {false, QStringLiteral("-21"), QStringLiteral("between -20°C and 60°C")},
        {false, QStringLiteral("61"), QStringLiteral("between -20°C and 60°C")},
        // An inverter heat pump's rows need their stages.
        {true, QStringLiteral("-7"), QStringLiteral("(Row 1, Stage\nA value is missing.")},
    };
    for (const Case& c : cases) {
        wp2()->item<QCheckBox>(CWP2Page::IDC_INVERTER)->setChecked(c.inverter);
        bearbeiteTabelle();
        tippeZelle(wp2()->GetGrid(), 2, 0, c.temp);
        // A refused save raises two boxes in this order: first the reason with its place in the
        // table, then the general error, whose text names the page.
        testUi().expectBox(fw::IDOK, c.grund).expectBox(fw::IDOK, QStringLiteral("Error when saving data"));
        wp2()->OnTabelleSpeichern();
        EXPECT_TRUE(testUi().boxes().last().text.contains(QStringLiteral("Heat pump data (1)")));
        EXPECT_TRUE(wp2()->IstTabelleInBearbeitung());
        // The refused text stays in the grid for correction, while the table in memory still has
        // the stored -5. The two may differ as long as the editing goes on.
        EXPECT_EQ(wp2()->GetGrid()->GetCellText(2, 0), c.temp);
        EXPECT_EQ(wp2()->GetTabelle().GetAt(0)->m_fQuellTemp, -5.0f);
        EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
        // Cancelling ends the editing and fills the grid from the table again, so the next case
        // starts from the stored rows.
        wp2()->OnTabelleAbbrechen();
        EXPECT_EQ(wp2()->GetGrid()->GetCellText(2, 0), "-5");
    }
}

TEST_F(WPPageTest, ABadCellIsRefusedWithItsPlaceAndNothingIsStored)
{
    zeige(3, kSole6);
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    // Messages count data rows from 1, below the two heading rows: grid row 2 is Row 1 and grid
    // row 5 is Row 4. Grid row 6 is the first free row after the four stored ones, so a
    // temperature alone there starts an incomplete Row 5. The 99999999999 is a valid number far
    // above 1000, and 1e400 is larger than a double can hold; both must get the same range message
    // as plain text does.
    const struct {
        int row, col;
        QString text;
        QString grund;
    } cases[] = {
        {2, 0, "abc", "(Row 1, col 1\nHeat source temperature must be a whole number between"},
        {3, 1, "abc", "(Row 2, Heat output at 35 °C flow [kW]\nPlease enter a number from 0 to 1000."},
        {3, 1, "99999999999",
         "(Row 2, Heat output at 35 °C flow [kW]\nPlease enter a number from 0 to 1000."},
        {4, 7, "1e400",
         "(Row 3, Electric input at the second flow temperature [kW]\n"
         "Please enter a number from 0 to 1000."},
        {5, 10, "", "(Row 4, Maximum flow temperature [°C]\nA value is missing."},
        // A new row that is not complete.
        {6, 0, "15", "(Row 5, Heat output at 35 °C flow [kW]\nA value is missing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The editing starts anew for each case, because the cancel at the end of the pass has
        // closed it.
        bearbeiteTabelle();
        tippeZelle(wp2()->GetGrid(), c.row, c.col, c.text);
        testUi().expectBox(fw::IDOK, c.grund).expectBox(fw::IDOK, QStringLiteral("Error when saving data"));
        wp2()->item<QPushButton>(CWP2Page::IDC_TABELLE_SPEICHERN)->click();
        EXPECT_TRUE(wp2()->IstTabelleInBearbeitung());
        EXPECT_EQ(wp2()->GetGrid()->GetCellText(c.row, c.col), c.text);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole library twice.
        EXPECT_TRUE(lies(QStringLiteral("tsmdaten.bib")) == vorher);
        wp2()->OnTabelleAbbrechen();
    }

    // A block pasted into one cell fills the cells it covers, commas read as decimal points; the
    // changed row's COP is its heating output over its electric input.
    bearbeiteTabelle();
    CGridCtrl* grid = wp2()->GetGrid();
    // The tab splits the text into two cells, so it fills columns 1 and 2 of row 5, the heating
    // output and the electric input.
    fuegeEin(grid, 5, 1, QStringLiteral("8,2\t1,5"));
    EXPECT_EQ(grid->GetCellText(5, 1), "8,2");
    EXPECT_EQ(grid->GetCellText(5, 2), "1,5");
    wp2()->item<QPushButton>(CWP2Page::IDC_TABELLE_SPEICHERN)->click();
    EXPECT_FALSE(wp2()->IstTabelleInBearbeitung());
    // Grid row 5 is the fourth data row and is therefore stored under LeistDaten3. Its values are
    // separated by #: field 0 is the COP, field 2 the temperature, field 3 the heating output and
    // field 5 the electric input.
    const QStringList zeile = wert(kSole6, QStringLiteral("LeistDaten3")).split(u'#');
    EXPECT_EQ(zeile.value(2), "10");
    EXPECT_EQ(zeile.value(3), "8.200");
    EXPECT_EQ(zeile.value(5), "1.500");
    // 8.2 / 1.5 is 5.4667, stored with three decimals as 5.467. The grid shows the same text in
    // column 4, so file and page round alike.
    EXPECT_EQ(zeile.value(0), QString::number(8.2 / 1.5, 'f', 3));
    EXPECT_EQ(grid->GetCellText(5, 4), QString::number(8.2 / 1.5, 'f', 3));
}

TEST_F(WPPageTest, TheSheetKeepsOneSizeWhateverHeatPumpItShows)
{
    // Labels have other lengths in other languages, so the size is checked in a fresh session for
    // each of them.
    for (const char* sprache : {"9", "7", "16"}) {
        SCOPED_TRACE(sprache);
        beende();
        ASSERT_TRUE(starte({"-PL", sprache}));
        CTsmStringArray namen;
        m_app->GetWPumpenListe(namen, 1);
        zeige(3, namen.GetAt(0));
        sheet().show();
        // The layout settles in the event loop. Taking the size before that would compare a
        // provisional one.
        QCoreApplication::processEvents();
        // The first heat pump sets the size that all the others in the list are held to, the first
        // included when it is chosen again.
        const QSize groesse = sheet().size();
        for (const CTsmString& name : namen) {
            waehle(wp2(), CWP2Page::IDC_AUSWAHL, name);
            QCoreApplication::processEvents();
            EXPECT_EQ(sheet().size(), groesse) << name.toStdString();
            // Nothing of the page is squeezed.
            EXPECT_GE(wp2()->width(), wp2()->minimumSizeHint().width()) << name.toStdString();
        }
    }
}

TEST_F(WPPageTest, BothPagesListTheHeatPumpsSortedWithoutRegardToCase)
{
    beende();
    // The library is changed between two sessions, so the new session reads the added names from
    // the start. Both are copies of an existing heat pump and differ from it in name alone.
    schreibe(QStringLiteral("tsmdaten.bib"),
             BibMitKopien(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("WPumpen"), kSole6,
                          {QStringLiteral("brine 7 kW"), QStringLiteral("air 9 kW")}));
    ASSERT_TRUE(starte());
    zeige(3, kSole6);
    CTsmStringArray namen;
    m_app->GetWPumpenListe(namen, 1);
    QStringList sortiert(namen.begin(), namen.end());
    // The names are chosen to tell the two orders apart. By character code a small a comes after
    // every capital, so "air 9 kW" would follow "Brine-water 6 kW"; without regard to case it
    // comes first, even before "Air-water 7 kW", as a space sorts before a hyphen.
    sortiert.sort(Qt::CaseInsensitive);
    for (fw::Form* page : {static_cast<fw::Form*>(wp2()), static_cast<fw::Form*>(wp1())}) {
        // The identifier of page 1 is used for both pages, so the test relies on the two selection
        // boxes having the same number.
        auto* auswahl = page->item<QComboBox>(CWP2Page::IDC_AUSWAHL);
        QStringList eintraege;
        for (int i = 0; i < auswahl->count(); ++i)
            eintraege << auswahl->itemText(i);
        EXPECT_EQ(eintraege, sortiert);
    }
    EXPECT_EQ(sortiert.first(), "air 9 kW");
}

// Whether the selection box's field holds the whole name (the label stands a pixel inside the
// field on each side).
bool ZeigtGanz(const QComboBox* box, const QString& name)
{
    // The style works out the text field from this option, so it has to carry the box's real
    // state: the frame and the editable flag can change how much room is left for the text.
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    const QRect feld =
        box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    return feld.width() - 2 >= QFontMetrics(box->font()).horizontalAdvance(name);
}

TEST_F(WPPageTest, EveryHeatPumpNameShowsWholeInBothSelectionBoxes)
{
    // Wide letters, kerning pairs and letters beyond ASCII; a wider name, of as many of the widest
    // letters as a name may have, comes with a copy while the sheet shows.
    const QStringList namen = {
        QStringLiteral("WMW AVATAR W\u00E4rmepumpe Sole/Wasser Hochtemperatur 38 kW_(bib)"),
        QStringLiteral("To Wa AV fi ffi \u0141\u00F3d\u017A 11 kW_(bib)")};
    // A name of the greatest allowed length made of W alone stands for the widest name the boxes
    // have to take.
    const QString kopie(CNameDlg::kMaxName, u'W');
    beende();
    schreibe(QStringLiteral("tsmdaten.bib"),
             BibMitKopien(lies(QStringLiteral("tsmdaten.bib")), QStringLiteral("WPumpen"), kSole6, namen));
    ASSERT_TRUE(starte());
    zeige(3, namen.first());
    sheet().show();
    // The dialog runs inside OnWPumpeKopieren, so the answer has to be queued before that call.
    // The handler holds kopie by reference, which therefore has to live until the dialog has
    // closed.
    testUi().expectModal([&kopie](QDialog* d) {
        d->findChild<QLineEdit*>()->setText(kopie);
        return int(fw::IDOK);
    });
    wp2()->OnWPumpeKopieren();
    // The boxes may need a new layout to take the wider name, and that has to be done before they
    // are measured.
    QCoreApplication::processEvents();
    erwarteBeide(kopie);
    for (fw::Form* page : {static_cast<fw::Form*>(wp2()), static_cast<fw::Form*>(wp1())}) {
        const auto* auswahl = page->item<QComboBox>(CWP2Page::IDC_AUSWAHL);
        // Without this check a box that lacks the new name would pass the loop below, as the
        // widest name would never be measured.
        ASSERT_GE(auswahl->findText(kopie), 0);
        for (int i = 0; i < auswahl->count(); ++i)
            EXPECT_TRUE(ZeigtGanz(auswahl, auswahl->itemText(i))) << auswahl->itemText(i).toStdString();
    }
}

TEST_F(WPPageTest, EveryHeadingOfTheTableStandsWholeInItsCell)
{
    for (const char* sprache : {"9", "7", "16"}) {
        SCOPED_TRACE(sprache);
        beende();
        ASSERT_TRUE(starte({"-PL", sprache}));
        zeige(3, kSole6);
        sheet().show();
        QCoreApplication::processEvents();
        CWP2Page* page = wp2();
        const CGridCtrl* grid = page->GetGrid();
        auto* typen = page->item<QComboBox>(CWP2Page::IDC_TYP);
        // The headings are measured again after each change of type, so a text that differs
        // between types is covered too.
        for (int typ = 0; typ < typen->count(); ++typ) {
            waehle(page, CWP2Page::IDC_TYP, typen->itemText(typ));
            for (int row = 0; row < grid->GetFixedRowCount(); ++row) {
                for (int col = 0; col < grid->GetColumnCount(); ++col) {
                    const QString text = grid->GetCellText(row, col);
                    // The cell's room: its edges and the margins on either side taken off.
                    const int breite = grid->GetColumnPixelWidth(col) - 2 - 2 * grid->GetMargin();
                    const int hoehe = grid->GetRowPixelHeight(row) - 2;
                    // The rectangle is as wide as the cell but ten times as high, which gives the
                    // wrapped text room to need more lines than the cell has. Too many lines then
                    // show as excess height, and a single word that cannot be wrapped shows as
                    // excess width.
                    const QRect noetig = QFontMetrics(grid->GetCellFont(row, col))
                                             .boundingRect(QRect(0, 0, breite, 10 * hoehe),
                                                           Qt::AlignHCenter | Qt::TextWordWrap, text);
                    EXPECT_LE(noetig.width(), breite)
                        << typ << "/" << row << "/" << col << " " << text.toStdString();
                    EXPECT_LE(noetig.height(), hoehe)
                        << typ << "/" << row << "/" << col << " " << text.toStdString();
                }
            }
        }
        // Running through the types leaves the page modified. Saving clears that before the
        // session is ended for the next language.
        page->item<QPushButton>(fw::IDOK)->click();
    }
}

TEST_F(WPPageTest, EveryTableOfTheSampleSavesAsItIsShown)
{
    CTsmStringArray namen;
    m_app->GetWPumpenListe(namen, 1);
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(namen.GetSize(), 10);
    for (const CTsmString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        zeige(3, name);
        const std::vector<int> temps = gespeicherteTemps(name);
        bearbeiteTabelle();
        // Nothing was typed, so the save has to accept every sample table as it stands and leave
        // its temperatures alone. A stricter rule for table rows would show here if it shut out
        // data already in use.
        wp2()->OnTabelleSpeichern();
        EXPECT_FALSE(wp2()->IstTabelleInBearbeitung());
        EXPECT_EQ(gespeicherteTemps(name), temps);
    }
}

TEST_F(WPPageTest, ACopyNeedsTwoValidRowsBeforeANameIsAskedAndIsWrittenBeforeItIsListed)
{
    zeige(3, kSole6);
    bearbeiteTabelle();
    // Emptying the temperatures of grid rows 3 to 5 leaves one valid row, grid row 2. Saving such
    // a table is allowed; copying the heat pump is not.
    for (int row = 3; row < 6; ++row)
        tippeZelle(wp2()->GetGrid(), row, 0, QString());
    wp2()->OnTabelleSpeichern();
    const QString vorher = liste(QStringLiteral("WPumpen"));
    // No dialog is queued here, just the box: the refusal has to come before a name is asked for.
    testUi().expectBox(fw::IDOK, QStringLiteral("Not enough heat pump performance data available"));
    wp2()->item<QPushButton>(CWP2Page::IDC_KOPIEREN)->click();
    EXPECT_EQ(liste(QStringLiteral("WPumpen")), vorher);

    // A taken name is refused before anything is written.
    zeige(3, kSole8);
    testUi().expectModal([](QDialog* d) {
        d->findChild<QLineEdit*>()->setText(QStringLiteral("Air-water 7 kW_(bib)"));
        return int(fw::IDOK);
    });
    testUi().expectBox(fw::IDOK, QStringLiteral("is already used or not allowed"));
    wp2()->OnWPumpeKopieren();
    // The heat pump whose name was entered still has its own type, so the refused copy has not
    // been written over it.
    EXPECT_EQ(wert(kLuft7, QStringLiteral("MedienTyp")), "1");

    testUi().expectModal([](QDialog* d) {
        d->findChild<QLineEdit*>()->setText(QStringLiteral("Sole 8 Kopie"));
        return int(fw::IDOK);
    });
    wp2()->OnWPumpeKopieren();
    EXPECT_TRUE(sektion(QStringLiteral("WPumpen")).contains(QStringLiteral("Sole 8 Kopie")));
    // The names in vorher are joined with a bar, so n names have n - 1 bars. One more name makes n
    // + 1, which is the number of bars plus 2: three names have two bars and become four.
    EXPECT_EQ(sektion(QStringLiteral("WPumpen")).size(), vorher.count(u'|') + 2);
    EXPECT_EQ(gespeicherteTemps(QStringLiteral("Sole 8 Kopie")), gespeicherteTemps(kSole8));
    // A value outside the table is compared as well, since a copy has to bring the whole record
    // and not just its rows.
    EXPECT_EQ(wert(QStringLiteral("Sole 8 Kopie"), QStringLiteral("LeistungSP")), "85");
    erwarteBeide(QStringLiteral("Sole 8 Kopie"));
}

TEST_F(WPPageTest, DeletingAHeatPumpInUseIsRefusedAndOneNotInUseLeavesBothPagesAndTheFile)
{
    zeige(3, kSole8);
    // A heat pump still in use is refused with a box and a false result, and neither the pages nor
    // its section may change.
    testUi().expectBox(fw::IDOK, QStringLiteral("is used by"));
    EXPECT_FALSE(m_app->DeleteKomponente(LIST_WPUMPEN, CTsmString(kSole8)));
    erwarteBeide(kSole8);
    EXPECT_FALSE(sektion(kSole8).isEmpty());

    zeige(3, kSole6);
    ASSERT_TRUE(m_app->DeleteKomponente(LIST_WPUMPEN, CTsmString(kSole6)));
    // Read after the deletion, so it is the first of the remaining heat pumps. Both pages have to
    // move to it instead of holding a name that is gone.
    const QString erste = wp2()->item<QComboBox>(CWP2Page::IDC_AUSWAHL)->itemText(0);
    erwarteBeide(erste);
    for (fw::Form* page : {static_cast<fw::Form*>(wp2()), static_cast<fw::Form*>(wp1())})
        EXPECT_EQ(page->item<QComboBox>(CWP2Page::IDC_AUSWAHL)->findText(kSole6), -1);
    // The record and its entry in the list of names are stored apart, so both have to be gone.
    EXPECT_TRUE(sektion(kSole6).isEmpty());
    EXPECT_FALSE(sektion(QStringLiteral("WPumpen")).contains(kSole6));
    // The one box is the refusal from the first half; the deletion that succeeded raised none.
    EXPECT_EQ(testUi().boxes().size(), 1);
}

TEST_F(WPPageTest, NewTableColoursReachTheGridAndTheRatingRowStaysMarked)
{
    zeige(3, kLuft7);
    CGridCtrl* grid = wp2()->GetGrid();
    // The rating row of an air heat pump is its row at 2 °C, the fourth.
    EXPECT_EQ(grid->GetCellBackColor(5, 1), 0x00FF00u);
    // The same row in column 3 is not marked, so the rating colour belongs to certain cells and
    // not to the whole row. With two heading rows, the fourth data row is grid row 5.
    EXPECT_EQ(grid->GetCellBackColor(5, 3), 0xFFFFFFu);
    GetOptionsManager()->SetLongOption(OPT_ColorBkgndWPD, 0xE0F0FF);
    GetOptionsManager()->SetLongOption(OPT_ColorStdWWPD, 0x80FF80);
    // Setting the options is one step and telling the pages is another: the grid has to take the
    // new colours on this hint, without the heat pump being chosen again.
    m_app->UpdateAlleDaten(TUpdateHint::OptionenFarben);
    EXPECT_EQ(grid->GetCellBackColor(5, 1), 0x80FF80u);
    EXPECT_EQ(grid->GetCellBackColor(5, 3), 0xE0F0FFu);
    EXPECT_EQ(grid->GetCellBackColor(9, 0), 0xE0F0FFu);
    // The default colour has to change along with the cells that exist now, as it is kept in the
    // grid apart from them.
    EXPECT_EQ(grid->m_crDefaultCellBkColour, 0xE0F0FFu);
}

TEST_F(WPPageTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    zeige(3, kSole6);
    sheet().activateWindow();
    // Keyboard focus works reliably only in an active window, so the sheet is brought to the front
    // before the fields are tried.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet()));
    // Most of these numbers lie one step past a limit: -1 below 0, 101 above 100 and 100001 above
    // 100000. The x is no number at all and gets the same message as a number out of range.
    PruefeBereiche(wp2(), {
                              {CWP2Page::IDC_VOLSTROM, "-1",
                               "Field \u201CRecommended flow-through in source circuit [m\u00B3/h]\u201D:\n"
                               "Please enter a number between 0 and 100000."},
                              {CWP2Page::IDC_MAXVL, "101",
                               "Field \u201CMax. flow temperature [\u00B0C]\u201D:\n"
                               "Please enter an integer between 0 and 100."},
                              {CWP2Page::IDC_PUMPE, "100001",
                               "Field \u201CPower consumption of brine pump [W]\u201D:\n"
                               "Please enter an integer between 0 and 100000."},
                              {CWP2Page::IDC_MDV, "x",
                               "Field \u201CMaximum allowed pressure loss [m w.c.]\u201D:\n"
                               "Please enter a number between 0 and 100."},
                          });
    // An air heat pump shows its lowest outdoor temperature.
    zeige(3, kLuft7);
    PruefeBereiche(wp2(), {{CWP2Page::IDC_MINLUFT, "21",
                            "Field \u201CMinimal outdoor temperature [\u00B0C]\u201D:\n"
                            "Please enter an integer between -25 and 20."}});
    // The fields below are on the other page, which has to be the active one before they can take
    // input.
    sheet().SetActivePage(wp1());
    // These values too lie just outside: 30.5 above 30, 9 below 10, 51 above 50, 91 above 90 and
    // -1 below 0.
    PruefeBereiche(wp1(), {
                              {CWP1Page::IDC_VERDAMPF, "30.5",
                               "Field \u201CTemp. difference at evaporator [K]\u201D:\n"
                               "Please enter a number between 0 and 30."},
                              {CWP1Page::IDC_MIN_VL, "9",
                               "Field \u201CMin. interpolation flow temp. [\u00B0C]\u201D:\n"
                               "Please enter an integer between 10 and 50."},
                              {CWP1Page::IDC_MAX_SO, "51",
                               "Field \u201CMax. interpolation source temp. [\u00B0C]\u201D:\n"
                               "Please enter an integer between 0 and 50."},
                              {CWP1Page::IDC_SOMMER, "91",
                               "Field \u201CTemperature for hot water production in summer [\u00B0C]\u201D:\n"
                               "Please enter an integer between 0 and 90."},
                              {CWP1Page::IDC_PREIS, "-1",
                               "Field \u201CPrice\u201D:\n"
                               "Please enter an integer between 0 and 10000000."},
                          });
}

TEST_F(WPPageTest, AHiddenFieldKeepsItsStoredValueAndBlocksNoSave)
{
    // A brine heat pump does not show the lowest outdoor temperature of an air heat pump.
    beende();
    // The value goes straight into the file, because -30 is below the -25 that the field accepts
    // and could not be typed in where the field is shown.
    QString bib = BibText(lies(QStringLiteral("tsmdaten.bib")));
    const QString kopf = u'[' + kSole6 + QStringLiteral("]\n");
    // A missing section would give the index -1 and put the line in the wrong place, so the test
    // stops here instead.
    ASSERT_GE(bib.indexOf(kopf), 0);
    // The line goes directly behind the section's heading, which makes it part of this heat pump's
    // record.
    bib.insert(bib.indexOf(kopf) + kopf.size(), QStringLiteral("MinLuftTemp=-30\n"));
    schreibe(QStringLiteral("tsmdaten.bib"), BibBytes(bib));
    ASSERT_TRUE(starte());
    zeige(3, kSole6);
    ASSERT_FALSE(wp2()->isItemShown(CWP2Page::IDC_MINLUFT));
    // Another field is changed so that the save has something to write. The stored -30 must
    // neither stop it nor be replaced by a value from the hidden field.
    tippe(wp2(), CWP2Page::IDC_UMWAELZ, QStringLiteral("45"));
    EXPECT_TRUE(wp2()->SaveModifiedData());
    EXPECT_EQ(wert(kSole6, QStringLiteral("LeistungUP")), "45");
    EXPECT_EQ(wert(kSole6, QStringLiteral("MinLuftTemp")), "-30");
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(WPPageTest, ThePumpFieldIsNamedForEveryType)
{
    zeige(3, kSole6);
    CWP2Page* page = wp2();
    const char16_t* const namen[] = {
        u"Power consumption of brine pump [W]", u"Power consumption of fan [W]",
        u"Power consumption of water pump [W]", u"Power consumption of brine pump [W]",
        u"Power consumption of fan [W]",        u"Power consumption of fan [W]",
    };
    // Each type's index picks the expected name, so the array has to stay in the order of the
    // selection box. Types 0 and 3 share a name, as do 1, 4 and 5.
    for (int typ = 0; typ < 6; ++typ) {
        waehle(page, CWP2Page::IDC_TYP, page->item<QComboBox>(CWP2Page::IDC_TYP)->itemText(typ));
        EXPECT_EQ(page->fieldName(CWP2Page::IDC_PUMPE), QString::fromUtf16(namen[typ])) << typ;
    }
    // The types were chosen just for their names. Filling the page again and clearing the flag
    // leaves no open input behind that would raise a question later.
    page->FillPageDaten(false);
    page->m_bModified = false;
}

TEST_F(WPPageTest, TheSecondPageSavesItsValuesWithinTheirRanges)
{
    zeige(3, kSole6);
    sheet().SetActivePage(wp1());
    sheet().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet()));
    // The lowest allowed value is 10, so 9 is refused and the file keeps 30, while the 10 typed
    // next is saved.
    tippe(wp1(), CWP1Page::IDC_MIN_VL, QStringLiteral("9"));
    testUi().expectBox(fw::IDOK);
    EXPECT_FALSE(wp1()->SaveModifiedData());
    EXPECT_EQ(wert(kSole6, QStringLiteral("MinInterpolTempVL")), "30");
    tippe(wp1(), CWP1Page::IDC_MIN_VL, QStringLiteral("10"));
    // Leaving the further text unchanged is no change; a changed text is.
    auto* pno = wp1()->item<QLineEdit>(CWP1Page::IDC_PNO);
    // Moving the focus into the field and out again must not count as a change. The page was saved
    // just before this is checked, so the flag has to stay clear afterwards.
    pno->setFocus();
    wp1()->item<QLineEdit>(CWP1Page::IDC_MIN_VL)->setFocus();
    EXPECT_TRUE(wp1()->SaveModifiedData());
    EXPECT_EQ(wert(kSole6, QStringLiteral("MinInterpolTempVL")), "10");
    EXPECT_FALSE(wp1()->IsModified());
    pno->setFocus();
    pno->setText(QStringLiteral("Baureihe B"));
    // The focus moves away because leaving the field is the step at which the page is expected to
    // compare its text with the old one.
    wp1()->item<QLineEdit>(CWP1Page::IDC_MIN_VL)->setFocus();
    EXPECT_TRUE(wp1()->IsModified());
    wp1()->item<QPushButton>(fw::IDOK)->click();
    EXPECT_EQ(wert(kSole6, QStringLiteral("PNO")), "Baureihe B");
}

} // namespace
