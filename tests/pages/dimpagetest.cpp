// The design assistant's last page and its design-point dialog, driven as a user drives them on
// the sample database's probe project.
#include "seitenfixture.h"
#include "support/bibdatei.h"
#include "support/grossebib.h"

#include <app/models/wpumpe2.h>
#include <app/models/wquelle2.h>
#include <app/pages/dimpage.h>
#include <app/pages/dlgcalcdpt.h>
#include <app/pages/hauspage.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/korvexdatenid.h>
#include <framework/propertysheet.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

QStringList Eintraege(const CDimPage* page)
{
    QStringList namen;
    const auto* liste = page->item<QListWidget>(CDimPage::IDC_WPUMPEN);
    for (int i = 0; i < liste->count(); ++i)
        namen << liste->item(i)->text();
    return namen;
}

class DimPageTest : public AppFixture {
protected:
    static QString Sonden() { return QStringLiteral("Example new build probes_(bib)"); }
    static QString Quelle() { return Sonden() + QStringLiteral("_WQX_(1)"); }

    // The sample database with a reference heat pump and a heat pump of a family of its own, both
    // copies of the smallest brine/water heat pump.
    virtual QByteArray datenbank(const QByteArray& beispiel) const
    {
        return BibMitKopien(beispiel, QStringLiteral("WPumpen"), QStringLiteral("Brine-water 6 kW_(bib)"),
                            {QStringLiteral("Kvdi_VDI4650_(bib)"), QStringLiteral("Kvdiref 6 kW_(bib)")});
    }

    // The database, then the program and the probe project.
    void SetUp() override
    {
        AppFixture::SetUp();
        schreibe(QStringLiteral("tsmdaten.bib"), datenbank(lies(QStringLiteral("tsmdaten.bib"))));
        ASSERT_TRUE(starte());
        m_doc = oeffne(Sonden());
        ASSERT_NE(m_doc, nullptr);
    }

    QString wert(const QString& section, const QString& key) const
    {
        return LiesBibWerte(lies(QStringLiteral("tsmdaten.bib")))
            .value(section.toLower())
            .value(key.toLower());
    }

    // Runs the design assistant to its last page, where teste drives it; teste ends the wizard.
    void assistent(const std::function<void(fw::PropertySheet*, CDimPage*)>& teste)
    {
        testUi().expectModal([&](QDialog* d) {
            auto* wizard = static_cast<fw::PropertySheet*>(d);
            for (int i = 0; i < 4; ++i)
                wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
            auto* page = dynamic_cast<CDimPage*>(wizard->GetActivePage());
            EXPECT_NE(page, nullptr);
            if (page)
                teste(wizard, page);
            if (wizard->isVisible())
                wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
            return d->result();
        });
        m_doc->DoDimensionierung();
    }

    static void klicke(fw::Form* form, int id) { form->item<QAbstractButton>(id)->click(); }
    static void waehle(fw::Form* form, int id, int index)
    {
        auto* liste = form->item<QComboBox>(id);
        liste->setCurrentIndex(index);
        emit liste->activated(index);
    }
    static void tippe(fw::Form* form, int id, const QString& text)
    {
        form->item<QLineEdit>(id)->setText(text);
    }
    static void verlasse(fw::Form* form, int id)
    {
        QFocusEvent event(QEvent::FocusOut);
        QCoreApplication::sendEvent(form->GetDlgItem(id), &event);
    }

    CKorvexDoc* m_doc = nullptr;
};

