/*
 * Drives two modal dialogs with queued answers: the location picker CKlimaDlg2 and the soil view
 * CBodenartDlg. A test hands a handler to expectModal and then calls DoModal; the handler works on
 * the open dialog's controls, and the value it returns is what DoModal gives back. The fixture
 * changes tsmdaten.bib before the application starts, so the picker's lists have known contents.
 * Once a dialog has closed, the tests look at its public members or compare the file with a copy
 * taken earlier.
 */
#include "support/appfixture.h"
#include "support/bibdatei.h"

#include <app/masterdata/bodenartdlg.h>
#include <app/masterdata/klimadlg2.h>

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class KlimaDlg2Test : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Graz and the Swiss places are not shown in lists.
        QString bib = BibText(lies(QStringLiteral("tsmdaten.bib")));
        // A location's show flag sits under its full name followed by "anz". One character is
        // overwritten in place, the one right after "anz=", so the rest of the file keeps its
        // position. This must happen before starte().
        for (const char* ort : {"Graz 8xxx (A) (bib)", "Zürich 8xxx (CH) (bib)", "Bern 3xxx (CH) (bib)"}) {
            const QString schluessel = QString::fromUtf8(ort) + QStringLiteral("anz=");
            const qsizetype pos = bib.indexOf(schluessel, 0, Qt::CaseInsensitive);
            // A missing key gives pos -1, and the write below would hit an unrelated character.
            // The fatal check ends SetUp first, so the test body does not run.
            ASSERT_GE(pos, 0) << ort;
            bib[pos + schluessel.size()] = u'0';
        }
        schreibe(QStringLiteral("tsmdaten.bib"), BibBytes(bib));
        ASSERT_TRUE(starte());
    }
    static QStringList orte(QDialog* d)
    {
        QStringList namen;
        auto* liste = static_cast<fw::Dialog*>(d)->item<QComboBox>(CKlimaDlg2::IDC_ORT);
        for (int i = 0; i < liste->count(); ++i)
            namen << liste->itemText(i);
        return namen;
    }
    // setCurrentIndex alone does not emit activated, which Qt reserves for a choice by the user.
    // The signal is therefore emitted by hand, after the index is set, so that a slot reading the
    // combo sees the new row.
    static void waehle(QDialog* d, int id, int index)
    {
        auto* liste = static_cast<fw::Dialog*>(d)->item<QComboBox>(id);
        liste->setCurrentIndex(index);
        emit liste->activated(index);
    }
    static bool okAn(QDialog* d) { return static_cast<fw::Dialog*>(d)->isItemEnabled(fw::IDOK); }
};

