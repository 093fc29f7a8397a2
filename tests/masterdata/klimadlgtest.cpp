/*
 * Tests the maintenance dialog CKlimaDlg in mode 1, which works on Klimaorte and Klimadaten, and
 * mode 2, which works on Bodenorte and Bodendaten. Here zeige opens the dialog and returns, so the
 * test body itself picks entries, types values and clicks buttons. Message boxes and names for the
 * name prompt are queued before the action that raises them. Results are checked in the controls,
 * in the dialog's members and in the stored data, read by key with wert or as a whole file with
 * lies.
 */
#include "stammdatenfixture.h"

#include <app/masterdata/klimadlg.h>

namespace {

const QString kPotsdam = QStringLiteral("Potsdam 14xxx (D) (bib)");
const QString kBerlin = QStringLiteral("Berlin 10xxx (D) (bib)");
// The code (F) belongs to none of the countries on offer, so this place ends up under "Other
// locations".
const QString kOhneDaten = QStringLiteral("Paris 75xxx (F)");
constexpr int kJanuar = COrtEditDlg::kMonatsEdits[0];
// The month array counts from 0, so index 3 is April, the fourth value of a stored row.
constexpr int kApril = COrtEditDlg::kMonatsEdits[3];

class KlimaDlgTest : public StammdatenTest {
protected:
    // The extra place goes into the location list only, with no entry in Klimadaten. It has to be
    // added before starteWartung() so that the started application knows it.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // A location of no listed country, without any data.
        ergaenze(QStringLiteral("Klimaorte"), {kOhneDaten});
        ASSERT_TRUE(starteWartung());
    }
};

} // namespace

TEST_F(KlimaDlgTest, CountryAndPostalDigitFilterTheLocations)
{
    CKlimaDlg dlg(1);
    zeige(dlg);
    // The countries the options offer, in the country list's order, then the others.
    QStringList laender = eintraege(dlg, CKlimaDlg::IDC_LAND);
    // Taking the last entry off first checks its position; the rest is then sorted, so their order
    // does not matter. QString sorts by code unit, which puts "Österreich" after "Schweiz".
    EXPECT_EQ(laender.takeLast(), "Other locations");
    laender.sort();
    EXPECT_EQ(laender, (QStringList{"Deutschland", "Italia", "Schweiz", "Österreich"}));
    EXPECT_EQ(dlg.item<QComboBox>(CKlimaDlg::IDC_LAND)->currentText(), "Deutschland");
    EXPECT_EQ(dlg.item<QComboBox>(CKlimaDlg::IDC_PLZ)->currentText(), "all");
    EXPECT_EQ(dlg.m_strOrt, kBerlin);
    // Filling the controls while opening must not count as a change by the user.
    EXPECT_FALSE(dlg.m_bGeaendert);

    struct Case {
        QString land;
        QString plz;
        QStringList orte;
        QStringList boxes; // the load of a location without data
    };
    // The cases share one dialog and build on each other. The last one, "3...", matches no German
    // place and leaves the empty state that the checks after the loop rely on.
    const Case cases[] = {
        {"Deutschland", "1...", {kBerlin, kPotsdam}, {}},
        {"Deutschland",
         "all",
         {kBerlin, "Essen 45xxx (D) (bib)", "Frankfurt am Main 60xxx (D) (bib)", "Hamburg 20xxx (D) (bib)",
          "Hof 95xxx (D) (bib)", "München 80xxx (D) (bib)", kPotsdam, "Stuttgart 70xxx (D) (bib)"},
         {}},
        {"Italia", "all", {"Bolzano 39xxx (I) (bib)", "Milano 20xxx (I) (bib)", "Roma 00xxx (I) (bib)"}, {}},
        {"Other locations", "all", {kOhneDaten}, {"Paris 75xxx (F)", "Could not compute results"}},
        {"Deutschland", "3...", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.land.toStdString() + " " + c.plz.toStdString());
        // Choosing the country already loads its first location, so the boxes must be queued
        // before that.
        for (const QString& box : c.boxes)
            testUi().expectBox(fw::IDOK, box);
        waehle(dlg, CKlimaDlg::IDC_LAND, c.land);
        // "all" is not picked explicitly: choosing a country has to reset the digit. The second
        // case shows it, since it follows "1..." and still expects all eight German places.
        if (c.plz != "all")
            waehle(dlg, CKlimaDlg::IDC_PLZ, c.plz);
        EXPECT_EQ(eintraege(dlg, CKlimaDlg::IDC_ORT), c.orte);
        EXPECT_EQ(testUi().pending(), 0u);
        // value(0) gives an empty string for an empty list, so with no match the dialog's location
        // must be empty too.
        EXPECT_EQ(dlg.m_strOrt, c.orte.value(0));
    }

    // No location: zeros, read-only, the note shown, OK and Copy disabled.
    EXPECT_EQ(edit(dlg, kApril)->text(), "0");
    EXPECT_TRUE(edit(dlg, kApril)->isReadOnly());
    EXPECT_TRUE(dlg.isItemShown(CKlimaDlg::IDC_NUR_LESEN));
    EXPECT_FALSE(dlg.isItemEnabled(fw::IDOK));
    EXPECT_FALSE(dlg.isItemEnabled(CKlimaDlg::IDC_KOPIE));
    EXPECT_FALSE(dlg.isItemEnabled(CKlimaDlg::IDC_WETTERORT));
}

