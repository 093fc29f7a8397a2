/*
 * Runs the collector and gains dialogs modally on the opened project's solar system and compares
 * what they show with what is stored. Each test hands fuehre() a driver that clicks and types
 * while the dialog is modal, then reads the result back through ISolar or from tsmdaten.bib.
 * Message boxes have to be announced before the click that raises them. In the gains dialog an
 * edit passes two stages: a table's own save button takes over its cells, and OK then writes the
 * saved tables and the losses.
 */
#include "seitenfixture.h"
#include "support/solarfixture.h"

#include <app/controls/gridctrl.h>
#include <app/pages/dlgkolldaten.h>
#include <app/pages/dlgsolgewinne.h>
#include <app/services/solar.h>
#include <datalib/solaregewinne.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

// LiesBibWerte is asked for sections and keys in lower case, so this collector is looked up as
// "flat 1" below.
const QString kKollektor = QStringLiteral("Flat 1");

// The collector and gains dialogs of the project's solar system, run modally by a driver.
class SolarDialogeTest : public SolarFixture {
protected:
    void SetUp() override
    {
        SolarFixture::SetUp();
        ASSERT_TRUE(starte());
        ASSERT_NE(oeffne(kProjekt), nullptr);
    }
    // Runs the dialog with the driver, which answers the boxes with OK (Yes for a question); the
    // code it ended with.
    static int fuehre(fw::Dialog& dlg, std::function<void(fw::Dialog&)> driver, const QStringList& boxen = {})
    {
        // Registered before DoModal, which returns after the dialog has ended. The dialog is
        // captured by reference and has to outlive the run.
        testUi().expectModal([&dlg, driver](QDialog*) {
            driver(dlg);
            // IDCANCEL also stands for a dialog that was still open when the driver returned. One
            // that closed itself reports its own result, such as IDOK after an accepted OK.
            return dlg.isVisible() ? int(fw::IDCANCEL) : dlg.result();
        });
        for (const QString& box : boxen)
            testUi().expectBox(box.endsWith(u'?') ? fw::IDYES : fw::IDOK, box);
        return dlg.DoModal();
    }
    // click() does nothing on a disabled button, so a click without effect shows up in the later
    // expectations and not here.
    static void klicke(fw::Form& form, int id) { form.item<QAbstractButton>(id)->click(); }
    // Fills the collector table's row with a temperature and twelve yields.
    static void zeile(CGridCtrl* grid, int row, const QString& temp, double ertrag)
    {
        // Column c holds the yield ertrag + c of month c: with 10.04, January gets 11.04 and
        // December 22.04, so a shifted column is noticed.
        grid->SetCellText(row, 0, temp);
        for (int col = 1; col <= 12; ++col)
            grid->SetCellText(row, col, QString::number(ertrag + col));
    }
    static QStringList gespeicherteZeilen()
    {
        // Reads past the dialog, giving each row as temperature:January:December.
        CKollektorErtragArray zeilen;
        ISolar::GetKollektorErtraege(kKollektor, zeilen);
        QStringList out;
        for (const auto& z : zeilen)
            out << QStringLiteral("%1:%2:%3").arg(z->wTemp).arg(z->fErtrag[0]).arg(z->fErtrag[11]);
        return out;
    }
};

// The save takes the rows from the top and stops at the first one without a temperature: rows 1 to
// 3 are kept, and row 5 is dropped although it is complete. The cut brings no message.
TEST_F(SolarDialogeTest, YieldRowsEndAtTheFirstEmptyTemperature)
{
    CDlgKollDaten dlg(kSolar, kKollektor, nullptr);
    fuehre(dlg, [](fw::Dialog& d) {
        auto& k = static_cast<CDlgKollDaten&>(d);
        EXPECT_FALSE(k.isItemShown(CDlgKollDaten::IDC_NEU));
        klicke(k, CDlgKollDaten::IDC_AENDERN);
        CGridCtrl* grid = k.GetGrid();
        ASSERT_TRUE(grid->m_bEditable);
        EXPECT_FALSE(k.isItemEnabled(CDlgKollDaten::IDC_KOLLEKTOR));
        zeile(grid, 1, "30", 10.04);
        zeile(grid, 2, "50", 8.0);
        zeile(grid, 3, " 70 ", 6.0);
        zeile(grid, 4, "", 4.0);
        zeile(grid, 5, "90", 2.0);
        klicke(k, CDlgKollDaten::IDC_SPEICHERN);
        EXPECT_FALSE(grid->m_bEditable);
        EXPECT_TRUE(k.isItemEnabled(CDlgKollDaten::IDC_KOLLEKTOR));
    });
    // Row 1 was typed with 11.04 to 22.04 and comes back as 11 and 22, so the second decimal is
    // lost on the way.
    EXPECT_EQ(gespeicherteZeilen(), (QStringList{"30:11:22", "50:9:20", "70:7:18"}));
    EXPECT_TRUE(testUi().boxes().isEmpty());

    // Shown again, formatted.
    CDlgKollDaten wieder(kSolar, kKollektor, nullptr);
    fuehre(wieder, [](fw::Dialog& d) {
        CGridCtrl* grid = static_cast<CDlgKollDaten&>(d).GetGrid();
        EXPECT_EQ(grid->GetCellText(1, 0), "30");
        EXPECT_EQ(grid->GetCellText(1, 1), "11.0");
        EXPECT_EQ(grid->GetCellText(4, 0), "");
    });
}

