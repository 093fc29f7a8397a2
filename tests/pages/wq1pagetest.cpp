/*
 * Opens sample projects with probes or a collector and checks how the first heat-source page takes
 * input, refuses it and writes it to the project's data. Many tests take a baseline with basis,
 * edit the page through tippe, waehle or waehleText, save, and let geaendert name the keys that
 * differ, so a stray write shows up as well as a missing one. Additions to the library are made
 * before the project is opened. Boxes and dialogs are queued ahead of the step that raises them.
 * Later tests cover the design test, the soil view, the design assistant and a second heat source.
 */
#include "wqseitenfixture.h"

#include <app/frame/befehlsids.h>
#include <app/frame/kvxdatensheet.h>
#include <app/masterdata/bodenartdlg.h>
#include <app/pages/wqtestdlg.h>
#include <framework/label.h>

#include <QDialog>

namespace {

class WQ1PageTest : public WQSeitenFixture {
protected:
    // Two soil types rated per square metre and per metre.
    void KlassenBoeden()
    {
        // A soil type needs its name in the list and a section of its own with its values. The
        // sections hold just conductivity, heat capacity and density, so the rating in W/qm or W/m
        // stands nowhere but in the name. The helper has to run before the project is opened.
        ergaenzeBib(QStringLiteral("BodenArten"), QStringLiteral("loam 25 W/qm_(bib)\nrock 55 W/m_(bib)\n"));
        ergaenzeBib(QStringLiteral("loam 25 W/qm_(bib)"),
                    QStringLiteral("Wärmeleitzahl=1.5\nSpezWärme=2.0\nDichte=1900.0\n"));
        ergaenzeBib(QStringLiteral("rock 55 W/m_(bib)"),
                    QStringLiteral("Wärmeleitzahl=2.5\nSpezWärme=2.2\nDichte=2600.0\n"));
    }
    // Tells whether a layer can be edited, with n counted from 0, so n = 1 is layer 2. Both the
    // depth and the soil box must be enabled; a false result therefore means that at least one of
    // them is locked, not necessarily both.
    static bool SchichtAn(CWQ1Page* page, int n)
    {
        return page->isItemEnabled(CWQ1Page::kTiefenIds[n]) && page->isItemEnabled(CWQ1Page::kBodenIds[n]);
    }
};

// Written in small letters although the section itself has capitals, since the parsed entries and
// the list of changes are looked up in small letters here.
const QString kQuelle1 = QStringLiteral("example new build probes_(bib)_wqx_(1)");

TEST_F(WQ1PageTest, AnEditedLengthIsSavedAloneAndKeptWhileThePageIsLeft)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(page->isItemEnabled(fw::IDOK));
    EXPECT_EQ(text(page, CWQ1Page::IDC_LAENGE), "75");
    EXPECT_EQ(text(page, CWQ1Page::IDC_LAENGE_TEXT), "Drill depth/tube [m]");
    // Taken before the first input, so that the later comparison shows what the save changed and
    // nothing else.
    const QByteArray vorher = basis(page->m_werte);

    tippe(page, CWQ1Page::IDC_LAENGE, QStringLiteral("90"));
    EXPECT_TRUE(page->IsModified());
    EXPECT_TRUE(page->isItemEnabled(fw::IDOK));
    // Leaving the page and coming back keeps what was typed.
    seite2(doc);
    // Coming back must not fill the page from the stored 75 again, because the typed 90 has not
    // been saved yet.
    seite1(doc);
    EXPECT_EQ(text(page, CWQ1Page::IDC_LAENGE), "90");
    EXPECT_TRUE(page->IsModified());

