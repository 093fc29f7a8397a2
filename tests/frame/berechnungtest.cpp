/*
 * Runs the heat pump calculation on example projects and on hand-made monthly figures, and checks
 * results, refusals and the messages that go with them. The fixture starts the application, a test
 * opens a project by name and then calls the document's methods; the yearly sum and the Reynolds
 * check are static and are tested without it. Messages are announced through testUi before the
 * call that shows them, and in many calls a quiet flag decides whether one appears. A derived
 * fixture puts test pages in place for the design wizard, which runs as a modal dialog.
 */
#include "support/appfixture.h"
#include "support/testpage.h"

#include <app/frame/projektrechnung.h>
#include <app/models/projekt2.h>
#include <app/models/tarif2.h>
#include <app/models/wquelle2.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>

#include <QApplication>

#include <cmath>
#include <optional>

namespace {

const QString kSonden = QStringLiteral("Example new build probes_(bib)");

class BerechnungTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A failed start is fatal here, so googletest does not run the test body, which needs the
        // running application.
        ASSERT_TRUE(starte());
    }
};

TEST_F(BerechnungTest, EveryExampleProjectCalculatesToAFiniteYear)
{
    CTsmStringArray projekte;
    CTsmdatenProvider::get().getListe(projekte, LIST_PROJEKTE, 1, nullptr, 0);
    for (int i = 0; i < projekte.GetSize(); ++i) {
        SCOPED_TRACE(projekte.GetAt(i).toStdString());
        CKorvexDoc* doc = oeffne(projekte.GetAt(i));
        bool status = false;
        EXPECT_TRUE(doc->CalculateProject(&status, true, false));
        EXPECT_TRUE(status);
        // The evaluation is out of date after every exit.
        EXPECT_FALSE(doc->GetAuswertManager().IstAktuell(0));
        CKorvexErgebnisse e;
        CAuswertDaten jahr;
        float strom[12];
        // The evaluation is requested directly, since CalculateProject leaves none that is
        // current; the call fills the monthly figures, the yearly sums and the twelve electricity
        // values.
        doc->BerechneAuswertung(e, jahr, strom, 0, 0.0f);
        for (float v : {jahr.HeizQuellenEnergieJahr, jahr.WWQuellenEnergieJahr, jahr.HeizElEnergieJahr,
                        jahr.WWElEnergieJahr, jahr.HeizWaermeWP, jahr.WWWaermeWP, jahr.StromQuellenpumpe,
                        jahr.StromHeizungspumpe, jahr.AbtauenGeschaetzt, jahr.StromAbtauen})
            EXPECT_TRUE(std::isfinite(v));
        // Finite is not enough, as zeros would pass too; these lower bounds demand a real year of
        // heating.
        EXPECT_GT(jahr.HeizWaermeWP, 1000.0f);
        EXPECT_GT(jahr.HeizElEnergieJahr, 100.0f);
    }
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

// The heating controller's yearly electricity: its power over 360 days of 24 hours, less the
// tariff's blocking hours when it is off during them.
TEST_F(BerechnungTest, TheControllersYearlyEnergy)
{
    CKorvexDoc* doc = oeffne(kSonden);
    ASSERT_NE(doc, nullptr);
    const bool dimModus = false;
    CProjektRechnung rechnung({doc->GetProjekt(), doc->GetHaus(), *doc->GetWPumpe(), doc->GetKombiWQuelle(),
                               doc->GetTarif(), doc->GetAuswertManager(), dimModus, [] { return false; }});
    struct Case {
        unsigned int leistung;
        bool ausBeiSperre;
        float sperrStunden;
        float kWh;
    };
    // Watts times hours over 1000: 50 W for 18 hours on 360 days gives 324 kWh, for all 24 hours
    // 432. With no blocking hours the switch has no effect, so 120 W gives 1036.8.
    const Case cases[] = {
        {50, true, 6.0f, 324.0f},
        {50, false, 6.0f, 432.0f},
        {120, true, 0.0f, 1036.8f},
        {0, true, 6.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leistung);
        SCOPED_TRACE(c.ausBeiSperre);
        doc->GetProjekt().getWert(DID_Rleist) = c.leistung;
        doc->GetProjekt().getWert(DID_Rlauf) = c.ausBeiSperre;
        doc->GetTarif().getWert(DID_Tarif1) = true;
        doc->GetTarif().getWert(DID_SperrZ1) = c.sperrStunden;
        // With the second tariff off, only the first one's blocking hours count.
        doc->GetTarif().getWert(DID_Tarif2) = false;
        EXPECT_NEAR(rechnung.GetRleistEnergie(), c.kWh, 1e-3);
    }
}

// The rules for combined sources, each called interactively, quietly and with the report's wait
// dialog shown: a message unless quiet (the wait dialog makes the call quiet but keeps these
// messages), never a calculation.
TEST_F(BerechnungTest, CombinationRulesAndWhoIsTold)
{
    struct Case {
        unsigned int text;
        std::function<void(CWQuelle2&, CWQuelle2&)> setze;
    };
    // Each row breaks one rule and names the text id of its message. The first makes the source
    // media differ, the second pairs the modes 0 and 2, the third keeps equal modes but sets the
    // bivalence points apart, at -5 and -3.
    const Case cases[] = {
        {3400, [](CWQuelle2&, CWQuelle2& b) { b.getWert(DID_QuellMediumIdx) = 2; }},
        {3398,
         [](CWQuelle2& a, CWQuelle2& b) {
             a.getWert(DID_BetrWeiseIdx) = 0;
             b.getWert(DID_BetrWeiseIdx) = 2;
         }},
        {3399,
         [](CWQuelle2& a, CWQuelle2& b) {
             a.getWert(DID_BetrWeiseIdx) = 0;
             b.getWert(DID_BetrWeiseIdx) = 0;
             a.getWert(DID_DimPunktTemp) = -5;
             b.getWert(DID_DimPunktTemp) = -3;
         }},
    };
    CKorvexDoc* doc = oeffne(kSonden);
    doc->GetKombiWQuelle().AddWQuelle();
    CWQuelle2& erste = *doc->GetWQuelle(true);
    CWQuelle2& zweite = *doc->GetWQuelle(false);
    // Puts the second source on medium 0, so that the later rows do not stumble over the rule of
    // the first.
    zweite.getWert(DID_QuellMediumIdx) = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.setze(erste, zweite);
        for (int art = 0; art < 3; ++art) {
            const bool quiet = art == 1;
            if (art == 2) {
                ASSERT_TRUE(doc->GetWaitDialog().CreateModeless(false, m_app->GetMainFrame()));
            }
            // The box count is compared with its state before this call, since the list grows over
            // the three ways and the rows: quiet adds none, the other two add one each.
            const qsizetype vorher = testUi().boxes().size();
            if (!quiet) {
                testUi().expectBox(fw::IDOK, CTsmString::languageText(c.text).left(20));
            }
            bool status = true;
            EXPECT_FALSE(doc->CalculateProject(&status, true, quiet));
            EXPECT_EQ(testUi().boxes().size(), vorher + (quiet ? 0 : 1));
            EXPECT_FALSE(doc->GetAuswertManager().IstAktuell(0));
            if (art == 2)
                doc->GetWaitDialog().CloseDialog();
        }
        // Undoes the row: both sources go back to mode 1 and the second to medium 0, or the next
        // row would meet the previous one's violation. The bivalence points may stay, as the last
        // row alone sets them.
        erste.getWert(DID_BetrWeiseIdx) = 1;
        zweite.getWert(DID_BetrWeiseIdx) = 1;
        zweite.getWert(DID_QuellMediumIdx) = 0;
    }
}