// One bad cell rejects the whole table, and the table stored beforehand survives. An empty yield
// is such an error, whereas an empty temperature would merely end the table.
TEST_F(SolarDialogeTest, ACellThatIsNoNumberStoresNothing)
{
    CTsmStringArray vorher;
    // A stored row is one string, the temperature and twelve yields, each closed by '#'. It reads
    // back as 40:1:12.
    vorher.Add(u"40#1#2#3#4#5#6#7#8#9#10#11#12#");
    ISolar::SetKollektorErtraege(kKollektor, vorher);
    const struct Case {
        int row, col;
        const char* text;
        const char* detail;
    } cases[] = {{2, 5, "", "Row 2, Monthly output (May) [kWh/m²]"},
                 {1, 12, "1#2", "Row 1, Monthly output (Dec) [kWh/m²]"},
                 {2, 0, "x", "Row 2, Mean collector temperature [°C]"}};
    for (const Case& c : cases) {
        CDlgKollDaten dlg(kSolar, kKollektor, nullptr);
        const QStringList boxen{QStringLiteral("Solar collector data missing!\n(%1)").arg(c.detail),
                                "Error when saving data\n(Solar collector data)"};
        fuehre(
            dlg,
            [&c](fw::Dialog& d) {
                auto& k = static_cast<CDlgKollDaten&>(d);
                klicke(k, CDlgKollDaten::IDC_AENDERN);
                zeile(k.GetGrid(), 1, "30", 1.0);
                zeile(k.GetGrid(), 2, "50", 2.0);
                // Spoiled after both rows are filled, since zeile() would write over the cell.
                k.GetGrid()->SetCellText(c.row, c.col, QString::fromLatin1(c.text));
                klicke(k, CDlgKollDaten::IDC_SPEICHERN);
                // The table leaves its edit mode even though the save was refused.
                EXPECT_FALSE(k.GetGrid()->m_bEditable);
            },
            boxen);
        EXPECT_EQ(gespeicherteZeilen(), QStringList{"40:1:12"}) << c.detail;
    }
}

// Changing the collector with unsaved input asks first. Yes writes the 15 to the former collector
// before the new one's values are loaded, so Tube 2 has to keep its -20.
TEST_F(SolarDialogeTest, AnotherCollectorAsksToStoreTheValuesOfTheFormer)
{
    CDlgKollDaten dlg(kSolar, kKollektor, nullptr);
    fuehre(dlg,
           [](fw::Dialog& d) {
               auto& k = static_cast<CDlgKollDaten&>(d);
               EXPECT_EQ(k.itemText(CDlgKollDaten::IDC_NEIGUNG), "45");
               k.item<QLineEdit>(CDlgKollDaten::IDC_AUSRICHTUNG)->setText("15");
               auto* combo = k.item<QComboBox>(CDlgKollDaten::IDC_KOLLEKTOR);
               combo->setCurrentIndex(combo->findText("Tube 2"));
               // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by
               // the user, so the test emits it.
               emit combo->activated(combo->currentIndex());
               EXPECT_EQ(k.GetKollektor(), "Tube 2");
               EXPECT_EQ(k.itemText(CDlgKollDaten::IDC_AUSRICHTUNG), "-20");
               EXPECT_EQ(k.item<QComboBox>(CDlgKollDaten::IDC_TYP)->currentIndex(), 3);
           },
           {"Do you want to save the changed data?"});
    const BibWerte werte = LiesBibWerte(lies(QStringLiteral("tsmdaten.bib")));
    EXPECT_EQ(werte["flat 1"]["datenkausrichtung"], "15");
    EXPECT_EQ(werte["tube 2"]["datenkausrichtung"], "-20");
}