    klicke(page, fw::IDOK);
    EXPECT_FALSE(page->IsModified());
    EXPECT_FALSE(page->isItemEnabled(fw::IDOK));
    // One key and no other may differ: a save that also rewrote untouched fields in another form
    // would make this list longer.
    EXPECT_EQ(geaendert(vorher), QStringList{kQuelle1 + QStringLiteral("/wquellelänge")});
    EXPECT_EQ(BibEintraege(lies(Datei()))[kQuelle1][QStringLiteral("wquellelänge")], "90");
    // The open document has to hold the new length too, as other parts of the program read it from
    // there and not from the file.
    EXPECT_EQ(doc->GetWQuelle(true)->getWert(DID_WQuelleLaenge).GetUIntVal(), 90u);
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(WQ1PageTest, TheMenuCommandsShowTheHeatSourcePages)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    auto& befehle = fw::CommandRegistry::instance();
    // Page 2 is asked for first and page 1 after it, so the second command really has to change
    // the page.
    EXPECT_TRUE(befehle.execute(ID_WQUELLE2));
    EXPECT_EQ(doc->GetDatenSheet().GetActivePage(), doc->m_pWQ2Page.get());
    EXPECT_TRUE(befehle.execute(ID_WQUELLE1));
    EXPECT_EQ(doc->GetDatenSheet().GetActivePage(), doc->m_pWQ1Page.get());
    EXPECT_TRUE(doc->GetDatenSheet().isVisible());
    EXPECT_EQ(doc->GetDatenSheet().GetTitle(), "Example new build probes_(bib) - Heat source data (1)");
}

TEST_F(WQ1PageTest, LeavingTheCircuitsRebuildsTheSeriesList)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    QComboBox* reihe = page->item<QComboBox>(CWQ1Page::IDC_REIHE);
    // The series list offers the numbers that divide the tubes evenly. It is sorted as text, so
    // for 12 the entry "12" stands before "2". The area grows in step: two tubes have 50 m², which
    // is 25 m² each and makes 300 m² for 12.
    tippe(page, CWQ1Page::IDC_KREISE, QStringLiteral("12"));
    // Typing alone does not rebuild the list; the page does that when the field is left.
    verlasse(page, CWQ1Page::IDC_KREISE);
    QStringList eintraege;
    for (int i = 0; i < reihe->count(); ++i)
        eintraege << reihe->itemText(i);
    EXPECT_EQ(eintraege, (QStringList{"1", "12", "2", "3", "4", "6"}));
    EXPECT_EQ(reihe->currentText(), "1");
    // A probe's area follows its tubes.
    EXPECT_EQ(text(page, CWQ1Page::IDC_FLAECHE), "300");
    // A series of 4 is chosen first, so that the 1 expected below cannot be a leftover of the
    // former choice.
    waehleText(page, CWQ1Page::IDC_REIHE, QStringLiteral("4"));
    tippe(page, CWQ1Page::IDC_KREISE, QStringLiteral("0"));
    verlasse(page, CWQ1Page::IDC_KREISE);
    EXPECT_EQ(reihe->count(), 0);
    unsigned int serie = 0;
    // With no tubes the list is empty and has no current entry, yet the page must report a series
    // of 1 and neither the old 4 nor 0.
    page->GetEingabe(DID_SondenReihe, serie);
    EXPECT_EQ(serie, 1u);
}

TEST_F(WQ1PageTest, OnlyProbeAndCollectorChangeIntoEachOtherAndTheChangeIsSaved)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    const QByteArray vorher = basis(page->m_werte);
    testUi().expectBox(fw::IDOK,
                       QStringLiteral("Only a change between horizontal and vertical ground collector"));
    // The refused kind has to leave the box on index 0 and the file untouched. The following
    // change to index 1 is allowed and is written at once, which is why the page is not modified
    // after it.
    waehle(page, CWQ1Page::IDC_ART, 2);
    EXPECT_EQ(page->item<QComboBox>(CWQ1Page::IDC_ART)->currentIndex(), 0);
    EXPECT_TRUE(geaendert(vorher).isEmpty());

    waehle(page, CWQ1Page::IDC_ART, 1);
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(text(page, CWQ1Page::IDC_LAENGE_TEXT), "Total length [m]");
    EXPECT_TRUE(page->isItemShown(CWQ1Page::IDC_FLAECHE));
    EXPECT_FALSE(page->isItemShown(CWQ1Page::IDC_REIHE));
    const auto quelle = BibEintraege(lies(Datei()))[kQuelle1];
    EXPECT_EQ(quelle[QStringLiteral("quellmediumidx")], "1");
    // The collector's laying distance is its area over its length (50 m² / 75 m).
    EXPECT_NEAR(quelle[QStringLiteral("wquelleabstand")].toDouble(), 0.6667, 1e-3);
    // The distance changes along with the kind, as it is worked out from area and length. The
    // length and the area themselves must not be written again.
    EXPECT_EQ(geaendert(vorher), (QStringList{kQuelle1 + QStringLiteral("/quellmediumidx"),
                                              kQuelle1 + QStringLiteral("/wquelleabstand")}));
}