TEST_F(BerechnungTest, OutputAndFlowTemperatureChecks)
{
    CKorvexDoc* doc = oeffne(kSonden);
    float maxVorlauf = 0.0f, noetig = 0.0f;
    // Modes 5 to 8 skip the test: never text 3375.
    EXPECT_FALSE(
        doc->PruefeMaxVorlaufTemp(doc->GetWPumpe(), 10.0f, 90.0f, 90.0f, true, &maxVorlauf, &noetig, true));
    // True is the bad news here: the heat pump cannot reach the 90 degrees asked for.
    EXPECT_TRUE(
        doc->PruefeMaxVorlaufTemp(doc->GetWPumpe(), 10.0f, 90.0f, 90.0f, true, &maxVorlauf, &noetig, false));
    EXPECT_EQ(noetig, 90.0f);
    // No heat load, no test.
    EXPECT_FALSE(
        doc->PruefeMaxVorlaufTemp(doc->GetWPumpe(), 0.0f, 90.0f, 90.0f, true, &maxVorlauf, &noetig, false));
}

// A bivalence point below the heat pump's balance point: the design check still advises a larger
// heat pump or a higher bivalence point, and the year gives the heat pump no more than its output
// (the additional generator's heating is the same as at the project's own point above it).
TEST_F(BerechnungTest, BivalencePointBelowTheBalancePointIsReportedAndCostsTheHeatPumpNothing)
{
    CKorvexDoc* doc = oeffne(QStringLiteral("Example renovation air-water_(bib)"));
    // Calculates the year afresh and returns the additional generator's heat. The evaluation is
    // marked invalid first, or a result from before the change of the bivalence point could be
    // reused.
    const auto zusatz = [doc] {
        CKorvexErgebnisse e;
        CAuswertDaten jahr;
        float strom[12];
        doc->GetAuswertManager().SetUngueltig();
        doc->BerechneAuswertung(e, jahr, strom, 0, 0.0f);
        return jahr.HeizWaermeZE;
    };
    const float beiMinus3 = zusatz();
    // Guards the comparison at the end: with next to no additional heat, agreement within one
    // percent would say little.
    ASSERT_GT(beiMinus3, 100.0f);
    doc->GetWQuelle(true)->getWert(DID_DimPunktTemp) = -10;
    testUi().expectBox(fw::IDOK, QStringLiteral("is smaller than necessary"));
    testUi().expectBox(fw::IDOK, CTsmString::languageText(txt::SelectStrongerOrBivalent));
    bool status = true;
    EXPECT_FALSE(doc->CalculateProject(&status, true, false));
    // The refusal above does not stop this run, which calls BerechneAuswertung directly instead of
    // going through CalculateProject.
    EXPECT_NEAR(zusatz(), beiMinus3, 0.01f * beiMinus3);
}