// The ground-temperature location that each project calculates from its climate location has no
// values of its own: shown without a box, read-only with a note that says so, no copy; OK writes
// its show flag alone.
TEST_F(KlimaDlgTest, TheCalculatedGroundLocationIsShownReadOnlyWithoutABox)
{
    const QString standard = QStringLiteral("StandardG_(bib)");
    CKlimaDlg dlg(2);
    zeige(dlg);
    waehle(dlg, CKlimaDlg::IDC_LAND, QStringLiteral("Other locations"));
    EXPECT_EQ(eintraege(dlg, CKlimaDlg::IDC_ORT), QStringList{standard});
    EXPECT_EQ(dlg.m_strOrt, standard);
    // Unlike Paris, which also has no data, this place must load without a message.
    EXPECT_TRUE(testUi().boxes().isEmpty());
    EXPECT_EQ(edit(dlg, kApril)->text(), "0");
    EXPECT_TRUE(edit(dlg, kApril)->isReadOnly());
    EXPECT_TRUE(dlg.isItemShown(CKlimaDlg::IDC_NUR_LESEN));
    EXPECT_EQ(dlg.itemText(CKlimaDlg::IDC_NUR_LESEN),
              QStringLiteral("(values calculated from the climate location of each project)"));
    EXPECT_FALSE(dlg.isItemEnabled(CKlimaDlg::IDC_KOPIE));
    ASSERT_TRUE(dlg.isItemEnabled(fw::IDOK));

    // The flag is on when the dialog opens, so one click turns it off and OK stores "0".
    klicke(dlg, CKlimaDlg::IDC_ANZEIGEN);
    klicke(dlg, fw::IDOK);
    EXPECT_EQ(wert(QStringLiteral("Bodendaten"), standard + QStringLiteral("anz")), "0");
    // A null string means the key does not exist: OK must not create a row of zeros for this
    // place.
    EXPECT_TRUE(wert(QStringLiteral("Bodendaten"), standard).isNull());
    EXPECT_TRUE(testUi().boxes().isEmpty());

    // Another location of the list is an ordinary one again.
    waehle(dlg, CKlimaDlg::IDC_LAND, QStringLiteral("Deutschland"));
    // The note has to switch back to its general wording; only its text is checked here, not
    // whether it is shown.
    EXPECT_EQ(dlg.itemText(CKlimaDlg::IDC_NUR_LESEN), QStringLiteral("(values read-only)"));
}

TEST_F(KlimaDlgTest, AChangeIsStoredWhenAnotherLocationIsChosen)
{
    CKlimaDlg dlg(1);
    zeige(dlg);
    ASSERT_EQ(dlg.m_strOrt, kBerlin);
    edit(dlg, kApril)->setText("10.4");
    // Yes stores the values under the location being left, before the chosen one is loaded.
    testUi().expectBox(fw::IDYES, "Save changes of Berlin 10xxx (D) (bib)?");
    waehle(dlg, CKlimaDlg::IDC_ORT, kPotsdam);
    // Twelve values with one decimal, each closed by "#". Only the fourth differs from Berlin's
    // original row: 10.1 became 10.4.
    EXPECT_EQ(wert("Klimadaten", kBerlin), "1.0#1.9#5.1#10.4#14.6#17.9#20.1#19.6#15.3#10.1#5.3#2.0#");
    EXPECT_EQ(wert("Klimadaten", kBerlin + "anz"), "1");
    EXPECT_EQ(wert("Klimadaten", kBerlin + "wort"), "StandardW_(bib)");
    EXPECT_EQ(dlg.m_strOrt, kPotsdam);
    EXPECT_EQ(edit(dlg, kApril)->text(), "9.7");

    // No drops the change and shows the chosen location.
    const QByteArray vorher = lies("tsmdaten.bib");
    edit(dlg, kJanuar)->setText("5");
    testUi().expectBox(fw::IDNO, "Save changes of Potsdam 14xxx (D) (bib)?");
    waehle(dlg, CKlimaDlg::IDC_ORT, kBerlin);
    EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    EXPECT_EQ(edit(dlg, kApril)->text(), "10.4");
    // The stored 1.0 is shown as "1"; the 5 typed for Potsdam must not carry over to Berlin.
    EXPECT_EQ(edit(dlg, kJanuar)->text(), "1");
}

