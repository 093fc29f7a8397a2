/*
 * Drives the hot-water page and its losses dialog through their controls and checks the texts
 * shown, the enabled fields, the messages and what reaches the database file. A test types into
 * fields or chooses a type, calls SaveModifiedData or clicks a button, and then compares the
 * file's bytes or reads single keys back. Message boxes and modal dialogs open in the middle of
 * such an action, so the expected one is announced through testUi() beforehand. Two tests change
 * the house record first and fill the page again before showing it.
 */
#include "seitenfixture.h"
#include "verweigerungen.h"

#include <app/frame/tsmdlg.h>
#include <app/pages/ww2page.h>
#include <app/pages/wwpage.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSet>

namespace {

// Names the record whose keys are read back after a save. It is in lower case because it also
// forms the expected entries of GeaenderteSchluessel, such as kHaus + "/gsv", which are compared
// exactly.
const QString kHaus = QStringLiteral("example new build probes_(bib)_hausx");

class WWPageTest : public SeitenFixture {
protected:
    CWWPage* seite() { return zeige<CWWPage>(kSonden, DPID_WW); }
    static void waehleTyp(CWWPage* page, int typ)
    {
        auto* box = page->item<QComboBox>(CWWPage::IDC_TYP);
        // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice by the
        // user. The signal is therefore emitted by hand, and it also goes out when the index was
        // already the current one.
        box->setCurrentIndex(typ);
        emit box->activated(typ);
    }
};

TEST_F(WWPageTest, ATypeBringsItsExchangerLosses)
{
    CWWPage* page = seite();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->item<QComboBox>(CWWPage::IDC_TYP)->currentIndex(), 2);
    EXPECT_TRUE(page->isItemShown(CWWPage::IDC_EINTRITT));
    // The typed 9 shows that a choice of type overwrites the user's own losses: index 0 brings 7,
    // index 1 brings 3 and index 2 brings 5.
    tippe(page, CWWPage::IDC_VERLUSTE, QStringLiteral("9"));
    waehleTyp(page, 0);
    EXPECT_EQ(page->itemText(CWWPage::IDC_VERLUSTE), "7");
    EXPECT_FALSE(page->isItemShown(CWWPage::IDC_EINTRITT));
    waehleTyp(page, 1);
    EXPECT_EQ(page->itemText(CWWPage::IDC_VERLUSTE), "3");
    testUi().expectBox(fw::IDOK, QStringLiteral("starts from tank inlet temperature (40°C)"));
    waehleTyp(page, 2);
    EXPECT_EQ(page->itemText(CWWPage::IDC_VERLUSTE), "5");
    EXPECT_TRUE(page->isItemShown(CWWPage::IDC_EINTRITT));
    EXPECT_TRUE(page->IsModified());
    // The reheating temperature is the heat pump's reach less the losses.
    const int reichweite = m_doc->GetWawaNachheizTemp(2, 0, 0);
    // The 5 is the loss that the choice of index 2 has just brought, not the 9 typed at the start.
    EXPECT_EQ(page->itemText(CWWPage::IDS_NACHHEIZEN),
              QStringLiteral("Post heating necessary from %1 °C").arg(reichweite - 5));
}

TEST_F(WWPageTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    CWWPage* page = seite();
    ASSERT_NE(page, nullptr);
    // Each number lies outside its range, 91 by only one above the limit of 90, and the whole
    // message is compared, including the field's label, its unit and both limits.
    PruefeBereiche(page,
                   {
                       {CWWPage::IDC_VOLUMEN, "99999999",
                        "Field \u201CHot water tank volume [litre]\u201D:\nPlease enter an integer between 0 "
                        "and 10000."},
                       {CWWPage::IDC_LITER, "-5",
                        "Field \u201CTotal daily need [litre] (approx. 50 litres per person)\u201D:\n"
                        "Please enter an integer between 0 and 20000."},
                       {CWWPage::IDC_SOLL, "91",
                        "Field \u201CHot water tank target temperature [\u00B0C]\u201D:\n"
                        "Please enter an integer between 5 and 90."},
                   });
}

