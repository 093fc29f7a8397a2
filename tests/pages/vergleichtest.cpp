/*
 * Checks the yearly heating cost comparison from the bare arithmetic up to the windows that show
 * it. The first tests fill a CKostenVergleich by hand and compare its totals with sums worked out
 * in the expectations. The later ones open an example project, queue the boxes and modal dialogs
 * they expect through testUi(), and then run the command or ShowHeizkostenVergleich. A queued
 * driver works inside the open dialog, so an expectation has to be registered before the step that
 * triggers it. Many of these tests also compare the stored project data before and after, to tell
 * a saved change from a refused one.
 */
#include "seitenfixture.h"
#include "verweigerungen.h"

#include <app/frame/befehlsids.h>
#include <app/pages/bkvergleichpage.h>
#include <app/pages/dlgbkgrafik.h>
#include <app/pages/dlginvkosten.h>
#include <app/pages/dlgwigrafik.h>
#include <app/pages/dlgzkosten.h>
#include <app/pages/heizsystempage.h>
#include <app/pages/kostenvergleich.h>
#include <app/pages/wirtschaftpage.h>
#include <datalib/korvexdatenid.h>
#include <framework/propertysheet.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

// A comparison of 20 000 kWh: the heat pump costs 1000 a year, oil 8 Ct/kWh at 80 %.
CKostenVergleich Beispiel()
{
    CKostenVergleich v;
    v.m_nJahresWaerme = 20000;
    v.m_nWPKosten = 1000;
    v.m_nBetriebsweise = 1;
    // Each pair is a price in Ct/kWh and an efficiency in percent. The index is the same as in
    // m_nSumme and m_nZusatz, except that entry 0 holds the rate for the circulation pumps: the
    // heat pump's own total starts from m_nWPKosten instead.
    const SBetriebsKosten paare[6] = {{20.0f, 100}, {8.0f, 80},   {7.0f, 90},
                                      {6.0f, 90},   {15.0f, 100}, {25.0f, 100}};
    std::copy(paare, paare + 6, v.m_paare);
    v.m_nZusatz[0] = 100;
    v.m_nZusatz[1] = 200;
    // These two values lead to the 200 kWh of pump current in m_nA1 (100 × 2000 / 1000), which at
    // 20 Ct/kWh is the 40 added to the boiler systems. The heat to deliver, m_nE, is set here too,
    // so m_nJahresWaerme must be filled in before.
    v.SetzeWaerme(100, 2000);
    // Records the second carrier's cost at the present prices as the reference for later price
    // changes. A test that alters the second carrier's fields has to call it again.
    v.MerkeZweiterETKosten();
    return v;
}

TEST(KostenVergleichTest, TotalsOfTheSystems)
{
    CKostenVergleich v = Beispiel();
    EXPECT_EQ(v.m_nE, 20000u);
    EXPECT_EQ(v.m_nA1, 200u);
    ASSERT_TRUE(v.Berechne(false));
    // The heat pump's total is its 1000 a year plus the additional costs of 100. No circulation
    // pump current is added to it.
    EXPECT_EQ(v.m_nSumme[0], 1100);
    // Oil: 20 000 / 80 × 8 + its additional costs + the boiler's circulation pumps at the rate.
    EXPECT_EQ(v.m_nSumme[1], 2000 + 200 + 40);
    // 20 000 kWh at 90 % and 7 Ct/kWh come to 1555.55, and the fraction is dropped rather than
    // rounded up.
    EXPECT_EQ(v.m_nSumme[2], 1555 + 40);
    // Night storage and direct heating have no boiler pumps.
    EXPECT_EQ(v.m_nSumme[4], 3000);
    for (bool verfuegbar : v.m_bVerfuegbar)
        EXPECT_TRUE(verfuegbar);

    // A system that is not chosen costs nothing; one with an efficiency of 0 has no cost.
    v.m_bFlags[5] = false;
    // The two cases must stay distinct: an unchosen system has a total of 0 and still counts as
    // available, while a chosen one without an efficiency is marked as not available. Neither
    // makes Berechne fail.
    v.m_paare[2].wirkungsgrad = 0;
    ASSERT_TRUE(v.Berechne(false));
    EXPECT_EQ(v.m_nSumme[5], 0);
    EXPECT_TRUE(v.m_bVerfuegbar[5]);
    EXPECT_FALSE(v.m_bVerfuegbar[2]);

    // A negative cost ends the calculation.
    v.m_nZusatz[1] = -5000;
    EXPECT_FALSE(v.Berechne(false));
}