TEST_F(DimPageTest, AHeatLoadOfZeroStopsTheAssistantAtTheHouse)
{
    const QString haus = Sonden() + QStringLiteral("_HausX");
    const QString last = wert(haus, QStringLiteral("NormwaermeBedarf"));
    ASSERT_FALSE(last.isEmpty());
    testUi().expectModal([&](QDialog* d) {
        auto* wizard = static_cast<fw::PropertySheet*>(d);
        auto* haus = dynamic_cast<CHausPage*>(wizard->GetActivePage());
        EXPECT_NE(haus, nullptr);
        if (haus) {
            tippe(haus, CHausPage::IDC_NORMWAERME, QStringLiteral("0"));
            testUi().expectBox(fw::IDOK,
                               QStringLiteral("Field \u201CStandard heating requirement [kW]\u201D:\n"
                                              "Please enter a number between 0.1 and 10000."));
            wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
            EXPECT_EQ(wizard->GetActivePage(), haus);
            EXPECT_EQ(haus->focusWidget(), haus->GetDlgItem(CHausPage::IDC_NORMWAERME));
        }
        wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
        return d->result();
    });
    m_doc->DoDimensionierung();
    EXPECT_EQ(testUi().pending(), 0u);
    EXPECT_EQ(wert(haus, QStringLiteral("NormwaermeBedarf")), last);
}