TEST_F(WWPageTest, TheTemperaturesOfTypeThreeAreChecked)
{
    CWWPage* page = seite();
    // The rule is cold water ≤ inlet < target, with the target also above the cold water. An inlet
    // equal to the cold water, 10 and 10, is saved, but one equal to the target, 50 and 50, is
    // refused. The last row breaks two rules, inlet 40 below cold 50 and target 50 not above it;
    // the target's message is expected, so that check has to come first.
    const struct {
        const char *kalt, *eintritt, *soll;
        const char* meldung; // none: saved
    } faelle[] = {
        {"10", "10", "50", nullptr},
        {"10", "9", "50", "must be equal to or greater than cold water"},
        {"10", "50", "50", "must be greater than cold"},
        {"50", "40", "50", "must be greater than cold"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eintritt);
        tippe(page, CWWPage::IDC_KALT, QString::fromLatin1(f.kalt));
        tippe(page, CWWPage::IDC_EINTRITT, QString::fromLatin1(f.eintritt));
        tippe(page, CWWPage::IDC_SOLL, QString::fromLatin1(f.soll));
        // Taken anew for each case, because the first one saves and so may change the file.
        const QByteArray vorher = bib();
        if (f.meldung) {
            testUi().expectBox(fw::IDOK, QString::fromLatin1(f.meldung));
            EXPECT_FALSE(page->SaveModifiedData());
            EXPECT_EQ(bib(), vorher);
        } else {
            EXPECT_TRUE(page->SaveModifiedData());
            EXPECT_EQ(wert(kHaus, QStringLiteral("EintrittsTemp")), f.eintritt);
        }
    }
}

TEST_F(WWPageTest, WithoutTheHeatPumpTheInputsAreOffButTheTemperaturesStillChecked)
{
    m_doc = oeffne(QString::fromUtf16(kSonden));
    m_doc->GetHaus().getWert(DID_WWmitWP) = 0;
    // Stored as no colder than the target temperature.
    m_doc->GetHaus().getWert(DID_KaltWTemp) = 50;
    // Must follow the changes to the record and precede the display, so that the page takes over
    // the two values set above.
    m_doc->m_pWWPage->FillPageDaten(false);
    m_doc->OnEditDatenPage(DPID_WW);
    auto* page = dynamic_cast<CWWPage*>(m_doc->m_pWWPage.get());
    for (int id : {int(CWWPage::IDC_TYP), int(CWWPage::IDC_LITER), int(CWWPage::IDC_SOLL),
                   int(CWWPage::IDC_KALT), int(CWWPage::IDC_VERLUSTE), int(CWWPage::IDC_VERLUSTDIALOG)})
        EXPECT_FALSE(page->isItemEnabled(id)) << id;
    EXPECT_FALSE(page->isItemShown(CWWPage::IDS_NACHHEIZEN));
    // A disabled field is not read: the temperatures the page holds are checked.
    page->item<QLineEdit>(CWWPage::IDC_KALT)->setText(QStringLiteral("10"));
    // The refusal comes from the stored 50, which is not below the target, and not from the 10 now
    // in the field.
    testUi().expectBox(fw::IDOK, QStringLiteral("must be greater than cold"));
    EXPECT_FALSE(page->SaveModifiedData());
}

TEST_F(WWPageTest, AFirstTypeIsInputAndAReheatingBeyondReachIsNone)
{
    m_doc = oeffne(QString::fromUtf16(kSonden));
    m_doc->GetHaus().getWert(DID_WWSpTyp) = -1;
    m_doc->m_pWWPage->FillPageDaten(false);
    m_doc->OnEditDatenPage(DPID_WW);
    auto* page = dynamic_cast<CWWPage*>(m_doc->m_pWWPage.get());
    // Without this check, a page already modified by the filling would let the next expectation
    // pass for the wrong reason.
    ASSERT_FALSE(page->IsModified());
    // Choosing the first type switches nothing, but it is kept as the user's input.
    waehleTyp(page, 0);
    EXPECT_TRUE(page->IsModified());
    // Losses above the heat pump's reach leave no reheating temperature rather than a wrapped one.
    tippe(page, CWWPage::IDC_VERLUSTE, QStringLiteral("500"));
    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(kHaus, QStringLiteral("WWSpTyp")), "0");
    EXPECT_EQ(wert(kHaus, QStringLiteral("NHT")), "0");
    EXPECT_EQ(page->itemText(CWWPage::IDS_NACHHEIZEN), "Post heating necessary from 0 °C");
}