TEST_F(WQ1PageTest, TheSaveRefusesMissingInputAndWarnsOfDeepProbes)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    const QByteArray vorher = basis(page->m_werte);
    tippe(page, CWQ1Page::IDC_LAENGE, QStringLiteral("0"));
    testUi().expectBox(fw::IDOK, QStringLiteral("The given length is too small."));
    EXPECT_FALSE(page->SaveModifiedData());
    tippe(page, CWQ1Page::IDC_WASSERTEMP, QStringLiteral("40"));
    // The length is still 0 here and the water temperature is now wrong as well, yet one box is
    // queued: the save stops at the first fault it meets.
    testUi().expectBox(fw::IDOK);
    EXPECT_FALSE(page->SaveModifiedData());
    EXPECT_TRUE(page->IsModified());
    // Two refused saves must leave the data as it was, while the page keeps its input and stays
    // modified.
    EXPECT_TRUE(geaendert(vorher).isEmpty());

    // Deeper than the option allows and than the layers reach: two warnings, then saved.
    tippe(page, CWQ1Page::IDC_WASSERTEMP, QStringLiteral("10"));
    tippe(page, CWQ1Page::IDC_LAENGE, QStringLiteral("120"));
    // The two warnings come in this order and differ from the refusals above: they have just an OK
    // button and the save goes on to a true result.
    testUi().expectBox(fw::IDOK, QStringLiteral("Attention: Drill depth is deeper than 100 m !"));
    testUi().expectBox(fw::IDOK, QStringLiteral("The soil layers are not given up to the depth"));
    EXPECT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(testUi().boxes().at(0).caption, "Heat source data (1)");
    // The boxes are counted over the whole test. Index 0 is the length, 1 the temperature and 2
    // the warning about the drill depth, which carries the exclamation mark.
    EXPECT_EQ(testUi().boxes().at(2).style, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    EXPECT_EQ(BibEintraege(lies(Datei()))[kQuelle1][QStringLiteral("wquellelänge")], "120");
}