TEST(KostenVergleichTest, SolarHeatBeyondTheYearLeavesNothingToDeliver)
{
    CKostenVergleich v;
    v.m_nJahresWaerme = 1000;
    // Solar heat of 900 + 600 exceeds the 1000 needed by 500. The remainder has to stop at 0, as a
    // negative amount of heat would turn into negative costs.
    v.m_fSolarHeizung = 900.0f;
    v.m_fSolarWasser = 600.0f;
    v.SetzeWaerme(0, 0);
    EXPECT_EQ(v.m_nE, 0u);
}

// A bivalent heat pump burns oil for the rest: a dearer oil raises it by the difference of the
// oil's cost at the new and at the loaded price, and the oil system's additional costs join it.
// With an efficiency of 0 the heat pump's cost cannot be given.
TEST(KostenVergleichTest, BivalentHeatPumpFollowsItsSecondCarrier)
{
    CKostenVergleich v = Beispiel();
    v.m_nBetriebsweise = 2;
    // The index 1 picks oil as the second carrier, both for its price pair and for its additional
    // costs of 200.
    v.m_nZweiterET = 1;
    v.m_fZweiterETEnergie = 4000.0f;
    v.m_nZweiterETKosten = 400;
    // Must run after the fields above and before the price changes. 4000 kWh at 80 % and 8 Ct/kWh
    // give 400, which becomes the reference m_nS0.
    v.MerkeZweiterETKosten();
    EXPECT_EQ(v.m_nS0, 400);
    ASSERT_TRUE(v.Berechne(false));
    // The 400 for oil is already part of the 1000, so at the loaded price it adds nothing more. At
    // 10 Ct/kWh the oil costs 500, and just the 100 above the reference is added.
    EXPECT_EQ(v.m_nSumme[0], 1000 + 100 + 200);
    EXPECT_EQ(v.m_nZweiterAnteil, 400 + 200);
    v.m_paare[1].preis = 10.0f;
    ASSERT_TRUE(v.Berechne(false));
    EXPECT_EQ(v.m_nSumme[0], 1000 + 100 + (500 - 400) + 200);
    v.m_paare[1].wirkungsgrad = 0;
    ASSERT_TRUE(v.Berechne(false));
    EXPECT_FALSE(v.m_bVerfuegbar[0]);
}

TEST(KostenVergleichTest, AveragesOverRisingPrices)
{
    CKostenVergleich v = Beispiel();
    ASSERT_TRUE(v.Berechne(false));
    int64_t summe[6];
    // A copy is needed because the averaging works through several years of prices, and the end of
    // the test checks that v still has its own totals.
    std::copy(v.m_nSumme, v.m_nSumme + 6, summe);
    int64_t mittel[7];
    // Without an increase every year costs the same.
    ASSERT_TRUE(v.Durchschnitt(0.0f, 5, true, mittel));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mittel[i], summe[i]);
    // 10 % a year over two years: oil 2240 and 2200 × 1.1 + 200 + 44.
    ASSERT_TRUE(v.Durchschnitt(10.0f, 2, true, mittel));
    // Energy and pump current rise with the price, from 2000 to 2200 and from 40 to 44, while the
    // additional costs stay at 200. The years are 2240 and 2444, so the average is 2342.
    EXPECT_EQ(mittel[1], (2240 + 2200 + 200 + 44) / 2);
    // The same rule for the heat pump: 1000 rises to 1100, the additional 100 does not, and the
    // average of 1100 and 1200 is 1150.
    EXPECT_EQ(mittel[0], (1100 + 1200) / 2);
    // What the comparison holds is as before.
    EXPECT_FLOAT_EQ(v.m_paare[1].preis, 8.0f);
    EXPECT_EQ(v.m_nSumme[1], summe[1]);
    // An average over no years does not exist, so the call reports failure instead of dividing by
    // 0.
    EXPECT_FALSE(v.Durchschnitt(0.0f, 0, true, mittel));
}

