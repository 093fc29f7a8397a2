/*
 * Drives the second page of the heat source data through its widgets and checks the outcome in the
 * page, in the message boxes shown and in the library file on disk. The fixture's helpers type
 * into a field, leave it, choose from a list or click OK, and saving then passes the entries
 * through range and record checks before they reach the file. Entries added with ergaenzeBib have
 * to be in place before oeffneProjekt reads the project, and a box is announced with expectBox
 * before the call that raises it.
 */
#include "wqseitenfixture.h"

#include <functional>

namespace {

class WQ2PageTest : public WQSeitenFixture {
protected:
    // A second source, a horizontal collector, for the probe project.
    void ZweiteQuelle()
    {
        // This entry links the existing record to the second source. Its value has to match the
        // name of the section added next, and both are needed before the project is opened.
        ergaenzeBib(QStringLiteral("Example new build probes_(bib)_WQX"),
                    QStringLiteral("KQuelle2=Example new build probes_(bib)_WQX_(2)\n"));
        ergaenzeBib(QStringLiteral("Example new build probes_(bib)_WQX_(2)"),
                    QStringLiteral("QuellMediumIdx=1\nBetrWeiseIdx=1\nWQuelleLänge=300\nWQuelleFläche=150\n"
                                   "SoleKreise=3\nRohrAussen=32.0\nRohrInnen=26.2\nAbsMaterial=PE_(bib)\n"
                                   "FSMittel=Monoethylenglycol_(bib)\nFSMKonz=25\nVolStrom=1.0\nQTiefe1=2\n"
                                   "Boden1=clay/loam (moist)_(bib)\nAbsLageBodenIdx=1\nAbsRichtungIdx=0\n"));
    }
};

// BibEintraege is looked up with section and key in lower case, although the entries are added in
// mixed case. A mixed-case name here would not find its section.
const QString kQuelle1 = QStringLiteral("example new build probes_(bib)_wqx_(1)");
const QString kQuelle2 = QStringLiteral("example new build probes_(bib)_wqx_(2)");

TEST_F(WQ2PageTest, AnEditedPipeIsSavedWithTheAntifreezesPropertiesAndKeptWhileThePageIsLeft)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ2Page* page = seite2(doc);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsModified());
    // Two double-U probes of 75 m, 26.2 mm inside, 25 %: 323 l of brine.
    EXPECT_EQ(text(page, CWQ2Page::IDC_MENGE), "80");
    // Taken after the page is filled but before the first edit, so the comparison below reports
    // just what the edits changed.
    const QByteArray vorher = basis(page->m_werte);

    tippe(page, CWQ2Page::IDC_INNEN, QStringLiteral("20.4"));
    verlasse(page, CWQ2Page::IDC_INNEN);
    // Two double-U probes make eight pipes of 75 m, or 600 m. At 20.4 mm inside they hold about
    // 196 l, and 25 % of that is 49.03. The 80 above comes from 323 l * 0.25 = 80.75, so the
    // fraction is cut off, not rounded.
    EXPECT_EQ(text(page, CWQ2Page::IDC_MENGE), "49");
    // A typed density lasts until the brine is computed again.
    tippe(page, CWQ2Page::IDC_DICHTE, QStringLiteral("999"));
    verlasse(page, CWQ2Page::IDC_DICHTE);
    EXPECT_NE(text(page, CWQ2Page::IDC_DICHTE), "999");
    // Goes to the first page and back without saving. The same page pointer is used afterwards, so
    // the page object has to survive the switch along with its unsaved entry.
    seite1(doc);
    seite2(doc);
    EXPECT_EQ(text(page, CWQ2Page::IDC_INNEN), "20.4");
    EXPECT_TRUE(page->IsModified());

    klicke(page, fw::IDOK);
    EXPECT_FALSE(page->IsModified());
    // Only the diameter was meant to change, but the recomputed brine properties are stored with
    // it. The lists are compared in order, so a new key has to go in at the position where
    // geaendert returns it.
    const QStringList erwartet{
        kQuelle1 + QStringLiteral("/fsmdichte"), kQuelle1 + QStringLiteral("/fsmspezw"),
        kQuelle1 + QStringLiteral("/fsmviskos"), kQuelle1 + QStringLiteral("/fsmwaermelf"),
        kQuelle1 + QStringLiteral("/rohrinnen")};
    EXPECT_EQ(geaendert(vorher), erwartet);
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

