/*
 * Operates the tariff page as a user would, through clicks and typed keys, and then compares its
 * controls, the boxes it raised and the database file. Most of the tests use the page on the
 * master-data sheet, where saving writes the tariff's section after a question about the projects
 * that use it. In the design assistant the same page works on a project's tariff: a saved price
 * reaches only the open document, while a new choice of tariff is written to the project. Boxes
 * must be queued in the order in which the page asks.
 */
#include "stammdatenfixture.h"

#include <QRadioButton>

#include <utility>
#include <vector>

namespace {

const QString kWPTarif = QStringLiteral("Heat pump tariff_(bib)");
const QString kEinheit = QStringLiteral("Single-rate tariff_(bib)");
const QString kTagNacht = QStringLiteral("Day-night tariff_(bib)");

class TarifPageTest : public StammdatenFixture {
protected:
    // Ticks or clears the tariff's check box as the user does.
    static void setze(CTarifPage* page, int id, bool an)
    {
        // A click runs the page's handlers as the user's would, and since it toggles the box, the
        // state is compared first.
        auto* box = page->item<QCheckBox>(id);
        if (box->isChecked() != an)
            box->click();
    }
    // Every project uses each tariff of the sample database: saving asks first.
    static void erwarteVerwendung()
    {
        testUi().expectBox(fw::IDYES, QStringLiteral("influence all projects"));
    }
};

TEST_F(TarifPageTest, SavingAsksForImplausiblePeriodsAndNeedsTheWholeDay)
{
    // The list fragen holds the boxes that follow the question about projects, each with its
    // answer. From 6 to 22 and from 22 to 6 are 16 and 8 hours, which make a full day without a
    // question. From 6 to 12 is only 6 hours: the short duration can be confirmed, but without a
    // night tariff the day is not covered and the save fails. From 0 to 0 counts as the whole day.
    // Shut off times of 3 + 3 = 6 hours pass, while 4 + 2.5 = 6.5 bring a question.
    struct Case {
        bool tag;
        int von1, bis1;
        bool nacht;
        int von2, bis2;
        QString sperr1, sperr2;
        std::vector<std::pair<int, QString>> fragen;
        bool gespeichert;
    } cases[] = {
        {true, 6, 22, true, 22, 6, "2", "0", {}, true},
        {true,
         6,
         12,
         false,
         0,
         0,
         "0",
         "0",
         {{fw::IDYES, "Duration of tariff 1 really < 8 hrs.?"}, {fw::IDOK, "must be a whole day"}},
         false},
        {true, 0, 0, false, 0, 0, "0", "0", {}, true},
        {true, 6, 22, true, 22, 6, "4", "2.5", {{fw::IDNO, "sum of all shut off times"}}, false},
        {true, 6, 22, true, 22, 6, "3", "3", {}, true},
        // A night tariff over midnight counts its real hours.
        {true, 4, 22, true, 22, 4, "0", "0", {{fw::IDNO, "Duration of tariff 2 really < 8 hrs.?"}}, false},
        {true, 4, 22, true, 22, 4, "0", "0", {{fw::IDYES, "Duration of tariff 2 really < 8 hrs.?"}}, true},
    };
    zeige(2, kWPTarif);
    CTarifPage* page = tarif();
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1-%2 %3-%4").arg(c.von1).arg(c.bis1).arg(c.von2).arg(c.bis2).toStdString());
        // The night tariff is ticked first so that at no step both boxes are clear, which would
        // raise a message and tick them again.
        setze(page, CTarifPage::IDC_NACHT, true);
        setze(page, CTarifPage::IDC_TAG, c.tag);
        setze(page, CTarifPage::IDC_NACHT, c.nacht);
        tippe(page, CTarifPage::IDC_VON1, QString::number(c.von1));
        tippe(page, CTarifPage::IDC_BIS1, QString::number(c.bis1));
        // Without a night tariff its hour fields are disabled and take no keys.
        if (c.nacht) {
            tippe(page, CTarifPage::IDC_VON2, QString::number(c.von2));
            tippe(page, CTarifPage::IDC_BIS2, QString::number(c.bis2));
        }
        tippe(page, CTarifPage::IDC_SPERR1, c.sperr1);
        tippe(page, CTarifPage::IDC_SPERR2, c.sperr2);
        // Read after typing and before saving, so a refused save can be compared byte for byte.
        const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
        erwarteVerwendung();
        for (const auto& [antwort, text] : c.fragen)
            testUi().expectBox(antwort, text);
        EXPECT_EQ(page->SaveModifiedData(), c.gespeichert);
        EXPECT_EQ(testUi().pending(), 0u);
        // A refused save leaves the page modified, so the input is not lost.
        EXPECT_EQ(page->IsModified(), !c.gespeichert);
        if (c.gespeichert) {
            EXPECT_EQ(wert(kWPTarif, QStringLiteral("Von1")), QString::number(c.von1));
            EXPECT_EQ(wert(kWPTarif, QStringLiteral("Bis1")), QString::number(c.bis1));
            EXPECT_EQ(wert(kWPTarif, QStringLiteral("Tarif2")), c.nacht ? "1" : "0");
        } else {
            EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
            // Answering No discards the refused input, and the page can then be left.
            testUi().expectBox(fw::IDNO, QStringLiteral("Save changed tariff data?"));
            EXPECT_TRUE(page->CancelModifiedData(false));
        }
    }
}