TEST_F(WWPageTest, TheLossesDialogsOkSavesThePageAtOnce)
{
    CWWPage* page = seite();
    // A first save writes the record whole; after it, a save changes only what was edited.
    tippe(page, CWWPage::IDC_LITER, QStringLiteral("150"));
    ASSERT_TRUE(page->SaveModifiedData());
    const QByteArray vorher = bib();
    // The function runs while the click on IDC_VERLUSTDIALOG further down is being handled, and
    // the value it returns stands for the dialog's result.
    testUi().expectModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CWW2Page*>(d);
        EXPECT_EQ(dlg->itemText(CWW2Page::IDC_VOLUMEN), "300");
        // The order of the buttons matters: the standby losses calculated here are the input of
        // the storage loss calculated next.
        klicke(dlg, CWW2Page::IDC_BER_BEREITSCHAFT);
        EXPECT_EQ(dlg->itemText(CWW2Page::IDC_BEREITSCHAFT), "2.4");
        // 2.4 kWh/day inside the envelope at 50 °C.
        klicke(dlg, CWW2Page::IDC_BER_SPEICHER);
        EXPECT_EQ(dlg->itemText(CWW2Page::IDC_SPEICHERVERLUST), "407");
        klicke(dlg, CWW2Page::IDC_ZIRKULATION);
        EXPECT_TRUE(dlg->isItemEnabled(CWW2Page::IDC_LAENGE));
        dlg->item<QLineEdit>(CWW2Page::IDC_LAENGE)->setText(QStringLiteral("10"));
        dlg->item<QLineEdit>(CWW2Page::IDC_LAENGE_INNEN)->setText(QStringLiteral("12"));
        // An inner length of 12 m exceeds the total of 10 m and is refused with the dialog left
        // open; the equal length of 10 m set afterwards is accepted.
        testUi().expectBox(fw::IDOK, QStringLiteral("must be shorter or equal to the total length"));
        klicke(dlg, CWW2Page::IDC_BER_ZIRKULATION);
        dlg->item<QLineEdit>(CWW2Page::IDC_LAENGE_INNEN)->setText(QStringLiteral("10"));
        klicke(dlg, CWW2Page::IDC_BER_ZIRKULATION);
        EXPECT_NE(dlg->itemText(CWW2Page::IDC_ZIRKVERLUST), "0");
        klicke(dlg, fw::IDOK);
        return int(fw::IDOK);
    });
    klicke(page, CWWPage::IDC_VERLUSTDIALOG);
    // No save is called on the page after the dialog, so an unmodified page and the new keys in
    // the file both come from its OK.
    EXPECT_FALSE(page->IsModified());
    QStringList geaendert = GeaenderteSchluessel(vorher, bib());
    // Sorted so that the order in which the changes are reported does not matter. The list must
    // match exactly: a fifth changed key would fail the test.
    geaendert.sort();
    EXPECT_EQ(geaendert, (QStringList{kHaus + QStringLiteral("/bwv"), kHaus + QStringLiteral("/gsv"),
                                      kHaus + QStringLiteral("/smz"), kHaus + QStringLiteral("/ziv")}));
    EXPECT_EQ(wert(kHaus, QStringLiteral("GSV")), "407");

    // Cancel keeps the record; switching the circulation off and on clears its losses.
    testUi().expectModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CWW2Page*>(d);
        // The first dialog was confirmed with the circulation on, so this single click switches it
        // off.
        klicke(dlg, CWW2Page::IDC_ZIRKULATION);
        EXPECT_EQ(dlg->itemText(CWW2Page::IDC_ZIRKVERLUST), "0");
        EXPECT_FALSE(dlg->isItemEnabled(CWW2Page::IDC_LAENGE));
        return int(fw::IDCANCEL);
    });
    const QByteArray gespeichert = bib();
    klicke(page, CWWPage::IDC_VERLUSTDIALOG);
    EXPECT_EQ(bib(), gespeichert);
}