TEST_F(DimPageTest, ABrineKindListsOnePerFamilyAndFinishTakesTheProbesIntoTheProject)
{
    QStringList liste;
    QString tiefe, anzahl, flaeche, laenge;
    bool wartet = true;
    assistent([&](fw::PropertySheet* wizard, CDimPage* page) {
        // Monovalent: the design point is the standard outside temperature and is not shown.
        EXPECT_EQ(page->item<QComboBox>(CDimPage::IDC_BETRIEBSWEISE)->currentIndex(), 1);
        EXPECT_FALSE(page->isItemShown(CDimPage::IDC_DIMPUNKT));
        EXPECT_EQ(page->itemText(CDimPage::IDC_DIMPUNKT), QStringLiteral("-14"));

        // Finish without a heat pump is refused and the wizard stays.
        testUi().expectBox(fw::IDOK, QStringLiteral("Please select a heat pump first"));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(page->IstAusstehend());

        klicke(page, CDimPage::IDC_SOLE);
        liste = Eintraege(page);
        EXPECT_FALSE(page->itemText(CDimPage::IDC_DIMDATEN).isEmpty());
        EXPECT_EQ(page->itemText(CDimPage::IDC_WPNAME), liste.value(0));
        EXPECT_EQ(page->itemText(CDimPage::IDC_WPTYP), QStringLiteral("brine / water"));
        EXPECT_EQ(page->itemText(CDimPage::IDC_VOLSTROM), QStringLiteral("1.4"));
        EXPECT_TRUE(page->isItemEnabled(CDimPage::IDC_SONDE));
        EXPECT_TRUE(page->isItemEnabled(CDimPage::IDC_KOLLEKTOR));
        EXPECT_FALSE(page->isItemEnabled(CDimPage::IDC_SPEZIALSONDE));
        tiefe = page->itemText(CDimPage::IDC_TIEFE);
        anzahl = page->item<QComboBox>(CDimPage::IDC_SONDEN)->currentText();
        flaeche = page->itemText(CDimPage::IDC_FLAECHE);
        laenge = page->itemText(CDimPage::IDC_LAENGE);

        // A variant must be chosen before Finish.
        testUi().expectBox(fw::IDOK, QStringLiteral("Please select a collector variant"));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        EXPECT_TRUE(wizard->isVisible());

        klicke(page, CDimPage::IDC_SONDE);
        testUi().expectBox(fw::IDOK, QStringLiteral("power consumption of the pumps"));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        wartet = page->IstAusstehend();
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_FALSE(wartet);
    // One heat pump of the brine family, the one of its own family, no reference heat pump.
    EXPECT_EQ(liste, QStringList({"Brine-water 6 kW_(bib)", "Kvdiref 6 kW_(bib)"}));
    EXPECT_GT(tiefe.toUInt(), 0u);
    EXPECT_GE(anzahl.toUInt(), 1u);
    EXPECT_LT(tiefe.toUInt(), 100u);

    EXPECT_EQ(wert(Sonden(), QStringLiteral("WPumpe")), liste.value(0));
    EXPECT_EQ(wert(Sonden(), QStringLiteral("AnzahlWP")), QStringLiteral("1"));
    EXPECT_EQ(wert(Quelle(), QStringLiteral("QuellMediumIdx")), QStringLiteral("0"));
    EXPECT_EQ(wert(Quelle(), QStringLiteral("WQuelleLänge")), tiefe);
    EXPECT_EQ(wert(Quelle(), QStringLiteral("SoleKreise")), anzahl);
    EXPECT_EQ(wert(Quelle(), QStringLiteral("BetrWeiseIdx")), QStringLiteral("1"));
    EXPECT_FLOAT_EQ(wert(Quelle(), QStringLiteral("RohrAussen")).toFloat(), 32.0f);
}

// The page says that the source is designed only once it is, and shown again after Back and Next
// it shows the list of the kind it has chosen: a chosen kind with its heat pumps, or none.
TEST_F(DimPageTest, ThePageSaysWhatItHasDoneAndShowsTheListOfItsKind)
{
    const auto gewaehlteArt = [](CDimPage* page) {
        for (int art : {CDimPage::IDC_SOLE, CDimPage::IDC_LUFT, CDimPage::IDC_WASSER, CDimPage::IDC_DIREKT})
            if (page->item<QAbstractButton>(art)->isChecked())
                return art;
        return 0;
    };
    const auto pruefe = [&](CDimPage* page) {
        const bool gewaehlt = gewaehlteArt(page) != 0;
        EXPECT_EQ(Eintraege(page).isEmpty(), !gewaehlt);
        EXPECT_EQ(page->itemText(CDimPage::IDC_WPNAME).isEmpty(), !gewaehlt);
        EXPECT_EQ(page->isItemShown(CDimPage::IDC_HINWEIS2), gewaehlt);
        EXPECT_TRUE(page->isItemShown(CDimPage::IDC_HINWEIS1));
    };
    assistent([&](fw::PropertySheet* wizard, CDimPage* page) {
        SCOPED_TRACE("no kind chosen");
        pruefe(page);
        klicke(page, CDimPage::IDC_SOLE);
        ASSERT_FALSE(Eintraege(page).isEmpty());
        {
            SCOPED_TRACE("brine/water chosen");
            pruefe(page);
        }
        wizard->PressButton(fw::PropertySheet::PSBTN_BACK);
        wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
        page = dynamic_cast<CDimPage*>(wizard->GetActivePage());
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE("after Back and Next");
        pruefe(page);
    });
}

TEST_F(DimPageTest, CancellingTheSearchLeavesTheListEmpty)
{
    assistent([&](fw::PropertySheet*, CDimPage* page) {
        // The cancel button of the progress dialog is pressed as soon as the search pumps.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("dialog145") && w->isVisible())
                    if (auto* abbrechen = w->findChild<QPushButton*>())
                        abbrechen->click();
        });
        testUi().expectBox(fw::IDOK, QStringLiteral("No suitable brine/water heat pumps"));
        klicke(page, CDimPage::IDC_SOLE);
        EXPECT_EQ(page->item<QListWidget>(CDimPage::IDC_WPUMPEN)->count(), 0);
        EXPECT_TRUE(page->itemText(CDimPage::IDC_WPNAME).isEmpty());
        EXPECT_FALSE(page->isItemEnabled(CDimPage::IDC_SONDE));
    });
}