// Each case breaks one rule of the record check. The save has to throw, leave the page modified
// and write nothing, which the comparison after the loop confirms for all cases together.
TEST_F(WQ2PageTest, TheRecordCheckRefusesTheSave)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ2Page* page = seite2(doc);
    const QByteArray vorher = basis(page->m_werte);
    struct Case {
        const char* text;
        std::function<void()> eingabe;
        bool warnung = false; // the flow is also below the heat pump's
    };
    // Index -1 clears a combo box, which gives the "nothing selected" state that the three list
    // cases need.
    const auto liste = [page](int id, int index) { page->item<QComboBox>(id)->setCurrentIndex(index); };
    const Case cases[] = {
        {"You must select a mode of operation!", [&] { liste(CWQ2Page::IDC_BETRIEB, -1); }},
        {"The maximum bivalent temperature is 12 °C.",
         [&] {
             waehle(page, CWQ2Page::IDC_BETRIEB, 0);
             tippe(page, CWQ2Page::IDC_DIMPUNKT, QStringLiteral("15"));
         }},
        {"No flow-through for ground collector provided by user!",
         [&] { tippe(page, CWQ2Page::IDC_VOLSTROM, QStringLiteral("0")); }, true},
        {"Inner or outer tube diameter too small",
         [&] { tippe(page, CWQ2Page::IDC_INNEN, QStringLiteral("0.5")); }},
        {"Inner tube diameter is larger than or equal to outer one",
         [&] { tippe(page, CWQ2Page::IDC_INNEN, QStringLiteral("32")); }},
        {"You must select a collector material!", [&] { liste(CWQ2Page::IDC_MATERIAL, -1); }},
        {"You must select an antifreeze!", [&] { liste(CWQ2Page::IDC_FSMITTEL, -1); }},
    };
    for (const auto& c : cases) {
        // Refills the page so that the previous case's bad entry cannot raise its message again
        // and upset the count of boxes.
        page->FillPageDaten(true);
        c.eingabe();
        page->m_bModified = true;
        testUi().clear();
        // A flow of 0 first draws the warning about the heat pump's needs and then the refusal.
        // The boxes are queued in that order, and this case alone counts two.
        if (c.warnung)
            testUi().expectBox(fw::IDOK,
                               QStringLiteral("The flow-through in the ground collector is too small."));
        testUi().expectBox(fw::IDOK, QString::fromUtf8(c.text));
        EXPECT_THROW(page->SaveModifiedData(), fw::UserException) << c.text;
        ASSERT_EQ(testUi().boxes().size(), c.warnung ? 2 : 1) << c.text;
        EXPECT_EQ(testUi().boxes().last().caption, "Heat source data (2)") << c.text;
        EXPECT_TRUE(page->IsModified()) << c.text;
    }
    EXPECT_TRUE(geaendert(vorher).isEmpty());
}

// Here a single field is refused before the record as a whole matters. Text that is no number,
// such as "m3", gets the same message as a value outside the limits, and 0.05 shows that a lower
// limit need not be 0.
TEST_F(WQ2PageTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ2Page* page = seite2(doc);
    ASSERT_NE(page, nullptr);
    const struct {
        int feld;
        QString text;
        QString meldung;
    } cases[] = {
        {CWQ2Page::IDC_KONZ, "101",
         "Field \u201CBrine data \u2013 Concentration [%]\u201D:\n"
         "Please enter a number between 0 and 100."},
        {CWQ2Page::IDC_VISKOS, "-1",
         "Field \u201CBrine data \u2013 Kin. viscosity [mm\u00B2/s]\u201D:\n"
         "Please enter a number between 0 and 1000."},
        {CWQ2Page::IDC_INNEN, "1001",
         "Field \u201CTube diameter [mm] \u2013 Inner\u201D:\n"
         "Please enter a number between 0 and 1000."},
        {CWQ2Page::IDC_WAERMELEIT_ABS, "0.05",
         "Field \u201CGround collector data \u2013 Heat conductivity of tube [W/(m K)]\u201D:\n"
         "Please enter a number between 0.1 and 500."},
        {CWQ2Page::IDC_VOLSTROM, "m3",
         "Field \u201CFlow-through [m\u00B3/h]\u201D:\n"
         "Please enter a number between 0 and 100000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meldung.toStdString());
        page->FillPageDaten(false);
        speichereVerweigert(page, c.feld, c.text, c.meldung);
    }
    page->FillPageDaten(false);
    page->m_bModified = false;
}

// Choosing monovalent hides and disables the design point, and the page then reports the house's
// standard outside temperature in place of the -3 typed before.
TEST_F(WQ2PageTest, AMonovalentHeatPumpIsDesignedForTheStandardOutsideTemperature)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ2Page* page = seite2(doc);
    EXPECT_FALSE(page->isItemShown(CWQ2Page::IDC_DIMPUNKT));
    waehle(page, CWQ2Page::IDC_BETRIEB, 2); // bivalent (parallel)
    EXPECT_TRUE(page->isItemShown(CWQ2Page::IDC_DIMPUNKT));
    EXPECT_TRUE(page->isItemEnabled(CWQ2Page::IDC_DIMPUNKT));
    EXPECT_TRUE(page->isItemShown(CWQ2Page::IDC_ZWEITER_ET));
    tippe(page, CWQ2Page::IDC_DIMPUNKT, QStringLiteral("-3"));
    waehle(page, CWQ2Page::IDC_BETRIEB, 1); // monovalent
    EXPECT_FALSE(page->isItemShown(CWQ2Page::IDC_DIMPUNKT));
    EXPECT_FALSE(page->isItemEnabled(CWQ2Page::IDC_DIMPUNKT));
    int t = 0;
    page->GetEingabe(DID_DimPunktTemp, t);
    EXPECT_EQ(t, static_cast<int>(doc->GetHaus().GetNormAussenTemp().GetFloatVal()));
    // The fixed value guards against both sides of the previous comparison being wrong in the same
    // way.
    EXPECT_EQ(t, -14);
}