// 181, 91, 31 and -1 lie one step outside their ranges; x is no number and gets the same kind of
// message. A refused OK leaves the dialog open with the focus in that field and writes nothing.
TEST_F(SolarDialogeTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    const struct {
        bool gewinne; // the gains dialog, else the collector's
        int feld;
        QString text;
        QString meldung;
    } cases[] = {
        {false, CDlgKollDaten::IDC_AUSRICHTUNG, "181",
         "Field \u201COrientation [\u00B0]\u201D:\n"
         "Please enter an integer between -180 and 180."},
        {false, CDlgKollDaten::IDC_NEIGUNG, "91",
         "Field \u201CInclination [\u00B0]\u201D:\n"
         "Please enter an integer between 0 and 90."},
        {true, CDlgSolGewinne::IDC_VERLUST_WW, "31",
         "Field \u201CSolar feed into hot water \u2013 Exchange loss [K]\u201D:\n"
         "Please enter an integer between 0 and 30."},
        {true, CDlgSolGewinne::IDC_VERLUST_HEIZUNG, "-1",
         "Field \u201CSolar feed into space heating \u2013 Exchange loss [K]\u201D:\n"
         "Please enter an integer between 0 and 30."},
        {true, CDlgSolGewinne::IDC_VERLUST_ERDE, "x",
         "Field \u201CSolar feed into heat pump / ground \u2013 Exchange loss [K]\u201D:\n"
         "Please enter an integer between 0 and 30."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meldung.toStdString());
        // A fresh dialog for each case, so that the bad text of one is not refused again in the
        // next.
        std::unique_ptr<fw::Dialog> dlg;
        if (c.gewinne)
            dlg = std::make_unique<CDlgSolGewinne>(kSolar, 0, nullptr);
        else
            dlg = std::make_unique<CDlgKollDaten>(kSolar, kKollektor, nullptr);
        fuehre(*dlg, [&c](fw::Dialog& d) {
            auto* feld = d.item<QLineEdit>(c.feld);
            feld->setText(c.text);
            testUi().expectBox(fw::IDOK, c.meldung);
            klicke(d, fw::IDOK);
            EXPECT_EQ(testUi().boxes().last().text, c.meldung);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), feld);
        });
        EXPECT_EQ(testUi().pending(), 0u);
    }
    EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
}

// Saving a table corrects values that are too low instead of refusing them, and reports once per
// save, not per cell: two months hold -5, yet one box is announced. The correction shows in the
// cell at once.
TEST_F(SolarDialogeTest, NegativeGainsAndColdFeedsAreCorrectedWithOneMessageEach)
{
    CDlgSolGewinne dlg(kSolar, 0, nullptr);
    const int code = fuehre(dlg,
                            [](fw::Dialog& d) {
                                auto& g = static_cast<CDlgSolGewinne&>(d);
                                klicke(g, CDlgSolGewinne::IDC_AENDERN_WW);
                                // GetGrid and ISolar count the destinations alike: 1 is hot water,
                                // 2 heating, 3 the ground.
                                CGridCtrl* ww = g.GetGrid(1);
                                ASSERT_TRUE(ww->m_bEditable);
                                for (int row = 1; row <= 12; ++row)
                                    ww->SetCellText(row, 1, row <= 2 ? "-5" : "2.25");
                                klicke(g, CDlgSolGewinne::IDC_SPEICHERN_WW);
                                EXPECT_EQ(ww->GetCellText(1, 1), "0.0");
                                EXPECT_EQ(ww->GetCellText(3, 1), "2.2");

                                klicke(g, CDlgSolGewinne::IDC_AENDERN_ERDE);
                                CGridCtrl* erde = g.GetGrid(3);
                                for (int row = 1; row <= 12; ++row) {
                                    // The ground table has the temperature in column 1 and the
                                    // gain in column 2; in the hot-water table column 1 is the
                                    // gain. January's 0 lies below the limit of 1 °C.
                                    erde->SetCellText(row, 1, row == 1 ? "0" : "25");
                                    erde->SetCellText(row, 2, "1.5");
                                }
                                klicke(g, CDlgSolGewinne::IDC_SPEICHERN_ERDE);
                                EXPECT_EQ(erde->GetCellText(1, 1), "1");
                                klicke(g, fw::IDOK);
                            },
                            {"Solar feeds lower than 0 kWh are not allowed.",
                             "Solar feed temperatures lower than 1 °C are not allowed."});
    EXPECT_EQ(code, fw::IDOK);
    CSolareGewinne ww(1), erde(1);
    ISolar::GetSolareGewinne(kSolar, 1, ww);
    ISolar::GetSolareGewinne(kSolar, 3, erde);
    EXPECT_FLOAT_EQ(ww.GetGewinnWert(0), 0.0f);
    EXPECT_FLOAT_EQ(ww.GetGewinnWert(2), 2.25f);
    // No cell gave this value: hot water takes the dialog's feed temperature, 50 °C at a loss of 5
    // K.
    EXPECT_FLOAT_EQ(ww.GetGewinnTemp(5), 50.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnTemp(0), 1.0f);
    EXPECT_FLOAT_EQ(erde.GetGewinnTemp(1), 25.0f);
}