TEST_F(WQ1PageTest, LengthsAndAreasBeyondTheirKindAreRefusedNamingFieldAndRange)
{
    struct Case {
        QString projekt;
        int feld;
        QString text;
        QString meldung;
    };
    // The limit for a length depends on the kind of source: a probe may have up to 400 m and a
    // collector up to 20000 m. The field's name in the message follows the kind too. The last case
    // writes a million as 1e6, which has to be read as a number and refused for its size.
    const Case cases[] = {
        {Sonden(), CWQ1Page::IDC_LAENGE, "100000",
         "Field \u201CHeat source \u2013 Drill depth/tube [m]\u201D:\nPlease enter an integer between 0 and "
         "400."},
        {Sonden(), CWQ1Page::IDC_KREISE, "-2",
         "Field \u201CHeat source \u2013 Number of tubes\u201D:\nPlease enter an integer between 0 and 500."},
        {Kollektor(), CWQ1Page::IDC_LAENGE, "20001",
         "Field \u201CHeat source \u2013 Total length [m]\u201D:\nPlease enter an integer between 0 and "
         "20000."},
        {Kollektor(), CWQ1Page::IDC_FLAECHE, "1e6",
         "Field \u201CHeat source \u2013 Area [m\u00B2]\u201D:\nPlease enter an integer between 0 and "
         "100000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meldung.toStdString());
        CKorvexDoc* doc = oeffneProjekt(c.projekt);
        ASSERT_NE(doc, nullptr);
        CWQ1Page* page = seite1(doc);
        ASSERT_NE(page, nullptr);
        speichereVerweigert(page, c.feld, c.text, c.meldung);
        // The refused input stays on the page, so the session is ended before the next case opens
        // its project.
        beende();
    }
}

TEST_F(WQ1PageTest, SoilLayersFollowTheDepthsAndTheSoilClasses)
{
    KlassenBoeden();
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    const QString lehm = QStringLiteral("loam 25 W/qm_(bib)"), fels = QStringLiteral("rock 55 W/m_(bib)");
    // A collector class is offered for layer 1 only, a probe class for layers 1 and 2.
    EXPECT_GE(page->item<QComboBox>(CWQ1Page::kBodenIds[0])->findText(lehm), 0);
    EXPECT_LT(page->item<QComboBox>(CWQ1Page::kBodenIds[1])->findText(lehm), 0);
    EXPECT_GE(page->item<QComboBox>(CWQ1Page::kBodenIds[1])->findText(fels), 0);
    EXPECT_LT(page->item<QComboBox>(CWQ1Page::kBodenIds[2])->findText(fels), 0);
    // The lowest layer offers an empty entry first, so that it can be left without a soil.
    EXPECT_EQ(page->item<QComboBox>(CWQ1Page::kBodenIds[3])->itemText(0), "");

    testUi().expectBox(fw::IDOK, QStringLiteral("Kind of ground does not match heat source."));
    // The soil rated per square metre is offered but does not suit a probe. After the box the
    // first layer falls back to gravel and the three layers below are emptied, so even a refused
    // choice changes the page.
    waehleText(page, CWQ1Page::kBodenIds[0], lehm);
    EXPECT_EQ(auswahl(page, CWQ1Page::kBodenIds[0]), "gravel (average wet)_(bib)");
    for (int n = 1; n < 4; ++n)
        EXPECT_EQ(auswahl(page, CWQ1Page::kBodenIds[n]), "") << n;
    EXPECT_TRUE(page->IsModified());

    // A probe class in layer 1 leaves layer 2 open for input and locks layers 3 and 4.
    waehleText(page, CWQ1Page::kBodenIds[0], fels);
    EXPECT_TRUE(SchichtAn(page, 1));
    EXPECT_FALSE(SchichtAn(page, 2));
    EXPECT_FALSE(SchichtAn(page, 3));

    waehleText(page, CWQ1Page::kBodenIds[0], QStringLiteral("sand (moist)_(bib)"));
    // Each layer has to reach deeper than the one above: with 10 m chosen for layer 1, the list of
    // layer 2 starts at 20. With 200 m no greater depth is left, so its list is empty and all the
    // layers below are locked.
    waehleText(page, CWQ1Page::kTiefenIds[0], QStringLiteral("10"));
    EXPECT_EQ(page->item<QComboBox>(CWQ1Page::kTiefenIds[1])->itemText(0), "20");
    waehleText(page, CWQ1Page::kTiefenIds[0], QStringLiteral("200"));
    EXPECT_EQ(page->item<QComboBox>(CWQ1Page::kTiefenIds[1])->count(), 0);
    for (int n = 1; n < 4; ++n)
        EXPECT_FALSE(SchichtAn(page, n)) << n;
    // The one box is the refusal of the loam; the other choices went through without a message.
    EXPECT_EQ(testUi().boxes().size(), 1);
}

TEST_F(WQ1PageTest, ACollectorTakesItsMoistureFromTheSoilName)
{
    KlassenBoeden();
    CKorvexDoc* doc = oeffneProjekt(Kollektor());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    EXPECT_EQ(page->item<QComboBox>(CWQ1Page::IDC_FEUCHTE)->currentIndex(), 1);
    EXPECT_TRUE(page->isItemEnabled(CWQ1Page::IDC_FEUCHTE));
    // The word in the soil's name decides: a dry sand sets the moisture to index 0 and locks the
    // box, while the direction stays open.
    waehleText(page, CWQ1Page::kBodenIds[0], QStringLiteral("sand (dry)_(bib)"));
    EXPECT_EQ(page->item<QComboBox>(CWQ1Page::IDC_FEUCHTE)->currentIndex(), 0);
    EXPECT_FALSE(page->isItemEnabled(CWQ1Page::IDC_FEUCHTE));
    EXPECT_TRUE(page->isItemEnabled(CWQ1Page::IDC_RICHTUNG));
    // A collector class fixes both and leaves no lower layer.
    waehle(page, CWQ1Page::IDC_RICHTUNG, 1);
    waehleText(page, CWQ1Page::kBodenIds[0], QStringLiteral("loam 25 W/qm_(bib)"));
    EXPECT_EQ(page->item<QComboBox>(CWQ1Page::IDC_RICHTUNG)->currentIndex(), 0);
    EXPECT_FALSE(page->isItemEnabled(CWQ1Page::IDC_RICHTUNG));
    EXPECT_FALSE(page->isItemEnabled(CWQ1Page::IDC_FEUCHTE));
    EXPECT_FALSE(SchichtAn(page, 1));
    // The same loam that a probe refuses is taken here without a box, because this source is a
    // collector.
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(WQ1PageTest, TheDesignTestShowsTheVerdictOfTheProbes)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    // Queues one answer to the result dialog. The values are captured by copy, since the handler
    // runs later, when the parameters of this call are gone.
    const auto urteil = [](const QString& erwartet, bool rot) {
        testUi().expectModal([erwartet, rot](QDialog* d) {
            auto* dlg = qobject_cast<CWQTestDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            // A failed EXPECT does not stop the handler, so a dialog of another kind has to be
            // left here before the pointer is used.
            if (!dlg)
                return int(fw::IDOK);
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_URTEIL), erwartet);
            // The comparison works in both directions: the verdict must be red when the design
            // fails and must not be red when it holds.
            EXPECT_EQ(dlg->item<fw::Label>(CWQTestDlg::IDC_URTEIL)->textColor() == fw::rgb(255, 0, 0), rot);
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_LEISTUNG_EINHEIT), "[W/m]");
            EXPECT_EQ(dlg->itemText(CWQTestDlg::IDC_ENERGIE_SOLAR), "--");
            return int(fw::IDOK);
        });
    };
    urteil(QStringLiteral("Ground collector o.k."), false);
    klicke(page, CWQ1Page::IDC_TEST);
    EXPECT_EQ(testUi().pending(), 0u);

    // Unsaved input on page 2 stops the test.
    CWQ2Page* page2 = seite2(doc);
    // The test on page 1 also needs the values of page 2, so unsaved input there has to stop it
    // with a box instead of the result dialog.
    tippe(page2, CWQ2Page::IDC_AUSSEN, QStringLiteral("33"));
    seite1(doc);
    testUi().expectBox(fw::IDOK,
                       QStringLiteral("Please, first save the edited data on page 'Heat source data (2)'."));
    klicke(page, CWQ1Page::IDC_TEST);
    // Saving page 2 clears the way for the next run, which would otherwise be stopped by the same
    // box.
    EXPECT_TRUE(page2->SaveModifiedData());

    // Two probes of 40 m cannot carry the house.
    tippe(page, CWQ1Page::IDC_LAENGE, QStringLiteral("40"));
    // The shorter length is saved before the test is started again, so that page 1 has no open
    // input either.
    EXPECT_TRUE(page->SaveModifiedData());
    urteil(QStringLiteral("Ground collector to small !"), true);
    klicke(page, CWQ1Page::IDC_TEST);
    EXPECT_EQ(testUi().pending(), 0u);
}

