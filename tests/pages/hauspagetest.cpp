/*
 * Operates the house page like a user, together with its location picker, the heating load dialog
 * and the assistant, and compares the outcome with the house in memory and with the stored
 * library. Input goes from the controls into the house model and reaches the library only with a
 * save, so many tests take the library's bytes with bib() first and compare them later. Boxes and
 * modal dialogs have to be announced to testUi() before the click or text that opens them. The
 * fixture's m_doc is the opened project.
 */
#include "seitenfixture.h"
#include "support/testpage.h"

#include <app/frame/befehlsids.h>
#include <app/frame/kvxdatensheet.h>
#include <app/masterdata/klimadlg2.h>
#include <app/models/haus2.h>
#include <app/pages/dlgheizlast.h>
#include <app/pages/hauspage.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QRadioButton>

#include <cmath>

namespace {

// The key of the house record in the library, used by wert() and in the lists of changed fields.
// The two locations below have to match the picker's entries to the letter, because they are
// looked up by their text.
const QString kHaus = QStringLiteral("example new build probes_(bib)_hausx");
const QString kPotsdam = QStringLiteral("Potsdam 14xxx (D) (bib)");
const QString kHof = QStringLiteral("Hof 95xxx (D) (bib)");

// Opens the house page of one fixed project and wraps the handling of the location picker, which
// several tests need.
class HausPageTest : public SeitenFixture {
protected:
    // Tests that only need the opened project call this too and ignore the page it returns.
    CHausPage* seite() { return zeige<CHausPage>(kSonden, DPID_HAUS); }
    // The heat pump's maximum flow temperature at the design source temperature, whole degrees.
    int maxVorlauf() { return static_cast<int>(m_doc->GetWPumpe()->getMVT(m_doc->GetAuslegungsQuellTemp())); }
    // The location button opens the picker, which shows the page's location; the user picks the
    // location (none: Cancel).
    static void waehleOrt(CKvxDatenPage* page, const QString& erwartet, const QString& ort)
    {
        // The handler refers to this function's parameters. That works because the click below
        // runs it before the function returns.
        testUi().expectModal([&](QDialog* d) {
            auto* picker = dynamic_cast<CKlimaDlg2*>(d);
            // A non-fatal check followed by a return, since the fatal assertions of the test
            // library cannot be used in a lambda that returns a value. The dialog is then
            // cancelled instead of being used through a null pointer.
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(fw::IDCANCEL);
            auto* liste = picker->item<QComboBox>(CKlimaDlg2::IDC_ORT);
            // Checked before anything is chosen, so it shows where the picker opened.
            EXPECT_EQ(liste->currentText(), erwartet);
            if (ort.isEmpty()) {
                klicke(picker, fw::IDCANCEL);
                return d->result();
            }
            // findText gives -1 for an unknown location, which would clear the selection instead
            // of choosing one.
            liste->setCurrentIndex(liste->findText(ort));
            klicke(picker, fw::IDOK);
            return d->result();
        });
        klicke(page, CHausPage::IDC_KLIMAORT);
        // Nothing left over means that the picker did open and its handler ran.
        EXPECT_EQ(testUi().pending(), 0u);
    }
};

TEST_F(HausPageTest, ARefusedSaveWritesNothing)
{
    CHausPage* page = seite();
    ASSERT_NE(page, nullptr);
    const QString mvt = QString::number(maxVorlauf());
    // One way to make the page refuse its data: what the user does, and a part of the message that
    // must follow.
    struct Fall {
        const char* name;
        std::function<void()> eingabe;
        QString meldung;
    };
    const Fall faelle[] = {
        {"no heating kind", [&] { klicke(page, CHausPage::IDC_FB); },
         QStringLiteral("degrees of supply must be 100%")},
        {"return 2.8 K below the flow",
         [&] {
             // 50 minus 47.2 leaves 2.8 K. The save test below uses 47.1 and passes, so the limit
             // lies between 2.8 and 2.9 K although the message speaks of 3.
             tippe(page, CHausPage::IDC_VORLAUF, QStringLiteral("50"));
             tippe(page, CHausPage::IDC_RUECKLAUF, QStringLiteral("47.2"));
         },
         QStringLiteral("must be at least 3°C below")},
        {"flow above the heat pump's",
         [&] { tippe(page, CHausPage::IDC_VORLAUF, QString::number(maxVorlauf() + 0.6, 'f', 1)); },
         QStringLiteral("heat pump is %1°C.").arg(mvt)},
        {"minimum return at the whole flow",
         [&] {
             // The minimum return is held against the flow in whole degrees: 35.9 counts as 35,
             // and 35 is not below that. A comparison with 35.9 itself would let the value pass.
             tippe(page, CHausPage::IDC_VORLAUF, QStringLiteral("35.9"));
             tippe(page, CHausPage::IDC_MRU, QStringLiteral("35"));
         },
         QStringLiteral("The minimum return temperature must be")},
        {"minimum return below the room", [&] { tippe(page, CHausPage::IDC_MRU, QStringLiteral("19")); },
         QStringLiteral("The minimum return temperature must be")},
        {"no climate location",
         [&] {
             // Neither the house nor the options name one.
             const CTsmString leer;
             // This case has to stay the last one. It empties the default location and the house's
             // own, and nothing in the loop puts them back, so later cases would run without a
             // location.
             GetOptionsManager()->SetOptionValue(OPT_DefKlimaort, &leer);
             m_doc->GetHaus().getWert(DID_Klimaort) = leer;
             page->FillPageDaten(false);
         },
         QStringLiteral("monthly average temperatures")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Fills the page again, so a case does not start with what the one before it typed.
        page->FillPageDaten(false);
        const QByteArray vorher = bib();
        f.eingabe();
        // An unmodified page has nothing to save and its data would not be checked. The location
        // case refills the page and so needs a harmless edit to get that far.
        if (!page->IsModified())
            tippe(page, CHausPage::IDC_RAUMTEMP, QStringLiteral("20"));
        testUi().expectBox(fw::IDOK, f.meldung);
        EXPECT_FALSE(page->SaveModifiedData());
        EXPECT_EQ(bib(), vorher);
        // The page stays modified after a refusal, so the user's input is still waiting to be
        // corrected and saved.
        EXPECT_TRUE(page->IsModified());
    }
}

TEST_F(HausPageTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    CHausPage* page = seite();
    ASSERT_NE(page, nullptr);
    // Each entry is a field, a text to type and the whole message expected. Most numbers lie just
    // outside their range, such as 90.5 for a limit of 90. The text "kW" shows that something
    // which is no number gets the same message as a number out of range. Fields for whole numbers
    // ask for an integer, the others for a number.
    PruefeBereiche(
        page,
        {
            {CHausPage::IDC_NORMWAERME, "0",
             "Field \u201CStandard heating requirement [kW]\u201D:\nPlease enter a number between 0.1 and "
             "10000."},
            {CHausPage::IDC_NORMWAERME, "kW",
             "Field \u201CStandard heating requirement [kW]\u201D:\nPlease enter a number between 0.1 and "
             "10000."},
            {CHausPage::IDC_VORLAUF, "90.5",
             "Field \u201CMaximum heating water temperatures \u2013 Flow [\u00B0C]\u201D:\n"
             "Please enter a number between 20 and 90."},
            {CHausPage::IDC_DECKUNG_RA, "101",
             "Field \u201CHeat distribution, degree of supply, exponent \u2013 Radiator heating [%]\u201D:\n"
             "Please enter an integer between 0 and 100."},
            {CHausPage::IDC_EXP_WH, "-0.1",
             "Field \u201CHeat distribution, degree of supply, exponent \u2013 Wall heating\u201D:\n"
             "Please enter a number between 0 and 2."},
            {CHausPage::IDC_MRU, "5",
             "Field \u201CMinimum return temperature [\u00B0C]\u201D:\nPlease enter an integer between 10 "
             "and 80."},
            {CHausPage::IDC_GEWINN_SOLAR, "-1",
             "Field \u201CSolar gains by windows [kWh/year]\u201D:\n"
             "Please enter an integer between 0 and 10000000."},
        });
}

TEST_F(HausPageTest, ASaveWritesTheEditedKeysAndTheMarginIs29Kelvin)
{
    CHausPage* page = seite();
    // A first save writes the records whole; after it, a save changes only what was edited.
    tippe(page, CHausPage::IDC_EXP_RA, QStringLiteral("1.2"));
    ASSERT_TRUE(page->SaveModifiedData());
    const QByteArray vorher = bib();
    // 50 minus 47.1 leaves 2.9 K, the smallest margin tried here that is accepted.
    tippe(page, CHausPage::IDC_VORLAUF, QStringLiteral("50"));
    tippe(page, CHausPage::IDC_RUECKLAUF, QStringLiteral("47.1"));
    tippe(page, CHausPage::IDC_EXP_RA, QStringLiteral("1.4"));
    ASSERT_TRUE(page->SaveModifiedData());
    QStringList geaendert = GeaenderteSchluessel(vorher, bib());
    // These two fields were not typed in this test, so they are left out of the comparison with
    // the three edited ones.
    geaendert.removeIf([](const QString& k) { return k.endsWith(u"/tanteil1") || k.endsWith(u"/tanteil2"); });
    // The expected list is in alphabetical order, and lists compare element by element.
    geaendert.sort();
    EXPECT_EQ(geaendert,
              (QStringList{kHaus + QStringLiteral("/exponentra"), kHaus + QStringLiteral("/heizruecklauf"),
                           kHaus + QStringLiteral("/heizvorlauf")}));
    // Compared as a float, so the check does not depend on how the number is written in the
    // library.
    EXPECT_FLOAT_EQ(wert(kHaus, QStringLiteral("HeizRuecklauf")).toFloat(), 47.1f);
    EXPECT_FALSE(page->IsModified());
}

TEST_F(HausPageTest, AnEmptyLocationTakesTheDefaultClimateLocation)
{
    CHausPage* page = seite();
    // A reference into the house, so the checks below see what the page wrote there without
    // fetching the value again.
    CTsmwert& ort = m_doc->GetHaus().getWert(DID_Klimaort);
    ort = CTsmString();
    // An impossible outside temperature as a marker. If it is below 999 afterwards, it was
    // replaced along with the location.
    m_doc->GetHaus().getWert(DID_NAT) = 1000.0f;
    CTsmString standard;
    GetOptionsManager()->GetStringOption(OPT_DefKlimaort, standard);
    // With an empty default the comparisons below would hold without anything having been filled
    // in.
    ASSERT_FALSE(standard.isEmpty());
    // Going to another page and back makes the house page load its data again, now with the
    // location empty.
    m_doc->OnEditDatenPage(DPID_WW);
    m_doc->OnEditDatenPage(DPID_HAUS);
    EXPECT_EQ(page->Klimaort(), standard);
    EXPECT_EQ(ort.GetStringVal(), standard);
    // The original value follows as well, so the default that was filled in does not differ from
    // it as a user's edit would.
    EXPECT_EQ(ort.getOriginal().GetStringVal(), standard);
    EXPECT_LT(m_doc->GetHaus().getWert(DID_NAT).GetFloatVal(), 999.0f);
    EXPECT_EQ(page->itemText(CHausPage::IDC_KLIMAORT), standard);
}

TEST_F(HausPageTest, ThePickerChoosesTheLocationAndTheSaveStoresIt)
{
    CHausPage* page = seite();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->itemText(CHausPage::IDC_KLIMAORT), kPotsdam);
    const QByteArray vorher = bib();
    // Cancel changes nothing.
    waehleOrt(page, kPotsdam, QString());
    EXPECT_EQ(page->itemText(CHausPage::IDC_KLIMAORT), kPotsdam);
    EXPECT_FALSE(page->IsModified());

    waehleOrt(page, kPotsdam, kHof);
    auto& orte = CTsmdatenProvider2::get();
    const CTsmString hof(kHof);
    EXPECT_EQ(page->itemText(CHausPage::IDC_KLIMAORT), kHof);
    // The field is read with the C locale, which expects a point as the decimal sign whatever the
    // system's language is.
    EXPECT_FLOAT_EQ(QLocale::c().toFloat(page->itemText(CHausPage::IDC_NAT)),
                    orte.getNormAussenTemp(hof).GetFloatVal());
    EXPECT_NE(page->itemText(CHausPage::IDC_NAT), QStringLiteral("-14"));
    EXPECT_TRUE(page->IsModified());
    // Choosing a location changes the page only. The library has to stay the same, byte for byte,
    // until the save.
    EXPECT_EQ(bib(), vorher);
    // The picker opens at the location the page shows now.
    waehleOrt(page, kHof, QString());

    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(kHaus, QStringLiteral("Klimaort")), kHof);
    // The location brings its own weather and sun places with it. All of them have to be stored
    // together, or the house would be calculated with data of the former place.
    EXPECT_EQ(wert(kHaus, QStringLiteral("Wetterort")), QString(orte.getWetterort(hof)));
    EXPECT_EQ(wert(kHaus, QStringLiteral("Sonnenort")), QString(orte.getSonnenort(hof)));
    // The old value comes from the snapshot taken at the start, whose field names are in lower
    // case.
    EXPECT_NE(wert(kHaus, QStringLiteral("NAT")), LiesBibWerte(vorher).value(kHaus).value("nat"));
}