// OK and Cancel are both held back during the edit, each with a box, hence the same text twice.
// Once the table's edit is cancelled, Cancel closes the dialog.
TEST_F(SolarDialogeTest, WhileATableIsEditedTheDialogStaysOpen)
{
    CDlgSolGewinne dlg(kSolar, 0, nullptr);
    fuehre(
        dlg,
        [](fw::Dialog& d) {
            auto& g = static_cast<CDlgSolGewinne&>(d);
            klicke(g, CDlgSolGewinne::IDC_AENDERN_HEIZUNG);
            EXPECT_FALSE(g.isItemShown(CDlgSolGewinne::IDC_AENDERN_HEIZUNG));
            EXPECT_TRUE(g.isItemShown(CDlgSolGewinne::IDC_SPEICHERN_HEIZUNG));
            klicke(g, fw::IDOK);
            EXPECT_TRUE(g.isVisible());
            klicke(g, fw::IDCANCEL);
            EXPECT_TRUE(g.isVisible());
            klicke(g, CDlgSolGewinne::IDC_ABBRECHEN_HEIZUNG);
            klicke(g, fw::IDCANCEL);
            EXPECT_FALSE(g.isVisible());
        },
        QStringList(2, "Please end the editing of the table(s) first."));
}

TEST_F(SolarDialogeTest, TheGroundTableIsForBrineHeatPumpsOnly)
{
    // With 1 as the second argument the ground table refuses editing; the other tests pass 0 and
    // may edit it.
    CDlgSolGewinne dlg(kSolar, 1, nullptr);
    fuehre(dlg,
           [](fw::Dialog& d) {
               auto& g = static_cast<CDlgSolGewinne&>(d);
               klicke(g, CDlgSolGewinne::IDC_AENDERN_ERDE);
               EXPECT_FALSE(g.GetGrid(3)->m_bEditable);
               EXPECT_FALSE(g.isItemShown(CDlgSolGewinne::IDC_PROGRAMM_ERDE));
           },
           {"only possible for brine/water heat pumps."});
}