TEST(Jahressumme, SumsHybridCorrectionAndDefrosting)
{
    CKorvexErgebnisse e;
    // Twelve equal months make each yearly sum twelve times a monthly figure, so a month left out
    // or counted twice would show.
    for (int m = 0; m < 12; ++m) {
        e.HeizLeistung[m] = 8.0f;
        e.HeizQuellenEnergie[m] = 300.0f;
        e.WWQuellenEnergie[m] = 50.0f;
        e.HeizLaufzeit[m] = 100.0f;
        e.WWLaufzeit[m] = 20.0f;
        e.HeizElEnergie[m] = 100.0f;
        e.WWElEnergie[m] = 20.0f;
        e.HeizBedarf[m] = 0.6f;
        e.HeizBedarfOhneZE[m] = 0.5f;
        e.WWMonatsEnergie[m] = 80.0f;
        e.WWZusatzEnergie[m] = 10.0f;
    }
    SJahresEingaben in;
    in.leistungSP = 100.0f;
    in.leistungHUP = 50.0f;
    in.laufzeitHUP = 5000.0f;
    CAuswertDaten jahr;
    float strom[12];
    CKorvexDoc::SummiereJahr(e, in, jahr, strom);
    EXPECT_FLOAT_EQ(jahr.HeizQuellenEnergieJahr, 3600.0f);
    // A month counts 720 hours, 30 days of 24. The heat pump's share is the 0.5, giving 4320 kWh;
    // the additional generator gets the difference between 0.6 and 0.5, which gives 864 kWh.
    EXPECT_FLOAT_EQ(jahr.HeizWaermeWP, 12 * 0.5f * 720.0f);
    EXPECT_FLOAT_EQ(jahr.HeizWaermeZE, 12 * 0.1f * 720.0f);
    // The additional generator's 10 are taken off the 80 first: 12 times 70.
    EXPECT_FLOAT_EQ(jahr.WWWaermeWP, 840.0f);
    // The source pump runs for heating and hot water, 120 hours a month at 100 W, so 144 kWh a
    // year.
    EXPECT_FLOAT_EQ(jahr.StromQuellenpumpe, 12 * 120.0f * 100.0f * 0.001f);
    EXPECT_FLOAT_EQ(jahr.StromHeizungspumpe, 250.0f);
    // The estimate is 2.5 % of the heat pump's heat for both uses: 5160 kWh give 129.
    EXPECT_FLOAT_EQ(jahr.AbtauenGeschaetzt, (4320.0f + 840.0f) * 0.025f);
    EXPECT_FLOAT_EQ(strom[3], 120.0f);
    EXPECT_EQ(jahr.StromAbtauen, 0.0f); // not an air heat pump

    // Defrosting for an air heat pump only: the stored figure or the estimate.
    in.wpArt = 1;
    in.stromAbtauen = 321.0f;
    CKorvexDoc::SummiereJahr(e, in, jahr, strom);
    EXPECT_EQ(jahr.StromAbtauen, 321.0f);
    // With this flag the estimate of 129 wins over the stored 321.
    in.berechneAbtauen = true;
    CKorvexDoc::SummiereJahr(e, in, jahr, strom);
    EXPECT_FLOAT_EQ(jahr.StromAbtauen, jahr.AbtauenGeschaetzt);
    in.wpArt = 2;
    CKorvexDoc::SummiereJahr(e, in, jahr, strom);
    EXPECT_EQ(jahr.StromAbtauen, 0.0f);

    // The hybrid correction below 99.5 % floor heating; a water heat pump's factor is 1.3.
    in.hybridArt = 2;
    // Exactly at the limit nothing is corrected: 12 times 100 remain.
    in.deckungFlaeche = 99.5f;
    CKorvexDoc::SummiereJahr(e, in, jahr, strom);
    EXPECT_FLOAT_EQ(jahr.HeizElEnergieJahr, 1200.0f);
    in.deckungFlaeche = 50.0f;
    CKorvexDoc::SummiereJahr(e, in, jahr, strom);
    // Traced with the figures above: el is 1440 + 144 = 1584, jaz is 5160 / 1584 = 3.258 and d is
    // 0.65 + 3.258 = 3.908. The heating electricity falls from 1200 to about 1105.5 kWh and the
    // running time from 1200 to about 1000.4 hours.
    const float el = 1440.0f + 12 * 120.0f * 100.0f * 0.001f;
    const float jaz = (4320.0f + 840.0f) / el;
    const float d = 1.3f * 0.5f + jaz;
    EXPECT_NEAR(jahr.HeizElEnergieJahr, 4320.0f / d, 0.01f);
    EXPECT_NEAR(jahr.HeizLaufzeitJahr, 1200.0f * jaz / d, 0.01f);

    // A month without heating output ends the summation.
    e.HeizLeistung[5] = 0.0f;
    testUi().expectBox(fw::IDOK);
    EXPECT_THROW(CKorvexDoc::SummiereJahr(e, in, jahr, strom), fw::UserException);
}