TEST_F(TarifPageTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    zeige(2, kTagNacht);
    // The question about projects comes before the range check, so it is queued for each case
    // ahead of the refusal.
    PruefeBereiche(
        tarif(),
        {
            {CTarifPage::IDC_VON1, "24",
             "Field \u201CDay tariff from [o'clock]\u201D:\n"
             "Please enter an integer between 0 and 23."},
            {CTarifPage::IDC_BIS2, "-1",
             "Field \u201CNight tariff until [o'clock]\u201D:\n"
             "Please enter an integer between 0 and 23."},
            {CTarifPage::IDC_PREIS1, "-0.5",
             "Field \u201CTariff periods and rates for heat pump electricity \u2013 Day [Ct/kWh]\u201D:\n"
             "Please enter a number between 0 and 1000."},
            {CTarifPage::IDC_SPERR2, "10.5",
             "Field \u201CShut off times on workdays \u2013 While nighttime tariff [hrs.]\u201D:\n"
             "Please enter a number between 0 and 10."},
        },
        erwarteVerwendung);
    // The hours are named in the user's language.
    const struct {
        const char* sprache;
        const char16_t* meldung;
    } sprachen[] = {
        {"7", u"Feld \u201ETagtarif bis [Uhr]\u201C:\n"
              "Bitte geben Sie eine ganze Zahl zwischen 0 und 23 ein."},
        {"16", u"Campo \u00ABTariffa diurna fino alle [ore]\u00BB:\n"
               "Immettere un numero intero compreso tra "
               u"0 e 23."},
    };
    for (const auto& s : sprachen) {
        // The language is given on the command line, so each one needs a new start.
        beende();
        ASSERT_TRUE(starte({QStringLiteral("-PL"), QString::fromLatin1(s.sprache)}));
        zeige(2, kTagNacht);
        // The question about projects appears in the chosen language here, so the box is expected
        // by its answer alone, without a text.
        PruefeBereiche(tarif(), {{CTarifPage::IDC_BIS1, "25", QString::fromUtf16(s.meldung)}},
                       [] { testUi().expectBox(fw::IDYES); });
    }
}

TEST_F(TarifPageTest, OneTariffStaysTickedAndOwnPricesFollowTheirChoice)
{
    zeige(2, kWPTarif);
    CTarifPage* page = tarif();
    setze(page, CTarifPage::IDC_NACHT, false);
    EXPECT_FALSE(page->isItemEnabled(CTarifPage::IDC_VON2));
    // Clearing the last tariff is answered with a message and leaves both boxes ticked, not just
    // the one that was clicked. The night hours are therefore enabled again.
    testUi().expectBox(fw::IDOK, QStringLiteral("There must be at least one tariff!"));
    setze(page, CTarifPage::IDC_TAG, false);
    EXPECT_TRUE(page->item<QCheckBox>(CTarifPage::IDC_TAG)->isChecked());
    EXPECT_TRUE(page->item<QCheckBox>(CTarifPage::IDC_NACHT)->isChecked());
    EXPECT_TRUE(page->isItemEnabled(CTarifPage::IDC_VON2));

    EXPECT_FALSE(page->isItemEnabled(CTarifPage::IDC_PREIS4));
    page->item<QRadioButton>(CTarifPage::IDC_P4_EIGEN)->click();
    EXPECT_TRUE(page->isItemEnabled(CTarifPage::IDC_PREIS4));
    // The comma is accepted as decimal separator and the value is stored with a point; toFloat
    // below would return 0 for a text with a comma.
    tippe(page, CTarifPage::IDC_PREIS4, QStringLiteral("31,25"));
    erwarteVerwendung();
    page->item<QPushButton>(fw::IDOK)->click();
    EXPECT_EQ(wert(kWPTarif, QStringLiteral("P4wieWP")), "0");
    EXPECT_FLOAT_EQ(wert(kWPTarif, QStringLiteral("Preis4")).toFloat(), 31.25f);
    // Going back to the heat pump's price changes only the flag P4wieWP; the own price of 31.25
    // stays in the record.
    page->item<QRadioButton>(CTarifPage::IDC_P4_WIE_WP)->click();
    EXPECT_FALSE(page->isItemEnabled(CTarifPage::IDC_PREIS4));
    erwarteVerwendung();
    EXPECT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(kWPTarif, QStringLiteral("P4wieWP")), "1");
    EXPECT_FLOAT_EQ(wert(kWPTarif, QStringLiteral("Preis4")).toFloat(), 31.25f);
}

