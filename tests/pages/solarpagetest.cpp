/*
 * Drives the solar page of an opened project: its command, the table of priorities by month, the
 * fields, the save, the calculation and the search. seite() starts the program, opens the project
 * and brings up the page, so stored values have to be changed with setzeWert before it. The
 * table's choices are codes in GetZiele(), one array per priority: 0 is no feed, 1 hot water, 2
 * heating and 3 the ground. Several tests compare tsmdaten.bib before and after a click to see
 * what it wrote.
 */
#include "seitenfixture.h"
#include "support/solarfixture.h"

#include <app/controls/gridctrl.h>
#include <app/frame/befehlsids.h>
#include <app/pages/solarpage.h>
#include <app/services/optionsmanager.h>
#include <app/services/solar.h>
#include <app/services/updatehint.h>
#include <datalib/solaregewinne.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>

namespace {

// Section names in lower case, as LiesBibWerte is asked for them. The priorities belong to the
// house, the collector and buffer values to the system.
const QString kHaus = QStringLiteral("example new build probes_(bib)_hausx");
const QString kAnlage = QStringLiteral("probes solar");

// The solar page of the project with the solar system, the stand-in as the solar module.
class SolarPageTest : public SolarFixture {
protected:
    // Gives null when a step fails or another page is active, so callers check it before use.
    // Events are processed first so that pending work of the page change is done.
    CSolarPage* seite()
    {
        if (!starte())
            return nullptr;
        m_doc = oeffne(kProjekt);
        if (!m_doc)
            return nullptr;
        m_doc->OnEditDatenPage(DPID_SOLAR);
        QCoreApplication::processEvents();
        return dynamic_cast<CSolarPage*>(m_doc->GetDatenSheet().GetActivePage());
    }
    QByteArray bib() const { return lies(QStringLiteral("tsmdaten.bib")); }
    QString wert(const QString& section, const QString& key) const
    {
        return LiesBibWerte(bib())[section][key];
    }
    static void klicke(fw::Form* form, int id) { form->item<QAbstractButton>(id)->click(); }
    static void tippe(fw::Form* form, int id, const QString& text)
    {
        form->item<QLineEdit>(id)->setText(text);
    }
    static QStringList spalte(CSolarPage* page, int col)
    {
        QStringList texte;
        // Row 0 is already January here, whereas in the dialogs' grids the months start in row 1.
        for (int row = 0; row < 12; ++row)
            texte << page->GetGrid()->GetCellText(row, col);
        return texte;
    }

    CKorvexDoc* m_doc = nullptr;
};

TEST_F(SolarPageTest, TheCommandShowsThePageOnlyWhileTheModuleIsAttached)
{
    ASSERT_TRUE(starte());
    m_doc = oeffne(kProjekt);
    ASSERT_NE(m_doc, nullptr);
    auto& befehle = fw::CommandRegistry::instance();
    EXPECT_TRUE(befehle.state(ID_SOLARDATEN).enabled);
    EXPECT_TRUE(befehle.execute(ID_SOLARDATEN));
    auto* page = dynamic_cast<CSolarPage*>(m_doc->GetDatenSheet().GetActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, m_doc->m_pSolarPage.get());
    EXPECT_EQ(page->caption(), "Solar system data");
    // A page without its solar system is no page.
    EXPECT_EQ(failingBoxTexts([page] { page->Init(kProjekt, CTsmString()); }, 2),
              (QStringList{"Required data missing or data wrong\n(CSolarPage::Init)",
                           "Data page not initialized\n(Solar system data)"}));
    beende();
    // Clears the command states of the first run, so that the second run's answers are its own.
    fw::CommandRegistry::instance().reset();

    // Without the module the project has no solar page.
    QFile::remove(pfad(QStringLiteral("tsmsolar.so")));
    ASSERT_TRUE(starte());
    m_doc = oeffne(kProjekt);
    ASSERT_NE(m_doc, nullptr);
    EXPECT_EQ(m_doc->m_pSolarPage, nullptr);
    EXPECT_FALSE(fw::CommandRegistry::instance().state(ID_SOLARDATEN).enabled);
    for (int i = 0; i < m_doc->GetDatenSheet().GetPageCount(); ++i)
        EXPECT_NE(m_doc->GetDatenSheet().DatenPage(i)->GetPageID(), DPID_SOLAR);
}

// One command writes its code into each month and priority of the selection. The change is on
// trial until the table is saved; cancelling brings back the codes from before the edit.
TEST_F(SolarPageTest, ARectangleOverThePrioritiesSetsItsCodeUntilTheTableIsCancelled)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    CGridCtrl* grid = page->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(spalte(page, 1).value(0), "Hot water");
    EXPECT_FALSE(page->isItemShown(CSolarPage::IDC_TABELLE_SPEICHERN));