// Fixture for the tests that need an open project. Blatt drives the sheet as the menu command
// opens it, while tests of other modes call the document directly.
class VergleichTest : public SeitenFixture {
protected:
    // The comparison sheet of the command; the driver sees it with its pages.
    void Blatt(const std::function<void(fw::PropertySheet&, CBKVergleichPage&, CWirtschaftPage&,
                                        CHeizSystemPage&)>& f)
    {
        testUi().expectModal([&](QDialog* d) {
            auto& sheet = static_cast<fw::PropertySheet&>(*d);
            // The casts fix the order of the pages: operating costs at 0, economic figures at 1,
            // choice of systems at 2. Tests rely on the same numbers in SetActivePage.
            f(sheet, *dynamic_cast<CBKVergleichPage*>(sheet.GetPage(0)),
              *dynamic_cast<CWirtschaftPage*>(sheet.GetPage(1)),
              *dynamic_cast<CHeizSystemPage*>(sheet.GetPage(2)));
            return fw::IDCANCEL;
        });
        fw::CommandRegistry::instance().execute(ID_HEIZKOSTENVERGLEICH);
        // Nothing pending means the sheet really opened and f ran. Without this check a command
        // that does nothing would let the expectations inside f pass unseen.
        EXPECT_EQ(testUi().pending(), 0u);
    }
    // Reads the six fields as displayed text, so that a comparison also covers the "--" of a cost
    // that cannot be given.
    static QStringList Summen(fw::Form& seite, const int ids[6])
    {
        QStringList summen;
        for (int i = 0; i < 6; ++i)
            summen << seite.itemText(ids[i]);
        return summen;
    }
    // Lower case, because GeaenderteSchluessel reports the changed keys that way.
    QString Projekt() const { return QString::fromUtf16(kSonden).toLower(); }
    // The box that lists the systems without investment data (all of them in the examples).
    static void InvestitionenFehlen()
    {
        // Answers one box, so it has to be called again before each step that brings the message
        // up.
        testUi().expectBox(fw::IDOK, QStringLiteral("Not all of the investment costs"));
    }
};

TEST_F(VergleichTest, DearerOilChangesOnlyTheOilTotal)
{
    ASSERT_TRUE(oeffne(QString::fromUtf16(kSonden)));
    const QByteArray vorher = bib();
    Blatt([&](fw::PropertySheet& sheet, CBKVergleichPage& bk, CWirtschaftPage&, CHeizSystemPage&) {
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(sheet.windowTitle(),
                  QStringLiteral("Economic comparisons - ") + QString::fromUtf16(kSonden));
        // The sheet has no OK to confirm with: what was calculated is stored even though Blatt
        // closes it with IDCANCEL, as the changed key below shows.
        EXPECT_TRUE(sheet.button(fw::IDOK)->isHidden());
        EXPECT_EQ(sheet.button(fw::IDCANCEL)->text(), QStringLiteral("Close"));
        const QStringList alt = Summen(bk, CBKVergleichPage::kSummeIDs);
        bk.item<QLineEdit>(CBKVergleichPage::kPreisIDs[1])->setText(QStringLiteral("9.5"));
        // Typing a new price enables the button, and a successful calculation disables it again
        // until the next edit.
        EXPECT_TRUE(bk.isItemEnabled(CBKVergleichPage::IDC_BERECHNEN));
        bk.item<QAbstractButton>(CBKVergleichPage::IDC_BERECHNEN)->click();
        const QStringList neu = Summen(bk, CBKVergleichPage::kSummeIDs);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(neu[i] != alt[i], i == 1) << i;
        EXPECT_GT(neu[1].toInt(), 0);
        EXPECT_FALSE(bk.isItemEnabled(CBKVergleichPage::IDC_BERECHNEN));
    });
    // One changed key proves that the new price did not touch other project data. The value starts
    // with the pump rate and its 100, followed by oil at 9.5 with its efficiency of 85.
    EXPECT_EQ(GeaenderteSchluessel(vorher, bib()), QStringList{Projekt() + QStringLiteral("/bkostendaten")});
    EXPECT_TRUE(
        wert(Projekt(), QStringLiteral("BKostenDaten")).startsWith(QStringLiteral("30.0#100#9.5#85#")));
}