TEST_F(DimPageTest, ADesignPointAboveTwelveIsSetBackAndMonovalentHidesIt)
{
    assistent([&](fw::PropertySheet*, CDimPage* page) {
        waehle(page, CDimPage::IDC_BETRIEBSWEISE, 2);
        EXPECT_TRUE(page->isItemShown(CDimPage::IDC_DIMPUNKT));
        EXPECT_TRUE(page->isItemShown(CDimPage::IDC_DIMPUNKT_VORGEBEN));
        tippe(page, CDimPage::IDC_DIMPUNKT, QStringLiteral("13"));
        testUi().expectBox(fw::IDOK, QStringLiteral("The maximum bivalent temperature is 12"));
        verlasse(page, CDimPage::IDC_DIMPUNKT);
        EXPECT_EQ(page->itemText(CDimPage::IDC_DIMPUNKT), QStringLiteral("12"));

        tippe(page, CDimPage::IDC_DIMPUNKT, QStringLiteral("-20"));
        testUi().expectBox(fw::IDOK, QStringLiteral("greater than or equal to -14"));
        verlasse(page, CDimPage::IDC_DIMPUNKT);
        EXPECT_EQ(page->itemText(CDimPage::IDC_DIMPUNKT), QStringLiteral("-14"));

        waehle(page, CDimPage::IDC_BETRIEBSWEISE, 1);
        EXPECT_FALSE(page->isItemShown(CDimPage::IDC_DIMPUNKT));
        EXPECT_FALSE(page->isItemShown(CDimPage::IDC_DIMPUNKT_TEXT));
        EXPECT_EQ(page->itemText(CDimPage::IDC_DIMPUNKT), QStringLiteral("-14"));
    });
}

TEST_F(DimPageTest, AnAirHeatPumpLeavesTheSourceFieldsOffAndHandsOverTheAirSource)
{
    assistent([&](fw::PropertySheet* wizard, CDimPage* page) {
        klicke(page, CDimPage::IDC_LUFT);
        EXPECT_FALSE(Eintraege(page).isEmpty());
        EXPECT_EQ(page->itemText(CDimPage::IDC_WPTYP), QStringLiteral("air / water"));
        for (int feld :
             {CDimPage::IDC_SONDE, CDimPage::IDC_KOLLEKTOR, CDimPage::IDC_TIEFE, CDimPage::IDC_FLAECHE})
            EXPECT_FALSE(page->isItemEnabled(feld)) << feld;
        EXPECT_TRUE(page->isItemEnabled(CDimPage::IDC_VOLSTROM));
        testUi().expectBox(fw::IDOK, QStringLiteral("power consumption of the pumps"));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
    });
    EXPECT_EQ(wert(Quelle(), QStringLiteral("QuellMediumIdx")), QStringLiteral("2"));
}

TEST_F(DimPageTest, ARefusedProbeCountOrAFailedHandOverKeepsTheWizardOpen)
{
    const QString vorher = wert(Quelle(), QStringLiteral("QuellMediumIdx"));
    assistent([&](fw::PropertySheet* wizard, CDimPage* page) {
        klicke(page, CDimPage::IDC_SOLE);
        const QString tiefe = page->itemText(CDimPage::IDC_TIEFE);
        klicke(page, CDimPage::IDC_SONDE);

        // No number of probes: refused, the previous number stays.
        auto* sonden = page->item<QComboBox>(CDimPage::IDC_SONDEN);
        const QString anzahl = sonden->currentText();
        sonden->setEditText(QStringLiteral("0"));
        const QString anzahlBereich =
            QStringLiteral("Field \u201CNumber of probes\u201D:\nPlease enter an integer between 1 and 100.");
        testUi().expectBox(fw::IDOK, anzahlBereich);
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(page->IstAusstehend());
        sonden->setEditText(QString());
        testUi().expectBox(fw::IDOK, anzahlBereich);
        emit sonden->activated(0);
        EXPECT_EQ(sonden->currentText(), anzahl);
        EXPECT_EQ(page->itemText(CDimPage::IDC_TIEFE), tiefe);

        // A probe deeper than a few hundred metres is refused, named with its range.
        tippe(page, CDimPage::IDC_TIEFE, QStringLiteral("100000"));
        testUi().expectBox(fw::IDOK,
                           QStringLiteral("Field \u201CHeat source variants \u2013 Depth per probe "
                                          "[m]\u201D:\nPlease enter an integer between 0 and 400."));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(page->IstAusstehend());
        EXPECT_EQ(page->focusWidget(), page->GetDlgItem(CDimPage::IDC_TIEFE));
        tippe(page, CDimPage::IDC_TIEFE, tiefe);

        // A collector without pipe length cannot be taken into the source.
        klicke(page, CDimPage::IDC_KOLLEKTOR);
        tippe(page, CDimPage::IDC_LAENGE, QStringLiteral("0"));
        testUi().expectBox(fw::IDOK, QStringLiteral("data missing"));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(page->IstAusstehend());
    });
    // Nothing reported as designed; the source kept its kind.
    EXPECT_EQ(wert(Quelle(), QStringLiteral("QuellMediumIdx")), vorher);
}