TEST_F(KlimaDlg2Test, APresetLocationSelectsItsCountryAndOnlyShownLocationsAreOffered)
{
    CKlimaDlg2 dlg(1);
    dlg.SetOrt(CTsmString(QStringLiteral("Wien 1xxx (A) (bib)")));
    // The handler has to be queued before DoModal, which blocks until the dialog is done.
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CKlimaDlg2*>(d);
        EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_LAND)->currentText(), "Österreich");
        EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_PLZ)->currentIndex(), CKlimaDlg2::kAllePLZ);
        // Graz is missing here because SetUp set its flag to 0; the two Austrian places left are
        // still shown.
        EXPECT_EQ(orte(d), (QStringList{"Innsbruck 6xxx (A) (bib)", "Wien 1xxx (A) (bib)"}));
        EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_ORT)->currentText(), "Wien 1xxx (A) (bib)");
        EXPECT_TRUE(okAn(d));
        // A country without a shown location leaves nothing to pick.
        waehle(d, CKlimaDlg2::IDC_LAND, dlg->item<QComboBox>(CKlimaDlg2::IDC_LAND)->findText("Schweiz"));
        EXPECT_TRUE(orte(d).isEmpty());
        EXPECT_FALSE(okAn(d));
        // Another country and a postal digit take the first location of the new list.
        waehle(d, CKlimaDlg2::IDC_LAND, dlg->item<QComboBox>(CKlimaDlg2::IDC_LAND)->findText("Deutschland"));
        EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_ORT)->currentText(), "Berlin 10xxx (D) (bib)");
        // Index 8 leaves only the German places whose code starts with 8: Berlin 10xxx drops out,
        // München 80xxx stays and becomes the selection.
        waehle(d, CKlimaDlg2::IDC_PLZ, 8);
        EXPECT_EQ(orte(d), QStringList{"München 80xxx (D) (bib)"});
        EXPECT_TRUE(okAn(d));
        dlg->item<QPushButton>(fw::IDOK)->click();
        // Passing on the dialog's own result lets the check on DoModal cover what the OK click
        // really set.
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    EXPECT_EQ(dlg.m_strOrt, "München 80xxx (D) (bib)");

    CKlimaDlg2 italien(1);
    italien.SetOrt(CTsmString(QStringLiteral("Milano 20xxx (I) (bib)")));
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CKlimaDlg2*>(d);
        EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_LAND)->currentText(), "Italia");
        EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_ORT)->currentText(), "Milano 20xxx (I) (bib)");
        return int(fw::IDCANCEL);
    });
    EXPECT_EQ(italien.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(italien.m_strOrt, "Milano 20xxx (I) (bib)");

    // Without Austria on offer the combo's positions differ from the country list's: the
    // country is found by its code.
    const CTsmString ohneOesterreich(QStringLiteral("(D)(I)(CH)"));
    // Set only after the first two dialogs have run, so Österreich is still on offer to them and
    // only the third dialog sees the shorter list.
    GetOptionsManager()->SetOptionValue(OPT_KLandAnz, &ohneOesterreich);
    testUi().expectModal([](QDialog* d) {
        EXPECT_EQ(static_cast<CKlimaDlg2*>(d)->item<QComboBox>(CKlimaDlg2::IDC_LAND)->currentText(),
                  "Italia");
        return int(fw::IDCANCEL);
    });
    CKlimaDlg2 nochmal(1);
    nochmal.SetOrt(CTsmString(QStringLiteral("Milano 20xxx (I) (bib)")));
    nochmal.DoModal();
}

TEST_F(KlimaDlg2Test, WithoutAPresetTheFirstCountryAndItsFirstLocationAreTaken)
{
    // A null name and the placeholder text both carry no country code to match, so they must lead
    // to the same fallback: row 0 in both combos, with OK enabled.
    for (const QString& preset : {QString(), QStringLiteral("<without location>")}) {
        CKlimaDlg2 dlg(1);
        dlg.SetOrt(CTsmString(preset));
        testUi().expectModal([](QDialog* d) {
            auto* dlg = static_cast<CKlimaDlg2*>(d);
            EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_LAND)->currentIndex(), 0);
            EXPECT_FALSE(orte(d).isEmpty());
            EXPECT_EQ(dlg->item<QComboBox>(CKlimaDlg2::IDC_ORT)->currentIndex(), 0);
            EXPECT_TRUE(okAn(d));
            return int(fw::IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), fw::IDCANCEL);
    }
}