TEST_F(VergleichTest, EfficiencyBelowTenIsRefused)
{
    ASSERT_TRUE(oeffne(QString::fromUtf16(kSonden)));
    const QByteArray vorher = bib();
    Blatt([&](fw::PropertySheet&, CBKVergleichPage& bk, CWirtschaftPage&, CHeizSystemPage&) {
        const QStringList alt = Summen(bk, CBKVergleichPage::kSummeIDs);
        bk.item<QLineEdit>(CBKVergleichPage::kWirkungsgradIDs[1])->setText(QStringLiteral("9"));
        // The text given here is a part of the message, the lower limit. The next test checks the
        // full wording.
        testUi().expectBox(fw::IDOK, QStringLiteral("10"));
        bk.item<QAbstractButton>(CBKVergleichPage::IDC_BERECHNEN)->click();
        EXPECT_EQ(Summen(bk, CBKVergleichPage::kSummeIDs), alt);
    });
    EXPECT_TRUE(GeaenderteSchluessel(vorher, bib()).isEmpty());
}

TEST_F(VergleichTest, PricesAndEfficienciesOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    ASSERT_TRUE(oeffne(QString::fromUtf16(kSonden)));
    const QByteArray vorher = bib();
    const Verweigerung faelle[] = {
        {CBKVergleichPage::kWirkungsgradIDs[1], "9",
         "Field \u201COil \u2013 Efficiency [%]\u201D:\n"
         "Please enter an integer between 10 and 100."},
        {CBKVergleichPage::kWirkungsgradIDs[2], "101",
         "Field \u201CGas \u2013 Efficiency [%]\u201D:\n"
         "Please enter an integer between 10 and 100."},
        {CBKVergleichPage::kPreisIDs[4], "1000.5",
         "Field \u201CNight storage heater \u2013 Energy price [Ct/kWh]\u201D:\n"
         "Please enter a number between 0 and 1000."},
        {CBKVergleichPage::kPreisIDs[0], "-1",
         "Field \u201CRate for heat circulation pump(s) \u2013 Energy price [Ct/kWh]\u201D:\n"
         "Please enter a number between 0 and 1000."},
    };
    Blatt([&](fw::PropertySheet&, CBKVergleichPage& bk, CWirtschaftPage&, CHeizSystemPage&) {
        const QStringList alt = Summen(bk, CBKVergleichPage::kSummeIDs);
        // The helper restores each field's text but does not calculate again, so the totals
        // compared here are those from before the refused entry.
        PruefeVerweigerungen(bk, CBKVergleichPage::IDC_BERECHNEN, faelle, [&](const Verweigerung&) {
            EXPECT_EQ(Summen(bk, CBKVergleichPage::kSummeIDs), alt);
        });
    });
    EXPECT_EQ(testUi().pending(), 0u);
    EXPECT_TRUE(GeaenderteSchluessel(vorher, bib()).isEmpty());
}