// The simple method of VDI 4640 for up to 1800 hours a year: a probe extracts 25 W/m in poor
// ground (conductivity below 1.5 W/(m K)), 60 W/m in normal rock and water-saturated sediment
// (up to 3.0) and 84 W/m in rock of high conductivity.
float SpezifischerEntzug(float leitfaehigkeit)
{
    return leitfaehigkeit < 1.5f ? 25.0f : (leitfaehigkeit <= 3.0f ? 60.0f : 84.0f);
}

TEST_F(DimPageTest, TheProposedProbesAreWithinThirtyPercentOfTheSimpleMethod)
{
    QString wpumpe;
    unsigned int tiefe = 0, anzahl = 0;
    assistent([&](fw::PropertySheet*, CDimPage* page) {
        klicke(page, CDimPage::IDC_SOLE);
        wpumpe = page->itemText(CDimPage::IDC_WPNAME);
        tiefe = page->itemText(CDimPage::IDC_TIEFE).toUInt();
        anzahl = page->item<QComboBox>(CDimPage::IDC_SONDEN)->currentText().toUInt();
    });
    ASSERT_GT(tiefe * anzahl, 0u);
    // The extraction of the heat pump at B0/W35, and the probe's mean extraction per metre over
    // the project's soil layers.
    CWPumpe2 wp;
    CTsmdatenProvider::get().fill(wp, CTsmString(wpumpe));
    float entzug = 0.0f;
    ASSERT_TRUE(wp.getTabellenWert(CWPumpe2::WP_QUELLE, 0.0f, 35.0f, entzug));
    CWQuelle2* quelle = m_doc->GetWQuelle(true);
    float oben = 0.0f, watt = 0.0f;
    for (unsigned int n = 0; n < 4 && oben < tiefe; ++n) {
        const CTsmString boden = quelle->getWert(toDatenID(DID_Boden1 + n)).GetStringVal();
        const float bis =
            std::min(static_cast<float>(quelle->getWert(toDatenID(DID_QTiefe1 + n)).GetUIntVal()),
                     static_cast<float>(tiefe));
        if (boden.isEmpty())
            continue;
        watt += (bis - oben) *
                SpezifischerEntzug(CTsmdatenProvider2::get().GetBodenDaten(DID_Waermeleitzahl, boden));
        oben = bis;
    }
    ASSERT_GE(oben, static_cast<float>(tiefe));
    const float vdi = entzug * 1000.0f / (watt / static_cast<float>(tiefe));
    const float vorschlag = static_cast<float>(tiefe * anzahl);
    EXPECT_NEAR(vorschlag, vdi, 0.3f * vdi) << vorschlag << " m proposed, " << vdi << " m by VDI 4640";
}