TEST_F(WQ1PageTest, TheSoilViewShowsTheMeansOfTheLayersAsEntered)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    // The means are read from the document before the dialog opens and serve as the expected
    // values in the handler below.
    const float leitung = doc->GetWQuelle(true)->GetBodenMittelwert(DID_Waermeleitzahl);
    const float dichte = doc->GetWQuelle(true)->GetBodenMittelwert(DID_Dichte);
    testUi().expectModal([leitung, dichte](QDialog* d) {
        auto* dlg = qobject_cast<CBodenartDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(fw::IDOK);
        EXPECT_EQ(dlg->itemText(CBodenartDlg::IDC_NAME), "Result of ground stratification");
        // The dialog is used just for viewing here, so its fields must not take input.
        EXPECT_TRUE(dlg->item<QLineEdit>(CBodenartDlg::IDC_LEITFAEHIGKEIT)->isReadOnly());
        EXPECT_FLOAT_EQ(dlg->m_fLeitfaehigkeit, leitung);
        EXPECT_FLOAT_EQ(dlg->m_fDichte, dichte);
        return int(fw::IDOK);
    });
    klicke(page, CWQ1Page::IDC_BODENWERTE);
    EXPECT_EQ(testUi().pending(), 0u);
    float eingabe = 0.0f;
    // Asked for the conductivity, the page must answer with the mean of the layers, the same
    // number that the dialog shows.
    page->GetEingabe(DID_Waermeleitzahl, eingabe);
    EXPECT_FLOAT_EQ(eingabe, leitung);
    // Without this, a mean of zero on all sides would pass every comparison above.
    EXPECT_GT(leitung, 0.5f);
}