TEST_F(VergleichTest, AdditionalCostsOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    const QString gruppe = QStringLiteral("Field \u201CAdditional costs per year in EUR \u2013 ");
    const Verweigerung faelle[] = {
        {1424, "-1",
         gruppe + "Meter fees (e.g. for electric meter)\u201D:\n"
                  "Please enter an integer between 0 and 1000000."},
        {1289, "1000001",
         gruppe + "Other costs\u201D:\n"
                  "Please enter an integer between 0 and 1000000."},
        {CDlgZKosten::IDC_SIEBTER, "-1000001",
         gruppe + "Further costs (+) or credits (-)\u201D:\n"
                  "Please enter an integer between -1000000 and 1000000."},
    };
    // All seven start values are within their ranges, so each message stems from the number typed.
    // The seventh is a credit: it may be negative, down to -1000000, where the other fields tested
    // stop at 0.
    const int32_t werte[7] = {10, 20, 30, 40, 50, 60, -70};
    CDlgZKosten dlg(1, werte, 0);
    testUi().expectModal([&](QDialog*) {
        PruefeVerweigerungen(dlg, fw::IDOK, faelle);
        return int(fw::IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(testUi().pending(), 0u);
    int32_t danach[7];
    // Refused entries followed by Cancel must leave the dialog's values as they were passed in.
    dlg.GetWerte(danach);
    EXPECT_TRUE(std::equal(werte, werte + 7, danach));
}

// Without any system the operating costs are 0 and the economic figures not given.
TEST_F(VergleichTest, UntickingEverySystem)
{
    ASSERT_TRUE(oeffne(QString::fromUtf16(kSonden)));
    Blatt([&](fw::PropertySheet& sheet, CBKVergleichPage& bk, CWirtschaftPage& wi, CHeizSystemPage& hs) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        // A click toggles, so this unticks the systems because the example starts with all of them
        // ticked. The stored "000000" at the end has one digit for each.
        for (int id : CHeizSystemPage::kCheckIDs)
            hs.item<QCheckBox>(id)->click();
        ASSERT_TRUE(sheet.SetActivePage(0));
        EXPECT_EQ(Summen(bk, CBKVergleichPage::kSummeIDs), QStringList(6, QStringLiteral("0")));
        for (int id : CBKVergleichPage::kZusatzIDs)
            EXPECT_FALSE(bk.isItemEnabled(id));
        ASSERT_TRUE(sheet.SetActivePage(1));
        for (const int* ids : {CWirtschaftPage::kBetriebIDs, CWirtschaftPage::kWartungIDs,
                               CWirtschaftPage::kInvestIDs, CWirtschaftPage::kSummeIDs})
            EXPECT_EQ(Summen(wi, ids), QStringList(6, QStringLiteral("--")));
    });
    EXPECT_EQ(wert(Projekt(), QStringLiteral("HeizsystemJN")), QStringLiteral("000000"));
}

// A stored efficiency of 0 gives no oil cost rather than a division by zero, on both pages.
TEST_F(VergleichTest, EfficiencyOfZeroGivesNoCost)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    SBetriebsKosten paare[6];
    doc->GetProjekt().GetBKostenDaten(paare);
    paare[1] = {8.0f, 0};
    // Written straight into the project because the page refuses an efficiency below 10. The sheet
    // opened afterwards then has to cope with the stored 0.
    doc->GetProjekt().SetBKostenDaten(paare);
    Blatt([&](fw::PropertySheet& sheet, CBKVergleichPage& bk, CWirtschaftPage& wi, CHeizSystemPage&) {
        EXPECT_EQ(bk.itemText(CBKVergleichPage::kSummeIDs[1]), QStringLiteral("--"));
        EXPECT_GT(bk.itemText(CBKVergleichPage::kSummeIDs[2]).toInt(), 0);
        // Opening the economic page brings up the box about missing investments, so the answer is
        // queued just before the page change.
        InvestitionenFehlen();
        ASSERT_TRUE(sheet.SetActivePage(1));
        EXPECT_EQ(wi.itemText(CWirtschaftPage::kBetriebIDs[1]), QStringLiteral("--"));
        EXPECT_EQ(wi.itemText(CWirtschaftPage::kSummeIDs[1]), QStringLiteral("--"));
        // Maintenance does not depend on the efficiency, so it still shows a number while the
        // operating costs and the total cannot be given.
        EXPECT_EQ(wi.itemText(CWirtschaftPage::kWartungIDs[1]), QStringLiteral("0"));
    });
    InvestitionenFehlen();
    CTsmString name;
    doc->ShowHeizkostenVergleich(pfad(QStringLiteral("Projekt.doc")), name, 1);
    // The picture is named after the report: its extension is replaced by "_picV.bmp", and the
    // name comes back without the folder.
    EXPECT_EQ(name, QStringLiteral("Projekt_picV.bmp"));
}

// Ticking a system whose investment data are missing says so, and the tick stays.
TEST_F(VergleichTest, TickingASystemWithoutInvestmentData)
{
    ASSERT_TRUE(oeffne(QString::fromUtf16(kSonden)));
    Blatt([&](fw::PropertySheet& sheet, CBKVergleichPage&, CWirtschaftPage&, CHeizSystemPage& hs) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        QCheckBox* gas = hs.item<QCheckBox>(CHeizSystemPage::kCheckIDs[2]);
        // The first click unticks gas and brings no box, which is why the expectation is queued
        // after it. The second click ticks it again and raises the message.
        gas->click();
        testUi().expectBox(fw::IDOK,
                           QStringLiteral("Not all of the investment costs are provided for 'Gas heating'."));
        gas->click();
        EXPECT_TRUE(gas->isChecked());
    });
}