TEST_F(DimPageTest, TheDesignPointDialogSearchesTheShareOfTheYearsHeat)
{
    m_doc->GetDatenSheet().show();
    CDlgCalcDPT dialog(m_doc, -14, true, false, 1, 0);
    ASSERT_TRUE(dialog.Create());
    const unsigned int jahr = dialog.Heizwaerme() + dialog.Warmwasserwaerme();
    EXPECT_GT(dialog.Heizwaerme(), 5000u);
    EXPECT_GT(dialog.Warmwasserwaerme(), 0u);
    EXPECT_EQ(dialog.itemText(CDlgCalcDPT::IDC_JAHRESWAERME), QString::number(jahr));
    // At first kWh is chosen; nothing to recalculate or take over.
    EXPECT_TRUE(dialog.isItemEnabled(CDlgCalcDPT::IDC_MENGE));
    for (int id : {CDlgCalcDPT::IDC_PROZENT, CDlgCalcDPT::IDC_NEU, CDlgCalcDPT::IDC_UEBERNEHMEN})
        EXPECT_FALSE(dialog.isItemEnabled(id)) << id;

    // The whole year's heat is accepted: the heat pump alone from the minimum on.
    tippe(&dialog, CDlgCalcDPT::IDC_MENGE, QString::number(jahr));
    EXPECT_TRUE(dialog.isItemEnabled(CDlgCalcDPT::IDC_NEU));
    klicke(&dialog, CDlgCalcDPT::IDC_NEU);
    EXPECT_EQ(dialog.Ergebnis(), -14);
    EXPECT_EQ(dialog.itemText(CDlgCalcDPT::IDC_ERGEBNIS), QStringLiteral("-14"));
    EXPECT_TRUE(dialog.isItemEnabled(CDlgCalcDPT::IDC_UEBERNEHMEN));
    EXPECT_FALSE(dialog.isItemEnabled(CDlgCalcDPT::IDC_NEU));

    // More than the year's heat is refused; taking over stays off.
    tippe(&dialog, CDlgCalcDPT::IDC_MENGE, QString::number(jahr + 1));
    testUi().expectBox(fw::IDOK, QStringLiteral("must not be greater"));
    klicke(&dialog, CDlgCalcDPT::IDC_NEU);
    EXPECT_FALSE(dialog.isItemEnabled(CDlgCalcDPT::IDC_UEBERNEHMEN));
    EXPECT_EQ(dialog.Ergebnis(), -14);

    // Half the heat by percentage: a design point between the minimum and 12 °C.
    klicke(&dialog, CDlgCalcDPT::IDC_PROZENT_WAHL);
    EXPECT_FALSE(dialog.isItemEnabled(CDlgCalcDPT::IDC_MENGE));
    EXPECT_TRUE(dialog.isItemEnabled(CDlgCalcDPT::IDC_PROZENT));
    tippe(&dialog, CDlgCalcDPT::IDC_PROZENT, QStringLiteral("90"));
    klicke(&dialog, CDlgCalcDPT::IDC_NEU);
    const int neunzig = dialog.Ergebnis();
    EXPECT_GT(neunzig, -14);
    EXPECT_LT(neunzig, 12);
    tippe(&dialog, CDlgCalcDPT::IDC_PROZENT, QStringLiteral("99"));
    klicke(&dialog, CDlgCalcDPT::IDC_NEU);
    EXPECT_LE(dialog.Ergebnis(), neunzig);

    // A refused percentage stops before the search.
    tippe(&dialog, CDlgCalcDPT::IDC_PROZENT, QStringLiteral("150"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Field \u201CThe heat pump should provide... \u2013 The "
                                                "given heat consumption in % of total\u201D:\n"
                                                "Please enter an integer between 0 and 100."));
    klicke(&dialog, CDlgCalcDPT::IDC_NEU);
    EXPECT_TRUE(dialog.isItemEnabled(CDlgCalcDPT::IDC_NEU));
    EXPECT_FALSE(dialog.isItemEnabled(CDlgCalcDPT::IDC_UEBERNEHMEN));

    // No share for the heat pump: the second generator alone never reaches the year's heat.
    tippe(&dialog, CDlgCalcDPT::IDC_PROZENT, QStringLiteral("0"));
    testUi().expectBox(fw::IDOK, QStringLiteral("The calculated temperature is > 12"));
    klicke(&dialog, CDlgCalcDPT::IDC_NEU);
    EXPECT_EQ(dialog.Ergebnis(), 12);
    EXPECT_TRUE(dialog.isItemEnabled(CDlgCalcDPT::IDC_UEBERNEHMEN));
}