TEST(Jahressumme, TheHybridCorrectionNeedsADivisor)
{
    CAuswertDaten jahr;
    jahr.HeizWaermeWP = 1000.0f;
    jahr.HeizElEnergieJahr = 250.0f;
    // With both figures zero the divisor would be zero, so the electricity is left at 250.
    CKorvexDoc::korrigiereHybrid2ZS(2, 1, 0.0f, 0.0f, jahr);
    EXPECT_EQ(jahr.HeizElEnergieJahr, 250.0f);
    testUi().expectBox(fw::IDOK, QStringLiteral("korrigiereHybrid2ZS"));
    EXPECT_THROW(CKorvexDoc::korrigiereHybrid2ZS(1, 1, 0.5f, 3.0f, jahr), fw::UserException);
}

TEST_F(BerechnungTest, RunningTimeIsCheckedAgainstTheAvailableHours)
{
    CKorvexDoc* doc = oeffne(kSonden);
    // The limit itself still passes, one hour more does not. Without blocking hours it would be
    // 8760.
    const float verfuegbar = (24.0f - doc->GetSperrStunden()) * 365.0f;
    CKorvexErgebnisse e;
    e.HeizLaufzeit[0] = verfuegbar;
    EXPECT_TRUE(doc->PruefeWPLaufzeit(e, false));
    e.HeizLaufzeit[0] = verfuegbar + 1.0f;
    testUi().expectBox(fw::IDOK, QStringLiteral("greater than the annual available time"));
    EXPECT_FALSE(doc->PruefeWPLaufzeit(e, false));
    // The quiet call returns true with the same excess, so its result must not be taken as proof
    // that the hours suffice.
    EXPECT_TRUE(doc->PruefeWPLaufzeit(e, true));
}