TEST_F(VergleichTest, PicturesAndChartsOfTheHiddenPages)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    const CTsmString bericht = pfad(QStringLiteral("Projekt.doc"));
    struct Case {
        int modus;
        const char* datei;
    };
    // With a report path, modes 1 and 2 write a picture without opening a window. The file is
    // loaded again to make sure that it holds a readable image and not just that a name was
    // returned.
    for (const Case& c : {Case{1, "Projekt_picV.bmp"}, Case{2, "Projekt_picW.bmp"}}) {
        InvestitionenFehlen();
        CTsmString name;
        doc->ShowHeizkostenVergleich(bericht, name, c.modus);
        EXPECT_EQ(name, QString::fromLatin1(c.datei));
        EXPECT_FALSE(QImage(pfad(name)).isNull());
    }
    InvestitionenFehlen();
    // A recognisable start value shows that mode 3 leaves the name alone. The box about the
    // investments still appears in this mode.
    CTsmString name = QStringLiteral("unverändert");
    doc->ShowHeizkostenVergleich(bericht, name, 3);
    EXPECT_EQ(name, QStringLiteral("unverändert"));
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("Projekt_picW2.bmp"))));

    struct Zeige {
        int modus;
        const char* klasse;
    };
    // Negative modes show the chart in a modal dialog, even though a report path is passed. If no
    // dialog opened, gezeigt would stay empty and the comparison would fail.
    for (const Zeige& z : {Zeige{-1, "CDlgBKGrafik"}, Zeige{-2, "CDlgWiGrafik"}}) {
        InvestitionenFehlen();
        QString gezeigt;
        testUi().expectModal([&](QDialog* d) {
            gezeigt = QString::fromLatin1(d->metaObject()->className());
            return fw::IDCANCEL;
        });
        doc->ShowHeizkostenVergleich(bericht, name, z.modus);
        EXPECT_EQ(gezeigt, QString::fromLatin1(z.klasse));
    }
    EXPECT_EQ(testUi().pending(), 0u);
}

TEST_F(VergleichTest, EconomicPageFirstForModeTwo)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    int aktiv = -1;
    InvestitionenFehlen();
    testUi().expectModal([&](QDialog* d) {
        aktiv = static_cast<fw::PropertySheet*>(d)->GetActiveIndex();
        return fw::IDCANCEL;
    });
    CTsmString name;
    // The same mode 2 that writes a picture for a report opens the sheet when the path is empty,
    // with the economic page in front.
    doc->ShowHeizkostenVergleich(CTsmString(), name, 2);
    EXPECT_EQ(aktiv, 1);
}

TEST_F(VergleichTest, EconomicNumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    const QByteArray vorher = bib();
    const Verweigerung faelle[] = {
        {CWirtschaftPage::IDC_JAHRE, "51",
         "Field \u201CReference period [years]\u201D:\nPlease enter an integer between 1 and 50."},
        {CWirtschaftPage::IDC_ZINS, "-1",
         "Field \u201CRate of interest [%]\u201D:\nPlease enter a number between 0 and 25."},
        {CWirtschaftPage::IDC_STEIGERUNG, "50.5",
         "Field \u201CYearly increase of energy prices [%]\u201D:\nPlease enter a number between 0 and 50."},
    };
    InvestitionenFehlen();
    testUi().expectModal([&](QDialog* d) {
        auto* wi = dynamic_cast<CWirtschaftPage*>(static_cast<fw::PropertySheet*>(d)->GetActivePage());
        // An ASSERT returns without a value and would not compile in this lambda, which must
        // return the dialog's result. Hence the expectation followed by an explicit way out.
        EXPECT_NE(wi, nullptr);
        if (!wi)
            return fw::IDCANCEL;
        PruefeVerweigerungen(*wi, CWirtschaftPage::IDC_BERECHNEN, faelle);
        return fw::IDCANCEL;
    });
    CTsmString name;
    doc->ShowHeizkostenVergleich(CTsmString(), name, 2);
    EXPECT_EQ(testUi().pending(), 0u);
    // The whole stored data is compared here: neither the refused numbers nor opening and closing
    // the sheet may change any of it.
    EXPECT_EQ(bib(), vorher);
}