    klicke(page, CSolarPage::IDC_TABELLE_AENDERN);
    ASSERT_TRUE(page->IstImBearbeitungsModus());
    EXPECT_EQ(grid->m_nContextMenuId, 202u);
    EXPECT_TRUE(page->isItemShown(CSolarPage::IDC_RECHTSKLICK));
    EXPECT_FALSE(page->isItemShown(fw::IDOK));
    // Rows 0 to 2 and columns 1 to 3 are January to March in all three priorities. Heating gives
    // 2, 2, 2 for each, while April keeps its former 1, 2 and 0.
    grid->SelectRange(0, 1, 2, 3);
    emit grid->command(ID_SOLAR_HEIZUNG, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(page->GetZiele()[k].mid(0, 4), (CUIntArray{2, 2, 2, k == 0 ? 1u : k == 1 ? 2u : 0u})) << k;
    EXPECT_EQ(grid->GetCellText(2, 3), "Heating");
    // A selection that takes in the month column changes nothing.
    grid->SelectRange(3, 0, 4, 2);
    emit grid->command(ID_SOLAR_WW, 0);
    // Month 3 of the second priority lay inside the selection and would be 1 by now had the month
    // column not ruled the command out.
    EXPECT_EQ(page->GetZiele()[1].value(3), 2u);
    // A table under edit counts in IsModified() but leaves m_bModified alone, so after the cancel
    // the page is unmodified again.
    EXPECT_FALSE(page->m_bModified);
    EXPECT_TRUE(page->IsModified());

    klicke(page, CSolarPage::IDC_TABELLE_ABBRECHEN);
    EXPECT_FALSE(page->IstImBearbeitungsModus());
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(page->GetZiele()[2], CUIntArray(12, 0));
    EXPECT_EQ(spalte(page, 3), QStringList(12, QStringLiteral("no feed")));
    EXPECT_TRUE(page->isItemShown(fw::IDOK));
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

// New option values alone change nothing on the page; it takes a hint to apply them. The general
// hint leaves the text colour as it was, the colour hint renews text, background and the grid's
// default.
TEST_F(SolarPageTest, TheColourOptionsColourTheTable)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    CGridCtrl* grid = page->GetGrid();
    EXPECT_EQ(grid->GetCellTextColor(0, 3), 0u);
    EXPECT_EQ(grid->GetCellBackColor(0, 1),
              static_cast<fw::ColorRef>(GetOptionsManager()->GetLongOption(OPT_ColorBkgndWPD)));
    GetOptionsManager()->SetLongOption(OPT_ColorWaWaBedarf, 0x123456); // hot water
    GetOptionsManager()->SetLongOption(OPT_ColorBkgndWPD, 0xABCDEF);   // background
    page->OnOptionenChanged(TUpdateHint::OptionenAllgemein);
    EXPECT_NE(grid->GetCellTextColor(0, 1), 0x123456u);
    page->OnOptionenChanged(TUpdateHint::OptionenFarben);
    EXPECT_EQ(grid->GetCellTextColor(0, 1), 0x123456u);
    EXPECT_EQ(grid->GetCellBackColor(5, 2), 0xABCDEFu);
    EXPECT_EQ(grid->m_crDefaultCellBkColour, 0xABCDEFu);
}

// The whole table is cleared first, then rows 5 to 7 of the first priority, June to August, get
// code 3; the other way round the clearing would wipe them. The third priority held zeros before
// and after, so solarwohin3 is not among the changed keys, nor is a key of the solar system.
TEST_F(SolarPageTest, SavingTheTableWritesTheHouseOnly)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    const QByteArray vorher = bib();
    klicke(page, CSolarPage::IDC_TABELLE_AENDERN);
    page->GetGrid()->SelectRange(0, 1, 11, 3);
    emit page->GetGrid()->command(ID_SOLAR_KEINE, 0);
    page->GetGrid()->SelectRange(5, 1, 7, 1);
    emit page->GetGrid()->command(ID_SOLAR_WP, 0);
    testUi().expectBox(fw::IDOK, "You have changed the sequence the solar input is used.");
    klicke(page, CSolarPage::IDC_TABELLE_SPEICHERN);
    EXPECT_FALSE(page->IstImBearbeitungsModus());
    EXPECT_EQ(GeaenderteSchluessel(vorher, bib()),
              (QStringList{kHaus + "/solarwohin1", kHaus + "/solarwohin2"}));
    EXPECT_EQ(wert(kHaus, "solarwohin1"), "0#0#0#0#0#3#3#3#0#0#0#0#");
    EXPECT_EQ(wert(kHaus, "solarwohin2"), "0#0#0#0#0#0#0#0#0#0#0#0#");
}