TEST_F(WQ1PageTest, InTheDesignAssistantThePageEditsTheSoilAloneAndWritesNothing)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    const QByteArray vorher = lies(Datei());
    // The mode is switched on by hand before the page is built and has to be switched off again at
    // the end, as the document lives on after this test's sheet.
    doc->m_bDimModus = true;
    CKvxDatenSheet assistent;
    assistent.SetDokument(doc);
    CWQ1Page page(true, true);
    assistent.AddPage(&page);
    // The page gets its source and project names once it is in the sheet and before the sheet is
    // created and shows it.
    page.Init(doc->GetWQuellenName(true), doc->GetProjektName());
    assistent.Create();
    assistent.SetActivePage(&page);
    // The casts give all entries one type, which the list in this loop needs. The hidden buttons
    // include the page's own OK and Cancel.
    for (int versteckt : {CWQ1Page::IDC_ART, CWQ1Page::IDC_LAENGE, CWQ1Page::IDC_TEST, CWQ1Page::IDC_REYNOLDS,
                          static_cast<int>(fw::IDOK), static_cast<int>(fw::IDCANCEL)})
        EXPECT_FALSE(page.isItemShown(versteckt)) << versteckt;
    EXPECT_TRUE(page.isItemEnabled(CWQ1Page::IDC_FEUCHTE));
    // The moisture follows the soil's name here for every kind.
    waehleText(&page, CWQ1Page::kBodenIds[0], QStringLiteral("sand (dry)_(bib)"));
    EXPECT_EQ(page.item<QComboBox>(CWQ1Page::IDC_FEUCHTE)->currentIndex(), 0);
    EXPECT_TRUE(page.SaveModifiedData());
    // Saving in this mode reaches the source in the open document and stops there: the new soil is
    // in memory, while the file is the same byte for byte.
    EXPECT_EQ(doc->GetWQuelle(true)->getWert(DID_Boden1).GetStringVal(), "sand (dry)_(bib)");
    EXPECT_EQ(lies(Datei()), vorher);
    // The page is a local object declared after the sheet and is destroyed before it, so it is
    // taken out first; the sheet would otherwise be left with a page that no longer exists.
    assistent.RemovePage(&page);
    doc->m_bDimModus = false;
}