TEST_F(KlimaDlgTest, ANewLocationIsWrittenWithZerosAndListedAfterItsData)
{
    const QString zwoelfNullen = QString("0.0#").repeated(12);
    struct Case {
        uint16_t modus;
        QString liste;
        QString daten;
        QStringList schluessel; // further keys and their values, in pairs
    };
    // A climate location also gets a design temperature key and three links, while a ground
    // location gets nothing beyond its show flag.
    const Case cases[] = {
        {1,
         "Klimaorte",
         "Klimadaten",
         {"nat", "-14.000000", "wort", "<calculated from climate>", "bort", "<calculated from climate>",
          "sort", "StandardS_(bib)", "anz", "1"}},
        {2, "Bodenorte", "Bodendaten", {"anz", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modus);
        // Gives "Neustadt 12xxx (D)" in mode 1 and "Neustadt 13xxx (D)" in mode 2, so the two
        // passes use different names.
        const QString name = QStringLiteral("Neustadt %1xxx (D)").arg(c.modus + 11);
        CKlimaDlg dlg(c.modus);
        zeige(dlg);

        // A cancelled name prompt does nothing: the typed value stays, nothing is written.
        const QByteArray vorher = lies("tsmdaten.bib");
        edit(dlg, kJanuar)->setText("7");
        // An empty name stands for a cancelled prompt.
        nenne({});
        klicke(dlg, CKlimaDlg::IDC_NEU);
        EXPECT_EQ(lies("tsmdaten.bib"), vorher);
        EXPECT_EQ(edit(dlg, kJanuar)->text(), "7");
        EXPECT_TRUE(dlg.m_bGeaendert);

        nenne(name);
        klicke(dlg, CKlimaDlg::IDC_NEU);
        EXPECT_EQ(wert(c.daten, name), zwoelfNullen);
        for (qsizetype i = 0; i < c.schluessel.size(); i += 2)
            EXPECT_EQ(wert(c.daten, name + c.schluessel[i]), c.schluessel[i + 1])
                << c.schluessel[i].toStdString();
        EXPECT_TRUE(gelistet(c.liste, name));
        EXPECT_EQ(dlg.m_strOrt, name);
        EXPECT_TRUE(eintraege(dlg, CKlimaDlg::IDC_ORT).contains(name));
        // The 7 typed before must be gone: the controls now show the new location's zeros.
        EXPECT_EQ(edit(dlg, kJanuar)->text(), "0");
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

TEST_F(KlimaDlgTest, ACopyTakesTheValuesInTheControlsAndIsListedOnceStored)
{
    const QString kopie = QStringLiteral("Kopie 10xxx (D)");
    CKlimaDlg dlg(1);
    zeige(dlg);
    const QString berlin = wert("Klimadaten", kBerlin);
    // This value exists only in the control, which tells a copy of the controls from a copy of
    // Berlin's stored row.
    edit(dlg, kJanuar)->setText("-3.5");
    nenne(kopie);
    klicke(dlg, CKlimaDlg::IDC_KOPIE);
    EXPECT_EQ(wert("Klimadaten", kopie), "-3.5#1.9#5.1#10.1#14.6#17.9#20.1#19.6#15.3#10.1#5.3#2.0#");
    EXPECT_EQ(wert("Klimadaten", kopie + "nat"), "-14.000000");
    EXPECT_EQ(wert("Klimadaten", kopie + "anz"), "1");
    // The links shown are the copy's.
    EXPECT_EQ(wert("Klimadaten", kopie + "wort"), "StandardW_(bib)");
    EXPECT_EQ(wert("Klimadaten", kopie + "bort"), "StandardG_(bib)");
    // The sunshine link goes on pointing to Berlin and is not redirected to the copy.
    EXPECT_EQ(wert("Klimadaten", kopie + "sort"), kBerlin);
    EXPECT_TRUE(gelistet("Klimaorte", kopie));
    EXPECT_EQ(dlg.m_strOrt, kopie);
    EXPECT_FALSE(dlg.m_bGeaendert);
    // The typed -3.5 belongs to the copy alone; Berlin's row stays as it was.
    EXPECT_EQ(wert("Klimadaten", kBerlin), berlin);
}

TEST_F(KlimaDlgTest, TheStoredLinksAreShownAndOkWithoutAChangeWritesNothing)
{
    const QByteArray vorher = lies("tsmdaten.bib");
    {
        CKlimaDlg dlg(1);
        zeige(dlg);
        ASSERT_EQ(dlg.m_strOrt, kBerlin);
        const struct {
            int liste;
            QString gewaehlt;
            QStringList eintraege;
        } links[] = {
            {CKlimaDlg::IDC_WETTERORT, "StandardW_(bib)", {"<calculated from climate>", "StandardW_(bib)"}},
            {CKlimaDlg::IDC_BODENORT, "StandardG_(bib)", {"<calculated from climate>", "StandardG_(bib)"}},
            {CKlimaDlg::IDC_SONNENORT, kBerlin, {}},
        };
        for (const auto& l : links) {
            EXPECT_EQ(dlg.item<QComboBox>(l.liste)->currentText(), l.gewaehlt);
            // The sunshine case has an empty list, which means that only its selection is
            // compared, not its entries.
            if (!l.eintraege.isEmpty()) {
                EXPECT_EQ(eintraege(dlg, l.liste), l.eintraege);
            }
            EXPECT_TRUE(dlg.isItemEnabled(l.liste));
        }
        klicke(dlg, fw::IDOK);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), fw::IDOK);
        // Compared inside EXPECT_TRUE, so a failure does not print both complete files.
        EXPECT_TRUE(lies("tsmdaten.bib") == vorher);
    }

    // A link to a location that is gone shows no selection; a change of such a location asks.
    beende();
    // The application is stopped, the file extended and the application started again, so that the
    // dangling link is there from the start.
    ergaenze("Klimadaten", {kPotsdam + "wort=Verschwunden_(bib)"});
    ASSERT_TRUE(starteWartung());
    CKlimaDlg dlg(1);
    zeige(dlg);
    waehle(dlg, CKlimaDlg::IDC_ORT, kPotsdam);
    EXPECT_EQ(dlg.item<QComboBox>(CKlimaDlg::IDC_WETTERORT)->currentIndex(), -1);
    EXPECT_EQ(dlg.item<QComboBox>(CKlimaDlg::IDC_BODENORT)->currentText(), "StandardG_(bib)");
    // The change is needed to get the question: without one, OK writes nothing, as the first half
    // shows.
    edit(dlg, kJanuar)->setText("0.8");
    // No keeps the dialog open, with the change still marked as unsaved.
    testUi().expectBox(fw::IDNO, "Es wurden keine Wetter-, Boden- oder Sonnenscheindaten angegeben?");
    klicke(dlg, fw::IDOK);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(testUi().boxes().last().caption, "Fehlende Daten");
    EXPECT_TRUE(dlg.m_bGeaendert);
}

TEST_F(KlimaDlgTest, TheSummaryShowsDerivedWeatherAndGround)
{
    CKlimaDlg dlg(1);
    zeige(dlg);
    // Links to stored locations: nothing to sum up.
    klicke(dlg, CKlimaDlg::IDC_INFO);

    // A location of Potsdam's climate whose links are derived from it.
    const QString ort = QStringLiteral("Teststadt 14xxx (D)");
    nenne(ort);
    klicke(dlg, CKlimaDlg::IDC_NEU);
    const QString potsdam = wert("Klimadaten", kPotsdam);
    // section(u'#', m, m) cuts out field m counted from 0, so m = 3 gives April's 9.7. Stopping at
    // 11 leaves out the empty field after the last "#".
    for (int m = 0; m < 12; ++m)
        edit(dlg, COrtEditDlg::kMonatsEdits[m])->setText(potsdam.section(u'#', m, m));
    klicke(dlg, fw::IDOK);
    ASSERT_FALSE(dlg.isVisible());

    // A new dialog starts at its first location, so the stored place has to be chosen before the
    // summary is requested.
    CKlimaDlg wieder(1);
    zeige(wieder);
    waehle(wieder, CKlimaDlg::IDC_ORT, ort);
    testUi().expectBox(fw::IDOK, "Wetterdaten für " + ort);
    testUi().expectBox(fw::IDOK, "Bodentemps für " + ort);
    klicke(wieder, CKlimaDlg::IDC_INFO);
    // Fatal, because the lines below index both boxes; the weather box comes first, then the
    // ground box.
    ASSERT_EQ(testUi().boxes().size(), 2);
    const QString wetter = testUi().boxes()[0].text;
    EXPECT_TRUE(wetter.contains("\n-50°C\t   0.0")) << wetter.toStdString();
    EXPECT_TRUE(wetter.contains("HPmittel: 4.7 (7), Jahresmittel: 9.9")) << wetter.toStdString();
    // The percentage relates the sum to a year: 220.9 / 365 = 0.605, shown as 60.5%.
    EXPECT_TRUE(wetter.contains("Summe: 220.9 (60.5%) (<0°C = 18.8)")) << wetter.toStdString();
    EXPECT_EQ(testUi().boxes()[1].text.count(u'\n'), 14);
}