TEST_F(SolarPageTest, EditingTheTableBlocksTheSaveAndTheCheckBox)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    klicke(page, CSolarPage::IDC_TABELLE_AENDERN);
    testUi().expectBox(fw::IDOK, "Please, end the editing of table with solar input first.");
    EXPECT_FALSE(page->SaveModifiedData());
    EXPECT_EQ(testUi().boxes().last().caption, "Monthly solar input");
    testUi().expectBox(fw::IDOK, "Please, end the editing of table with solar input first.");
    // click() has already unchecked the box when the page hears of it, so the page has to set the
    // check mark back for the next line to hold.
    klicke(page, CSolarPage::IDC_MIT_SOLAR);
    EXPECT_TRUE(page->item<QCheckBox>(CSolarPage::IDC_MIT_SOLAR)->isChecked());
    EXPECT_FALSE(page->m_bModified);
}

// The note about the buffer comes with the save and not while typing. The collector area alone
// raises none, so the box count stays at one over both saves.
TEST_F(SolarPageTest, AChangedBufferIsPointedOutAfterTheSave)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    const QByteArray vorher = bib();
    tippe(page, CSolarPage::IDC_PUFFER_VOLUMEN, "400");
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(page->isItemEnabled(fw::IDOK));
    testUi().expectBox(fw::IDOK, "You have changed the solar buffer data.");
    klicke(page, fw::IDOK);
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(wert(kAnlage, "puffervolumen"), "400");
    EXPECT_EQ(wert(kHaus, "projmitsolar"), "1");
    EXPECT_TRUE(GeaenderteSchluessel(vorher, bib()).contains(kAnlage + "/puffervolumen"));

    // The collector area alone brings no message.
    tippe(page, CSolarPage::IDC_FLAECHE, "9.5");
    klicke(page, fw::IDOK);
    EXPECT_DOUBLE_EQ(wert(kAnlage, "kflaeche").toDouble(), 9.5);
    EXPECT_EQ(testUi().boxes().size(), 1);
}

TEST_F(SolarPageTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    const struct {
        int feld;
        QString text;
        QString meldung;
    } faelle[] = {
        {CSolarPage::IDC_FLAECHE, "1000.5",
         "Field \u201CArea of collector [m\u00B2]\u201D:\nPlease enter a number between 0 and 1000."},
        {CSolarPage::IDC_NEIGUNG, "91",
         "Field \u201CInclination [\u00B0]\u201D:\nPlease enter an integer between 0 and 90."},
        {CSolarPage::IDC_PUFFER_VOLUMEN, "99999999",
         "Field \u201CSolar buffer \u2013 Volume [litre]\u201D:\nPlease enter an integer between 0 and "
         "10000."},
    };
    const QByteArray vorher = bib();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        // Puts the stored values back into the fields. Otherwise the 1000.5 of the first case
        // would still be there and be refused in place of the next.
        page->FillPageDaten(false);
        tippe(page, f.feld, f.text);
        testUi().expectBox(fw::IDOK, f.meldung);
        klicke(page, fw::IDOK);
        EXPECT_EQ(testUi().boxes().last().text, f.meldung);
        EXPECT_TRUE(page->IsModified());
        EXPECT_EQ(page->focusWidget(), page->GetDlgItem(f.feld));
        EXPECT_EQ(bib(), vorher);
    }
}

// Unchecking disables the controls at once but reaches the house's projmitsolar with OK. The check
// box itself has to stay enabled, or the system could not be switched on again.
TEST_F(SolarPageTest, WithoutTheSolarSystemOnlyTheCheckBoxStaysEnabled)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isItemEnabled(CSolarPage::IDC_BERECHNEN));
    klicke(page, CSolarPage::IDC_MIT_SOLAR);
    for (int id : {CSolarPage::IDC_FLAECHE, CSolarPage::IDC_NEIGUNG, CSolarPage::IDC_AUSRICHTUNG,
                   CSolarPage::IDC_PUMPE, CSolarPage::IDC_PUFFER_VOLUMEN, CSolarPage::IDC_PUFFER_TEMP,
                   CSolarPage::IDC_GEWINNE, CSolarPage::IDC_TABELLE_AENDERN, CSolarPage::IDC_BERECHNEN,
                   CSolarPage::IDC_OPTIMIEREN})
        EXPECT_FALSE(page->isItemEnabled(id)) << id;
    EXPECT_TRUE(page->isItemEnabled(CSolarPage::IDC_MIT_SOLAR));
    EXPECT_FALSE(page->isItemShown(CSolarPage::IDC_HINWEIS));
    EXPECT_TRUE(page->IsModified());
    klicke(page, fw::IDOK);
    EXPECT_EQ(wert(kHaus, "projmitsolar"), "0");
}