TEST_F(DimPageTest, TheDialogsResultBecomesThePagesDesignPoint)
{
    assistent([&](fw::PropertySheet*, CDimPage* page) {
        waehle(page, CDimPage::IDC_BETRIEBSWEISE, 2);
        testUi().expectModal([](QDialog* d) {
            auto* dialog = static_cast<CDlgCalcDPT*>(d);
            dialog->item<QAbstractButton>(CDlgCalcDPT::IDC_PROZENT_WAHL)->click();
            dialog->item<QLineEdit>(CDlgCalcDPT::IDC_PROZENT)->setText(QStringLiteral("95"));
            dialog->item<QAbstractButton>(CDlgCalcDPT::IDC_NEU)->click();
            EXPECT_NE(dialog->Ergebnis(), -14);
            dialog->item<QAbstractButton>(CDlgCalcDPT::IDC_UEBERNEHMEN)->click();
            return d->result();
        });
        klicke(page, CDimPage::IDC_DIMPUNKT_VORGEBEN);
        EXPECT_NE(page->itemText(CDimPage::IDC_DIMPUNKT), QStringLiteral("-14"));
        EXPECT_LE(page->itemText(CDimPage::IDC_DIMPUNKT).toInt(), 12);
    });
}

// The search of each kind of heat pump gives the heat pumps, in the list's order, that it gave
// before it was made to run in linear time: on the sample and on the sample grown to 2,000 heat
// pumps of many makers (a fixed seed), whose families hold copies of equal output, so that the
// store's walk order decides which copy stands for its family.
class DimSucheTest : public DimPageTest, public ::testing::WithParamInterface<int> {
protected:
    QByteArray datenbank(const QByteArray& beispiel) const override
    {
        return GetParam() > 0 ? BibMitWPumpen(beispiel, GetParam()) : beispiel;
    }

    // The lists of the kinds as the file of expected lists holds them: "== kind" and the names.
    static QMap<QString, QStringList> Erwartet(const QString& datei)
    {
        QFile f(QStringLiteral(TSM_FIXTURES_DIR "/dimsuche/") + datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        QMap<QString, QStringList> listen;
        QString art;
        for (const QString& zeile : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (zeile.startsWith(QStringLiteral("== ")))
                listen[art = zeile.mid(3)];
            else
                listen[art] << zeile;
        }
        return listen;
    }
};

TEST_P(DimSucheTest, EachKindListsTheSameHeatPumpsInTheSameOrder)
{
    const QMap<QString, QStringList> erwartet =
        Erwartet(GetParam() > 0 ? QStringLiteral("gross.txt") : QStringLiteral("beispiel.txt"));
    const struct {
        int knopf;
        const char* art;
    } arten[] = {{CDimPage::IDC_SOLE, "brine/water"},
                 {CDimPage::IDC_LUFT, "air/water"},
                 {CDimPage::IDC_WASSER, "water/water"},
                 {CDimPage::IDC_DIREKT, "direct evaporation"}};
    QMap<QString, QStringList> listen;
    assistent([&](fw::PropertySheet*, CDimPage* page) {
        for (const auto& a : arten) {
            klicke(page, a.knopf);
            listen[QLatin1String(a.art)] = Eintraege(page);
        }
    });
    for (const auto& a : arten) {
        const QString art = QLatin1String(a.art);
        EXPECT_FALSE(erwartet.value(art).isEmpty()) << a.art;
        EXPECT_EQ(listen.value(art).join(u'\n').toStdString(), erwartet.value(art).join(u'\n').toStdString())
            << a.art;
    }
}

INSTANTIATE_TEST_SUITE_P(Datenbanken, DimSucheTest, ::testing::Values(0, 2000));

} // namespace