TEST_F(VergleichTest, InvestmentsOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    // One row for each item, with the investment cost first and the lifetime in years second.
    unsigned int paare[14][2] = {};
    paare[2][0] = 12000;
    paare[2][1] = 20;
    // The second heat producer's row is not in use for a monovalent source: what it holds stays.
    paare[13][0] = 20000000;
    const Verweigerung faelle[] = {
        {CDlgInvKosten::kPreisIDs[2], "10000001",
         "Field \u201CAggregate \u2013 Investment costs [EUR]\u201D:\n"
         "Please enter an integer between 0 and 10000000."},
        {CDlgInvKosten::kLebensdauerIDs[4], "101",
         "Field \u201COil tank \u2013 Lifetime [years]\u201D:\nPlease enter an integer between 0 and 100."},
        {CDlgInvKosten::kPreisIDs[8], "-1",
         "Field \u201CNight storage heating \u2013 Investment costs [EUR]\u201D:\n"
         "Please enter an integer between 0 and 10000000."},
    };
    for (bool monovalent : {true, false}) {
        SCOPED_TRACE(monovalent);
        CDlgInvKosten dlg(paare, monovalent);
        testUi().expectModal([&](QDialog*) {
            // In the second round row 13 is out of range as well, yet each case expects just the
            // message for its own field. The check therefore stops at the first bad field, and the
            // last row is reported once the others are in order.
            PruefeVerweigerungen(dlg, fw::IDOK, faelle);
            if (!monovalent) {
                const QString meldung =
                    QStringLiteral("Field \u201C2nd heat producer \u2013 Investment costs "
                                   "[EUR]\u201D:\nPlease enter an integer between 0 and "
                                   "10000000.");
                testUi().expectBox(fw::IDOK, meldung);
                klicke(&dlg, fw::IDOK);
                EXPECT_TRUE(dlg.isVisible());
                // 20 000 000 lies above the limit of 10 000 000, so OK is refused until the row is
                // corrected. In the monovalent round the same number passes unchecked.
                dlg.item<QLineEdit>(CDlgInvKosten::kPreisIDs[13])->setText(QStringLiteral("20000"));
            }
            klicke(&dlg, fw::IDOK);
            EXPECT_FALSE(dlg.isVisible());
            // The click on OK has already closed the dialog, so its own result is passed on and
            // DoModal is tested with what the dialog decided.
            return dlg.result();
        });
        EXPECT_EQ(dlg.DoModal(), fw::IDOK);
        unsigned int zurueck[14][2] = {};
        dlg.GetPaare(zurueck);
        EXPECT_EQ(zurueck[2][0], 12000u);
        // The row that is not in use comes back unchanged, out of range or not, while the one in
        // use has the corrected value.
        EXPECT_EQ(zurueck[13][0], monovalent ? 20000000u : 20000u);
    }
}

// A calculation that is refused shows its own message only; a failure inside shows 3430.
TEST_F(VergleichTest, RefusedCalculationAndFailure)
{
    CKorvexDoc* doc = oeffne(QString::fromUtf16(kSonden));
    ASSERT_TRUE(doc);
    // Kept as a copy before the value is emptied, so that the second half of the test can start
    // from a complete project again.
    const CTsmString pumpe = doc->GetProjekt().getWert(DID_WPumpe).GetStringVal();
    doc->GetProjekt().getWert(DID_WPumpe) = CTsmString();
    // No text is given, so any single box will do. What matters follows: there was exactly one,
    // and it was not the general message.
    testUi().expectBox(fw::IDOK);
    CTsmString name;
    doc->ShowHeizkostenVergleich(CTsmString(), name, 1);
    ASSERT_EQ(testUi().boxes().size(), 1);
    EXPECT_FALSE(
        testUi().boxes().last().text.contains(QStringLiteral("No comparison of heating costs possible")));

    doc->GetProjekt().getWert(DID_WPumpe) = pumpe;
    CWQuelle2* quelle = doc->GetWQuelle(true);
    quelle->getWert(DID_BetrWeiseIdx) = 2;
    // The example has six carriers, so 9 matches none of them. With operating mode 2 the second
    // carrier counts, and the calculation fails inside instead of being refused beforehand.
    quelle->getWert(DID_ZweiterETIdx) = 9;
    // The two boxes are queued in the order they appear: first the cause from inside the
    // calculation, then the general message.
    testUi().expectBox(fw::IDOK, QStringLiteral("Switch constant wrong"));
    testUi().expectBox(fw::IDOK, QStringLiteral("No comparison of heating costs possible"));
    doc->ShowHeizkostenVergleich(CTsmString(), name, 1);
}

} // namespace