TEST_F(KlimaDlg2Test, TheSoilViewShowsLayerValuesReadOnlyAndClosesOnlyThroughOk)
{
    // An empty name selects the read-only view of a calculated result. The numbers are
    // conductivity, specific heat and density, in that order.
    CBodenartDlg dlg(CTsmString(), nullptr, 1.8f, 2.2f, 400.0f);
    testUi().expectModal([](QDialog* d) {
        auto* dlg = static_cast<CBodenartDlg*>(d);
        EXPECT_EQ(dlg->itemText(CBodenartDlg::IDC_NAME), "Result of ground stratification");
        for (int wert :
             {CBodenartDlg::IDC_LEITFAEHIGKEIT, CBodenartDlg::IDC_WAERME, CBodenartDlg::IDC_DICHTE})
            EXPECT_TRUE(dlg->item<QLineEdit>(wert)->isReadOnly()) << wert;
        // The float 1.8f is really about 1.79999995; the field must show the rounded text.
        EXPECT_EQ(dlg->itemText(CBodenartDlg::IDC_LEITFAEHIGKEIT), "1.8");
        // QDialog normally rejects on Escape, so the dialog still being visible shows that it
        // handles the key differently.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(d, &escape);
        EXPECT_TRUE(d->isVisible());
        // A density below 500 is shown as out of range; the view stores nothing and closes.
        testUi().expectBox(fw::IDOK, QStringLiteral("5000"));
        dlg->item<QPushButton>(fw::IDOK)->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    EXPECT_EQ(dlg.DoModal(), fw::IDOK);
    // With a name the density can be edited. 2000 lies within 500 to 5000, so no message box is
    // queued.
    CBodenartDlg benannt(CTsmString(QStringLiteral("marl_(bib)")), nullptr, 2.1f, 2.3f, 2000.0f);
    testUi().expectModal([](QDialog* d) {
        EXPECT_FALSE(static_cast<fw::Dialog*>(d)->item<QLineEdit>(CBodenartDlg::IDC_DICHTE)->isReadOnly());
        return int(fw::IDOK);
    });
    benannt.DoModal();
}

TEST_F(KlimaDlg2Test, TheSoilViewNamesAValueOutOfItsRangeAndStoresNothing)
{
    const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
    // The cases break a lower limit with the given density (400 < 500), an upper limit with typed
    // text (10.5 > 10) and a lower limit with typed text (-1 < 0).
    const struct {
        const char16_t* name; // empty: the layers' result, read-only
        float dichte;
        int feld; // 0: the given value is shown as it is
        QString text;
        QString meldung;
    } cases[] = {
        {u"", 400.0f, 0, "",
         "Field \u201CDensity [kg/m\u00B3]\u201D:\n"
         "Please enter a number between 500 and 5000."},
        {u"marl_(bib)", 2000.0f, CBodenartDlg::IDC_LEITFAEHIGKEIT, "10.5",
         "Field \u201CHeat conductivity [W/(m*K)]\u201D:\n"
         "Please enter a number between 0 and 10."},
        {u"marl_(bib)", 2000.0f, CBodenartDlg::IDC_WAERME, "-1",
         "Field \u201CSpecific heat [MJ/(m\u00B3K)]\u201D:\n"
         "Please enter a number between 0 and 10."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meldung.toStdString());
        CBodenartDlg dlg(CTsmString(QString::fromUtf16(c.name)), nullptr, 1.8f, 2.2f, c.dichte);
        testUi().expectModal([&c](QDialog* d) {
            auto* dlg = static_cast<CBodenartDlg*>(d);
            if (c.feld)
                dlg->item<QLineEdit>(c.feld)->setText(c.text);
            // Queued before the click, because the box opens while the click is still being
            // handled.
            testUi().expectBox(fw::IDOK, c.meldung);
            dlg->item<QPushButton>(fw::IDOK)->click();
            EXPECT_EQ(testUi().boxes().last().text, c.meldung);
            // A view: it closes with what it was given.
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        EXPECT_EQ(dlg.DoModal(), fw::IDOK);
        // The members keep the constructor's values even where 10.5 or -1 was typed into the
        // field.
        EXPECT_FLOAT_EQ(dlg.m_fLeitfaehigkeit, 1.8f);
        EXPECT_FLOAT_EQ(dlg.m_fWaerme, 2.2f);
        // Zero pending means that both the modal handler and the message box were used up in this
        // pass.
        EXPECT_EQ(testUi().pending(), 0u);
    }
    // Compared after all the cases, so a write by any one of them would show.
    EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
}

} // namespace