TEST_F(HausPageTest, TheOutsideProgramStartsWithoutShellAndEveryFailureIsShown)
{
    CHausPage* page = seite();
    // Counts how often the options are opened. That should happen once, when no program is set,
    // and not for the later failures.
    int optionen = 0;
    m_app->onCommand(ID_OPTIONEN, [&] { ++optionen; });
    testUi().expectBox(fw::IDOK, QStringLiteral("You did not provide the calculation program"));
    klicke(page, CHausPage::IDC_EXTERN);
    // The command may still be waiting in the event queue when the click returns, so the queue is
    // emptied before counting.
    QCoreApplication::processEvents();
    EXPECT_EQ(optionen, 1);

    // A real file, but created without the right to execute, which makes it the third failure
    // below. The same file serves for the successful start once its permissions are changed.
    const QString programm = pfad(QStringLiteral("heizlast"));
    QFile datei(programm);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("#!/bin/sh\n");
    datei.close();
    const struct {
        QString pfad;
        QString meldung;
    } fehler[] = {{pfad(QStringLiteral("fehlt")), QStringLiteral("Program/document not found:")},
                  {pfad(QStringLiteral("ordner/fehlt")), QStringLiteral("folder not found:")},
                  {programm, QStringLiteral("not executable:")}};
    // The order matters: the last round leaves the option at the existing program, and the start
    // after the loop relies on that.
    for (const auto& f : fehler) {
        const CTsmString text(f.pfad);
        GetOptionsManager()->SetOptionValue(OPT_RoderaProg, &text);
        testUi().expectBox(fw::IDOK, f.meldung);
        klicke(page, CHausPage::IDC_EXTERN);
        EXPECT_TRUE(testUi().boxes().last().text.contains(f.pfad));
    }
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    klicke(page, CHausPage::IDC_EXTERN);
    ASSERT_EQ(testUi().startedPrograms().size(), 1);
    // The recorded call is a list with the program as its only entry, so neither a shell nor
    // arguments were put around the path.
    EXPECT_EQ(testUi().startedPrograms().first(), QStringList{programm});
    EXPECT_EQ(optionen, 1);
}