// Another program has the focus: the project whose window was active last stays the active one,
// and its calculation still finds its heat pump.
TEST_F(BerechnungTest, TheProjectStaysActiveWhileAnotherProgramHasTheFocus)
{
    CKorvexDoc* doc = oeffne(kSonden);
    m_app->GetMainFrame()->activateWindow();
    QCoreApplication::processEvents();
    // What Qt does when another program takes the focus.
    QApplication::setActiveWindow(nullptr);
    QEvent weg(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &weg);
    ASSERT_TRUE(m_app->IstProjektOffen());
    EXPECT_EQ(m_app->GetAktivesDokument(true), doc);
    CKorvexErgebnisse e;
    CAuswertDaten jahr;
    float strom[12];
    doc->BerechneAuswertung(e, jahr, strom, 0, 0.0f);
    EXPECT_GT(jahr.WWWaermeWP, 1000.0f);
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST(Reynolds, MessagesOnlyOutsideTheRange)
{
    // Both ends belong to the range: 800 and 5000 give 0, meaning no message, and one beyond on
    // either side gives a text id.
    const struct {
        float re;
        unsigned int text;
    } cases[] = {{799.0f, 3288}, {800.0f, 0}, {5000.0f, 0}, {5001.0f, 5685}};
    for (const auto& c : cases)
        EXPECT_EQ(CKorvexDoc::ReynoldsMeldung(c.re), c.text) << c.re;
}

TEST_F(BerechnungTest, TheDesignTestRefusesSourcesItCannotTest)
{
    CKorvexDoc* doc = oeffne(kSonden);
    CWQuelle2* quelle = doc->GetWQuelle(true);
    SAuslegungsTest werte;
    // The unchanged example passes first, so the refusals below come from the changed medium and
    // not from the project.
    EXPECT_TRUE(doc->getAuslegungsTestwerte(quelle, true, werte));
    EXPECT_GT(werte.mseGrenze, 0.0f);
    EXPECT_TRUE(std::isfinite(werte.eje));
    const struct {
        int medium;
        QString text;
    } cases[] = {
        {2, QStringLiteral("not possible")},
        {3, QStringLiteral("not possible")},
        {6, QStringLiteral("Design test for EWTS probes not possible")},
    };
    for (const auto& c : cases) {
        quelle->getWert(DID_QuellMediumIdx) = c.medium;
        testUi().expectBox(fw::IDOK, c.text);
        // One box is announced for two calls: the interactive one shows it, the quiet one refuses
        // silently.
        EXPECT_FALSE(doc->getAuslegungsTestwerte(quelle, false, werte));
        EXPECT_FALSE(doc->getAuslegungsTestwerte(quelle, true, werte));
    }
    // An unknown medium is an error of the program, reported even when quiet.
    quelle->getWert(DID_QuellMediumIdx) = 5;
    testUi().expectBox(fw::IDOK, QStringLiteral("KorvexDoc::AuslegungTestWQuelle"));
    EXPECT_FALSE(doc->getAuslegungsTestwerte(quelle, true, werte));
}

TEST_F(BerechnungTest, TheDesignTestSaysSoWhenTheSourceIsFarLargerThanTheHeatPumpNeeds)
{
    CKorvexDoc* doc = oeffne(kSonden);
    CWQuelle2* quelle = doc->GetWQuelle(true);
    SAuslegungsTest werte;
    // A probe of 100 km, as a file may hold it; 20 probes of 400 m for the house's few kW.
    const struct {
        unsigned int laenge, sonden;
    } cases[] = {{100000u, 2u}, {400u, 20u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.laenge);
        quelle->getWert(DID_WQuelleLaenge) = c.laenge;
        quelle->getWert(DID_SoleKreise) = c.sonden;
        // Empties the list of boxes, so that the counts of 1 below hold for each row.
        testUi().clear();
        testUi().expectBox(fw::IDOK,
                           QStringLiteral("The heat source is far larger than the heat pump needs"));
        EXPECT_FALSE(doc->getAuslegungsTestwerte(quelle, false, werte));
        // One box, in the planner's words: no name of the program's inside.
        ASSERT_EQ(testUi().boxes().size(), 1);
        // The library's error boxes append the failing function in brackets; a bracket here would
        // mean that such an error came through.
        EXPECT_FALSE(testUi().boxes().first().text.contains(u'('));
        EXPECT_FALSE(doc->getAuslegungsTestwerte(quelle, true, werte));
        EXPECT_EQ(testUi().boxes().size(), 1);
    }
}

TEST_F(BerechnungTest, TheExpenditureFactorLeavesTheHouseAsItWas)
{
    CKorvexDoc* doc = oeffne(kSonden);
    // The store writes the file in its own order: one write first, so that bytes compare.
    doc->GetHaus().SaveWert(DID_MittlRaumTemp, doc->GetHaus().getWert(DID_MittlRaumTemp), 1);
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    const CTsmString klima = doc->GetHaus().getWert(DID_Klimaort).GetStringVal();
    // A room temperature typed but not saved stays unsaved.
    const unsigned int raum = doc->GetHaus().getWert(DID_MittlRaumTemp).GetUIntVal();
    doc->GetHaus().getWert(DID_MittlRaumTemp) = raum + 2;
    SAufwandszahlDaten daten;
    ASSERT_TRUE(doc->BerechneAufwandszahlDaten(daten));
    // Had the method left the house reloaded from the store, this would be the saved value again.
    EXPECT_EQ(doc->GetHaus().getWert(DID_MittlRaumTemp).GetUIntVal(), raum + 2);
    EXPECT_GT(daten.referenzHeizwaerme, 0.0f);
    EXPECT_GT(daten.jazHeizung, 1.0f);
    EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
    EXPECT_EQ(doc->GetHaus().getWert(DID_Klimaort).GetStringVal(), klima);

    // The reference run fails at a place that does not exist: the house is restored all the same.
    CResManager::setEntry(3623, CTsmString(QStringLiteral("Nowhere 00000 (X)")));
    for (int i = 0; i < 4; ++i)
        testUi().expectBox(fw::IDOK);
    EXPECT_THROW(doc->BerechneAufwandszahlDaten(daten), fw::UserException);
    testUi().clear();
    // The exception must not skip the restoring: the file and the climate place in memory are both
    // compared.
    EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
    EXPECT_EQ(doc->GetHaus().getWert(DID_Klimaort).GetStringVal(), klima);
}

// Adds test pages for the tariff and design kinds to the started application, so that the wizard
// can be driven from a test.
class AssistentTest : public BerechnungTest {
protected:
    void SetUp() override
    {
        BerechnungTest::SetUp();
        // After the application registered its own pages.
        m_pages.emplace();
        // The lambda captures kind by value, because the factory calls it after the loop variable
        // is gone.
        for (int kind : {DPID_TARIF, DPID_DIM})
            CDatenPageFabrik::Registriere(kind, [kind](CKorvexDoc*, bool wizard, bool) {
                return std::make_unique<TestPage>(kind, wizard);
            });
    }
    void TearDown() override
    {
        for (int kind : {DPID_TARIF, DPID_DIM})
            CDatenPageFabrik::Registriere(kind, {});
        BerechnungTest::TearDown();
    }
    // Optional, because it cannot be built together with the fixture object but has to wait until
    // the application has registered its pages in SetUp.
    std::optional<TestPages> m_pages;
};

TEST_F(AssistentTest, RefusalsComeBeforeAnyPage)
{
    CKorvexDoc* doc = oeffne(kSonden);
    const int seiten = doc->GetDatenSheet().GetPageCount();
    doc->GetKombiWQuelle().AddWQuelle();
    testUi().expectBox(fw::IDOK, QStringLiteral("combined heat sources"));
    doc->DoDimensionierung();
    EXPECT_EQ(doc->GetDatenSheet().GetPageCount(), seiten);
    EXPECT_FALSE(doc->m_bDimModus);

    doc->GetDatenSheet().show();
    // The unchecked cast holds only as long as the house page is a TestPage; the flag stands for
    // an edit that is not yet saved.
    static_cast<TestPage*>(doc->m_pHausPage.get())->m_bModified = true;
    testUi().expectBox(fw::IDOK, QStringLiteral("close the data page"));
    CTsmdatenProvider::get().fill(doc->GetKombiWQuelle(), doc->GetKombiWQuelle().getName());
    // Back to one source, or the refusal for combined sources could answer instead of the one for
    // the open page.
    doc->GetKombiWQuelle().RemoveAll();
    doc->GetKombiWQuelle().AddWQuelle();
    doc->DoDimensionierung();
    EXPECT_EQ(doc->GetDatenSheet().GetPageCount(), seiten);
}

TEST_F(AssistentTest, CancelRebuildsThePagesFinishShowsTheProjectPage)
{
    CKorvexDoc* doc = oeffne(kSonden);
    // The handler has to be in place before the call, as the wizard runs inside DoDimensionierung.
    // It sees the state in between: design mode is on and the data sheet is empty while the wizard
    // holds five pages.
    testUi().expectModal([doc](QDialog* d) {
        EXPECT_TRUE(doc->m_bDimModus);
        EXPECT_EQ(doc->GetDatenSheet().GetPageCount(), 0);
        auto* wizard = static_cast<fw::PropertySheet*>(d);
        EXPECT_EQ(wizard->GetPageCount(), 5);
        wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
        return d->result();
    });
    doc->DoDimensionierung();
    EXPECT_FALSE(doc->m_bDimModus);
    EXPECT_EQ(doc->GetDatenSheet().GetPageCount(), 5);
    EXPECT_TRUE(testUi().boxes().isEmpty());

    testUi().expectModal([](QDialog* d) {
        static_cast<fw::PropertySheet*>(d)->PressButton(fw::PropertySheet::PSBTN_FINISH);
        return d->result();
    });
    // Finishing also brings a message about the pumps, which cancelling did not.
    testUi().expectBox(fw::IDOK, QStringLiteral("power consumption of the pumps"));
    doc->DoDimensionierung();
    EXPECT_FALSE(doc->m_bDimModus);
    EXPECT_EQ(doc->GetDatenSheet().GetActivePage(), doc->m_pProjektPage.get());
    EXPECT_TRUE(doc->GetDatenSheet().isVisible());
}

TEST_F(BerechnungTest, TheDesignIsHandedOverOnlyInDesignMode)
{
    CKorvexDoc* doc = oeffne(kSonden);
    testUi().expectBox(fw::IDOK, QStringLiteral("Program not in design mode"));
    EXPECT_THROW(
        doc->BroadcastDimDaten(6.0f, doc->GetWPumpe()->getName(), 1, 0, SQuellenMasse{}, 1, -12, 0, 0, true),
        fw::UserException);
    // Set by hand, since no wizard runs here; the end of the test takes it back for the same
    // reason.
    doc->m_bDimModus = true;
    SQuellenMasse masse;
    masse.sondenLaenge = 90;
    masse.anzahl = 2;
    masse.rohrAussen = 32.0f;
    doc->BroadcastDimDaten(6.0f, doc->GetWPumpe()->getName(), 1, 3, masse, 1, -12, 0, 0, true);
    EXPECT_FLOAT_EQ(doc->GetProjekt().getWert(DID_VPF).GetFloatVal(), 1.14f);
    doc->m_bDimModus = false;
}

} // namespace