TEST_F(SolarPageTest, AnAirHeatPumpWithFeedIntoTheGroundRefusesTheSave)
{
    setzeWert(kProjekt, QStringLiteral("WPumpe"), QStringLiteral("Air-water 7 kW_(bib)"));
    setzeWert(kProjekt + "_HausX", QStringLiteral("SolarWohin3"), QStringLiteral("0#0#0#0#0#3#3#0#0#0#0#0#"));
    // Announced before seite(), because opening the page with code 3 in June and July already
    // raises this box.
    testUi().expectBox(fw::IDOK, "That's only for brine/water heat pumps allowed.");
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isItemEnabled(CSolarPage::IDC_BERECHNEN));
    EXPECT_FALSE(page->isItemEnabled(CSolarPage::IDC_OPTIMIEREN));
    const QByteArray vorher = bib();
    // An allowed change that has nothing to do with the heat pump; it makes the page modified so
    // that OK tries to save and meets the refusal.
    tippe(page, CSolarPage::IDC_NEIGUNG, "30");
    testUi().expectBox(fw::IDOK,
                       "Solar feed into heat pump/ground is only possible for brine/water heat pumps.");
    klicke(page, fw::IDOK);
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(bib(), vorher);
}

// The calculation writes gains for the destinations that the table names. Hot water and heating
// are in it and get an entry for each month, while the ground, which no priority names, gets none.
TEST_F(SolarPageTest, TheCalculationStoresTheGainsOfTheTable)
{
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    testUi().expectBox(fw::IDYES, "This function will overwrite the actual solar feeds.");
    klicke(page, CSolarPage::IDC_BERECHNEN);
    EXPECT_FALSE(page->isItemEnabled(CSolarPage::IDC_BERECHNEN));
    CSolareGewinne warmwasser(1), heizung(1), erde(1);
    ISolar::GetSolareGewinne(kSolar, 1, warmwasser);
    ISolar::GetSolareGewinne(kSolar, 2, heizung);
    ISolar::GetSolareGewinne(kSolar, 3, erde);
    for (uint16_t m = 0; m < 12; ++m) {
        EXPECT_FLOAT_EQ(warmwasser.GetGewinnTemp(m), 55.0f) << m;
        EXPECT_TRUE(heizung.IstTempEingetragen(m)) << m;
        EXPECT_FALSE(erde.IstTempEingetragen(m)) << m;
    }
}

// The search picks the order of the destinations itself, yet has to leave out what the heat pump
// does not serve. With WWmitWP at 2, code 1 may appear neither in the stored priorities nor in
// those of the page.
TEST_F(SolarPageTest, TheSearchGivesHotWaterOnlyWhereTheHeatPumpMakesIt)
{
    // Hot water of the house's own kind 2: not by the heat pump as the page's check counts it.
    setzeWert(kProjekt + "_HausX", QStringLiteral("WWmitWP"), QStringLiteral("2"));
    setzeWert(kProjekt + "_HausX", QStringLiteral("SolarWohin1"), QStringLiteral("2#2#2#2#2#2#2#2#2#2#2#2#"));
    setzeWert(kProjekt + "_HausX", QStringLiteral("SolarWohin2"), QStringLiteral("0#0#0#0#0#0#0#0#0#0#0#0#"));
    CSolarPage* page = seite();
    ASSERT_NE(page, nullptr);
    testUi().expectBox(fw::IDYES, "This function will overwrite the actual solar feeds.");
    testUi().expectBox(fw::IDOK, "The temperatures for solar feed into heat pump/ground were changed");
    klicke(page, CSolarPage::IDC_OPTIMIEREN);
    for (const char* key : {"solarwohin1", "solarwohin2", "solarwohin3"})
        EXPECT_FALSE(wert(kHaus, key).split(u'#').contains("1")) << key;
    for (const CUIntArray& ziele : page->GetZiele())
        EXPECT_FALSE(ziele.contains(1));
    // The page's own check found nothing to refuse.
    EXPECT_EQ(testUi().boxes().size(), 2);
}

} // namespace