TEST_F(HausPageTest, TheEstimateArrivesRoundedToOneDecimal)
{
    CHausPage* page = seite();
    // Edits the dialog while it is open; the page receives the result once OK has closed it.
    testUi().expectModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CDlgHeizlast*>(d);
        EXPECT_EQ(dlg->itemText(CDlgHeizlast::IDC_ERGEBNIS), "7.5");
        dlg->item<QLineEdit>(CDlgHeizlast::IDC_FLAECHE)->setText(QStringLiteral("2469"));
        dlg->item<QLineEdit>(CDlgHeizlast::IDC_SPEZLAST)->setText(QStringLiteral("5"));
        // 2469 m² times 5 W/m² is 12345 W, or 12.345 kW. The dialog keeps the exact value and the
        // page shows 12.3, so the rounding happens on the way to the page.
        EXPECT_FLOAT_EQ(dlg->m_fErgebnis, 12.345f);
        klicke(dlg, fw::IDOK);
        return int(fw::IDOK);
    });
    klicke(page, CHausPage::IDC_UEBERSCHLAEGIG);
    EXPECT_EQ(page->itemText(CHausPage::IDC_NORMWAERME), "12.3");
    EXPECT_TRUE(page->IsModified());
}

TEST_F(HausPageTest, TheFormerConsumptionGoesThroughTheHouseModel)
{
    seite();
    // Built directly instead of through the page's button, so the test can set the area and the
    // specific load before the dialog opens.
    CDlgHeizlast dlg(0, m_doc, nullptr, &m_doc->GetHaus());
    dlg.m_nFlaeche = 150;
    dlg.m_nSpezLast = 50;
    testUi().expectModal([&](QDialog*) {
        klicke(&dlg, CDlgHeizlast::IDC_METHODE2);
        // The second method works from the consumption. The area is locked, and of the two fuels
        // only the chosen one can be typed.
        EXPECT_FALSE(dlg.isItemEnabled(CDlgHeizlast::IDC_FLAECHE));
        EXPECT_TRUE(dlg.isItemEnabled(CDlgHeizlast::IDC_OEL));
        EXPECT_FALSE(dlg.isItemEnabled(CDlgHeizlast::IDC_GAS));
        // 2000 l of oil at 85 % are 17000 kWh; two persons' hot water takes 1600 kWh of them.
        const struct {
            const char* personen;
            float energie;
        } faelle[] = {{"0", 17000.0f}, {"2", 15400.0f}};
        for (const auto& f : faelle) {
            dlg.item<QLineEdit>(CDlgHeizlast::IDC_PERSONEN)->setText(QString::fromLatin1(f.personen));
            // In the second round this text is already 2000, so the new result has to come from
            // the change to the persons field.
            dlg.item<QLineEdit>(CDlgHeizlast::IDC_OEL)->setText(QStringLiteral("2000"));
            // The expected load comes from the house model for the same energy, so the dialog may
            // only prepare the energy and must not calculate a load of its own. The check for more
            // than zero keeps two zeros from counting as agreement.
            const float last = m_doc->GetHaus().BerechneNormwaermeBedarf(f.energie);
            EXPECT_GT(last, 0.0f);
            EXPECT_FLOAT_EQ(dlg.m_fErgebnis, last) << f.personen;
            // The load spread over the 150 m² set above and rounded to whole watts: 8.5 kW would
            // give 56.67, plus 0.5, cut to 57.
            EXPECT_EQ(dlg.m_nSpezLast, static_cast<uint32_t>(last * 1000.0f / 150.0f + 0.5f));
        }
        // The area of the other method is not read; too little consumption gives no load.
        dlg.item<QLineEdit>(CDlgHeizlast::IDC_FLAECHE)->setText(QStringLiteral("0"));
        EXPECT_EQ(dlg.m_nFlaeche, 150u);
        // 10 l are 85 kWh at the rate above, far less than the 1600 kWh for the two persons still
        // entered. The result has to stop at 0, since the specific load is unsigned and cannot
        // hold a negative number.
        dlg.item<QLineEdit>(CDlgHeizlast::IDC_OEL)->setText(QStringLiteral("10"));
        EXPECT_EQ(dlg.m_fErgebnis, 0.0f);
        EXPECT_EQ(dlg.m_nSpezLast, 0u);
        return int(fw::IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDCANCEL);
    // The consumption typed last is kept in the project, Cancel or not.
    EXPECT_EQ(wert(QString::fromUtf16(kSonden), QStringLiteral("VOV")), "10");
}

TEST_F(HausPageTest, TheEstimateRefusesNumbersOutOfTheirRangeNamingFieldAndRange)
{
    seite();
    CDlgHeizlast dlg(0, m_doc, nullptr, &m_doc->GetHaus());
    dlg.m_nFlaeche = 150;
    dlg.m_nSpezLast = 50;
    // A field is checked only while its method and fuel are selected, so each case names both
    // buttons. The texts lie one step outside the range, such as 501 for a limit of 500.
    const struct {
        int methode, brennstoff; // the radio buttons that make the field the one in use
        int feld;
        QString text;
        QString meldung;
    } faelle[] = {
        {CDlgHeizlast::IDC_METHODE1, CDlgHeizlast::IDC_OEL_WAHL, CDlgHeizlast::IDC_FLAECHE, "0",
         "Field \u201CHeated building area [m\u00B2]\u201D:\nPlease enter an integer between 1 and 100000."},
        {CDlgHeizlast::IDC_METHODE1, CDlgHeizlast::IDC_OEL_WAHL, CDlgHeizlast::IDC_SPEZLAST, "501",
         "Field \u201CSpecific heating requirement [W/m\u00B2]\u201D:\n"
         "Please enter an integer between 1 and 500."},
        {CDlgHeizlast::IDC_METHODE2, CDlgHeizlast::IDC_OEL_WAHL, CDlgHeizlast::IDC_OEL, "2000001",
         "Field \u201CFormer oil comsumption [litres/year]\u201D:\n"
         "Please enter an integer between 0 and 2000000."},
        {CDlgHeizlast::IDC_METHODE2, CDlgHeizlast::IDC_GAS_WAHL, CDlgHeizlast::IDC_GAS, "-1",
         "Field \u201CFormer gas consumption [m\u00B3/year]\u201D:\n"
         "Please enter an integer between 0 and 2000000."},
        {CDlgHeizlast::IDC_METHODE2, CDlgHeizlast::IDC_OEL_WAHL, CDlgHeizlast::IDC_PERSONEN, "1001",
         "Field \u201CPersons whose hot water is in the consumption\u201D:\n"
         "Please enter an integer between 0 and 1000."},
    };
    testUi().expectModal([&](QDialog*) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.meldung.toStdString());
            klicke(&dlg, f.methode);
            klicke(&dlg, f.brennstoff);
            auto* feld = dlg.item<QLineEdit>(f.feld);
            // The valid text and its result are kept, one to put back and the other to compare
            // with.
            const QString vorher = feld->text();
            const float ergebnis = dlg.m_fErgebnis;
            // Each change recalculates, so the refusal comes with the typing.
            testUi().expectBox(fw::IDOK, f.meldung);
            feld->setText(f.text);
            // Compares the whole text, including the field's name and both limits.
            EXPECT_EQ(testUi().boxes().last().text, f.meldung);
            EXPECT_EQ(dlg.focusWidget(), feld);
            // A refused number must not reach the calculation, so the last valid result stays.
            EXPECT_EQ(dlg.m_fErgebnis, ergebnis);
            // Without this the next case would start with a bad value still in the dialog. Putting
            // the valid text back must not raise another box.
            feld->setText(vorher);
        }
        EXPECT_EQ(testUi().pending(), 0u);
        return int(fw::IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDCANCEL);
}

TEST_F(HausPageTest, TheAssistantWritesNothingAndItsCancelRestoresTheStoredHouse)
{
    // Opens the project without showing a page, since the assistant brings its own house page.
    m_doc = oeffne(QString::fromUtf16(kSonden));
    // The assistant's other pages stand in for theirs.
    for (int kind : {DPID_TARIF, DPID_WQ1, DPID_DIM})
        CDatenPageFabrik::Registriere(kind, [kind](CKorvexDoc*, bool wizard, bool) {
            return std::make_unique<TestPage>(kind, wizard);
        });
    const QByteArray vorher = bib();
    // Runs while DoDimensionierung shows the assistant, so everything up to the end of the handler
    // happens before that call returns.
    testUi().expectModal([&](QDialog* d) {
        auto* wizard = static_cast<fw::PropertySheet*>(d);
        auto* page = dynamic_cast<CHausPage*>(wizard->GetActivePage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return int(fw::IDCANCEL);
        // In the assistant the page counts as modified from the start, and it has no OK button of
        // its own because the assistant's buttons lead on.
        EXPECT_TRUE(page->IsModified());
        EXPECT_FALSE(page->isItemShown(fw::IDOK));
        tippe(page, CHausPage::IDC_NORMWAERME, QStringLiteral("9.5"));
        // The assistant's house page has the picker too.
        waehleOrt(page, kPotsdam, kHof);
        // Next hands the page's data to the house in memory. The checks below need both sides: the
        // model holds 9.5 and the new location, while the library is unchanged.
        wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
        EXPECT_NE(wizard->GetActivePage(), page);
        EXPECT_EQ(bib(), vorher);
        EXPECT_FLOAT_EQ(m_doc->GetHaus().getWert(DID_NormwaermeBedarf).GetFloatVal(), 9.5f);
        EXPECT_EQ(m_doc->GetHaus().getWert(DID_Klimaort).GetStringVal(), kHof);
        // Cancel has to undo what Next has already put into the model, not just close the window.
        wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
        return d->result();
    });
    m_doc->DoDimensionierung();
    // The stored values come back, not the defaults; the project's pages are there again.
    EXPECT_FLOAT_EQ(m_doc->GetHaus().getWert(DID_NormwaermeBedarf).GetFloatVal(), 5.5f);
    // The library is read as well as the model, so a restore that reached only one of them would
    // show.
    EXPECT_FLOAT_EQ(wert(kHaus, QStringLiteral("NormwaermeBedarf")).toFloat(), 5.5f);
    EXPECT_FLOAT_EQ(wert(kHaus, QStringLiteral("HeizVorlauf")).toFloat(), 35.0f);
    // The house page is taken from the document again; the pointer used in the handler belonged to
    // the assistant.
    ASSERT_NE(m_doc->m_pHausPage, nullptr);
    m_doc->OnEditDatenPage(DPID_HAUS);
    EXPECT_EQ(m_doc->m_pHausPage->itemText(CHausPage::IDC_NORMWAERME), "5.5");
    // Neither the assistant nor the return to the project may have shown a message.
    EXPECT_TRUE(testUi().boxes().isEmpty());
    // The registrations are made on the class and not on an object of this test, so they are
    // replaced with empty ones before it ends.
    for (int kind : {DPID_TARIF, DPID_WQ1, DPID_DIM})
        CDatenPageFabrik::Registriere(kind, {});
}

} // namespace