// Heating and ground both start with stored gains, but just the ground table is edited and saved.
// Heating has to come back untouched, and the ground may change in the edited cells alone, without
// rounding the others to what they show.
TEST_F(SolarDialogeTest, OKStoresTheLossesAndOnlyTheTablesThatWereStored)
{
    // Stored gains with more decimals than the table shows, and a month without any.
    CSolareGewinne heizung(1), erde(1);
    // Months 0 to 10 are set. Month 11 has no entry and shows as n/a in row 12, since row = month
    // + 1.
    for (uint16_t m = 0; m < 11; ++m) {
        heizung.SetGewinn(m, 40.0f, 3.14f, 1);
        erde.SetGewinn(m, 21.37f, 1.26f, 1);
    }
    ISolar::SetSolareGewinne(kSolar, 2, heizung);
    ISolar::SetSolareGewinne(kSolar, 3, erde);
    CDlgSolGewinne dlg(kSolar, 0, nullptr);
    const int code = fuehre(dlg, [](fw::Dialog& d) {
        auto& g = static_cast<CDlgSolGewinne&>(d);
        EXPECT_EQ(g.GetGrid(3)->GetCellText(1, 1), "21");
        EXPECT_EQ(g.GetGrid(3)->GetCellText(12, 2), "n/a");
        // A changed ground month, stored with its table.
        klicke(g, CDlgSolGewinne::IDC_AENDERN_ERDE);
        g.GetGrid(3)->SetCellText(2, 2, "2.5");
        g.GetGrid(3)->SetCellText(12, 1, "30");
        g.GetGrid(3)->SetCellText(12, 2, "1");
        klicke(g, CDlgSolGewinne::IDC_SPEICHERN_ERDE);
        // The hot-water loss from 5 to 8 K moves its feed temperature by 3 K.
        auto* verlust = g.item<QLineEdit>(CDlgSolGewinne::IDC_VERLUST_WW);
        verlust->setText("8");
        // The feed temperature follows when the field loses the focus. setText() moves no focus,
        // so the event is sent by hand.
        QFocusEvent raus(QEvent::FocusOut);
        QCoreApplication::sendEvent(verlust, &raus);
        EXPECT_EQ(g.itemText(CDlgSolGewinne::IDC_SOLL_WW), "53");
        klicke(g, fw::IDOK);
    });
    EXPECT_EQ(code, fw::IDOK);
    CSolareGewinne h(1), e(1);
    ISolar::GetSolareGewinne(kSolar, 2, h);
    ISolar::GetSolareGewinne(kSolar, 3, e);
    // The heating table was not stored: its gains and its missing month stay as they were.
    EXPECT_FLOAT_EQ(h.GetGewinnWert(0), 3.14f);
    EXPECT_FALSE(h.IstTempEingetragen(11));
    // The ground table keeps what it showed at full precision.
    EXPECT_FLOAT_EQ(e.GetGewinnTemp(0), 21.37f);
    EXPECT_FLOAT_EQ(e.GetGewinnWert(0), 1.26f);
    EXPECT_FLOAT_EQ(e.GetGewinnWert(1), 2.5f);
    EXPECT_FLOAT_EQ(e.GetGewinnTemp(11), 30.0f);
    const BibWerte werte = LiesBibWerte(lies(QStringLiteral("tsmdaten.bib")));
    EXPECT_EQ(werte["probes solar"]["soltauschverlust"], "8");
    EXPECT_EQ(werte["probes solar"]["solkollbez"], kKollektor);
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

// The hot-water table is saved first so that OK has gains to send. When the module refuses them,
// the losses are not written either: the bib keeps 3 and not the 4 typed in.
TEST_F(SolarDialogeTest, AStoreThatFailsOnOKKeepsTheDialogOpen)
{
    CDlgSolGewinne dlg(kSolar, 0, nullptr);
    const int code = fuehre(
        dlg,
        [this](fw::Dialog& d) {
            auto& g = static_cast<CDlgSolGewinne&>(d);
            klicke(g, CDlgSolGewinne::IDC_AENDERN_WW);
            klicke(g, CDlgSolGewinne::IDC_SPEICHERN_WW);
            g.item<QLineEdit>(CDlgSolGewinne::IDC_VERLUST_ERDE)->setText("4");
            m_modul->setAnswer(16, false, "disk full");
            klicke(g, fw::IDOK);
            EXPECT_TRUE(g.isVisible());
        },
        {"Error in interface of module 'Solar'\n(disk full)", "Error when saving data\n(Solar system data)"});
    // This code comes from fuehre(), because the dialog was still visible when the driver
    // returned.
    EXPECT_EQ(code, fw::IDCANCEL);
    EXPECT_EQ(LiesBibWerte(lies(QStringLiteral("tsmdaten.bib")))["probes solar"]["soltauschverluste"], "3");
}

// The feed temperature moves by the change of the loss and stops at 0. From 2 °C at 5 K, a loss of
// 0 would give 2 - 5 = -3 and shows 0. A loss of 4 then counts from that 0 and gives 4, not 1.
TEST_F(SolarDialogeTest, AFeedTemperatureNeverGoesBelowZero)
{
    beende();
    setzeWert(kProjekt + "_HausX", QStringLiteral("WWSollTemp"), QStringLiteral("2"));
    ASSERT_TRUE(starte());
    ASSERT_NE(oeffne(kProjekt), nullptr);
    CDlgSolGewinne dlg(kSolar, 0, nullptr);
    fuehre(dlg, [](fw::Dialog& d) {
        auto& g = static_cast<CDlgSolGewinne&>(d);
        EXPECT_EQ(g.itemText(CDlgSolGewinne::IDC_SOLL_WW), "2");
        auto* verlust = g.item<QLineEdit>(CDlgSolGewinne::IDC_VERLUST_WW);
        verlust->setText("0");
        QFocusEvent raus(QEvent::FocusOut);
        QCoreApplication::sendEvent(verlust, &raus);
        EXPECT_EQ(g.itemText(CDlgSolGewinne::IDC_SOLL_WW), "0");
        verlust->setText("4");
        QCoreApplication::sendEvent(verlust, &raus);
        EXPECT_EQ(g.itemText(CDlgSolGewinne::IDC_SOLL_WW), "4");
    });
}

} // namespace