TEST_F(WWPageTest, TheLossesDialogRefusesNumbersOutOfTheirRangeNamingFieldAndRange)
{
    CWWPage* page = seite();
    const QByteArray vorher = bib();
    testUi().expectModal([](QDialog* d) {
        auto* dlg = dynamic_cast<CWW2Page*>(d);
        // The length field is enabled only while the circulation is on, and a click toggles, so
        // clicking unconditionally could switch it off.
        if (!dlg->item<QCheckBox>(CWW2Page::IDC_ZIRKULATION)->isChecked())
            klicke(dlg, CWW2Page::IDC_ZIRKULATION);
        const Verweigerung cases[] = {
            {CWW2Page::IDC_BEREITSCHAFT, "100.5",
             "Field \u201CStandby losses [kWh/day]\u201D:\n"
             "Please enter a number between 0 and 100."},
            {CWW2Page::IDC_LAENGE, "1001",
             "Field \u201CLength of circulation pipe [m]\u201D:\n"
             "Please enter an integer between 0 and 1000."},
            {CWW2Page::IDC_LAUFZEIT, "24.5",
             "Field \u201CDaily running time of circulation pump [h]\u201D:\n"
             "Please enter a number between 0 and 24."},
            {CWW2Page::IDC_U, "1.1",
             "Field \u201CHeat conductivity of the circulation pipe [W/(m*K)]\u201D:\n"
             "Please enter a number between 0 and 1."},
        };
        // After each refusal the typed text must still stand in its field, unchanged.
        PruefeVerweigerungen(*dlg, fw::IDOK, cases,
                             [dlg](const Verweigerung& c) { EXPECT_EQ(dlg->itemText(c.feld), c.text); });
        return int(fw::IDCANCEL);
    });
    klicke(page, CWWPage::IDC_VERLUSTDIALOG);
    // Shows that the dialog really opened and used up the expectation; otherwise the unchanged
    // file would prove nothing.
    EXPECT_EQ(testUi().pending(), 0u);
    EXPECT_EQ(bib(), vorher);
}

TEST_F(WWPageTest, EverySketchShowsItsPicture)
{
    CWWPage* page = seite();
    const struct {
        int knopf;
        const char* titel;
    } skizzen[] = {
        {CWWPage::IDC_SKIZZE1, "type 1"}, {CWWPage::IDC_SKIZZE2, "type 2"}, {CWWPage::IDC_SKIZZE3, "type 3"}};
    for (const auto& s : skizzen) {
        testUi().expectModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CTsmDlg*>(d);
            EXPECT_TRUE(dlg->windowTitle().endsWith(QString::fromLatin1(s.titel)));
            EXPECT_EQ(dlg->itemText(fw::IDOK), "Close");
            const QImage bild = dlg->grab().toImage();
            // Without a name, findChild returns the first label it finds, so the sketch has to be
            // that one.
            const QLabel* skizze = dlg->findChild<QLabel*>();
            EXPECT_EQ(skizze->pixmap().size(), QSize(240, 320));
            // The picture is drawn: the grab holds more colours than the dialog's own.
            QSet<QRgb> farben;
            // Every fourth pixel in both directions is enough to count colours and reads a
            // sixteenth of the picture.
            for (int y = 0; y < bild.height(); y += 4)
                for (int x = 0; x < bild.width(); x += 4)
                    farben.insert(bild.pixel(x, y));
            EXPECT_GT(farben.size(), 6);
            return int(fw::IDOK);
        });
        klicke(page, s.knopf);
    }
}

} // namespace