// A price "as the heat pump" shows the heat pump's day price as it is typed (the night price
// without a day period); the group's own price is kept and comes back when it is chosen.
TEST_F(TarifPageTest, PricesAsTheHeatPumpFollowItsPrice)
{
    zeige(2, kWPTarif);
    CTarifPage* page = tarif();
    // The field is disabled at this point and shows the day price, so this text serves as the own
    // price only because both read the same in the sample record. The check after choosing the own
    // price relies on that.
    const QString eigen4 = page->itemText(CTarifPage::IDC_PREIS4);
    ASSERT_FALSE(page->isItemEnabled(CTarifPage::IDC_PREIS4));
    EXPECT_EQ(page->itemText(CTarifPage::IDC_PREIS4), page->itemText(CTarifPage::IDC_PREIS1));
    tippe(page, CTarifPage::IDC_PREIS1, QStringLiteral("28.5"));
    // Only disabled fields follow the typed day price, and they do so before anything is saved. A
    // group with its own price has an enabled field and is left out.
    for (int id :
         {CTarifPage::IDC_PREIS3, CTarifPage::IDC_PREIS4, CTarifPage::IDC_PREIS5, CTarifPage::IDC_PREIS6})
        if (!page->isItemEnabled(id)) {
            EXPECT_EQ(page->itemText(id), QStringLiteral("28.5")) << id;
        }
    // With both periods ticked, a new night price changes nothing for the groups. The night tariff
    // must also be there before the day tariff can be cleared below.
    setze(page, CTarifPage::IDC_NACHT, true);
    tippe(page, CTarifPage::IDC_PREIS2, QStringLiteral("21.25"));
    EXPECT_EQ(page->itemText(CTarifPage::IDC_PREIS4), QStringLiteral("28.5"));
    setze(page, CTarifPage::IDC_TAG, false);
    EXPECT_EQ(page->itemText(CTarifPage::IDC_PREIS4), QStringLiteral("21.25"));
    setze(page, CTarifPage::IDC_TAG, true);

    // The own price is kept: shown again when chosen, and saved as it was.
    const QString gespeichert = wert(kWPTarif, QStringLiteral("Preis4"));
    page->item<QRadioButton>(CTarifPage::IDC_P4_EIGEN)->click();
    EXPECT_EQ(page->itemText(CTarifPage::IDC_PREIS4), eigen4);
    page->item<QRadioButton>(CTarifPage::IDC_P4_WIE_WP)->click();
    EXPECT_EQ(page->itemText(CTarifPage::IDC_PREIS4), QStringLiteral("28.5"));
    erwarteVerwendung();
    // The file and the page differ on purpose after saving: Preis4 keeps the group's own price in
    // the record, while its field goes on showing the 28.5 of the heat pump.
    EXPECT_TRUE(page->SaveModifiedData());
    EXPECT_FLOAT_EQ(wert(kWPTarif, QStringLiteral("Preis1")).toFloat(), 28.5f);
    EXPECT_FLOAT_EQ(wert(kWPTarif, QStringLiteral("Preis4")).toFloat(), gespeichert.toFloat());
    EXPECT_EQ(page->itemText(CTarifPage::IDC_PREIS4), QStringLiteral("28.5"));
}