// A disabled design point is left out of the range check, and its stored 99 is written back
// unchanged. Saving the standard outside temperature over it would lose the user's value.
TEST_F(WQ2PageTest, AMonovalentSourceKeepsItsStoredDesignPointWhichBlocksNoSave)
{
    // Out of the design point's range, and out of use while the source runs monovalent.
    ergaenzeBib(QStringLiteral("Example new build probes_(bib)_WQX_(1)"),
                QStringLiteral("DimPunktTemp=99\n"));
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ2Page* page = seite2(doc);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->isItemEnabled(CWQ2Page::IDC_DIMPUNKT));
    tippe(page, CWQ2Page::IDC_KONZ, QStringLiteral("30"));
    verlasse(page, CWQ2Page::IDC_KONZ);
    EXPECT_TRUE(page->SaveModifiedData());
    const auto datei = BibEintraege(lies(Datei()));
    EXPECT_EQ(datei[kQuelle1][QStringLiteral("fsmkonz")], "30");
    EXPECT_EQ(datei[kQuelle1][QStringLiteral("dimpunkttemp")], "99");
    EXPECT_TRUE(testUi().boxes().isEmpty());
}

TEST_F(WQ2PageTest, ATooSmallFlowIsWarnedOfAndSaved)
{
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ2Page* page = seite2(doc);
    // A single source's flow is the record's.
    EXPECT_TRUE(page->item<QLineEdit>(CWQ2Page::IDC_VOLSTROM)->isReadOnly());
    // With a second heat pump the flow typed here counts. 3.5 is below the recommended 3.8, which
    // brings a warning but, unlike a flow of 0, no refusal.
    doc->GetWPumpe()->SetAnzahl(2);
    tippe(page, CWQ2Page::IDC_VOLSTROM, QStringLiteral("3.5"));
    testUi().expectBox(fw::IDOK, QStringLiteral("The heat pump manufacturer recommends 3.8 m³/h"));
    EXPECT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(BibEintraege(lies(Datei()))[kQuelle1][QStringLiteral("volstrom")].toDouble(), 3.5);
}

TEST_F(WQ2PageTest, TheFirstSourcesModeReachesTheSecondSourceAndItsPage)
{
    ZweiteQuelle();
    CKorvexDoc* doc = oeffneProjekt(Sonden());
    ASSERT_NE(doc, nullptr);
    CWQ2Page* zweite = seite2(doc, false);
    ASSERT_NE(zweite, nullptr);
    EXPECT_FALSE(zweite->isItemShown(CWQ2Page::IDC_BETRIEB));
    // Each brine change stores the second source's minimal flow at once.
    tippe(zweite, CWQ2Page::IDC_KONZ, QStringLiteral("30"));
    verlasse(zweite, CWQ2Page::IDC_KONZ);
    const float strom = doc->GetWQuelle(false)->getWert(DID_VolStrom).GetFloatVal();
    EXPECT_GE(strom, 0.1f);
    // Read before SaveModifiedData is called, so the value can only come from the brine change
    // itself. The tolerance allows for the number's way through text.
    EXPECT_NEAR(BibEintraege(lies(Datei()))[kQuelle2][QStringLiteral("volstrom")].toFloat(), strom, 1e-4);
    EXPECT_TRUE(zweite->SaveModifiedData());

    CWQ2Page* erste = seite2(doc);
    EXPECT_FALSE(erste->item<QLineEdit>(CWQ2Page::IDC_VOLSTROM)->isReadOnly());
    waehle(erste, CWQ2Page::IDC_BETRIEB, 2);
    tippe(erste, CWQ2Page::IDC_DIMPUNKT, QStringLiteral("-3"));
    waehle(erste, CWQ2Page::IDC_ZWEITER_ET, 1);
    klicke(erste, fw::IDOK);
    EXPECT_FALSE(erste->IsModified());
    const auto datei = BibEintraege(lies(Datei()));
    // One OK on the first page has to write mode, design point and second generator to both
    // sources' sections.
    for (const QString& quelle : {kQuelle1, kQuelle2}) {
        EXPECT_EQ(datei[quelle][QStringLiteral("betrweiseidx")], "2") << quelle.toStdString();
        EXPECT_EQ(datei[quelle][QStringLiteral("dimpunkttemp")], "-3") << quelle.toStdString();
        EXPECT_EQ(datei[quelle][QStringLiteral("zweiteretidx")], "1") << quelle.toStdString();
    }
    // The second page was opened before the change and is not reopened, so this shows that an
    // existing page takes over the new mode too.
    int modus = 0, t = 0;
    zweite->GetEingabe(DID_BetrWeiseIdx, modus);
    zweite->GetEingabe(DID_DimPunktTemp, t);
    EXPECT_EQ(modus, 2);
    EXPECT_EQ(t, -3);
}

} // namespace