TEST_F(WQ1PageTest, UserSourceTemperaturesAreRefusedForLibrarySources)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ1Page* page = seite1(doc);
    testUi().expectBox(fw::IDOK, QStringLiteral("Not allowed for heat sources from program database."));
    // The click ticks the box by itself, so after the refusal the page has to take the tick out
    // again, keep the temperatures locked and not count this as a change.
    klicke(page, CWQ1Page::IDC_USERTEMP);
    EXPECT_FALSE(page->item<QAbstractButton>(CWQ1Page::IDC_USERTEMP)->isChecked());
    EXPECT_FALSE(page->isItemEnabled(CWQ1Page::IDC_TEMPS));
    EXPECT_FALSE(page->IsModified());
}

TEST_F(WQ1PageTest, TheSecondSourceHasPagesOfItsOwnAndItsOwnRecord)
{
    // The second source hangs on two things: the KQuelle2 key in the project's record names a
    // section, and that section holds the source's values. Both have to be there before the
    // project is opened.
    ergaenzeBib(QStringLiteral("Example new build probes_(bib)_WQX"),
                QStringLiteral("KQuelle2=Example new build probes_(bib)_WQX_(2)\n"));
    ergaenzeBib(QStringLiteral("Example new build probes_(bib)_WQX_(2)"),
                QStringLiteral("QuellMediumIdx=1\nBetrWeiseIdx=1\nWQuelleLänge=300\nWQuelleFläche=150\n"
                               "SoleKreise=3\nRohrAussen=32.0\nRohrInnen=26.2\nAbsMaterial=PE_(bib)\n"
                               "FSMittel=Monoethylenglycol_(bib)\nFSMKonz=25\nVolStrom=1.0\nQTiefe1=2\n"
                               "Boden1=clay/loam (moist)_(bib)\nAbsLageBodenIdx=1\nAbsRichtungIdx=0\n"));
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetKombiWQuelle().GetCount(), 2);
    CKvxDatenSheet& sheet = doc->GetDatenSheet();
    // The pages of both sources share the same page identifiers, so the tabs are collected by
    // identifier and told apart by their titles, which count on from 1 to 4.
    QStringList titel;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.DatenPage(i)->GetPageID() == DPID_WQ1 || sheet.DatenPage(i)->GetPageID() == DPID_WQ2)
            titel << sheet.GetTabText(i);
    EXPECT_EQ(titel, (QStringList{"Heat source data (1)", "Heat source data (2)", "Heat source data (3)",
                                  "Heat source data (4)"}));

    // The false asks for the page of the second source; its record has the medium index 1, which
    // is the horizontal collector.
    CWQ1Page* zweite = seite1(doc, false);
    ASSERT_NE(zweite, nullptr);
    EXPECT_EQ(auswahl(zweite, CWQ1Page::IDC_ART), "horizontal ground collector");
    const QByteArray vorher = basis(zweite->m_werte);
    tippe(zweite, CWQ1Page::IDC_FLAECHE, QStringLiteral("180"));
    klicke(zweite, fw::IDOK);
    const QString quelle2 = QStringLiteral("example new build probes_(bib)_wqx_(2)");
    // The new area changes the laying distance too, since for a collector that is area over
    // length: 180 m² / 300 m gives 0.6 instead of 0.5. Both keys belong to the second record.
    EXPECT_EQ(geaendert(vorher), (QStringList{quelle2 + QStringLiteral("/wquelleabstand"),
                                              quelle2 + QStringLiteral("/wquellefläche")}));
    EXPECT_EQ(doc->GetWQuelle(false)->getWert(DID_WQuelleFlaeche).GetUIntVal(), 180u);
    // The first source still has its own 50 m², so the two pages do not write into each other's
    // record.
    EXPECT_EQ(doc->GetWQuelle(true)->getWert(DID_WQuelleFlaeche).GetUIntVal(), 50u);
}

} // namespace