TEST_F(TarifPageTest, InTheDesignAssistantTheChoiceIsTheProjectsTariffAndNothingElseIsWritten)
{
    const QString projekt = QStringLiteral("Example new build probes_(bib)");
    // Puts the page on an assistant sheet in the order the program data needs: the document is
    // opened first, because the page is initialised with the names of its tariff and project. The
    // document is returned so that the tests can read what the project calculates with.
    const auto zeigeAssistent = [&](CKvxDatenSheet& assistent, CTarifPage& page) {
        CKorvexDoc* doc = oeffne(projekt);
        EXPECT_NE(doc, nullptr);
        assistent.SetDokument(doc);
        assistent.AddPage(&page);
        page.Init(doc->GetTarif().getName(), doc->GetProjektName());
        assistent.Create();
        assistent.show();
        // The assistant shows no save button, so the test saves by calling SaveModifiedData
        // itself.
        EXPECT_FALSE(page.isItemShown(fw::IDOK));
        return doc;
    };
    {
        // Outside the maintenance a tariff of the program database is not changed.
        CKvxDatenSheet assistent;
        CTarifPage page(true);
        zeigeAssistent(assistent, page);
        testUi().expectBox(fw::IDOK, QStringLiteral("component from the program database"));
        // The typed 9 is rejected with a box and the field returns to 27.5, so the page does not
        // count as modified.
        tippe(&page, CTarifPage::IDC_PREIS1, QStringLiteral("9"));
        EXPECT_EQ(page.itemText(CTarifPage::IDC_PREIS1), QStringLiteral("27.5"));
        EXPECT_FALSE(page.IsModified());
        // The page is declared after the sheet and is therefore destroyed before it, so it is
        // taken off the sheet first.
        assistent.RemovePage(&page);
    }
    // The inner block has ended by now, so its page and sheet are gone before the program is
    // closed. The new start passes a further switch, with which the same field accepts input.
    beende();
    ASSERT_TRUE(starte({QStringLiteral("-PL"), QStringLiteral("9"), QStringLiteral("-trevka")}));
    CKvxDatenSheet assistent;
    CTarifPage page(true);
    CKorvexDoc* doc = zeigeAssistent(assistent, page);
    ASSERT_NE(doc, nullptr);

    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    tippe(&page, CTarifPage::IDC_PREIS1, QStringLiteral("19.5"));
    erwarteVerwendung();
    // The save succeeds and clears the modified state although the database file stays identical;
    // the new price is found in the document's tariff instead.
    EXPECT_TRUE(page.SaveModifiedData());
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
    // The project calculates with what the page holds.
    EXPECT_FLOAT_EQ(doc->GetTarif().getWert(DID_Preis1).GetFloatVal(), 19.5f);

    // A choice in the selection box takes effect without a save: the document, the project's
    // section in the file and the page all change to the new tariff.
    waehle(&page, CTarifPage::IDC_AUSWAHL, kEinheit);
    EXPECT_EQ(doc->GetTarif().getName(), kEinheit);
    EXPECT_EQ(wert(projekt, QStringLiteral("Tarif")), kEinheit);
    EXPECT_EQ(page.GetName(), kEinheit);
    assistent.RemovePage(&page);
}

TEST_F(TarifPageTest, APageThatFollowsTheProjectAsksBeforeItDropsInput)
{
    zeige(2, kWPTarif);
    tippe(tarif(), CTarifPage::IDC_PREIS1, QStringLiteral("30"));
    // Changing to another page neither saves nor drops the typed 30, so the question is still open
    // when the tariff page is called up again.
    sheet().SetActivePage(wp2());
    // The water-water example uses the day-night tariff.
    oeffne(QStringLiteral("Example water-water_(bib)"));
    // Cancel is needed twice for the one call below. The page then keeps its old tariff and the
    // typed price, but the selection box is disabled, since the page was opened without free
    // choice.
    testUi()
        .expectBox(fw::IDCANCEL, QStringLiteral("Save changed tariff data?"))
        .expectBox(fw::IDCANCEL, QStringLiteral("Save changed tariff data?"));
    m_app->ShowTarifPage(false);
    EXPECT_EQ(tarif()->GetName(), kWPTarif);
    EXPECT_EQ(tarif()->itemText(CTarifPage::IDC_PREIS1), "30");
    EXPECT_FALSE(tarif()->isItemEnabled(CTarifPage::IDC_AUSWAHL));

    // With No the question comes only once, the input is dropped and the page moves to the
    // project's tariff.
    testUi().expectBox(fw::IDNO, QStringLiteral("Save changed tariff data?"));
    m_app->ShowTarifPage(false);
    EXPECT_EQ(tarif()->GetName(), kTagNacht);
    EXPECT_EQ(tarif()->GetAuswahl(), kTagNacht);
    EXPECT_FALSE(tarif()->IsModified());
}

} // namespace
